#pragma once
// Why an icon could not be read. Every icon function that can fail returns an
// empty optional and, when given somewhere to put it, one of these.

namespace corvane::pe {

enum class IconError {
    None,
    Truncated,          // the bytes end before a structure they declare
    NotAnIcon,          // the directory header is not an icon directory
    NoImages,           // the directory lists no image
    ImageOutOfBounds,   // an image lies (partly) outside the file
    BadImageHeader,     // an image's bitmap header is inconsistent
    UnsupportedFormat,  // a bit depth or compression the decoder doesn't handle
    TooLarge,           // a dimension beyond IconImage::kMaxDimension, or a file too big to be an icon
    BadPng,             // libpng refused the compressed image
    ResourceNotFound,   // the group or an icon image it names is missing from the module
    FileUnreadable,     // the file or module could not be opened or read
    BadSize,            // the requested size is outside 0..IconImage::kMaxDimension
};

// A short name for messages and test output.
const char* iconErrorName(IconError error);

// Stores `error` in `*out` when the caller asked for it.
inline void setIconError(IconError* out, IconError error)
{
    if (out)
        *out = error;
}

}  // namespace corvane::pe
