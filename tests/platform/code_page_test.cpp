/*
 * Tests encodeAnsi, decodeAnsi and the text-file encoding helpers, with language 2052 paired with
 * GBK and 1033 with windows-1252. Expected bytes come either from literals or from running Qt's
 * QStringEncoder on one character at a time, turning each unmappable character into '?'. The long
 * test compares encodeAnsi with that per-character result over 60,000 units that mix mappable
 * text, control characters and lone surrogates. The decoding tests check that a byte order mark
 * overrides the language's code page.
 */
#include "platform/code_page.h"

#include <QStringEncoder>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>

using travik::decodeAnsi;
using travik::encodeAnsi;

namespace {

// The plain way: one encoder per character (a surrogate pair counting as one), '?' for each
// that has no mapping.
QByteArray encodeEachCharacter(const QString& text, const char* codec) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by any unit is taken as two units. A high surrogate at the
        // very end, or a lone low surrogate, is taken as one.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        // A fresh stateless encoder for each character means an error on one character cannot
        // affect the next.
        QStringEncoder one(codec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(QStringView(text).mid(i, len));
        // An error or empty output counts as unmapped and becomes a single '?'.
        out.append(one.hasError() || bytes.isEmpty() ? QByteArray("?") : bytes);
        i += len;
    }
    return out;
}

// Runs of text either code page maps, of anything (Chinese, control characters), and of
// surrogates (pairs, lone halves): long enough to cross any chunking the encoder may do.
QString mixedText(qsizetype size) {
    const QStringList mappable = {"Port COM3 ok", "\r\n", " ", QString::fromUtf8("é€")};
    const QStringList anything =
        mappable + QStringList{QString::fromUtf8("端口波特率"), QString(QChar(0x00)),
                               QString(QChar(0x1A)), QString(QChar(0xFFFD)),
                               QString(QChar(0x0400))};
    const QStringList surrogates = {QString::fromUtf8("😀"), QString::fromUtf8("𝄞"),
                                    QString(QChar(0xD800)), QString(QChar(0xDBFF)),
                                    QString(QChar(0xDC00)), "x"};
    const QStringList* kinds[] = {&mappable, &anything, &surrogates};
    // Xorshift steps from a fixed seed mean every run builds the same text.
    std::uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    QString text;
    while (text.size() < size) {
        const QStringList& from = *kinds[next() % 3];
        // Each run adds pieces until its end is passed. A run spans 0 to 7999 units, may overshoot
        // by one piece, and a zero-length run adds nothing.
        const qsizetype runEnd = text.size() + next() % 8000;
        while (text.size() < runEnd)
            text.append(from[next() % from.size()]);
    }
    return text;
}

} // namespace

TEST(CodePage, ChineseTextIsGbkUnderChineseAndQuestionMarksOtherwise) {
    const QString text = QString::fromUtf8("端口 COM3");
    EXPECT_EQ(encodeAnsi(text, 2052), QByteArray("\xB6\xCB\xBF\xDA COM3"));
    EXPECT_EQ(encodeAnsi(text, 1033), QByteArray("?? COM3"));
}

TEST(CodePage, Windows1252KeepsItsUpperHalf) {
    const QString text = QString::fromUtf8("é€");
    EXPECT_EQ(encodeAnsi(text, 1033), QByteArray("\xE9\x80"));
    EXPECT_EQ(decodeAnsi(QByteArray("\xE9\x80"), 1033), text);
}

TEST(CodePage, ByteOrderMarkChoosesTheDecoding) {
    const QString text = QString::fromUtf8("波特率");
    EXPECT_EQ(decodeAnsi(QByteArray("\xEF\xBB\xBF") + text.toUtf8(), 1033), text);
    // UTF-16 little-endian is built by hand: the FF FE mark, then each unit with its low byte
    // first.
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF));
        le.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(decodeAnsi(le, 1033), text);
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    // The byte order mark decides the decoding, so the same text comes back under either language.
    EXPECT_EQ(decodeAnsi(be, 2052), text);
    EXPECT_EQ(decodeAnsi(encodeAnsi(text, 2052), 2052), text);
}

TEST(CodePage, LongMixedTextEncodesAsCharacterByCharacter) {
    const QString text = mixedText(60'000);
    for (int language : {2052, 1033}) {
        const char* codec = language == 2052 ? "GBK" : "windows-1252";
        EXPECT_EQ(encodeAnsi(text, language), encodeEachCharacter(text, codec)) << codec;
    }
}

TEST(TextFileEncoding, AFileWrittenInAnEncodingReadsBackInIt) {
    using travik::TextFileEncoding;
    const QString text = QString::fromUtf8("电源 on\r\nsecond\r\n");
    struct Case {
        TextFileEncoding encoding;
        QByteArray start;
    };
    const Case cases[] = {
        {TextFileEncoding::Utf8, QByteArray("\xEF\xBB\xBF\xE7\x94\xB5", 6)},
        {TextFileEncoding::Utf16LE, QByteArray("\xFF\xFE\x35\x75", 4)},
        {TextFileEncoding::Utf16BE, QByteArray("\xFE\xFF\x75\x35", 4)},
        {TextFileEncoding::Ansi, QByteArray("\xB5\xE7", 2)},
    };
    for (const Case& c : cases) {
        // For every encoding, decoding under 2052 must return the text and textFileEncodingOf must
        // name the encoding used, Ansi included.
        const QByteArray bytes = travik::encodeTextFile(text, c.encoding, 2052);
        EXPECT_TRUE(bytes.startsWith(c.start)) << int(c.encoding);
        EXPECT_EQ(travik::textFileEncodingOf(bytes), c.encoding);
        EXPECT_EQ(decodeAnsi(bytes, 2052), text) << int(c.encoding);
    }
}
