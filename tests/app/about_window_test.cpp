// The update notice, its link labels, the about text, GET, the serial line layer's about box and
// the donation window.
#include "app/about_from1.h"
#include "app/form1.h"
#include "app/update_notice.h"
#include "core/app/update_notice.h"
#include "platform/machine_facts.h"
#include "support/qt_wait.h"
#include "support/view_bytes.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"
#include "url_recorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

// An HTTP server on the loopback that gives every request the same answer, or none at all.
class NoticeServer {
public:
    // Listens on a port the system picks on the loopback. Request bytes pile up in request_ across
    // readyRead calls, and the answer goes out only once the blank line ending the headers has
    // arrived. With no answer given, nothing is written and the connection is never closed from
    // this side, which is the silent case.
    explicit NoticeServer(std::optional<QByteArray> answer) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, answer] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, answer] {
                request_ += socket->readAll();
                if (!request_.contains("\r\n\r\n") || !answer)
                    return;
                socket->write(*answer);
                socket->disconnectFromHost();
            });
        });
    }

    // The port is the one listen picked; the path /update.txt is the one the tests expect to find
    // in the request line.
    QUrl address() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/update.txt").arg(server_.serverPort()));
    }
    const QByteArray& request() const { return request_; }

    // Builds a whole reply whose Content-Length is the body size, e.g. the body "too short" gives
    // "Content-Length: 9". The status may carry extra header lines: the redirection case passes
    // "302 Found\r\nLocation: /other.txt".
    static QByteArray response(const QByteArray& status, const QByteArray& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer server_;
    QByteArray request_;
};

// The four notice labels in display order, so that one comparison checks them all.
QStringList labelTexts(const TForm1& form) {
    return {form.Label11->text(), form.Label12->text(), form.Label13->text(), form.Label14->text()};
}

// The texts the labels take when the notice cannot be had, built from app::UnreachableNoticeLabels
// with each entry dereferenced.
QStringList unreachableTexts() {
    QStringList texts;
    for (const auto& text : app::UnreachableNoticeLabels())
        texts << QString::fromStdString(*text);
    return texts;
}

TEST(UpdateNoticeWindow, TheLabelsShowTheNoticeOrTheDefaultsWhenTheServerFailsOrIsSilent) {
    // The body starts with a UTF-8 byte order mark and ends its lines with CRLF; the expected
    // labels carry neither.
    const QByteArray notice = "\xEF\xBB\xBF新版本 2.0\r\nhttps://www.travik.example/new\r\n"
                              "更新说明\r\nhttps://www.travik.example/get\r\n";
    // 26 bytes of prefix plus 3000 of 'x'. Behind "t\r\n", the body cut at 1024 bytes leaves 1024
    // - 3 = 1021 bytes of the address, which is what the second label must show; the third and
    // fourth lines never arrive, so those labels keep their designed names.
    const QByteArray longAddress = "http://www.travik.example/" + QByteArray(3000, 'x');
    const QStringList designed{"Label11", "Label12", "Label13", "Label14"};
    // A nine-byte body is too short to be taken and leaves the designed names. A 404, a
    // redirection that is not followed, and a server that never answers all give the unreachable
    // defaults.
    const struct {
        const char* what;
        std::optional<QByteArray> answer;
        QStringList labels;
    } cases[] = {
        {"a notice",
         NoticeServer::response("200 OK", notice),
         {QString::fromUtf8("新版本 2.0"), "https://www.travik.example/new",
          QString::fromUtf8("更新说明"), "https://www.travik.example/get"}},
        {"a notice longer than 1024 bytes",
         NoticeServer::response("200 OK", "t\r\n" + longAddress),
         {"t", QString::fromLatin1(longAddress.left(1024 - 3)), "Label13", "Label14"}},
        {"a notice shorter than 10 bytes", NoticeServer::response("200 OK", "too short"), designed},
        {"not found", NoticeServer::response("404 Not Found", "no notice here"),
         unreachableTexts()},
        {"a redirection", NoticeServer::response("302 Found\r\nLocation: /other.txt", ""),
         unreachableTexts()},
        {"silence", std::nullopt, unreachableTexts()},
    };
    // Each case gets its own server and its own window, so neither a request nor label text
    // carries over from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NoticeServer server(c.answer);
        WindowFixture fixture;
        WindowFixture::Options options;
        options.updateNoticeAddress = server.address();
        TForm1& form = fixture.create(std::move(options));
        // Timer3, whose ticks run the about text's countdown, is stopped so that only the notice
        // changes the window while the test waits.
        form.Timer3->stop();
        form.show();
        // Until the fetch ends, each label still shows its designed object name.
        EXPECT_EQ(labelTexts(form), designed);
        auto* notice = form.findChild<UpdateNotice*>();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(waitFor([&] { return notice->done(); }));
        EXPECT_EQ(labelTexts(form), c.labels);
        // The request is checked in every case, the silent one too, because it is recorded before
        // any answer would be written.
        EXPECT_TRUE(server.request().startsWith("GET /update.txt HTTP/1.1\r\n"));
        EXPECT_TRUE(server.request().contains("\r\nAccept: text/html, */*\r\n"));
    }
}

