#include "app/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace travik {

QFont fixedPitchFont(int pixelSize) {
    static const char* const faces[] = {"宋体", "SimSun", "NSimSun", "Noto Sans Mono CJK SC",
                                        "WenQuanYi Zen Hei Mono"};
    const QStringList installed = QFontDatabase::families();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const char* face : faces) {
        const QString family = QString::fromUtf8(face);
        if (installed.contains(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    // Half a Chinese character's width rounds up at odd sizes of some faces; the next size
    // keeps two cells to a Chinese character.
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(QChar(0x4E32)) != 2 * metrics.horizontalAdvance(u'0'))
        font.setPixelSize(pixelSize + 1);
    return font;
}

} // namespace travik
