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
    HWND owner = nullptr;  // null: no caret
    int width = 0;
    int height = 0;
    // XOR pattern (0x00RRGGBB per pixel); null for a solid caret.
    std::shared_ptr<gdi::Surface> pattern;
    bool gray = false;      // checkerboard caret (CreateCaret with bitmap 1)
    gdi::Point pos;         // owner client coordinates
    int hideCount = 1;      // a new caret is hidden until ShowCaret
    bool blinkOn = true;    // the phase of the blink
    std::uint64_t due = 0;  // next blink toggle on the timer clock

    // What is on the surface now.
    HWND drawnTop = nullptr;
    std::weak_ptr<gdi::Surface> drawnSurface;
    gdi::Region drawnRegion;  // surface coordinates
    gdi::Point drawnOrigin;   // surface position of the caret's top-left pixel

    bool exists() const { return owner != nullptr; }
    bool drawn() const { return drawnTop != nullptr; }
};

// The XOR value of the caret at caret-relative pixel (x, y).
std::uint32_t caretXor(const CaretState& c, int x, int y);

class WindowManager;

// The caret of one window manager: its state, its blinking and its pixels on
// the owner's surface. The manager reaches the windows and surfaces it needs.
class Caret {
public:
    explicit Caret(WindowManager& wm);
    Caret(const Caret&) = delete;
    Caret& operator=(const Caret&) = delete;

    bool create(HWND owner, HBITMAP bitmap, int width, int height);
    bool destroy();
    // ShowCaret / HideCaret: counted; `hwnd` null or the owner.
    bool show(HWND hwnd, bool show);
    bool setPos(int x, int y);
    bool pos(POINT* out) const;
    void setBlinkTime(UINT ms) { m_blinkTime = ms; }
    UINT blinkTime() const { return m_blinkTime; }
    const CaretState& state() const { return m_state; }
    // Toggles the blink phase when its time has come.
    void blink();
    // Milliseconds until the caret needs the loop again; -1 for never.
    int timeout() const;
    // Takes the caret's pixels off a top-level surface (before anything draws there).
    void undraw(HWND top);
    // Draws or removes the caret so the surface matches its state.
    void sync();

private:
    WindowManager& m_wm;
    CaretState m_state;
    UINT m_blinkTime = 530;
};

}  // namespace corvane::user
