// Facade: icons, cursors and image loading.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EmbeddedImages.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/MessageIcons.h"
#include "platform/pe/IconLoader.h"
#include "platform/pe/IconModuleLoader.h"
#include "platform/pe/PeApi.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace corvane;
using namespace corvane::gdi;

namespace {

constexpr int kDefaultIconSize = 32;  // SM_CXICON of the classic scheme

// Gives the icon its own deep copy, or null when the handle is not a bitmap, so the caller's
// bitmaps stay independent of the icon.
std::shared_ptr<Surface> copySurface(HBITMAP h)
{
    auto* bm = GdiObjects::getAs<Bitmap>(h, ObjectKind::Bitmap);
    return bm ? bm->surface().clone() : nullptr;
}

// Registers a new non-DIB bitmap holding a copy of the surface; the caller owns the returned
// handle.
HBITMAP bitmapFrom(const Surface& s)
{
    auto copy = s.clone();
    if (!copy)
        return nullptr;
    return static_cast<HBITMAP>(GdiObjects::add(std::make_unique<Bitmap>(std::move(copy), false)));
}

struct EmbeddedKey {
    UINT type;
    WORD id;
    // Orders keys by type, then id, as std::map needs.
    bool operator<(const EmbeddedKey& o) const { return std::tie(type, id) < std::tie(o.type, o.id); }
};

std::map<EmbeddedKey, EmbeddedImages::Factory>& embedded()
{
    // A function-local static, built on first use and shared by EmbeddedImages and loadUncached.
    static std::map<EmbeddedKey, EmbeddedImages::Factory> m;
    return m;
}

// LR_SHARED images, made once per (instance, name, type, size).
struct SharedKey {
    // The name is stored as a string from nameKey so integer ids and string names can share the
    // map. Size is part of the key, so one resource loaded at 16 and at 32 is cached twice.
    HINSTANCE instance;
    std::string name;
    UINT type;
    int cx, cy;
    bool operator<(const SharedKey& o) const
    {
        return std::tie(instance, name, type, cx, cy) < std::tie(o.instance, o.name, o.type, o.cx, o.cy);
    }
};

std::map<SharedKey, HANDLE>& sharedImages()
{
    static std::map<SharedKey, HANDLE> m;
    return m;
}

std::string nameKey(LPCSTR name)
{
    // Integer resource ids become "#" followed by the number, so id 5 becomes "#5".
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

std::optional<std::span<const std::uint8_t>> moduleResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    // The span points into the loaded module's memory without a copy. The size is read before
    // checking the lock, but it is used only when the pointer is non-null.
    HRSRC r = FindResourceA(module, name, type);
    if (!r)
        return std::nullopt;
    HGLOBAL g = LoadResource(module, r);
    const void* p = g ? LockResource(g) : nullptr;
    DWORD size = SizeofResource(module, r);
    if (!p)
        return std::nullopt;
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(p), size);
}

HICON iconFromModule(HMODULE module, LPCSTR name, int cx, int cy, bool cursor)
{
    if (cursor)
        return nullptr;  // cursors come from the programs' own data, not modules
    // Takes the group's images in the group's own language: after iconswap's
    // write, icon 1 exists in 1033 beside the module's older neutral icon 1.
    auto image = pe::loadIconFromModuleHandle(module, name, cx, cy);
    // True builds an icon, not a cursor, with no hot spot.
    return image ? CreateIconFromImage(*image, true, {}) : nullptr;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t limit)
{
    // Reads 64 KiB chunks into the vector. Going past limit returns nullopt instead of a partial
    // file; the loop's gcount test keeps the last short chunk.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buf, buf + in.gcount());
        if (bytes.size() > limit)
            return std::nullopt;
    }
    return bytes;
}

