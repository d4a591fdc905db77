// File names in YModem headers: what goes out and how a name that came in is read.
#include "transfer/wire_file_name.h"

#include <gtest/gtest.h>

namespace {

using travik::fileNameFromWire;

TEST(WireFileName, UnicodeNamesGoOutAsUtf8AndComeBackWhateverTheLanguage) {
    const QString name = QString::fromUtf8("固件 v1.bin");
    const QByteArray wire = travik::fileNameForWire(name);
    EXPECT_EQ(wire, QByteArray("\xE5\x9B\xBA\xE4\xBB\xB6 v1.bin"));
    for (int language : {2052, 1033})
        EXPECT_EQ(fileNameFromWire(wire.toStdString(), language), name);
}

TEST(WireFileName, ANameThatIsNoUtf8IsReadInTheCodePageOfTheLanguage) {
    EXPECT_EQ(fileNameFromWire("\xCF\xC2\xD4\xD8.bin", 2052), QString::fromUtf8("下载.bin")); // GBK
    EXPECT_EQ(fileNameFromWire("caf\xE9.txt", 1033), QString::fromUtf8("café.txt")); // 1252
}

} // namespace
