#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace travik {

// The update notice: one GET of the notice on the main thread, with no proxy and a 1000 ms
// transfer time-out. Its four label texts are handed to `showLabel` in label order: those
// of the notice when it arrives, the unreachable-server texts when the request fails.
class UpdateNotice : public QObject {
    Q_OBJECT
public:
    using ShowLabel = std::function<void(int label, const QString& text)>;

    UpdateNotice(ShowLabel showLabel, QObject* parent);

    void start(const QUrl& address);
    // The request has ended and its labels are shown.
    bool done() const { return done_; }

private:
    void received();
    void finished();
    bool answered() const;
    void show(const QByteArray* body);

    ShowLabel showLabel_;
    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    bool done_ = false;
};

} // namespace travik
