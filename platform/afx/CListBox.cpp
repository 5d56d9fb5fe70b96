#include "platform/afx/CListBox.h"

#include <string>

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int n = GetTextLen(nIndex);
    if (n <= 0)
        return;
    // Room for the text and its terminator; the control writes no more.
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    if (SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data())) == LB_ERR)
        return;
    rString = buf.c_str();
}
