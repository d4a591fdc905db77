/*
 * Checks the send list, starting with the interval and row count read from text and the queue of
 * rows to send. It then checks the frame built from one entry, with its optional CRC and CRLF.
 * Last come the cycles a SendQueue counts while ticks take entries with takeNext and close with
 * afterTick.
 */
#include "core/terminal/list_interval.h"
#include "core/terminal/send_list.h"

#include <gtest/gtest.h>

using namespace travik::terminal;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the next text as a tick would, then closes the tick.
struct Tick {
    std::string text;
    std::optional<SendQueue::CycleEnd> end;
};

Tick tick(SendQueue& queue, int cycleLimit) {
    const SendQueueEntry* entry = queue.takeNext();
    Tick t{entry ? entry->text : std::string("<none>"), {}};
    t.end = queue.afterTick(cycleLimit);
    return t;
}

std::vector<SendQueueEntry> threeTexts() {
    return {{"a", false}, {"01", true}, {"c", false}};
}

} // namespace

TEST(SendListCycle, ListIntervalFollowsTheEditsOwnRule) {
    // Only a whole number of 1 or more is taken. Zero, negatives, empty text, words and a number
    // followed by letters all give the default of 100 ms.
    const std::pair<const char*, int> cases[] = {
        {"150", 150}, {"1", 1}, {"0", 100}, {"-5", 100}, {"", 100}, {"fast", 100}, {"15ms", 100}};
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(ListIntervalOfText(text), ms) << text;
}

TEST(SendListRows, RowCountIsKeptWithinTheList) {
    for (auto [given, used] :
         {std::pair{-5, 0}, {0, 0}, {1, 1}, {32, 32}, {300, 300}, {301, 300}, {100000, 300}})
        EXPECT_EQ(ClampRowCount(given), used) << given;
}

TEST(SendListQueue, TakesTextAndHexRowsInRowOrderAndSkipsTheRest) {
    // Only text and hex rows that have text are queued, in row order. Rows marked not sent, empty
    // rows and a row of unknown type 7 are skipped.
    const std::vector<ListRowView> rows = {
        {"A", kRowTypeText}, {"01 02", kRowTypeHex}, {"03", kRowTypeNotSent},
        {"", kRowTypeText},  {"", kRowTypeHex},      {"last", kRowTypeText},
        {"odd", 7},
    };
    const std::vector<SendQueueEntry> expected = {{"A", false}, {"01 02", true}, {"last", false}};
    EXPECT_EQ(BuildSendQueue(rows), expected);
    EXPECT_TRUE(BuildSendQueue({}).empty());
}

TEST(SendListFrame, EverySixteenBitCrcGoesLowByteFirst) {
    struct Case {
        const char* text;
        bool hex;
        ListFrameOptions options;
        Bytes expected;
    };
    // CRCs of 01 02: IBM E181, CCITT CA72, YModem 1373, CRC32 B6CC4292.
    const Case cases[] = {
        {"A", false, {.appendCrLf = true}, {0x41, 0x0D, 0x0A}},
        {"01 02", true, {.appendCrLf = true}, {0x01, 0x02, 0x0D, 0x0A}},
        {"01 02", true, {}, {0x01, 0x02}},
        {"01 02", true, {.appendCrc = true, .crcKind = CrcKind::Ibm16}, {0x01, 0x02, 0x81, 0xE1}},
        {"01 02", true, {.appendCrc = true, .crcKind = crcKindOfCode(7)}, {0x01, 0x02, 0x81, 0xE1}},
        {"01 02", true, {.appendCrc = true, .crcKind = CrcKind::Ccitt16}, {0x01, 0x02, 0x72, 0xCA}},
        {"01 02",
         true,
         {.appendCrc = true, .crcKind = CrcKind::YModem16},
         {0x01, 0x02, 0x73, 0x13}},
        {"01 02",
         true,
         {.appendCrc = true, .crcKind = CrcKind::Ieee32, .appendCrLf = true},
         {0x01, 0x02, 0xB6, 0xCC, 0x42, 0x92, 0x0D, 0x0A}},
    };
    // Each 16-bit CRC goes low byte first, so IBM E181 is sent as 81 E1. The 32-bit CRC goes in
    // the order written, B6 CC 42 92, and CRLF comes after any CRC. Code 7 builds the same frame
    // as Ibm16.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " crc " + std::to_string(int(c.options.crcKind)));
        const auto frame = BuildListFrame({c.text, c.hex}, c.options);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->bytes, c.expected);
        EXPECT_EQ(frame->crc.has_value(), c.options.appendCrc);
    }
}

