#pragma once
// Reader of PE32 and PE32+ images (x86, x64, ARM64 and any other machine): DOS
// header, NT headers, section table, data directories, the resource tree, the
// COFF symbol table pointer and the certificate table. It keeps offsets and
// values, not the file's bytes: resource data is read later through the same
// ByteSource. Every pointer into the file goes through checkedOffset() or
// rvaToOffset(); a malformed image throws PeError naming the table that failed.

#include "platform/pe/ByteSource.h"
#include "platform/pe/PeFormat.h"
#include "platform/pe/ResourceId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::pe {

class PeImage {
public:
    struct Section {
        ImageSectionHeader header;
        std::string name;  // up to 8 bytes, NULs dropped
        std::uint64_t headerOffset = 0;
        std::uint32_t virtualAddress() const { return header.VirtualAddress; }
        std::uint32_t virtualSize() const { return header.VirtualSize; }
        // The size the section spans in memory (VirtualSize, or the raw size when 0).
        std::uint32_t virtualSpan() const
        {
            return header.VirtualSize ? header.VirtualSize.value() : header.SizeOfRawData.value();
        }
        std::uint32_t rawOffset() const { return header.PointerToRawData; }
        std::uint32_t rawSize() const { return header.SizeOfRawData; }
        std::uint32_t characteristics() const { return header.Characteristics; }
        bool containsRva(std::uint32_t rva) const
        {
            return rva >= virtualAddress() && rva - virtualAddress() < virtualSpan();
        }
    };

    struct ResourceEntry {
        ResourceId type;
        ResourceId name;
        std::uint16_t language = 0;
        std::uint32_t dataRva = 0;
        std::uint32_t size = 0;
        std::uint32_t codePage = 0;
        std::uint64_t entryOffset = 0;  // file offset of the data entry record
    };

    // Reads and checks the headers, the section table and the resource tree.
    static std::unique_ptr<PeImage> read(const ByteSource& source);

    bool isPe32Plus() const { return m_pe32Plus; }
    std::uint16_t machine() const { return m_fileHeader.Machine; }
    const ImageDosHeader& dosHeader() const { return m_dos; }
    const ImageFileHeader& fileHeader() const { return m_fileHeader; }
    std::uint64_t fileHeaderOffset() const { return m_fileHeaderOffset; }
    std::uint64_t optionalHeaderOffset() const { return m_optionalHeaderOffset; }
    std::uint64_t sectionTableOffset() const { return m_sectionTableOffset; }
    std::uint64_t sourceSize() const { return m_sourceSize; }

    std::uint32_t sizeOfInitializedData() const { return m_sizeOfInitializedData; }
    std::uint32_t addressOfEntryPoint() const { return m_addressOfEntryPoint; }
    std::uint32_t sectionAlignment() const { return m_sectionAlignment; }
    std::uint32_t fileAlignment() const { return m_fileAlignment; }
    std::uint32_t sizeOfImage() const { return m_sizeOfImage; }
    std::uint32_t sizeOfHeaders() const { return m_sizeOfHeaders; }
    std::uint32_t checkSum() const { return m_checkSum; }

    // The directories the header really has: NumberOfRvaAndSizes, cut to what
    // SizeOfOptionalHeader holds.
    const std::vector<ImageDataDirectory>& dataDirectories() const { return m_directories; }
    std::uint64_t dataDirectoriesOffset() const { return m_directoriesOffset; }
    ImageDataDirectory directory(unsigned index) const;

    const std::vector<Section>& sections() const { return m_sections; }
    // Index of the section whose memory range holds `rva`.
    std::optional<std::size_t> sectionOfRva(std::uint32_t rva) const;

    // The file offset of [rva, rva + length), which must lie in the headers or
    // inside one section's raw data; PeError naming `table` otherwise.
    std::uint64_t rvaToOffset(std::uint32_t rva, std::uint64_t length, const char* table) const;
    // [offset, offset + length) must lie in the file; PeError naming `table` otherwise.
    std::uint64_t checkedOffset(std::uint64_t offset, std::uint64_t length, const char* table) const;

    bool hasResourceDirectory() const { return m_hasResources; }
    std::optional<std::size_t> resourceSection() const { return m_resourceSection; }
    const std::vector<ResourceEntry>& resources() const { return m_resources; }

    std::uint32_t pointerToSymbolTable() const { return m_fileHeader.PointerToSymbolTable; }
    std::uint32_t numberOfSymbols() const { return m_fileHeader.NumberOfSymbols; }
    // The certificate table (file offset and size), when the image has one.
    std::optional<ImageDataDirectory> certificateTable() const;

    // End of the furthest section raw data, or of the headers.
    std::uint64_t endOfSectionData() const;

private:
    PeImage() = default;
    void readHeaders(const ByteSource& source);
    void readSections(const ByteSource& source);
    void readResources(const ByteSource& source);

    bool m_pe32Plus = false;
    ImageDosHeader m_dos{};
    ImageFileHeader m_fileHeader{};
    std::uint64_t m_sourceSize = 0;
    std::uint64_t m_fileHeaderOffset = 0;
    std::uint64_t m_optionalHeaderOffset = 0;
    std::uint64_t m_sectionTableOffset = 0;
    std::uint64_t m_directoriesOffset = 0;
    std::uint32_t m_sizeOfInitializedData = 0;
    std::uint32_t m_addressOfEntryPoint = 0;
    std::uint32_t m_sectionAlignment = 0;
    std::uint32_t m_fileAlignment = 0;
    std::uint32_t m_sizeOfImage = 0;
    std::uint32_t m_sizeOfHeaders = 0;
    std::uint32_t m_checkSum = 0;
    std::vector<ImageDataDirectory> m_directories;
    std::vector<Section> m_sections;
    bool m_hasResources = false;
    std::optional<std::size_t> m_resourceSection;
    std::vector<ResourceEntry> m_resources;
};

}  // namespace corvane::pe
