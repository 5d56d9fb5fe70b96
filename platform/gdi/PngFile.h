#pragma once
// PNG files for surfaces: tests write snapshots and read golden images.

#include "platform/gdi/Surface.h"

#include <memory>
#include <string>

namespace corvane::gdi::PngFile {

// Writes the surface as an opaque 8-bit RGB image (alpha is not kept). False
// on any failure; a partial file is removed.
bool write(const Surface& surface, const std::string& path);

// Reads a PNG of any colour type into a 32-bit surface (alpha in the top
// byte). Null when the file is missing, not a PNG, corrupt or too large.
std::shared_ptr<Surface> read(const std::string& path);

}  // namespace corvane::gdi::PngFile
