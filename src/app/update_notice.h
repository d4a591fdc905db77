#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

namespace travik {

// The update notice: one GET of the notice on the main thread (platform/update_request.h), made
// once the window has been drawn for the first time. Its four label texts are handed to
// `showLabel` in label order: those of the notice when it arrives, the unreachable-server texts
// when the request fails.
class UpdateNotice : public QObject {
    Q_OBJECT
public:
    using ShowLabel = std::function<void(int label, const QString& text)>;

    UpdateNotice(ShowLabel showLabel, QWidget* window);

    // Asks for the notice at `address` after the window's first drawing (at once when it has
    // been drawn): the request loads the network libraries, which the first image need not wait
    // for.
    void start(const QUrl& address);
    // The request has ended and its labels are shown.
    bool done() const { return done_; }

private:
    void request();
    void show(const QByteArray* body);

    ShowLabel showLabel_;
    QWidget* window_;
    QUrl address_;
    bool done_ = false;
};

} // namespace travik
