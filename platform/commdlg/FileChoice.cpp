/*
 * Decides what an OK press in the file dialog means, and lays out the bytes the caller receives.
 * evaluate splits the field into names with splitNames. A single name is then tried in turn as a
 * pattern, as a folder, and as a file with its parent folder. Several names are each taken as a
 * plain file in the current folder. FolderPath answers the questions about the filesystem. The
 * first check that fails returns Refuse with a message. compose turns an accepted folder and its
 * names into the NUL-separated buffer and its two offsets.
 */
#include "platform/commdlg/FileChoice.h"

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/FileFilter.h"
#include "platform/commdlg/FolderPath.h"

namespace corvane::commdlg {
namespace {

// Only spaces and tabs are trimmed: "  a b\t" gives "a b", and all-blank text gives an empty
// string.
std::string trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The typed name with the default extension when its last part has none (in
// an Open dialog only when the name as typed doesn't exist).
std::string withDefaultExtension(const FileRequest& r, const std::string& full)
{
    // The extension test looks at the last path part only, so "v1.d/notes" still gets the default
    // extension.
    if (r.defExt.empty() || !FolderPath::extension(FolderPath::name(full)).empty())
        return full;
    // In Open, an existing file without an extension is taken as typed: "README" stays "README"
    // even when "txt" is the default.
    if (!r.save && FolderPath::isFile(full))
        return full;
    return full + "." + r.defExt;
}

}  // namespace

// Text is split only when it starts with a quote, so `a "b"` stays one name. Empty pairs like ""
// are skipped, and text between a closing quote and the next opening quote is ignored.
std::vector<std::string> FileChoice::splitNames(const std::string& text)
{
    const std::string t = trim(text);
    std::vector<std::string> out;
    if (t.empty())
        return out;
    if (t.front() != '"') {
        out.push_back(t);
        return out;
    }
    std::size_t at = 0;
    while (at < t.size()) {
        const auto open = t.find('"', at);
        if (open == std::string::npos)
            break;
        auto close = t.find('"', open + 1);
        if (close == std::string::npos)
            close = t.size();  // an unclosed quote runs to the end
        std::string n = t.substr(open + 1, close - open - 1);
        if (!n.empty())
            out.push_back(std::move(n));
        at = close + 1;
    }
    return out;
}

// A single name goes back unquoted, and an empty list gives an empty string.
std::string FileChoice::joinNames(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return names.front();
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty())
            out += ' ';
        out += '"' + n + '"';
    }
    return out;
}

