/*
 * Puts off one network request for the update notice until the window's first drawing, then hands
 * the labels the answer yields to the callback. start stores the address and waits for the first
 * image, request sends it with the read limit, and show decodes the body. When there is no body,
 * show uses the unreachable-server labels.
 */
#include "app/update_notice.h"

#include "core/app/update_notice.h"
#include "platform/after_first_image.h"
#include "platform/update_request.h"

#include <QWidget>

namespace travik {

UpdateNotice::UpdateNotice(ShowLabel showLabel, QWidget* window)
    : QObject(window), showLabel_(std::move(showLabel)), window_(window) {}

void UpdateNotice::start(const QUrl& address) {
    address_ = address;
    afterFirstImage(window_->windowHandle(), this, [this] { request(); });
}

void UpdateNotice::request() {
    RequestUpdate(address_, app::kNoticeBytesRead, this,
                  [this](const QByteArray* body) { show(body); });
}

void UpdateNotice::show(const QByteArray* body) {
    // Set before the labels go out, for a failed request too; a null body means the request
    // failed.
    done_ = true;
    const app::NoticeLabels labels =
        body ? app::DecodeUpdateNotice(std::string_view(body->constData(), size_t(body->size())))
             : app::UnreachableNoticeLabels();
    // An empty entry is skipped, leaving that label's text as it was; the callback gets the
    // label's position.
    for (int i = 0; i < int(labels.size()); ++i)
        if (labels[i])
            showLabel_(i, QString::fromStdString(*labels[i]));
}

} // namespace travik
