// Random input for profilegen: the editor's application object on the
// headless host, in a program folder holding the sample profile and a few
// other files to open, save over and drop.

#include "monkey/core/MonkeyRun.h"

#include "editor/CProfilegenApp.h"
#include "monkey/programs/ProfileCheck.h"
#include "ProgramFolder.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool layFolder(const std::string& folder, std::string& error)
{
    const std::string sample = CORVANE_SOURCE_DIR "/profilegen/res/config/preload.txt";
    const std::string profile = readAll(sample);
    if (profile.empty()) {
        error = "the sample profile is missing: " + sample;
        return false;
    }
    return corvane::testing::ProgramFolder()
        .write("config/preload.txt", profile)
        .write("other.txt", profile.substr(0, profile.size() / 2))
        .write("empty.txt", "")
        .write("config/notes.txt", std::string("\0\xff<config>\r\n<apptitle>\xc3", 17))
        .write("sub folder/deep/x.txt", "<config>\r\n<apptitle>x\r\n")
        .lay(folder, error);
}

}  // namespace

int main(int argc, char** argv)
{
    monkey::MonkeyProgram program;
    program.name = "profilegen";
    program.traits.mainTitlePrefix = "Corvane Profile";
    program.traits.popupNames = {{"Afx:", "colour pop-up"}, {"ComboLBox", "drop-down list"}};
    // The two colour rows sit in the first category: Home and Right open it.
    program.traits.keyRuns = {{VK_HOME, VK_RIGHT}};
    program.layFolder = layFolder;
    program.runOnce = monkey::runApplication<CProfilegenApp>;
    program.checkFile = [](const std::string& path, bool) { return monkey::checkProfile(path); };
    return monkey::monkeyMain(argc, argv, program);
}
