#pragma once
// The small picture a browse button shows for the file in its field: a
// program's icon group 128, or an icon file's own image.

#include "platform/win.h"

#include <string_view>

namespace corvane::pathfield {

// The preview sizes. A program's icon is asked for at 16 by 15 (the button's
// historical size, kept so the picture looks as it always did).
constexpr int kProgramPreviewWidth = 16;
constexpr int kProgramPreviewHeight = 15;
constexpr int kIconFilePreviewSize = 16;

// The last three characters are "exe" in any case (never true for a text of
// fewer than three characters).
bool EndsInExe(std::string_view path);

// A new icon the caller owns, or null: a path ending in "exe" is loaded as a
// module and gives its icon resource 128, anything else is read as an icon
// file. Nothing is cached, so the picture shows the file as it is now.
HICON LoadPreviewIcon(const char* path);

}  // namespace corvane::pathfield
