/*
 * Checks that InsertedSpan finds the stretch of the new text, in UTF-16 units, that an edit put
 * in, for typing, pasting, replacing and deleting, and that the span never cuts a surrogate pair.
 */
#include "core/terminal/inserted_text.h"

#include <gtest/gtest.h>

using travik::terminal::InsertedSpan;
using travik::terminal::TextSpan;

TEST(InsertedText, TheSpanIsWhatTheEditPutInWithoutSplittingASurrogatePair) {
    struct Case {
        const char* name;
        std::u16string before;
        std::u16string after;
        TextSpan span;
    };
    // The common start is taken as long as it can be, so "aa" to "aaa" reads as a letter typed at
    // the end, {2, 3}. A deletion gives an empty span where it happened. A start that would end
    // between the halves of a pair moves back to the pair's start, so "x" plus one pair changed to
    // another gives {1, 3}.
    const Case cases[] = {
        {"typed at the end", u"中X", u"中XA", {2, 3}},
        {"typed at the start", u"ab", u"zab", {0, 1}},
        {"pasted in the middle", u"ab", u"a12b", {1, 3}},
        {"a repeated letter typed", u"aa", u"aaa", {2, 3}},
        {"a selection replaced", u"abcd", u"aXd", {1, 2}},
        {"only taken away", u"abcd", u"ad", {1, 1}},
        {"the same text", u"ab", u"ab", {2, 2}},
        {"everything replaced", u"ab", u"cd", {0, 2}},
        // U+1F600 and U+1F601 share their high surrogate.
        {"a pair whose high half was already there",
         u"\U0001F600",
         u"\U0001F600\U0001F601",
         {2, 4}},
        {"a pair that differs only in its low half", u"x\U0001F600", u"x\U0001F601", {1, 3}},
        {"a pair put in before one sharing its high half",
         u"\U0001F600",
         u"\U0001F400\U0001F600",
         {0, 2}},
        {"a pair put in after one sharing its low half",
         u"\U0001F600",
         u"\U0001F600\U0001F000",
         {2, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertedSpan(c.before, c.after), c.span) << c.name;
}
