#include "platform/user/Mnemonic.h"

#include "platform/base/Utf8.h"

namespace corvane::user {

char32_t foldMnemonic(char32_t c)
{
    // Case pairs a fixed distance apart; the C library's towlower folds only
    // ASCII in the "C" locale the layer runs in.
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // Latin-1 capitals, not the multiplication sign
        return c + 0x20;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)  // Greek capitals
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)  // Cyrillic А..Я
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)  // Cyrillic Ѐ..Џ
        return c + 0x50;
    return c;
}

char32_t mnemonicOf(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return foldMnemonic(utf8::decode(text.data() + i + 1, text.size() - i - 1));
    }
    return 0;
}

}  // namespace corvane::user
