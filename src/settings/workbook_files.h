#pragma once

namespace travik {

class DataFilesHost;

// The workbooks of the Setup menu: config3.xlsx and config2.xls read into the workbook in
// memory, and the template written to the data directory.
class WorkbookFiles {
public:
    explicit WorkbookFiles(DataFilesHost& host) : host_(host) {}

    void read();
    void writeTemplate();

private:
    DataFilesHost& host_;
};

} // namespace travik
