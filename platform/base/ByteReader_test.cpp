#include "platform/base/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using corvane::ByteReader;

struct Pair {
    corvane::le16 a;
    corvane::le32 b;
};

TEST(ByteReader, ReadsLittleEndianUpToTheLastByteAndNothingPast)
{
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    const ByteReader r(bytes);
    EXPECT_EQ(r.u16(4), 0x0605);
    EXPECT_EQ(r.u32(2), 0x06050403u);
    EXPECT_EQ(r.be32(2), 0x03040506u);
    const auto pair = r.get<Pair>(0);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->a, 0x0201);
    EXPECT_EQ(pair->b, 0x06050403u);

    // Offsets near the top of the range must not wrap around into the buffer.
    const std::size_t far[] = {5, 6, 7, SIZE_MAX, SIZE_MAX - 1};
    for (std::size_t off : far) {
        EXPECT_FALSE(r.u16(off)) << off;
        EXPECT_FALSE(r.u32(off)) << off;
        EXPECT_TRUE(r.span(off, 2).empty()) << off;
    }
    EXPECT_FALSE(r.get<Pair>(1));
    EXPECT_TRUE(r.u8(5));
    EXPECT_FALSE(r.u8(6));
}

TEST(ByteReader, StringsStopAtTheirEndOrFail)
{
    // "ab\0" then UTF-16 "é" + a surrogate pair (U+1F600) + NUL.
    const std::vector<std::uint8_t> bytes = {'a', 'b', 0, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00};
    const ByteReader r(bytes);
    EXPECT_EQ(r.cstring(0, bytes.size()), "ab");
    EXPECT_FALSE(r.cstring(0, 2));                 // no terminator before the end
    EXPECT_FALSE(r.cstring(0, bytes.size() + 1));  // end past the bytes
    EXPECT_EQ(r.wstring(3, bytes.size()), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_FALSE(r.wstring(3, 9));
    // A count whose byte length wraps is refused, not read.
    EXPECT_FALSE(r.utf16(3, SIZE_MAX / 2 + 1));
    EXPECT_FALSE(r.utf16(3, 5));
    EXPECT_EQ(r.utf16(3, 1), "\xC3\xA9");
    // A lone high surrogate becomes U+FFFD.
    EXPECT_EQ(r.utf16(5, 1), "\xEF\xBF\xBD");
}

}  // namespace
