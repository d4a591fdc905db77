/*
 * Answers the settings file's questions from the main window's state, geometry and status bar, and
 * passes file-write reports, the save clock and shutdown work on to the form. Placing the window
 * clamps the stored geometry to the screens' available areas before it moves and resizes.
 */
#include "app/settings_window.h"

#include "app/form1.h"
#include "app/status_bar.h"
#include "core/settings/visible_geometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace travik {

namespace {

// Gives each screen's available area, which leaves out space reserved by the desktop such as task
// bars, in the order Qt lists the screens.
std::vector<settings::ScreenRect> screens() {
    std::vector<settings::ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        rects.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    return rects;
}

} // namespace

QString SettingsWindow::dataDirectory() const {
    return form_.state().DataDirectory;
}

int SettingsWindow::uiLanguage() const {
    return form_.state().UiLanguage;
}

settings::Instance SettingsWindow::settingsRole() const {
    const MainState& state = form_.state();
    // The role is derived from the title check and the index-and-title check together.
    return settings::InstanceOf(state.IsFirstInstance(), state.IsSecondInstance());
}

settings::SaveContext SettingsWindow::saveContext() const {
    const MainState& state = form_.state();
    return {state.CommandLineMode, state.ConfigReady, state.IsFirstInstance(), false};
}

void SettingsWindow::setConfigReady() {
    form_.state().ConfigReady = true;
}

settings::FormGeometry SettingsWindow::geometry() const {
    // The brace order is left, top, height, width, so x, y, height() and width() must stay in that
    // order.
    return {form_.x(), form_.y(), form_.height(), form_.width()};
}

void SettingsWindow::placeWindow(const settings::FormGeometry& stored) {
    const auto rects = screens();
    const settings::FormGeometry shown = settings::ClampToVisible(stored, rects);
    // Both the move and the resize use the clamped values, never the stored ones.
    form_.move(shown.Left, shown.Top);
    form_.resize(shown.Width, shown.Height);
}

void SettingsWindow::reportFileWrite(const QString& path,
                                     const Expected<qint64, QString>& written) {
    form_.reportFileWrite(path, written);
}

void SettingsWindow::showState(const QString& text) {
    form_.StatusBar1->setPanelText(StatusPanelState, text);
}

settings::SavePacer::Clock::time_point SettingsWindow::now() const {
    return form_.saveClock();
}

void SettingsWindow::registerShutdown(std::function<void()> stop) {
    form_.registerShutdown(std::move(stop));
}

} // namespace travik
