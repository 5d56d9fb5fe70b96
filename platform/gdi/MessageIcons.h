#pragma once
// The four icons of message boxes, in the classic look and drawn by the
// layer itself (no image files): a white speech balloon with a blue "i"
// (information), a yellow triangle with a black "!" (warning), a red disc
// with a white "X" (error) and a balloon with a blue "?" (question).
// LoadIcon(nullptr, IDI_ASTERISK / IDI_EXCLAMATION / IDI_HAND / IDI_QUESTION)
// hands them out.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace corvane::gdi {

class MessageIcons {
public:
    enum class Kind { Information, Warning, Error, Question };

    // The icon's pixels with alpha, antialiased, at size x size (8 to 256).
    static std::shared_ptr<Surface> render(Kind kind, int size);
    // A new icon handle; null for a size out of range.
    static HICON make(Kind kind, int size);
    // The kind behind a system icon id (IDI_*), false for other ids.
    static bool kindOf(WORD id, Kind& kind);
};

}  // namespace corvane::gdi
