#include "app/update_notice.h"

#include "core/app/update_notice.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace travik {

namespace {

constexpr int kTransferTimeoutMs = 1000;

} // namespace

UpdateNotice::UpdateNotice(ShowLabel showLabel, QObject* parent)
    : QObject(parent), showLabel_(std::move(showLabel)), manager_(new QNetworkAccessManager(this)) {
    manager_->setProxy(QNetworkProxy::NoProxy);
}

void UpdateNotice::start(const QUrl& address) {
    QNetworkRequest request(address);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setTransferTimeout(kTransferTimeoutMs);
    // A redirection is an answer other than the notice, as any status but success is.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateNotice::received);
    connect(reply_, &QNetworkReply::finished, this, &UpdateNotice::finished);
}

bool UpdateNotice::answered() const {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply_->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

// Only the first bytes of the notice count; the rest is never held, and once they are in, the
// transfer ends.
void UpdateNotice::received() {
    if (done_)
        return;
    const qint64 room = qint64(app::kNoticeBytesRead) - body_.size();
    body_.append(reply_->read(room));
    reply_->skip(reply_->bytesAvailable());
    if (body_.size() == qsizetype(app::kNoticeBytesRead) && answered()) {
        show(&body_);
        reply_->abort();
    }
}

void UpdateNotice::finished() {
    reply_->deleteLater();
    if (done_)
        return;
    if (!answered()) {
        show(nullptr);
        return;
    }
    received();
    if (!done_)
        show(&body_);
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
