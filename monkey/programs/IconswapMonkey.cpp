// Random input for iconswap: the application object on the headless host,
// in a program folder holding a real Windows executable as corvane.exe, a
// second one, and icon files good and bad to browse for and drop.

#include "monkey/core/MonkeyRun.h"

#include "iconswap/app/CIconswapApp.h"
#include "platform/pe/ResourceModule.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kIconType = 3;
constexpr std::uint16_t kGroupIconType = 14;

void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// An .ico file of one square 32-bit image with a diagonal pattern.
std::string icoFile(int size)
{
    const std::uint32_t maskRow = static_cast<std::uint32_t>((size + 31) / 32 * 4);
    const std::uint32_t imageBytes = 40 + static_cast<std::uint32_t>(size * size * 4) + maskRow * size;
    std::string out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out += static_cast<char>(size >= 256 ? 0 : size);
    out += static_cast<char>(size >= 256 ? 0 : size);
    out += '\0';
    out += '\0';
    put16(out, 1);
    put16(out, 32);
    put32(out, imageBytes);
    put32(out, 22);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(size * size * 4) + maskRow * size);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            put32(out, ((x + y) % 7 == 0) ? 0xff1060c0u : 0xffe0d020u);
    out += std::string(maskRow * static_cast<std::uint32_t>(size), '\0');
    return out;
}

bool writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// The only file iconswap writes is the executable it was pointed at, and
// only through the icon writer: afterwards it is a PE file whose icon groups
// 1 and 128 exist and name icon images that exist.
std::string checkExecutable(const std::string& path, bool existed)
{
    if (!existed)
        return "a new file appeared";
    std::string error;
    auto module = corvane::pe::ResourceModule::open(path, &error);
    if (!module)
        return "not a PE file any more: " + error;
    for (std::uint16_t group : {std::uint16_t(1), std::uint16_t(128)}) {
        auto bytes = module->load(kGroupIconType, group);
        if (!bytes || bytes->size() < 6)
            return "icon group " + std::to_string(group) + " is missing";
        const std::uint8_t* p = bytes->data();
        const std::size_t count = static_cast<std::size_t>(p[4] | (p[5] << 8));
        if (count == 0 || bytes->size() < 6 + count * 14)
            return "icon group " + std::to_string(group) + " is cut short";
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = p + 6 + i * 14;
            const std::uint16_t id = static_cast<std::uint16_t>(e[12] | (e[13] << 8));
            auto image = module->load(kIconType, id);
            if (!image || image->empty())
                return "icon group " + std::to_string(group) + " names icon " + std::to_string(id) +
                       ", which is missing";
        }
    }
    return {};
}

bool layFolder(const std::string& folder, std::string& error)
{
    const std::vector<std::pair<std::string, std::string>> executables{
        {"/usr/lib/python3/dist-packages/distlib/w32.exe", "corvane.exe"},
        {"/usr/lib/python3/dist-packages/distlib/t64.exe", "other.EXE"},
    };
    std::error_code ec;
    for (const auto& [from, to] : executables) {
        fs::copy_file(from, folder + to, ec);
        if (ec) {
            error = "cannot copy " + from + " (package python3-distlib): " + ec.message();
            return false;
        }
    }
    const std::string good = icoFile(32);
    const bool ok = writeAll(folder + "sample.ico", good) && writeAll(folder + "small.ico", icoFile(16)) &&
                    writeAll(folder + "large.ico", icoFile(48)) && writeAll(folder + "huge.ico", icoFile(64)) &&
                    writeAll(folder + "cut.ico", good.substr(0, good.size() / 3)) &&
                    writeAll(folder + "fake.ico", "not an icon at all") &&
                    writeAll(folder + "readme.txt", "hello") && writeAll(folder + "link.lnk", std::string(80, 'L'));
    if (!ok)
        error = "cannot write the program folder " + folder;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    monkey::MonkeyProgram program;
    program.name = "iconswap";
    program.traits.mainTitlePrefix = "Corvane iconswap";
    program.traits.enterClosesMain = true;
    program.traits.popupNames = {{"ComboLBox", "drop-down list"}};
    program.layFolder = layFolder;
    program.runOnce = [] {
        CIconswapApp app;
        AfxWinMain(nullptr);
    };
    program.checkFile = checkExecutable;
    return monkey::monkeyMain(argc, argv, program);
}
