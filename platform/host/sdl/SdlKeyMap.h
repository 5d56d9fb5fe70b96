#pragma once
// Translation of SDL key events into the platform's virtual-key codes
// (platform/host/VirtualKeys.h). Kept apart from the host so the table can be
// checked without a display.

#include <cstdint>

namespace corvane::host {

// `keycode` is the layout-dependent SDL_Keycode, `scancode` the position-based
// SDL_Scancode and `modifiers` the SDL_Keymod state at the time of the event.
// Returns 0 for keys the platform has no code for.
unsigned virtualKeyFromSdl(std::int32_t keycode, int scancode, std::uint16_t modifiers);

}  // namespace corvane::host
