#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace travik::firmware {

// What the command baud rate sees of the main window: the Setup menu's five rate items, its
// boxes, the executable and the program's restart.
class CommandBaudHost {
public:
    virtual ~CommandBaudHost() = default;

    virtual int uiLanguage() const = 0;
    // The running executable, as the file system names it.
    virtual std::string executable() const = 0;
    // The rate item at this place in menu order is enabled, with a new caption or with its own.
    virtual void enableItem(std::size_t index) = 0;
    virtual void captionItem(std::size_t index, const QString& caption) = 0;
    // A box a quarter across and half down the main window.
    virtual void tell(const QString& text) = 0;
    // Replaces the process by a fresh start of the executable; returns only when that fails,
    // with the reason in the interface language.
    virtual std::string restart(const std::string& executable) = 0;
};

} // namespace travik::firmware
