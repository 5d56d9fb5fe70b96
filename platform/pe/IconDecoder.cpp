/*
 * Decodes a single icon image into an IconImage, choosing the path from the PNG signature at its
 * start. A DIB goes through parseDib, which checks the header and the extent of every section
 * against the bytes and records the offsets in a DibLayout. decodeDib then expands the pixels
 * top-down into 0xAARRGGBB values plus the AND mask, and derives alpha from the mask when the
 * pixels carry none. A PNG's IHDR is checked by probePng before libpng's simplified API decodes it
 * to BGRA; pixels with zero alpha are marked in the mask. The probe entry runs only the header
 * checks.
 */
#include "platform/pe/IconDecoder.h"

#include "platform/base/ByteReader.h"
#include "platform/pe/IconFormat.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace corvane::pe {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
constexpr std::uint32_t kBiRgb = 0;
// BITMAPINFOHEADER; V4/V5 headers are longer supersets.
constexpr std::uint32_t kInfoHeaderSize = sizeof(BitmapInfoHeader);

// Inputs shorter than the signature fall through to the DIB path, where they fail as Truncated
// because they cannot hold 40 header bytes.
bool isPng(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= kPngSignature.size() &&
           std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

// The parts of a BITMAPINFOHEADER the decoder needs, validated against the
// bytes: every offset below lies inside them.
struct DibLayout {
    int width = 0;
    int height = 0;  // of the image, half the header's
    int bitCount = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteCount = 0;
    std::size_t xorOffset = 0;
    std::size_t xorStride = 0;
    std::size_t andOffset = 0;
    std::size_t andStride = 0;
};

std::optional<DibLayout> parseDib(std::span<const std::uint8_t> bytes, IconError* error)
{
    if (bytes.size() < kInfoHeaderSize) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    // The length check above makes this fixed-size read land inside the bytes.
    const auto header = *ByteReader(bytes).get<BitmapInfoHeader>(0);
    const std::uint32_t headerSize = header.biSize;
    if (headerSize < kInfoHeaderSize) {
        // Covers the 12-byte core header, which icons never use in practice.
        setIconError(error, headerSize == 12 ? IconError::UnsupportedFormat : IconError::BadImageHeader);
        return std::nullopt;
    }
    // A longer V4 or V5 header must still fit. The palette starts where the header ends, whatever
    // its size.
    if (headerSize > bytes.size()) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    // Read as signed, so a field such as 0xfffffffc becomes -4 and fails the sign check below.
    const auto width = static_cast<std::int32_t>(header.biWidth.value());
    const auto fullHeight = static_cast<std::int32_t>(header.biHeight.value());
    const int bitCount = header.biBitCount;
    const std::uint32_t compression = header.biCompression;
    const std::uint32_t clrUsed = header.biClrUsed;

    // The height covers the colour rows and the mask rows; icons are stored
    // bottom-up, so a negative height is as wrong as a zero one.
    if (width <= 0 || fullHeight < 2) {
        setIconError(error, IconError::BadImageHeader);
        return std::nullopt;
    }
    // Example: a 32 x 32 icon stores 64 here and yields 32 image rows. An odd value such as 5
    // yields 2.
    const int height = fullHeight / 2;
    if (width > IconImage::kMaxDimension || height > IconImage::kMaxDimension) {
        setIconError(error, IconError::TooLarge);
        return std::nullopt;
    }
    if (compression != kBiRgb) {
        setIconError(error, IconError::UnsupportedFormat);
        return std::nullopt;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        // Sixteen bits is a real depth that this decoder does not handle, so it reports
        // UnsupportedFormat. Any other value means a broken header.
        setIconError(error, bitCount == 16 ? IconError::UnsupportedFormat : IconError::BadImageHeader);
        return std::nullopt;
    }

    DibLayout d;
    d.width = width;
    d.height = height;
    d.bitCount = bitCount;
    d.paletteOffset = headerSize;
    if (bitCount <= 8) {
        // A zero clrUsed means the full table of 2, 16 or 256 entries. Example: a 4-bit image with
        // clrUsed 5 carries 5 entries (20 bytes), and indexes 5 to 15 read as zero.
        const std::uint32_t full = 1u << bitCount;
        if (clrUsed > full) {
            setIconError(error, IconError::BadImageHeader);
            return std::nullopt;
        }
        d.paletteCount = clrUsed == 0 ? full : clrUsed;
    } else {
        // A colour table is allowed before true-colour pixels as a display
        // hint; it is skipped but still takes room.
        if (clrUsed > 256) {
            setIconError(error, IconError::BadImageHeader);
            return std::nullopt;
        }
        d.paletteCount = clrUsed;
    }
    const std::uint64_t paletteBytes = static_cast<std::uint64_t>(d.paletteCount) * 4;
    // Widths and heights are at most kMaxDimension, so these cannot overflow.
    const std::uint64_t xorStride = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) /
                                    32 * 4;
    // Rows are padded to 32 bits. Example: width 13 at 4 bits gives (52 + 31) / 32 * 4 = 8 bytes
    // per colour row, and (13 + 31) / 32 * 4 = 4 bytes per mask row.
    const std::uint64_t andStride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height);
    // Palette, colour rows and mask rows are checked in order, each starting where the one before
    // ends. This keeps the size_t casts below, and every pointer decodeDib forms, inside the
    // bytes.
    if (!inRange(bytes.size(), headerSize, paletteBytes) ||
        !inRange(bytes.size(), headerSize + paletteBytes, xorStride * rows) ||
        !inRange(bytes.size(), headerSize + paletteBytes + xorStride * rows, andStride * rows)) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    d.xorOffset = static_cast<std::size_t>(headerSize + paletteBytes);
    d.xorStride = static_cast<std::size_t>(xorStride);
    d.andOffset = static_cast<std::size_t>(d.xorOffset + xorStride * rows);
    d.andStride = static_cast<std::size_t>(andStride);
    return d;
}

