#pragma once
// The window classes of the layer itself, which every window manager starts
// with. Layers above (the standard controls) register theirs explicitly at
// start-up.

#include "platform/user/WindowClass.h"

namespace corvane::user {

// The dialog class "#32770" (DialogManager.cpp).
void registerDialogClass(ClassRegistry& registry);
// The pop-up menu class "#32768" (PopupMenu.cpp).
void registerPopupMenuClass(ClassRegistry& registry);

inline void registerSystemClasses(ClassRegistry& registry)
{
    registerDialogClass(registry);
    registerPopupMenuClass(registry);
}

}  // namespace corvane::user