TEST(SendListFrame, HexThatDoesNotParseSendsNothing) {
    // Hex that fails to parse gives the parse error and no frame, whatever the CRC and CRLF
    // options ask.
    const ListFrameOptions all{.appendCrc = true, .appendCrLf = true};
    EXPECT_EQ(BuildListFrame({"0x12", true}, all).error(), HexTextError::BadDigit);
    EXPECT_EQ(BuildListFrame({"1", true}, all).error(), HexTextError::TooShort);
    // The same characters as text are sent as they stand.
    EXPECT_EQ(BuildListFrame({"1", false}, {}).value().bytes, Bytes{'1'});
}

TEST(SendListCycle, ALimitOfTwoEndsAfterSixTextsAndCountsEachCycle) {
    SendQueue queue;
    queue.load(threeTexts());
    queue.start(2);
    std::vector<std::string> sent;
    std::vector<int> counted;
    bool reached = false;
    // afterTick reports a cycle end after the third entry of each cycle, with the count so far,
    // and sets limitReached once the count meets the limit, here after six entries. The size guard
    // stops a run that would never end.
    while (!reached) {
        ASSERT_LT(sent.size(), 10u);
        const Tick t = tick(queue, 2);
        sent.push_back(t.text);
        if (t.end) {
            counted.push_back(t.end->cyclesDone);
            reached = t.end->limitReached;
        }
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "01", "c", "a", "01", "c"}));
    EXPECT_EQ(counted, (std::vector<int>{1, 2}));
}

TEST(SendListCycle, NoLimitNeverEndsNorCountsANegativeLimitCountsForever) {
    SendQueue endless;
    endless.load(threeTexts());
    endless.start(0);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(tick(endless, 0).end.has_value());

    SendQueue negative;
    negative.load(threeTexts());
    // A negative limit still reports each cycle, at ticks 3, 6 and 9, counting 1, 2 and 3, but
    // never reaches its limit. A limit of 0 reports nothing at all.
    negative.start(-1);
    std::vector<int> counted;
    for (int i = 0; i < 9; ++i)
        if (const auto end = tick(negative, -1).end) {
            EXPECT_FALSE(end->limitReached);
            counted.push_back(end->cyclesDone);
        }
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
}

TEST(SendListCycle, ANewStartBeginsAtTheFirstTextAndCountsAfresh) {
    SendQueue queue;
    queue.load(threeTexts());
    queue.start(2);
    tick(queue, 2);
    tick(queue, 2);
    tick(queue, 2);
    tick(queue, 2); // into the second cycle
    queue.stop();
    // stop, load and start put the queue back at the first entry with the count at zero, so the
    // third tick closes cycle 1 again.
    queue.load(threeTexts());
    queue.start(2);
    EXPECT_EQ(tick(queue, 2).text, "a");
    tick(queue, 2);
    const Tick third = tick(queue, 2);
    ASSERT_TRUE(third.end.has_value());
    EXPECT_EQ(third.end->cyclesDone, 1);
    EXPECT_FALSE(third.end->limitReached);
}

TEST(SendListCycle, ATickWithoutARunningSendTakesTextsButCountsNoCycle) {
    SendQueue queue;
    EXPECT_EQ(queue.takeNext(), nullptr);
    queue.load(threeTexts());
    // Without start, takeNext still wraps from the last entry back to the first, but afterTick
    // reports no cycle.
    for (const char* expected : {"a", "01", "c", "a"}) {
        const Tick t = tick(queue, 1);
        EXPECT_EQ(t.text, expected);
        EXPECT_FALSE(t.end.has_value());
    }
}