// Takes the bytes in DIB order, blue first, and packs them as 0xAARRGGBB.
std::uint32_t bgrToArgb(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | b;
}

std::optional<IconImage> decodeDib(std::span<const std::uint8_t> bytes, IconError* error)
{
    const auto d = parseDib(bytes, error);
    if (!d)
        return std::nullopt;
    auto image = IconImage::create(d->width, d->height);
    if (!image) {
        setIconError(error, IconError::TooLarge);
        return std::nullopt;
    }

    // Palette colours with opaque alpha; indexes past the palette read black.
    std::array<std::uint32_t, 256> palette{};
    // Entries are stored blue, green, red, reserved. The reserved byte is dropped and alpha is
    // left zero until the mask pass. A true-colour hint table is also read here, but no pixel
    // indexes it.
    for (std::size_t i = 0; i < d->paletteCount && i < palette.size(); ++i) {
        const std::size_t off = d->paletteOffset + i * 4;
        palette[i] = bgrToArgb(bytes[off], bytes[off + 1], bytes[off + 2], 0);
    }

    bool anyAlpha = false;
    for (int y = 0; y < d->height; ++y) {
        // Rows are stored bottom-up.
        const std::size_t srcRow = static_cast<std::size_t>(d->height - 1 - y);
        const std::uint8_t* xorRow = bytes.data() + d->xorOffset + srcRow * d->xorStride;
        const std::uint8_t* andRow = bytes.data() + d->andOffset + srcRow * d->andStride;
        auto out = image->scanline(y);
        auto mask = image->maskScanline(y);
        for (int x = 0; x < d->width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            std::uint32_t p = 0;
            switch (d->bitCount) {
            // Pixels sit most significant bits first. At 1 bit, x = 2 is bit 5 of byte 0; at 4
            // bits, an even x takes the high nibble.
            case 1: p = palette[(xorRow[ux / 8] >> (7 - ux % 8)) & 1]; break;
            case 4: p = palette[(xorRow[ux / 2] >> (ux % 2 ? 0 : 4)) & 0xf]; break;
            case 8: p = palette[xorRow[ux]]; break;
            case 24: p = bgrToArgb(xorRow[ux * 3], xorRow[ux * 3 + 1], xorRow[ux * 3 + 2], 0); break;
            case 32:
                p = bgrToArgb(xorRow[ux * 4], xorRow[ux * 4 + 1], xorRow[ux * 4 + 2], xorRow[ux * 4 + 3]);
                // A single nonzero alpha byte anywhere makes the whole image count as carrying
                // alpha.
                anyAlpha = anyAlpha || (p >> 24) != 0;
                break;
            }
            out[ux] = p;
            // A set AND bit marks the pixel as transparent.
            mask[ux] = (andRow[ux / 8] >> (7 - ux % 8)) & 1;
        }
    }

    // Without real alpha (every 32-bit alpha byte zero counts as none, as
    // older icons were written), the mask decides what is opaque.
    image->setHasAlpha(anyAlpha);
    // Colour is kept under transparent pixels; only alpha changes, to 0xff where the mask bit is 0
    // and to 0 where it is 1.
    if (!anyAlpha) {
        for (int y = 0; y < d->height; ++y) {
            auto out = image->scanline(y);
            auto mask = image->maskScanline(y);
            for (std::size_t x = 0; x < out.size(); ++x)
                out[x] = (out[x] & 0x00ffffffu) | (mask[x] ? 0u : 0xff000000u);
        }
    }
    return image;
}

