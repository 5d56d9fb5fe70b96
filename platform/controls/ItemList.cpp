/*
 * Keeps list items in a vector, with the selection and the top row held as indices that insert and
 * remove shift so they keep naming the same item. Sorted adds find their place with compare, a
 * byte order with ASCII letters folded, and go after equal texts; insert ignores the sorted flag.
 * Searches make one pass over the whole list, starting after a given index and wrapping, and fold
 * case the same way.
 */
#include "platform/controls/ItemList.h"

#include <algorithm>

namespace corvane::controls {
namespace {

// Only A to Z fold; every other byte, including those of multibyte characters, stays as it is.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

}  // namespace

int ItemList::compare(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes compare as unsigned, so non-ASCII bytes sort after ASCII ones.
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first, so "" comes before
    // everything.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int ItemList::add(std::string_view text)
{
    if (!sorted_)
        return insert(-1, text);
    // upper_bound with "text < item" passes every equal item, so "Arial" added before "arial"
    // stays ahead of it.
    auto it = std::upper_bound(items_.begin(), items_.end(), text,
                               [](std::string_view t, const Item& item) { return compare(t, item.text) < 0; });
    return insert(static_cast<int>(it - items_.begin()), text);
}

int ItemList::insert(int index, std::string_view text)
{
    if (index == -1)
        index = count();
    // index == count is allowed and appends.
    if (index < 0 || index > count())
        return None;
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    // The selected item keeps its selection when others move.
    if (selection_ >= index)
        ++selection_;
    return index;
}

int ItemList::remove(int index)
{
    if (!valid(index))
        return None;
    items_.erase(items_.begin() + index);
    if (selection_ == index)
        selection_ = None;
    else if (selection_ > index)
        --selection_;
    // Re-clamps the top row to the shorter list.
    setTop(top_);
    return count();
}

void ItemList::clear()
{
    items_.clear();
    selection_ = None;
    top_ = 0;
}

int ItemList::copyText(int index, char* out) const
{
    // out must hold the text's length plus one byte for the NUL.
    if (!valid(index) || !out)
        return None;
    const std::string& t = text(index);
    std::copy(t.begin(), t.end(), out);
    out[t.size()] = '\0';
    return static_cast<int>(t.size());
}

bool ItemList::setData(int index, std::uintptr_t data)
{
    if (!valid(index))
        return false;
    items_[static_cast<std::size_t>(index)].data = data;
    return true;
}

int ItemList::find(int after, std::string_view text, bool prefix) const
{
    const int n = count();
    if (n == 0)
        return None;
    // -1 starts at item 0; any other out-of-range value, such as 99, also starts at 0 instead of
    // failing.
    const int start = (after < -1 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        // The modulo wraps, so each item is visited once; with six items and after 5 the search
        // starts at 0.
        const int i = (start + k) % n;
        const std::string& t = items_[static_cast<std::size_t>(i)].text;
        // An empty prefix matches every item, so the first item after `after` is returned.
        if (prefix ? (t.size() >= text.size() && equalFolded(std::string_view(t).substr(0, text.size()), text))
                   : equalFolded(t, text))
            return i;
    }
    return None;
}

int ItemList::findPrefix(int after, std::string_view prefix) const { return find(after, prefix, true); }
int ItemList::findExact(int after, std::string_view text) const { return find(after, text, false); }

bool ItemList::select(int index)
{
    if (!valid(index)) {
        selection_ = None;
        return false;
    }
    selection_ = index;
    return true;
}

// The top stays within 0..count-1, and is 0 on an empty list.
void ItemList::setTop(int index) { top_ = std::clamp(index, 0, std::max(0, count() - 1)); }

}  // namespace corvane::controls
