/*
 * Packs the three font style checks into one number with weights 1000, 100 and 10, and unpacks it
 * by taking the weights off from the largest down.
 */
#include "profile/FontStyleCode.h"

LONG FontStyleCode::Encode(BOOL bold, BOOL italic, BOOL underline)
{
    return (bold ? 1000 : 0) + (italic ? 100 : 0) + (underline ? 10 : 0);
}

void FontStyleCode::Decode(LONG code, BOOL& bold, BOOL& italic, BOOL& underline)
{
    bold = code >= 1000;
    if (bold)
        code -= 1000;
    italic = code >= 100;
    if (italic)
        code -= 100;
    underline = code >= 10;
}
