// Reads any bytes as a profile, writes the record out and reads it back:
// nothing may crash, and once a record has been through the file format the
// format must reproduce it exactly.

#include "profile/ProfileDocument.h"
#include "profile/ProfileFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A folder of its own for the run, removed when the fuzzer exits.
struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        // Memory-backed where there is one: every input is written and saved.
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/profile-fuzz-XXXXXX"
                                                            : "/tmp/profile-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern + "/";
    }
    ~ScratchFolder()
    {
        std::remove((path + "in.txt").c_str());
        std::remove((path + "out.txt").c_str());
        rmdir(path.c_str());
    }
};

void writeFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

ProfileDocument load(const std::string& path)
{
    ProfileDocument doc;
    doc.m_arrButton.RemoveAll();
    doc.ReadProfileFile(path.c_str());
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder scratch;
    const std::string& folder = scratch.path;
    const std::string in = folder + "in.txt";
    const std::string out = folder + "out.txt";
    writeFile(in, data, size);

    // Reading normalises (trimmed lines, apptitle cut, numbers out of range
    // not written); a second pass through the format must change nothing.
    ProfileDocument first = load(in);
    first.WriteProfileFile(out.c_str());
    ProfileDocument second = load(out);
    std::string secondText = ProfileFile::Compose(second);
    second.WriteProfileFile(out.c_str());
    ProfileDocument third = load(out);
    if (ProfileFile::Compose(third) != secondText)
        std::abort();
    return 0;
}
