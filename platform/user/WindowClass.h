#pragma once
// A registered window class: the procedure, styles, cursor, icon and
// background every window of the class starts with.

#include "platform/user/UserApi.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false;  // the layer's own classes survive UnregisterClass
};

// Registered classes, found by name (without regard to case) or by atom.
class ClassRegistry {
public:
    // Null when the name is taken or the record is unusable.
    std::shared_ptr<WindowClass> add(WindowClass cls);
    std::shared_ptr<WindowClass> find(LPCSTR nameOrAtom) const;
    bool remove(LPCSTR nameOrAtom);

private:
    std::vector<std::shared_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
};

}  // namespace corvane::user
