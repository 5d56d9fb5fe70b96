#pragma once
// The base of the framework's drawing objects: owns one drawing handle and
// deletes it when destroyed (unless detached). FromHandle gives the object
// attached to a handle, or a temporary wrapper of the right kind that lives
// until the next idle moment (AfxDeleteTempObjects) and never deletes the handle.

#include "platform/win.h"
#include "platform/user/UserApi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    // Call it on an object, never through a null pointer.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the handle (stock objects are left alone by the drawing layer).
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    bool operator==(const CGdiObject& o) const { return m_hObject == o.m_hObject; }

    // Forgets the handle without deleting it (temporary wrappers).
    void detachTemporary() { m_hObject = nullptr; }
};

// Frees the temporary wrappers made by FromHandle (drawing objects, DCs,
// windows, menus). The framework's loops call it when they go idle.
void AfxDeleteTempObjects();