// The fixture's default options give no reachable notice address, so the fetch ends without a
// notice and the labels show the defaults.
TEST(UpdateNoticeWindow, AServerThatCannotBeReachedGivesTheDefaultTexts) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.Timer3->stop();
    form.show();
    EXPECT_TRUE(waitFor([&] { return form.findChild<UpdateNotice*>()->done(); }));
    EXPECT_EQ(labelTexts(form), unreachableTexts());
}

TEST(UpdateNoticeWindow, ALabelOpensOnlyAWebAddressAndLightsUpUnderTheMouse) {
    // Five schemes are recorded, so any address the label handed on would show up in opened, and
    // not only a web address.
    UrlRecorder browser({"http", "https", "file", "javascript", "mailto"});
    WindowFixture fixture;
    TForm1& form = fixture.create();
    QLabel* label = form.Label12;
    // Only a release is sent at a point inside the label: that release alone is expected to open
    // the address.
    const auto click = [&] {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &release);
    };
    // The scheme is matched without regard to case, so the upper-case HTTP address opens. Other
    // schemes, a bare path, text that is no address and empty text open nothing.
    const std::pair<QString, bool> texts[] = {
        {"https://www.travik.example/get", true},
        {"HTTP://WWW.TRAVIK.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@travik.example", false},
        {"/usr/bin/xterm", false},
        {QString::fromUtf8("【本站提供硬件工程师专用工具软件】"), false},
        {"", false},
    };
    for (const auto& [text, opens] : texts) {
        SCOPED_TRACE(text.toStdString());
        browser.opened.clear();
        label->setText(text);
        click();
        ASSERT_EQ(browser.opened.size(), opens ? 1u : 0u);
        if (opens) {
            // Both sides are lower-cased before comparing, so the upper-case address matches the
            // URL that was opened.
            EXPECT_EQ(browser.opened[0].toString(QUrl::None).toLower(), text.toLower());
        }
    }

    // A move over the label underlines it and shows the pointing hand; Leave takes the underline
    // away again.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().underline());
}

// Covers both interface languages with each of the two receive views.
TEST(AboutText, ShownThenRemovedWithTheChosenViewBackInFrontAtTheNextTick) {
    for (int language : {2052, 1033}) {
        for (bool hexView : {false, true}) {
            SCOPED_TRACE(std::to_string(language) + (hexView ? " HEX view" : " text view"));
            WindowFixture fixture;
            WindowFixture::Options options;
            options.uiLanguage = language;
            TForm1& form = fixture.create(std::move(options));
            form.Timer3->stop();
            form.CheckBoxM300->setChecked(hexView);
            // The view that the tick after the about text is removed must bring back in front:
            // RichEdit2 for the hex view, RichEdit1 otherwise.
            QWidget* chosen = hexView ? static_cast<QWidget*>(form.RichEdit2) : form.RichEdit1;

            // The first click puts AboutMemo on the Panel1 stack in front. The second click
            // deletes it: both the pointer and the named child are gone. The chosen view returns
            // only at the next Timer3 tick, not at once.
            form.ButtonM101->click();
            ASSERT_TRUE(form.AboutMemo);
            EXPECT_EQ(form.Panel1->currentWidget(), form.AboutMemo);
            const QString text = form.AboutMemo->toPlainText();
            if (language == 2052) {
                EXPECT_TRUE(text.startsWith(QString::fromUtf8("版权所有")));
                // The Chinese text runs past 20 line breaks, while the English one starts with a
                // line break and has exactly two.
                EXPECT_GT(text.count('\n'), 20);
            } else {
                EXPECT_TRUE(text.startsWith("\nCopyright"));
                EXPECT_EQ(text.count('\n'), 2);
            }

            form.ButtonM101->click();
            EXPECT_EQ(form.AboutMemo, nullptr);
            EXPECT_EQ(form.Panel1->findChild<QPlainTextEdit*>("AboutMemo"), nullptr);
            form.Timer3Timer();
            EXPECT_EQ(form.Panel1->currentWidget(), chosen);
        }
    }
}

