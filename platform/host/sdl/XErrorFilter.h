#pragma once
// Keeps a stale-window error from the X server from ending the program.

namespace corvane::host {

// Installs (once) an Xlib error handler that drops BadWindow errors and
// passes every other error to the handler it replaces. SDL sends its wake-up
// events on a second X connection; the server may run a window's destruction
// on the main connection before a wake-up already sent to that window, and
// Xlib's default handler answers the BadWindow that follows by exiting the
// process, losing the user's unsaved edits.
void installXErrorFilter();

} // namespace corvane::host
