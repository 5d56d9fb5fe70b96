/*
 * Rewrites the resources of a PE file in a fixed order of calls. begin reads the file, records its
 * stat identity and loads every existing resource into a ResourceTree; set and remove then edit
 * that tree; commit checks that the file is unchanged and replaces it. buildLayout decides whether
 * the resource section is rebuilt in place, rebuilt with the sections above it moved up, added as
 * a new last section, or dropped from the data directory. It then records header patches and an
 * ordered list of source ranges, zeros and memory for the ImageWriter. The temporary output is
 * read back and compared with the tree before it replaces the original.
 */
#include "platform/pe/ResourceUpdate.h"

#include "platform/base/AtomicFile.h"
#include "platform/pe/ByteSource.h"
#include "platform/pe/ImageWriter.h"
#include "platform/pe/PeError.h"
#include "platform/pe/PeImage.h"
#include "platform/pe/ResourceSectionBuilder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

namespace corvane::pe {

namespace {

std::uint64_t alignUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }
// Zero fails this test, so a zero alignment is rejected in buildLayout.
bool isPowerOfTwo(std::uint32_t v) { return v && !(v & (v - 1)); }

// A half-open overlap test in which an empty range meets nothing: a range at 0x1000 of 0x100 bytes
// meets the single byte at 0x10ff but not the one at 0x1100.
bool rangesMeet(std::uint64_t a, std::uint64_t aLength, std::uint64_t b, std::uint64_t bLength)
{
    return aLength && bLength && a < b + bLength && b < a + aLength;
}

struct DebugEntry {
    std::uint64_t fileOffset;  // of the ImageDebugDirectory record
    ImageDebugDirectory record;
};

// Each record is kept together with the file offset it was read from, so that a moved record can
// be patched later. A directory that can't be located or read throws PeError, which fails the
// whole layout.
std::vector<DebugEntry> readDebugDirectory(const PeImage& image, const ByteSource& source)
{
    std::vector<DebugEntry> entries;
    ImageDataDirectory dir = image.directory(IMAGE_DIRECTORY_ENTRY_DEBUG);
    if (dir.VirtualAddress == 0 || dir.Size == 0)
        return entries;
    // At most 4096 records are read; trailing bytes too few for a whole record are ignored.
    std::uint32_t count = std::min<std::uint32_t>(dir.Size / sizeof(ImageDebugDirectory), 4096);
    std::uint64_t at = image.rvaToOffset(dir.VirtualAddress, std::uint64_t(count) * sizeof(ImageDebugDirectory),
                                         "debug directory");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t buf[sizeof(ImageDebugDirectory)];
        std::uint64_t offset = at + std::uint64_t(i) * sizeof buf;
        if (!source.read(offset, buf, sizeof buf))
            throw PeError("debug directory: unreadable");
        entries.push_back({offset, fromBytes<ImageDebugDirectory>(buf)});
    }
    return entries;
}

// The pages the base relocations patch; nullopt when the table can't be read,
// in which case nothing may move.
std::optional<std::vector<std::uint32_t>> readRelocatedPages(const PeImage& image, const ByteSource& source)
{
    std::vector<std::uint32_t> pages;
    ImageDataDirectory dir = image.directory(IMAGE_DIRECTORY_ENTRY_BASERELOC);
    if (dir.VirtualAddress == 0 || dir.Size == 0)
        return pages;
    try {
        std::uint64_t base = image.rvaToOffset(dir.VirtualAddress, dir.Size, "base relocation table");
        std::uint32_t at = 0;
        // Reads only the block headers: each SizeOfBlock leads to the next block, and a size
        // smaller than a header or running past the directory's end makes the table count as
        // unreadable.
        while (dir.Size - at >= sizeof(ImageBaseRelocation)) {
            std::uint8_t buf[sizeof(ImageBaseRelocation)];
            if (!source.read(base + at, buf, sizeof buf))
                return std::nullopt;
            auto block = fromBytes<ImageBaseRelocation>(buf);
            if (block.SizeOfBlock < sizeof(ImageBaseRelocation) || block.SizeOfBlock > dir.Size - at)
                return std::nullopt;
            pages.push_back(block.VirtualAddress);
            at += block.SizeOfBlock;
        }
    } catch (const PeError&) {
        // rvaToOffset throws when the table doesn't map into the file, which also counts as
        // unreadable.
        return std::nullopt;
    }
    return pages;
}

