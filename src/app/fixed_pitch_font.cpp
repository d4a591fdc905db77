#include "app/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <optional>

namespace travik {

namespace {

// Looked up once: the program installs no faces while it runs.
std::optional<QString> installedChineseFixedPitchFamily() {
    static const std::optional<QString> found = []() -> std::optional<QString> {
        static const char* const faces[] = {"宋体", "SimSun", "NSimSun", "Noto Sans Mono CJK SC",
                                            "WenQuanYi Zen Hei Mono"};
        const QStringList installed = QFontDatabase::families();
        for (const char* face : faces) {
            const QString family = QString::fromUtf8(face);
            if (installed.contains(family))
                return family;
        }
        return std::nullopt;
    }();
    return found;
}

} // namespace

QFont fixedPitchFace() {
    const std::optional<QString> chinese = installedChineseFixedPitchFamily();
    QFont font = chinese ? QFont(*chinese) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont fixedPitchFont(int pixelSize) {
    QFont font = fixedPitchFace();
    font.setPixelSize(pixelSize);
    // Half a Chinese character's width rounds up at odd sizes of some faces; the next size
    // keeps two cells to a Chinese character.
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(QChar(0x4E32)) != 2 * metrics.horizontalAdvance(u'0'))
        font.setPixelSize(pixelSize + 1);
    return font;
}

void shareChineseFaceWithCaptions() {
    const QString captionFamily = QStringLiteral("Tahoma");
    const std::optional<QString> chinese = installedChineseFixedPitchFamily();
    if (!chinese || QFontDatabase::families().contains(captionFamily) ||
        QFont::substitutes(captionFamily).contains(*chinese))
        return;
    // A size no caption uses, so that the captions' own sizes are resolved afresh with the
    // substitutes in place.
    QFont probe(captionFamily);
    probe.setPixelSize(1);
    QFont::insertSubstitutions(captionFamily, {QFontInfo(probe).family(), *chinese});
}

} // namespace travik