HANDLE loadUncached(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    // Tries, in order: a file, then the instance's module, then registered embedded images, then
    // the drawn message-box icons. Only unsupported types fail early with ERROR_INVALID_PARAMETER;
    // the rest end with ERROR_RESOURCE_NAME_NOT_FOUND.
    const bool file = flags & LR_LOADFROMFILE;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        if (file) {
            // File loads need a path string; an integer id fails without setting an error.
            if (IS_INTRESOURCE(name))
                return nullptr;
            auto image = pe::loadIconFromIcoFile(name, cx, cy);
            if (!image) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
            }
            // IMAGE_ICON makes an icon; IMAGE_CURSOR makes a cursor with hot spot {0,0}.
            return CreateIconFromImage(*image, type == IMAGE_ICON, {});
        }
        if (instance)
            if (HICON icon = iconFromModule(reinterpret_cast<HMODULE>(instance), name, cx, cy, type == IMAGE_CURSOR))
                return icon;
    } else if (type == IMAGE_BITMAP) {
        if (file) {
            if (IS_INTRESOURCE(name))
                return nullptr;
            // The cap is 256 << 20 bytes, which is 256 MiB.
            auto bytes = readFile(name, 256u << 20);
            if (!bytes) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
            }
            // Files start with a BITMAPFILEHEADER; module resources do not, so the resource path
            // below passes false.
            return CreateBitmapFromDib(*bytes, true);
        }
        if (instance)
            if (auto dib = moduleResource(reinterpret_cast<HMODULE>(instance), name, RT_BITMAP))
                return CreateBitmapFromDib(*dib, false);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Embedded images are tried for integer ids whatever the instance is, once the file and module
    // paths have not returned an image. The id is cut to a WORD.
    if (IS_INTRESOURCE(name))
        if (HANDLE h = EmbeddedImages::make(type, WORD(reinterpret_cast<ULONG_PTR>(name)), cx, cy))
            return h;
    // The system's message-box icons, drawn by the layer.
    MessageIcons::Kind kind;
    // Message-box icons are used only with a null instance.
    if (!instance && type == IMAGE_ICON && IS_INTRESOURCE(name) &&
        MessageIcons::kindOf(WORD(reinterpret_cast<ULONG_PTR>(name)), kind))
        if (HICON h = MessageIcons::make(kind, cx > 0 ? cx : kDefaultIconSize))
            return h;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

}  // namespace

namespace corvane::gdi {

// Adding the same type and id again replaces the earlier factory.
void EmbeddedImages::add(UINT type, WORD id, Factory factory) { embedded()[{type, id}] = std::move(factory); }

void EmbeddedImages::clear() { embedded().clear(); }

// Returns null for an unregistered key; a factory can also return null.
HANDLE EmbeddedImages::make(UINT type, WORD id, int cx, int cy)
{
    auto it = embedded().find({type, id});
    return it == embedded().end() ? nullptr : it->second(cx, cy);
}

EmbeddedImages::Factory EmbeddedImages::fromIcoBytes(std::span<const std::uint8_t> ico, bool cursor, Point hotSpot)
{
    // The lambda copies the span, not the bytes, so the data must outlive the factory.
    return [ico, cursor, hotSpot](int cx, int cy) -> HANDLE {
        auto image = pe::loadIconFromIcoBytes(ico, cx, cy);
        return image ? CreateIconFromImage(*image, !cursor, hotSpot) : nullptr;
    };
}

EmbeddedImages::Factory EmbeddedImages::fromBmpBytes(std::span<const std::uint8_t> bmp)
{
    // The requested size is ignored, and the bytes must begin with a file header.
    return [bmp](int, int) -> HANDLE { return CreateBitmapFromDib(bmp, true); };
}

HICON CreateIconFromImage(const pe::IconImage& image, bool isIcon, Point hotSpot)
{
    // The colour surface uses Surface::create's default format and the mask is monochrome; a white
    // mask pixel marks a masked pixel.
    auto color = Surface::create(image.width(), image.height());
    auto mask = Surface::create(image.width(), image.height(), Surface::Format::Monochrome);
    if (!color || !mask)
        return nullptr;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            std::uint32_t v = image.pixel(x, y);
            // Alpha only counts when the image really has it; otherwise the
            // mask does the transparency.
            color->scanline(y)[x] = image.hasAlpha() ? v : (v & 0xffffff);
            mask->scanline(y)[x] = image.masked(x, y) ? 0xffffffu : 0u;
        }
    return Icon::add(std::make_unique<Icon>(std::move(color), std::move(mask), isIcon, hotSpot));
}

