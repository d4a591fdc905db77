/*
 * Applies the main window's size rules. A resize saves the settings and switches the device area
 * between a narrow text with the notices (window 1200 px or wider) and a wide text. Toggling the
 * view shows or hides the multi-string list panel in Splitter1.
 */
#include "app/window_layout.h"

#include "app/device_area.h"
#include "app/form1.h"
#include "settings/settings_file.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>

namespace travik {

void WindowLayout::resized() {
    // Before the settings are read, a resize neither saves nor changes the layout.
    if (!form_.state().ConfigReady)
        return;
    settingsFile_.save(settings::SaveTrigger::WindowResized);
    if (form_.width() >= 1200) {
        for (QLabel* notice : {form_.Label11, form_.Label12, form_.Label13, form_.Label14})
            notice->show();
        form_.RichEdit3->setMaximumWidth(600);
        devices_.narrowDeviceText();
    } else {
        devices_.widenDeviceText();
    }
}

void WindowLayout::setListPanelWidth(int width) {
    QSplitter* splitter = form_.Splitter1;
    // The splitter's width less its handle is shared out. Example: 800 px with a 5 px handle and a
    // list width of 200 gives sizes 595 and 200.
    const int splitterWidth = splitter->width() - splitter->handleWidth();
    splitter->setSizes({splitterWidth - width, width});
}

void WindowLayout::toggleListPanel() {
    // At 580 px or narrower the toggle does nothing.
    if (form_.width() <= 580)
        return;
    if (form_.ApendView1->isChecked()) {
        form_.GroupBox2->hide();
        form_.Panel5->setMinimumWidth(0);
        // Hidden, the list pane is left 2 px wide.
        setListPanelWidth(2);
        form_.ApendView1->setChecked(false);
    } else {
        form_.ApendView1->setChecked(true);
        form_.GroupBox2->show();
        // The list takes what the window has beyond 580 px (900 gives 320), and the width read
        // back after setSizes is remembered.
        setListPanelWidth(form_.width() - 580);
        form_.state().ListPanelWidth = form_.Panel5->width();
    }
}

} // namespace travik
