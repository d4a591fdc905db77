/*
 * Tests the YModem sender as a state machine that takes receiver answers as byte chunks and writes
 * packets to an output. Each test builds a Sending, which starts the sender over a
 * RecordingOutput. It then feeds answers through receive and reads the written stream back with
 * describe or units from the wire helpers. Whatever start writes stays in out until the first
 * take, so sendAll returns it too. The checks cover packet layout, header contents, the answer to
 * each state, retry limits, input split at any byte, events, cancelling and write counting.
 */
#include "core/transfer/ymodem_sender.h"
#include "core/transfer/ymodem_texts.h"
#include "ymodem_wire.h"

#include <gtest/gtest.h>

using namespace travik::transfer;
using namespace travik::transfer::test;
using namespace travik::transfer::ymodem;

namespace {

// Single answers as a receiver sends them; kAckC carries ACK and C in one chunk, which is how the
// header and the first EOT are acknowledged below.
const Bytes kC{C};
const Bytes kAckC{ACK, C};
const Bytes kAck{ACK};
const Bytes kNak{NAK};

// A sender of `size` random bytes after the given answers, its output so far dropped.
struct Sending {
    // The file is drawn with the fixed seed 7, so equal sizes always give equal content; file is
    // declared before sender, so it is filled before the sender is built from it.
    explicit Sending(std::size_t size, std::string name = "file.bin")
        : file(randomBytes(size, 7)), sender(std::move(name), file) {
        // start runs in the body because out, declared after sender, only exists once the
        // initializer list is done.
        sender.start(out);
    }
    // take empties the recording, so the returned text holds only what this one chunk caused;
    // events stay in out.events.
    std::string answer(const Bytes& bytes) {
        sender.receive(bytes, out);
        return describe(out.take());
    }
    // The output of each answer is dropped; tests use this to reach a state before the answer
    // under test.
    void answers(std::initializer_list<Bytes> list) {
        for (const Bytes& bytes : list)
            answer(bytes);
    }

    // Kept so the received data fields can be compared with the original plus its SUB padding.
    Bytes file;
    YModemSender sender;
    RecordingOutput out;
};

// Drives a whole send with plain answers; returns everything the sender wrote.
Bytes sendAll(Sending& s) {
    // C asks for the header; ACK C accepts it and asks for the first block.
    s.sender.receive(kC, s.out);
    s.sender.receive(kAckC, s.out);
    // Each ACK accepts one block. For a 0-byte file ACK C already leads to the first EOT, so this
    // loop runs no times (the 0 case expects only four units).
    while (s.sender.state() == YModemSendStateCode::Data)
        s.sender.receive(kAck, s.out);
    // NAK to the first EOT brings the second, ACK C then draws the null header, and the last ACK
    // completes the batch.
    s.sender.receive(kNak, s.out);
    s.sender.receive(kAckC, s.out);
    s.sender.receive(kAck, s.out);
    return s.out.take();
}

} // namespace

