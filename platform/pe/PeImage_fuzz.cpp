// Arbitrary bytes as a PE image: read it as a data-file module (headers,
// resource tree, every resource's bytes), then run the icon writer's fixed
// update (icon 1, groups 1 and 128 in language 1033) into a scratch file.
#include "platform/pe/ResourceModule.h"
#include "platform/pe/ResourceUpdate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace corvane::pe;

namespace {

// A folder of its own per input, removed afterwards (libFuzzer may leave
// without running exit handlers).
std::string makeScratchFolder()
{
    char templ[] = "/dev/shm/pe-fuzz-XXXXXX";
    if (mkdtemp(templ))
        return templ;
    char fallback[] = "/tmp/pe-fuzz-XXXXXX";
    return mkdtemp(fallback) ? fallback : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (auto module = ResourceModule::fromBytes(bytes)) {
        for (std::size_t i = 0; i < module->entries().size() && i < 256; ++i)
            (void)module->bytes(i);
        (void)module->load(ResourceId(14), ResourceId(128), 1033);
    }

    const std::string folder = makeScratchFolder();
    if (folder.empty())
        return 0;
    const std::string path = folder + "/target.exe";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        ::rmdir(folder.c_str());
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (auto update = ResourceUpdate::begin(path, false)) {
        static const std::vector<std::uint8_t> icon(744, 0x11);
        static const std::vector<std::uint8_t> group = {0, 0, 1,  0, 1,    0, 32, 32, 0, 0,
                                                        2, 0, 32, 0, 0xe8, 2, 0,  0,  1, 0};
        update->set(ResourceId(3), ResourceId(1), 1033, icon);
        update->set(ResourceId(14), ResourceId(1), 1033, group);
        update->set(ResourceId(14), ResourceId(128), 1033, group);
        std::string error;
        if (update->commit(&error)) {
            // The result must read back as an image holding the new entries.
            auto written = ResourceModule::open(path);
            if (!written || !written->load(ResourceId(3), ResourceId(1), 1033))
                std::abort();
        } else if (error.find("does not read back") != std::string::npos) {
            // The update's own read-back check caught a layout mistake: the
            // target is safe, but the layout has a fault to fix.
            std::abort();
        }
    }
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
    return 0;
}
