/*
 * Reads image bytes from two kinds of source: a file opened once and read with pread at absolute
 * offsets, where reads of up to a quarter block come from one reused 64 KiB block, and a vector
 * held in memory. Both reads check the range with contains() before copying, so neither touches
 * bytes past the source's size.
 */
#include "platform/pe/ByteSource.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::pe {

std::unique_ptr<FileByteSource> FileByteSource::open(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Taken before close, which may change errno. A directory reports EISDIR, and a zero errno
        // becomes EINVAL, so a null result always comes with a nonzero errno.
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = saved ? saved : EINVAL;
        return nullptr;
    }
    std::unique_ptr<FileByteSource> source(new FileByteSource);
    source->m_fd = fd;
    source->m_size = static_cast<std::uint64_t>(st.st_size);
    return source;
}

FileByteSource::~FileByteSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Loops over short reads and retries after EINTR. A zero-byte read, meaning the file ended before
// `length` was filled, counts as failure.
static bool preadAll(int fd, std::uint64_t offset, void* out, std::size_t length)
{
    auto* p = static_cast<std::uint8_t*>(out);
    while (length > 0) {
        ssize_t n = ::pread(fd, p, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;  // error, or the file shrank under us
        p += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileByteSource::read(std::uint64_t offset, void* out, std::size_t length) const
{
    if (!contains(offset, length))
        return false;
    if (length == 0)
        return true;
    // Small reads (headers, directory entries) go through one cached block.
    if (length > kBlock / 4)
        return preadAll(m_fd, offset, out, length);
    auto inBlock = [&] {
        return m_blockOffset != UINT64_MAX && offset >= m_blockOffset && offset - m_blockOffset <= m_blockLength &&
               length <= m_blockLength - (offset - m_blockOffset);
    };
    if (!inBlock()) {
        // The block is aligned to half its size, so a read of at most kBlock / 4 bytes fits inside
        // it. Example: offset 40000 gives start 32768, and the block then spans up to byte 98303
        // when the file is that long.
        std::uint64_t start = offset - offset % (kBlock / 2);
        std::size_t len = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, m_size - start));
        m_block.resize(kBlock);
        if (!preadAll(m_fd, start, m_block.data(), len)) {
            // A failed fill drops the cached block, so later reads never copy stale bytes from it.
            m_blockOffset = UINT64_MAX;
            return false;
        }
        m_blockOffset = start;
        m_blockLength = len;
        if (!inBlock())
            return preadAll(m_fd, offset, out, length);
    }
    std::memcpy(out, m_block.data() + (offset - m_blockOffset), length);
    return true;
}

MemoryByteSource::MemoryByteSource(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes))
{
    m_size = m_bytes.size();
}

bool MemoryByteSource::read(std::uint64_t offset, void* out, std::size_t length) const
{
    if (!contains(offset, length))
        return false;
    if (length)
        std::memcpy(out, m_bytes.data() + offset, length);
    return true;
}

}  // namespace corvane::pe
