/*
 * Declares the adapter through which the bundle and workbook commands reach the main window. It
 * holds nothing but a reference to the form, which must outlive it.
 */
#pragma once

#include "settings/data_files_host.h"

namespace travik {

class TForm1;

// The main window as the bundle and workbook commands see it.
class DataFilesWindow final : public DataFilesHost {
public:
    // explicit stops a TForm1 from becoming a host by implicit conversion. The form is referenced,
    // neither copied nor owned.
    explicit DataFilesWindow(TForm1& form) : form_(form) {}

    QString dataDirectory() const override;
    int uiLanguage() const override;
    int commandLineMode() const override;
    std::optional<QString> chooseBundleToSave() override;
    std::optional<QString> chooseBundleToLoad() override;
    void showBundleStatus(const QString& text) override;
    void showNotice(const QString& text) override;
    void showMessage(const QString& text) override;
    void rebuildFromDataFiles() override;

private:
    TForm1& form_;
};

} // namespace travik
