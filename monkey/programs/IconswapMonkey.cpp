// Random input for iconswap: the application object on the headless host,
// in a program folder holding a real Windows executable as corvane.exe, a
// second one, and icon files good and bad to browse for and drop.

#include "monkey/core/MonkeyRun.h"
#include "monkey/programs/ExecutableCheck.h"
#include "monkey/programs/IcoFile.h"

#include "iconswap/app/CIconswapApp.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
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
    const std::string good = monkey::icoFile(32);
    const bool ok = writeAll(folder + "sample.ico", good) && writeAll(folder + "small.ico", monkey::icoFile(16)) &&
                    writeAll(folder + "large.ico", monkey::icoFile(48)) && writeAll(folder + "huge.ico", monkey::icoFile(64)) &&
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
    program.checkFile = [](const std::string& path, bool existed) {
        return existed ? monkey::checkExecutable(path) : std::string("a new file appeared");
    };
    return monkey::monkeyMain(argc, argv, program);
}
