/*
 * Captures the texts of the travik.trace category for tests. The constructor turns that category's
 * debug output on and installs a process-wide Qt message handler; record appends matching texts
 * under the mutex; the destructor reinstalls the previous handler and clears the filter rules.
 * record reaches the object through one static pointer, so only the latest TraceLog receives
 * texts.
 */
#pragma once

#include "platform/debug_trace.h"

#include <QLoggingCategory>
#include <QStringList>
#include <mutex>

namespace travik::test {

// Turns the trace category on and keeps every text traced, from any thread, until destroyed.
class TraceLog {
public:
    TraceLog() {
        instance_ = this;
        QLoggingCategory::setFilterRules(QStringLiteral("travik.trace.debug=true"));
        // The previous handler is kept only to be reinstalled; record does not pass messages on to
        // it.
        previous_ = qInstallMessageHandler(&TraceLog::record);
    }
    ~TraceLog() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
        instance_ = nullptr;
    }
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    QStringList texts() const {
        std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so tests can read while other threads still trace.
        return texts_;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (instance_ && context.category == QLatin1String("travik.trace")) {
            std::lock_guard lock(instance_->mutex_);
            instance_->texts_ << text;
        }
    }

    static inline TraceLog* instance_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    mutable std::mutex mutex_;
    QStringList texts_;
};

} // namespace travik::test
