#pragma once
// The last step of a rewrite: the new file as a list of pieces (ranges of the
// source file, bytes in memory, runs of zeros) plus small patches at output
// offsets (header fields, section table entries). Streams the pieces through a
// fixed buffer, so a large file is never held in memory, applies the patches on
// the way, and fills in the image checksum when asked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
class AtomicFile;
}

namespace corvane::pe {

class ByteSource;

class ImageWriter {
public:
    void addSource(std::uint64_t sourceOffset, std::uint64_t length);
    // `data` must stay alive until write() returns.
    void addMemory(const std::uint8_t* data, std::uint64_t length);
    void addZeros(std::uint64_t length);
    // Overwrites output bytes [outputOffset, outputOffset + length); later
    // patches win over earlier ones.
    void patch(std::uint64_t outputOffset, const void* data, std::size_t length);

    std::uint64_t size() const { return m_size; }

    // Writes everything to `out` (already open). With `checksumOffset`, the
    // 4 bytes there are counted as zero and then receive the image checksum.
    // False with a reason in `error` on a read or write failure.
    bool write(const ByteSource& source, AtomicFile& out, std::optional<std::uint64_t> checksumOffset,
               std::string& error) const;

private:
    struct Piece {
        enum class Kind { Source, Memory, Zero } kind;
        std::uint64_t sourceOffset = 0;
        const std::uint8_t* data = nullptr;
        std::uint64_t length = 0;
    };
    struct Patch {
        std::uint64_t offset;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Piece> m_pieces;
    std::vector<Patch> m_patches;
    std::uint64_t m_size = 0;
};

}  // namespace corvane::pe
