/*
 * Implements an edit control's text model on a UTF-8 string, with the selection held as an anchor
 * and a caret in byte offsets. Selection offsets given from outside go through snap, which clamps
 * them to the text and backs them up onto a character boundary. prevChar and nextChar step one
 * character at a time and treat CR LF as one step in a multi-line edit. Every edit except setText
 * and undo goes through insert, which trims single-line input to its first line, cuts it to the
 * character limit, takes the one undo snapshot and replaces the selection.
 */
#include "platform/controls/EditModel.h"

#include "platform/base/Utf8.h"

#include <limits>

namespace corvane::controls {
namespace {

// UTF-8 continuation and lead bytes never equal these ASCII values, so word scans never stop
// inside a multibyte character.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first line of `text` (up to a CR or LF).
std::string_view firstLine(std::string_view text)
{
    const auto end = text.find_first_of("\r\n");
    // With no CR or LF the whole text is the first line; "x\ny" gives "x".
    return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

void EditModel::setText(std::string_view text)
{
    text_.assign(text);
    // Old offsets may not fit the new text, so both ends go to 0; clearUndo also resets typing_,
    // so the next keystroke starts a fresh undo step.
    anchor_ = caret_ = 0;
    clearUndo();
}

std::size_t EditModel::snap(std::size_t offset) const
{
    if (offset >= text_.size())
        return text_.size();
    // Walks back to the start of the character containing offset; in "ab  c" plus a two-byte
    // character, offset 6 (its second byte) snaps to 5.
    while (offset > 0 && !utf8::isBoundary(text_, offset))
        --offset;
    return offset;
}

std::size_t EditModel::prevChar(std::size_t offset) const
{
    if (offset == 0)
        return 0;
    // Snapping the byte before offset lands on the start of the previous character whatever its
    // length; in "a\r\nb" prevChar(3) snaps to 2, and the CR at 1 pulls it to 1.
    std::size_t p = snap(offset - 1);
    // A CR LF pair is one step in a multi-line edit.
    if (multiline_ && p > 0 && text_[p] == '\n' && text_[p - 1] == '\r')
        --p;
    return p;
}

std::size_t EditModel::nextChar(std::size_t offset) const
{
    if (offset >= text_.size())
        return text_.size();
    // A CR directly followed by LF is skipped as a pair, so the caret never stops between them; in
    // "first\r\nab\r\nthird" nextChar(9) is 11.
    if (multiline_ && text_[offset] == '\r' && offset + 1 < text_.size() && text_[offset + 1] == '\n')
        return offset + 2;
    return offset + utf8::charLength(text_.data() + offset, text_.size() - offset);
}

void EditModel::setSelection(std::size_t anchor, std::size_t caret)
{
    anchor_ = snap(anchor);
    caret_ = snap(caret);
    // Any explicit selection, including each caret move, ends the current typing run, so the next
    // typed character takes a new undo snapshot.
    typing_ = false;
}

// A byte offset inside a multibyte character maps to that character's index because it is snapped
// first.
std::size_t EditModel::charIndex(std::size_t byteOffset) const { return utf8::charIndex(text_, snap(byteOffset)); }

std::size_t EditModel::byteOffset(std::size_t charIndex) const { return utf8::byteOffset(text_, charIndex); }

std::size_t EditModel::length() const { return utf8::countChars(text_); }

// Zero becomes the largest size_t, so the room check in insert never cuts anything for the limit.
void EditModel::setLimit(std::size_t chars) { limit_ = chars == 0 ? std::numeric_limits<std::size_t>::max() : chars; }

void EditModel::remember()
{
    // Only one snapshot exists; each call overwrites the previous one, so undo reaches back
    // exactly one step.
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    hasUndo_ = true;
}

bool EditModel::insert(std::string_view text, bool canUndo, bool userTyping)
{
    // The first CR or LF and everything after it are dropped before the limit is measured, so a
    // discarded second line never uses room.
    if (!multiline_)
        text = firstLine(text);
    // Room left under the limit once the selection is gone.
    const std::size_t kept = length() -
                             utf8::countChars(std::string_view(text_).substr(selStart(), selEnd() - selStart()));
    // kept can reach or pass the limit, for example after setText or a lowered limit; room is then
    // 0 instead of an unsigned wrap. Example: "abcd", limit 4, selection 1..3 gives kept 2 and
    // room 2, so typing "x" yields "ax|d".
    const std::size_t room = kept >= limit_ ? 0 : limit_ - kept;
    if (utf8::countChars(text) > room) {
        // utf8::byteOffset turns the room in characters into a byte cut on a boundary; with limit
        // 4 and text "ab", pasting three two-byte characters leaves room 2, so only the first 4
        // bytes are kept.
        text = text.substr(0, utf8::byteOffset(text, room));
        // The flag is set whenever anything was cut, even when the rest is inserted, and stays set
        // until takeHitLimit reads it.
        hitLimit_ = true;
        // Nothing fit, so the edit is refused before any snapshot or selection change.
        if (text.empty())
            return false;
    }
    // Empty text with no selection changes nothing; backspace and delete reach here only after
    // widening the selection to one character.
    if (text.empty() && !hasSelection())
        return false;
    // Only a typed character that follows typing skips the snapshot, so a whole typing run undoes
    // to the state before its first character.
    if (canUndo && !(userTyping && typing_))
        remember();
    const std::size_t start = selStart();
    text_.replace(start, selEnd() - start, text);
    // The caret lands right after the inserted bytes, which is a boundary because text was cut on
    // one.
    anchor_ = caret_ = start + text.size();
    typing_ = userTyping;
    return true;
}

// userTyping is false, so a programmatic replacement always ends a typing run and starts its own
// undo step.
bool EditModel::replaceSelection(std::string_view text, bool canUndo) { return insert(text, canUndo, false); }

bool EditModel::typeChar(std::string_view utf8Char)
{
    if (readOnly_ || utf8Char.empty())
        return false;
    // Under the number rule only one ASCII digit byte passes; any multibyte character fails the
    // size test.
    if (number_ && (utf8Char.size() != 1 || utf8Char[0] < '0' || utf8Char[0] > '9'))
        return false;
    return insert(utf8Char, true, true);
}

bool EditModel::typeNewline()
{
    if (readOnly_ || !multiline_)
        return false;
    // Inserted as typing, so a newline joins the current typing run's undo step.
    return insert("\r\n", true, true);
}

bool EditModel::backspace()
{
    if (readOnly_)
        return false;
    if (!hasSelection()) {
        if (caret_ == 0)
            return false;
        // The character before the caret becomes the selection, so inserting empty text deletes
        // it; in a multi-line edit prevChar makes that a whole CR LF.
        anchor_ = prevChar(caret_);
    }
    // Deleting is its own undo step.
    typing_ = false;
    return insert({}, true, false);
}

bool EditModel::deleteForward()
{
    if (readOnly_)
        return false;
    if (!hasSelection()) {
        if (caret_ >= text_.size())
            return false;
        // The anchor goes after the caret; selStart and selEnd order the two for insert.
        anchor_ = nextChar(caret_);
    }
    typing_ = false;
    return insert({}, true, false);
}

bool EditModel::paste(std::string_view clipboard)
{
    if (readOnly_)
        return false;
    // Only read-only is checked; the number rule does not filter pasted text.
    typing_ = false;
    return insert(clipboard, true, false);
}

std::string EditModel::cut()
{
    if (readOnly_ || !hasSelection())
        return {};
    // Copied before insert removes it; insert cannot refuse here, since empty text never exceeds
    // the room and a selection exists.
    std::string out = selectedText();
    typing_ = false;
    insert({}, true, false);
    return out;
}

bool EditModel::undo()
{
    if (!hasUndo_)
        return false;
    // Swapping keeps the current state as the snapshot, so a second undo redoes; hasUndo_ stays
    // true.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    typing_ = false;
    return true;
}

std::pair<std::size_t, std::size_t> EditModel::wordAt(std::size_t offset) const
{
    // The run of bytes sharing the probe's space or non-space class is found by walking back with
    // prevChar and forward with nextChar.
    offset = snap(offset);
    if (text_.empty())
        return {0, 0};
    // Past the end the click belongs to the last character.
    std::size_t probe = offset >= text_.size() ? prevChar(text_.size()) : offset;
    // In "ab  c" plus a two-byte character, " d" (9 bytes), offset 2 is a space, so the run is
    // 2..4; offset 99 snaps to 9, probes the 'd' at 8 and gives 8..9.
    const bool space = isSpace(text_[probe]);
    std::size_t start = probe;
    while (start > 0) {
        std::size_t p = prevChar(start);
        if (isSpace(text_[p]) != space)
            break;
        start = p;
    }
    std::size_t end = probe;
    while (end < text_.size() && isSpace(text_[end]) == space)
        end = nextChar(end);
    return {start, end};
}

std::size_t EditModel::lineOf(std::size_t offset) const
{
    if (!multiline_)
        return 0;
    std::size_t line = 0;
    // Counting LF bytes makes both CR LF and a bare LF start a new line.
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++line;
    }
    return line;
}

// An empty text, or one with no LF, has one line.
std::size_t EditModel::lineCount() const { return lineOf(text_.size()) + 1; }

std::pair<std::size_t, std::size_t> EditModel::lineRange(std::size_t line) const
{
    if (!multiline_)
        return {0, text_.size()};
    std::size_t start = 0;
    for (std::size_t l = 0; l < line; ++l) {
        const auto nl = text_.find('\n', start);
        // A line past the last one gives an empty range at the end of the text.
        if (nl == std::string::npos)
            return {text_.size(), text_.size()};
        start = nl + 1;
    }
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos)
        end = text_.size();
    if (end > start && text_[end - 1] == '\r')
        --end;
    return {start, end};
}

void EditModel::move(Move how, bool extend)
{
    std::size_t to = caret_;
    // Without Shift, Left and Right on a selection collapse it to that side.
    if (!extend && hasSelection() && (how == Move::Left || how == Move::Right)) {
        to = how == Move::Left ? selStart() : selEnd();
        // Collapsing is the whole move; the caret does not also step.
        setSelection(to, to);
        return;
    }
    switch (how) {
    case Move::Left: to = prevChar(caret_); break;
    case Move::Right: to = nextChar(caret_); break;
    case Move::WordLeft:
        to = caret_;
        // First skips the spaces before the caret, then the word before them; from 9 in "one two
        // three" it passes the spaces at 8 and 7, then "two" down to 4.
        while (to > 0 && isSpace(text_[prevChar(to)]))
            to = prevChar(to);
        while (to > 0 && !isSpace(text_[prevChar(to)]))
            to = prevChar(to);
        break;
    case Move::WordRight:
        to = caret_;
        // Skips the rest of the current word, then the spaces after it, landing on the next word;
        // from 5 in "one two  three" that is 9.
        while (to < text_.size() && !isSpace(text_[to]))
            to = nextChar(to);
        while (to < text_.size() && isSpace(text_[to]))
            to = nextChar(to);
        break;
    case Move::LineStart: to = lineRange(lineOf(caret_)).first; break;
    // lineRange excludes the break, so End stops before a CR LF.
    case Move::LineEnd: to = lineRange(lineOf(caret_)).second; break;
    case Move::Up:
    case Move::Down: {
        // A single-line edit takes Up and Down as Left and Right.
        if (!multiline_) {
            to = how == Move::Up ? prevChar(caret_) : nextChar(caret_);
            break;
        }
        const std::size_t line = lineOf(caret_);
        // On the first line for Up or the last for Down, to still equals caret_, so nothing moves.
        if ((how == Move::Up && line == 0) || (how == Move::Down && line + 1 >= lineCount()))
            break;
        const auto [start, end] = lineRange(line);
        (void)end;
        // The column is counted in characters and mapped back into the target line in bytes; from
        // offset 4 on "first", Down reaches offset 9, the end of the shorter line "ab", as the
        // multi-line test expects.
        const std::size_t column = utf8::countChars(std::string_view(text_).substr(start, caret_ - start));
        const auto [ns, ne] = lineRange(how == Move::Up ? line - 1 : line + 1);
        const std::string_view next = std::string_view(text_).substr(ns, ne - ns);
        to = ns + utf8::byteOffset(next, column);
        break;
    }
    case Move::TextStart: to = 0; break;
    case Move::TextEnd: to = text_.size(); break;
    }
    // Extending keeps the anchor; otherwise both ends meet at the new caret.
    setSelection(extend ? anchor_ : to, to);
}

}  // namespace corvane::controls
