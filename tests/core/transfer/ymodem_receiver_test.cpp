/*
 * Drives YModemReceiver with packets built by the ymodem_wire helpers and checks the answers it
 * writes (turned into words), its state, its progress figures and its events. The Receiving
 * fixture starts a receiver and throws away its first 'C', so each feed or quiet returns only the
 * answers to that call. The cases cover header parsing and the size limit, sanitising of file
 * names, block numbering and storage, the end of the file, damage and resynchronisation, both
 * kinds of cancel, and the same stream arriving in any split.
 */
#include "core/transfer/ymodem_header.h"
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_texts.h"
#include "ymodem_wire.h"

#include <gtest/gtest.h>
#include <limits>

using namespace travik::transfer;
using namespace travik::transfer::test;
using namespace travik::transfer::ymodem;

namespace {

using State = YModemRecvStateCode;

// The receiver's answers as words: ACK, NAK, C, CAN (five), ? for anything else.
std::string answers(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!text.empty())
            text += ' ';
        // A CAN with at least kCancelRun bytes left takes that many bytes as one word without
        // checking that the others are CAN too; a CAN closer to the end reads as "?".
        if (bytes[i] == CAN && i + kCancelRun <= bytes.size()) {
            text += "CAN";
            i += kCancelRun - 1;
        } else {
            text += bytes[i] == ACK ? "ACK" : bytes[i] == NAK ? "NAK" : bytes[i] == C ? "C" : "?";
        }
    }
    return text;
}

std::string field(std::string_view name, std::string_view rest) {
    // The '\0' is appended as a char, so it stays in the string and splits the name from the rest
    // of the field.
    return std::string(name) + '\0' + std::string(rest);
}

// A receiver that has written its 'C'.
struct Receiving {
    Receiving() {
        receiver.start(out);
        // start writes the opening 'C'; taking it here keeps it out of every later answer.
        out.take();
    }
    std::string feed(const Bytes& bytes) {
        receiver.receive(bytes, out);
        return answers(out.take());
    }
    std::string quiet() {
        receiver.lineQuiet(out);
        return answers(out.take());
    }
    // Header of `size` bytes accepted.
    void accept(std::uint64_t size) { feed(header(field("f", std::to_string(size)))); }

    YModemReceiver receiver;
    RecordingOutput out;
};

Bytes longBlock(std::uint8_t n, const Bytes& data) {
    return packet(n, data, true);
}
Bytes shortBlock(std::uint8_t n, const Bytes& data) {
    return packet(n, data, false);
}
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    // The count is clamped at the end of the bytes, so a slice that runs past the end just gets
    // shorter.
    return {bytes.begin() + from, bytes.begin() + std::min(bytes.size(), from + count)};
}

} // namespace

// A failed write in start leaves the state at SendC; the next receive writes the 'C' again and
// moves to WaitHeader, after which noise gets no answer.
TEST(YModemReceiver, AsksOnceAndAgainOnlyAfterAFailedWrite) {
    YModemReceiver receiver;
    RecordingOutput out;
    out.writable = false;
    receiver.start(out);
    EXPECT_EQ(receiver.state(), State::SendC);
    out.writable = true;
    receiver.receive(bytesOf("zz"), out);
    EXPECT_EQ(answers(out.take()), "C");
    EXPECT_EQ(receiver.state(), State::WaitHeader);
    receiver.receive(bytesOf("zz"), out);
    EXPECT_EQ(answers(out.take()), "");
}

