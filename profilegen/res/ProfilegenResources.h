#pragma once
// The program's resources as code: dialog templates, the File menu, the
// string table, icon 128 and the divider cursor 130. A program (or a test)
// registers them once before it opens a window.

#include "platform/win.h"
#include "platform/user/UserApi.h"

#include <cstdint>
#include <span>

namespace profilegen::res {

void RegisterResources();

const DLGTEMPLATE& MainDialogTemplate();
const DLGTEMPLATE& AboutBoxTemplate();

// Icon 128 as the bytes of an .ico file (16 and 32 px at 24 bits, 48 px at
// 32 bits), made at build time from icons/profilegen-*.png.
std::span<const std::uint8_t> AppIconIco();

// The column divider's cursor: a double bar with arrows to either side.
HCURSOR CreateDividerCursor();
// Where its hot spot lies (the middle of the double bar).
constexpr int kDividerHotX = 15;
constexpr int kDividerHotY = 15;

}  // namespace profilegen::res