// A replaced range of the source file: [begin, end) becomes `length` new bytes.
struct Edit {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    // An edit with begin == end is an insertion: length bytes are added and nothing is dropped.
    std::uint64_t length = 0;
    bool isSection = false;     // the new resource section (else a removal)
    std::uint64_t padding = 0;  // zeros before the section bytes
};

}  // namespace

// The result of buildLayout. builder stays empty in the ZeroDirectory mode, and checksumOffset is
// set only when the image carries a checksum.
struct ResourceUpdate::Layout {
    std::optional<ResourceSectionBuilder> builder;
    ImageWriter writer;
    std::optional<std::uint64_t> checksumOffset;
    std::uint32_t newRawSize = 0;
};

ResourceUpdate::~ResourceUpdate() = default;

std::unique_ptr<ResourceUpdate> ResourceUpdate::begin(const std::string& path, bool deleteExisting, std::string* error,
                                                      int* errnoValue)
{
    // File-system failures report errno, while format failures report 0, so a caller can tell the
    // two apart.
    auto fail = [&](const std::string& why, int code) -> std::unique_ptr<ResourceUpdate> {
        if (error)
            *error = why;
        if (errnoValue)
            *errnoValue = code;
        return nullptr;
    };
    std::unique_ptr<ResourceUpdate> update(new ResourceUpdate);
    update->m_path = path;
    update->m_source = FileByteSource::open(path);
    if (!update->m_source)
        return fail(path + ": " + std::strerror(errno), errno);
    // The identity recorded here lets commit refuse a file that was replaced or modified in the
    // meantime.
    if (fstat(update->m_source->fd(), &update->m_identity) != 0)
        return fail(path + ": " + std::strerror(errno), errno);
    try {
        update->m_image = PeImage::read(*update->m_source);
        const PeImage& image = *update->m_image;
        // Existing entries: data inside the resource section is copied into the
        // rebuilt section; data elsewhere keeps its RVA.
        std::optional<std::size_t> rsrc = image.resourceSection();
        for (const auto& r : image.resources()) {
            ResourceTree::Item item;
            item.codePage = r.codePage;
            item.sourceRva = r.dataRva;
            item.size = r.size;
            // Only items with a nonzero size that lie inside the resource section are copied.
            // rvaToOffset throws when their bytes lie outside the file, and that fails begin.
            if (rsrc && r.size && image.sections()[*rsrc].containsRva(r.dataRva)) {
                item.copyFromSource = true;
                item.sourceOffset = image.rvaToOffset(r.dataRva, r.size, "resource data");
            }
            // A duplicate key in a malformed tree: the first one wins, as in lookups.
            const auto& types = update->m_tree.types();
            auto t = types.find(r.type);
            if (t != types.end()) {
                auto n = t->second.find(r.name);
                if (n != t->second.end() && n->second.count(r.language))
                    continue;
            }
            update->m_tree.set(r.type, r.name, r.language, std::move(item));
        }
    } catch (const PeError& e) {
        return fail(e.what(), 0);
    }
    if (deleteExisting) {
        // Clearing marks the update changed, so commit rewrites the file even if no set follows.
        update->m_tree.clear();
        update->m_changed = true;
    }
    return update;
}

void ResourceUpdate::set(const ResourceId& type, const ResourceId& name, std::uint16_t language,
                         std::span<const std::uint8_t> data)
{
    ResourceTree::Item item;
    // The bytes are copied here, so the caller's span need not outlive the call.
    item.staged = std::make_shared<const std::vector<std::uint8_t>>(data.begin(), data.end());
    item.size = static_cast<std::uint32_t>(data.size());
    m_tree.set(type, name, language, std::move(item));
    m_changed = true;
}

