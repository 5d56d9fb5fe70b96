// Facade: edges, frame controls and the focus rectangle.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/StylePainter.h"

using namespace corvane::gdi;

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s || !rect)
        return FALSE;
    Painter p = dc->painter(*s);
    Rect r = Rect::fromRECT(*rect);
    StylePainter::drawEdge(p, r, edge, flags);
    if (flags & BF_ADJUST)
        *rect = r.toRECT();
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s || !rect)
        return FALSE;
    Painter p = dc->painter(*s);
    Rect r = Rect::fromRECT(*rect);
    switch (type) {
    case DFC_BUTTON:
        if ((state & 0x00FF) != DFCS_BUTTONCHECK)
            return FALSE; // only the check box is drawn by the layer
        StylePainter::drawCheckBox(p, r, state);
        return TRUE;
    case DFC_SCROLL:
        if ((state & 0x00FF) > DFCS_SCROLLRIGHT)
            return FALSE;
        StylePainter::drawScrollArrow(p, r, state);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s || !rect)
        return FALSE;
    Painter p = dc->painter(*s);
    StylePainter::drawFocusRect(p, Rect::fromRECT(*rect));
    return TRUE;
}
