/*
 * Double-buffers painting: drawPane draws into a compatible memory bitmap, and a single BitBlt
 * then copies it to the paint DC.
 */
#include "settingtree/OffScreenPaint.h"

void PaintOffScreen(CPaintDC& dc, CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& drawPane)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
        return;
    CBitmap* old = mem.SelectObject(&bitmap);
    drawPane(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    // Puts the original bitmap back before mem and bitmap go out of scope.
    mem.SelectObject(old);
}