bool ResourceUpdate::remove(const ResourceId& type, const ResourceId& name, std::uint16_t language)
{
    // Removing an absent entry leaves m_changed alone, so such a call never causes a rewrite by
    // itself.
    if (!m_tree.remove(type, name, language))
        return false;
    m_changed = true;
    return true;
}

void ResourceUpdate::buildLayout(Layout& layout) const
{
    const PeImage& image = *m_image;
    const ByteSource& source = *m_source;
    const auto& sections = image.sections();
    const std::uint32_t fileAlignment = image.fileAlignment();
    const std::uint32_t sectionAlignment = image.sectionAlignment();
    // Every later rounding divides by these alignments, so both must be powers of two, with
    // FileAlignment at most 0x10000 and no greater than SectionAlignment.
    if (!isPowerOfTwo(fileAlignment) || fileAlignment > 0x10000 || !isPowerOfTwo(sectionAlignment) ||
        sectionAlignment < fileAlignment)
        throw PeError("optional header: FileAlignment or SectionAlignment unusable");
    if (image.dataDirectories().size() <= IMAGE_DIRECTORY_ENTRY_RESOURCE)
        throw PeError("data directories: no entry for the resource directory");
    // Every section with raw data must lie inside the file and start after the section table.
    // Edits begin at section data or later, so they never touch the headers.
    const std::uint64_t tableEnd = image.sectionTableOffset() + sections.size() * sizeof(ImageSectionHeader);
    for (const auto& s : sections) {
        if (s.rawSize() == 0)
            continue;
        image.checkedOffset(s.rawOffset(), s.rawSize(), "section table");
        if (s.rawOffset() < tableEnd)
            throw PeError("section table: section data overlaps the headers");
    }

    const std::vector<DebugEntry> debug = readDebugDirectory(image, source);
    const auto relocatedPages = readRelocatedPages(image, source);
    const ImageDataDirectory relocDir = image.directory(IMAGE_DIRECTORY_ENTRY_BASERELOC);

    // Whether anything but `allowed` directories addresses the section by RVA.
    auto addressedByRva = [&](const PeImage::Section& s, std::set<unsigned> allowed) {
        // A cautious test: the section counts as addressed when it holds code or the entry point,
        // meets a data directory outside `allowed` or a debug record's data, or holds a relocated
        // 4 KB page. It also counts as addressed whenever the relocations can't be read. A
        // directory of size zero counts as one byte.
        std::uint64_t va = s.virtualAddress(), span = s.virtualSpan();
        if (s.characteristics() & (IMAGE_SCN_CNT_CODE | IMAGE_SCN_MEM_EXECUTE))
            return true;
        if (rangesMeet(image.addressOfEntryPoint(), 1, va, span))
            return true;
        const auto& dirs = image.dataDirectories();
        for (unsigned i = 0; i < dirs.size(); ++i) {
            if (i == IMAGE_DIRECTORY_ENTRY_SECURITY || allowed.count(i))
                continue;  // the certificate table holds a file offset, not an RVA
            if (dirs[i].VirtualAddress &&
                rangesMeet(dirs[i].VirtualAddress, std::max<std::uint32_t>(dirs[i].Size, 1), va, span))
                return true;
        }
        for (const auto& d : debug)
            if (d.record.AddressOfRawData &&
                rangesMeet(d.record.AddressOfRawData, std::max<std::uint32_t>(d.record.SizeOfData, 1), va, span))
                return true;
        if (!relocatedPages)
            return true;
        for (std::uint32_t page : *relocatedPages)
            if (rangesMeet(page, 0x1000, va, span))
                return true;
        return false;
    };
    // A section whose raw bytes are shared with another can't have them replaced.
    auto rawOverlapsOthers = [&](std::size_t index) {
        const auto& s = sections[index];
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (i != index && rangesMeet(s.rawOffset(), s.rawSize(), sections[i].rawOffset(), sections[i].rawSize()))
                return true;
        return false;
    };

    // ZeroDirectory clears the entry, InPlace rebuilds the section at its address, MoveFollowers
    // also shifts the sections above it, and NewSection appends a section.
    enum class Mode { ZeroDirectory, InPlace, MoveFollowers, NewSection };
    Mode mode = Mode::NewSection;
    std::optional<std::size_t> rsrc = image.resourceSection();
    const ImageDataDirectory oldDir = image.directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
    // The old section can be rewritten only when the directory starts exactly at the section, its
    // raw bytes are non-empty and not shared, and nothing but the resource directory refers to it.
    bool owned = rsrc && image.hasResourceDirectory() && oldDir.VirtualAddress == sections[*rsrc].virtualAddress() &&
                 sections[*rsrc].rawSize() > 0 && !rawOverlapsOthers(*rsrc) &&
                 !addressedByRva(sections[*rsrc], {IMAGE_DIRECTORY_ENTRY_RESOURCE});
    std::vector<std::size_t> followers;
    std::uint32_t rvaDelta = 0;
    // An empty tree with an owned section still rebuilds that section, as a single 16-byte root
    // directory with no entries.
    if (m_tree.empty() && !owned) {
        mode = Mode::ZeroDirectory;
    } else if (owned) {
        const auto& r = sections[*rsrc];
        layout.builder.emplace(m_tree, r.virtualAddress());
        std::uint64_t newEnd = std::uint64_t(r.virtualAddress()) + layout.builder->size();
        std::optional<std::uint32_t> nextVa;
        // The followers are every section above the resource section by address; nextVa is the
        // lowest of their addresses.
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (sections[i].virtualAddress() > r.virtualAddress()) {
                followers.push_back(i);
                if (!nextVa || sections[i].virtualAddress() < *nextVa)
                    nextVa = sections[i].virtualAddress();
            }
        }
        if (!nextVa || newEnd <= *nextVa) {
            mode = Mode::InPlace;
        } else {
            bool movable = true;
            // For example, with a section at 0x3000 growing to 0x1800 bytes, newEnd is 0x4800;
            // with the next section at 0x4000 and an alignment of 0x1000, delta is 0x5000 - 0x4000
            // = 0x1000.
            std::uint64_t delta = alignUp(newEnd, sectionAlignment) - *nextVa;
            for (std::size_t i : followers) {
                const auto& f = sections[i];
                // Only the base relocation directory entry is patched when followers move, so a
                // follower that anything else refers to, or that would pass 4 GB, blocks the move.
                if (addressedByRva(f, {IMAGE_DIRECTORY_ENTRY_BASERELOC}) ||
                    std::uint64_t(f.virtualAddress()) + f.virtualSpan() + delta > 0xffffffffu)
                    movable = false;
            }
            // The relocation table moves with its directory entry only when it
            // lies wholly in the moved sections or wholly outside them.
            if (relocDir.VirtualAddress && relocDir.Size && movable) {
                bool inside = false, outside = false;
                // The table's first and last bytes are tested; if one would move and the other
                // not, the table would be split.
                for (std::uint32_t at :
                     {relocDir.VirtualAddress.value(), relocDir.VirtualAddress + relocDir.Size - 1}) {
                    bool moved = false;
                    for (std::size_t i : followers)
                        moved = moved || sections[i].containsRva(at);
                    (moved ? inside : outside) = true;
                }
                movable = !(inside && outside);
            }
            if (movable) {
                mode = Mode::MoveFollowers;
                rvaDelta = static_cast<std::uint32_t>(delta);
            } else {
                // Without a builder the mode stays NewSection, which builds a fresh layout at the
                // new section's address.
                layout.builder.reset();
            }
        }
    }

    // --- New section table, directories and file edits ----------------------
    std::vector<ImageSectionHeader> headers;
    for (const auto& s : sections)
        headers.push_back(s.header);
    std::vector<Edit> edits;
    ImageDataDirectory newResourceDir{};
    // When the section shrinks, for example from 0x2000 raw bytes to 0x1200, the subtraction
    // wraps, but the 32-bit sum written to SizeOfInitializedData still comes out 0xE00 lower.
    std::uint64_t initializedDelta = 0;  // modulo 2^32
    bool addSection = false;
    ImageSectionHeader added{};

    if (mode == Mode::InPlace || mode == Mode::MoveFollowers) {
        const auto& r = sections[*rsrc];
        std::uint32_t size = layout.builder->size();
        layout.newRawSize = static_cast<std::uint32_t>(alignUp(size, fileAlignment));
        // The whole old raw range is replaced by the new raw size. The followers' file offsets
        // change only through this edit, while their addresses move by rvaDelta.
        edits.push_back({r.rawOffset(), std::uint64_t(r.rawOffset()) + r.rawSize(), layout.newRawSize, true, 0});
        ImageSectionHeader& h = headers[*rsrc];
        h.VirtualSize = size;
        h.SizeOfRawData = layout.newRawSize;
        if (r.characteristics() & IMAGE_SCN_CNT_INITIALIZED_DATA)
            initializedDelta = std::uint64_t(layout.newRawSize) - r.rawSize();
        newResourceDir.VirtualAddress = r.virtualAddress();
        newResourceDir.Size = size;
        if (mode == Mode::MoveFollowers)
            for (std::size_t i : followers)
                headers[i].VirtualAddress = sections[i].virtualAddress() + rvaDelta;
    } else if (mode == Mode::NewSection) {
        // The new section goes after the highest aligned end of the headers and of every section.
        std::uint64_t end = alignUp(image.sizeOfHeaders(), sectionAlignment);
        for (const auto& s : sections)
            end = std::max(end, alignUp(std::uint64_t(s.virtualAddress()) + s.virtualSpan(), sectionAlignment));
        if (end > 0xffffffffu)
            throw PeError("section table: no address space for another section");
        layout.builder.emplace(m_tree, static_cast<std::uint32_t>(end));
        std::uint32_t size = layout.builder->size();
        layout.newRawSize = static_cast<std::uint32_t>(alignUp(size, fileAlignment));
        if (end + alignUp(size, sectionAlignment) > 0xffffffffu)
            throw PeError("section table: no address space for another section");
        // The new section header needs 40 free bytes after the table.
        std::uint64_t slot = tableEnd;
        std::uint64_t firstRaw = image.sizeOfHeaders();
        for (const auto& s : sections)
            if (s.rawSize())
                firstRaw = std::min<std::uint64_t>(firstRaw, s.rawOffset());
        // The new header needs 40 free bytes between the end of the table and the first raw data,
        // and those bytes must be zero in the file.
        if (sections.size() >= 0xffff || slot + sizeof(ImageSectionHeader) > firstRaw)
            throw PeError("section table: no room for another section header");
        std::uint8_t existing[sizeof(ImageSectionHeader)];
        if (!source.read(slot, existing, sizeof existing) ||
            std::any_of(std::begin(existing), std::end(existing), [](std::uint8_t b) { return b != 0; }))
            throw PeError("section table: no room for another section header");
        std::uint64_t insertAt = image.endOfSectionData();
        // For example, if section data ends at 0x5a30 and FileAlignment is 0x200, the section
        // starts at 0x5c00 after 0x1d0 bytes of zero padding.
        std::uint64_t rawOffset = alignUp(insertAt, fileAlignment);
        if (rawOffset > 0xffffffffu)
            throw PeError("section table: file too large for another section");
        edits.push_back({insertAt, insertAt, rawOffset - insertAt + layout.newRawSize, true, rawOffset - insertAt});
        bool nameTaken = std::any_of(sections.begin(), sections.end(), [](const auto& s) { return s.name == ".rsrc"; });
        // An existing .rsrc name makes the new section .rsrc2.
        std::memcpy(added.Name, nameTaken ? ".rsrc2\0\0" : ".rsrc\0\0\0", 8);
        added.VirtualSize = size;
        added.VirtualAddress = static_cast<std::uint32_t>(end);
        added.SizeOfRawData = layout.newRawSize;
        added.PointerToRawData = static_cast<std::uint32_t>(rawOffset);
        added.Characteristics = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ;
        addSection = true;
        initializedDelta = layout.newRawSize;
        newResourceDir.VirtualAddress = added.VirtualAddress;
        newResourceDir.Size = size;
    }

    // The signature's bytes are removed when they are file data after every
    // section (where signing tools put them); either way the entry is zeroed,
    // since the rewritten image no longer matches it.
    std::optional<ImageDataDirectory> cert = image.certificateTable();
    if (cert) {
        // The certificate table's VirtualAddress is a file offset.
        std::uint64_t begin = cert->VirtualAddress, end = begin + cert->Size;
        std::uint64_t afterEdits = image.endOfSectionData();
        for (const Edit& e : edits)
            afterEdits = std::max(afterEdits, e.end);
        // Only a certificate lying wholly in the file, after all section data and after every
        // edit, is cut out.
        if (end <= image.sourceSize() && begin >= afterEdits)
            edits.push_back({begin, end, 0, false, 0});
    }
    // The edits must be in file order, both for mapOffset and for the piece loop, which copies the
    // source between them.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });

    // Shifts an offset by the net growth of every edit ending at or before it. For example,
    // replacing [0x3000, 0x5000) with 0x1200 bytes moves 0x6000 to 0x5200, and an insertion at
    // 0x5a30 moves offsets from 0x5a30 on.
    auto mapOffset = [&](std::uint64_t offset) {
        std::int64_t delta = 0;
        for (const Edit& e : edits)
            if (offset >= e.end && !(e.begin == e.end && offset < e.begin))
                delta += std::int64_t(e.length) - std::int64_t(e.end - e.begin);
        std::int64_t mapped = std::int64_t(offset) + delta;
        if (mapped < 0 || mapped > 0xffffffffLL)
            throw PeError("section table: a file pointer moves beyond 4 GB");
        return static_cast<std::uint32_t>(mapped);
    };
    for (std::size_t i = 0; i < headers.size(); ++i) {
        ImageSectionHeader& h = headers[i];
        // A rebuilt section keeps its pointer, because its own edit begins there.
        if (h.PointerToRawData && !(rsrc && i == *rsrc && (mode == Mode::InPlace || mode == Mode::MoveFollowers)))
            h.PointerToRawData = mapOffset(h.PointerToRawData);
        if (h.PointerToRelocations)
            h.PointerToRelocations = mapOffset(h.PointerToRelocations);
        if (h.PointerToLinenumbers)
            h.PointerToLinenumbers = mapOffset(h.PointerToLinenumbers);
    }

    // --- Header patches ------------------------------------------------------
    ImageWriter& w = layout.writer;
    // The patch offsets are positions in the written file. The headers come before every edit, so
    // their positions are the same as in the source.
    for (std::size_t i = 0; i < headers.size(); ++i)
        w.patch(sections[i].headerOffset, &headers[i], sizeof(ImageSectionHeader));
    std::uint8_t field[4];
    if (addSection) {
        w.patch(tableEnd, &added, sizeof added);
        headers.push_back(added);
        writeLe16(field, static_cast<std::uint16_t>(sections.size() + 1));
        w.patch(image.fileHeaderOffset() + offsetof(ImageFileHeader, NumberOfSections), field, 2);
    }
    if (image.pointerToSymbolTable()) {
        writeLe32(field, mapOffset(image.pointerToSymbolTable()));
        w.patch(image.fileHeaderOffset() + offsetof(ImageFileHeader, PointerToSymbolTable), field, 4);
    }
    // SizeOfImage is recomputed from the highest aligned section end; a header with VirtualSize 0
    // uses its raw size.
    std::uint64_t imageEnd = alignUp(image.sizeOfHeaders(), sectionAlignment);
    for (const auto& h : headers) {
        std::uint64_t span = h.VirtualSize ? h.VirtualSize.value() : h.SizeOfRawData.value();
        imageEnd = std::max(imageEnd, alignUp(std::uint64_t(h.VirtualAddress) + span, sectionAlignment));
    }
    if (imageEnd > 0xffffffffu)
        throw PeError("optional header: SizeOfImage beyond 4 GB");
    writeLe32(field, static_cast<std::uint32_t>(imageEnd));
    w.patch(image.optionalHeaderOffset() + kOptSizeOfImage, field, 4);
    // The 32-bit truncation applies initializedDelta modulo 2^32, which also covers a shrinking
    // section.
    writeLe32(field, static_cast<std::uint32_t>(image.sizeOfInitializedData() + initializedDelta));
    w.patch(image.optionalHeaderOffset() + kOptSizeOfInitializedData, field, 4);

    auto patchDirectory = [&](unsigned index, ImageDataDirectory value) {
        w.patch(image.dataDirectoriesOffset() + index * sizeof(ImageDataDirectory), &value, sizeof value);
    };
    if (mode == Mode::ZeroDirectory)
        patchDirectory(IMAGE_DIRECTORY_ENTRY_RESOURCE, ImageDataDirectory{});
    else
        patchDirectory(IMAGE_DIRECTORY_ENTRY_RESOURCE, newResourceDir);
    if (cert)
        patchDirectory(IMAGE_DIRECTORY_ENTRY_SECURITY, ImageDataDirectory{});
    // The check before MoveFollowers was chosen ensures that the whole table moved when its first
    // byte did.
    if (mode == Mode::MoveFollowers && relocDir.VirtualAddress) {
        bool moved = false;
        for (std::size_t i : followers)
            moved = moved || sections[i].containsRva(relocDir.VirtualAddress);
        if (moved) {
            ImageDataDirectory d = relocDir;
            d.VirtualAddress = relocDir.VirtualAddress + rvaDelta;
            patchDirectory(IMAGE_DIRECTORY_ENTRY_BASERELOC, d);
        }
    }
    // Debug data stored as file data (not mapped) is found by file offset.
    for (const auto& d : debug) {
        if (!d.record.PointerToRawData)
            continue;
        // Debug data kept as raw file data follows its bytes through the edits.
        std::uint32_t moved = mapOffset(d.record.PointerToRawData);
        if (moved != d.record.PointerToRawData) {
            // A debug directory placed in the headers can lie over the section
            // table, the data directories or the alignments, and one in the
            // rewritten resource bytes over the new tree: patching its record
            // would corrupt what the image is read by.
            if (rangesMeet(d.fileOffset, sizeof(ImageDebugDirectory), 0, tableEnd + sizeof(ImageSectionHeader)))
                throw PeError("debug directory: lies over the image headers");
            for (const Edit& e : edits)
                if (rangesMeet(d.fileOffset, sizeof(ImageDebugDirectory), e.begin, e.end - e.begin))
                    throw PeError("debug directory: lies in data the update rewrites");
            // The record itself may have shifted, so its field is patched at the record's mapped
            // position.
            std::uint64_t at = mapOffset(d.fileOffset) + offsetof(ImageDebugDirectory, PointerToRawData);
            writeLe32(field, moved);
            w.patch(at, field, 4);
        }
    }
    // The writer gets the checksum's offset only when the image has a nonzero checksum.
    if (image.checkSum() != 0)
        layout.checksumOffset = image.optionalHeaderOffset() + kOptCheckSum;

    // --- Pieces --------------------------------------------------------------
    std::uint64_t cursor = 0;
    // Source bytes are copied up to each edit. A removal then adds nothing, while the section edit
    // writes padding, the tables and the data.
    for (const Edit& e : edits) {
        w.addSource(cursor, e.begin - cursor);
        if (e.isSection) {
            w.addZeros(e.padding);
            const auto& tables = layout.builder->tables();
            w.addMemory(tables.data(), tables.size());
            std::uint64_t at = tables.size();
            for (const auto& p : layout.builder->placements()) {
                // The zero gaps up to each placement's offset reproduce the 8-byte alignment the
                // builder chose.
                w.addZeros(p.offset - at);
                if (p.item->isStaged())
                    w.addMemory(p.item->staged->data(), p.item->staged->size());
                else
                    w.addSource(p.item->sourceOffset, p.item->size);
                at = std::uint64_t(p.offset) + p.item->dataSize();
            }
            // Pads the section out to its raw size, which is rounded up to FileAlignment.
            w.addZeros(layout.newRawSize - at);
        }
        cursor = e.end;
    }
    // Everything after the last edit is copied unchanged.
    w.addSource(cursor, image.sourceSize() - cursor);
}