// Checks the headers and sizes, builds a BITMAPINFO with a 40-byte header, and has SetDIBits
// convert the pixels into a new 32-bit bitmap. Any failed check returns null without setting an
// error.
HBITMAP CreateBitmapFromDib(std::span<const std::uint8_t> bytes, bool hasFileHeader)
{
    std::size_t off = 0;
    if (hasFileHeader) {
        // The file header is 14 bytes and starts with 'B','M'.
        if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
            return nullptr;
        off = 14;
    }
    if (bytes.size() < off || bytes.size() - off < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes.data() + off, sizeof h);
    // Width and height limits of 32768 keep the stride sums small and the height negation defined;
    // only uncompressed data is accepted.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > bytes.size() - off || h.biWidth <= 0 || h.biWidth > 32768 ||
        h.biHeight == 0 || h.biHeight < -32768 || h.biHeight > 32768 || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return nullptr;
    const std::size_t colors = bpp <= 8 ? (h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, 1u << bpp) : 1u << bpp) : 0;
    const std::size_t infoSize = h.biSize + colors * 4;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Example: width 10 at 4 bpp gives (40+31)/32 = 2 words, which is 8 bytes per row.
    const std::uint64_t stride = ((std::uint64_t(h.biWidth) * std::uint64_t(bpp) + 31) / 32) * 4;
    const std::uint64_t pixelBytes = stride * std::uint64_t(height);
    // Comparing against what remains after each part avoids unsigned underflow in the
    // subtractions.
    if (infoSize > bytes.size() - off || pixelBytes > bytes.size() - off - infoSize)
        return nullptr;
    // A BITMAPINFO with the standard 40-byte header followed by the colour table.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + std::max<std::size_t>(colors, 1) * 4, 0);
    BITMAPINFOHEADER normalized = h;
    normalized.biSize = sizeof(BITMAPINFOHEADER);
    normalized.biClrUsed = DWORD(colors);
    std::memcpy(info.data(), &normalized, sizeof normalized);
    // The table follows the full biSize: a 124-byte header puts it at off+124, and it is copied
    // after the new 40-byte header.
    std::memcpy(info.data() + sizeof normalized, bytes.data() + off + h.biSize, colors * 4);
    std::size_t pixels = off + infoSize;
    if (hasFileHeader) {
        // The file header's offset to the pixels wins when it is sane.
        DWORD bfOffBits;
        std::memcpy(&bfOffBits, bytes.data() + 10, 4);
        // bfOffBits is read from byte 10 of the file header; it is used only when it lies after
        // the table and leaves room for every pixel byte.
        if (bfOffBits >= off + infoSize && bfOffBits <= bytes.size() && pixelBytes <= bytes.size() - bfOffBits)
            pixels = bfOffBits;
    }
    // Always 32-bit; SetDIBits converts any source depth, and its row count is not checked.
    HBITMAP bm = CreateBitmap(h.biWidth, height, 1, 32, nullptr);
    if (!bm)
        return nullptr;
    SetDIBits(nullptr, bm, 0, UINT(height), bytes.data() + pixels, reinterpret_cast<const BITMAPINFO*>(info.data()),
              DIB_RGB_COLORS);
    return bm;
}

}  // namespace corvane::gdi

