/*
 * Gives each IconError a short lower-case name for messages and test output. A value that matches
 * no enumerator, such as one cast from an out-of-range integer, falls through the switch to
 * "unknown".
 */
#include "platform/pe/IconError.h"

namespace corvane::pe {

const char* iconErrorName(IconError error)
{
    switch (error) {
    case IconError::None: return "none";
    case IconError::Truncated: return "truncated";
    case IconError::NotAnIcon: return "not an icon";
    case IconError::NoImages: return "no images";
    case IconError::ImageOutOfBounds: return "image out of bounds";
    case IconError::BadImageHeader: return "bad image header";
    case IconError::UnsupportedFormat: return "unsupported format";
    case IconError::TooLarge: return "too large";
    case IconError::BadPng: return "bad png";
    case IconError::ResourceNotFound: return "resource not found";
    case IconError::FileUnreadable: return "file unreadable";
    case IconError::BadSize: return "bad size";
    }
    return "unknown";
}

}  // namespace corvane::pe
