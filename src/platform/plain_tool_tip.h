#pragma once

#include <QString>
#include <QTextDocument>

namespace travik {

// A tooltip that shows the text as it is: tooltips take text that looks like markup as markup,
// and these texts may come from devices, the network or the far end of a transfer.
inline QString plainToolTip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

} // namespace travik
