#pragma once

#include "app/form1.h"
#include "app/lamp.h"
#include "terminal/receive_view.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace travik::test {

// Picks an item of a list with the mouse: the item becomes current and the list reports it.
inline void choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Everything a receive view shows, lines joined by '\n', as a copy of the whole would give.
inline QString shownText(ReceiveView* view) {
    view->selectAll();
    return view->selectedText();
}

// The open/close button, the lamp, both File menu items and the port flag tell one story.
inline void expectPortShownAs(TForm1& form, bool open) {
    EXPECT_EQ(form.portSession().isOpen(), open);
    EXPECT_EQ(form.ButtonM200->text(), open ? "Close Port" : "Open Port");
    EXPECT_EQ(form.ComLed1->isLit(), open);
    EXPECT_EQ(form.Connect1->isEnabled(), !open);
    EXPECT_EQ(form.Disconnect1->isEnabled(), open);
}

} // namespace travik::test
