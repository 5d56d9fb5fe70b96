#pragma once
// The process's font services: the FreeType library, the matcher, and the
// caches that let fonts created around each drawing reuse opened faces and
// rendered glyphs. The layer runs on one thread, so no locking.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/gdi/font/FontFace.h"
#include "platform/gdi/font/FontMatcher.h"
#include "platform/gdi/font/GlyphCache.h"

namespace corvane::gdi {

class FontLibrary {
public:
    static FontLibrary& instance();

    FontMatcher& matcher() { return matcher_; }
    FT_Library freetype() const { return library_; }

    // Opened once per file and face index; null when the file is unusable.
    std::shared_ptr<FontFace> face(const std::string& path, int index);

    // The shared glyph cache of a face at a size. Recently used caches are
    // kept alive even when no font holds them, because programs create their
    // fonts around each drawing and delete them after it.
    std::shared_ptr<GlyphCache> glyphCache(const std::shared_ptr<FontFace>& face, int ppemX, int ppemY,
                                           bool syntheticBold, bool syntheticItalic);

private:
    FontLibrary();
    ~FontLibrary() = default;

    static constexpr std::size_t kRecentCaches = 16;

    FT_Library library_ = nullptr;
    FontMatcher matcher_;
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces_;
    std::deque<std::shared_ptr<FontFace>> recentFaces_;
    std::map<std::tuple<const FontFace*, int, int, bool, bool>, std::weak_ptr<GlyphCache>> caches_;
    std::deque<std::shared_ptr<GlyphCache>> recentCaches_;
};

}  // namespace corvane::gdi
