#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace travik {

// A file name in a YModem header is bytes. Sent, it carries the file system's own bytes for
// the name (UTF-8, as lrzsz sends them). Received, a name that is valid UTF-8 is read so, and
// any other (a device or a Windows sender in its code page) in the 8-bit code page of the
// interface language.
QByteArray fileNameForWire(const QString& name);
QString fileNameFromWire(const std::string& bytes, int uiLanguage);

} // namespace travik
