// Icon decoding on arbitrary bytes: as a whole .ico file, as a lone image, and
// as a group icon whose RT_ICON resources are slices of the same input.
#include "platform/pe/IconDecoder.h"
#include "platform/pe/IconLoader.h"

#include <cstddef>
#include <cstdint>

using namespace corvane::pe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    (void)loadIconFromIcoBytes(bytes, 16, 15);
    (void)decodeIconImage(bytes);
    // Group: resource id N is the input from byte N on; ids past the end are missing.
    const IconResourceSource source = [&](std::uint16_t id) -> std::optional<std::span<const std::uint8_t>> {
        if (id >= size)
            return std::nullopt;
        return bytes.subspan(id);
    };
    (void)loadIconFromGroup(bytes, source, 32, 32);
    return 0;
}
