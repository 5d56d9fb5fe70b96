#include "platform/afx/CComboBox.h"

#include <string>

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int n = GetLBTextLen(nIndex);
    if (n <= 0)
        return;
    // Room for the text and its terminator; the control writes no more.
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    if (SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data())) == CB_ERR)
        return;
    rString = buf.c_str();
}
