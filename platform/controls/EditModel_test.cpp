/*
 * Tests EditModel mostly through tables, each case building a fresh model, setting text, flags and
 * selection, running one action and comparing show's rendering. The cases cover caret moves in
 * single- and multi-line edits, double-click words and offset snapping, and the read-only, number,
 * line and limit rules on edits. They also cover the merged undo of typing runs and the limit flag
 * read through takeHitLimit.
 */
#include "platform/controls/EditModel.h"

#include <gtest/gtest.h>

#include <functional>

using corvane::controls::EditModel;
using Move = EditModel::Move;

namespace {

// Text with the selection marked: "[" anchor-side start, "]" end, "|" a caret alone.
std::string show(const EditModel& e)
{
    std::string s = e.text();
    if (!e.hasSelection())
        return s.insert(e.caret(), "|");
    // The end mark goes in first, so inserting '[' at selStart does not shift the position where
    // ']' belongs.
    s.insert(e.selEnd(), "]");
    s.insert(e.selStart(), "[");
    return s;
}

TEST(EditModel, CaretMovesAndSelectsByCharacterWordAndLine)
{
    struct Case {
        const char* text;
        std::size_t caret;
        Move move;
        bool extend;
        const char* expect;
    };
    // Offsets are bytes: in the cases with the two-byte character, offset 1 lies before it and 3
    // after it.
    const Case cases[] = {
        {"abc", 1, Move::Left, false, "|abc"},
        {"abc", 0, Move::Left, false, "|abc"},
        {"abc", 3, Move::Right, false, "abc|"},
        {"a\xC3\xA9z", 1, Move::Right, false, "a\xC3\xA9|z"},  // never inside a sequence
        {"a\xC3\xA9z", 3, Move::Left, true, "a[\xC3\xA9]z"},
        {"one two  three", 14, Move::WordLeft, false, "one two  |three"},
        {"one two  three", 9, Move::WordLeft, false, "one |two  three"},
        {"one two  three", 0, Move::WordRight, false, "one |two  three"},
        {"one two  three", 5, Move::WordRight, true, "one t[wo  ]three"},
        {"one two", 4, Move::LineStart, true, "[one ]two"},
        {"one two", 2, Move::LineEnd, false, "one two|"},
        {"abc", 1, Move::Up, false, "|abc"},    // single line: Up is Left
        {"abc", 1, Move::Down, false, "ab|c"},  // and Down is Right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.caret));
        EditModel e;
        e.setText(c.text);
        // A collapsed selection puts the caret at the case's offset before the move.
        e.setSelection(c.caret, c.caret);
        e.move(c.move, c.extend);
        EXPECT_EQ(show(e), c.expect);
    }

    // Without Shift, Left and Right collapse a selection to its side.
    EditModel e;
    e.setText("hello");
    // Left collapses selection 1..4 to its start; with anchor 4 and caret 1, Right collapses it to
    // its end, whichever end the caret was on.
    e.setSelection(1, 4);
    e.move(Move::Left, false);
    EXPECT_EQ(show(e), "h|ello");
    e.setSelection(4, 1);
    e.move(Move::Right, false);
    EXPECT_EQ(show(e), "hell|o");
}

TEST(EditModel, MultiLineMovesByLinesAndKeepsTheColumn)
{
    EditModel e(true);
    // Bytes: "first" 0-4, CR LF 5-6, "ab" 7-8, CR LF 9-10, "third" from 11.
    e.setText("first\r\nab\r\nthird");
    e.setSelection(4, 4);
    e.move(Move::Down, false);
    EXPECT_EQ(show(e), "first\r\nab|\r\nthird");  // column cut to the short line
    // From offset 9 (column 2 on "ab"), extending Down reaches column 2 of "third" at 13 while the
    // anchor stays at 9.
    e.move(Move::Down, true);
    EXPECT_EQ(show(e), "first\r\nab[\r\nth]ird");
    // Offset 9 sits just before a CR LF; Right skips both bytes to 11, and Left comes back to 9.
    e.setSelection(9, 9);
    e.move(Move::Right, false);  // CR LF is one step
    EXPECT_EQ(e.caret(), 11u);
    e.move(Move::Left, false);
    EXPECT_EQ(e.caret(), 9u);
    e.move(Move::LineStart, false);
    EXPECT_EQ(show(e), "first\r\n|ab\r\nthird");
    EXPECT_EQ(e.lineCount(), 3u);
    // A CR LF inserted at the caret (7) adds one line.
    EXPECT_TRUE(e.typeNewline());
    EXPECT_EQ(e.lineCount(), 4u);
}

TEST(EditModel, DoubleClickWordsAndSelectionSnapping)
{
    struct Case {
        std::size_t at;
        std::size_t start, end;
    };
    EditModel e;
    // Bytes: "ab" 0-1, spaces 2-3, 'c' 4, the two-byte character 5-6, a space 7, 'd' 8; size 9.
    e.setText("ab  c\xC3\xA9 d");
    // Offset 6, inside the two-byte character, snaps to 5 and gets the same word 4..7 as offset 5.
    const Case cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 4}, {5, 4, 7}, {6, 4, 7}, {9, 8, 9}, {99, 8, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(e.wordAt(c.at), std::make_pair(c.start, c.end));
    }
    // The anchor 6 snaps back to 5 and the caret 100 clamps to the size 9.
    e.setSelection(6, 100);  // inside the two-byte character, past the end
    EXPECT_EQ(e.selStart(), 5u);
    EXPECT_EQ(e.selEnd(), 9u);
    // Byte 7 is character 6 because the two-byte character counts once; 9 bytes make 8 characters.
    EXPECT_EQ(e.charIndex(7), 6u);
    EXPECT_EQ(e.byteOffset(6), 7u);
    EXPECT_EQ(e.length(), 8u);
}

