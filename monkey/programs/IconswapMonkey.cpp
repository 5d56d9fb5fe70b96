// Random input for iconswap: the application object on the headless host,
// in a program folder holding a real Windows executable as corvane.exe, a
// second one, and icon files good and bad to browse for and drop.

#include "monkey/core/MonkeyRun.h"
#include "monkey/programs/ExecutableCheck.h"
#include "monkey/programs/IcoFile.h"

#include "iconswap/app/CIconswapApp.h"
#include "ProgramFolder.h"

#include <string>

namespace {

bool layFolder(const std::string& folder, std::string& error)
{
    const std::string good = monkey::icoFile(32);
    return corvane::testing::ProgramFolder()
        .copy("/usr/lib/python3/dist-packages/distlib/w32.exe", "corvane.exe", "python3-distlib")
        .copy("/usr/lib/python3/dist-packages/distlib/t64.exe", "other.EXE", "python3-distlib")
        .write("sample.ico", good)
        .write("small.ico", monkey::icoFile(16))
        .write("large.ico", monkey::icoFile(48))
        .write("huge.ico", monkey::icoFile(64))
        .write("cut.ico", good.substr(0, good.size() / 3))
        .write("fake.ico", "not an icon at all")
        .write("readme.txt", "hello")
        .write("link.lnk", std::string(80, 'L'))
        .lay(folder, error);
}

}  // namespace

int main(int argc, char** argv)
{
    monkey::MonkeyProgram program;
    program.name = "iconswap";
    program.traits.mainTitlePrefix = "Corvane iconswap";
    program.traits.enterClosesMain = true;
    program.traits.popupNames = {{"ComboLBox", "drop-down list"}};
    program.layFolder = layFolder;
    program.runOnce = monkey::runApplication<CIconswapApp>;
    program.checkFile = [](const std::string& path, bool existed) {
        return existed ? monkey::checkExecutable(path) : std::string("a new file appeared");
    };
    return monkey::monkeyMain(argc, argv, program);
}
