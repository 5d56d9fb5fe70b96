#pragma once
// Shortcut files in the shell link binary format: a 76-byte header, an
// optional target item list, an optional link info block (local base path,
// common path suffix, network share) and optional counted strings (name,
// relative path, working folder, arguments, icon location).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane::shell {

struct ShellLinkData {
    std::uint32_t linkFlags = 0;
    std::uint32_t fileAttributes = 0;
    std::string localBasePath;     // link info: "C:\\Program Files\\"
    std::string commonPathSuffix;  // link info: appended to the base path or the share
    std::string netName;           // link info: "\\\\server\\share"
    std::string name;              // the strings, UTF-8
    std::string relativePath;
    std::string workingDir;
    std::string arguments;
    std::string iconLocation;

    // The target as the link records it: base path + suffix, or share +
    // "\\" + suffix; empty when the link holds no link info.
    std::string targetPath() const;
};

class ShellLink {
public:
    // Link flags of the header.
    static constexpr std::uint32_t HasLinkTargetIDList = 0x00000001;
    static constexpr std::uint32_t HasLinkInfo = 0x00000002;
    static constexpr std::uint32_t HasName = 0x00000004;
    static constexpr std::uint32_t HasRelativePath = 0x00000008;
    static constexpr std::uint32_t HasWorkingDir = 0x00000010;
    static constexpr std::uint32_t HasArguments = 0x00000020;
    static constexpr std::uint32_t HasIconLocation = 0x00000040;
    static constexpr std::uint32_t IsUnicode = 0x00000080;
    static constexpr std::uint32_t ForceNoLinkInfo = 0x00000100;

    static constexpr std::size_t HeaderSize = 0x4C;

    // Parses the bytes of a shortcut file; nullopt when they are not one or
    // any recorded offset or length leaves the buffer.
    static std::optional<ShellLinkData> parse(std::span<const std::uint8_t> bytes);

    // Reads and parses a file (at most a few megabytes are read: real
    // shortcuts are small).
    static std::optional<ShellLinkData> load(const std::string& path);

    // The host path a shortcut at `linkPath` stands for: its relative path
    // (taken from the link's folder, '\\' turned into '/') when that names an
    // existing entry, else the recorded target path; nullopt when the file
    // can't be parsed or records no target.
    static std::optional<std::string> target(const std::string& linkPath);

    // The path in place of a shortcut: its target, or `linkPath` itself when
    // it can't be resolved.
    static std::string resolve(const std::string& linkPath);
};

}  // namespace corvane::shell
