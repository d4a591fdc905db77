#include "app/png_image.h"

#include <QFile>
#include <QImageReader>

namespace travik {

QPixmap readPng(const QString& file) {
    // A file that cannot be opened gives an empty image, as QPixmap's own loading does.
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&source, "png");
    // With the format given and no detection, no plugin is asked about the file.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon pngIcon(const QStringList& files) {
    QIcon icon;
    for (const QString& file : files)
        icon.addPixmap(readPng(file));
    return icon;
}

} // namespace travik
