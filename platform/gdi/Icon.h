#pragma once
// An HICON / HCURSOR: a colour image with an AND mask, or 32 bits with alpha,
// plus a hot spot for cursors.
//
// Drawing follows the platform: with a mask, destination = (destination AND
// mask) XOR colour, so masked pixels show (or invert) what is beneath; an
// icon whose colour image carries alpha is blended instead. A monochrome icon
// has no colour image and a mask twice as high (AND half on top, XOR below).

#include "platform/base/WinTypes.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace corvane::gdi {

class Icon {
public:
    // color may be null (monochrome icon). The surfaces are taken as they are;
    // callers pass copies they no longer touch.
    Icon(std::shared_ptr<Surface> color, std::shared_ptr<Surface> mask, bool isIcon, Point hotSpot);

    int width() const { return m_mask->width(); }
    // The image height (half the mask's for a monochrome icon).
    int height() const { return m_color ? m_mask->height() : m_mask->height() / 2; }
    bool isIcon() const { return m_isIcon; }
    Point hotSpot() const { return m_hotSpot; }
    bool hasAlpha() const { return m_hasAlpha; }
    const Surface* color() const { return m_color.get(); }
    const Surface& mask() const { return *m_mask; }

    // LR_SHARED icons are owned by the layer: DestroyIcon leaves them alive.
    bool isShared() const { return m_shared; }
    void markShared() { m_shared = true; }

    // Draws at dst (logical), scaled to its size; flags are DI_MASK / DI_IMAGE.
    void draw(Painter& p, const Rect& dst, UINT flags) const;

    // A copy at another size (nearest pixel); null on failure.
    std::unique_ptr<Icon> scaled(int width, int height) const;

    // Table of icons behind HICON values.
    static HICON add(std::unique_ptr<Icon> icon);
    static Icon* get(HICON handle);
    static bool destroy(HICON handle);
    // Icons and cursors alive, shared ones included (leak checks).
    static std::size_t liveCount();

private:
    std::shared_ptr<Surface> m_color;
    std::shared_ptr<Surface> m_mask;
    bool m_isIcon;
    Point m_hotSpot;
    bool m_hasAlpha = false;
    bool m_shared = false;
};

// The cursor's hot spot, for the window layer; false for a bad handle.
bool GetCursorHotSpot(HCURSOR cursor, Point& hotSpot);

}  // namespace corvane::gdi
