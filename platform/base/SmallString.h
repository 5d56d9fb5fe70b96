#pragma once
// The bytes of a CString: a byte string with a NUL after its last byte that
// keeps up to kInline bytes inside the object and only longer ones on the
// heap. A profile holds hundreds of thousands of short values in arrays; kept
// inside their array's elements they cost no allocation each, lie next to
// each other in memory, and go away with the array in one free.
//
// It offers the part of std::string's interface that CString uses, with the
// same meaning. Sizes are 32-bit, as every length CString hands out is an
// int; growing past that throws std::length_error as std::string would at
// its own limit.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

namespace corvane {

class SmallString {
public:
    static constexpr std::size_t npos = std::string_view::npos;
    // Fills the object to 80 bytes on a 64-bit machine.
    static constexpr std::size_t kInline = 62;

    SmallString() noexcept { m_inline[0] = '\0'; }
    SmallString(std::string_view bytes)  // NOLINT: converts like std::string
    {
        // Filling an array of values read from a file is mostly this: a
        // short copy into the object, with no overlap to allow for.
        if (bytes.size() > kInline)
            grow(bytes.size(), 0);
        if (!bytes.empty())
            std::memcpy(m_data, bytes.data(), bytes.size());
        setSize(bytes.size());
    }
    SmallString(const SmallString& other) : SmallString(other.view()) {}
    SmallString(SmallString&& other) noexcept { take(other); }
    SmallString& operator=(const SmallString& other)
    {
        if (this != &other)
            assign(other.m_data, other.m_size);
        return *this;
    }
    SmallString& operator=(SmallString&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    SmallString& operator=(std::string_view bytes)
    {
        assign(bytes.data(), bytes.size());
        return *this;
    }
    ~SmallString()
    {
        if (!isInline())
            ::operator delete(m_data);
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    // There is always a writable NUL at data()[size()].
    char* data() { return m_data; }
    const char* data() const { return m_data; }
    const char* c_str() const { return m_data; }
    std::string_view view() const { return {m_data, m_size}; }
    operator std::string_view() const { return view(); }  // NOLINT: as std::string converts
    char& operator[](std::size_t i) { return m_data[i]; }
    char operator[](std::size_t i) const { return m_data[i]; }
    char* begin() { return m_data; }
    char* end() { return m_data + m_size; }
    const char* begin() const { return m_data; }
    const char* end() const { return m_data + m_size; }

    void clear()
    {
        m_size = 0;
        m_data[0] = '\0';
    }
    // The source may lie inside this string.
    void assign(const char* bytes, std::size_t n)
    {
        if (n > m_capacity)
            grow(n, 0);  // the source is longer than this string, so not inside it
        if (n)
            std::memmove(m_data, bytes, n);
        setSize(n);
    }
    void assign(std::size_t n, char ch);
    void reserve(std::size_t n)
    {
        if (n > m_capacity)
            grow(n, m_size);
    }
    void resize(std::size_t n, char ch = '\0');
    void append(const char* bytes, std::size_t n);
    void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
    SmallString& operator+=(std::string_view bytes)
    {
        append(bytes);
        return *this;
    }
    SmallString& operator+=(char ch)
    {
        append(&ch, 1);
        return *this;
    }
    void insert(std::size_t pos, std::string_view bytes);
    void erase(std::size_t pos, std::size_t n = npos);
    // Replaces n bytes from pos with count copies of ch.
    void replace(std::size_t pos, std::size_t n, std::size_t count, char ch);

    std::size_t find(std::string_view needle, std::size_t from = 0) const { return view().find(needle, from); }
    std::size_t rfind(std::string_view needle, std::size_t from = npos) const { return view().rfind(needle, from); }
    int compare(std::string_view other) const { return view().compare(other); }
    friend bool operator==(const SmallString& a, const SmallString& b) { return a.view() == b.view(); }

private:
    bool isInline() const { return m_data == m_inline; }
    void setSize(std::size_t n)
    {
        m_size = static_cast<std::uint32_t>(n);
        m_data[n] = '\0';
    }
    // Makes room for at least `need` bytes, keeping the first `keep`.
    void grow(std::size_t need, std::size_t keep);
    void release() noexcept;
    // Moves are the common case of an array filling up, so they stay inline:
    // the whole inside buffer is copied at a fixed size rather than measured.
    void take(SmallString& other) noexcept
    {
        if (other.isInline()) {
            m_data = m_inline;
            m_capacity = kInline;
            std::memcpy(m_inline, other.m_inline, sizeof m_inline);
        } else {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            other.m_data = other.m_inline;
            other.m_capacity = kInline;
        }
        m_size = other.m_size;
        other.clear();
    }
    // Whether `p` points into this string's bytes (its NUL included).
    bool overlaps(const char* p) const
    {
        return std::less_equal<const char*>()(m_data, p) && std::less_equal<const char*>()(p, m_data + m_size);
    }

    char* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;  // bytes, not counting the NUL after them
    char m_inline[kInline + 1];
};

}  // namespace corvane
