/*
 * Parses shell link files into ShellLinkData and works out the path they point at. parse checks
 * the fixed header and class id, skips the item list, reads the link info block through
 * parseLinkInfo and then the counted strings in their fixed order, advancing one offset through
 * them; a failed length or offset check rejects the whole file. load adds a size cap and the file
 * read. target prefers an existing entry named by the relative path beside the link and otherwise
 * uses targetPath; resolve falls back further to the link path itself.
 */
#include "platform/shell/ShellLink.h"

#include "platform/base/ByteReader.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace corvane::shell {
namespace {

// Real shortcuts are a few kilobytes; anything far larger is not one.
constexpr std::size_t MaxLinkFileSize = 4u << 20;

// Link info flags.
constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x1;
constexpr std::uint32_t CommonNetworkRelativeLinkAndPathSuffix = 0x2;

// The class id every shell link header carries: {00021401-0000-0000-C000-000000000046}.
constexpr std::uint8_t LinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The link info block at `off`; false when it is malformed.
bool parseLinkInfo(const ByteReader& r, std::size_t off, ShellLinkData& out, std::size_t& next)
{
    // These optionals are empty when the read falls outside the data; the block must be at least
    // 0x1C bytes and lie in the data, and the header must be 0x1C bytes or more and fit inside the
    // block.
    auto size = r.u32(off);
    auto headerSize = r.u32(off + 4);
    auto flags = r.u32(off + 8);
    if (!size || !headerSize || !flags || *size < 0x1C || !r.has(off, *size) || *headerSize < 0x1C ||
        *headerSize > *size)
        return false;
    const std::size_t end = off + *size;
    // Set before the fields are read; the caller uses it only when true is returned.
    next = end;
    // Offsets inside the block are relative to its start and must stay inside it.
    auto field = [&](std::size_t at) -> std::optional<std::size_t> {
        // An offset field counts only if the header is long enough to hold it, and its value must
        // land inside the block: a 0x40-byte block rejects 0x40 and accepts 0x3F.
        if (at + 4 > *headerSize)
            return std::nullopt;
        auto v = r.u32(off + at);
        if (!v || *v >= *size)
            return std::nullopt;
        return off + *v;
    };
    // Headers of 0x24 bytes or more carry the wide-string offsets at 0x1C and 0x20.
    const bool unicodeOffsets = *headerSize >= 0x24;

    if (*flags & VolumeIDAndLocalBasePath) {
        std::optional<std::string> base;
        // The wide base path is preferred; a missing or unreadable one falls back to the byte
        // string at 0x10, whose absence fails the block.
        if (unicodeOffsets) {
            if (auto at = field(0x1C))
                base = r.wstring(*at, end);
        }
        if (!base) {
            auto at = field(0x10);
            if (!at)
                return false;
            base = r.cstring(*at, end);
        }
        if (!base)
            return false;
        out.localBasePath = *base;
    }
    if (*flags & CommonNetworkRelativeLinkAndPathSuffix) {
        auto at = field(0x14);
        if (!at)
            return false;
        const std::size_t netOff = *at;
        auto netSize = r.u32(netOff);
        auto netNameOffset = r.u32(netOff + 8);
        // The network block needs its 0x14-byte fixed part inside the link info and its name
        // offset inside itself.
        if (!netSize || !netNameOffset || *netSize < 0x14 || *netSize > end - netOff || *netNameOffset >= *netSize)
            return false;
        const std::size_t netEnd = netOff + *netSize;
        std::optional<std::string> net;
        // The wide name offset at 0x14 is consulted only when the name offset leaves room for that
        // field; otherwise, or when that read fails, the byte name is used.
        if (*netNameOffset > 0x14) {
            auto wideOffset = r.u32(netOff + 0x14);
            if (wideOffset && *wideOffset < *netSize && *netNameOffset >= 0x18)
                net = r.wstring(netOff + *wideOffset, netEnd);
        }
        if (!net)
            net = r.cstring(netOff + *netNameOffset, netEnd);
        if (!net)
            return false;
        out.netName = *net;
    }
    // Either kind of location takes a suffix, tried wide first and then as bytes.
    if (*flags & (VolumeIDAndLocalBasePath | CommonNetworkRelativeLinkAndPathSuffix)) {
        std::optional<std::string> suffix;
        if (unicodeOffsets) {
            if (auto at = field(0x20))
                suffix = r.wstring(*at, end);
        }
        if (!suffix) {
            if (auto at = field(0x18))
                suffix = r.cstring(*at, end);
        }
        // A missing suffix is an empty one: the base path then is the target.
        out.commonPathSuffix = suffix.value_or(std::string());
    }
    return true;
}

}  // namespace

std::string ShellLinkData::targetPath() const
{
    if (!localBasePath.empty())
        return localBasePath + commonPathSuffix;
    // Otherwise the network name takes a backslash before a non-empty suffix: name N and suffix
    // a.txt give N\a.txt.
    if (!netName.empty())
        return commonPathSuffix.empty() ? netName : netName + "\\" + commonPathSuffix;
    return std::string();
}

