/*
 * Translates between a toolbar row's sorted list position, the toolbar code's choice and the list
 * text; every position or choice other than Hide and Show counts as Default.
 */
#include "editor/ToolbarChoice.h"

ToolbarCode::Choice ToolbarChoice::FromListPosition(int position)
{
    switch (position) {
    case kHidePosition: return ToolbarCode::Hide;
    case kShowPosition: return ToolbarCode::Show;
    // CB_ERR, which means no selection, also ends here.
    default: return ToolbarCode::Default;
    }
}

int ToolbarChoice::ListPosition(ToolbarCode::Choice choice)
{
    switch (choice) {
    case ToolbarCode::Hide: return kHidePosition;
    case ToolbarCode::Show: return kShowPosition;
    default: return kDefaultPosition;
    }
}

LPCSTR ToolbarChoice::Text(ToolbarCode::Choice choice)
{
    switch (choice) {
    case ToolbarCode::Hide: return "Hide";
    case ToolbarCode::Show: return "Show";
    default: return "Default";
    }
}
