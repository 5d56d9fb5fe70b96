/*
 * Converts between surfaces and PNG files through libpng. write streams each scanline as packed
 * 8-bit RGB, and read checks the 8-byte signature, has libpng expand any colour type to 8-bit
 * RGBA, then packs each pixel through Color into a new surface. Both install handlers that jump
 * back to a setjmp point instead of printing. Both free the libpng structures and close the file
 * on every path, so callers only ever see a bool or a null pointer.
 */
#include "platform/gdi/PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace corvane::gdi::PngFile {

namespace {
// libpng reports through these; failures come back as a null result or false,
// so nothing is printed.
void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// Deleter for the unique_ptr below. It skips a null FILE and ignores fclose's result, which is why
// write closes the file itself.
struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool write(const Surface& surface, const std::string& path)
{
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    // Creation can fail with a null struct. The info struct is only tried when png exists, so the
    // single check on info covers both failures.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // One packed RGB row, three bytes per pixel, reused for every scanline; a 640-pixel-wide
    // surface needs 1920 bytes.
    std::vector<png_byte> row(std::size_t(surface.width()) * 3);
    bool ok = false;
    // setjmp returns 0 on the first pass. quietError's png_longjmp comes back here with 1, leaving
    // ok false so the file is deleted below.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f.get());
        png_set_IHDR(png, info, png_uint_32(surface.width()), png_uint_32(surface.height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < surface.height(); ++y) {
            const std::uint32_t* line = surface.scanline(y);
            for (int x = 0; x < surface.width(); ++x) {
                // Red is taken from bits 16-23, green from 8-15 and blue from 0-7, and the top
                // byte is dropped: 0xFF336699 writes 0x33, 0x66, 0x99.
                row[std::size_t(x) * 3] = png_byte(line[x] >> 16);
                row[std::size_t(x) * 3 + 1] = png_byte(line[x] >> 8);
                row[std::size_t(x) * 3 + 2] = png_byte(line[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fflush(f.get()) != 0)
        ok = false;
    // release takes the FILE out of the unique_ptr so it is closed exactly once, here, where a
    // failing close can still mark the write as failed.
    if (std::fclose(f.release()) != 0)
        ok = false;
    // A failed write leaves no partial file at path.
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

std::shared_ptr<Surface> read(const std::string& path)
{
    File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return nullptr;
    png_byte sig[8];
    // Fewer than 8 bytes or a wrong signature means not a PNG; this is checked before any libpng
    // state exists.
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Everything with a destructor lives outside the setjmp scope.
    std::shared_ptr<Surface> result;
    std::vector<png_bytep> rows;
    std::vector<png_byte> pixels;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f.get());
        // The 8 signature bytes were already consumed by fread above, so libpng must not expect
        // them again.
        png_set_sig_bytes(png, 8);
        // Images wider or taller than 16384 make libpng raise an error while reading the header,
        // which ends in a null result.
        png_set_user_limits(png, 16384, 16384);
        png_read_info(png, info);
        // Everything becomes 8-bit RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        // Lets png_read_image de-interlace interlaced images into full rows.
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const int w = int(png_get_image_width(png, info));
        const int h = int(png_get_image_height(png, info));
        result = Surface::create(w, h);
        // After the transforms a row must be exactly 4 bytes per pixel, e.g. 400 bytes for width
        // 100. Any other layout, or Surface::create refusing the size, gives null.
        if (result && png_get_rowbytes(png, info) == std::size_t(w) * 4) {
            rows.resize(std::size_t(h));
            pixels.resize(std::size_t(w) * std::size_t(h) * 4);
            for (int y = 0; y < h; ++y)
                rows[std::size_t(y)] = pixels.data() + std::size_t(y) * std::size_t(w) * 4;
            png_read_image(png, rows.data());
            for (int y = 0; y < h; ++y) {
                std::uint32_t* out = result->scanline(y);
                const png_byte* in = rows[std::size_t(y)];
                for (int x = 0; x < w; ++x)
                    out[x] = Color(in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]).value();
            }
        } else {
            result.reset();
        }
    } else {
        // Reached only after a libpng error while reading.
        result.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

}  // namespace corvane::gdi::PngFile
