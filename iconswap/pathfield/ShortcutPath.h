#pragma once
// Shortcut files (".lnk", ".pif") named in a path field stand for their
// targets, resolved through the shell link object.

#include <string>
#include <string_view>

namespace corvane::pathfield {

// The last four characters, lower-cased, are ".lnk" or ".pif".
bool IsShortcutName(std::string_view path);

// The target of the shortcut at `path`, or `path` itself when it can't be
// resolved: a relative path (the link would be looked up in whatever folder is
// current), a file that is no shortcut, a target that is no host path (a
// recorded drive path) or one too long for the link's answer. A ".pif" is read
// the same way and, not being a link, stays as it is.
std::string ResolveShortcut(const std::string& path);

}  // namespace corvane::pathfield
