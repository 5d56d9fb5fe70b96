#pragma once
// The caret: one per thread, owned by a window. The layer draws it by
// inverting (XOR) its rectangle on the owner's top-level surface and blinks it
// on the timer clock. Its pixels are taken off the surface whenever a DC draws
// there (BeginPaint, GetDC...) and put back when the last DC is released, so
// painting never leaves a trail of half-inverted carets.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <memory>

namespace corvane::user {

struct CaretState {
    HWND owner = nullptr;           // null: no caret
    int width = 0;
    int height = 0;
    // XOR pattern (0x00RRGGBB per pixel); null for a solid caret.
    std::shared_ptr<gdi::Surface> pattern;
    bool gray = false;              // checkerboard caret (CreateCaret with bitmap 1)
    gdi::Point pos;                 // owner client coordinates
    int hideCount = 1;              // a new caret is hidden until ShowCaret
    bool blinkOn = true;            // the phase of the blink
    std::uint64_t due = 0;          // next blink toggle on the timer clock

    // What is on the surface now.
    HWND drawnTop = nullptr;
    std::weak_ptr<gdi::Surface> drawnSurface;
    gdi::Region drawnRegion;        // surface coordinates
    gdi::Point drawnOrigin;         // surface position of the caret's top-left pixel

    bool exists() const { return owner != nullptr; }
    bool drawn() const { return drawnTop != nullptr; }
};

// The XOR value of the caret at caret-relative pixel (x, y).
std::uint32_t caretXor(const CaretState& c, int x, int y);

} // namespace corvane::user