TEST(YModemSender, PacketLayoutFollowsTheFileSize) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> blocks; // data field sizes in order
    };
    // 300 long blocks carry block numbers past 255, so they wrap; the uint8_t cast below expects
    // 256 as 0.
    std::vector<std::size_t> wrap(300, 1024);
    // Up to 128 bytes fit one short block; more bytes use long blocks, and a tail of at most 128
    // bytes goes in a short one. So 1152 = 1024 + 128 gives long and short, while 1153 leaves 129
    // and needs a second long block.
    const Case cases[] = {
        {0, {}},
        {1, {128}},
        {128, {128}},
        {129, {1024}},
        {1023, {1024}},
        {1024, {1024}},
        {1025, {1024, 128}},
        {1152, {1024, 128}},
        {1153, {1024, 1024}},
        {300 * 1024, wrap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Sending s(c.size);
        const auto sent = units(sendAll(s));
        ASSERT_EQ(sent.size(), c.blocks.size() + 4); // header, blocks, EOT, EOT, null header

        EXPECT_EQ(sent[0].kind, Unit::Short);
        EXPECT_TRUE(sent[0].crcOk);
        EXPECT_EQ(sent[0].block, 0);
        // Header field: name, a zero, the decimal size, then zeros to 128 bytes; for size 0 that
        // is "file.bin", 0, "0".
        Bytes field = concat({bytesOf("file.bin"), {0}, bytesOf(std::to_string(c.size))});
        field.resize(kShortDataSize, 0);
        EXPECT_EQ(sent[0].data, field);

        Bytes received;
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            const Unit& block = sent[1 + i];
            ASSERT_TRUE(block.crcOk);
            EXPECT_EQ(block.kind, c.blocks[i] == 1024 ? Unit::Long : Unit::Short);
            EXPECT_EQ(block.block, static_cast<std::uint8_t>(i + 1));
            received.insert(received.end(), block.data.begin(), block.data.end());
        }
        // Joined data fields must equal the file followed by SUB up to the end of the last block,
        // e.g. 1 byte and 127 SUB.
        Bytes padded = s.file;
        padded.resize(received.size(), SUB);
        EXPECT_EQ(received, padded);

        EXPECT_EQ(sent[c.blocks.size() + 1].kind, Unit::Eot);
        EXPECT_EQ(sent[c.blocks.size() + 2].kind, Unit::Eot);
        const Unit& last = sent.back();
        EXPECT_TRUE(last.crcOk);
        EXPECT_EQ(last.block, 0);
        // The null header is block 0 with an all-zero short data field.
        EXPECT_EQ(last.data, Bytes(kShortDataSize, 0));

        const auto p = s.sender.progress();
        EXPECT_EQ(p.YModemBlockCount, static_cast<int>(c.blocks.size()));
        // Counts file bytes only: 1025 reports 1025 although 1152 data bytes went out.
        EXPECT_EQ(p.YModemSentBytes, c.size);
        EXPECT_TRUE(p.TransferDone);
        EXPECT_TRUE(s.sender.finished());
    }
}

TEST(YModemSender, HeaderCarriesNameZeroAndDecimalSize) {
    Sending s(1000, "abc");
    // Noise before the C is skipped, and the header still goes out.
    s.sender.receive(bytesOf("xyzC"), s.out);
    const auto sent = units(s.out.take());
    ASSERT_EQ(sent.size(), 1u);
    // The explicit length 8 keeps the embedded zero, which would otherwise end the C string.
    Bytes field = bytesOf(std::string("abc\0"
                                      "1000",
                                      8));
    field.resize(128, 0);
    EXPECT_EQ(sent[0].data, field);
}

TEST(YModemSender, NameTooLongForTheShortHeaderGoesInALongOne) {
    const std::string name(200, 'n');
    ASSERT_TRUE(checkSendable(name, 5));
    Sending s(5, name);
    s.sender.receive(kC, s.out);
    const auto sent = units(s.out.take());
    ASSERT_EQ(sent.size(), 1u);
    // 200 name bytes exceed the 128-byte short field, so block 0 is framed as a long packet.
    EXPECT_EQ(sent[0].kind, Unit::Long);
    EXPECT_TRUE(sent[0].crcOk);
    // 203 = 200 name bytes, a zero, "5" and the closing zero; zeros follow to 1024.
    EXPECT_EQ(std::string(sent[0].data.begin(), sent[0].data.begin() + 203),
              name + '\0' + "5" + '\0');

    // A NAK sends the long header again.
    s.sender.receive(kNak, s.out);
    EXPECT_EQ(units(s.out.take()).at(0).kind, Unit::Long);
}

