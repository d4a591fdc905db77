#pragma once

#include <QString>
#include <optional>

namespace travik {

// What the bundle and workbook commands need of the window they run from.
class DataFilesHost {
public:
    virtual QString dataDirectory() const = 0;
    virtual int uiLanguage() const = 0;
    virtual int commandLineMode() const = 0;
    // The file the user chose to save a bundle to, or to load one from; nothing when they
    // chose none.
    virtual std::optional<QString> chooseBundleToSave() = 0;
    virtual std::optional<QString> chooseBundleToLoad() = 0;
    // The status panel where the bundle commands say what they did, and the one for notices.
    virtual void showBundleStatus(const QString& text) = 0;
    virtual void showNotice(const QString& text) = 0;
    virtual void showMessage(const QString& text) = 0;
    // The data files were replaced: everything built from them is built afresh.
    virtual void rebuildFromDataFiles() = 0;

protected:
    ~DataFilesHost() = default;
};

} // namespace travik
