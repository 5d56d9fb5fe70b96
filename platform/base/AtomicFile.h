#pragma once
// Replacing a user's file atomically: the new content goes to a temporary file
// in the target's folder, is flushed, and is renamed over the target with the
// target's mode. Until commit() succeeds the target is untouched; a file that is
// destroyed without a successful commit removes its temporary file.
//
// openInPlace() is the fallback for a folder that refuses a new file: the
// target itself is rewritten, after the space its new content needs has been
// reserved, so a full disk fails before the first byte changes. It is not
// atomic: a crash while writing leaves old and new bytes mixed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

class AtomicFile {
public:
    enum class Status {
        Ok,
        TempRefused,  // the folder refused a new file (missing, read-only, no space)
        WriteFailed,
        FlushFailed,
        RenameFailed,
        NotWritable,      // in place: the target is missing, not a regular file or not writable
        ReserveFailed,    // in place: no room for the new content; the target is unchanged
        CopyUnsupported,  // copyFrom: the kernel can't copy between these files; nothing was written
    };

    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens a temporary file beside `target` (symbolic links are followed, so
    // the link stays a link). errno tells why on TempRefused.
    Status open(const std::string& target);

    // Opens `target` itself for rewriting, with `size` bytes reserved for the
    // content that write() is going to give it. Nothing of the target changes
    // unless this returns Ok.
    Status openInPlace(const std::string& target, std::uint64_t size);

    // Writes all of `size` bytes, retrying short writes. Once a write fails the
    // file stays failed and commit() refuses.
    Status write(const void* data, std::size_t size);

    // Appends `length` bytes of the file open as `fd`, from `offset`, copied
    // inside the kernel. CopyUnsupported, with nothing written, where the two
    // file systems don't allow it: the caller then writes the bytes itself.
    Status copyFrom(int fd, std::uint64_t offset, std::uint64_t length);

    // Flushes, gives the temporary file the target's mode (or the default mode
    // for a new file), renames it over the target and flushes the folder. In
    // place: cuts the target to what was written and flushes it.
    Status commit();

    // Removes the temporary file, leaving the target as it was. In place, a
    // target already partly written cannot be restored; it is only closed.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    bool inPlace() const { return m_inPlace; }
    int fd() const { return m_fd; }
    const std::string& targetPath() const { return m_target; }
    const std::string& tempPath() const { return m_temp; }

private:
    // Starts the disk writes of what has been written so far once enough has
    // gathered, so the flush in commit() waits for the tail only.
    void startWriteback();

    int m_fd = -1;
    bool m_failed = false;
    bool m_inPlace = false;
    std::uint64_t m_written = 0;
    std::uint64_t m_writebackStarted = 0;  // bytes from the start handed to the disk
    std::string m_target;
    std::string m_temp;
};

}  // namespace corvane