std::optional<ShellLinkData> ShellLink::parse(std::span<const std::uint8_t> bytes)
{
    ByteReader r(bytes);
    auto headerSize = r.u32(0);
    // The header size must equal HeaderSize exactly and the whole header must be present before
    // the class id and flags are read.
    if (!headerSize || *headerSize != HeaderSize || !r.has(0, HeaderSize))
        return std::nullopt;
    for (std::size_t i = 0; i < sizeof LinkClsid; ++i) {
        if (bytes[4 + i] != LinkClsid[i])
            return std::nullopt;
    }
    ShellLinkData out;
    out.linkFlags = *r.u32(0x14);
    out.fileAttributes = *r.u32(0x18);
    std::size_t off = HeaderSize;

    if (out.linkFlags & HasLinkTargetIDList) {
        // The item list is skipped: the link info and the strings carry the
        // target in a form the host can use.
        auto idListSize = r.u16(off);
        // A missing size field, or one running past the data, rejects the file; the list occupies
        // 2 + size bytes.
        if (!idListSize || !r.has(off + 2, *idListSize))
            return std::nullopt;
        off += 2 + static_cast<std::size_t>(*idListSize);
    }
    if (out.linkFlags & HasLinkInfo) {
        std::size_t next = off;
        ShellLinkData info;
        // A malformed link info block rejects the whole file.
        if (!parseLinkInfo(r, off, info, next))
            return std::nullopt;
        // The block is parsed even under ForceNoLinkInfo because its length is needed to reach the
        // strings; only its paths are dropped then.
        if (!(out.linkFlags & ForceNoLinkInfo)) {
            out.localBasePath = std::move(info.localBasePath);
            out.commonPathSuffix = std::move(info.commonPathSuffix);
            out.netName = std::move(info.netName);
        }
        off = next;
    }
    const bool unicode = out.linkFlags & IsUnicode;
    // The strings follow one another in exactly this order, so the table order is the file order;
    // a clear flag contributes no bytes.
    const std::pair<std::uint32_t, std::string*> strings[] = {
        {HasName, &out.name},           {HasRelativePath, &out.relativePath}, {HasWorkingDir, &out.workingDir},
        {HasArguments, &out.arguments}, {HasIconLocation, &out.iconLocation},
    };
    for (const auto& [flag, dest] : strings) {
        if (!(out.linkFlags & flag))
            continue;
        auto count = r.u16(off);
        if (!count)
            return std::nullopt;
        off += 2;
        // Counts are characters: a Unicode count of 5 spans 10 bytes, a byte-string count of 5
        // spans 5.
        const std::size_t bytesLen = static_cast<std::size_t>(*count) * (unicode ? 2 : 1);
        if (!r.has(off, bytesLen))
            return std::nullopt;
        if (unicode) {
            *dest = *r.utf16(off, *count);
        } else {
            auto s = r.span(off, bytesLen);
            // Byte strings are copied as they are, with no code-page conversion.
            dest->assign(reinterpret_cast<const char*>(s.data()), s.size());
        }
        off += bytesLen;
    }
    // Extra data blocks may follow; nothing in them is needed.
    return out;
}

std::optional<ShellLinkData> ShellLink::load(const std::string& path)
{
    std::error_code ec;
    // Directories, missing paths and filesystem errors all give nullopt.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Reading one byte past the cap tells an oversized file from one exactly at the cap without
    // asking for its size.
    std::vector<std::uint8_t> bytes(MaxLinkFileSize + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > MaxLinkFileSize)
        return std::nullopt;
    bytes.resize(got);
    return parse(bytes);
}

std::optional<std::string> ShellLink::target(const std::string& linkPath)
{
    auto link = load(linkPath);
    if (!link)
        return std::nullopt;
    if (!link->relativePath.empty()) {
        std::string rel = link->relativePath;
        // Backslashes become slashes so the relative path joins with the host's folder syntax.
        for (char& c : rel) {
            if (c == '\\')
                c = '/';
        }
        const auto slash = linkPath.find_last_of('/');
        // A link path with no slash is taken to sit in the current folder; one directly under the
        // root gives an empty folder and a candidate starting with a slash.
        const std::string folder = slash == std::string::npos ? std::string(".") : linkPath.substr(0, slash);
        const std::string candidate = (folder.empty() ? std::string() : folder) + "/" + rel;
        std::error_code ec;
        // For docs/a.lnk with relative path ..\b.txt the candidate is docs/../b.txt, returned as
        // b.txt when it exists.
        if (std::filesystem::exists(candidate, ec)) {
            // Keep the path tidy ("dir/./x" becomes "dir/x") without resolving
            // symbolic links the user may mean.
            return std::filesystem::path(candidate).lexically_normal().string();
        }
    }
    // Without an existing relative entry the link-info path is used, whether or not it exists on
    // the host.
    std::string t = link->targetPath();
    if (t.empty())
        return std::nullopt;
    return t;
}

std::string ShellLink::resolve(const std::string& linkPath)
{
    auto t = target(linkPath);
    // A path that yields no target, including one that isn't a link at all, comes back unchanged.
    return t ? *t : linkPath;
}

}  // namespace corvane::shell
