#pragma once

#include "settings/settings_host.h"

namespace travik {

class TForm1;

// The main window's values as the settings file reads and writes them.
class SettingsWindow final : public SettingsHost {
public:
    explicit SettingsWindow(TForm1& form) : form_(form) {}

    QString dataDirectory() const override;
    int uiLanguage() const override;
    settings::SettingsSnapshot settingsSnapshot() const override;
    settings::SerialLineTexts lineTexts() const override;
    settings::FormGeometry geometry() const override;
    settings::Instance settingsRole() const override;
    settings::SaveContext saveContext() const override;
    void applySettings(const settings::ConfigRead& read) override;
    void applyDefaults(const settings::SettingsSnapshot& defaults) override;
    std::string commandBaudRate() const override;
    void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) override;
    void showState(const QString& text) override;
    settings::SavePacer::Clock::time_point now() const override;
    void registerShutdown(std::function<void()> stop) override;

private:
    // Places the window at a stored place, made visible on the screens there are.
    void placeWindow(const settings::FormGeometry& stored);

    TForm1& form_;
};

} // namespace travik
