#pragma once
// Keyboard mnemonics of menu items and dialog controls: the character after a
// single '&' in the item's text. Menus and dialogs share this one rule, so a
// mnemonic works the same in both, whatever script its letter is in.

#include <string_view>

namespace corvane::user {

// The character after the first single '&' ("&&" is a literal ampersand),
// decoded from UTF-8 and folded by foldMnemonic; 0 when the text has none.
char32_t mnemonicOf(std::string_view text);

// Folds a typed character or a letter key to the form mnemonics are compared
// in: capital letters of the Latin, Greek and Cyrillic alphabets become small.
char32_t foldMnemonic(char32_t c);

}  // namespace corvane::user
