#pragma once
// The image checksum of the optional header, computed over a stream: 16-bit
// little-endian words summed with end-around carry, the CheckSum field itself
// counted as zero, a final odd byte taken as the low byte of a word, then the
// file length added. Bytes may arrive in chunks of any length.

#include <cstddef>
#include <cstdint>

namespace corvane::pe {

class PeChecksum {
public:
    // Feed the bytes with the CheckSum field already zeroed.
    void add(const std::uint8_t* data, std::size_t length);
    std::uint32_t finish() const;

private:
    std::uint64_t m_sum = 0;
    std::uint64_t m_length = 0;
    int m_pendingLow = -1;  // a byte at an even offset waiting for its high byte
};

}  // namespace corvane::pe
