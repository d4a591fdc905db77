#pragma once

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace travik {

// Runs `then` from the event loop once `window` has been exposed for the first time: the window
// paints itself and hands the image to the server while that expose is handled, so what runs
// here is work the first image need not wait for. With no window, or one already exposed, it
// runs from the event loop at once. Nothing runs once `context` is gone.
inline void afterFirstImage(QWindow* window, QObject* context, std::function<void()> then) {
    class ExposeWatch : public QObject {
    public:
        ExposeWatch(QObject* context, std::function<void()> then)
            : QObject(context), then_(std::move(then)) {}

        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, parent(), std::move(then_));
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> then_;
    };
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    window->installEventFilter(new ExposeWatch(context, std::move(then)));
}

} // namespace travik
