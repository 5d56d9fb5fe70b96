#pragma once
// How many objects of each kind the window layer holds: windows, GDI
// objects, icons and cursors, DCs and menus. Compared between points where
// the program should be back where it was, a difference is a leak.

#include <cstddef>
#include <string>

namespace monkey {

struct HandleCounts {
    std::size_t windows = 0;
    std::size_t gdiObjects = 0;
    std::size_t icons = 0;
    std::size_t dcs = 0;
    std::size_t menus = 0;

    static HandleCounts now();
    std::string describe() const;
    bool operator==(const HandleCounts&) const = default;
};

}  // namespace monkey
