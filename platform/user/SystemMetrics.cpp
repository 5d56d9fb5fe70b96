/*
 * Maps a metric index to a pixel size or count. The screen indexes return the width and height
 * passed in, while most others come from the named constants in SystemMetrics.h. A few are literal
 * sizes written here, and any unknown index gives 0.
 */
#include "platform/user/SystemMetrics.h"

#include "platform/user/UserApi.h"

namespace corvane::user::metrics {

int value(int index, int screenWidth, int screenHeight)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return screenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screenHeight;
    // The full-screen height leaves out one caption, so on a 768-pixel-high screen it is 768 - 19
    // = 749.
    case SM_CYFULLSCREEN: return screenHeight - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickBox;
    case SM_CXDRAG:
    case SM_CYDRAG: return kDragBox;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    // One monitor with a mouse wheel is always reported, whatever the host has.
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    default: return 0;
    }
}

}  // namespace corvane::user::metrics