TEST(YModemReceiver, HeaderFields) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string answer;
        std::string fileName;
        std::uint64_t size;
        bool sizeKnown;
        State after;
    };
    const std::string longName(300, 'L');
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    // Sizes up to 134217728 are accepted; anything larger gets CAN and stops. Digit strings too
    // long for 64 bits saturate at the largest value rather than wrapping, so the Failed event
    // reports kLargest.
    const Case cases[] = {
        {"name, size, time and mode", header(field("abc", "1000 14712345670 100644")), "ACK C",
         "abc", 1000, true, State::Data},
        {"noise in front", concat({bytesOf("\x01zz\x02"), header(field("abc", "7"))}), "ACK C",
         "abc", 7, true, State::Data},
        {"long header", header(field(longName, "12")), "ACK C", longName, 12, true, State::Data},
        {"the largest size", header(field("big", "134217728")), "ACK C", "big", 134217728, true,
         State::Data},
        {"one byte more", header(field("big", "134217729")), "CAN", "big", 134217729, true,
         State::Stopped},
        {"more digits than 64 bits", header(field("big", std::string(40, '9'))), "CAN", "big",
         kLargest, true, State::Stopped},
        // 2^64 + 4: wrapped, it would read as 4.
        {"just past 64 bits", header(field("big", "18446744073709551620")), "CAN", "big", kLargest,
         true, State::Stopped},
        {"the largest 64-bit size", header(field("big", "18446744073709551615")), "CAN", "big",
         kLargest, true, State::Stopped},
        {"leading zeros", header(field("z", std::string(30, '0') + "12")), "ACK C", "z", 12, true,
         State::Data},
        {"digits to the end of the field", header(field(std::string(120, 'n'), "1234567")), "ACK C",
         std::string(120, 'n'), 1234567, true, State::Data},
        {"no size", header(field("nosize", "")), "ACK C", "nosize", 0, false, State::Data},
        {"directories dropped", header(field("../../etc/passwd", "5")), "ACK C", "passwd", 5, true,
         State::Data},
        {"wrong check waits",
         [] {
             Bytes h = header(field("abc", "1"));
             // Flipping one bit near the packet's end breaks its check, so the header is dropped,
             // the receiver asks again with C, and no name or size is recorded.
             h[131] ^= 1;
             return h;
         }(),
         "C", "", 0, false, State::WaitHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiving r;
        EXPECT_EQ(r.feed(c.bytes), c.answer);
        EXPECT_EQ(r.receiver.state(), c.after);
        const auto p = r.receiver.progress();
        EXPECT_EQ(p.ReceivedFileName, c.fileName);
        EXPECT_EQ(p.ReceivedFileSize, c.size);
        if (c.after == State::Data) {
            // The accepted header is counted as the first received block.
            EXPECT_EQ(p.ReceiveProgress, 2);
            EXPECT_EQ(p.ReceivedBlockCount, 1);
            ASSERT_TRUE(r.out.has(YModemEventKind::HeaderAccepted));
            EXPECT_EQ(r.out.events[0].size, c.size);
            EXPECT_EQ(r.out.events[0].sizeKnown, c.sizeKnown);
        }
        if (c.after == State::Stopped) {
            ASSERT_EQ(r.out.eventKinds(), std::vector{YModemEventKind::Failed});
            EXPECT_EQ(r.out.events[0].text.en, texts::kReceiveTooLarge.en);
            EXPECT_EQ(r.out.events[0].size, c.size);
            EXPECT_TRUE(r.receiver.finished());
        }
    }
}

// Only the part after the last '/' or '\' is kept, control bytes and DEL are dropped, and "." or
// ".." become empty. In the GBK case, a 0x5C that trails a lead byte is not taken as a separator.
TEST(YModemReceiver, NamesFromTheWireBecomePlainFileNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"report.txt", "report.txt"},
        {"a/b/c.bin", "c.bin"},
        {"C:\\dir\\f.bin", "f.bin"},
        {"..\\..\\evil.exe", "evil.exe"},
        {"..", ""},
        {"x/..", ""},
        {"/", ""},
        {"a\x01"
         "b\x7f"
         "c\n",
         "abc"},
        {"目录/文件.bin", "文件.bin"},
        // GBK: 0xB1 0x5C is one character, its second byte no separator.
        {"\xb1\x5c"
         "x.bin",
         "\xb1\x5c"
         "x.bin"},
        {"d\\\xb1\x5c"
         "x",
         "\xb1\x5c"
         "x"},
    };
    for (const auto& [wire, plain] : cases)
        EXPECT_EQ(plainFileName(wire), plain) << wire;
}

// One 1024-byte block or eight 128-byte blocks carry 1024 bytes, but only the announced 1000 are
// stored; the block count of 9 is the header plus eight blocks.
TEST(YModemReceiver, StoresTheAnnouncedSizeOnly) {
    const Bytes file = randomBytes(1000, 3);
    {
        Receiving r;
        r.accept(1000);
        EXPECT_EQ(r.feed(longBlock(1, file)), "ACK");
        EXPECT_EQ(r.receiver.file(), file);
    }
    {
        Receiving r;
        r.accept(1000);
        for (std::uint8_t n = 1; n <= 8; ++n)
            EXPECT_EQ(r.feed(shortBlock(n, slice(file, (n - 1) * 128u, 128))), "ACK");
        EXPECT_EQ(r.receiver.file(), file);
        EXPECT_EQ(r.receiver.progress().ReceivedBlockCount, 9);
        EXPECT_EQ(r.receiver.progress().ReceivedFileLength, 1000u);
    }
}

