#pragma once
// Replacing a user's file atomically: the new content goes to a temporary file
// in the target's folder, is flushed, and is renamed over the target with the
// target's mode. Until commit() succeeds the target is untouched; a file that is
// destroyed without a successful commit removes its temporary file.

#include <cstddef>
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

    // Writes all of `size` bytes, retrying short writes. Once a write fails the
    // file stays failed and commit() refuses.
    Status write(const void* data, std::size_t size);

    // Flushes, gives the temporary file the target's mode (or the default mode
    // for a new file), renames it over the target and flushes the folder.
    Status commit();

    // Removes the temporary file, leaving the target as it was.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const std::string& targetPath() const { return m_target; }
    const std::string& tempPath() const { return m_temp; }

private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_target;
    std::string m_temp;
};

}  // namespace corvane
