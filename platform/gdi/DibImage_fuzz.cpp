// Bitmap bytes from outside (.bmp files, RT_BITMAP resources) through the DIB reader.
#include "platform/gdi/EmbeddedImages.h"
#include "platform/gdi/GdiApi.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    for (bool fileHeader : {true, false})
        if (HBITMAP bm = corvane::gdi::CreateBitmapFromDib(bytes, fileHeader))
            DeleteObject(bm);
    return 0;
}