bool ResourceUpdate::readsBack(const std::string& path, std::string& error) const
{
    // The last line of defence against a layout mistake on a strange image: the
    // new file must read as an image with exactly the tree's entries, the data of
    // every entry written into it readable and the staged bytes in place.
    auto written = FileByteSource::open(path);
    if (!written) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    try {
        auto image = PeImage::read(*written);
        std::size_t found = 0;
        std::vector<std::uint8_t> bytes;
        for (const auto& r : image->resources()) {
            const auto& types = m_tree.types();
            auto t = types.find(r.type);
            if (t == types.end())
                continue;
            auto n = t->second.find(r.name);
            if (n == t->second.end())
                continue;
            auto l = n->second.find(r.language);
            if (l == n->second.end())
                continue;
            const ResourceTree::Item& item = l->second;
            if (r.size != item.dataSize())
                throw PeError("resource directory: an entry has the wrong size");
            ++found;
            // Data that keeps its RVA may lie outside any rewritten range, so only its size is
            // checked.
            if (item.keepsRva())
                continue;
            std::uint64_t at = image->rvaToOffset(r.dataRva, r.size, "resource data");
            if (item.isStaged()) {
                bytes.resize(r.size);
                if (!written->read(at, bytes.data(), bytes.size()) || bytes != *item.staged)
                    throw PeError("resource data: not what was staged");
            }
        }
        // Every tree entry must appear in the new image, and the new image must have no entry
        // beyond those.
        if (found != m_tree.entryCount() || image->resources().size() != found)
            throw PeError("resource directory: entries missing from the new image");
    } catch (const PeError& e) {
        error = std::string("the new image does not read back: ") + e.what();
        errno = 0;  // a refused layout, not a failing file system
        return false;
    }
    return true;
}

