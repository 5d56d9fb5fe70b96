#pragma once
// A device context: a drawing target plus the drawing state the platform keeps
// per DC (origin, clip, pen, brush, font, colours, modes), with SaveDC levels.
//
// Two kinds:
//  - surface DCs draw into a surface owned by someone else. The window layer
//    makes one per paint (or GetDC) with CreateSurfaceDC: `origin` is where the
//    DC's (0, 0) lies on the surface (a child window's client corner) and
//    `visible` the part of the surface the DC may touch, in surface
//    coordinates (the window's visible region, children and siblings cut out
//    as its styles ask). Both can be changed later with the setters below.
//    Release it with DeleteDC.
//  - memory DCs (CreateCompatibleDC) draw into the bitmap selected into them;
//    they start with a 1 x 1 monochrome bitmap, as on the platform.
//
// Coordinates: device = logical - window origin + viewport origin; the clip
// region set by SelectClipRgn is in device units (unaffected by the viewport
// origin), as on the platform; `origin` and `visible` are the window layer's
// and come on top of all of it.
//
// Fonts: the DC only stores the selected HFONT (font()); the text part of the
// layer resolves it. A DC starts with no font (null): text code uses its
// default font then.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <optional>
#include <vector>

namespace corvane::gdi {

class Pen;

class DeviceContext {
public:
    enum class Kind { Surface, Memory };

    struct State {
        Point viewportOrigin;
        Point windowOrigin;
        std::optional<Region> clip;  // device units relative to the DC's origin; none = no clip
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
        HFONT font = nullptr;
        HPALETTE palette = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int stretchMode = BLACKONWHITE;
        Point brushOrigin;
        Point currentPosition;
        UINT textAlign = 0;
        int textCharacterExtra = 0;
    };

    static std::unique_ptr<DeviceContext> forSurface(std::shared_ptr<Surface> surface, Point origin, Region visible);
    static std::unique_ptr<DeviceContext> memory();
    ~DeviceContext();

    Kind kind() const { return m_kind; }

    // The surface drawn into (the selected bitmap's for memory DCs); null only
    // if that bitmap is gone.
    Surface* target();
    std::shared_ptr<Surface> sharedTarget();
    bool isMonochrome()
    {
        Surface* s = target();
        return s && s->isMonochrome();
    }

    // Window layer: where the DC sits on its surface and what it may touch.
    void setOrigin(Point origin) { m_origin = origin; }
    Point origin() const { return m_origin; }
    void setVisibleRegion(Region visible) { m_visible = std::move(visible); }
    const Region& visibleRegion() const { return m_visible; }

    State& state() { return m_state; }
    const State& state() const { return m_state; }
    HFONT font() const { return m_state.font; }

    // SaveDC / RestoreDC: level after saving (1 for the first), 0 on failure.
    int save();
    // A positive level goes back to that level; a negative one counts back from
    // the newest. False when no such level exists.
    bool restore(int level);

    // Selects a bitmap into a memory DC; returns the previous one, or null if
    // the bitmap can't be selected (wrong DC kind, selected elsewhere, wrong
    // format for this DC).
    HBITMAP selectBitmap(HBITMAP bitmap);
    HBITMAP bitmap() const { return m_bitmap; }

    // Logical <-> surface coordinates.
    Point toSurface(Point logical) const;
    Point fromSurface(Point device) const;
    Point logicalToDevice(Point logical) const;  // relative to the DC origin

    // The clip in surface coordinates (visible region, clip region, surface).
    Region effectiveClip();
    // The clip box in logical coordinates (GetClipBox).
    Rect clipBox();

    // A painter translated to logical coordinates and clipped.
    Painter painter(Surface& target);

    // Resolved drawing objects; stale handles fall back to the defaults.
    const Pen* pen() const;
    const Brush* brush() const;
    BrushPaint brushPaint(const Brush* brush);
    BlitColors blitColors(DeviceContext* source) const;

    // Table of DCs behind HDC values.
    static HDC add(std::unique_ptr<DeviceContext> dc);
    static DeviceContext* get(HDC hdc);
    static bool destroy(HDC hdc);
    // True when a live DC has the pen or brush `object` selected, now or in a
    // state SaveDC kept for RestoreDC to bring back.
    static bool anySelects(HGDIOBJ object);
    // DCs alive (leak checks).
    static std::size_t liveCount();

private:
    DeviceContext(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    std::shared_ptr<Surface> m_surface;  // surface DCs
    HBITMAP m_bitmap = nullptr;          // memory DCs; kept across RestoreDC
    Point m_origin;
    Region m_visible;
    State m_state;
    std::vector<State> m_saved;
};

// Makes a DC that draws into a window's surface (see above). Null if the
// surface is null or the DC table is full.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, Point origin, Region visible);
BOOL SetSurfaceDCOrigin(HDC hdc, Point origin);
BOOL SetSurfaceDCVisibleRegion(HDC hdc, Region visible);

}  // namespace corvane::gdi
