/*
 * Tests ItemList's sorted order, wrapping searches, the selection, data and top row that follow
 * their items, and text copying, through its public calls. texts gathers the item texts in order
 * so whole lists compare at once.
 */
#include "platform/controls/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

using corvane::controls::ItemList;

namespace {

std::vector<std::string> texts(const ItemList& l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i)
        out.push_back(l.text(i));
    return out;
}

TEST(ItemList, SortedAddIgnoresCaseAndKeepsInsertionOrderOfEquals)
{
    ItemList l(true);
    // "" sorts first, and each pair differing only in case keeps the order it was added in.
    for (const char* t : {"verdana", "Arial", "tahoma", "arial", "Courier New", "Tahoma", "", "Zeta"})
        l.add(t);
    EXPECT_EQ(texts(l),
              (std::vector<std::string>{"", "Arial", "arial", "Courier New", "tahoma", "Tahoma", "verdana", "Zeta"}));
    // Insert places an item where asked even in a sorted list.
    EXPECT_EQ(l.insert(0, "zz"), 0);
    // 99 is past the end, so the insert is refused.
    EXPECT_EQ(l.insert(99, "x"), ItemList::None);
    const int end = l.insert(-1, "end");
    EXPECT_EQ(end, l.count() - 1);
    EXPECT_EQ(l.text(end), "end");
}

TEST(ItemList, PrefixAndExactSearches)
{
    ItemList l(true);
    for (const char* t : {"Bottom", "Left", "Right", "Top", "Top Left", "left margin"})
        l.add(t);
    // Bottom, Left, left margin, Right, Top, Top Left
    struct Case {
        int after;
        const char* text;
        bool exact;
        int expect;
    };
    // {5, "top"} wraps to 0 and reaches Top at 4; {1, "left", exact} goes all round and returns 1
    // itself; {99, "right"} starts over from 0; the trailing space in "Top Left " makes it longer
    // than every item.
    const Case cases[] = {
        {-1, "t", false, 4},          {-1, "TOP L", false, 5}, {4, "top", false, 5},  {5, "top", false, 4},  // wraps
        {-1, "left", false, 1},       {1, "left", false, 2},   {-1, "x", false, -1},  {-1, "", false, 0},
        {-1, "LEFT", true, 1},        {1, "left", true, 1},    {-1, "lef", true, -1}, {99, "right", true, 3},
        {-1, "Top Left ", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.exact ? l.findExact(c.after, c.text) : l.findPrefix(c.after, c.text), c.expect);
    }
    // An empty list finds nothing, even for the empty prefix.
    EXPECT_EQ(ItemList().findPrefix(-1, ""), ItemList::None);
}

TEST(ItemList, SelectionAndDataFollowTheirItem)
{
    ItemList l;
    for (const char* t : {"a", "b", "c"})
        l.add(t);
    EXPECT_TRUE(l.setData(1, 42));
    EXPECT_FALSE(l.setData(3, 1));
    EXPECT_TRUE(l.select(1));
    // Inserting at 0 moves the selection from 1 to 2, and the data 42 moves with its item.
    l.insert(0, "first");
    EXPECT_EQ(l.selection(), 2);
    EXPECT_EQ(l.data(2), 42u);
    EXPECT_EQ(l.remove(0), 3);
    EXPECT_EQ(l.selection(), 1);
    // Removing the selected item clears the selection instead of moving it.
    EXPECT_EQ(l.remove(1), 2);
    EXPECT_EQ(l.selection(), ItemList::None);  // the selected item went away
    EXPECT_EQ(l.remove(5), ItemList::None);
    EXPECT_FALSE(l.select(7));
    EXPECT_EQ(l.selection(), ItemList::None);
    // With two items left the top clamps to 1.
    l.setTop(10);
    EXPECT_EQ(l.top(), 1);
    l.clear();
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.top(), 0);
}

}  // namespace

TEST(ItemList, CopyTextWritesTheTextAndItsTerminatorOnly)
{
    ItemList l;
    l.add("abc");
    l.add("");
    char out[8];
    // Filling with '#' shows whether any byte past the NUL is written.
    std::fill(std::begin(out), std::end(out), '#');
    EXPECT_EQ(l.copyText(0, out), 3);
    EXPECT_EQ(std::string(out, 5), std::string("abc\0#", 5));  // nothing past the NUL
    // An empty item writes only the NUL.
    EXPECT_EQ(l.copyText(1, out), 0);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(l.copyText(2, out), ItemList::None);
    EXPECT_EQ(l.copyText(-1, out), ItemList::None);
    EXPECT_EQ(l.copyText(0, nullptr), ItemList::None);
}
