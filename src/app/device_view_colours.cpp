#include "app/device_view_colours.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOption>

namespace travik {

namespace {

const QColor kDeviceBackground(0x19, 0x19, 0x70);

// The corner as the style paints a scroll area's own, in the view's blue: the view's palette
// cannot carry the blue there, since its frame and scroll bars take their shades from the same
// colour.
class DeviceViewCorner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
    }
};

} // namespace

void giveDeviceViewItsColours(QPlainTextEdit& view) {
    QPalette colours = view.palette();
    colours.setColor(QPalette::Base, kDeviceBackground);
    colours.setColor(QPalette::Text, Qt::green);
    view.setPalette(colours);

    auto* corner = new DeviceViewCorner(&view);
    QPalette cornerColours = corner->palette();
    cornerColours.setColor(QPalette::Window, kDeviceBackground);
    corner->setPalette(cornerColours);
    view.setCornerWidget(corner);
}

} // namespace travik
