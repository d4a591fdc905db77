// The update request as a module of its own, with Qt Network and the libraries behind it (GSSAPI,
// libproxy, Brotli): the program loads it when the update notice first asks, after its window
// has been drawn, so that its start does not load them.
#include "platform/update_request_entry.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace travik {

namespace {

constexpr int kTransferTimeoutMs = 1000;

class UpdateRequest : public QObject {
public:
    UpdateRequest(const QUrl& address, std::size_t bytesKept, UpdateAnswer answer, QObject* parent)
        : QObject(parent), bytesKept_(qsizetype(bytesKept)), answer_(std::move(answer)),
          manager_(new QNetworkAccessManager(this)) {
        manager_->setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(address);
        request.setRawHeader("Accept", "text/html, */*");
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
        request.setTransferTimeout(kTransferTimeoutMs);
        // A redirection is an answer other than the notice, as any status but success is.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        reply_ = manager_->get(request);
        connect(reply_, &QNetworkReply::readyRead, this, &UpdateRequest::received);
        connect(reply_, &QNetworkReply::finished, this, &UpdateRequest::finished);
    }

private:
    bool answered() const {
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return reply_->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    }

    // Only the first bytes count; the rest is never held, and once they are in, the transfer
    // ends.
    void received() {
        if (done_)
            return;
        body_.append(reply_->read(bytesKept_ - body_.size()));
        reply_->skip(reply_->bytesAvailable());
        if (body_.size() == bytesKept_ && answered()) {
            answer(&body_);
            reply_->abort();
        }
    }

    void finished() {
        reply_->deleteLater();
        if (done_)
            return;
        if (!answered()) {
            answer(nullptr);
            return;
        }
        received();
        if (!done_)
            answer(&body_);
    }

    void answer(const QByteArray* body) {
        done_ = true;
        answer_(body);
    }

    const qsizetype bytesKept_;
    const UpdateAnswer answer_;
    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    bool done_ = false;
};

void request(const QUrl& address, std::size_t bytesKept, QObject* parent, UpdateAnswer answer) {
    new UpdateRequest(address, bytesKept, std::move(answer), parent);
}

} // namespace

} // namespace travik

extern "C" __attribute__((visibility("default"))) const travik::UpdateRequester*
travik_update_request() {
    static constexpr travik::UpdateRequester requester{&travik::request};
    return &requester;
}
