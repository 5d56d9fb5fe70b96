// Registers the control classes with the window manager. The application's
// start-up (AfxWinMain) and the test driver call installControlClasses
// explicitly once they have a manager.

#include "platform/controls/ControlSupport.h"
#include "platform/user/WindowManager.h"

namespace corvane::controls {

WNDPROC editWindowProc();
WNDPROC buttonWindowProc();
WNDPROC staticWindowProc();
WNDPROC comboBoxWindowProc();
WNDPROC comboListWindowProc();
WNDPROC listBoxWindowProc();
WNDPROC tooltipWindowProc();

namespace {

void registerClasses(user::ClassRegistry& registry)
{
    struct Entry {
        const char* name;
        ATOM atom;
        WNDPROC proc;
        UINT style;
    };
    const Entry entries[] = {
        {"Button", 0x0080, buttonWindowProc(), CS_DBLCLKS | CS_PARENTDC},
        {"Edit", 0x0081, editWindowProc(), CS_DBLCLKS | CS_PARENTDC},
        {"Static", 0x0082, staticWindowProc(), CS_PARENTDC},
        {"ListBox", 0x0083, listBoxWindowProc(), CS_DBLCLKS | CS_PARENTDC},
        {"tooltips_class32", 0, tooltipWindowProc(), CS_SAVEBITS},
        {"ComboBox", 0x0085, comboBoxWindowProc(), CS_DBLCLKS | CS_PARENTDC},
        {"ComboLBox", 0x8003, comboListWindowProc(), CS_SAVEBITS},
    };
    for (const Entry& e : entries) {
        user::WindowClass c;
        c.name = e.name;
        c.atom = e.atom;
        c.style = e.style;
        c.proc = e.proc;
        c.wndExtra = StateBytes;
        // No class cursor: the arrow is the default and the edit sets its I-beam.
        c.system = true;
        registry.add(c);
    }
}

}  // namespace

void installControlClasses()
{
    // Classes already there are left as they are, so installing twice is harmless.
    registerClasses(user::WindowManager::current().classes());
}

}  // namespace corvane::controls
