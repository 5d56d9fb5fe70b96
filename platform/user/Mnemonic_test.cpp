// Menu and dialog mnemonics: one rule for the character after '&'.

#include "platform/user/Mnemonic.h"
#include "platform/user/testing/UserTestSupport.h"

using namespace corvane::user::test;
using corvane::user::foldMnemonic;
using corvane::user::mnemonicOf;

namespace {

TEST(Mnemonic, TheCharacterAfterASingleAmpersandFolded)
{
    struct Case {
        const char* text;
        char32_t expected;
    } cases[] = {
        {"&Open", U'o'},
        {"Save &As...", U'a'},
        {"Fish && &Chips", U'c'},
        {"Fish && Chips", 0},
        {"No mnemonic", 0},
        {"Trailing &", 0},
        {"&\xC3\x84rger", 0xE4},  // Ä folds to ä
        {"&\xC3\xA4rger", 0xE4},
        {"&\xD0\x9F\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0", 0x43F},  // Правка: П folds to п
        {"&\xCE\xA3", 0x3C3},                                          // Σ folds to σ
        {"&\xE2\x82\xAC uro", 0x20AC},                                 // no case: as it is
        {"&\xC3", 0xFFFD},  // a cut sequence reads as U+FFFD, not past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(mnemonicOf(c.text), c.expected) << c.text;
    EXPECT_EQ(foldMnemonic(0xD7), 0xD7u);  // the multiplication sign has no small form
    EXPECT_EQ(foldMnemonic(U'5'), U'5');
}

class MenuMnemonicTest : public UserTest {};

TEST_F(MenuMnemonicTest, TypedNonAsciiLetterPicksItsItem)
{
    HWND w = topLevel(100, 100, 200, 150, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    ui.pump();
    HMENU m = CreatePopupMenu();
    // Both start with the byte 0xC3; only the whole character tells them apart.
    AppendMenuA(m, MF_STRING, 301,
                "&\xC3\xA9"
                "diter");                              // éditer
    AppendMenuA(m, MF_STRING, 302, "&\xC3\x84ndern");  // Ändern
    AppendMenuA(m, MF_STRING, 303, "&Aide");
    struct Case {
        const char* typed;
        int expected;
    } cases[] = {{"\xC3\xA4", 302}, {"\xC3\x89", 301}, {"\xC3\xBC", 0}};
    for (const Case& c : cases) {
        SetFocus(w);
        ui.then([&] {
            ui.type(c.typed);
            ui.key(VK_ESCAPE);  // ends the menu when nothing was picked
        });
        EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 150, 150, 0, w, nullptr), c.expected) << c.typed;
        ui.pump();
    }
    // Letter keys keep working, with or without Shift.
    ui.then([&] { ui.key('A', corvane::testing::kShift); });
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 150, 150, 0, w, nullptr), 303);
    DestroyMenu(m);
}

}  // namespace
