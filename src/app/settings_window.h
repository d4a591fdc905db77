/*
 * Declares SettingsWindow, the SettingsHost through which the settings file reaches the main
 * window. Each override is defined against the TForm1 it holds by reference.
 */
#pragma once

#include "settings/settings_host.h"

namespace travik {

class TForm1;

// The main window as the settings file sees it.
class SettingsWindow final : public SettingsHost {
public:
    explicit SettingsWindow(TForm1& form) : form_(form) {}

    QString dataDirectory() const override;
    int uiLanguage() const override;
    settings::Instance settingsRole() const override;
    settings::SaveContext saveContext() const override;
    void setConfigReady() override;
    settings::FormGeometry geometry() const override;
    void placeWindow(const settings::FormGeometry& stored) override;
    void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) override;
    void showState(const QString& text) override;
    settings::SavePacer::Clock::time_point now() const override;
    void registerShutdown(std::function<void()> stop) override;

private:
    // A reference only, so the form must outlive this object.
    TForm1& form_;
};

} // namespace travik
