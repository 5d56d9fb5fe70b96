#pragma once
// Draws into a Surface through an origin and a clip. A painter lives for one
// drawing call; the state that outlasts it (SaveDC and RestoreDC included)
// belongs to the device context that made it.
//
// Every primitive does the same four steps: translate its logical coordinates
// by the current origin, intersect with the clip region, return if nothing is
// left, then loop over scanlines. Colours given to a Painter are final (a
// monochrome target quantises them to black or white).

#include "platform/gdi/Brush.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <vector>

namespace corvane::gdi {

// How source pixels change format on the way from one surface to another.
struct BlitColors {
    Color monoZero;          // monochrome 0 bits onto colour (destination DC's text colour)
    Color monoOne;           // monochrome 1 bits onto colour (destination DC's background colour)
    Color sourceBackground;  // colour pixels equal to this become 1 on a monochrome target
};

class Painter {
public:
    explicit Painter(Surface& target);

    Surface& target() { return m_target; }

    void translate(int dx, int dy) { m_state.origin = m_state.origin + Point{dx, dy}; }
    Point origin() const { return m_state.origin; }
    // Clip in device (surface) coordinates; always within the surface.
    void setDeviceClip(const Region& clip);
    void clipToRect(const Rect& logical);
    const Region& deviceClip() const { return m_state.clip; }

    // Primitives in logical coordinates.
    void fillRect(const Rect& r, Color c);
    // PatBlt: rop is a ROP3 truth table that may use pattern and destination.
    void fillRectRop(const Rect& r, const BrushPaint& brush, std::uint8_t rop);
    void invertRect(const Rect& r);
    void setPixel(Point p, Color c);
    // True with the pixel value when p is inside the clip.
    bool pixel(Point p, Color& out) const;
    // A pen stroke with a binary raster operation (R2_*), the end point left out.
    void drawLine(Point from, Point to, Color c, int rop2);
    // Pixels (x, y) of a ring or disc inscribed in r (right and bottom exclusive).
    void fillEllipse(const Rect& r, const BrushPaint& brush);
    void strokeEllipse(const Rect& r, Color c, int rop2);
    // Copies src (in source surface coordinates) onto dst (logical), stretching
    // by nearest pixel; negative widths or heights mirror.
    void blit(const Rect& dst, const Surface& src, const Rect& srcRect, std::uint8_t rop, const BrushPaint* brush,
              const BlitColors& colors);

    // Applies f(y, x0, x1) to every clipped span of a device rectangle.
    template <typename F>
    void forEachSpan(const Rect& deviceRect, F&& f) const
    {
        for (const Rect& c : m_state.clip.rects()) {
            Rect r = c.intersected(deviceRect);
            if (r.isEmpty())
                continue;
            for (int y = r.top; y < r.bottom; ++y)
                f(y, r.left, r.right);
        }
    }

    // ROP3 table for a binary raster operation, the pen taking the pattern's place.
    static std::uint8_t rop2ToRop3(int rop2);

private:
    struct State {
        Point origin;
        Region clip;
    };
    void plot(int devX, int devY, std::uint32_t pen, std::uint8_t rop3);

    Surface& m_target;
    State m_state;
};

}  // namespace corvane::gdi
