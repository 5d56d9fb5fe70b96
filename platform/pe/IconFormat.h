#pragma once
// On-disk structures of icons, with the format's field names, in the style of
// PeFormat.h: an .ico file's directory (ICONDIR and its 16-byte entries), a
// module's group icon resource (GRPICONDIR and its 14-byte entries, packed on
// 2-byte boundaries) and the BITMAPINFOHEADER an icon image starts with.
// Both directories share the 6-byte header.

#include "platform/base/LittleEndian.h"

#include <cstdint>

namespace corvane::pe {

constexpr std::uint16_t ICON_DIR_TYPE_ICON = 1;

struct IconDirHeader {
    le16 idReserved;  // 0
    le16 idType;      // 1 for icons
    le16 idCount;
};
static_assert(sizeof(IconDirHeader) == 6);

// The fields both entry forms share; a 0 width or height stands for 256.
struct IconDirEntryCommon {
    std::uint8_t bWidth;
    std::uint8_t bHeight;
    std::uint8_t bColorCount;
    std::uint8_t bReserved;
    le16 wPlanes;
    le16 wBitCount;
    le32 dwBytesInRes;
};
static_assert(sizeof(IconDirEntryCommon) == 12);

struct IconFileDirEntry {
    IconDirEntryCommon common;
    le32 dwImageOffset;  // where the image starts in the file
};
static_assert(sizeof(IconFileDirEntry) == 16);

struct GroupIconDirEntry {
    IconDirEntryCommon common;
    le16 nId;  // the RT_ICON resource holding the image
};
static_assert(sizeof(GroupIconDirEntry) == 14);

struct BitmapInfoHeader {
    le32 biSize;
    le32 biWidth;   // signed
    le32 biHeight;  // signed; an icon's covers its colour and mask rows
    le16 biPlanes;
    le16 biBitCount;
    le32 biCompression;
    le32 biSizeImage;
    le32 biXPelsPerMeter;
    le32 biYPelsPerMeter;
    le32 biClrUsed;
    le32 biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

}  // namespace corvane::pe
