#pragma once
// Random access to the bytes of an image: a file read through a small block
// cache (an executable may be hundreds of megabytes; we never hold it whole) or
// bytes in memory. Reads outside the source fail; they never read past it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane::pe {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    std::uint64_t size() const { return m_size; }
    // True when [offset, offset + length) lies inside the source.
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }
    // Copies [offset, offset + length) into `out`; false when the range is not
    // inside the source or the read fails.
    virtual bool read(std::uint64_t offset, void* out, std::size_t length) const = 0;

protected:
    std::uint64_t m_size = 0;
};

class FileByteSource final : public ByteSource {
public:
    // Opens `path` read-only; null with errno set when it can't be opened or is
    // not a regular file.
    static std::unique_ptr<FileByteSource> open(const std::string& path);
    ~FileByteSource() override;
    bool read(std::uint64_t offset, void* out, std::size_t length) const override;
    int fd() const { return m_fd; }

private:
    FileByteSource() = default;
    static constexpr std::size_t kBlock = 64 * 1024;
    int m_fd = -1;
    mutable std::vector<std::uint8_t> m_block;
    mutable std::uint64_t m_blockOffset = UINT64_MAX;
    mutable std::size_t m_blockLength = 0;
};

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::vector<std::uint8_t> bytes);
    bool read(std::uint64_t offset, void* out, std::size_t length) const override;
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace corvane::pe
