/*
 * Writes a colour as "RGB(r,g,b)" and reads such text back, taking each component the way a "%u"
 * conversion would and keeping only its low 8 bits.
 */
#include "profile/ColorText.h"

#include <string_view>

CString ColorText::Format(COLORREF color)
{
    CString text;
    text.Format("RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

namespace {

// One "%u" conversion, reduced to its low 8 bits. The value is taken modulo 256
// digit by digit, so no number is too long to read.
bool readByte(std::string_view s, std::size_t& i, unsigned& out)
{
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f' || s[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::size_t first = i;
    unsigned value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = (value * 10 + static_cast<unsigned>(s[i] - '0')) & 0xFF;
    if (i == first)
        return false;
    // A minus sign wraps the value: "-1" gives 255 and "-0" gives 0.
    out = negative ? (256 - value) & 0xFF : value;
    return true;
}

}  // namespace

BOOL ColorText::Parse(const CString& text, COLORREF& color)
{
    std::string_view s = text.View();
    // The prefix must match exactly, so leading blanks or lowercase fail.
    if (s.substr(0, 4) != "RGB(")
        return FALSE;
    std::size_t i = 4;
    unsigned rgb[3];
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // readByte skips blanks only before a number, so a blank before a comma fails; nothing
            // after the third number is examined.
            if (i >= s.size() || s[i] != ',')
                return FALSE;
            ++i;
        }
        if (!readByte(s, i, rgb[k]))
            return FALSE;
    }
    color = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
    return TRUE;
}
