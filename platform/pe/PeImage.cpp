/*
 * Parses a PE/COFF image from a ByteSource into the fields PeImage keeps: the DOS header, NT
 * signature, file header, the PE32 or PE32+ optional header and its data directories, the section
 * table, and a flat list of resource entries. read runs readHeaders, readSections and
 * readResources in that order, and each step relies on offsets stored by the step before it. Reads
 * are bounds-checked against the source size, and a malformed or out-of-range structure throws
 * PeError with a message that begins with the table's name. RVAs become file offsets through the
 * section table, or map directly when they fall inside the headers.
 */
#include "platform/pe/PeImage.h"

#include "platform/pe/PeError.h"

#include <algorithm>
#include <set>

namespace corvane::pe {

namespace {

template <typename T>
T readStruct(const ByteSource& source, std::uint64_t offset, const char* table)
{
    // The bytes go into a plain buffer and fromBytes builds the structure, so the file offset
    // needs no alignment.
    std::uint8_t buf[sizeof(T)];
    if (!source.read(offset, buf, sizeof buf))
        throw PeError(std::string(table) + ": outside the file");
    return fromBytes<T>(buf);
}

std::string sectionName(const std::uint8_t (&raw)[8])
{
    std::string name(reinterpret_cast<const char*>(raw), 8);
    // Names are padded with NULs to 8 bytes, but an 8-character name has none. ".text" followed by
    // three NULs gives ".text"; a name of eight letters is kept whole.
    auto nul = name.find('\0');
    if (nul != std::string::npos)
        name.resize(nul);
    return name;
}

}  // namespace

std::unique_ptr<PeImage> PeImage::read(const ByteSource& source)
{
    // If a step throws, the unique_ptr frees the partly parsed image.
    std::unique_ptr<PeImage> image(new PeImage);
    image->m_sourceSize = source.size();
    image->readHeaders(source);
    image->readSections(source);
    image->readResources(source);
    return image;
}

std::uint64_t PeImage::checkedOffset(std::uint64_t offset, std::uint64_t length, const char* table) const
{
    // Written as two comparisons so that offset + length cannot overflow. With size 100, offset 90
    // and length 20, the check fails because 20 > 100 - 90.
    if (!(offset <= m_sourceSize && length <= m_sourceSize - offset))
        throw PeError(std::string(table) + ": outside the file");
    return offset;
}

void PeImage::readHeaders(const ByteSource& source)
{
    m_dos = readStruct<ImageDosHeader>(source, 0, "DOS header");
    if (m_dos.e_magic != IMAGE_DOS_SIGNATURE)
        throw PeError("DOS header: no MZ signature");
    // e_lfanew is 32-bit. checkedOffset rejects an NT header that starts past the end of the file.
    std::uint64_t nt = m_dos.e_lfanew;
    std::uint8_t sig[4];
    if (!source.read(checkedOffset(nt, 4, "NT headers"), sig, 4) || readLe32(sig) != IMAGE_NT_SIGNATURE)
        throw PeError("NT headers: no PE signature");
    m_fileHeaderOffset = nt + 4;
    m_fileHeader = readStruct<ImageFileHeader>(source, m_fileHeaderOffset, "file header");
    m_optionalHeaderOffset = m_fileHeaderOffset + sizeof(ImageFileHeader);
    std::uint32_t optSize = m_fileHeader.SizeOfOptionalHeader;
    // The whole declared optional header must lie inside the file before any of it is read.
    checkedOffset(m_optionalHeaderOffset, optSize, "optional header");
    if (optSize < 2)
        throw PeError("optional header: missing");
    std::uint8_t magicBytes[2];
    // These two bytes lie in the range checked above, since optSize is at least 2.
    source.read(m_optionalHeaderOffset, magicBytes, 2);
    std::uint16_t magic = readLe16(magicBytes);
    std::uint32_t fixedSize;
    std::uint32_t declaredDirectories;
    if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        if (optSize < sizeof(ImageOptionalHeader32))
            throw PeError("optional header: too short for PE32");
        auto h = readStruct<ImageOptionalHeader32>(source, m_optionalHeaderOffset, "optional header");
        // fixedSize is where the data directories start: 96 bytes for PE32 and 112 for PE32+.
        fixedSize = sizeof h;
        declaredDirectories = h.NumberOfRvaAndSizes;
    } else if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        if (optSize < sizeof(ImageOptionalHeader64))
            throw PeError("optional header: too short for PE32+");
        auto h = readStruct<ImageOptionalHeader64>(source, m_optionalHeaderOffset, "optional header");
        fixedSize = sizeof h;
        declaredDirectories = h.NumberOfRvaAndSizes;
        m_pe32Plus = true;
    } else {
        throw PeError("optional header: unknown magic");
    }
    // The fields both layouts share, read at their common offsets.
    std::uint8_t common[68];
    // 68 bytes reach the end of CheckSum at offset 64. Both layouts are at least 96 bytes, and
    // optSize covers them, so this read stays in the checked range.
    source.read(m_optionalHeaderOffset, common, sizeof common);
    m_sizeOfInitializedData = readLe32(common + kOptSizeOfInitializedData);
    m_addressOfEntryPoint = readLe32(common + kOptAddressOfEntryPoint);
    m_sectionAlignment = readLe32(common + kOptSectionAlignment);
    m_fileAlignment = readLe32(common + kOptFileAlignment);
    m_sizeOfImage = readLe32(common + kOptSizeOfImage);
    m_sizeOfHeaders = readLe32(common + kOptSizeOfHeaders);
    m_checkSum = readLe32(common + kOptCheckSum);

    // NumberOfRvaAndSizes, but never more directories than the optional header holds.
    std::uint32_t room = (optSize - fixedSize) / sizeof(ImageDataDirectory);
    // Example: PE32 with optSize 224 holds at most (224 - 96) / 8 = 16 directories, whatever
    // NumberOfRvaAndSizes says.
    std::uint32_t count = std::min(declaredDirectories, room);
    m_directoriesOffset = m_optionalHeaderOffset + fixedSize;
    m_directories.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        m_directories.push_back(readStruct<ImageDataDirectory>(
            source, m_directoriesOffset + std::uint64_t(i) * sizeof(ImageDataDirectory), "data directories"));
}

