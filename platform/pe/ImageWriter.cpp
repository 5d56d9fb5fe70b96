/*
 * Builds an output file as an ordered list of pieces (ranges of a source, borrowed memory, runs of
 * zeros), with byte patches at output offsets laid over them, and writes it all in one pass to an
 * AtomicFile. The add calls append pieces and grow m_size; patch copies its bytes right away.
 * write streams each piece in chunks of up to 1 MiB. Unpatched source chunks from a FileByteSource
 * go through the kernel copy; everything else goes through a buffer where patches are applied.
 * With a checksum offset, the field is summed as zeros and the final value is written over it at
 * the end.
 */
#include "platform/pe/ImageWriter.h"

#include "platform/base/AtomicFile.h"
#include "platform/pe/ByteSource.h"
#include "platform/pe/PeChecksum.h"
#include "platform/pe/PeFormat.h"

#include <algorithm>
#include <memory>
#include <new>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::pe {

// Empty pieces are dropped, so m_size is the total output length and the write loop never meets a
// zero-length piece.
void ImageWriter::addSource(std::uint64_t sourceOffset, std::uint64_t length)
{
    if (length == 0)
        return;
    m_pieces.push_back({Piece::Kind::Source, sourceOffset, nullptr, length});
    m_size += length;
}

void ImageWriter::addMemory(const std::uint8_t* data, std::uint64_t length)
{
    if (length == 0)
        return;
    // Only the pointer is kept, so data must stay valid until write has run.
    m_pieces.push_back({Piece::Kind::Memory, 0, data, length});
    m_size += length;
}

void ImageWriter::addZeros(std::uint64_t length)
{
    if (length == 0)
        return;
    m_pieces.push_back({Piece::Kind::Zero, 0, nullptr, length});
    m_size += length;
}

void ImageWriter::patch(std::uint64_t outputOffset, const void* data, std::size_t length)
{
    auto* p = static_cast<const std::uint8_t*>(data);
    // The bytes are copied now, so the caller's buffer may go away. Where patches overlap, the
    // later one wins, because they are applied in order.
    m_patches.push_back({outputOffset, std::vector<std::uint8_t>(p, p + length)});
}

bool ImageWriter::write(const ByteSource& source, AtomicFile& out, std::optional<std::uint64_t> checksumOffset,
                        std::string& error) const
{
    // The copy lets this const method add the checksum patch, so the checksum field reads as four
    // zeros while it is summed.
    std::vector<Patch> patches = m_patches;
    if (checksumOffset)
        patches.push_back({*checksumOffset, std::vector<std::uint8_t>(4, 0)});

    // Page-aligned: the kernel copies between the page cache and an aligned
    // buffer faster than with one a few bytes off a page.
    constexpr std::size_t kBuffer = 1 << 20;
    constexpr std::align_val_t kPage{4096};
    struct AlignedDelete {
        void operator()(std::uint8_t* p) const { ::operator delete[](p, kPage); }
    };
    // Memory from aligned operator new[] must be freed by the aligned operator delete[], hence the
    // custom deleter.
    std::unique_ptr<std::uint8_t[], AlignedDelete> buffer(static_cast<std::uint8_t*>(::operator new[](kBuffer, kPage)));
    PeChecksum checksum;
    std::uint64_t outputAt = 0;
    // Unchanged ranges of a file go kernel to kernel (copy_file_range), in the
    // same pass as the checksum, which reads the same page-cached bytes. (A
    // mapping of the source would save that read's copy, but measured no
    // faster, and a file cut short by someone else would kill the process.)
    const auto* file = dynamic_cast<const FileByteSource*>(&source);
    // This starts true only for a file source and stays false for the rest of the write once a
    // copy is unsupported.
    bool kernelCopy = file != nullptr;
    // Checks half-open ranges for overlap. A 4-byte patch at 64 overlaps the chunk [0, 1 MiB)
    // because 64 < 1048576 and 0 < 68.
    auto patched = [&](std::uint64_t begin, std::uint64_t length) {
        for (const Patch& p : patches)
            if (p.offset < begin + length && begin < p.offset + p.bytes.size())
                return true;
        return false;
    };
    for (const Piece& piece : m_pieces) {
        std::uint64_t done = 0;
        while (done < piece.length) {
            // A 2.5 MiB piece goes out as chunks of 1 MiB, 1 MiB and 0.5 MiB.
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBuffer, piece.length - done));
            // A chunk touched by any patch takes the buffered path in full, so the patch can be
            // applied.
            if (piece.kind == Piece::Kind::Source && kernelCopy && !patched(outputAt, n)) {
                std::uint64_t from = piece.sourceOffset + done;
                AtomicFile::Status copied = out.copyFrom(file->fd(), from, n);
                if (copied == AtomicFile::Status::Ok) {
                    if (checksumOffset) {
                        // The kernel copy leaves nothing in memory, so the checksum has to read
                        // the same range again. Without a checksum offset, nothing is read.
                        if (!source.read(from, buffer.get(), n)) {
                            error = "reading the source file failed";
                            return false;
                        }
                        checksum.add(buffer.get(), n);
                    }
                    done += n;
                    outputAt += n;
                    continue;
                }
                // Any status other than CopyUnsupported ends the write as a failure.
                if (copied != AtomicFile::Status::CopyUnsupported) {
                    error = std::string("writing the new file failed: ") + std::strerror(errno);
                    return false;
                }
                // This pair of file systems can't; plain writes from here on.
                kernelCopy = false;
            }
            switch (piece.kind) {
            case Piece::Kind::Source:
                if (!source.read(piece.sourceOffset + done, buffer.get(), n)) {
                    error = "reading the source file failed";
                    return false;
                }
                break;
            case Piece::Kind::Memory: std::memcpy(buffer.get(), piece.data + done, n); break;
            case Piece::Kind::Zero: std::memset(buffer.get(), 0, n); break;
            }
            for (const Patch& p : patches) {
                // The patch is clipped to the chunk [outputAt, outputAt + n). A 4-byte patch at
                // 100 against a chunk at 98 of length 4 gives begin 100 and end 102, so 2 bytes
                // land at buffer + 2.
                std::uint64_t begin = std::max(p.offset, outputAt);
                std::uint64_t end = std::min(p.offset + p.bytes.size(), outputAt + n);
                if (begin < end)
                    std::memcpy(buffer.get() + (begin - outputAt), p.bytes.data() + (begin - p.offset), end - begin);
            }
            // The sum covers the patched bytes, so it matches what is written.
            if (checksumOffset)
                checksum.add(buffer.get(), n);
            if (out.write(buffer.get(), n) != AtomicFile::Status::Ok) {
                error = std::string("writing the new file failed: ") + std::strerror(errno);
                return false;
            }
            done += n;
            outputAt += n;
        }
    }
    if (checksumOffset) {
        std::uint8_t value[4];
        writeLe32(value, checksum.finish());
        // pwrite writes at an absolute offset after all the data is out, replacing the zeros, and
        // leaves the file position alone.
        if (pwrite(out.fd(), value, 4, static_cast<off_t>(*checksumOffset)) != 4) {
            error = std::string("writing the checksum failed: ") + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace corvane::pe
