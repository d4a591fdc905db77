#include "core/common/bounded_lines.h"
#include "core/common/text_lines.h"
#include "core/settings/config_reader.h"
#include "core/settings/config_writer.h"
#include "core/settings/data_file_limits.h"
#include "core/settings/instance_lines.h"
#include "core/settings/new_file_defaults.h"
#include "platform/ansi_width.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"

#include <QString>
#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// mConfig.ini as the window writes it: Unicode text from the core, put into the code page
// of the interface language and saved as a whole.
QByteArray fileBytes(const SettingsSnapshot& s, int language) {
    const AnsiWidth width = [language](char32_t c) { return ansiWidth(c, language); };
    return encodeAnsi(QString::fromStdString(WriteConfigText(s, language, width)), language);
}

std::optional<ConfigRead> readBytes(const QByteArray& bytes, int language) {
    return ReadConfigText(decodeAnsi(bytes, language).toStdString(), FormDefaults());
}

SettingsSnapshot firstStart() {
    return SnapshotToWrite(NewFileDefaults(FormDefaults(), "115200"),
                           {"COM16", "9600", "None", "1"}, kNewFileGeometry, Instance::First);
}

TEST(ConfigFile, ChineseFileIsGbkWithCrLfAndNoByteOrderMark) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "mConfig.ini").string());
    ASSERT_TRUE(writeFileAtomically(path, fileBytes(firstStart(), 2052), 2052));
    const std::string bytes = dir.read("mConfig.ini");

    EXPECT_TRUE(bytes.starts_with("COM16          ;\xB6\xCB\xBF\xDA\xBA\xC5\r\n"));
    EXPECT_NE(bytes.find("\r\n0              ;ASC,\xD7\xD6\xB7\xFB\xB4\xAE(\xD6\xF7\xB2\xCE\xCA\xFD"
                         "\xC9\xE8\xD6\xC3\xC7\xF8\xD7\xD6\xB7\xFB\xB4\xAE\xC0\xE0\xD0\xCD)\r\n"
                         "0123456789\r\n55 55 \r\n"),
              std::string::npos);
    EXPECT_TRUE(bytes.ends_with("\r\n0              ;ASC,String300\r\n"));
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        crlf += bytes[i] == '\r' && bytes[i + 1] == '\n';
    EXPECT_EQ(crlf, 326u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 326);

    const auto read = readBytes(QByteArray::fromStdString(bytes), 2052);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Values, firstStart());
}

// A Chinese value takes two columns of its fifteen under GBK, one '?' under windows-1252.
TEST(ConfigFile, PaddingCountsTheCodePagesBytes) {
    SettingsSnapshot s;
    s.CustomBaudRate = "波特";
    const auto line10 = [](const QByteArray& bytes) {
        return SplitLines(std::string_view(bytes.constData(), bytes.size()))[9];
    };
    EXPECT_EQ(line10(fileBytes(s, 2052)), "\xB2\xA8\xCC\xD8           ;Custom Rate");
    EXPECT_EQ(line10(fileBytes(s, 1033)), "??             ;Custom Rate");
    const auto read = readBytes(fileBytes(s, 2052), 2052);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Values.CustomBaudRate, "波特");
}

// A file saved by an editor with a byte-order mark is read by its lines; the next write
// drops the mark.
TEST(ConfigFile, ByteOrderMarksSelectUtf8AndUtf16) {
    SettingsSnapshot s = firstStart();
    s.MainStringAsc = "发送 text";
    const QString text = QString::fromStdString(
        WriteConfigText(s, 2052, [](char32_t c) { return ansiWidth(c, 2052); }));
    const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray utf16le("\xFF\xFE", 2);
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    for (const QByteArray& bytes : {utf8, utf16le}) {
        const auto read = readBytes(bytes, 1033);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Values, s);
        EXPECT_FALSE(fileBytes(read->Values, 2052).startsWith("\xEF\xBB\xBF"));
    }
}

// The longest main strings the edit takes (16 MiB as sent: two-byte GBK characters as text,
// "5A " a byte as HEX) are read whole within the bounds the file is read with.
TEST(ConfigFile, TheLongestMainStringsAreReadWhole) {
    const QByteArray written = fileBytes(firstStart(), 2052);
    std::vector<std::string_view> lines =
        SplitLines(std::string_view(written.constData(), std::size_t(written.size())));
    const auto repeated = [](std::string_view unit, std::size_t times) {
        std::string text(unit);
        while (text.size() < unit.size() * times)
            text += text;
        text.resize(unit.size() * times);
        return text;
    };
    const std::string asc = repeated("\xD6\xD0", terminal::kMainStringMaxBytes / 2);
    const std::string hex = repeated("5A ", terminal::kMainStringMaxBytes);
    lines[kMainStringAscLine - 1] = asc;
    lines[kMainStringHexLine - 1] = hex;
    std::string file;
    for (const std::string_view line : lines)
        file.append(line).append("\r\n");
    test::TempDir dir;
    dir.write("mConfig.ini", file);

    const auto bytes = ReadBoundedLines((dir / "mConfig.ini").c_str(), ConfigFileLimits());
    ASSERT_TRUE(bytes) << LinesReadReason(bytes.error(), 1033);
    EXPECT_TRUE(*bytes == file);
}

} // namespace
} // namespace travik::settings