void PeImage::readSections(const ByteSource& source)
{
    // The table follows the declared SizeOfOptionalHeader, which may be larger than the fixed part
    // plus the directories read.
    m_sectionTableOffset = m_optionalHeaderOffset + m_fileHeader.SizeOfOptionalHeader;
    std::uint64_t count = m_fileHeader.NumberOfSections;
    // The whole table is checked first. It can hold up to 65535 entries of 40 bytes, and the size
    // is computed in 64 bits.
    checkedOffset(m_sectionTableOffset, count * sizeof(ImageSectionHeader), "section table");
    m_sections.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        Section s;
        s.headerOffset = m_sectionTableOffset + i * sizeof(ImageSectionHeader);
        s.header = readStruct<ImageSectionHeader>(source, s.headerOffset, "section table");
        s.name = sectionName(s.header.Name);
        m_sections.push_back(std::move(s));
    }
}

ImageDataDirectory PeImage::directory(unsigned index) const
{
    if (index < m_directories.size())
        return m_directories[index];
    // An absent directory comes back zero-filled, and callers treat that as not present.
    return ImageDataDirectory{};
}

std::optional<std::size_t> PeImage::sectionOfRva(std::uint32_t rva) const
{
    // If sections overlap, the first one that contains the RVA wins.
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].containsRva(rva))
            return i;
    return std::nullopt;
}

std::uint64_t PeImage::rvaToOffset(std::uint32_t rva, std::uint64_t length, const char* table) const
{
    if (auto index = sectionOfRva(rva)) {
        const Section& s = m_sections[*index];
        // Example: a section at RVA 0x2000 has raw data at 0x400 of size 0x200. RVA 0x2100 with
        // length 0x10 gives inSection 0x100 and file offset 0x500.
        std::uint64_t inSection = rva - s.virtualAddress();
        // Only the raw (on-disk) part of the section has bytes in the file.
        if (!(inSection <= s.rawSize() && length <= s.rawSize() - inSection))
            throw PeError(std::string(table) + ": outside the section's file data");
        return checkedOffset(std::uint64_t(s.rawOffset()) + inSection, length, table);
    }
    // An RVA in no section but below SizeOfHeaders maps to the same number as a file offset, since
    // the headers start at offset 0 in both file and image.
    if (rva < m_sizeOfHeaders && length <= m_sizeOfHeaders - rva)
        return checkedOffset(rva, length, table);
    throw PeError(std::string(table) + ": address in no section");
}

std::optional<ImageDataDirectory> PeImage::certificateTable() const
{
    // This entry's VirtualAddress is a file offset; it is returned as stored, not translated.
    ImageDataDirectory d = directory(IMAGE_DIRECTORY_ENTRY_SECURITY);
    if (d.VirtualAddress == 0 || d.Size == 0)
        return std::nullopt;
    return d;
}

std::uint64_t PeImage::endOfSectionData() const
{
    // Starts from the headers, clamped to the file size, and keeps the furthest end of raw data
    // over all sections. Sections with no raw data are skipped, so bytes past the result belong to
    // no section.
    std::uint64_t end = std::min<std::uint64_t>(m_sizeOfHeaders, m_sourceSize);
    for (const Section& s : m_sections)
        if (s.rawSize())
            end = std::max(end, std::uint64_t(s.rawOffset()) + s.rawSize());
    return end;
}