// After show, the about text lasts through the first tick and is gone after the second, and the
// third brings RichEdit1 back in front.
TEST(AboutText, TheStartShowsItAndTheCountdownTakesItAway) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.Timer3->stop();
    form.show();
    EXPECT_NE(form.AboutMemo, nullptr);
    form.Timer3Timer();
    EXPECT_NE(form.AboutMemo, nullptr);
    form.Timer3Timer();
    EXPECT_EQ(form.AboutMemo, nullptr);
    form.Timer3Timer();
    EXPECT_EQ(form.Panel1->currentWidget(), form.RichEdit1);
}

// Copies each line's bytes out of the view's line store, by the begin and end of its span.
std::vector<std::string> linesOf(const ReceiveView& view) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < view.lineCount(); ++i) {
        const auto span = view.lines().line(i);
        lines.push_back(travik::test::viewBytes(view.lines(), span.begin, span.end));
    }
    return lines;
}

// The expected name and addresses come from the machine's own resolver, so the test is skipped
// where the host name gives no IPv4 address.
TEST(GetCommand, AddsTheProcessorTypeHostNameAndFirstAddressAsThreeLines) {
    const QString host = QHostInfo::localHostName();
    const QHostInfo found = QHostInfo::fromName(host);
    QStringList ipv4;
    for (const QHostAddress& address : found.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            ipv4 << address.toString();
    if (ipv4.isEmpty())
        GTEST_SKIP() << "this machine's host name does not resolve";

    WindowFixture fixture;
    TForm1& form = fixture.create();
    const std::string received = "received text without a line end";
    // The text has no line end, so GET must start its three lines on a new line and leave this one
    // as it is.
    form.RichEdit1->append(travik::terminal::sharedCopy(
        std::span(reinterpret_cast<const std::uint8_t*>(received.data()), received.size())));
    form.GET1->trigger();

    // The text received before stays on its line; the view then waits on an empty last line.
    ASSERT_TRUE(waitFor([&] { return linesOf(*form.RichEdit1).size() > 1; }));
    const auto lines = linesOf(*form.RichEdit1);
    // Five lines: the received text, the processor type, the host name, the first IPv4 address,
    // and the empty line the view waits on.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], received);
    // The processor type is checked only on x86_64, where 8664 is the value processorTypeOf gives.
    if (QSysInfo::currentCpuArchitecture() == "x86_64") {
        EXPECT_EQ(lines[1], "8664");
    }
    // The third line need only begin with the local host name.
    EXPECT_TRUE(QString::fromStdString(lines[2]).startsWith(host)) << lines[2];
    EXPECT_TRUE(ipv4.contains(QString::fromStdString(lines[3]))) << lines[3];
    EXPECT_EQ(lines[4], "");
}

// A name server that takes its time holds up no other work of the window.
TEST(GetCommand, TheWindowGoesOnWhileTheNameIsLookedUp) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    // The lookup blocks until the promise is set. A shared_future is used because std::function
    // needs a copyable callable and std::future is move-only. GET must return while the lookup is
    // still waiting.
    form.lookUpHostName = [answered](const std::string&) {
        answered.wait();
        return std::optional<HostAddress>(HostAddress{"host.example", "192.0.2.7"});
    };
    form.GET1->trigger();
    const std::string typed = "typed meanwhile\r\n";
    form.RichEdit1->append(travik::terminal::sharedCopy(
        std::span(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size())));
    // The lookup is released only after the append, so the typed line is in the view before GET's
    // three lines are added.
    answer.set_value();

    ASSERT_TRUE(waitFor([&] { return linesOf(*form.RichEdit1).size() == 5; }));
    const auto lines = linesOf(*form.RichEdit1);
    EXPECT_EQ(lines[0], "typed meanwhile");
    EXPECT_EQ(lines[1], std::to_string(processorType()));
    EXPECT_EQ(lines[2], "host.example");
    EXPECT_EQ(lines[3], "192.0.2.7");

    // A lookup that finds nothing adds only the processor type line, so the count grows from 5 to
    // 6.
    form.lookUpHostName = [](const std::string&) { return std::optional<HostAddress>(); };
    form.GET1->trigger();
    ASSERT_TRUE(waitFor([&] { return linesOf(*form.RichEdit1).size() == 6; }));
    EXPECT_EQ(linesOf(*form.RichEdit1)[4], std::to_string(processorType()));
}

