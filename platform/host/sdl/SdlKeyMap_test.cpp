/*
 * Checks virtualKeyFromSdl against a table of SDL key events; each row carries a name that is
 * printed when its check fails. The rows cover letters and digits taken from the layout, the
 * fallback to key position for non-Latin letters and other digit-row characters, named keys,
 * side-neutral modifiers, the keypad with and without Num Lock, punctuation by character and by
 * position, and a key with no code, which must give 0. None of it needs a display.
 */
#include "platform/host/sdl/SdlKeyMap.h"

#include "platform/host/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// One row: the keycode, scancode and modifier state as SDL would report them, and the virtual key
// expected back.
struct KeyCase {
    const char* name;
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    // Same width as the modifiers parameter of virtualKeyFromSdl, so rows pass it without
    // conversion.
    Uint16 mod;
    unsigned vk;
};

TEST(SdlKeyMap, TranslatesKeysToVirtualKeys)
{
    // Rows are independent, so order is free. For "digit row of another layout", SDLK_AMPERSAND is
    // neither a letter nor a digit, namedKey and punctuationKey give 0, and the scancode fallback
    // yields '1' + 0. For "keypad 9 with num lock", the index is 8, giving VK_NUMPAD0 + 1 + 8.
    const KeyCase cases[] = {
        {"letter follows layout", SDLK_a, SDL_SCANCODE_Q, 0, 'A'},  // AZERTY 'A' sits on the US 'Q' key
        {"letter with shift", SDLK_z, SDL_SCANCODE_Z, KMOD_SHIFT, 'Z'},
        {"digit", SDLK_7, SDL_SCANCODE_7, 0, '7'},
        {"digit row of another layout", SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1'},
        {"non-Latin letter falls back to position", 0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 0, 'A'},
        {"return", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK},
        {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, VK_F1},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE},
        {"arrow", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT},
        {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT},
        {"right control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_CONTROL},
        {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_MENU},
        {"context menu key", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0, VK_APPS},
        {"keypad 0 with num lock", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0},
        {"keypad 1 with num lock", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, VK_NUMPAD0 + 1},
        {"keypad 9 with num lock", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, VK_NUMPAD9},
        {"keypad 1 without num lock", SDLK_KP_1, SDL_SCANCODE_KP_1, 0, VK_END},
        {"keypad 8 without num lock", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, VK_UP},
        {"keypad 0 without num lock", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_INSERT},
        {"keypad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
        {"keypad point without num lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, VK_ADD},
        {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
        {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 0, VK_OEM_MINUS},
        {"apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, VK_OEM_7},
        {"punctuation of another layout by position", 0xF6 /* o umlaut */, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
        {"unknown key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0, 0},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one run reports every failing row.
    for (const KeyCase& c : cases)
        EXPECT_EQ(virtualKeyFromSdl(c.keycode, c.scancode, c.mod), c.vk) << c.name;
}

}  // namespace
}  // namespace corvane::host
