/*
 * Creates bitmaps through the drawing layer and attaches the new handle. Loaded images are looked
 * up under AfxGetInstanceHandle's null instance, where the program's embedded images are found.
 */
#include "platform/afx/CBitmap.h"

#include "platform/afx/CDC.h"
#include "platform/afx/CWinApp.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetInstanceHandle(), lpszResourceName));
}
