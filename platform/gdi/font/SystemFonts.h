#pragma once
// The fonts and non-client metrics of the classic scheme: 8 point "Tahoma"
// for captions (bold), menus, status lines and messages, and the logical fonts
// behind the stock font objects. Faces that are not installed fall back when
// the fonts are realized (see FontMatcher).

#include "platform/gdi/font/FontTypes.h"

namespace corvane::gdi {

// The logical font of a stock font index (OEM_FIXED_FONT .. DEFAULT_GUI_FONT);
// false for any other index.
bool stockLogFont(int index, LOGFONTA& out);

// The classic non-client metrics (sizes and fonts).
NONCLIENTMETRICSA classicNonClientMetrics();

// The font of icon titles (8 point "Tahoma").
LOGFONTA iconTitleLogFont();

}  // namespace corvane::gdi
