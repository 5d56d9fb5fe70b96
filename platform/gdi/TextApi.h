#pragma once
// The text part of the drawing layer's facade: fonts, text metrics, text
// drawing and the font-related system parameters, under the platform's names.
// Text is UTF-8 (the system code page); invalid bytes draw as U+FFFD.

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/gdi/TextFlags.h"
#include "platform/gdi/font/FontTypes.h"

// System parameters answered by the font layer; other actions go to the
// handler a higher layer installs (corvane::gdi::setSystemParametersHandler).
constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;

// Fonts.
HFONT CreateFontIndirectA(const LOGFONTA* lf);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam);
int EnumFontFamiliesExA(HDC hdc, LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lParam, DWORD flags);

// Metrics.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, SIZE* size);
BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, SIZE* size);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* tm);
int GetTextFaceA(HDC hdc, int count, LPSTR face);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Drawing.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni);

// The names without the A suffix, as the programs' single-byte build uses them.
inline HFONT CreateFontIndirect(const LOGFONTA* lf) { return CreateFontIndirectA(lf); }
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, face);
}
inline int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam)
{
    return EnumFontFamiliesA(hdc, family, proc, lParam);
}
inline int EnumFontFamiliesEx(HDC hdc, LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lParam, DWORD flags)
{
    return EnumFontFamiliesExA(hdc, lf, proc, lParam, flags);
}
inline BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    return GetTextExtentPoint32A(hdc, text, count, size);
}
inline BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    return GetTextExtentPointA(hdc, text, count, size);
}
inline BOOL GetTextMetrics(HDC hdc, TEXTMETRICA* tm) { return GetTextMetricsA(hdc, tm); }
inline int GetTextFace(HDC hdc, int count, LPSTR face) { return GetTextFaceA(hdc, count, face); }
inline BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) { return TextOutA(hdc, x, y, text, count); }
inline BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    return ExtTextOutA(hdc, x, y, options, rect, text, count, dx);
}
inline int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    return DrawTextA(hdc, text, count, rect, format);
}
inline BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni)
{
    return SystemParametersInfoA(action, uiParam, pvParam, winIni);
}

namespace corvane::gdi {

class Font;

// The font object behind an HFONT; null for a stale or foreign handle.
Font* fontFromHandle(HGDIOBJ font);

// The font a DC draws with: its selected font, else the stock system font.
Font* fontOfDC(HDC hdc);

// Dialog base units of a font: the average width of "A".."Z" and "a".."z"
// and the cell height, as the dialog manager converts dialog units. A null
// or stale handle gives those of the stock system font.
SIZE dialogBaseUnits(HGDIOBJ font);

// Actions of SystemParametersInfoA that the font layer does not answer.
using SystemParametersHandler = BOOL (*)(UINT action, UINT uiParam, void* pvParam, UINT winIni);
void setSystemParametersHandler(SystemParametersHandler handler);

// Test hooks: draw a family with a given font file, so that measured widths
// and pixels are the same on every machine. pinClassicFonts pins the dialog
// face's fallback (Liberation Sans regular and bold).
void pinFontFile(std::string_view family, bool bold, bool italic, const std::string& path);
void pinClassicFonts();
void clearFontPins();

}  // namespace corvane::gdi
