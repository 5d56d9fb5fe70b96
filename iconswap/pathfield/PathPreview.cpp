/*
 * Turns a path field's text into a small preview icon. Text ending in exe is mapped as a module,
 * and its icon group 128 is loaded at 16 by 15. Any other text is read as an icon file at 16 by
 * 16. EndsInExe picks the branch, and the returned handle is the caller's.
 */
#include "iconswap/pathfield/PathPreview.h"

#include <cctype>

namespace corvane::pathfield {

bool EndsInExe(std::string_view path)
{
    // Without this check, size() - 3 would wrap around for a short text and make substr throw.
    if (path.size() < 3)
        return false;
    const std::string_view tail = path.substr(path.size() - 3);
    // Each character is cast to unsigned char first, because a negative char passed to tolower is
    // undefined.
    return std::tolower(static_cast<unsigned char>(tail[0])) == 'e' &&
           std::tolower(static_cast<unsigned char>(tail[1])) == 'x' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'e';
}

HICON LoadPreviewIcon(const char* path)
{
    // Null or empty text gives null without touching the loader.
    if (!path || !*path)
        return nullptr;
    if (EndsInExe(path)) {
        HMODULE module = ::LoadLibraryA(path);
        if (!module)
            return nullptr;
        // Only the module's own group: the image loader would otherwise fall
        // back to the program's embedded icon of the same id.
        if (!::FindResourceA(module, MAKEINTRESOURCE(128), RT_GROUP_ICON)) {
            ::FreeLibrary(module);
            return nullptr;
        }
        HICON icon = static_cast<HICON>(::LoadImageA(reinterpret_cast<HINSTANCE>(module), MAKEINTRESOURCE(128),
                                                     IMAGE_ICON, kProgramPreviewWidth, kProgramPreviewHeight,
                                                     LR_DEFAULTCOLOR));
        ::FreeLibrary(module);
        return icon;
    }
    // Any other name, for example a ".ico" path, is read straight from disk; a missing or
    // unreadable file makes LoadImageA return null.
    return static_cast<HICON>(::LoadImageA(nullptr, path, IMAGE_ICON, kIconFilePreviewSize, kIconFilePreviewSize,
                                           LR_LOADFROMFILE));
}

}  // namespace corvane::pathfield