void PeImage::readResources(const ByteSource& source)
{
    static constexpr const char* kTable = "resource directory";
    ImageDataDirectory dir = directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
    // Without a resource directory, m_hasResources stays false and the list stays empty.
    if (dir.VirtualAddress == 0)
        return;
    m_hasResources = true;
    m_resourceSection = sectionOfRva(dir.VirtualAddress);
    // The root must have at least a directory header's worth of raw bytes in its section or in the
    // headers.
    std::uint64_t base = rvaToOffset(dir.VirtualAddress, sizeof(ImageResourceDirectory), kTable);
    // Offsets in the tree are relative to its root and stay inside the root's section.
    std::uint64_t limit = m_resourceSection ? std::uint64_t(m_sections[*m_resourceSection].rawOffset()) +
                                                  m_sections[*m_resourceSection].rawSize()
                                            : std::min<std::uint64_t>(m_sizeOfHeaders, m_sourceSize);
    // Each tree offset is checked against limit: the end of the root section's raw data, or the
    // end of the headers when the root lies there. base is already below limit, so limit - base
    // cannot underflow.
    auto at = [&](std::uint32_t relative, std::uint64_t length) {
        if (!(relative <= limit - base && length <= limit - base - relative))
            throw PeError(std::string(kTable) + ": offset outside the resource section");
        return checkedOffset(base + relative, length, kTable);
    };
    // Each directory is read once: shared or looping subdirectories are refused,
    // which bounds the work by the size of the file.
    std::set<std::uint32_t> visited;
    // Id keys are the low 16 bits of the field. With the high bit set, the rest is a root-relative
    // offset to a 16-bit length followed by that many UTF-16LE units.
    auto readKey = [&](std::uint32_t nameField) -> ResourceId {
        if (!(nameField & IMAGE_RESOURCE_NAME_IS_STRING))
            return ResourceId(static_cast<std::uint16_t>(nameField));
        std::uint32_t rel = nameField & ~IMAGE_RESOURCE_NAME_IS_STRING;
        std::uint8_t lenBytes[2];
        source.read(at(rel, 2), lenBytes, 2);
        std::uint16_t length = readLe16(lenBytes);
        // The length is at most 65535 units, so at most 131070 bytes are read.
        std::vector<std::uint8_t> raw(std::size_t(length) * 2);
        if (!source.read(at(rel + 2, raw.size()), raw.data(), raw.size()))
            throw PeError(std::string(kTable) + ": unreadable name");
        std::u16string name(length, u'\0');
        for (std::size_t i = 0; i < length; ++i)
            name[i] = static_cast<char16_t>(readLe16(raw.data() + 2 * i));
        return ResourceId::named(std::move(name));
    };
    struct Child {
        ResourceId key;
        std::uint32_t offsetToData;
    };
    auto readDirectory = [&](std::uint32_t rel) {
        // The root's offset 0 is recorded on its first read, so an entry pointing back at the root
        // is refused as well.
        if (!visited.insert(rel).second)
            throw PeError(std::string(kTable) + ": directory referenced twice");
        auto d = readStruct<ImageResourceDirectory>(source, at(rel, sizeof(ImageResourceDirectory)), kTable);
        // Named and id entries form one array right after the header. The whole array is
        // bounds-checked before any entry is read.
        std::uint32_t count = std::uint32_t(d.NumberOfNamedEntries) + d.NumberOfIdEntries;
        std::uint32_t first = rel + sizeof(ImageResourceDirectory);
        at(first, std::uint64_t(count) * sizeof(ImageResourceDirectoryEntry));
        std::vector<Child> children;
        children.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto e = readStruct<ImageResourceDirectoryEntry>(
                source, at(first + i * sizeof(ImageResourceDirectoryEntry), sizeof(ImageResourceDirectoryEntry)),
                kTable);
            children.push_back({readKey(e.Name), e.OffsetToData});
        }
        return children;
    };
    auto subdirectory = [&](const Child& c) {
        // Type and name entries must point to subdirectories. The flag bit is stripped to leave
        // the root-relative offset.
        if (!(c.offsetToData & IMAGE_RESOURCE_DATA_IS_DIRECTORY))
            throw PeError(std::string(kTable) + ": data entry where a directory belongs");
        return c.offsetToData & ~IMAGE_RESOURCE_DATA_IS_DIRECTORY;
    };
    // The tree has three levels: type, then name, then language. Each language entry yields one
    // ResourceEntry, in file order.
    for (const Child& type : readDirectory(0)) {
        for (const Child& name : readDirectory(subdirectory(type))) {
            for (const Child& lang : readDirectory(subdirectory(name))) {
                if (lang.offsetToData & IMAGE_RESOURCE_DATA_IS_DIRECTORY)
                    throw PeError(std::string(kTable) + ": directory where a data entry belongs");
                // Language keys must be numeric ids, since entry.language holds only an id.
                if (lang.key.isName())
                    throw PeError(std::string(kTable) + ": named language entry");
                ResourceEntry entry;
                entry.type = type.key;
                entry.name = name.key;
                entry.language = lang.key.id();
                // The data entry itself is bounds-checked within the tree. The RVA and size it
                // holds are stored as read and are not checked against the file here.
                entry.entryOffset = at(lang.offsetToData, sizeof(ImageResourceDataEntry));
                auto data = readStruct<ImageResourceDataEntry>(source, entry.entryOffset, kTable);
                entry.dataRva = data.OffsetToData;
                entry.size = data.Size;
                entry.codePage = data.CodePage;
                m_resources.push_back(std::move(entry));
            }
        }
    }
}

}  // namespace corvane::pe
