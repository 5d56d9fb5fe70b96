/*
 * Fills logical font records for the stock objects and the classic non-client scheme from one
 * helper; most of them are 8-point Tahoma at -11 pixels, left to fall back when realized.
 */
#include "platform/gdi/font/SystemFonts.h"

#include <cstring>

#include "platform/gdi/font/Font.h"

namespace corvane::gdi {

namespace {

// Stock font indices (the values of GetStockObject).
constexpr int kOemFixedFont = 10;
constexpr int kAnsiFixedFont = 11;
constexpr int kAnsiVarFont = 12;
constexpr int kSystemFont = 13;
constexpr int kDeviceDefaultFont = 14;
constexpr int kSystemFixedFont = 16;
constexpr int kDefaultGuiFont = 17;

// Fields not set here stay zero, which is each field's default value. strncpy copies at most
// LF_FACESIZE - 1 bytes into the zeroed array, so the face name always ends with a terminator.
LOGFONTA make(const char* face, LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charSet;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

LOGFONTA eightPointTahoma(LONG weight)
{
    // A negative height asks for the character height: 8 points is 11 pixels, so the height is
    // -11.
    return make("Tahoma", -pointsToPixels(8), weight, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
}

}  // namespace

bool stockLogFont(int index, LOGFONTA& out)
{
    switch (index) {
    // Both indices share one bold record, whose positive 16 is a cell height.
    case kSystemFont:
    case kDeviceDefaultFont: out = make("System", 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS); return true;
    case kDefaultGuiFont:
        out = make("MS Shell Dlg", -pointsToPixels(8), FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
        return true;
    // A positive 13 is a cell height; for Liberation Sans that is the same font as -11.
    case kAnsiVarFont: out = make("MS Sans Serif", 13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS); return true;
    case kAnsiFixedFont: out = make("Courier", 13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN); return true;
    case kOemFixedFont: out = make("Terminal", 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN); return true;
    case kSystemFixedFont: out = make("Fixedsys", 15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN); return true;
    default: return false;
    }
}

NONCLIENTMETRICSA classicNonClientMetrics()
{
    NONCLIENTMETRICSA m{};
    // cbSize names the full layout that this record fills.
    m.cbSize = sizeof(NONCLIENTMETRICSA);
    m.iBorderWidth = 1;
    m.iScrollWidth = 16;
    m.iScrollHeight = 16;
    m.iCaptionWidth = 18;
    m.iCaptionHeight = 18;
    m.lfCaptionFont = eightPointTahoma(FW_BOLD);
    m.iSmCaptionWidth = 12;
    m.iSmCaptionHeight = 15;
    m.lfSmCaptionFont = eightPointTahoma(FW_BOLD);
    m.iMenuWidth = 18;
    m.iMenuHeight = 18;
    m.lfMenuFont = eightPointTahoma(FW_NORMAL);
    m.lfStatusFont = eightPointTahoma(FW_NORMAL);
    m.lfMessageFont = eightPointTahoma(FW_NORMAL);
    return m;
}

LOGFONTA iconTitleLogFont() { return eightPointTahoma(FW_NORMAL); }

}  // namespace corvane::gdi
