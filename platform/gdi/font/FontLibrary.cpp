/*
 * Keeps one process-wide FontLibrary that shares opened faces and glyph caches. face and
 * glyphCache each look up a weak pointer by key, reuse a live object or build a new one, and
 * append new objects to a bounded recent list. The strong references in that list keep up to 16
 * objects alive after every font has let go of them.
 */
#include "platform/gdi/font/FontLibrary.h"

#include <algorithm>

namespace corvane::gdi {

FontLibrary& FontLibrary::instance()
{
    // Never destroyed: fonts behind handles may outlive any static object,
    // and FreeType must outlast every face.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary()
{
    // A failed init leaves library_ null, and FontFace::open then returns null for every request.
    if (FT_Init_FreeType(&library_) != 0)
        library_ = nullptr;
}

std::shared_ptr<FontFace> FontLibrary::face(const std::string& path, int index)
{
    const auto key = std::make_pair(path, index);
    if (auto it = faces_.find(key); it != faces_.end()) {
        // An expired entry falls through, and the file is opened again.
        if (auto face = it->second.lock())
            return face;
    }
    auto face = FontFace::open(library_, path, index);
    if (face) {
        faces_[key] = face;
        recentFaces_.push_back(face);
        if (recentFaces_.size() > kRecentCaches)
            recentFaces_.pop_front();
    }
    return face;
}

std::shared_ptr<GlyphCache> FontLibrary::glyphCache(const std::shared_ptr<FontFace>& face, int ppemX, int ppemY,
                                                    bool syntheticBold, bool syntheticItalic)
{
    if (!face)
        return nullptr;
    ppemX = std::clamp(ppemX, 1, GlyphCache::kMaxPixelSize);
    ppemY = std::clamp(ppemY, 1, GlyphCache::kMaxPixelSize);
    // Sizes are clamped before the key is built, so out-of-range requests share the entry of the
    // clamped size.
    const auto key = std::make_tuple(face.get(), ppemX, ppemY, syntheticBold, syntheticItalic);
    std::shared_ptr<GlyphCache> cache;
    if (auto it = caches_.find(key); it != caches_.end())
        cache = it->second.lock();
    if (!cache) {
        cache = std::make_shared<GlyphCache>(face, ppemX, ppemY, syntheticBold, syntheticItalic);
        caches_[key] = cache;
        // Forget entries whose caches are gone so the map stays small.
        std::erase_if(caches_, [](const auto& entry) { return entry.second.expired(); });
    }
    auto recent = std::find(recentCaches_.begin(), recentCaches_.end(), cache);
    // A cache already in the list keeps its place, so caches leave the list in the order they were
    // first added, not by last use.
    if (recent == recentCaches_.end()) {
        recentCaches_.push_back(cache);
        if (recentCaches_.size() > kRecentCaches)
            recentCaches_.pop_front();
    }
    return cache;
}

}  // namespace corvane::gdi