TEST(GetCommand, AHostThatDoesNotResolveGivesNoNameOrAddress) {
    // An empty name and a name under .invalid give nothing; localhost gives 127.0.0.1.
    // processorTypeOf maps x86_64 to 8664, i686 to 586 and an unknown architecture to 0.
    EXPECT_FALSE(lookUpHost("no-such-host.invalid"));
    EXPECT_FALSE(lookUpHost(""));
    const auto local = lookUpHost("localhost");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->firstIPv4, "127.0.0.1");
    EXPECT_EQ(processorTypeOf("x86_64"), 8664u);
    EXPECT_EQ(processorTypeOf("i686"), 586u);
    EXPECT_EQ(processorTypeOf("aarch64"), 0u);
}

TEST(HelpMenu, TheSerialLineLayersAboutBoxIsModalOverTheMainWindow) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    QString title;
    QWidget* owner = nullptr;
    // trigger does not return until the box is closed, so this zero timer fires inside the box's
    // modal loop. It records the title and owner, then closes the box.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        title = box->windowTitle();
        owner = box->parentWidget();
        box->close();
    });
    form.About1->trigger();
    EXPECT_EQ(title, "About ComPort Library");
    EXPECT_EQ(owner, &form);
}

TEST(HelpMenu, TheSerialLineLayersAboutBoxSpeaksTheWindowsLanguage) {
    // Each interface language is paired with the words its box text must begin with.
    for (const auto& [language, opening] :
         {std::pair{2052, "Travik 串口层"}, std::pair{1033, "Travik serial line layer"}}) {
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = language;
        TForm1& form = fixture.create(std::move(options));
        QString text;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->close();
            }
        });
        form.About1->trigger();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(opening))) << text.toStdString();
    }
}

// Most runs never show the donation window: it is made when first asked for, and only then.
TEST(HelpMenu, TheDonationWindowIsMadeWhenFirstAskedFor) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    // No donation window exists until the menu item is first triggered. A second trigger after
    // close shows the same object again rather than making another.
    EXPECT_EQ(form.AboutFrom1, nullptr);
    form.Sponsorshipordonation1->trigger();
    TAboutFrom1* donation = form.AboutFrom1;
    ASSERT_NE(donation, nullptr);
    EXPECT_TRUE(donation->isVisible());
    EXPECT_TRUE(donation->isWindow());
    EXPECT_EQ(donation->parentWidget(), nullptr) << "a window of its own, as made at start";
    EXPECT_EQ(donation->Label4->text(), QString::fromUtf8("捐赠与赞助协议"));
    donation->close();
    form.Sponsorshipordonation1->trigger();
    EXPECT_EQ(form.AboutFrom1, donation);
    EXPECT_TRUE(donation->isVisible());
}

TEST(HelpMenu, TheDonationWindowShowsHidesOnCloseAndShowsAgainAsItWas) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    // A window set by the test takes the place of one made on demand. Closing it only hides it,
    // its fields keep their text, and WA_QuitOnClose is off, so closing it never ends the program.
    TAboutFrom1 donation;
    form.AboutFrom1 = &donation;

    form.Sponsorshipordonation1->trigger();
    EXPECT_TRUE(donation.isVisible());
    EXPECT_FALSE(donation.isModal());
    EXPECT_EQ(donation.windowTitle(), "About");
    EXPECT_EQ(donation.Label4->text(), QString::fromUtf8("捐赠与赞助协议"));
    EXPECT_EQ(donation.Label1->text(), QString::fromUtf8("开户姓名"));
    const QString account = donation.Edit3->text();
    EXPECT_FALSE(account.isEmpty());

    donation.close();
    EXPECT_FALSE(donation.isVisible());
    form.Sponsorshipordonation1->trigger();
    EXPECT_TRUE(donation.isVisible());
    EXPECT_EQ(donation.Edit3->text(), account);
    EXPECT_FALSE(donation.testAttribute(Qt::WA_QuitOnClose));
}

} // namespace
} // namespace travik::test
