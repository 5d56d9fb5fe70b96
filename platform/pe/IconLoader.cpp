/*
 * Loads an icon from an .ico held in memory, an .ico on disk or a group icon resource, and all
 * three paths end in loadFromDirectory. The entry points differ only in how a directory entry's
 * index becomes image bytes. For a file, the bytes run from the entry's offset to the end of the
 * file; for a group, they come from the caller's resource source, looked up by the entry's id.
 * loadFromDirectory lets the directory pick an entry by probing candidates' own headers, then
 * decodes and scales it. Every failure goes to the optional error out-parameter through
 * setIconError.
 */
#include "platform/pe/IconLoader.h"

#include "platform/pe/IconDecoder.h"
#include "platform/pe/IconDirectory.h"

#include <fstream>
#include <vector>

namespace corvane::pe {

namespace {

using ImageBytes = std::function<std::optional<std::span<const std::uint8_t>>(std::size_t index)>;

// Zero is allowed and means "the chosen image's own size". The check runs before any parsing, so a
// bad request reports BadSize even when the icon itself is fine.
bool validRequest(int width, int height)
{
    return width >= 0 && height >= 0 && width <= IconImage::kMaxDimension && height <= IconImage::kMaxDimension;
}

// Choose, decode and scale, given a way to find each entry's bytes.
std::optional<IconImage> loadFromDirectory(const IconDirectory& dir, const ImageBytes& bytesOf, int width, int height,
                                           IconError* error)
{
    // The first reason an image was passed over explains a total failure.
    IconError firstError = IconError::None;
    // choose probes candidates through this callback, and a nullopt passes an entry over. Only the
    // first failure is kept, so later ones can't overwrite it.
    const auto chosen = dir.choose(width, height, [&](std::size_t index) -> std::optional<IconImageInfo> {
        IconError e = IconError::None;
        std::optional<IconImageInfo> info;
        if (const auto bytes = bytesOf(index))
            info = probeIconImage(*bytes, &e);
        else
            e = dir.kind() == IconDirectory::Kind::Group ? IconError::ResourceNotFound : IconError::ImageOutOfBounds;
        if (!info && firstError == IconError::None)
            firstError = e;
        return info;
    });
    // If no probe failed, firstError is still None, and that is what gets reported.
    if (!chosen) {
        setIconError(error, firstError);
        return std::nullopt;
    }
    // The probe's span is not kept, so the bytes are fetched again, which repeats the resource
    // lookup for a group.
    const auto bytes = bytesOf(*chosen);
    if (!bytes) {
        setIconError(error, IconError::ResourceNotFound);
        return std::nullopt;
    }
    // decodeIconImage sets the error itself on failure.
    auto image = decodeIconImage(*bytes, error);
    if (!image)
        return std::nullopt;
    // Each dimension falls back to the image's own size on its own. A 64 x 0 request on a 48 x 48
    // image gives 64 x 48.
    const int w = width > 0 ? width : image->width();
    const int h = height > 0 ? height : image->height();
    auto result = image->scaled(w, h);
    if (!result)
        setIconError(error, IconError::BadSize);
    return result;
}

}  // namespace

std::optional<IconImage> loadIconFromIcoBytes(std::span<const std::uint8_t> file, int width, int height,
                                              IconError* error)
{
    if (!validRequest(width, height)) {
        setIconError(error, IconError::BadSize);
        return std::nullopt;
    }
    const auto dir = IconDirectory::parseFile(file, error);
    if (!dir)
        return std::nullopt;
    // Captures dir and file by reference and lives only for this call. An offset equal to
    // file.size() counts as outside. The entry's declared byte count is never read.
    const ImageBytes bytesOf = [&](std::size_t index) -> std::optional<std::span<const std::uint8_t>> {
        const std::uint32_t off = dir->entries()[index].imageOffset;
        if (off >= file.size())
            return std::nullopt;
        return file.subspan(off);
    };
    return loadFromDirectory(*dir, bytesOf, width, height, error);
}

std::optional<IconImage> loadIconFromIcoFile(const std::string& path, int width, int height, IconError* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setIconError(error, IconError::FileUnreadable);
        return std::nullopt;
    }
    // A look at the header first, so that any other file dropped on a field
    // is turned away without reading it all.
    std::vector<std::uint8_t> head(IconDirectory::kHeaderSize);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A short read is an I/O error when bad() is set; otherwise the file is simply shorter than a
    // header.
    if (static_cast<std::size_t>(in.gcount()) != head.size()) {
        setIconError(error, in.bad() ? IconError::FileUnreadable : IconError::Truncated);
        return std::nullopt;
    }
    IconError headError = IconError::None;
    // A real icon's header parsed alone fails only as Truncated, because its entries lie past the
    // header. Any other error, such as NotAnIcon, ends the load here.
    if (!IconDirectory::parseFile(head, &headError) && headError != IconError::Truncated) {
        setIconError(error, headError);
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) {
        setIconError(error, IconError::FileUnreadable);
        return std::nullopt;
    }
    // This is checked before the buffer is allocated, so a huge or sparse file is never read in.
    if (static_cast<std::uintmax_t>(end) > kMaxIconFileSize) {
        setIconError(error, IconError::TooLarge);
        return std::nullopt;
    }
    std::vector<std::uint8_t> file(static_cast<std::size_t>(end));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A short read at this point means the file changed under us, so it is reported as
    // FileUnreadable rather than Truncated.
    if (static_cast<std::size_t>(in.gcount()) != file.size()) {
        setIconError(error, IconError::FileUnreadable);
        return std::nullopt;
    }
    // The directory is parsed again, this time from the whole file.
    return loadIconFromIcoBytes(file, width, height, error);
}

std::optional<IconImage> loadIconFromGroup(std::span<const std::uint8_t> group, const IconResourceSource& source,
                                           int width, int height, IconError* error)
{
    if (!validRequest(width, height)) {
        setIconError(error, IconError::BadSize);
        return std::nullopt;
    }
    const auto dir = IconDirectory::parseGroup(group, error);
    if (!dir)
        return std::nullopt;
    // The spans that source returns must stay valid until loadFromDirectory returns.
    const ImageBytes bytesOf = [&](std::size_t index) { return source(dir->entries()[index].resourceId); };
    return loadFromDirectory(*dir, bytesOf, width, height, error);
}

}  // namespace corvane::pe
