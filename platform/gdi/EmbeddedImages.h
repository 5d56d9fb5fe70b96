#pragma once
// Images a program carries in its own code (icons, cursors, bitmaps embedded
// at build time), found by LoadImage / LoadIcon / LoadCursor / LoadBitmap when
// the instance handle is not a module loaded from a file (the program's own
// instance, or null).
//
// Program code registers each image once at start:
//   EmbeddedImages::add(IMAGE_ICON, 128, EmbeddedImages::fromIcoBytes(kAppIcon));
// A factory makes a fresh handle at the size asked (0 x 0 = the image's own size).

#include "platform/base/WinTypes.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <functional>
#include <span>

namespace corvane::pe {
class IconImage;
}

namespace corvane::gdi {

class EmbeddedImages {
public:
    using Factory = std::function<HANDLE(int cx, int cy)>;

    static void add(UINT type, WORD id, Factory factory);
    static void clear();
    // A new handle from the registered factory, or null when none is registered.
    static HANDLE make(UINT type, WORD id, int cx, int cy);

    // An icon (or a cursor with the given hot spot, in image pixels) from the
    // bytes of an .ico file. The bytes must outlive the registration (static data).
    static Factory fromIcoBytes(std::span<const std::uint8_t> ico, bool cursor = false, Point hotSpot = {});
    // A bitmap from the bytes of a .bmp file (static data).
    static Factory fromBmpBytes(std::span<const std::uint8_t> bmp);
};

// An HICON made from a decoded icon image; null on failure.
HICON CreateIconFromImage(const corvane::pe::IconImage& image, bool isIcon, Point hotSpot);
// An HBITMAP (32 bits) from a packed DIB (header, colour table, pixels) or a .bmp file; null when malformed.
HBITMAP CreateBitmapFromDib(std::span<const std::uint8_t> bytes, bool hasFileHeader);

}  // namespace corvane::gdi