bool ResourceUpdate::commit(std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // Without changes the file is never opened for writing.
    if (!m_changed)
        return true;
    // The file must still be the one that was read.
    struct stat now {};
    if (stat(m_path.c_str(), &now) != 0)
        return fail(m_path + ": " + std::strerror(errno));
    // Device, inode, size and modification time to the nanosecond must all match what begin
    // recorded.
    if (now.st_dev != m_identity.st_dev || now.st_ino != m_identity.st_ino || now.st_size != m_identity.st_size ||
        now.st_mtim.tv_sec != m_identity.st_mtim.tv_sec || now.st_mtim.tv_nsec != m_identity.st_mtim.tv_nsec)
        return fail(m_path + ": the file changed since the update began");
    Layout layout;
    try {
        buildLayout(layout);
    } catch (const PeError& e) {
        return fail(e.what());
    }
    AtomicFile out;
    if (out.open(m_path) != AtomicFile::Status::Ok)
        return fail(m_path + ": can't create a temporary file: " + std::strerror(errno));
    std::string why;
    // The image is written to a temporary file and read back from it; on any failure the temporary
    // is discarded and the original stays as it was.
    if (!layout.writer.write(*m_source, out, layout.checksumOffset, why) || !readsBack(out.tempPath(), why)) {
        out.discard();
        return fail(why);
    }
    if (out.commit() != AtomicFile::Status::Ok)
        return fail(m_path + ": replacing the file failed: " + std::strerror(errno));
    return true;
}

}  // namespace corvane::pe
