#pragma once
// The font style code: 1000 for Bold, 100 for Italic, 10 for Underline, summed
// over the checked rows (0 to 1110); -1 means not set.

#include "platform/base/WinTypes.h"

class FontStyleCode {
public:
    static LONG Encode(BOOL bold, BOOL italic, BOOL underline);
    // Sets all three states on every call: Bold when the code is at least 1000
    // (then 1000 is taken off), Italic when the rest is at least 100 (likewise),
    // Underline when what remains is at least 10. -1 checks none.
    static void Decode(LONG code, BOOL& bold, BOOL& italic, BOOL& underline);
};
