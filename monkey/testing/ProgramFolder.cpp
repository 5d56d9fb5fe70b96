/*
 * Entries pile up in call order from the chainable copy and write calls. lay then walks them,
 * makes each target's parent folders and either copies the source file or writes the stored bytes,
 * stopping at the first entry that fails.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <fstream>

namespace corvane::testing {

namespace fs = std::filesystem;

ProgramFolder& ProgramFolder::copy(const std::string& from, const std::string& name, const std::string& package)
{
    m_entries.push_back({name, from, package, {}});
    return *this;
}

ProgramFolder& ProgramFolder::write(const std::string& name, const std::string& bytes)
{
    m_entries.push_back({name, {}, {}, bytes});
    return *this;
}

bool ProgramFolder::lay(const std::string& folder, std::string& error) const
{
    for (const Entry& e : m_entries) {
        const fs::path target = folder + e.name;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (!e.from.empty()) {
            // With the default copy options an existing target is an error, so laying a second
            // time into the same folder fails at the first copied entry.
            fs::copy_file(e.from, target, ec);
            if (ec) {
                error = "cannot copy " + e.from + " (package " + e.package + "): " + ec.message();
                return false;
            }
            continue;
        }
        std::ofstream out(target, std::ios::binary);
        out << e.bytes;
        if (!out) {
            error = "cannot write the program folder " + folder;
            return false;
        }
    }
    return true;
}

}  // namespace corvane::testing
