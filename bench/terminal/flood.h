#pragma once

#include "peers/pty_pair.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace travik::bench {

using Clock = std::chrono::steady_clock;

// Bytes that are not periodic at any power of two, so that a lost or repeated block shows.
inline std::string floodPattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Lets the event loop run for a while with nothing to do but what is queued.
inline void settle(std::chrono::milliseconds time = std::chrono::milliseconds(300)) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes the bytes into the far end of the pty as fast as it takes them, from a thread of its
// own, while an event loop runs (a loop of its own: quitting the application's would close its
// windows). A 1 ms timer calls done(now) at each turn of the loop until it
// says so, or two minutes pass. Gives the longest gap between two turns: the longest time the
// loop was kept from running.
template <class Done>
Clock::duration floodWhileTheLoopRuns(test::PtyPair& pty, const std::string& bytes, Done done) {
    Clock::duration longestStall{};
    Clock::time_point lastTurn;
    QEventLoop loop;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestStall = std::max(longestStall, now - lastTurn);
        lastTurn = now;
        if (done(now))
            loop.quit();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::jthread writer([&] { pty.write(bytes); });
    lastTurn = Clock::now();
    turn.start(1);
    giveUp.start(std::chrono::minutes(2));
    loop.exec();
    return longestStall;
}

} // namespace travik::bench
