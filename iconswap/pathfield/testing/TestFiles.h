#pragma once
// Files on disk for the path field's tests: a scratch folder per test and
// shortcut (.lnk) files written from the format's documented layout.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::pathfield::testing {

namespace fs = std::filesystem;

// A fresh folder named after the running test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("corvane-pathfield-") + std::to_string(::getpid()) + "-" +
                           (info ? info->test_suite_name() : "x") + "-" + (info ? info->name() : "x");
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = fs::temp_directory_path() / name;
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with its trailing '/'.
    std::string str() const { return m_path.string() + "/"; }
    const fs::path& path() const { return m_path; }
    std::string file(const std::string& name, const std::string& content = "x") const
    {
        const fs::path p = m_path / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const fs::path p = m_path / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

private:
    fs::path m_path;
};

// A shortcut file (ANSI strings). `relativePath` is taken from the link's
// folder ("..\\icons\\a.ico"); `localBase` + `suffix` is the recorded target
// ("C:\\Program Files\\" + "corvane.exe").
inline std::vector<std::uint8_t> shortcutBytes(const std::string& relativePath, const std::string& localBase = {},
                                               const std::string& suffix = {})
{
    auto put16 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto put32 = [&](std::vector<std::uint8_t>& b, std::uint32_t v) {
        put16(b, v & 0xFFFF);
        put16(b, v >> 16);
    };
    auto set32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    };
    std::uint32_t flags = 0;
    if (!localBase.empty())
        flags |= 0x02;  // link info
    if (!relativePath.empty())
        flags |= 0x08;  // relative path
    // Header: size, class id, flags, attributes; the rest stays zero.
    std::vector<std::uint8_t> b(0x4C, 0);
    set32(b, 0, 0x4C);
    const std::uint8_t clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    for (std::size_t i = 0; i < 16; ++i)
        b[4 + i] = clsid[i];
    set32(b, 0x14, flags);
    set32(b, 0x18, 0x20);
    if (!localBase.empty()) {
        std::vector<std::uint8_t> li(0x1C, 0);
        set32(li, 4, 0x1C);
        set32(li, 8, 1);
        set32(li, 0x0C, static_cast<std::uint32_t>(li.size()));
        std::vector<std::uint8_t> vol(0x11, 0);
        vol[0] = 0x11;
        vol[0x0C] = 0x10;
        li.insert(li.end(), vol.begin(), vol.end());
        set32(li, 0x10, static_cast<std::uint32_t>(li.size()));
        li.insert(li.end(), localBase.begin(), localBase.end());
        li.push_back(0);
        set32(li, 0x18, static_cast<std::uint32_t>(li.size()));
        li.insert(li.end(), suffix.begin(), suffix.end());
        li.push_back(0);
        set32(li, 0, static_cast<std::uint32_t>(li.size()));
        b.insert(b.end(), li.begin(), li.end());
    }
    if (!relativePath.empty()) {
        put16(b, static_cast<std::uint32_t>(relativePath.size()));
        b.insert(b.end(), relativePath.begin(), relativePath.end());
    }
    put32(b, 0);
    return b;
}

}  // namespace corvane::pathfield::testing

#include "IconFixtures.h"

namespace corvane::pathfield::testing {

// A one-image .ico file (22-byte header, then a 32-bit image) of one colour
// (0xAARRGGBB), as the icon writer takes it.
inline std::vector<std::uint8_t> solidIcoBytes(int size, std::uint32_t argb)
{
    pe::fixtures::Dib dib;
    dib.width = size;
    dib.height = size;
    dib.bitCount = 32;
    dib.pixels.assign(static_cast<std::size_t>(size * size), argb);
    pe::fixtures::IcoEntry entry;
    entry.image = pe::fixtures::encodeDib(dib);
    entry.width = size;
    entry.height = size;
    entry.bitCount = 32;
    return pe::fixtures::buildIco({entry});
}

}  // namespace corvane::pathfield::testing
