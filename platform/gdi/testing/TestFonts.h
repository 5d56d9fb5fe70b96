#pragma once
// Test helper: pins the Liberation Sans files so that measured widths and
// drawn pixels do not depend on what fontconfig would pick on the machine.

#include <string>

#include "platform/gdi/font/FontLibrary.h"

namespace corvane::gdi::testing {

inline const std::string kLiberationDir = "/usr/share/fonts/truetype/liberation2/";
inline const std::string kSansRegular = kLiberationDir + "LiberationSans-Regular.ttf";
inline const std::string kSansBold = kLiberationDir + "LiberationSans-Bold.ttf";

inline void pinLiberationSans()
{
    FontMatcher& m = FontLibrary::instance().matcher();
    m.pinFace("Liberation Sans", false, false, kSansRegular);
    m.pinFace("Liberation Sans", true, false, kSansBold);
}

inline LOGFONTA logFont(const char* face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

}  // namespace corvane::gdi::testing
