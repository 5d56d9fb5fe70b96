#pragma once
// The items of a list box or of a combo box's list: texts with one data value
// each, an optional sorted order and the current selection. Searches ignore
// case (ASCII letters; other bytes compare as they are) and start after a
// given index, wrapping round, as LB_FINDSTRING and CB_FINDSTRING do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::controls {

class ItemList {
public:
    static constexpr int None = -1;  // LB_ERR / CB_ERR

    explicit ItemList(bool sorted = false) : sorted_(sorted) {}

    int count() const { return static_cast<int>(items_.size()); }
    bool sorted() const { return sorted_; }

    // Adds at the sorted place (after equal texts) or at the end; the index.
    int add(std::string_view text);
    // Inserts at `index` (-1: the end); None when the index is out of range.
    int insert(int index, std::string_view text);
    // Removes an item; the count left, or None.
    int remove(int index);
    void clear();

    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& text(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }
    std::uintptr_t data(int index) const { return items_.at(static_cast<std::size_t>(index)).data; }
    bool setData(int index, std::uintptr_t data);
    // Copies an item's text and a terminating NUL into `out`, which the caller
    // sized from the text's length (LB_GETTEXT / CB_GETLBTEXT); the length, or
    // None for a bad index or a null buffer.
    int copyText(int index, char* out) const;

    // First item after `after` (-1: from the start), wrapping, whose text begins
    // with `prefix` / equals `text`, ignoring case; None when there is none.
    int findPrefix(int after, std::string_view prefix) const;
    int findExact(int after, std::string_view text) const;

    int selection() const { return selection_; }
    // Out-of-range indices clear the selection; returns false then.
    bool select(int index);

    // The first item shown (scrolling), kept within the list.
    int top() const { return top_; }
    void setTop(int index);

    // Case-insensitive order used for sorting (ASCII letters folded).
    static int compare(std::string_view a, std::string_view b);

private:
    struct Item {
        std::string text;
        std::uintptr_t data = 0;
    };
    int find(int after, std::string_view text, bool prefix) const;

    std::vector<Item> items_;
    bool sorted_;
    int selection_ = None;
    int top_ = 0;
};

}  // namespace corvane::controls
