/*
 * Drives one TXCheckBox, sized as a row's box, with mouse, key and setter calls, and records the
 * row value each time its clicked signal fires. The mouse and key helpers send events straight to
 * the widget, so no window has to be shown. The tests pin down a three-state cycle of row values 0
 * → 1 → 2 → 0, the rule that a release counts only inside the box or on its edges, the Down look
 * that follows the pointer and the Space key, and which setters emit clicked.
 */
#include "terminal/x_check_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using travik::TXCheckBox;

// Moves report no button; presses and releases report the left one, and held gives the buttons
// still down after the event.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void press(QWidget* w, QPoint at) {
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void moveTo(QWidget* w, QPoint at) {
    mouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
void release(QWidget* w, QPoint at) {
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
// The default point lies inside the 18 × 20 box.
void click(QWidget* w, QPoint at = {9, 10}) {
    press(w, at);
    release(w, at);
}

// Space with text " "; autoRepeat marks the events a held key produces.
void key(QWidget* w, QEvent::Type type, bool autoRepeat = false) {
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QApplication::sendEvent(w, &event);
}

// A row's box as the row builder makes it, with every click's row value recorded.
class RowBox : public testing::Test {
protected:
    // The fixed 18 × 20 size gives the release cases below their edges.
    RowBox() {
        box_.setFixedSize(18, 20);
        // The row value is read when clicked fires, so seen_ records the state at that moment.
        QObject::connect(&box_, &TXCheckBox::clicked,
                         [this] { seen_.push_back(box_.GetRowValue()); });
    }
    TXCheckBox box_;
    std::vector<int> seen_;
};

} // namespace

// Starting from 0, four clicks go 1, 2, 0, 1, and none of them leaves the box looking pressed.
TEST_F(RowBox, ClicksStepAThenHThenGreyAndEachClickSeesTheNewType) {
    EXPECT_EQ(box_.GetRowValue(), 0);
    for (int expected : {1, 2, 0, 1}) {
        click(&box_);
        EXPECT_EQ(box_.GetRowValue(), expected);
        EXPECT_FALSE(box_.Down);
    }
    // One click each, made after the whole state was set.
    EXPECT_EQ(seen_, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(RowBox, AReleaseCountsOnTheEdgesButNotOutside) {
    struct Case {
        QPoint releasedAt;
        bool steps;
    };
    // x from 0 to 18 and y from 0 to 20 still count, so a release on the far edges counts too; 19,
    // 21 and −1 do not.
    const Case cases[] = {
        {{18, 20}, true}, {{0, 0}, true},   {{18, 5}, true},  {{19, 5}, false},
        {{5, 21}, false}, {{-1, 5}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) {
        const int before = box_.GetRowValue();
        press(&box_, {5, 5});
        release(&box_, c.releasedAt);
        EXPECT_EQ(box_.GetRowValue() != before, c.steps)
            << c.releasedAt.x() << "," << c.releasedAt.y();
    }
}

TEST_F(RowBox, LooksPressedOnlyWhileThePointerIsInside) {
    press(&box_, {5, 5});
    EXPECT_TRUE(box_.Down);
    moveTo(&box_, {40, 5});
    EXPECT_FALSE(box_.Down);
    moveTo(&box_, {6, 6});
    EXPECT_TRUE(box_.Down);
    moveTo(&box_, {6, 40});
    // Released outside, so there is no step and no clicked signal.
    release(&box_, {6, 40});
    EXPECT_FALSE(box_.Down);
    EXPECT_EQ(box_.GetRowValue(), 0);
    EXPECT_TRUE(seen_.empty());
}

TEST_F(RowBox, SpaceStepsOnEveryKeyDownAndLooksPressedUntilReleased) {
    key(&box_, QEvent::KeyPress);
    EXPECT_TRUE(box_.Down);
    EXPECT_EQ(box_.GetRowValue(), 1);
    // Held: the key repeats as release and press pairs.
    key(&box_, QEvent::KeyRelease, true);
    EXPECT_TRUE(box_.Down);
    key(&box_, QEvent::KeyPress, true);
    EXPECT_EQ(box_.GetRowValue(), 2);
    key(&box_, QEvent::KeyRelease);
    EXPECT_FALSE(box_.Down);
    key(&box_, QEvent::KeyPress);
    EXPECT_EQ(box_.GetRowValue(), 0);
    EXPECT_EQ(seen_, (std::vector<int>{1, 2, 0}));
}

TEST_F(RowBox, SetRowValueJumpsToAnyTypeAndAlwaysClicks) {
    struct Case {
        int value;
        int rowValue;
        bool checked;
    };
    // 5 goes to 2 and −1 to 1; repeating 1 still emits a click each time.
    const Case cases[] = {{5, 2, true}, {1, 1, true}, {0, 0, false}, {2, 2, true},
                          {1, 1, true}, {1, 1, true}, {-1, 1, true}};
    for (const Case& c : cases) {
        seen_.clear();
        box_.SetRowValue(c.value);
        EXPECT_EQ(box_.GetRowValue(), c.rowValue) << c.value;
        EXPECT_EQ(box_.GetChecked(), c.checked) << c.value;
        EXPECT_EQ(seen_, std::vector<int>{c.rowValue}) << c.value;
    }
}

TEST_F(RowBox, StatePropertyClicksOnAChangeOnlyAndGreyedStateReadsAsNotSent) {
    // Setting the state it already has emits nothing.
    box_.SetState(TXCheckBox::cbUnchecked);
    EXPECT_TRUE(seen_.empty());
    box_.SetState(TXCheckBox::cbGrayed);
    EXPECT_EQ(box_.GetRowValue(), 2);
    EXPECT_FALSE(box_.GetChecked());
    box_.SetChecked(true);
    EXPECT_EQ(box_.GetRowValue(), 1);
    EXPECT_EQ(seen_, (std::vector<int>{2, 1}));
}
