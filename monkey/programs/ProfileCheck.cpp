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

bool blankValue(const std::string& line)
{
    const std::string tag = tagOf(line);
    return !tag.empty() && line.size() > tag.size() && line.find_first_not_of(" \t", tag.size()) == std::string::npos;
}

}  // namespace

// Every file the editor writes is a whole profile: read back with the
// profile reader and written again, it has the same lines with the same tags
// in the same order (less settings of blanks only, which read back as none),
// and it ends with the sponsor section's closing line.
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
    std::size_t a = 0;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        if (a < again.size() && tagOf(again[a]) == tagOf(fileLines[i])) {
            ++a;
            continue;
        }
        // The reader trims lines, so a setting of nothing but blanks reads
        // back as none, and is not written again.
        if (blankValue(fileLines[i]))
            continue;
        return "line " + std::to_string(i + 1) + " (" + tagOf(fileLines[i]) + ") reads back as " +
               (a < again.size() ? tagOf(again[a]) : std::string("nothing"));
    }
    if (a != again.size())
        return "read back, the profile has " + std::to_string(again.size() - a) + " lines more";
    return {};
}

}  // namespace monkey
