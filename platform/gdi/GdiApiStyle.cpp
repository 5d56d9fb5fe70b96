// Facade: edges, frame controls and the focus rectangle.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/StylePainter.h"

#include <optional>

using namespace corvane::gdi;

namespace {

// A painter on the DC's surface; nothing for a bad DC or a missing rectangle.
std::optional<Painter> stylePainter(HDC hdc, const RECT* rect)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s || !rect)
        return std::nullopt;
    return dc->painter(*s);
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    std::optional<Painter> p = stylePainter(hdc, rect);
    if (!p)
        return FALSE;
    Rect r = Rect::fromRECT(*rect);
    StylePainter::drawEdge(*p, r, edge, flags);
    if (flags & BF_ADJUST)
        *rect = r.toRECT();
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state)
{
    std::optional<Painter> p = stylePainter(hdc, rect);
    if (!p)
        return FALSE;
    Rect r = Rect::fromRECT(*rect);
    switch (type) {
    case DFC_BUTTON:
        if ((state & 0x00FF) != DFCS_BUTTONCHECK)
            return FALSE;  // only the check box is drawn by the layer
        StylePainter::drawCheckBox(*p, r, state);
        return TRUE;
    case DFC_SCROLL:
        if ((state & 0x00FF) > DFCS_SCROLLRIGHT)
            return FALSE;
        StylePainter::drawScrollArrow(*p, r, state);
        return TRUE;
    default: return FALSE;
    }
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    std::optional<Painter> p = stylePainter(hdc, rect);
    if (!p)
        return FALSE;
    StylePainter::drawFocusRect(*p, Rect::fromRECT(*rect));
    return TRUE;
}
