// The Setup menu's command baud rate items, each forwarding to the command baud rate module,
// and what that module sees of this window.
#include "app/form1.h"
#include "firmware/command_baud.h"
#include "platform/executable_rewrite.h"

#include <QAction>
#include <QFile>

namespace travik {

// Adapter that gives the command baud rate module only what it needs from the window: the
// language, the executable path, the five rate menu items, message boxes and the restart.
class TForm1::CommandBaudWindow final : public firmware::CommandBaudHost {
public:
    explicit CommandBaudWindow(TForm1& form) : form_(form) {}

    int uiLanguage() const override { return form_.state_.UiLanguage; }
    std::string executable() const override {
        // encodeName converts the module path to the file system's local 8-bit encoding, so the
        // resulting byte string can be handed to file APIs.
        return QFile::encodeName(form_.state_.ModulePath).toStdString();
    }
    // The index follows the order of items(): 0 is 115200 and 4 is 1000000. Because at() is used,
    // an index of 5 or more throws std::out_of_range instead of reading past the array.
    void enableItem(std::size_t index) override { items().at(index)->setEnabled(true); }
    void captionItem(std::size_t index, const QString& caption) override {
        items().at(index)->setText(caption);
    }
    void tell(const QString& text) override {
        form_.messageBox(text, QMessageBox::Ok, form_.boxAtQuarter());
    }
    std::string restart(const std::string& executable) override {
        // Calls the restartProgram function member, which connectCommandBaudHandlers assigns
        // below.
        return form_.restartProgram(executable);
    }

private:
    std::array<QAction*, 5> items() const {
        return {form_.BR115200, form_.BR230400, form_.BR460800, form_.BR921600, form_.BR1000000};
    }

    TForm1& form_;
};

void TForm1::connectCommandBaudHandlers() {
    commandBaud_ =
        std::make_unique<CommandBaud>(*portSession_, std::make_unique<CommandBaudWindow>(*this));
    // The lambda reads state_.UiLanguage only when it is called, so a restart uses the language
    // current at that moment.
    restartProgram = [this](const std::string& executable) {
        return restartExecutable(executable, state_.UiLanguage);
    };
    // Pairs each menu item with its handler. connect accepts a member-function pointer, so a
    // single loop wires all five items.
    const std::pair<QAction*, void (TForm1::*)()> items[] = {
        {BR115200, &TForm1::BR115200Click},   {BR230400, &TForm1::BR230400Click},
        {BR460800, &TForm1::BR460800Click},   {BR921600, &TForm1::BR921600Click},
        {BR1000000, &TForm1::BR1000000Click},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
}

void TForm1::LoadEmbeddedSettings() {
    commandBaud_->load();
}

void TForm1::CaptionCommandBaudMenu() {
    commandBaud_->captionMenu();
}

void TForm1::SetCommandBaudRate(int rate) {
    commandBaud_->setRate(rate);
}

// Each rate item passes its own fixed rate: for example, BR921600 passes 921600.
void TForm1::BR115200Click() {
    SetCommandBaudRate(115200);
}

void TForm1::BR230400Click() {
    SetCommandBaudRate(230400);
}

void TForm1::BR460800Click() {
    SetCommandBaudRate(460800);
}

void TForm1::BR921600Click() {
    SetCommandBaudRate(921600);
}

void TForm1::BR1000000Click() {
    SetCommandBaudRate(1000000);
}

} // namespace travik