// With no size announced, each whole 128-byte block is kept along with the padding that follows
// 100 bytes of data, so the file is 256 bytes and ends in SUB.
TEST(YModemReceiver, WithoutASizeWholeBlocksAreStored) {
    Receiving r;
    r.feed(header(field("n", "")));
    const Bytes data = randomBytes(100, 4);
    r.feed(shortBlock(1, data));
    r.feed(shortBlock(2, data));
    EXPECT_EQ(r.receiver.file().size(), 256u);
    EXPECT_EQ(slice(r.receiver.file(), 128, 100), data);
    EXPECT_EQ(r.receiver.file()[255], SUB);
    EXPECT_EQ(r.feed({EOT}), "ACK C");
}

// A header repeated after it was accepted gets ACK C again. A corrupt block gets NAK, and a repeat
// of the last block gets ACK but is not stored. Block 4 right after block 2 skips a number, so the
// receiver cancels and stops.
TEST(YModemReceiver, BlockNumbersDecideWhatIsStored) {
    const Bytes a = randomBytes(1024, 5);
    const Bytes b = randomBytes(1024, 6);
    Receiving r;
    r.accept(4096);
    EXPECT_EQ(r.feed(header(field("f", "4096"))), "ACK C"); // the header again: ACK C again
    EXPECT_EQ(r.feed(longBlock(1, a)), "ACK");
    Bytes bad = longBlock(2, b);
    bad[500] ^= 0x40;
    EXPECT_EQ(r.feed(bad), "NAK");
    EXPECT_EQ(r.feed(longBlock(2, b)), "ACK");
    EXPECT_EQ(r.feed(longBlock(2, b)), "ACK"); // a repeat: answered, not stored
    EXPECT_EQ(r.receiver.file(), concat({a, b}));
    EXPECT_EQ(r.receiver.progress().ReceivedBlockCount, 3);

    EXPECT_EQ(r.feed(longBlock(4, a)), "CAN");
    EXPECT_EQ(r.receiver.state(), State::Stopped);
    ASSERT_TRUE(r.out.has(YModemEventKind::Failed));
    EXPECT_EQ(r.out.events.back().text.zh, texts::kUnexpectedBlock.zh);
}

TEST(YModemReceiver, BlockNumbersWrapAfter255) {
    Receiving r;
    r.accept(300 * 128);
    const Bytes data = randomBytes(128, 8);
    // The cast turns 256 into 0, 257 into 1 and so on, so the receiver must accept 0 as the block
    // after 255.
    for (int n = 1; n <= 300; ++n)
        ASSERT_EQ(r.feed(shortBlock(static_cast<std::uint8_t>(n), data)), "ACK") << n;
    EXPECT_EQ(r.receiver.progress().ReceivedFileLength, 300u * 128);
}

TEST(YModemReceiver, EndOfDataAndNullHeaderComplete) {
    Receiving r;
    r.accept(5);
    r.feed(shortBlock(1, bytesOf("hello")));
    // The first EOT moves to WaitNullHeader; a repeated EOT gets the same ACK C without
    // completing, and only the null header completes the file.
    EXPECT_EQ(r.feed({EOT}), "ACK C");
    EXPECT_EQ(r.receiver.state(), State::WaitNullHeader);
    EXPECT_EQ(r.receiver.progress().ReceiveProgress, 3);
    EXPECT_EQ(r.feed({EOT}), "ACK C"); // our answer was lost: the same again
    EXPECT_FALSE(r.out.has(YModemEventKind::Completed));
    EXPECT_EQ(r.feed(nullHeader()), "ACK");
    EXPECT_TRUE(r.receiver.completed());
    EXPECT_TRUE(r.receiver.finished());
    EXPECT_EQ(r.out.events.back().kind, YModemEventKind::Completed);
    EXPECT_EQ(r.receiver.file(), bytesOf("hello"));
}

// A sender with nothing to send ends the batch at once: acknowledged, and no file received.
TEST(YModemReceiver, ANullHeaderInsteadOfAFileIsNoFileReceived) {
    // A null header in place of a file header finishes the receiver with NothingSent and no
    // completion, and a header sent afterwards gets no answer.
    Receiving r;
    EXPECT_EQ(r.feed(nullHeader()), "ACK");
    EXPECT_TRUE(r.receiver.finished());
    EXPECT_FALSE(r.receiver.completed());
    EXPECT_TRUE(r.receiver.emptyBatch());
    EXPECT_FALSE(r.receiver.headerAccepted());
    ASSERT_EQ(r.out.eventKinds(), std::vector{YModemEventKind::NothingSent});
    EXPECT_EQ(r.out.events[0].text.zh, texts::kNoFileSent.zh);
    EXPECT_EQ(r.feed(header(field("late", "5"))), "") << "nothing more is taken";
}

