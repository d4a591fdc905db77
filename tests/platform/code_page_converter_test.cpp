#include "platform/code_page_converter.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

using travik::CodePageConverter;

// Qt's converters for named code pages are ICU's, which follow Windows' code pages 936 and 1252:
// the behaviour the program's files must keep.
namespace {

struct CodePage {
    int uiLanguage;
    const char* icuName;
};

constexpr CodePage kCodePages[] = {{2052, "GBK"}, {1033, "windows-1252"}};

QString icuDecode(const char* name, QByteArrayView bytes) {
    QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QByteArray> icuEncode(const char* name, QStringView text) {
    QStringEncoder encoder(name, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString hexOf(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex(' '));
}

// Every single byte, every lead byte with every byte after it, and a long run of random bytes
// (a lead byte at its end included), which crosses every way back from an undefined sequence.
std::vector<QByteArray> byteSequences() {
    std::vector<QByteArray> sequences;
    for (int b = 0; b < 256; ++b)
        sequences.push_back(QByteArray(1, char(b)));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail < 256; ++trail)
            sequences.push_back(QByteArray{} + char(lead) + char(trail));
    }
    std::uint32_t x = 2463534242u;
    QByteArray random;
    for (int i = 0; i < 200'000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        random.append(char(x >> 24));
    }
    sequences.push_back(random + "\x81");
    return sequences;
}

} // namespace

TEST(CodePageConverter, DecodesEveryByteSequenceAsWindowsDoes) {
    const std::vector<QByteArray> sequences = byteSequences();
    for (const CodePage& page : kCodePages) {
        // Debian's libc6 always ships these gconv modules: not opening them is a broken system.
        std::optional<CodePageConverter> converter;
        ASSERT_NO_THROW(converter.emplace(page.uiLanguage)) << page.icuName;
        int mismatches = 0;
        for (const QByteArray& bytes : sequences) {
            const QString ours = converter->decode(bytes);
            const QString expected = icuDecode(page.icuName, bytes);
            if (ours != expected && ++mismatches <= 10)
                ADD_FAILURE() << page.icuName << " " << qPrintable(hexOf(bytes.left(8)))
                              << (bytes.size() > 8 ? " ..." : "");
        }
        EXPECT_EQ(mismatches, 0) << page.icuName;
    }
}

TEST(CodePageConverter, EncodesEveryCharacterAsWindowsDoes) {
    std::vector<QString> texts;
    for (char32_t c = 0; c < 0x10000; ++c)
        texts.push_back(QString(QChar(char16_t(c))));
    for (char32_t c : {U'\U00010000', U'\U0001F600', U'\U00020000', U'\U0010FFFF'})
        texts.push_back(QString::fromUcs4(&c, 1));
    for (const CodePage& page : kCodePages) {
        CodePageConverter converter(page.uiLanguage);
        int mismatches = 0;
        for (const QString& text : texts) {
            const std::optional<QByteArray> ours = converter.encode(text);
            const std::optional<QByteArray> expected = icuEncode(page.icuName, text);
            if (ours != expected && ++mismatches <= 10)
                ADD_FAILURE() << page.icuName << " U+" << std::hex << text.toUcs4().value(0) << ": "
                              << (ours ? qPrintable(hexOf(*ours)) : "none") << " for "
                              << (expected ? qPrintable(hexOf(*expected)) : "none");
        }
        EXPECT_EQ(mismatches, 0) << page.icuName;
    }
}