std::optional<IconImageInfo> probePng(std::span<const std::uint8_t> bytes, IconError* error)
{
    // Signature, then the IHDR chunk: length, "IHDR", width, height, bit
    // depth, colour type.
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        setIconError(error, IconError::BadPng);
        return std::nullopt;
    }
    const ByteReader r(bytes);
    const std::uint32_t width = *r.be32(16);
    const std::uint32_t height = *r.be32(20);
    const int depth = bytes[24];
    const int colourType = bytes[25];
    if (width == 0 || height == 0) {
        setIconError(error, IconError::BadPng);
        return std::nullopt;
    }
    if (width > static_cast<std::uint32_t>(IconImage::kMaxDimension) ||
        height > static_cast<std::uint32_t>(IconImage::kMaxDimension)) {
        setIconError(error, IconError::TooLarge);
        return std::nullopt;
    }
    int channels = 1;
    switch (colourType) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey + alpha
    case 6: channels = 4; break;  // RGBA
    default: setIconError(error, IconError::BadPng); return std::nullopt;
    }
    IconImageInfo info;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    // Channels times depth, capped at 32. Example: RGBA at depth 16 gives 64 and reports 32; a
    // palette image at depth 8 reports 8.
    info.bitCount = std::min(32, channels * depth);
    info.png = true;
    return info;
}

std::optional<IconImage> decodePng(std::span<const std::uint8_t> bytes, IconError* error)
{
    // Checking the header first keeps a hostile size from reaching libpng's
    // allocation.
    const auto info = probePng(bytes, error);
    if (!info)
        return std::nullopt;

    png_image png;
    std::memset(&png, 0, sizeof png);
    // The simplified API needs a zeroed control structure with its version set before any call.
    png.version = PNG_IMAGE_VERSION;
    // The simplified API contains libpng's longjmp-based errors inside itself.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png_image_free(&png);
        setIconError(error, IconError::BadPng);
        return std::nullopt;
    }
    // libpng's own reading of the header must agree with the probed sizes. This means the buffer
    // below is sized only from dimensions that passed the kMaxDimension check.
    if (png.width != static_cast<png_uint_32>(info->width) || png.height != static_cast<png_uint_32>(info->height)) {
        png_image_free(&png);
        setIconError(error, IconError::BadPng);
        return std::nullopt;
    }
    // BGRA output puts each pixel's bytes in the order bgrToArgb takes, whatever the file's colour
    // type. With row stride 0 in the call below, rows are width * 4 bytes apart, which is what the
    // copy loop assumes.
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&png);
        setIconError(error, IconError::BadPng);
        return std::nullopt;
    }

    auto image = IconImage::create(info->width, info->height);
    if (!image) {
        setIconError(error, IconError::TooLarge);
        return std::nullopt;
    }
    for (int y = 0; y < info->height; ++y) {
        const std::uint8_t* row = buffer.data() +
                                  static_cast<std::size_t>(y) * static_cast<std::size_t>(info->width) * 4;
        auto out = image->scanline(y);
        auto mask = image->maskScanline(y);
        for (std::size_t x = 0; x < out.size(); ++x) {
            out[x] = bgrToArgb(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
            // PNG images carry no mask; fully transparent pixels stand for it.
            mask[x] = row[x * 4 + 3] == 0 ? 1 : 0;
        }
    }
    // Set for every PNG, whether it is opaque or not.
    image->setHasAlpha(true);
    return image;
}

}  // namespace

// For a DIB this runs every range check that decoding runs, but reads no pixels. The reported
// height is the image's, half the header field.
std::optional<IconImageInfo> probeIconImage(std::span<const std::uint8_t> bytes, IconError* error)
{
    if (isPng(bytes))
        return probePng(bytes, error);
    const auto d = parseDib(bytes, error);
    if (!d)
        return std::nullopt;
    IconImageInfo info;
    info.width = d->width;
    info.height = d->height;
    info.bitCount = d->bitCount;
    return info;
}

// Inputs that start with the PNG signature go to libpng; every other input is treated as a DIB.
std::optional<IconImage> decodeIconImage(std::span<const std::uint8_t> bytes, IconError* error)
{
    if (isPng(bytes))
        return decodePng(bytes, error);
    return decodeDib(bytes, error);
}

}  // namespace corvane::pe
