#pragma once
// The text, selection and undo of an edit control, apart from its window and
// painting. Offsets are byte offsets into the UTF-8 text that always fall on
// character boundaries; the limit counts characters. User edits honour the
// read-only, number and limit rules; programmatic replacement (EM_REPLACESEL)
// only the limit, as the platform's edit control does.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace corvane::controls {

class EditModel {
public:
    // The platform's initial limit for an edit control, in characters.
    static constexpr std::size_t DefaultLimit = 30000;

    enum class Move { Left, Right, WordLeft, WordRight, LineStart, LineEnd, Up, Down, TextStart, TextEnd };

    explicit EditModel(bool multiline = false) : multiline_(multiline) {}

    const std::string& text() const { return text_; }
    bool multiline() const { return multiline_; }

    // Replaces the whole text (WM_SETTEXT): caret at the start, undo cleared.
    void setText(std::string_view text);

    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t selStart() const { return std::min(anchor_, caret_); }
    std::size_t selEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const { return text_.substr(selStart(), selEnd() - selStart()); }

    // Clamps both ends to the text and moves them back onto character boundaries.
    void setSelection(std::size_t anchor, std::size_t caret);
    void selectAll() { setSelection(0, text_.size()); }

    // Character index <-> byte offset (EM_SETSEL and EM_GETSEL speak characters).
    std::size_t charIndex(std::size_t byteOffset) const;
    std::size_t byteOffset(std::size_t charIndex) const;
    std::size_t length() const;  // in characters

    // Programmatic replacement of the selection (EM_REPLACESEL). A single-line
    // edit keeps only the first line of `text`; text past the limit is cut on
    // a character boundary. Returns true when the text changed.
    bool replaceSelection(std::string_view text, bool canUndo = true);

    // User edits. Each returns true when the text changed; false also when a
    // rule refused it (read-only, a non-digit under ES_NUMBER, the limit).
    bool typeChar(std::string_view utf8Char);
    bool typeNewline();  // multi-line only: "\r\n"
    bool backspace();
    bool deleteForward();
    bool paste(std::string_view clipboard);
    // The selection removed, for the clipboard; empty when nothing was cut.
    std::string cut();
    // Swaps with the state before the last change (a second undo redoes).
    bool undo();
    bool canUndo() const { return hasUndo_; }
    void clearUndo()
    {
        hasUndo_ = false;
        typing_ = false;
    }

    void move(Move how, bool extend);
    // The word at `offset` (whitespace separates words; a click on spaces
    // selects the run of spaces), for a double click.
    std::pair<std::size_t, std::size_t> wordAt(std::size_t offset) const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool numberOnly() const { return number_; }
    void setNumberOnly(bool on) { number_ = on; }
    // 0 means the largest limit.
    void setLimit(std::size_t chars);
    std::size_t limit() const { return limit_; }
    // True once an edit was cut short by the limit (EN_MAXTEXT); cleared by reading.
    bool takeHitLimit()
    {
        bool hit = hitLimit_;
        hitLimit_ = false;
        return hit;
    }

    // Multi-line helpers: line index of an offset, and a line's byte range
    // without its break.
    std::size_t lineOf(std::size_t offset) const;
    std::pair<std::size_t, std::size_t> lineRange(std::size_t line) const;
    std::size_t lineCount() const;

private:
    std::size_t snap(std::size_t offset) const;
    std::size_t prevChar(std::size_t offset) const;
    std::size_t nextChar(std::size_t offset) const;
    void remember();
    bool insert(std::string_view text, bool canUndo, bool userTyping);

    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool multiline_;
    bool readOnly_ = false;
    bool number_ = false;
    std::size_t limit_ = DefaultLimit;
    bool hitLimit_ = false;

    bool hasUndo_ = false;
    bool typing_ = false;  // consecutive typing merges into one undo step
    std::string undoText_;
    std::size_t undoAnchor_ = 0;
    std::size_t undoCaret_ = 0;
};

}  // namespace corvane::controls
