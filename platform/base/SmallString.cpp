/*
 * Implements SmallString's storage. Characters stay in the inline buffer until they outgrow
 * kInline, then move to a heap block from operator new with a spare byte for the NUL. grow moves
 * the kept bytes to a new block, and release returns to the inline buffer. Edits that lengthen the
 * string make room first and then move bytes in place.
 */
#include "platform/base/SmallString.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace corvane {

namespace {
// Size and capacity are stored in 32-bit fields, so no longer string may be requested.
constexpr std::size_t kMaxSize = std::numeric_limits<std::uint32_t>::max() - 1;
}

void SmallString::grow(std::size_t need, std::size_t keep)
{
    if (need > kMaxSize)
        throw std::length_error("SmallString");
    // Doubling keeps a string built by appending at amortised linear cost.
    std::size_t capacity = std::max<std::size_t>(need, std::min<std::size_t>(2 * std::size_t{m_capacity}, kMaxSize));
    char* bytes = static_cast<char*>(::operator new(capacity + 1));
    // The old bytes are copied before release frees them; assign passes keep 0 because it
    // overwrites everything.
    std::memcpy(bytes, m_data, keep);
    bytes[keep] = '\0';
    release();
    m_data = bytes;
    m_capacity = static_cast<std::uint32_t>(capacity);
    m_size = static_cast<std::uint32_t>(keep);
}

void SmallString::release() noexcept
{
    if (!isInline())
        ::operator delete(m_data);
    m_data = m_inline;
    m_capacity = kInline;
}

void SmallString::assign(std::size_t n, char ch)
{
    if (n > m_capacity)
        grow(n, 0);
    std::memset(m_data, static_cast<unsigned char>(ch), n);
    setSize(n);
}

void SmallString::resize(std::size_t n, char ch)
{
    if (n > m_size) {
        reserve(n);
        std::memset(m_data + m_size, static_cast<unsigned char>(ch), n - m_size);
    }
    setSize(n);
}

void SmallString::append(const char* bytes, std::size_t n)
{
    if (n == 0)
        return;
    if (n > kMaxSize - m_size)
        throw std::length_error("SmallString");
    std::size_t size = m_size + n;
    if (size > m_capacity) {
        // If bytes lie inside this string, grow would free them before the copy, so they are saved
        // first.
        if (overlaps(bytes)) {
            // s += s: the bytes move with the string when it grows.
            std::string copy(bytes, n);
            grow(size, m_size);
            std::memcpy(m_data + m_size, copy.data(), n);
            setSize(size);
            return;
        }
        grow(size, m_size);
    }
    // memmove is used because bytes may lie inside this string when no growth was needed.
    std::memmove(m_data + m_size, bytes, n);
    setSize(size);
}

void SmallString::insert(std::size_t pos, std::string_view bytes)
{
    if (pos > m_size)
        throw std::out_of_range("SmallString::insert");
    if (bytes.empty())
        return;
    if (overlaps(bytes.data())) {
        std::string copy(bytes);
        insert(pos, copy);
        return;
    }
    std::size_t n = bytes.size();
    if (n > kMaxSize - m_size)
        throw std::length_error("SmallString");
    std::size_t size = m_size + n;
    reserve(size);
    // The tail shifts right by n before the new bytes fill the gap at pos.
    std::memmove(m_data + pos + n, m_data + pos, m_size - pos);
    std::memcpy(m_data + pos, bytes.data(), n);
    setSize(size);
}

void SmallString::erase(std::size_t pos, std::size_t n)
{
    if (pos > m_size)
        throw std::out_of_range("SmallString::erase");
    // An n larger than what follows pos erases to the end.
    n = std::min(n, m_size - pos);
    std::memmove(m_data + pos, m_data + pos + n, m_size - pos - n);
    setSize(m_size - n);
}

void SmallString::replace(std::size_t pos, std::size_t n, std::size_t count, char ch)
{
    if (pos > m_size)
        throw std::out_of_range("SmallString::replace");
    n = std::min(n, m_size - pos);
    if (count > n && count - n > kMaxSize - m_size)
        throw std::length_error("SmallString");
    std::size_t size = m_size - n + count;
    reserve(size);
    // The tail moves to pos + count before the fill, which then covers the count bytes at pos.
    std::memmove(m_data + pos + count, m_data + pos + n, m_size - pos - n);
    std::memset(m_data + pos, static_cast<unsigned char>(ch), count);
    setSize(size);
}

}  // namespace corvane
