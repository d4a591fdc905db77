#include "app/update_notice.h"

#include "core/app/update_notice.h"
#include "platform/update_request.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace travik {

UpdateNotice::UpdateNotice(ShowLabel showLabel, QWidget* window)
    : QObject(window), showLabel_(std::move(showLabel)), window_(window) {}

void UpdateNotice::start(const QUrl& address) {
    address_ = address;
    QWindow* const shown = window_->windowHandle();
    if (shown && !shown->isExposed()) {
        shown->installEventFilter(this);
        return;
    }
    QMetaObject::invokeMethod(this, &UpdateNotice::request, Qt::QueuedConnection);
}

// The window draws itself and hands the image to the server while its first expose is handled;
// what is queued here runs after that.
bool UpdateNotice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &UpdateNotice::request, Qt::QueuedConnection);
    }
    return false;
}

void UpdateNotice::request() {
    RequestUpdate(address_, app::kNoticeBytesRead, this,
                  [this](const QByteArray* body) { show(body); });
}

void UpdateNotice::show(const QByteArray* body) {
    done_ = true;
    const app::NoticeLabels labels =
        body ? app::DecodeUpdateNotice(std::string_view(body->constData(), size_t(body->size())))
             : app::UnreachableNoticeLabels();
    for (int i = 0; i < int(labels.size()); ++i)
        if (labels[i])
            showLabel_(i, QString::fromStdString(*labels[i]));
}

} // namespace travik
