/*
 * A pattern brush needs a bitmap with a handle; without one, FALSE is returned and nothing is
 * created.
 */
#include "platform/afx/CBrush.h"

#include "platform/afx/CBitmap.h"

CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->m_hObject)
        return FALSE;
    return Attach(::CreatePatternBrush(*pBitmap));
}
