#pragma once
// Shared painting step of the setting tree's panes: draw into an off-screen
// bitmap, then copy it to the screen in one transfer so a repaint never shows
// a half-drawn pane.

#include <functional>

#include "platform/afx.h"

// Draws the client area of pWnd through drawPane (which gets the memory DC and
// the client rectangle) and copies the result into dc. Does nothing for an
// empty client area or when the off-screen bitmap cannot be made.
void PaintOffScreen(CPaintDC& dc, CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& drawPane);
