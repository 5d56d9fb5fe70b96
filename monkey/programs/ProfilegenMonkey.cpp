// Random input for profilegen: the editor's application object on the
// headless host, in a program folder holding the sample profile and a few
// other files to open, save over and drop.

#include "monkey/core/MonkeyRun.h"

#include "editor/CProfilegenApp.h"
#include "profile/ProfileDocument.h"
#include "profile/ProfileFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool writeAll(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(std::move(line));
        start = end + 1;
    }
    return out;
}

std::string tagOf(const std::string& line)
{
    const std::size_t close = line.find('>');
    return line.rfind('<', 0) == 0 && close != std::string::npos ? line.substr(0, close + 1) : std::string();
}

// Every file the editor writes is a whole profile: read back with the
// profile reader and written again, it has the same lines with the same tags
// in the same order, and it ends with the sponsor section's closing line.
std::string checkProfile(const std::string& path, bool)
{
    const std::string bytes = readAll(path);
    const std::string end = "</sponsor>\r\n";
    if (bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0)
        return "not a whole profile: it does not end with the sponsor section (" + std::to_string(bytes.size()) +
               " bytes)";
    ProfileDocument doc;
    ProfileFile reader(doc);
    const std::vector<std::string> fileLines = lines(bytes);
    for (const std::string& line : fileLines)
        reader.ReadLine(line);
    const std::vector<std::string> again = lines(ProfileFile::Compose(doc));
    if (again.size() != fileLines.size())
        return "read back, the profile has " + std::to_string(again.size()) + " lines instead of " +
               std::to_string(fileLines.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        if (tagOf(again[i]) != tagOf(fileLines[i]))
            return "line " + std::to_string(i + 1) + " reads back as " + tagOf(again[i]) + " instead of " +
                   tagOf(fileLines[i]);
    return {};
}

bool layFolder(const std::string& folder, std::string& error)
{
    const std::string sample = CORVANE_SOURCE_DIR "/profilegen/res/config/preload.txt";
    const std::string profile = readAll(sample);
    if (profile.empty()) {
        error = "the sample profile is missing: " + sample;
        return false;
    }
    const bool ok = writeAll(folder + "config/preload.txt", profile) &&
                    writeAll(folder + "other.txt", profile.substr(0, profile.size() / 2)) &&
                    writeAll(folder + "empty.txt", "") &&
                    writeAll(folder + "config/notes.txt", std::string("\0\xff<config>\r\n<apptitle>\xc3", 17)) &&
                    writeAll(folder + "sub folder/deep/x.txt", "<config>\r\n<apptitle>x\r\n");
    if (!ok)
        error = "cannot write the program folder " + folder;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    monkey::MonkeyProgram program;
    program.name = "profilegen";
    program.traits.mainTitlePrefix = "Corvane Profile";
    program.traits.popupNames = {{"Afx:", "colour pop-up"}, {"ComboLBox", "drop-down list"}};
    program.layFolder = layFolder;
    program.runOnce = [] {
        CProfilegenApp app;
        AfxWinMain(nullptr);
    };
    program.checkFile = checkProfile;
    return monkey::monkeyMain(argc, argv, program);
}
