/*
 * Implements the ANSI text calls over a DeviceContext and its selected Font. Fonts are created and
 * families enumerated through the font library's matcher, and extent and metric queries read the
 * Font. ExtTextOutA draws one run, while DrawTextA lays text out with TextLayout and paints it
 * line by line through TextPainter; SystemParametersInfoA answers two actions itself. Each call
 * looks up the DC from its handle and falls back to the SYSTEM_FONT stock font when no Font is
 * selected. Stock fonts come from a factory this file registers with GdiObjects at load and again
 * before its own first use.
 */
#include "platform/gdi/TextApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/TextPainter.h"
#include "platform/gdi/font/Font.h"
#include "platform/gdi/font/FontLibrary.h"
#include "platform/gdi/font/SystemFonts.h"
#include "platform/gdi/font/Utf8.h"

using namespace corvane::gdi;

namespace {

// When unset, any SystemParametersInfoA action not handled below fails with
// ERROR_INVALID_PARAMETER.
SystemParametersHandler g_systemParametersHandler = nullptr;

// The stock-font factory. It returns null for an index stockLogFont does not describe; otherwise
// it hands a new Font to GdiObjects, which returns the handle.
HGDIOBJ makeStockFont(int index)
{
    LOGFONTA lf;
    if (!stockLogFont(index, lf))
        return nullptr;
    return GdiObjects::add(std::make_unique<Font>(lf));
}

// The stock fonts are made by this part of the layer: register the factory
// before anything asks GetStockObject for a font.
bool installStockFonts()
{
    // The lambda runs only on the first call; C++ makes this initialisation safe against
    // concurrent first calls, so the factory is set a single time.
    static const bool installed = [] {
        GdiObjects::setStockFontFactory(makeStockFont);
        return true;
    }();
    return installed;
}
// Registers during static initialisation. stockFont and CreateFontIndirectA also call
// installStockFonts, which covers callers that run before this initialiser.
[[maybe_unused]] const bool g_stockFontsInstalled = installStockFonts();

Font* stockFont(int index)
{
    installStockFonts();
    return GdiObjects::getAs<Font>(GdiObjects::stock(index), ObjectKind::Font);
}

Font* selectedFont(DeviceContext& dc)
{
    // Falls back to the system stock font when nothing is selected or the selected handle is not a
    // Font; the result is null only if that lookup also fails.
    if (Font* f = GdiObjects::getAs<Font>(dc.state().font, ObjectKind::Font))
        return f;
    return stockFont(SYSTEM_FONT);
}

// A DC with a drawing target, or null with the error set.
DeviceContext* drawableDC(HDC hdc, Surface*& surface)
{
    // ERROR_INVALID_HANDLE is set both for an unknown handle and for a DC without a target
    // surface. surface is written in every case.
    DeviceContext* dc = DeviceContext::get(hdc);
    surface = dc ? dc->target() : nullptr;
    if (!surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc;
}

// A counted string: a negative count means a terminated string (DrawText).
bool textArgument(LPCSTR text, long long count, bool negativeMeansTerminated, std::string_view& out)
{
    // Examples: ("abc", -1) gives "abc" for DrawText but fails for the other callers; (null, 0)
    // gives an empty view; (null, 3) fails; ("abcdef", 3) gives "abc" without reading further.
    if (count < 0) {
        if (!negativeMeansTerminated || !text)
            return false;
        out = std::string_view(text);
        return true;
    }
    if (count > 0 && !text)
        return false;
    out = std::string_view(text ? text : "", static_cast<std::size_t>(count));
    return true;
}

// DrawText's measurer: the font, with the external leading added to each line on request.
class LineMeasurer final : public TextMeasurer {
public:
    // extra_ is fixed at construction: tmExternalLeading if requested, else 0. It is added to
    // every line height.
    LineMeasurer(const Font& font, bool externalLeading)
        : font_(font), extra_(externalLeading ? font.textMetrics().tmExternalLeading : 0)
    {
    }
    int advance(char32_t c) const override { return font_.advance(c); }
    int lineHeight() const override { return font_.lineHeight() + extra_; }
    int averageCharWidth() const override { return font_.averageCharWidth(); }

private:
    const Font& font_;
    int extra_;
};

void copyName(BYTE* dst, std::size_t size, std::string_view name)
{
    // size must be at least 1. The copy is cut to size - 1 bytes and always terminated; for
    // example, a 40-byte name in a 32-byte field keeps 31 bytes.
    const std::size_t n = std::min(size - 1, name.size());
    std::memcpy(dst, name.data(), n);
    dst[n] = 0;
}

// Enumerates the faces of one installed family (or, with styles == false,
// one representative face); returns the last callback result, or -1 when
// nothing was enumerated.
int enumerateFamily(const std::string& family, bool styles, FONTENUMPROCA proc, LPARAM lParam, bool& stopped)
{
    FontMatcher& matcher = FontLibrary::instance().matcher();
    std::vector<InstalledFace> faces = matcher.facesOfFamily(family);
    // Family-only enumeration reports one face: the first after the matcher's sorting.
    if (!styles && faces.size() > 1)
        faces.resize(1);  // sorted regular first
    int result = -1;
    for (const InstalledFace& face : faces) {
        ENUMLOGFONTEXA elf{};
        LOGFONTA& lf = elf.elfLogFont;
        // A negative height asks for an 8-point character height. The Font built from this record
        // is used only to fill the reported metrics.
        lf.lfHeight = -pointsToPixels(8);
        lf.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = face.italic ? 1 : 0;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        std::strncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
        const Font font(lf);
        const BYTE tmPitch = font.textMetrics().tmPitchAndFamily;
        // TMPF_FIXED_PITCH set means a variable pitch.
        lf.lfPitchAndFamily = static_cast<BYTE>((tmPitch & TMPF_FIXED_PITCH) ? (VARIABLE_PITCH | (tmPitch & 0xF0))
                                                                             : (FIXED_PITCH | FF_MODERN));
        // The full name is the family, a space and the style, or the bare family when the face has
        // no style name.
        copyName(elf.elfFullName, sizeof(elf.elfFullName), family + (face.style.empty() ? "" : " " + face.style));
        copyName(elf.elfStyle, sizeof(elf.elfStyle), face.style);
        copyName(elf.elfScript, sizeof(elf.elfScript), "Western");

        NEWTEXTMETRICA ntm{};
        // NEWTEXTMETRICA starts with the TEXTMETRICA fields, so the copy fills those. The em size,
        // cell height and average width come from the face's design units when a glyph cache
        // exists, and stay zero otherwise.
        std::memcpy(&ntm, &font.textMetrics(), sizeof(TEXTMETRICA));
        if (GlyphCache* g = font.glyphs()) {
            const FaceDesignMetrics& d = g->face().design();
            ntm.ntmSizeEM = static_cast<UINT>(d.unitsPerEm);
            ntm.ntmCellHeight = static_cast<UINT>(d.winAscent + d.winDescent);
            ntm.ntmAvgWidth = static_cast<UINT>(d.avgCharWidth);
        }
        // ENUMLOGFONTEXA begins with its LOGFONTA, so the callback receives the whole record
        // through the LOGFONTA pointer.
        result = proc(reinterpret_cast<const LOGFONTA*>(&elf), reinterpret_cast<const TEXTMETRICA*>(&ntm),
                      TRUETYPE_FONTTYPE, lParam);
        // A zero return ends this family and sets stopped, which makes enumerate skip the
        // remaining families.
        if (result == 0) {
            stopped = true;
            break;
        }
    }
    return result;
}

int enumerate(const char* family, bool styles, FONTENUMPROCA proc, LPARAM lParam)
{
    FontMatcher& matcher = FontLibrary::instance().matcher();
    bool stopped = false;
    int last = -1;
    // familyInstalled checks first. The loop then finds every installed name equal to the request
    // ignoring ASCII case, and enumerates each one with all its styles.
    if (family && *family) {
        // Installed families only: a face drawn through a fallback does not exist here.
        if (matcher.familyInstalled(family)) {
            for (const std::string& f : matcher.installedFamilies()) {
                if (toLowerAscii(f) == toLowerAscii(family))
                    last = enumerateFamily(f, styles, proc, lParam, stopped);
            }
        }
    } else {
        for (const std::string& f : matcher.installedFamilies()) {
            // Without a family name, each installed family gives one face. last keeps the latest
            // real callback result, so a family with no faces does not overwrite it with -1.
            const int r = enumerateFamily(f, false, proc, lParam, stopped);
            if (r != -1)
                last = r;
            if (stopped)
                break;
        }
    }
    // Nothing enumerated counts as a completed enumeration.
    return last == -1 ? 1 : last;
}

}  // namespace

namespace corvane::gdi {

Font* fontFromHandle(HGDIOBJ font) { return GdiObjects::getAs<Font>(font, ObjectKind::Font); }

Font* fontOfDC(HDC hdc)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    return dc ? selectedFont(*dc) : nullptr;
}

SIZE dialogBaseUnits(HGDIOBJ font)
{
    // For an unknown or non-font handle, the system stock font's units are used, and a fixed 8 x
    // 16 only if that font is missing too.
    Font* f = fontFromHandle(font);
    if (!f)
        f = stockFont(SYSTEM_FONT);
    return f ? f->dialogBaseUnits() : SIZE{8, 16};
}

void setSystemParametersHandler(SystemParametersHandler handler) { g_systemParametersHandler = handler; }

void pinFontFile(std::string_view family, bool bold, bool italic, const std::string& path)
{
    // Pins go to the shared matcher, so they affect all later font matching until clearFontPins.
    FontLibrary::instance().matcher().pinFace(family, bold, italic, path);
}

void pinClassicFonts()
{
    const std::string dir = "/usr/share/fonts/truetype/liberation2/";
    pinFontFile("Liberation Sans", false, false, dir + "LiberationSans-Regular.ttf");
    pinFontFile("Liberation Sans", true, false, dir + "LiberationSans-Bold.ttf");
}

void clearFontPins() { FontLibrary::instance().matcher().clearPins(); }

}  // namespace corvane::gdi

