/*
 * Keeps one map from handles to drawing objects. Attach registers an owning wrapper, Detach
 * removes it, and FromHandle returns the registered wrapper or a temporary one of the matching
 * class built by makeTemporary. DeleteObject goes through Detach, so the map drops the entry
 * before the handle is freed.
 */
#include "platform/afx/CGdiObject.h"

#include "platform/afx/AfxHandleMap.h"
#include "platform/afx/CBitmap.h"
#include "platform/afx/CBrush.h"
#include "platform/afx/CFont.h"
#include "platform/afx/CPalette.h"
#include "platform/afx/CPen.h"
#include "platform/afx/CRgn.h"

namespace corvane::afx {

// Cleanup callbacks shared across the framework, leaked like the maps so that they outlive objects
// with static storage; AfxDeleteTempObjects calls each entry in order.
std::vector<std::function<void()>>& tempCleaners()
{
    static auto* cleaners = new std::vector<std::function<void()>>;
    return *cleaners;
}

namespace {

HandleMap<HGDIOBJ, CGdiObject>& gdiMap()
{
    // Never destroyed: objects with static storage may outlive it.
    static auto* map = new HandleMap<HGDIOBJ, CGdiObject>;
    return *map;
}

// A temporary of the class that matches the object's kind, so that the
// casts programs make on SelectObject's result are valid.
std::unique_ptr<CGdiObject> makeTemporary(HGDIOBJ h)
{
    std::unique_ptr<CGdiObject> p;
    // Any other type, including the 0 the drawing layer returns for an unknown handle, gets a
    // plain CGdiObject.
    switch (::GetObjectType(h)) {
    case OBJ_PEN: p = std::make_unique<CPen>(); break;
    case OBJ_BRUSH: p = std::make_unique<CBrush>(); break;
    case OBJ_FONT: p = std::make_unique<CFont>(); break;
    case OBJ_BITMAP: p = std::make_unique<CBitmap>(); break;
    case OBJ_REGION: p = std::make_unique<CRgn>(); break;
    case OBJ_PAL: p = std::make_unique<CPalette>(); break;
    default: p = std::make_unique<CGdiObject>(); break;
    }
    p->m_hObject = h;
    return p;
}

}  // namespace
}  // namespace corvane::afx

using corvane::afx::gdiMap;

void AfxDeleteTempObjects()
{
    for (auto& clean : corvane::afx::tempCleaners())
        clean();
}

// An owning wrapper frees its handle here; one whose handle was detached or cleared does nothing.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return gdiMap().fromHandle(hObject, corvane::afx::makeTemporary);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle leaves the object and the handle it already holds untouched.
    if (!hObject)
        return FALSE;
    if (m_hObject)
        DeleteObject();  // the framework would assert; keep the old handle from leaking
    m_hObject = hObject;
    gdiMap().attach(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        gdiMap().detach(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaches first, so the map entry is gone before the handle is freed; the result is the
    // drawing layer's own.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return m_hObject ? ::GetObjectA(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    // If there is no stock object, the current handle is kept.
    if (!h)
        return FALSE;
    return Attach(h);
}
