#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "ymodem_wire.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <random>

using namespace travik::transfer;
using namespace travik::transfer::test;

namespace {

// Chances per byte of what the line does to it.
struct Faults {
    double drop = 0;
    double duplicate = 0;
    double corrupt = 0;
};

// One direction of a line: it loses, doubles and flips bytes as they are written and hands
// them on in pieces of any size.
class Line final : public YModemOutput {
public:
    Line(Faults faults, std::mt19937& random) : faults_(faults), random_(random) {}

    bool write(std::span<const std::uint8_t> bytes) override {
        for (std::uint8_t byte : bytes) {
            if (chance(faults_.drop))
                continue;
            if (chance(faults_.corrupt))
                byte ^= static_cast<std::uint8_t>(1u << (random_() % 8));
            queued_.push_back(byte);
            if (chance(faults_.duplicate))
                queued_.push_back(byte);
        }
        return true;
    }
    void event(YModemEvent event) override { events.push_back(std::move(event)); }

    bool empty() const { return queued_.empty(); }
    Bytes piece() {
        const std::size_t size = std::min<std::size_t>(queued_.size(), 1 + random_() % 1500);
        Bytes bytes(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(size));
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(size));
        return bytes;
    }

    std::vector<YModemEvent> events;

private:
    bool chance(double p) { return p > 0 && std::uniform_real_distribution<>(0, 1)(random_) < p; }

    Faults faults_;
    std::mt19937& random_;
    std::deque<std::uint8_t> queued_;
};

struct Outcome {
    bool senderCompleted = false;
    bool receiverCompleted = false;
};

// Runs one transfer to its end: both machines finished, or neither moves any more.
Outcome transfer(const Bytes& file, Faults toReceiver, Faults toSender, std::uint32_t seed) {
    std::mt19937 random(seed);
    YModemSender sender("loop.bin", file);
    YModemReceiver receiver;
    Line senderOut(toReceiver, random);
    Line receiverOut(toSender, random);
    sender.start(senderOut);
    receiver.start(receiverOut);
    // A receiver waiting for a header that never comes asks for ever; the bound ends that too.
    for (int quietInARow = 0, step = 0; quietInARow < 30 && step < 100'000; ++step) {
        if (senderOut.empty() && receiverOut.empty()) {
            const auto before = receiver.progress().ReceivedBlockCount;
            receiver.lineQuiet(receiverOut);
            sender.lineQuiet(senderOut);
            const bool moved = !senderOut.empty() || !receiverOut.empty() ||
                               receiver.progress().ReceivedBlockCount != before;
            quietInARow = moved ? 0 : quietInARow + 1;
            continue;
        }
        // Either direction may run ahead of the other.
        if (!senderOut.empty() && (receiverOut.empty() || random() % 2))
            receiver.receive(senderOut.piece(), receiverOut);
        else
            sender.receive(receiverOut.piece(), senderOut);
    }

    Outcome outcome{sender.completed(), receiver.completed()};
    if (receiver.completed()) {
        EXPECT_EQ(receiver.file(), file);
        EXPECT_EQ(receiver.fileName(), "loop.bin");
    } else {
        // A transfer that did not complete says so on one side at least.
        const auto failed = [](const YModemEvent& e) {
            return e.kind == YModemEventKind::Failed || e.kind == YModemEventKind::RemoteCancelled;
        };
        EXPECT_TRUE(std::ranges::any_of(receiverOut.events, failed) ||
                    std::ranges::any_of(senderOut.events, failed));
    }
    // The sender never claims a file the receiver did not take whole (a doubled answer may let
    // it finish while the receiver still waits for the null header).
    if (sender.completed()) {
        EXPECT_EQ(receiver.file(), file);
    }
    return outcome;
}

std::size_t sizeFor(std::uint32_t seed) {
    const std::size_t sizes[] = {0, 1, 127, 128, 129, 1023, 1024, 1025};
    return seed % 3 == 0 ? sizes[seed / 3 % 8] : seed * 7919 % 40000;
}

} // namespace

TEST(YModemLoopback, CleanLineCutIntoAnyPiecesAlwaysCompletes) {
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        const Bytes file = randomBytes(sizeFor(seed), seed);
        const Outcome outcome = transfer(file, {}, {}, seed);
        EXPECT_TRUE(outcome.senderCompleted);
        EXPECT_TRUE(outcome.receiverCompleted);
    }
}

TEST(YModemLoopback, FaultyLineEndsWithTheWholeFileOrACleanFailure) {
    struct Case {
        const char* name;
        Faults toReceiver;
        Faults toSender;
    };
    const Case cases[] = {
        {"lost bytes", {.drop = 2e-4}, {.drop = 0.01}},
        {"doubled bytes", {.duplicate = 2e-4}, {.duplicate = 0.01}},
        {"flipped bits", {.corrupt = 2e-4}, {.corrupt = 0.01}},
        {"everything", {2e-4, 2e-4, 2e-4}, {0.01, 0.01, 0.01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completed = 0;
        constexpr int kRuns = 150;
        for (std::uint32_t seed = 0; seed < kRuns; ++seed) {
            SCOPED_TRACE(seed);
            const Bytes file = randomBytes(sizeFor(seed), seed);
            completed += transfer(file, c.toReceiver, c.toSender, seed).receiverCompleted;
        }
        // Most runs get through: the faults are repaired, not just survived.
        EXPECT_GT(completed, kRuns * 3 / 4);
    }
}
