/*
 * Fills a HandleCounts from the live totals reported by the current window manager, the GDI
 * object, icon and device context classes and the menu layer. describe renders one set of counts
 * as a single line for failure messages.
 */
#include "monkey/core/HandleCounts.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/user/Menu.h"
#include "platform/user/WindowManager.h"

namespace monkey {

HandleCounts HandleCounts::now()
{
    HandleCounts c;
    c.windows = corvane::user::WindowManager::current().windowCount();
    c.gdiObjects = corvane::gdi::GdiObjects::liveCount();
    c.icons = corvane::gdi::Icon::liveCount();
    c.dcs = corvane::gdi::DeviceContext::liveCount();
    c.menus = corvane::user::menuCount();
    return c;
}

std::string HandleCounts::describe() const
{
    return "windows " + std::to_string(windows) + ", GDI objects " + std::to_string(gdiObjects) + ", icons " +
           std::to_string(icons) + ", DCs " + std::to_string(dcs) + ", menus " + std::to_string(menus);
}

}  // namespace monkey
