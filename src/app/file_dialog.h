#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace travik {

// An open or save dialog kept by the main window: its filter in the "Text|pattern|..." form the
// handlers were written with, and the file chosen last.
class FileDialog {
public:
    enum class Kind { Open, Save };

    FileDialog(Kind kind, QString filter = {}) : kind_(kind), filter_(std::move(filter)) {}

    // Runs the dialog; the file the user chose, also kept as `fileName()`, or nothing for a
    // cancel.
    std::optional<QString> execute(QWidget* parent);

    const QString& filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    const QString& initialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }
    // Where the dialog opens: the file name in the initial folder, or in the working folder when
    // none is set, so that a bare or foreign name (a Windows path) never opens it at the root.
    QString startPath() const;

    // Stands in for the user when set (tests): gets the dialog as it would open and gives the
    // file chosen, or nothing for a cancel.
    std::function<std::optional<QString>(const FileDialog&)> user;

    // The dialog as it opens: at the start path, with the filter, its columns whole.
    std::unique_ptr<QFileDialog> makeDialog(QWidget* parent) const;

    // "All File(*.*)|*.*" becomes "All File(*.*) (*)" for the Qt dialog.
    static QString qtFilter(const QString& filter);

private:
    Kind kind_;
    QString filter_;
    QString fileName_;
    QString initialDir_;
};

} // namespace travik