HFONT CreateFontIndirectA(const LOGFONTA* lf)
{
    if (!lf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Makes sure the stock factory is set before any font object is added.
    installStockFonts();
    HGDIOBJ h = GdiObjects::add(std::make_unique<Font>(*lf));
    // A null handle from GdiObjects::add is reported as out of memory.
    if (!h)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return static_cast<HFONT>(h);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face)
{
    // lf starts zeroed, so a face copied with at most LF_FACESIZE - 1 bytes stays terminated, and
    // a null face leaves an empty name. Each DWORD argument is cut to its BYTE field.
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

int EnumFontFamiliesA(HDC, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return enumerate(family, true, proc, lParam);
}

int EnumFontFamiliesExA(HDC, LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lParam, DWORD)
{
    if (!proc || !lf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // One byte longer than lfFaceName and zeroed, so the name is terminated even if the caller's
    // 32 bytes hold no terminator. The HDC and flags arguments are not used.
    char family[LF_FACESIZE + 1] = {};
    std::memcpy(family, lf->lfFaceName, LF_FACESIZE);
    return enumerate(family, true, proc, lParam);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    std::string_view s;
    // count may not be negative here. A null DC reports ERROR_INVALID_HANDLE; any other bad
    // argument reports ERROR_INVALID_PARAMETER.
    if (!dc || !size || !textArgument(text, count, false, s)) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Font* font = selectedFont(*dc);
    if (!font)
        return FALSE;
    size->cx = font->textWidth(s);
    // The height is the font's tmHeight, whatever the text.
    size->cy = font->textMetrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    return GetTextExtentPoint32A(hdc, text, count, size);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* tm)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc || !tm) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Font* font = selectedFont(*dc);
    if (!font)
        return FALSE;
    *tm = font->textMetrics();
    return TRUE;
}

int GetTextFaceA(HDC hdc, int count, LPSTR face)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Font* font = dc ? selectedFont(*dc) : nullptr;
    if (!font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::string& name = font->faceName();
    // With no buffer, the return is the size needed: the name length plus the terminator.
    if (!face)
        return static_cast<int>(name.size()) + 1;
    if (count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Cuts the name to count - 1 bytes plus a terminator and returns the bytes written, terminator
    // included. For example, count 4 with "Arial" writes "Ari" and returns 4.
    const std::size_t n = std::min(static_cast<std::size_t>(count - 1), name.size());
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n) + 1;
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    // Returns the previous flags so a caller can restore them. The new value is stored unchecked.
    const UINT previous = dc->state().textAlign;
    dc->state().textAlign = align;
    return previous;
}

UINT GetTextAlign(HDC hdc)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    return dc->state().textAlign;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count)
{
    // Rejected here because the count becomes a UINT for ExtTextOutA, where -1 would read as a
    // huge length.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    Surface* surface;
    DeviceContext* dc = drawableDC(hdc, surface);
    if (!dc)
        return FALSE;
    std::string_view s;
    if (!textArgument(text, count, false, s)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Font* font = selectedFont(*dc);
    if (!font)
        return FALSE;
    DeviceContext::State& st = dc->state();
    const TEXTMETRICA& tm = font->textMetrics();

    // Width: the advances, or the caller's spacing (one entry per character).
    int width = 0;
    // dx gives one advance per decoded character. Characters past the first count entries add 0.
    if (dx) {
        std::size_t i = 0;
        forEachChar(s,
                    [&](char32_t, std::size_t, std::size_t) { width = addTextWidths(width, i < count ? dx[i++] : 0); });
    } else {
        width = font->textWidth(s);
    }

    const UINT align = st.textAlign;
    // With TA_UPDATECP, the x and y arguments are ignored and the DC's current position is used
    // instead.
    if (align & TA_UPDATECP) {
        x = st.currentPosition.x;
        y = st.currentPosition.y;
    }
    x = clampTextCoordinate(x);
    y = clampTextCoordinate(y);
    int left = x;
    // TA_CENTER includes the TA_RIGHT bit, so its full value is tested first. For x = 100 and
    // width 40, left is 80 when centred, 60 when right-aligned and 100 otherwise.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    // By default y is the top, and TA_BASELINE likewise includes the TA_BOTTOM bit. With ascent
    // 13, descent 3 and y = 20, the baseline is 33 for top, 20 for baseline and 17 for bottom.
    int baseline = y + tm.tmAscent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = y;
    else if (align & TA_BOTTOM)
        baseline = y - tm.tmDescent;

    Painter painter = dc->painter(*surface);
    const Color background = Color::fromColorRef(st.bkColor);
    // ETO_OPAQUE fills the whole rectangle whatever the background mode. It runs before clipping,
    // so ETO_CLIPPED limits only the text drawn afterwards.
    if (rect && (options & ETO_OPAQUE))
        painter.fillRect(Rect::fromRECT(*rect), surface->quantize(background));
    if (rect && (options & ETO_CLIPPED))
        painter.clipToRect(Rect::fromRECT(*rect));
    if (!s.empty()) {
        // In OPAQUE mode, the cell behind the text is filled with the background colour, from the
        // ascent above the baseline to the descent below it.
        if (st.bkMode == OPAQUE)
            painter.fillRect(Rect{left, baseline - tm.tmAscent, left + width, baseline + tm.tmDescent},
                             surface->quantize(background));
        TextPainter text(painter, *font, Color::fromColorRef(st.textColor));
        // The per-character spacing is passed to the run only when dx was given.
        text.drawRun(left, baseline, s, dx, dx ? count : 0);
        text.drawDecorations(left, baseline, width);
    }
    // Centred text leaves the current position where it was.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        st.currentPosition.x = (align & TA_RIGHT) ? x - width : x + width;
    return TRUE;
}

int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    std::string_view s;
    if (!dc || !rect || !textArgument(text, count, true, s)) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    Font* font = selectedFont(*dc);
    if (!font)
        return 0;
    const LineMeasurer measurer(*font, (format & DT_EXTERNALLEADING) != 0);
    const Rect box{clampTextCoordinate(rect->left), clampTextCoordinate(rect->top), clampTextCoordinate(rect->right),
                   clampTextCoordinate(rect->bottom)};
    const TextLayout layout = layoutText(s, format, box, measurer);
    // DT_CALCRECT only measures: no surface is needed, nothing is drawn, and the return is the
    // layout height.
    if (format & DT_CALCRECT) {
        // The measured size from the caller's own corner, saturating at the type's limits.
        const auto extend = [](LONG from, int by) {
            // Example: left = INT32_MAX - 5 with a width of 10 gives right = INT32_MAX instead of
            // wrapping.
            return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(from) + by, INT32_MIN, INT32_MAX));
        };
        rect->right = extend(rect->left, layout.bounds.width());
        rect->bottom = extend(rect->top, layout.bounds.height());
        return layout.height;
    }

    // Drawing, unlike measuring, needs a target surface.
    Surface* surface = dc->target();
    if (!surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DeviceContext::State& st = dc->state();
    Painter painter = dc->painter(*surface);
    // Clips to the clamped box, not the caller's raw rectangle.
    if (!(format & DT_NOCLIP))
        painter.clipToRect(box);
    const int ascent = font->textMetrics().tmAscent;
    const int lineHeight = measurer.lineHeight();
    const Color background = surface->quantize(Color::fromColorRef(st.bkColor));
    TextPainter painterText(painter, *font, Color::fromColorRef(st.textColor));
    for (const LaidOutLine& line : layout.lines) {
        // line.y is the top of the line. The background spans the measured line height, which
        // includes the external leading when requested, and empty lines get no fill.
        if (st.bkMode == OPAQUE && line.width > 0)
            painter.fillRect(Rect{line.x, line.y, line.x + line.width, line.y + lineHeight}, background);
        for (const TextRun& run : line.runs) {
            // Each run is drawn on the line's baseline, ascent below its top, and decorated across
            // the width it actually drew.
            const int width = painterText.drawRun(line.x + run.x, line.y + ascent, run.text);
            painterText.drawDecorations(line.x + run.x, line.y + ascent, width);
        }
    }
    // The layout may record one underline. It is drawn only when its line index names an existing
    // line.
    if (layout.underline && layout.underline->line < layout.lines.size()) {
        const LaidOutLine& line = layout.lines[layout.underline->line];
        painterText.drawUnderline(layout.underline->x, line.y + ascent, layout.underline->width);
    }
    return layout.height;
}

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni)
{
    switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* out = static_cast<NONCLIENTMETRICSA*>(pvParam);
        // The record as the programs know it, or followed by the padded border width.
        const UINT size = out ? out->cbSize : 0;
        // cbSize must be the structure size or that size plus one int, and a non-zero uiParam must
        // equal it. For example, cbSize of the structure size plus 4 with uiParam 0 is accepted.
        if (!out || (size != sizeof(NONCLIENTMETRICSA) && size != sizeof(NONCLIENTMETRICSA) + sizeof(int)) ||
            (uiParam != 0 && uiParam != size)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *out = classicNonClientMetrics();
        if (size > sizeof(NONCLIENTMETRICSA)) {
            // The trailing int past the structure is written as 0.
            const int padded = 0;
            std::memcpy(reinterpret_cast<char*>(out) + sizeof(NONCLIENTMETRICSA), &padded, sizeof padded);
        }
        // The assignment above copies the whole record, cbSize included, so the caller's size is
        // put back.
        out->cbSize = size;
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        // uiParam may be 0 or the LOGFONTA size.
        if (!pvParam || (uiParam != 0 && uiParam != sizeof(LOGFONTA))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *static_cast<LOGFONTA*>(pvParam) = iconTitleLogFont();
        return TRUE;
    default:
        // Every other action goes to the handler set through setSystemParametersHandler, whose
        // result is returned directly.
        if (g_systemParametersHandler)
            return g_systemParametersHandler(action, uiParam, pvParam, winIni);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
