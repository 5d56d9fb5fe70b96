#pragma once
// The SDL2 presenter: real top-level windows on the user's desktop. Only this
// folder sees SDL; everything above talks to the Host interface.
//
// Windows are borderless (the layer draws caption and frame) at absolute screen
// positions; pixels reach the screen through each window's software surface.
// Without a window manager (a bare X server) the host itself keeps owned
// pop-ups above their owner and moves the keyboard focus where the layer says.

#include "platform/host/Host.h"

#include <memory>
#include <string>

namespace corvane::host {

// Starts SDL's video subsystem and returns the presenter, or null when no
// display can be opened (the reason goes to `error` when given). One SDL host
// may exist at a time in a process; destroying it shuts SDL's video down.
std::unique_ptr<Host> createSdlHost(std::string* error = nullptr);

}  // namespace corvane::host
