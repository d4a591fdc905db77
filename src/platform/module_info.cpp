/*
 * Names the running executable and picks the interface language. The path comes from the
 * /proc/self/exe link, helpers split off the file name and a trailing ".exe", and a locale maps to
 * the Chinese or the English language id.
 */
#include "platform/module_info.h"

#include "core/common/localized_text.h"

#include <QLocale>
#include <filesystem>

namespace travik {

std::string executablePath() {
    std::error_code error;
    // The error_code overload fails without throwing; the result is then an empty string.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // "/usr/bin/prog" gives "prog"; a path without '/' is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string baseNameOf(const std::string& fileName) {
    // The length must exceed 4, so a bare ".exe" is kept. "Tool.EXE" gives "Tool".
    if (fileName.size() > 4) {
        std::string tail = fileName.substr(fileName.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".exe")
            return fileName.substr(0, fileName.size() - 4);
    }
    return fileName;
}

static int languageIdOfLocale(const QLocale& locale) {
    // zh_CN or any Simplified-script Chinese counts as Chinese. zh_TW, being Taiwan and
    // Traditional script, falls to English.
    bool chinese =
        locale.language() == QLocale::Chinese &&
        (locale.territory() == QLocale::China || locale.script() == QLocale::SimplifiedHanScript);
    return chinese ? kChineseLanguage : kEnglishLanguage;
}

int systemLanguageId() {
    return languageIdOfLocale(QLocale::system());
}

// Any locale name that does not match those Chinese forms yields English.
int languageIdOf(const std::string& localeName) {
    return languageIdOfLocale(QLocale(QString::fromStdString(localeName)));
}

} // namespace travik
