/*
 * Runs a port drain on a thread of its own and hands the result back through a queued call on the
 * context's thread, dropping the result of any wait cancelled or started over since.
 */
#include "transfer/output_drain_watch.h"

#include <QMetaObject>
#include <QObject>

namespace travik::transfer {

OutputDrainWatch::~OutputDrainWatch() {
    cancel();
    if (thread_.joinable())
        thread_.join();
}

void OutputDrainWatch::start(SerialPort& port, Done done) {
    const std::uint64_t generation = ++generation_;
    waiting_ = true;
    // A wait still running is waited for on the new thread, never on the window's.
    thread_ = std::jthread(
        [this, &port, generation, done = std::move(done), previous = std::move(thread_)]() mutable {
            if (previous.joinable())
                previous.join();
            auto drained = port.drain();
            QMetaObject::invokeMethod(
                context_,
                [this, generation, done = std::move(done), drained = std::move(drained)] {
                    // A later start or cancel has raised generation_, so this result belongs to a
                    // wait that was replaced and must neither clear waiting_ nor call done.
                    if (generation != generation_)
                        return;
                    waiting_ = false;
                    done(drained);
                },
                Qt::QueuedConnection);
        });
}

} // namespace travik::transfer