TEST(EditModel, EditingRules)
{
    struct Case {
        const char* what;
        const char* text;
        std::size_t a, c;
        bool readOnly, number, multiline;
        std::size_t limit;
        std::function<bool(EditModel&)> edit;
        bool changed;
        const char* expect;
    };
    // Texts go in through setText, which applies no rule; the flags and limit are set before the
    // selection, so only the edit under test meets them.
    const Case cases[] = {
        {"typing replaces the selection", "hello", 1, 4, false, false, false, 0,
         [](EditModel& e) { return e.typeChar("X"); }, true, "hX|o"},
        {"read-only refuses typing", "hello", 5, 5, true, false, false, 0, [](EditModel& e) { return e.typeChar("X"); },
         false, "hello|"},
        {"read-only refuses paste and cut", "hello", 0, 5, true, false, false, 0,
         [](EditModel& e) { return e.paste("X") || !e.cut().empty(); }, false, "[hello]"},
        {"read-only still takes EM_REPLACESEL", "hello", 5, 5, true, false, false, 0,
         [](EditModel& e) { return e.replaceSelection("!"); }, true, "hello!|"},
        {"number refuses letters", "12", 2, 2, false, true, false, 0, [](EditModel& e) { return e.typeChar("a"); },
         false, "12|"},
        {"number takes digits", "12", 2, 2, false, true, false, 0, [](EditModel& e) { return e.typeChar("7"); }, true,
         "127|"},
        {"number lets a paste through", "12", 2, 2, false, true, false, 0, [](EditModel& e) { return e.paste("x"); },
         true, "12x|"},
        {"single line keeps the first line of a paste", "ab", 1, 1, false, false, false, 0,
         [](EditModel& e) { return e.paste("one\r\ntwo"); }, true, "aone|b"},
        {"single line, LF only", "", 0, 0, false, false, false, 0, [](EditModel& e) { return e.paste("x\ny"); }, true,
         "x|"},
        {"multi-line keeps every line", "", 0, 0, false, false, true, 0, [](EditModel& e) { return e.paste("x\r\ny"); },
         true, "x\r\ny|"},
        {"limit cuts a paste on a character boundary", "ab", 2, 2, false, false, false, 4,
         [](EditModel& e) { return e.paste("\xC3\xA9\xC3\xA9\xC3\xA9"); }, true, "ab\xC3\xA9\xC3\xA9|"},
        {"limit refuses typing when full", "abcd", 4, 4, false, false, false, 4,
         [](EditModel& e) { return e.typeChar("x"); }, false, "abcd|"},
        {"limit counts the replaced selection as free", "abcd", 1, 3, false, false, false, 4,
         [](EditModel& e) { return e.typeChar("x"); }, true, "ax|d"},
        {"backspace removes one character", "a\xC3\xA9", 3, 3, false, false, false, 0,
         [](EditModel& e) { return e.backspace(); }, true, "a|"},
        {"backspace at the start", "ab", 0, 0, false, false, false, 0, [](EditModel& e) { return e.backspace(); },
         false, "|ab"},
        {"delete removes the selection", "abcd", 3, 1, false, false, false, 0,
         [](EditModel& e) { return e.deleteForward(); }, true, "a|d"},
        {"delete at the end", "ab", 2, 2, false, false, false, 0, [](EditModel& e) { return e.deleteForward(); }, false,
         "ab|"},
        {"multi-line backspace removes CR LF together", "a\r\nb", 3, 3, false, false, true, 0,
         [](EditModel& e) { return e.backspace(); }, true, "a|b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditModel e(c.multiline);
        e.setText(c.text);
        e.setReadOnly(c.readOnly);
        e.setNumberOnly(c.number);
        // setLimit(0) would mean the largest limit, so a zero field keeps the default instead.
        if (c.limit)
            e.setLimit(c.limit);
        // Set after setText, which moves the caret to 0.
        e.setSelection(c.a, c.c);
        // The result is checked apart from the text, so a refused edit must also leave the text
        // and selection as they were.
        EXPECT_EQ(c.edit(e), c.changed);
        EXPECT_EQ(show(e), c.expect);
    }
}

TEST(EditModel, UndoMergesTypingAndToggles)
{
    EditModel e;
    e.setText("x");
    e.setSelection(1, 1);
    EXPECT_FALSE(e.canUndo());
    // The three characters form one typing run, so only "a" took a snapshot.
    for (const char* ch : {"a", "b", "c"})
        e.typeChar(ch);
    EXPECT_EQ(e.text(), "xabc");
    EXPECT_TRUE(e.undo());  // the whole run of typing
    EXPECT_EQ(show(e), "x|");
    EXPECT_TRUE(e.undo());  // and back
    EXPECT_EQ(show(e), "xabc|");

    // The move ends the typing run, so "-" takes a new snapshot of "xabc".
    e.move(Move::Left, false);
    e.typeChar("-");  // a caret move starts a new step
    EXPECT_EQ(e.text(), "xab-c");
    // The one undo level now holds the state before "-", so the earlier typing run can no longer
    // be undone.
    e.undo();
    EXPECT_EQ(e.text(), "xabc");

    e.selectAll();
    EXPECT_EQ(e.cut(), "xabc");
    EXPECT_EQ(e.text(), "");
    // The snapshot taken by cut includes the whole selection, so undo restores it selected.
    e.undo();
    EXPECT_EQ(show(e), "[xabc]");

    e.setText("fresh");  // WM_SETTEXT clears undo
    EXPECT_FALSE(e.undo());
    // Empty text with no selection is refused by insert before any snapshot is taken.
    EXPECT_FALSE(e.replaceSelection("", true));  // nothing to replace
}

TEST(EditModel, LimitReportsWhenHit)
{
    EditModel e;
    e.setLimit(3);
    // On an empty text the room is 3, so the paste is cut to "abc".
    e.paste("abcdef");
    EXPECT_EQ(e.text(), "abc");
    EXPECT_TRUE(e.takeHitLimit());
    // Reading clears the flag, so a second read is false.
    EXPECT_FALSE(e.takeHitLimit());
    e.setLimit(0);  // the largest limit
    // With the largest limit nothing is cut, so the flag stays clear.
    e.paste("def");
    EXPECT_EQ(e.text(), "abcdef");
    EXPECT_FALSE(e.takeHitLimit());
}

}  // namespace
