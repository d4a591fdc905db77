#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace travik {

// The application's style: the one Qt chooses for the desktop. When that is Fusion, the two
// images Fusion would read from files before the window first shows, the menu bar's extension
// button icon (every menu bar asks for it when it is made) and the group box frame, are read by
// readPng: made from a file name, the first image of the process has every image format plugin
// loaded to ask whether it reads the file. Both are drawn as Fusion draws them.
class TravikStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool overFusion() const;

    mutable QPixmap groupBoxFrame_; // read when the first group box is drawn
};

} // namespace travik
