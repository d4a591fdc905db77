/*
 * A proxy over the desktop's style that changes only two things, and only while the base style is
 * Fusion. It changes the horizontal toolbar extension icon and the group box frame, both read from
 * Qt's built-in common style images through pngIcon and readPng. Every other icon and primitive,
 * and both of these under any other base style, go to the base style unchanged.
 */
#include "app/travik_style.h"

#include "app/png_image.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QStyleOption>
#include <qdrawutil.h>

namespace travik {

namespace {

// Prefix of the images in Qt's embedded resources.
constexpr QLatin1String kImages(":/qt-project.org/styles/commonstyle/images/");

} // namespace

// Checked on every call, case-insensitively, so a change of base style is followed.
bool TravikStyle::overFusion() const {
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QIcon TravikStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton || !overFusion())
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The direction as Fusion takes it: the option's, else the application's.
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const QString stem = QString(kImages) + (rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-")
                                                         : QStringLiteral("toolbar-ext-h-"));
    // Three sizes, 8, 16 and 32 px, for the icon to choose from by the size asked for.
    return pngIcon({stem + QStringLiteral("8.png"), stem + QStringLiteral("16.png"),
                    stem + QStringLiteral("32.png")});
}

void TravikStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !overFusion()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Read once and cached in the mutable member; a failed read leaves it null and is tried again
    // at the next draw.
    if (groupBoxFrame_.isNull())
        groupBoxFrame_ = readPng(QString(kImages) + QStringLiteral("fusion_groupbox.png"));
    // Fusion's frame: its image, below the room for the title or the check box unless the box
    // has neither.
    constexpr int kTopMargin = 3;
    int top = kTopMargin;
    // A widget that is not a group box, or none, is treated as titled.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                    option->fontMetrics.height());
    // The image's 6 px borders stay unscaled at the edges while its middle stretches to the
    // rectangle.
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
}

} // namespace travik