FileOutcome FileChoice::evaluate(const FileRequest& r)
{
    FileOutcome out;
    std::vector<std::string> names = splitNames(r.text);
    if (names.empty())
        return out;
    const bool multi = (r.flags & OFN_ALLOWMULTISELECT) != 0;
    // Without OFN_ALLOWMULTISELECT the whole trimmed field, quotes included, becomes one name.
    if (names.size() > 1 && !multi)
        names = {trim(r.text)};  // quotes are then part of one odd name

    if (names.size() == 1) {
        const std::string& typed = names.front();
        if (FileFilter::isPattern(typed)) {
            // "dir/*.txt": go there and filter; "*.txt": filter here.
            const auto slash = typed.find_last_of('/');
            out.pattern = slash == std::string::npos ? typed : typed.substr(slash + 1);
            if (slash == std::string::npos) {
                out.kind = FileOutcome::ApplyPattern;
                return out;
            }
            out.folder = FolderPath::join(r.folder, typed.substr(0, slash + 1));
            if (!FolderPath::isFolder(out.folder)) {
                out.kind = FileOutcome::Refuse;
                out.message = "The folder '" + typed.substr(0, slash + 1) + "' isn't accessible.";
                return out;
            }
            out.kind = FileOutcome::ChangeFolder;
            return out;
        }
        const std::string full = FolderPath::join(r.folder, typed);
        // An existing folder is checked before the default extension is added, so typing "Sub"
        // opens the folder and never looks for "Sub.txt".
        if (FolderPath::isFolder(full)) {
            out.kind = FileOutcome::ChangeFolder;
            out.folder = full;
            return out;
        }
        const std::string dir = FolderPath::parent(full);
        // The parent of an existing folder is never reached here, so a trailing slash always means
        // a missing folder and is refused. A missing parent is refused in Save or under either
        // must-exist flag. In Open without those flags it falls through and is accepted.
        if (typed.back() == '/' || !FolderPath::isFolder(dir)) {
            // A save can only go into a folder that exists, whatever the flags say.
            if (typed.back() == '/' || r.save || (r.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
                out.kind = FileOutcome::Refuse;
                out.message = typed + "\nThe path does not exist.\nCheck the path and try again.";
                return out;
            }
        }
        const std::string chosen = withDefaultExtension(r, full);
        const bool exists = FolderPath::isFile(chosen);
        if (!r.save && (r.flags & OFN_FILEMUSTEXIST) && !exists) {
            out.kind = FileOutcome::Refuse;
            out.message = FolderPath::name(chosen) + "\nFile not found.\nCheck the file name and try again.";
            return out;
        }
        // The folder is the parent of the typed path. Adding the default extension changes only
        // the last part, so it is also the chosen file's folder.
        out.folder = dir;
        out.names = {FolderPath::name(chosen)};
        if (r.save && (r.flags & OFN_OVERWRITEPROMPT) && exists) {
            out.kind = FileOutcome::AskOverwrite;
            out.message = FolderPath::name(chosen) + " already exists.\nDo you want to replace it?";
            return out;
        }
        out.kind = FileOutcome::Accept;
        return out;
    }

    // Several names: each one in the current folder.
    for (const std::string& n : names) {
        if (n.find('/') != std::string::npos || FileFilter::isPattern(n)) {
            out.kind = FileOutcome::Refuse;
            out.message = n + "\nA file name can't contain '/', '*' or '?' when several are chosen.";
            out.names.clear();
            return out;
        }
        const std::string chosen = withDefaultExtension(r, FolderPath::child(r.folder, n));
        if (!r.save && (r.flags & OFN_FILEMUSTEXIST) && !FolderPath::isFile(chosen)) {
            out.kind = FileOutcome::Refuse;
            out.message = FolderPath::name(chosen) + "\nFile not found.\nCheck the file name and try again.";
            out.names.clear();
            return out;
        }
        out.names.push_back(FolderPath::name(chosen));
    }
    out.kind = FileOutcome::Accept;
    out.folder = r.folder;
    return out;
}

// For one name, fileOffset is the path length minus the name length, which is where the name
// starts. The extension offset is one past the name's last dot. When the name has no dot, or only
// a leading one, it is the path length, which points at the NUL.
FileResult FileChoice::compose(const std::string& folder, const std::vector<std::string>& names, bool multiselect)
{
    FileResult out;
    if (names.size() == 1) {
        const std::string path = FolderPath::child(folder, names.front());
        const std::size_t offset = path.size() - names.front().size();
        const auto dot = names.front().find_last_of('.');
        const std::size_t ext = dot == std::string::npos || dot == 0 ? path.size() : offset + dot + 1;
        out.bytes = path;
        out.bytes += '\0';
        if (multiselect)
            out.bytes += '\0';
        // Offsets beyond a WORD can't be reported: the caller then gets 0.
        out.fileOffset = offset <= 0xFFFF ? static_cast<WORD>(offset) : 0;
        out.extensionOffset = ext <= 0xFFFF ? static_cast<WORD>(ext) : 0;
        return out;
    }
    // For several names, fileOffset is the folder length plus one, which is the first name.
    // extensionOffset stays 0.
    out.bytes = folder;
    out.bytes += '\0';
    out.fileOffset = out.bytes.size() <= 0xFFFF ? static_cast<WORD>(out.bytes.size()) : 0;
    for (const std::string& n : names) {
        out.bytes += n;
        out.bytes += '\0';
    }
    out.bytes += '\0';
    return out;
}

}  // namespace corvane::commdlg
