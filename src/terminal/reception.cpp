// Reception into the receive buffer, the display tick, the views, their clearing and saving.
#include "terminal/reception.h"

#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "core/terminal/view_lines.h"
#include "platform/atomic_file.h"
#include "platform/qt_bytes.h"
#include "platform/qt_text.h"
#include "terminal/receive_view.h"
#include "terminal/send_pipeline.h"

#include <QCheckBox>
#include <QStackedWidget>

namespace travik {

using namespace terminal::texts;

Reception::Reception(const ReceptionControls& controls, ReceptionHost& host, SendPipeline& pipeline,
                     settings::SettingsSaver& settings)
    : c_(controls), host_(host), pipeline_(pipeline), settings_(settings) {}

void Reception::setTransferSink(TransferSink sink) {
    transferSink_ = std::move(sink);
}

// The sink is asked first: when it returns true the bytes are kept but never shown, and with no
// sink set every byte arriving here is kept for the views.
void Reception::bytesArrived(const QByteArray& bytes) {
    keep(bytes, transferSink_ && transferSink_(bytesOf(bytes)));
}

void Reception::tappedBytesArrived(const QByteArray& bytes) {
    keep(bytes, true);
}

// appendUnshown and append report how many bytes the buffer took; fewer than were received means
// the buffer had no room for the rest, which the state panel reports.
void Reception::keep(const QByteArray& bytes, bool takenByTransfer) {
    const std::span<const std::uint8_t> received = bytesOf(bytes);
    const std::size_t kept =
        takenByTransfer ? buffer_.appendUnshown(received) : buffer_.append(received);
    if (kept < received.size())
        host_.showStatus(StatusPanel::State, qtText(kRxBufferFull));
}

void Reception::showNewBytes() {
    // Nothing is taken from the buffer while the views are suspended, so what is pending stays
    // there for a later tick.
    if (viewsSuspended_ || !buffer_.pending())
        return;
    auto chunk = buffer_.takeDisplayChunk();
    // A chunk marked fromStart begins again at the start of the buffer, so whatever the views
    // already show is emptied before it is appended.
    if (chunk.fromStart && c_.textView->hasText())
        clearViews();
    // Bytes a transfer took are counted, though the views pass them over.
    host_.showStatus(StatusPanel::Received,
                     qtText(terminal::receivedBytesText(buffer_.length(), host_.uiLanguage())));
    // A chunk holding only bytes a transfer took still updates the received count above, but
    // leaves both views as they are.
    if (chunk.bytes.bytes.empty())
        return;
    c_.hexView->append(chunk.bytes);
    c_.textView->append(chunk.bytes);
}

void Reception::clearAll() {
    // The counters and the buffer are cleared before the Sent and Received panels are written, so
    // both panels show the counts after the clear rather than before it.
    const int lang = host_.uiLanguage();
    pipeline_.clearCounters();
    buffer_.clear();
    clearViews();
    host_.showStatus(StatusPanel::Sent,
                     qtText(terminal::sentBytesText(pipeline_.bytesSent(), lang)));
    host_.showStatus(StatusPanel::Received,
                     qtText(terminal::receivedBytesText(buffer_.length(), lang)));
    for (StatusPanel panel : {StatusPanel::State, StatusPanel::Count, StatusPanel::Info,
                              StatusPanel::Crc, StatusPanel::LineError})
        host_.showStatus(panel, qtText(kBlankPanel));
    host_.bringViewBackSoon();
}

void Reception::switchView() {
    // The picked view is brought forward first, then given its scroll bar policies and scrolled to
    // the bottom so the newest bytes are in sight.
    showPickedView();
    ReceiveView* view = pickedView();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->scrollToBottom();
    settings_.save(settings::SaveTrigger::HexViewToggled);
}

void Reception::saveReceivedBytes() {
    const auto path = host_.chooseSaveFile();
    if (!path)
        return;
    // Written from where the buffer holds them: while lent they stay as they are.
    const terminal::SharedBytes held = buffer_.lent();
    // fromRawData does not copy, so held must stay in scope until the write below has finished
    // with these bytes.
    const QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(held.bytes.data()), qsizetype(held.bytes.size()));
    if (auto saved = writeFileAtomically(*path, bytes, host_.uiLanguage()); !saved)
        host_.ask(saved.error(), QMessageBox::Ok);
}

void Reception::saveShownText() {
    const auto path = host_.chooseSaveFile();
    if (!path)
        return;
    // Saved from the text view's lines rather than the buffer, so lines shown by
    // addLinesToTextView and showInViews are written, and bytes a transfer took are not.
    const std::string text = terminal::shownTextFile(c_.textView->lines());
    if (auto saved =
            writeFileAtomically(*path, QByteArray::fromRawData(text.data(), qsizetype(text.size())),
                                host_.uiLanguage());
        !saved)
        host_.ask(saved.error(), QMessageBox::Ok);
}

void Reception::clearViews() {
    c_.textView->clear();
    c_.hexView->clear();
}

void Reception::clearViewsWhenNothingReceived() {
    // Used after dropReceived or similar, when the buffer is empty but the views may still show
    // something.
    if (buffer_.length() == 0)
        clearViews();
}

void Reception::showInViews(const QByteArray& bytes) {
    // No buffer keeps these bytes: the views share one copy.
    const terminal::SharedBytes shown = terminal::sharedCopy(bytesOf(bytes));
    c_.textView->append(shown);
    c_.hexView->append(shown);
}

void Reception::addLinesToTextView(const QStringList& lines) {
    std::vector<std::string> latin1;
    for (const QString& line : lines)
        latin1.push_back(line.toLatin1().toStdString());
    // ownLinesAfter gives the bytes that put these lines on lines of their own after what the text
    // view shows last; the HEX view is not fed.
    const std::string added = terminal::ownLinesAfter(c_.textView->lines(), latin1);
    c_.textView->append(terminal::sharedCopy(
        bytesOf(QByteArray::fromRawData(added.data(), qsizetype(added.size())))));
}

void Reception::dropReceived() {
    buffer_.clear();
}

bool Reception::lastByteReceivedIs(std::uint8_t byte) const {
    return buffer_.inspect([byte](std::span<const std::uint8_t> received) {
        // An empty buffer answers false for any byte.
        return !received.empty() && received.back() == byte;
    });
}

// The box is set and the view brought forward directly; unlike switchView, nothing is saved and
// the view is not scrolled.
void Reception::setHexView(bool hex) {
    c_.hexViewBox->setChecked(hex);
    showPickedView();
}

bool Reception::hexView() const {
    return c_.hexViewBox->isChecked();
}

ReceiveView* Reception::pickedView() const {
    return hexView() ? c_.hexView : c_.textView;
}

void Reception::showPickedView() {
    c_.viewStack->setCurrentWidget(pickedView());
}

} // namespace travik
