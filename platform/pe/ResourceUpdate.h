#pragma once
// A pending set of resource changes to an image file, with the platform's
// semantics: begin() reads the image and its resource tree; set() adds or
// replaces the entry of the same type, name and language; remove() deletes one
// entry; commit() writes a valid image atomically. Everything else in the file
// is kept byte for byte.
//
// Commit pipeline: the model (the tree) -> layout (where the new resource
// section goes, which headers change; may fail) -> write (streams the unchanged
// ranges of the source file, so a large file is never held in memory). The
// target is replaced through corvane::AtomicFile: on any failure it stays byte
// for byte as it was and no temporary file is left.
//
// Layout rules:
//  - The resource section is rewritten in place when it belongs to the
//    resources alone (directory at its start, no other table, code or
//    relocation addresses it) and the new tree fits before the next section.
//  - When it must grow and is not last, the sections after it move up in
//    memory only if nothing addresses them by RVA but the base relocation
//    directory, which is re-pointed. Otherwise the tree goes to a new last
//    section and the old bytes stay where they were.
//  - Data that lies outside the resource section keeps its RVA.
//  - File data after the rewritten part (following sections, overlay, COFF
//    symbol and string tables) moves by the size change; the section table,
//    PointerToSymbolTable and debug directory file pointers move with it.
//  - An Authenticode signature cannot stay valid: its bytes are removed and
//    its directory entry zeroed. A non-zero checksum is recomputed.

#include "platform/pe/ResourceTree.h"

#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>

namespace corvane::pe {

class FileByteSource;
class PeImage;
class ImageWriter;

class ResourceUpdate {
public:
    // Null when `path` can't be read or is not a valid image; the reason goes to
    // `error` when given, and `errnoValue` tells a missing file from a bad one.
    static std::unique_ptr<ResourceUpdate> begin(const std::string& path, bool deleteExisting,
                                                 std::string* error = nullptr, int* errnoValue = nullptr);
    ~ResourceUpdate();

    void set(const ResourceId& type, const ResourceId& name, std::uint16_t language,
             std::span<const std::uint8_t> data);
    // False when there was no such entry.
    bool remove(const ResourceId& type, const ResourceId& name, std::uint16_t language);

    // Lays out and writes the image. False, with the target untouched, when
    // the layout is refused or writing fails. Committing without any change
    // leaves the file alone.
    bool commit(std::string* error = nullptr);

    const ResourceTree& tree() const { return m_tree; }
    const PeImage& image() const { return *m_image; }

private:
    ResourceUpdate() = default;
    struct Layout;
    void buildLayout(Layout& layout) const;
    bool readsBack(const std::string& path, std::string& error) const;

    std::string m_path;
    std::unique_ptr<FileByteSource> m_source;
    std::unique_ptr<PeImage> m_image;
    struct stat m_identity {};
    ResourceTree m_tree;
    bool m_changed = false;
};

}  // namespace corvane::pe
