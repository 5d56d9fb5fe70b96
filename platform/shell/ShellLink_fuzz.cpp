// Shortcut parsing over arbitrary bytes: no read outside the buffer, no crash.
#include "platform/shell/ShellLink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto link = corvane::shell::ShellLink::parse(std::span<const std::uint8_t>(data, size));
    if (link)
        (void)link->targetPath();
    return 0;
}