TEST(YModemReceiver, AnEndBeforeTheAnnouncedSizeIsNoSuccess) {
    Receiving r;
    r.accept(2000);
    r.feed(longBlock(1, randomBytes(1024, 1)));
    // An EOT that comes before the announced 2000 bytes have arrived is answered with NAK. Later
    // EOTs get a NAK only after a quiet line, and after ten NAKs the next quiet cancels with
    // kFileIncomplete.
    EXPECT_EQ(r.feed({EOT}), "NAK");
    // Asked once; the EOT again is not answered until the line has been quiet.
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(r.feed({EOT}), "");
        ASSERT_EQ(r.quiet(), "NAK");
    }
    EXPECT_EQ(r.feed({EOT}), "");
    EXPECT_EQ(r.quiet(), "CAN");
    EXPECT_FALSE(r.receiver.completed());
    EXPECT_EQ(r.out.events.back().kind, YModemEventKind::Failed);
    EXPECT_EQ(r.out.events.back().text.en, texts::kFileIncomplete.en);
}

TEST(YModemReceiver, FindsTheNextPacketAfterALostByte) {
    const Bytes a = randomBytes(1024, 11);
    const Bytes b = randomBytes(1024, 12);
    Receiving r;
    r.accept(2048);
    Bytes first = longBlock(1, a);
    first.erase(first.begin() + 700);
    // The sender, timing out, sends the block again behind the torn one.
    EXPECT_EQ(r.feed(concat({first, longBlock(1, a)})), "ACK");
    // A duplicated byte: the block is asked for again, the leftover byte dropped as noise.
    Bytes second = longBlock(2, b);
    second.insert(second.begin() + 10, second[10]);
    EXPECT_EQ(r.feed(second), "NAK");
    EXPECT_EQ(r.feed(longBlock(2, b)), "ACK");
    EXPECT_EQ(r.receiver.file(), concat({a, b}));
}

TEST(YModemReceiver, TheLateRestOfAPacketTornByAQuietLineAsksNothingMore) {
    // Our side stalled in the middle of a block: the line looked quiet, the block was asked for
    // again, and then the rest of it came, EOT bytes among its data.
    Receiving r;
    r.accept(3000);
    EXPECT_EQ(r.feed(longBlock(1, randomBytes(1024, 1))), "ACK");
    Bytes data = randomBytes(1024, 2);
    for (std::size_t i = 600; i < data.size(); i += 50)
        data[i] = EOT;
    const Bytes block = longBlock(2, data);
    EXPECT_EQ(r.feed(slice(block, 0, 500)), "");
    EXPECT_EQ(r.quiet(), "NAK");
    // The rest of the torn block is answered with nothing, neither an ACK nor an EOT reply, and
    // only the full copy that follows is stored.
    EXPECT_EQ(r.feed(slice(block, 500, block.size())), "");
    EXPECT_EQ(r.feed(block), "ACK");
    EXPECT_EQ(r.receiver.file().size(), 2048u);
}

TEST(YModemReceiver, DamageAsksOnceUntilSomethingWholeComes) {
    // Each answer makes the sender send its block again; two answers to one torn transmission
    // would put it a block ahead.
    Receiving r;
    r.accept(256);
    Bytes damaged = shortBlock(1, bytesOf("abc"));
    damaged[100] ^= 1;
    // Two damaged copies in one feed draw a single NAK, and a third draws nothing until the line
    // goes quiet. Once a whole block arrives, the next damaged block gets its NAK at once.
    EXPECT_EQ(r.feed(concat({damaged, damaged})), "NAK");
    EXPECT_EQ(r.feed(damaged), "");
    EXPECT_EQ(r.quiet(), "NAK");
    EXPECT_EQ(r.feed(shortBlock(1, bytesOf("abc"))), "ACK");
    damaged = shortBlock(2, bytesOf("def"));
    damaged[50] ^= 1;
    EXPECT_EQ(r.feed(damaged), "NAK");
}

