#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvane {

namespace {

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// How much new content gathers in the page cache before its writeback is
// started. A save that only writes and then flushes leaves the disk idle
// until the flush and the processor idle during it; starting the writes as
// the content comes lets the two overlap, so the flush waits for the last
// step only. Smaller steps made more, smaller disk writes and were slower.
constexpr std::uint64_t kWritebackStep = 256u << 10;

mode_t defaultFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_failed(other.m_failed), m_inPlace(other.m_inPlace),
      m_written(other.m_written), m_writebackStarted(other.m_writebackStarted), m_target(std::move(other.m_target)),
      m_temp(std::move(other.m_temp))
{
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept
{
    if (this != &other) {
        discard();
        m_fd = std::exchange(other.m_fd, -1);
        m_failed = other.m_failed;
        m_inPlace = other.m_inPlace;
        m_written = other.m_written;
        m_writebackStarted = other.m_writebackStarted;
        m_target = std::move(other.m_target);
        m_temp = std::move(other.m_temp);
    }
    return *this;
}

AtomicFile::Status AtomicFile::open(const std::string& target)
{
    discard();
    m_failed = false;
    m_inPlace = false;
    m_written = 0;
    m_writebackStarted = 0;
    if (target.empty()) {
        errno = ENOENT;
        return Status::TempRefused;
    }
    // Follow a symbolic link so that the rename replaces the file it names.
    m_target = target;
    if (char* real = realpath(target.c_str(), nullptr)) {
        m_target = real;
        std::free(real);
    }
    std::string pattern = folderOf(m_target) + "/.corvane-XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Status::TempRefused;
    m_fd = fd;
    m_temp = pattern;
    return Status::Ok;
}

AtomicFile::Status AtomicFile::openInPlace(const std::string& target, std::uint64_t size)
{
    discard();
    m_failed = false;
    m_inPlace = true;
    m_written = 0;
    m_writebackStarted = 0;
    m_target = target;
    // No O_CREAT and no O_TRUNC: the file must exist, and it keeps every byte
    // until the reservation below has succeeded.
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Status::NotWritable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return Status::NotWritable;
    }
    if (size > static_cast<std::uint64_t>(st.st_size)) {
        // The blocks beyond the old end are allocated now without changing
        // the file's length; the blocks the old content holds are reused.
        int reserved = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
        if (reserved != 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) {
            // A file system without fallocate: the library writes the new
            // blocks out, which grows the file; it goes back to its old length
            // when that fails.
            int rc = posix_fallocate(fd, 0, static_cast<off_t>(size));
            if (rc != 0) {
                if (ftruncate(fd, st.st_size) != 0) {
                    // The zeros past the old end stay; the old bytes are intact.
                }
                errno = rc;
                reserved = -1;
            } else {
                reserved = 0;
            }
        }
        if (reserved != 0) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            return Status::ReserveFailed;
        }
    }
    m_fd = fd;
    return Status::Ok;
}

AtomicFile::Status AtomicFile::write(const void* data, std::size_t size)
{
    if (m_fd < 0 || m_failed)
        return Status::WriteFailed;
    auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            return Status::WriteFailed;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        m_written += static_cast<std::uint64_t>(n);
    }
    startWriteback();
    return Status::Ok;
}

AtomicFile::Status AtomicFile::copyFrom(int fd, std::uint64_t offset, std::uint64_t length)
{
    if (m_fd < 0 || m_failed)
        return Status::WriteFailed;
    loff_t from = static_cast<loff_t>(offset);
    bool any = false;
    while (length > 0) {
        ssize_t n = copy_file_range(fd, &from, m_fd, nullptr, static_cast<std::size_t>(length), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (!any && (n == 0 || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS))
                return Status::CopyUnsupported;
            if (n == 0)
                errno = EIO;  // the source ended early: it changed under us
            m_failed = true;
            return Status::WriteFailed;
        }
        any = true;
        length -= static_cast<std::uint64_t>(n);
        m_written += static_cast<std::uint64_t>(n);
    }
    startWriteback();
    return Status::Ok;
}

void AtomicFile::startWriteback()
{
    // Only a hint: the writes are started, not waited for, and the fsync in
    // commit() is what makes the content durable, as before. A file system
    // that refuses the hint loses nothing but the overlap. In place the
    // content starts at the file's start too, so the same offsets apply.
    if (m_writebackStarted > m_written || m_written - m_writebackStarted < kWritebackStep)
        return;
    std::uint64_t end = m_written - m_written % kWritebackStep;
    if (sync_file_range(m_fd, static_cast<off_t>(m_writebackStarted), static_cast<off_t>(end - m_writebackStarted),
                        SYNC_FILE_RANGE_WRITE) == 0)
        m_writebackStarted = end;
    else
        m_writebackStarted = UINT64_MAX;  // no further tries on this file
}

AtomicFile::Status AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        discard();
        return Status::WriteFailed;
    }
    if (m_inPlace) {
        // A shorter content leaves no tail of the old one behind.
        int fd = std::exchange(m_fd, -1);
        bool ok = ftruncate(fd, static_cast<off_t>(m_written)) == 0 && fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        return ok ? Status::Ok : Status::FlushFailed;
    }
    struct stat st {};
    mode_t mode = defaultFileMode();
    if (::stat(m_target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // Keep the owner too where we may (root replacing another user's file).
        if (fchown(m_fd, st.st_uid, st.st_gid) != 0) {
            // Not ours to give away: the file keeps our ownership.
        }
    }
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0) {
        discard();
        return Status::FlushFailed;
    }
    int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return Status::FlushFailed;
    }
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        int saved = errno;
        ::unlink(m_temp.c_str());
        m_temp.clear();
        errno = saved;
        return Status::RenameFailed;
    }
    m_temp.clear();
    // Make the rename itself durable; a failure here cannot undo it.
    int dir = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return Status::Ok;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

}  // namespace corvane
