#pragma once
// On-disk structures of the PE/COFF image format, with the format's field
// names. Every multi-byte field is an explicit little-endian value of alignment
// 1, so a structure can be copied straight from or to the file's bytes on any
// host (le16, le32 and le64 come from the base layer); the sizes are
// checked below.

#include "platform/base/LittleEndian.h"

#include <cstdint>

namespace corvane::pe {

// The format's code and its tests name these as the PE layer's own.
using corvane::fromBytes;
using corvane::le16;
using corvane::le32;
using corvane::le64;
using corvane::readLe16;
using corvane::readLe32;
using corvane::writeLe16;
using corvane::writeLe32;

constexpr std::uint16_t IMAGE_DOS_SIGNATURE = 0x5a4d;     // "MZ"
constexpr std::uint32_t IMAGE_NT_SIGNATURE = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t IMAGE_NT_OPTIONAL_HDR32_MAGIC = 0x10b;
constexpr std::uint16_t IMAGE_NT_OPTIONAL_HDR64_MAGIC = 0x20b;

constexpr std::uint16_t IMAGE_FILE_MACHINE_I386 = 0x014c;
constexpr std::uint16_t IMAGE_FILE_MACHINE_AMD64 = 0x8664;
constexpr std::uint16_t IMAGE_FILE_MACHINE_ARM64 = 0xaa64;

constexpr unsigned IMAGE_DIRECTORY_ENTRY_EXPORT = 0;
constexpr unsigned IMAGE_DIRECTORY_ENTRY_IMPORT = 1;
constexpr unsigned IMAGE_DIRECTORY_ENTRY_RESOURCE = 2;
constexpr unsigned IMAGE_DIRECTORY_ENTRY_EXCEPTION = 3;
constexpr unsigned IMAGE_DIRECTORY_ENTRY_SECURITY = 4;  // file offset, not an RVA
constexpr unsigned IMAGE_DIRECTORY_ENTRY_BASERELOC = 5;
constexpr unsigned IMAGE_DIRECTORY_ENTRY_DEBUG = 6;

constexpr std::uint32_t IMAGE_SCN_CNT_CODE = 0x00000020;
constexpr std::uint32_t IMAGE_SCN_CNT_INITIALIZED_DATA = 0x00000040;
constexpr std::uint32_t IMAGE_SCN_MEM_DISCARDABLE = 0x02000000;
constexpr std::uint32_t IMAGE_SCN_MEM_EXECUTE = 0x20000000;
constexpr std::uint32_t IMAGE_SCN_MEM_READ = 0x40000000;
constexpr std::uint32_t IMAGE_SCN_MEM_WRITE = 0x80000000;

struct ImageDosHeader {
    le16 e_magic, e_cblp, e_cp, e_crlc, e_cparhdr, e_minalloc, e_maxalloc, e_ss, e_sp, e_csum, e_ip, e_cs, e_lfarlc,
        e_ovno;
    le16 e_res[4];
    le16 e_oemid, e_oeminfo;
    le16 e_res2[10];
    le32 e_lfanew;
};
static_assert(sizeof(ImageDosHeader) == 64);

struct ImageFileHeader {
    le16 Machine;
    le16 NumberOfSections;
    le32 TimeDateStamp;
    le32 PointerToSymbolTable;
    le32 NumberOfSymbols;
    le16 SizeOfOptionalHeader;
    le16 Characteristics;
};
static_assert(sizeof(ImageFileHeader) == 20);

struct ImageDataDirectory {
    le32 VirtualAddress;
    le32 Size;
};
static_assert(sizeof(ImageDataDirectory) == 8);

// The optional headers without their data directories.
struct ImageOptionalHeader32 {
    le16 Magic;
    std::uint8_t MajorLinkerVersion, MinorLinkerVersion;
    le32 SizeOfCode, SizeOfInitializedData, SizeOfUninitializedData, AddressOfEntryPoint, BaseOfCode, BaseOfData;
    le32 ImageBase, SectionAlignment, FileAlignment;
    le16 MajorOperatingSystemVersion, MinorOperatingSystemVersion, MajorImageVersion, MinorImageVersion,
        MajorSubsystemVersion, MinorSubsystemVersion;
    le32 Win32VersionValue, SizeOfImage, SizeOfHeaders, CheckSum;
    le16 Subsystem, DllCharacteristics;
    le32 SizeOfStackReserve, SizeOfStackCommit, SizeOfHeapReserve, SizeOfHeapCommit, LoaderFlags, NumberOfRvaAndSizes;
};
static_assert(sizeof(ImageOptionalHeader32) == 96);

struct ImageOptionalHeader64 {
    le16 Magic;
    std::uint8_t MajorLinkerVersion, MinorLinkerVersion;
    le32 SizeOfCode, SizeOfInitializedData, SizeOfUninitializedData, AddressOfEntryPoint, BaseOfCode;
    le64 ImageBase;
    le32 SectionAlignment, FileAlignment;
    le16 MajorOperatingSystemVersion, MinorOperatingSystemVersion, MajorImageVersion, MinorImageVersion,
        MajorSubsystemVersion, MinorSubsystemVersion;
    le32 Win32VersionValue, SizeOfImage, SizeOfHeaders, CheckSum;
    le16 Subsystem, DllCharacteristics;
    le64 SizeOfStackReserve, SizeOfStackCommit, SizeOfHeapReserve, SizeOfHeapCommit;
    le32 LoaderFlags, NumberOfRvaAndSizes;
};
static_assert(sizeof(ImageOptionalHeader64) == 112);

// Fields at the same place in both optional headers.
constexpr std::uint32_t kOptSizeOfInitializedData = 8;
constexpr std::uint32_t kOptAddressOfEntryPoint = 16;
constexpr std::uint32_t kOptSectionAlignment = 32;
constexpr std::uint32_t kOptFileAlignment = 36;
constexpr std::uint32_t kOptSizeOfImage = 56;
constexpr std::uint32_t kOptSizeOfHeaders = 60;
constexpr std::uint32_t kOptCheckSum = 64;

struct ImageSectionHeader {
    std::uint8_t Name[8];
    le32 VirtualSize;  // Misc.VirtualSize
    le32 VirtualAddress;
    le32 SizeOfRawData;
    le32 PointerToRawData;
    le32 PointerToRelocations;
    le32 PointerToLinenumbers;
    le16 NumberOfRelocations;
    le16 NumberOfLinenumbers;
    le32 Characteristics;
};
static_assert(sizeof(ImageSectionHeader) == 40);

struct ImageResourceDirectory {
    le32 Characteristics;
    le32 TimeDateStamp;
    le16 MajorVersion;
    le16 MinorVersion;
    le16 NumberOfNamedEntries;
    le16 NumberOfIdEntries;
};
static_assert(sizeof(ImageResourceDirectory) == 16);

constexpr std::uint32_t IMAGE_RESOURCE_NAME_IS_STRING = 0x80000000;
constexpr std::uint32_t IMAGE_RESOURCE_DATA_IS_DIRECTORY = 0x80000000;

struct ImageResourceDirectoryEntry {
    le32 Name;          // id, or offset of the name string with the high bit set
    le32 OffsetToData;  // data entry, or subdirectory offset with the high bit set
};
static_assert(sizeof(ImageResourceDirectoryEntry) == 8);

struct ImageResourceDataEntry {
    le32 OffsetToData;  // an RVA, not an offset in the tree
    le32 Size;
    le32 CodePage;
    le32 Reserved;
};
static_assert(sizeof(ImageResourceDataEntry) == 16);

struct ImageDebugDirectory {
    le32 Characteristics;
    le32 TimeDateStamp;
    le16 MajorVersion;
    le16 MinorVersion;
    le32 Type;
    le32 SizeOfData;
    le32 AddressOfRawData;
    le32 PointerToRawData;
};
static_assert(sizeof(ImageDebugDirectory) == 28);

struct ImageBaseRelocation {
    le32 VirtualAddress;
    le32 SizeOfBlock;
};
static_assert(sizeof(ImageBaseRelocation) == 8);

}  // namespace corvane::pe
