#pragma once
// The option word of a path field. A valid word holds exactly one of
// PFO_OPENFILE, PFO_SAVEFILE and PFO_PICKFOLDER; the others combine freely.

#include "platform/base/WinTypes.h"

constexpr UINT PFO_OPENFILE = 0x0001;
constexpr UINT PFO_MULTISELECT = 0x0002;
constexpr UINT PFO_PICKFOLDER = 0x0004;
constexpr UINT PFO_FOLDERSLASH = 0x0008;
constexpr UINT PFO_LEFTBUTTON = 0x0010;
constexpr UINT PFO_TIPONBUTTON = 0x0020;
constexpr UINT PFO_TIPONTEXT = 0x0040;
constexpr UINT PFO_EXPANDWILDCARDS = 0x0080;
constexpr UINT PFO_KEEPSHORTCUTS = 0x0100;
constexpr UINT PFO_HOTTRACK = 0x0400;
constexpr UINT PFO_GRAYWHENCOLD = 0x0800;
constexpr UINT PFO_SAVEFILE = 0x1000;

// Shortcuts given to an Open field stand for their targets.
constexpr bool PathFieldResolvesShortcuts(UINT options)
{
    return (options & PFO_OPENFILE) && !(options & PFO_KEEPSHORTCUTS);
}