HICON CreateIconIndirect(ICONINFO* info)
{
    // A mask is required. Without a colour bitmap, the mask must be at least two rows tall.
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mask = copySurface(info->hbmMask);
    std::shared_ptr<Surface> color;
    if (info->hbmColor) {
        // A colour handle that is given but not a bitmap fails with ERROR_INVALID_HANDLE.
        color = copySurface(info->hbmColor);
        if (!color) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    if (!mask || (!color && mask->height() < 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The mask is kept one bit deep whatever the caller passed.
    if (!mask->isMonochrome()) {
        auto mono = Surface::create(mask->width(), mask->height(), Surface::Format::Monochrome);
        if (!mono)
            return nullptr;
        for (int y = 0; y < mask->height(); ++y)
            for (int x = 0; x < mask->width(); ++x)
                mono->scanline(y)[x] = (mask->scanline(y)[x] & 0xffffff) == 0xffffff ? 0xffffffu : 0u;
        mask = mono;
    }
    // Sizes are compared after the mask conversion, which keeps the size unchanged.
    if (color && (color->width() != mask->width() || color->height() != mask->height())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (color && color->isMonochrome()) {
        // The monochrome colour bitmap is widened by copying its values into a default-format
        // surface.
        auto c = Surface::create(color->width(), color->height());
        if (!c)
            return nullptr;
        for (int y = 0; y < color->height(); ++y)
            std::copy(color->scanline(y), color->scanline(y) + color->width(), c->scanline(y));
        color = c;
    }
    // The icon owns copies, so the caller still owns, and must delete, the bitmaps passed in.
    return Icon::add(std::make_unique<Icon>(std::move(color), std::move(mask), info->fIcon != FALSE,
                                            Point{int(info->xHotspot), int(info->yHotspot)}));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    Icon* i = Icon::get(icon);
    if (!i || !info) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ICONINFO out{};
    out.fIcon = i->isIcon() ? TRUE : FALSE;
    // Icons report their centre as hot spot, as on the platform.
    out.xHotspot = DWORD(i->isIcon() ? i->width() / 2 : i->hotSpot().x);
    out.yHotspot = DWORD(i->isIcon() ? i->height() / 2 : i->hotSpot().y);
    // New bitmaps that the caller owns.
    out.hbmMask = bitmapFrom(i->mask());
    out.hbmColor = i->color() ? bitmapFrom(*i->color()) : nullptr;
    // If a copy failed, whatever was created is deleted and info is left untouched.
    if (!out.hbmMask || (i->color() && !out.hbmColor)) {
        DeleteObject(out.hbmMask);
        DeleteObject(out.hbmColor);
        return FALSE;
    }
    *info = out;
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    if (!Icon::destroy(icon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Cursors are Icon objects too, so the same destroy applies.
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

HICON CopyIcon(HICON icon)
{
    Icon* i = Icon::get(icon);
    if (!i)
        return nullptr;
    // A copy is made by scaling to the icon's own size.
    return Icon::add(i->scaled(i->width(), i->height()));
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker, UINT flags)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    Icon* i = Icon::get(icon);
    if (!s || !i) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A zero size means 32 with DI_DEFAULTSIZE, otherwise the icon's own size.
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : i->width();
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : i->height();
    Rect dst = Rect::fromSize(x, y, cx, cy);
    if (flicker) {
        // Drawing off screen first only saves flicker; the pixels are the same
        // as filling the area with the brush and drawing on top.
        RECT r = dst.toRECT();
        // Goes through FillRect, so a system colour index plus one works here as well.
        FillRect(hdc, &r, flicker);
    }
    Painter p = dc->painter(*s);
    // The flags go to Icon::draw unchanged; the frame-step argument is ignored.
    i->draw(p, dst, flags);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    // DrawIcon always draws at the default size of 32.
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags)
{
    HANDLE result = nullptr;
    // The original is destroyed with LR_COPYDELETEORG only when the copy succeeded.
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        Icon* i = Icon::get(static_cast<HICON>(image));
        if (!i)
            return nullptr;
        if (cx == 0)
            cx = (flags & LR_DEFAULTSIZE) ? kDefaultIconSize : i->width();
        if (cy == 0)
            cy = (flags & LR_DEFAULTSIZE) ? kDefaultIconSize : i->height();
        result = Icon::add(i->scaled(cx, cy));
        if (result && (flags & LR_COPYDELETEORG))
            DestroyIcon(static_cast<HICON>(image));
    } else if (type == IMAGE_BITMAP) {
        auto* bm = GdiObjects::getAs<Bitmap>(image, ObjectKind::Bitmap);
        if (!bm)
            return nullptr;
        const Surface& src = bm->surface();
        if (cx == 0)
            cx = src.width();
        if (cy == 0)
            cy = src.height();
        // LR_MONOCHROME forces a one-bit copy; otherwise the copy keeps the source's format.
        auto out = Surface::create(cx, cy, (flags & LR_MONOCHROME) ? Surface::Format::Monochrome : src.format());
        if (!out)
            return nullptr;
        Painter p(*out);
        // 0xCC is SRCCOPY; the whole source is stretched to cx by cy, and the black-and-white
        // BlitColors are used for any depth conversion.
        p.blit(Rect{0, 0, cx, cy}, src, src.rect(), 0xCC, nullptr,
               BlitColors{Color(0, 0, 0), Color(255, 255, 255), Color(255, 255, 255)});
        // LR_CREATEDIBSECTION only sets the DIB flag on the copy.
        result = GdiObjects::add(std::make_unique<Bitmap>(std::move(out), (flags & LR_CREATEDIBSECTION) != 0));
        if (result && (flags & LR_COPYDELETEORG))
            DeleteObject(image);
    }
    return result;
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only icons and cursors get the default 32 for a zero size; bitmaps keep 0, which means their
    // natural size.
    if (type != IMAGE_BITMAP && (flags & LR_DEFAULTSIZE)) {
        if (cx == 0)
            cx = kDefaultIconSize;
        if (cy == 0)
            cy = kDefaultIconSize;
    }
    // Without LR_SHARED, every call creates a new object.
    if (!(flags & LR_SHARED))
        return loadUncached(instance, name, type, cx, cy, flags);
    SharedKey key{instance, nameKey(name), type, cx, cy};
    auto& cache = sharedImages();
    if (auto it = cache.find(key); it != cache.end()) {
        // A cached handle may have been destroyed since it was cached, so it is checked for its
        // type; a dead entry is dropped and the image reloaded.
        bool alive = type == IMAGE_BITMAP ? GdiObjects::get(it->second) != nullptr
                                          : Icon::get(static_cast<HICON>(it->second)) != nullptr;
        if (alive)
            return it->second;
        cache.erase(it);
    }
    HANDLE h = loadUncached(instance, name, type, cx, cy, flags);
    if (h) {
        // Only icons and cursors are marked shared; bitmaps are cached but not marked.
        if (type != IMAGE_BITMAP)
            Icon::get(static_cast<HICON>(h))->markShared();
        cache[key] = h;
    }
    return h;
}

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    return LoadImageA(instance, name, type, cx, cy, flags);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    // Shared and default-sized, so repeated calls for one name return the same handle.
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return LoadIconA(instance, name); }

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    // Flags 0: never cached, so each call makes a new bitmap.
    return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) { return LoadBitmapA(instance, name); }
