// DrawText over arbitrary bytes: flags, rectangle and text come from the
// input; layout and drawing must stay inside the surface and never split a
// UTF-8 sequence in a way that reads past the text.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"

using namespace corvane::gdi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::shared_ptr<Surface> surface = Surface::create(64, 32);
    static HDC dc = [] {
        pinClassicFonts();
        HDC h = CreateSurfaceDC(surface, {0, 0}, Region(surface->rect()));
        SelectObject(h, CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 1, 1, 0, 0, 0, 0, 0, "Tahoma"));
        return h;
    }();
    if (size < 9)
        return 0;
    std::uint32_t format;
    std::memcpy(&format, data, 4);
    format &= ~DT_MODIFYSTRING;  // the layer never writes into the caller's text
    RECT r;
    r.left = static_cast<std::int8_t>(data[4]);
    r.top = static_cast<std::int8_t>(data[5]);
    r.right = r.left + data[6];
    r.bottom = r.top + data[7];
    SetBkMode(dc, (data[8] & 1) ? OPAQUE : TRANSPARENT);
    const std::string text(reinterpret_cast<const char*>(data + 9), size - 9);
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
    TextOutA(dc, r.left, r.top, text.data(), static_cast<int>(text.size()));
    RECT clip{0, 0, 20, 10};
    ExtTextOutA(dc, r.left, r.top, ETO_CLIPPED | ETO_OPAQUE, &clip, text.data(), static_cast<UINT>(text.size()),
                nullptr);
    return 0;
}
