#include "monkey/programs/ProfileCheck.h"

#include "profile/ProfileDocument.h"
#include "profile/ProfileFile.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace monkey {

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

} // namespace

// Every file the editor writes is a whole profile: read back with the
// profile reader and written again, it has the same lines with the same tags
// in the same order, and it ends with the sponsor section's closing line.
std::string checkProfile(const std::string& path)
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

} // namespace monkey
