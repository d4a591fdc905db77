#pragma once

#include "core/settings/workbook.h"

#include <QObject>

namespace travik {

class DataFilesHost;

// The workbook in memory and the workbooks of the Setup menu: config3.xlsx and config2.xls read
// into it, and the template written to the data directory.
class WorkbookFiles : public QObject {
    Q_OBJECT
public:
    explicit WorkbookFiles(DataFilesHost& host) : host_(host) {}

    settings::Workbook& workbook() { return workbook_; }
    // The workbook was replaced or rewritten as a whole since the start.
    bool changedSinceStart() const { return changedSinceStart_; }

    void read();
    void writeTemplate();

signals:
    // The workbook was replaced or rewritten as a whole.
    void workbookChanged();

private:
    void announceChange();

    DataFilesHost& host_;
    settings::Workbook workbook_ = settings::Workbook::fresh();
    bool changedSinceStart_ = false;
};

} // namespace travik
