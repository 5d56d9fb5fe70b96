// A path field's text and a file dialog's selection over arbitrary bytes:
// every option word, no crash, no read outside the text.
#include "iconswap/pathfield/CPathFieldDialog.h"
#include "iconswap/pathfield/PathFieldOptions.h"
#include "iconswap/pathfield/PathList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the options; shortcut resolution is left out
    // (it reads files named by the input).
    UINT options = (static_cast<UINT>(data[0]) | (static_cast<UINT>(data[1]) << 8)) & ~PFO_EXPANDWILDCARDS;
    options |= PFO_KEEPSHORTCUTS;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    corvane::pathfield::PathList list;
    list.Parse(CString(text), options);
    for (std::size_t i = 0; i <= list.GetCount(); ++i)
        (void)list.FullPath(i, options);
    (void)CPathFieldDialog::SplitNames(text);
    return 0;
}