TEST(YModemSender, RefusesWhatNoHeaderOrBufferCanCarry) {
    // 126 name bytes, a zero and a one-digit size fill the short header exactly.
    EXPECT_EQ(headerFit(std::string(126, 'a'), 5), HeaderFit::Short);
    // 127 + zero + one digit is 129 bytes, one more than the short field holds.
    EXPECT_EQ(headerFit(std::string(127, 'a'), 5), HeaderFit::Long);
    EXPECT_EQ(headerFit(std::string(1022, 'a'), 5), HeaderFit::Long);
    // 1022 + zero + "5" is exactly 1024 and fits a long field; size 10 adds a digit, making 1025,
    // which no header carries.
    EXPECT_EQ(headerFit(std::string(1022, 'a'), 10), HeaderFit::TooLong);

    EXPECT_EQ(checkSendable(std::string(1023, 'a'), 5).error().en, texts::kFileNameTooLong.en);
    EXPECT_EQ(checkSendable("", 5).error().en, texts::kNoFileName.en);
    // A zero inside the name is refused with the same text as an empty name.
    EXPECT_EQ(checkSendable(std::string("a\0b", 3), 5).error().en, texts::kNoFileName.en);
    // The size limit is inclusive: kMaxSendSize passes, one byte more is refused.
    EXPECT_EQ(checkSendable("a", kMaxSendSize + 1).error().en, texts::kFileTooLarge.en);
    EXPECT_TRUE(checkSendable("a", kMaxSendSize));
}

