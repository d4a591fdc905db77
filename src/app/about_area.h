#pragma once

#include "platform/machine_facts.h"

#include <QObject>
#include <memory>
#include <optional>

class QLabel;

namespace travik {

class ReceiveArea;
class TAboutFrom1;
class TForm1;

// The about text over the receive area, the update notice's link labels, GET's machine facts,
// the serial line layer's about box and the donation window.
class AboutArea : public QObject {
public:
    AboutArea(TForm1& form, ReceiveArea& receiveArea);
    ~AboutArea() override;

    // The about text laid over the receive area's panel in front, or taken away again.
    void toggleAboutText();
    // The notice comes from the network unauthenticated: only a web address is ever opened.
    void openLink(QLabel* label);
    void highlightLink(QLabel* label);
    void unhighlightLink(QLabel* label);
    // GET: the processor type, and the host's name and address when they are found, added to
    // the receive view. The lookup may wait on a name server for seconds: it runs on the
    // thread pool, and the lines are added when it has answered.
    void addMachineFacts();
    void showSerialLayerAbout();
    // The window is made the first time it is asked for: most runs never show it.
    void showDonationWindow();

private:
    void appendMachineFacts(const std::optional<HostAddress>& host);

    TForm1& form_;
    ReceiveArea& receiveArea_;
    std::unique_ptr<TAboutFrom1> donationWindow_;
};

} // namespace travik