TEST(YModemReceiver, AQuietLineAsksAgainUntilTooManyErrors) {
    Receiving r;
    // While waiting for a header, a quiet line asks again with C. During data, a block cut short
    // is asked for again with NAK at each quiet, ten times, and the eleventh quiet cancels with
    // kTooManyErrors.
    EXPECT_EQ(r.quiet(), "C");
    EXPECT_EQ(r.feed(slice(header(field("f", "9")), 0, 50)), "");
    EXPECT_EQ(r.quiet(), "C"); // the torn header is dropped
    r.accept(2000);
    EXPECT_EQ(r.feed(slice(longBlock(1, randomBytes(1024, 2)), 0, 600)), "");
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(r.quiet(), "NAK");
    EXPECT_EQ(r.quiet(), "CAN");
    EXPECT_EQ(r.out.events.back().text.en, texts::kTooManyErrors.en);
}

TEST(YModemReceiver, SenderCancels) {
    // Ten CAN bytes followed by ten backspaces end the receive at once with RemoteCancelled.
    // Inside a partial packet the same bytes take effect only at the next quiet line, and four CAN
    // before a block are skipped as noise.
    const Bytes lrzszCancel = concat({repeat(CAN, 10), repeat(0x08, 10)});
    {
        Receiving r;
        r.accept(2000);
        EXPECT_EQ(r.feed(lrzszCancel), "");
        EXPECT_TRUE(r.receiver.finished());
        ASSERT_EQ(r.out.events.back().kind, YModemEventKind::RemoteCancelled);
        EXPECT_EQ(r.out.events.back().caption.zh, "正在接收文件");
    }
    {
        // In the middle of a packet the cancel shows once the line is quiet.
        Receiving r;
        r.accept(2000);
        r.feed(concat({slice(longBlock(1, randomBytes(1024, 2)), 0, 300), lrzszCancel}));
        EXPECT_FALSE(r.receiver.finished());
        EXPECT_EQ(r.quiet(), "");
        EXPECT_EQ(r.out.events.back().kind, YModemEventKind::RemoteCancelled);
    }
    {
        // Four CAN in front of a block are noise.
        Receiving r;
        r.accept(3);
        EXPECT_EQ(r.feed(concat({repeat(CAN, 4), shortBlock(1, bytesOf("abc"))})), "ACK");
    }
}

TEST(YModemReceiver, OurCancelTellsTheSender) {
    Receiving r;
    r.accept(10);
    // cancel returns false here because none of our own packets is pending; it still writes CAN
    // and finishes the receiver without completing.
    EXPECT_FALSE(r.receiver.cancel(r.out)) << "no packet of ours is on its way";
    EXPECT_EQ(answers(r.out.take()), "CAN");
    EXPECT_TRUE(r.receiver.finished());
    EXPECT_FALSE(r.receiver.completed());
}

TEST(YModemReceiver, SameStreamCutAnywhereGivesTheSameAnswers) {
    const Bytes a = randomBytes(1024, 21);
    Bytes torn = longBlock(2, a);
    torn.erase(torn.begin() + 5);
    Bytes corrupt = shortBlock(3, bytesOf("xyz"));
    corrupt[40] ^= 1;
    // The stream holds noise, a header for 2051 bytes, block 1 twice, a torn block 2 and then a
    // whole one, a corrupt block 3 and then a whole one, EOT and the null header; 1024 + 1024 + 3
    // gives the 2051 bytes.
    const Bytes stream = concat({bytesOf("~~"),
                                 header(field("f", "2051 0")),
                                 longBlock(1, a),
                                 longBlock(1, a),
                                 torn,
                                 longBlock(2, a),
                                 corrupt,
                                 shortBlock(3, bytesOf("xyz")),
                                 {EOT},
                                 nullHeader()});
    auto run = [&](std::size_t step) {
        Receiving r;
        for (std::size_t at = 0; at < stream.size(); at += step)
            r.receiver.receive(slice(stream, at, step), r.out);
        EXPECT_TRUE(r.receiver.completed());
        EXPECT_EQ(r.receiver.file(), concat({a, a, bytesOf("xyz")}));
        return answers(r.out.take());
    };
    const std::string whole = run(stream.size());
    EXPECT_EQ(whole, "ACK C ACK ACK ACK NAK ACK ACK C ACK");
    // Steps of 1029 and 1030 are one long packet's length and one byte more, so a split lands on
    // or just after a packet boundary.
    for (std::size_t step : {1u, 2u, 3u, 7u, 133u, 1000u, 1029u, 1030u})
        EXPECT_EQ(run(step), whole) << step;
}
