#pragma once

#include "core/common/localized_text.h"

#include <QString>
#include <QTextDocument>
#include <string>
#include <string_view>

namespace travik {

// The cores speak UTF-8; the windows speak QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string utf8Text(const QString& text) {
    return text.toStdString();
}

inline QString qtText(const LocalizedText& text, int uiLanguage) {
    return qtText(text.in(uiLanguage));
}

// A tooltip that shows the text as it is: tooltips take text that looks like markup as markup,
// and these texts may come from devices, the network or the far end of a transfer.
inline QString plainToolTip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

} // namespace travik
