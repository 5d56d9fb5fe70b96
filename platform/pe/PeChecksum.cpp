#include "platform/pe/PeChecksum.h"

#include <algorithm>
#include <cstring>

namespace corvane::pe {

void PeChecksum::add(const std::uint8_t* data, std::size_t length)
{
    m_length += length;
    if (length == 0)
        return;
    if (m_pendingLow >= 0) {
        m_sum += std::uint64_t(m_pendingLow) | (std::uint64_t(data[0]) << 8);
        m_pendingLow = -1;
        ++data;
        --length;
    }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Blocks of 32 bytes: sixteen words summed in eight 32-bit lanes (low and
    // high word of each lane added separately), which the compiler turns into
    // vector instructions. A lane grows by at most 2 x 0xffff per block, so
    // it is emptied into the total every 16384 blocks, before it can overflow.
    using Lanes = std::uint32_t __attribute__((vector_size(32)));
    while (length >= sizeof(Lanes)) {
        std::size_t blocks = std::min<std::size_t>(length / sizeof(Lanes), 16384);
        Lanes acc = {};
        for (std::size_t i = 0; i < blocks; ++i) {
            Lanes w;
            std::memcpy(&w, data + i * sizeof(Lanes), sizeof w);
            acc += (w & 0xffff) + (w >> 16);
        }
        for (std::size_t lane = 0; lane < 8; ++lane)
            m_sum += acc[lane];
        m_sum = (m_sum & 0xffffffffu) + (m_sum >> 32);
        data += blocks * sizeof(Lanes);
        length -= blocks * sizeof(Lanes);
    }
#endif
    // Whole 32-bit groups: two words each. Summing them as 32-bit numbers into a
    // 64-bit total and folding at the end gives the same ones'-complement sum.
    std::uint64_t sum = 0;
    while (length >= 4) {
        std::size_t n = length / 4;
        if (n > (1u << 24))
            n = 1u << 24;  // keep the 64-bit total from overflowing
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t w;
            std::memcpy(&w, data + 4 * i, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            w = __builtin_bswap32(w);
#endif
            sum += w;
        }
        data += 4 * n;
        length -= 4 * n;
        sum = (sum & 0xffffffffu) + (sum >> 32);
        m_sum += (sum & 0xffff) + (sum >> 16);
        sum = 0;
        m_sum = (m_sum & 0xffffffffu) + (m_sum >> 32);
    }
    if (length >= 2) {
        m_sum += std::uint64_t(data[0]) | (std::uint64_t(data[1]) << 8);
        data += 2;
        length -= 2;
    }
    if (length == 1)
        m_pendingLow = data[0];
}

std::uint32_t PeChecksum::finish() const
{
    std::uint64_t sum = m_sum;
    if (m_pendingLow >= 0)
        sum += std::uint64_t(m_pendingLow);  // an odd final byte, high byte zero
    while (sum > 0xffff)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + m_length);
}

}  // namespace corvane::pe
