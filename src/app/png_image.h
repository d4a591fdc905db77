#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringList>

namespace travik {

// A PNG file's image, read by Qt's own PNG reader. A QPixmap or QIcon made from a file name asks
// every image format plugin whether it reads the file, loading each one (and the libraries
// behind them) the first time; images the start draws need not pay for that.
QPixmap readPng(const QString& file);

// An icon of PNG files, one pixmap a file, each read by readPng.
QIcon pngIcon(const QStringList& files);

} // namespace travik