TEST(YModemSender, AnswersPerState) {
    // 2000 bytes: two long blocks. Each row brings the sender to a state, then answers.
    struct Case {
        const char* name;
        std::vector<Bytes> before;
        Bytes answer;
        const char* sent;
        YModemSendStateCode after;
    };
    // Five CAN in a row cancel, but the row with four shows that a shorter run does nothing.
    const Bytes cancelRun = repeat(CAN, 5);
    // Ten CAN followed by ten backspaces also counts as a cancel.
    const Bytes lrzszCancel = concat({repeat(CAN, 10), repeat(0x08, 10)});
    // Prefixes: toData leaves block 1 sent; 2000 bytes are two long blocks, so toEnd's two ACKs
    // reach the first EOT, and toNull's ACK C draws the null header.
    const std::vector<Bytes> toData{kC, kAckC};
    const std::vector<Bytes> toEnd{kC, kAckC, kAck, kAck};
    const std::vector<Bytes> toNull{kC, kAckC, kAck, kAck, kAckC};
    using S = YModemSendStateCode;
    // sent is the describe text of what the answer alone produced. In "cancel after an ACK in one
    // piece" the ACK is handled first, so B2 goes out before the stop.
    const Case cases[] = {
        {"noise then C starts", {}, bytesOf("xyzC"), "H", S::HeaderSent},
        {"handshake ignores NAK", {}, kNak, "", S::Handshake},
        {"handshake ignores a cancel", {}, cancelRun, "", S::Handshake},
        {"ACK C starts the data", {kC}, kAckC, "B1", S::Data},
        {"ACK and C may come apart", {kC, kAck}, kC, "B1", S::Data},
        {"ACK alone waits", {kC}, kAck, "", S::HeaderSent},
        {"lone C asks for the header", {kC}, kC, "H", S::HeaderSent},
        {"NAK asks for the header", {kC}, kNak, "H", S::HeaderSent},
        {"four CAN are no cancel", {kC}, repeat(CAN, 4), "", S::HeaderSent},
        {"five CAN cancel", {kC}, cancelRun, "", S::Stopped},
        {"ACK sends the next block", toData, kAck, "B2", S::Data},
        {"ACK behind noise counts", toData, bytesOf("x\x06"), "B2", S::Data},
        {"NAK sends the block again", toData, kNak, "B1", S::Data},
        {"C in the data is noise", toData, kC, "", S::Data},
        {"lrzsz cancel with backspaces", toData, lrzszCancel, "", S::Stopped},
        {"cancel after an ACK in one piece", toData, concat({kAck, cancelRun}), "B2", S::Stopped},
        {"last ACK ends the data", {kC, kAckC, kAck}, kAck, "EOT", S::EndOfData},
        {"NAK to the EOT sends a second", toEnd, kNak, "EOT", S::EndOfData},
        {"lone C to the EOT is a NAK", toEnd, kC, "EOT", S::EndOfData},
        {"ACK C to the first EOT", toEnd, kAckC, "N", S::NullHeaderSent},
        {"cancel after the EOT", toEnd, cancelRun, "", S::Stopped},
        {"NAK to the null header", toNull, kNak, "N", S::NullHeaderSent},
        {"lone C to the null header is a NAK", toNull, kC, "N", S::NullHeaderSent},
        {"ACK to the null header completes", toNull, kAck, "", S::NullHeaderSent},
        {"cancel after the null header", toNull, cancelRun, "", S::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sending s(2000);
        for (const Bytes& b : c.before)
            s.answer(b);
        // Each row uses a fresh sender, so no state leaks between rows.
        EXPECT_EQ(s.answer(c.answer), c.sent);
        EXPECT_EQ(s.sender.state(), c.after);
    }
}

TEST(YModemSender, SecondEotOnlyOnceAndCompletionTold) {
    Sending s(10);
    s.answers({kC, kAckC, kAck});
    // The first NAK gets the second EOT; later NAKs get nothing.
    EXPECT_EQ(s.answer(kNak), "EOT");
    EXPECT_EQ(s.answer(kNak), "");
    EXPECT_EQ(s.answer(kNak), "");
    EXPECT_EQ(s.answer(kAckC), "N");
    // Cleared so only the events of the final ACK are checked.
    s.out.events.clear();
    EXPECT_EQ(s.answer(kAck), "");
    EXPECT_TRUE(s.sender.completed());
    EXPECT_TRUE(s.sender.finished());
    EXPECT_EQ(s.out.eventKinds(),
              (std::vector{YModemEventKind::StatusText, YModemEventKind::Completed}));
    EXPECT_EQ(s.out.events[0].text.en, texts::kEndedNormally.en);
}

TEST(YModemSender, TenNaksAreRetriedTheEleventhStops) {
    // Each of ten NAKs on one block is answered with a resend; an eleventh sends nothing and stops
    // the sender.
    for (const int naks : {10, 11}) {
        SCOPED_TRACE(naks);
        Sending s(2000);
        s.answers({kC, kAckC});
        std::string resent;
        for (int i = 0; i < naks; ++i)
            resent += s.answer(kNak) + ";";
        const auto p = s.sender.progress();
        // The total counts every NAK, the eleventh too.
        EXPECT_EQ(p.YModemTotalRetries, naks);
        EXPECT_EQ(p.YModemLastError, 21);
        if (naks == 10) {
            EXPECT_EQ(resent, "B1;B1;B1;B1;B1;B1;B1;B1;B1;B1;");
            EXPECT_EQ(p.YModemRetries, 10);
            EXPECT_EQ(s.answer(kAck), "B2");
            // An accepted block sets the per-block retry count back to 0.
            EXPECT_EQ(s.sender.progress().YModemRetries, 0);
        } else {
            // The empty field before the last ';' is the eleventh NAK producing no packet.
            EXPECT_EQ(resent, "B1;B1;B1;B1;B1;B1;B1;B1;B1;B1;;");
            EXPECT_EQ(s.sender.state(), YModemSendStateCode::Stopped);
            EXPECT_TRUE(s.sender.finished());
            ASSERT_TRUE(s.out.has(YModemEventKind::Failed));
            EXPECT_EQ(s.out.events.back().text.en, texts::kTooManyRetries.en);
            // A stopped sender ignores further answers.
            EXPECT_EQ(s.answer(kAck), "");
        }
    }
}

TEST(YModemSender, SameAnswersCutAnywhereGiveTheSameOutput) {
    // A conversation with noise, a NAK and a cancel-like run that is not one.
    const Bytes answers = concat({bytesOf("ab"), kC, kAck, kC, kNak, kAck, repeat(CAN, 4), kAck,
                                  kNak, bytesOf("z"), kAck, kNak, kAckC, kNak, kAck});
    // cuts are increasing positions; each slice goes to its own receive call, then the rest.
    auto run = [&](const std::vector<std::size_t>& cuts) {
        Sending s(3000);
        std::size_t from = 0;
        for (const std::size_t cut : cuts) {
            s.sender.receive(std::span(answers).subspan(from, cut - from), s.out);
            from = cut;
        }
        s.sender.receive(std::span(answers).subspan(from), s.out);
        EXPECT_TRUE(s.sender.completed());
        return s.out.take();
    };
    const Bytes whole = run({});
    EXPECT_EQ(describe(whole), "H B1 B1 B2 B3 B3 EOT EOT N N");
    std::vector<std::size_t> everyByte;
    // Cutting at every single position checks that a partial CAN run or an ACK still waiting for
    // its C survives between calls.
    for (std::size_t i = 1; i < answers.size(); ++i) {
        EXPECT_EQ(run({i}), whole) << "cut at " << i;
        everyByte.push_back(i);
    }
    // All cuts at once feeds the answers one byte per call.
    EXPECT_EQ(run(everyByte), whole);
}

TEST(YModemSender, EventsMarkTheClockAndTheStatusLine) {
    Sending s(2000);
    s.answers({kC, kAckC, kAck, kAck, kNak, kAckC, kAck});
    std::vector<std::string> seen;
    // Status texts are compared by their English text and other events by enum number, giving one
    // ordered list.
    for (const auto& e : s.out.events)
        seen.push_back(e.kind == YModemEventKind::StatusText ? std::string(e.text.en)
                                                             : std::to_string(int(e.kind)));
    const std::vector<std::string> expected{
        std::to_string(int(YModemEventKind::HeaderSent)), std::string(texts::kTransferringData.en),
        std::to_string(int(YModemEventKind::DataEnded)),  std::string(texts::kFirstEndCommand.en),
        std::string(texts::kSecondEndCommand.en),         std::string(texts::kEndedNormally.en),
        std::to_string(int(YModemEventKind::Completed)),
    };
    EXPECT_EQ(seen, expected);
}

TEST(YModemSender, RemoteCancelTellsWhoCancelled) {
    Sending s(2000);
    s.answers({kC, kAckC});
    s.out.events.clear();
    // The cancel yields exactly one event, which carries both text and caption.
    s.answer(concat({repeat(CAN, 10), repeat(0x08, 10)}));
    ASSERT_EQ(s.out.events.size(), 1u);
    EXPECT_EQ(s.out.events[0].kind, YModemEventKind::RemoteCancelled);
    EXPECT_EQ(s.out.events[0].text.zh, "传送操作被远程系统取消");
    EXPECT_EQ(s.out.events[0].caption.en, "Sending File..");
    EXPECT_FALSE(s.sender.progress().FileSending);
}

TEST(YModemSender, OurCancelTellsAReceiverAlreadyInTheTransfer) {
    Sending waiting(10);
    // Before any packet is out, cancel writes nothing and returns false, yet the sender is
    // finished.
    EXPECT_FALSE(waiting.sender.cancel(waiting.out));
    EXPECT_EQ(describe(waiting.out.take()), "");
    EXPECT_TRUE(waiting.sender.finished());

    // A packet is on its way: the driver is asked to tell the receiver again.
    Sending sending(10);
    sending.answers({kC, kAckC});
    // With a block out, cancel writes a CAN run and returns true.
    EXPECT_TRUE(sending.sender.cancel(sending.out));
    EXPECT_EQ(describe(sending.out.take()), "CAN");
    EXPECT_EQ(sending.answer(kAck), "");
    EXPECT_FALSE(sending.sender.cancel(sending.out)) << "once stopped, nothing more to tell";
}

TEST(YModemSender, CountsBytesWrittenAndSkipsFailedWrites) {
    Sending s(2000);
    s.answer(kC);
    // BytesSent holds the size of the latest write, not a running total.
    EXPECT_EQ(s.sender.progress().BytesSent, kShortPacketSize);
    s.out.writable = false;
    s.answer(kAckC);
    // A failed write leaves BytesSent at 0, while YModemSentBytes still counts the block as sent.
    EXPECT_EQ(s.sender.progress().BytesSent, 0u);
    EXPECT_EQ(s.sender.progress().YModemSentBytes, 1024u);
    s.out.writable = true;
    s.answer(kNak);
    // The NAK resends the long block, and a successful write sets BytesSent to its size.
    EXPECT_EQ(s.sender.progress().BytesSent, kLongPacketSize);
}
