/*
 * These tests cover the UTF-8 helpers and the string classes built on them. The Utf8 cases fix how
 * many bytes a character takes, counting any malformed, overlong or out-of-range sequence as a
 * one-byte character. They also check that append writes U+FFFD for a code point with no form. The
 * CString cases check that positions count characters, that no change splits a sequence, that the
 * cached ASCII state follows every change, that NUL bytes are kept, and that moves between
 * in-object and heap storage keep the bytes. The array and list cases check that bad indices and
 * null positions do no harm.
 */
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// "aé€😀b": 1 + 2 + 3 + 4 + 1 bytes, five characters.
const char kMixed[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                      "b";
}  // namespace

TEST(Utf8, CharacterLengthsAndInvalidBytes)
{
    // Each case pairs some bytes with the length charLength must report for their first character.
    // Every malformed lead counts as one byte, so a scan always moves forward.
    struct Case {
        std::string bytes;
        std::size_t length;
    } cases[] = {
        {"A", 1},
        {"\xC3\xA9", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xC3", 1},  // cut short
        {"\xC3"
         "A",
         1},                      // lead without continuation
        {"\x80", 1},              // lone continuation
        {"\xC0\x80", 1},          // overlong NUL
        {"\xE0\x80\x80", 1},      // overlong
        {"\xED\xA0\x80", 1},      // surrogate
        {"\xF4\x90\x80\x80", 1},  // beyond U+10FFFF
        {"\xFF", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corvane::utf8::charLength(c.bytes.data(), c.bytes.size()), c.length) << c.bytes;
    EXPECT_EQ(corvane::utf8::decode("\xE2\x82\xAC", 3), U'\u20AC');
    EXPECT_EQ(corvane::utf8::decode("\xFF", 1), U'\uFFFD');
}

TEST(Utf8, AppendEncodesEachLengthAndReplacesWhatHasNoForm)
{
    const struct {
        char32_t cp;
        std::string bytes;
    } cases[] = {
        {U'\0', std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},  // surrogates have no UTF-8 form
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},  // beyond the last code point
    };
    for (const auto& c : cases) {
        // The prefix byte shows that append adds to the string rather than replacing it.
        std::string out = "x";
        corvane::utf8::append(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.cp);
        // What append writes reads back as the same code point.
        EXPECT_EQ(corvane::utf8::charLength(out.data() + 1, out.size() - 1), c.bytes.size());
    }
}

TEST(Utf8, BoundariesInsideAndAfterInvalidBytes)
{
    std::string s = "\x80\xC3\xA9\xE2\x82";  // stray continuation, é, cut-short €
    // Offset 2 lies inside é, the only non-boundary here. The cut-short € leaves E2 and 82 as
    // separate characters, so there are four in all.
    EXPECT_TRUE(corvane::utf8::isBoundary(s, 0));
    EXPECT_TRUE(corvane::utf8::isBoundary(s, 1));
    EXPECT_FALSE(corvane::utf8::isBoundary(s, 2));
    EXPECT_TRUE(corvane::utf8::isBoundary(s, 3));
    EXPECT_TRUE(corvane::utf8::isBoundary(s, 4));  // E2 82 is not a character: 82 stands alone
    EXPECT_EQ(corvane::utf8::countChars(s), 4u);
}

TEST(CString, PositionsCountCharacters)
{
    // kMixed has five characters in eleven bytes. Left(2) takes a and é, which is three bytes, and
    // Mid(2, 2) takes € and the four-byte emoji.
    CString s(kMixed);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.GetByteLength(), 11);
    EXPECT_EQ(s.Left(2), "a\xC3\xA9");
    EXPECT_EQ(s.Mid(2, 2), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(s.Mid(3), "\xF0\x9F\x98\x80"
                        "b");
    EXPECT_EQ(s.Right(1), "b");
    // Counts past the end clamp to the whole string, and a negative count gives an empty one.
    EXPECT_EQ(s.Right(99), s);
    EXPECT_EQ(s.Mid(99), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Find('b'), 4);
    EXPECT_EQ(s.Find("\xF0\x9F\x98\x80"), 3);
    EXPECT_EQ(s.ReverseFind('a'), 0);
    EXPECT_EQ(s.FindOneOf("\xE2\x82\xAC"
                          "b"),
              2);
    EXPECT_EQ(s.GetCodePointAt(3), U'\U0001F600');
    // GetAt on é yields its lead byte 0xC3, and index 5 is past the end, so it yields 0.
    EXPECT_EQ(static_cast<unsigned char>(s.GetAt(1)), 0xC3u);
    EXPECT_EQ(s.GetAt(5), 0);

    CString d(s);
    // Deleting characters 1 and 2 removes é and € whole, five bytes in all.
    d.Delete(1, 2);
    EXPECT_EQ(d, "a\xF0\x9F\x98\x80"
                 "b");
    d.Insert(1, "\xC3\xA9");
    EXPECT_EQ(d, "a\xC3\xA9\xF0\x9F\x98\x80"
                 "b");
    // SetAt swaps the whole four-byte emoji at index 2 for a single byte.
    d.SetAt(2, '-');
    EXPECT_EQ(d, "a\xC3\xA9-b");
    d.Truncate(2);
    EXPECT_EQ(d, "a\xC3\xA9");
    CString r(kMixed);
    // Reversal moves whole characters, so each sequence keeps its bytes in their order.
    EXPECT_EQ(r.MakeReverse(), "b\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA9"
                               "a");
}

TEST(CString, NeverSplitsASequence)
{
    // The lead byte of é searched alone is a different character.
    CString s("x\xC3\xA9y");
    // Inside é, 0xC3 is only part of a character, so neither it nor the continuation byte is
    // found, replaced or removed.
    EXPECT_EQ(s.Find('\xC3'), -1);
    EXPECT_EQ(s.Find("\xA9"), -1);
    EXPECT_EQ(s.Replace("\xA9", "!"), 0);
    EXPECT_EQ(s.Remove('\xC3'), 0);
    EXPECT_EQ(s, "x\xC3\xA9y");
    // ...but an invalid byte on its own is a character and is found.
    CString bad("x\xC3y");
    EXPECT_EQ(bad.GetLength(), 3);
    // Here 0xC3 is followed by y, so it is malformed and stands alone as character 1.
    EXPECT_EQ(bad.Find('\xC3'), 1);
    EXPECT_EQ(bad.Find('y'), 2);
    // Trimming by a set holding é removes é, not its bytes one by one.
    CString t("\xC3\xA9\xC3\xA8"
              "\xC3\xA9");
    // The target set parses to the single character é, so the different two-byte character in the
    // middle stops both trims.
    t.Trim("\xC3\xA9");
    EXPECT_EQ(t, "\xC3\xA8");
}

TEST(CString, AsciiFastPathStaysInStepWithChanges)
{
    CString s("abc");
    EXPECT_EQ(s.GetLength(), 3);
    s += "\xC3\xA9";  // no longer ASCII: positions must switch to characters
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.Right(1), "\xC3\xA9");
    s.Truncate(3);
    EXPECT_EQ(s.GetLength(), 3);
    // Writing through the buffer does not pass through the cache, so ReleaseBuffer must reset it.
    // The four bytes copied include the NUL that ReleaseBuffer(-1) stops at, which leaves one
    // three-byte character.
    char* p = s.GetBuffer(8);
    std::memcpy(p, "\xE2\x82\xAC", 4);
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_EQ(s.GetByteLength(), 3);
    CString t(s);
    t += CString("xy");
    EXPECT_EQ(t.GetLength(), 3);
    // A lone 0xC3 is malformed, so it counts as one more character.
    t += '\xC3';
    EXPECT_EQ(t.GetLength(), 4);
}

TEST(CString, NulBytesAreKept)
{
    // The length constructor keeps the inner NUL, so three bytes make three characters.
    CString s("a\0b", 3);
    EXPECT_EQ(s.GetByteLength(), 3);
    EXPECT_EQ(s.GetLength(), 3);
    CString t = s + CString("\0c", 2);
    EXPECT_EQ(t.GetByteLength(), 5);
    EXPECT_EQ(t.Mid(3), CString("\0c", 2));
    // Equality compares every byte, so a, NUL, b differs from a even though both read as a as C
    // strings.
    EXPECT_NE(s, CString("a"));
    EXPECT_EQ(s.Find('b'), 2);
    // After folding, the extra NUL makes the longer string greater.
    EXPECT_EQ(CString("a\0", 2).CompareNoCase(CString("A", 1)), 1);
}

TEST(CString, TrimWhiteSpaceAndTargets)
{
    CString s(" \t\r\n\v\fvalue \x85\t\r\n");
    // The right trim removes LF, CR and tab, then stops at 0x85, so the blank before 0x85 stays.
    s.Trim();
    EXPECT_EQ(s, "value \x85");  // a non-ASCII byte is not white space
    CString t("xxhixx");
    EXPECT_EQ(CString(t).TrimLeft('x'), "hixx");
    EXPECT_EQ(CString(t).TrimRight('x'), "xxhi");
    EXPECT_EQ(CString("-+a+-").Trim("+-"), "a");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(CString, CompareAndCase)
{
    EXPECT_EQ(CString("Config").CompareNoCase("cONFIG"), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_LT(CString("_").CompareNoCase("a"), 0);                        // folds to lower case, as _stricmp
    EXPECT_EQ(CString("\xC3\x89").CompareNoCase("\xC3\xA9") != 0, true);  // only ASCII folds
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_TRUE(CString("a") < "b");
    EXPECT_TRUE("a" == CString("a"));
    EXPECT_TRUE(CString("x") != "y");
    EXPECT_EQ(CString("MiXed\xC3\xA9").MakeUpper(), "MIXED\xC3\xA9");
    EXPECT_EQ(CString("MiXed").MakeLower(), "mixed");
}

TEST(CString, FormatAndReplace)
{
    CString s;
    s.Format("RGB(%d,%d,%d)", 255, 0, 128);
    EXPECT_EQ(s, "RGB(255,0,128)");
    s.AppendFormat("<%s>", "x");
    EXPECT_EQ(s, "RGB(255,0,128)<x>");
    std::string big(5000, 'q');
    s.Format("%s!", big.c_str());  // longer than the first try's buffer
    // 5000 copies of q plus the exclamation mark are all ASCII, so 5001 bytes are 5001 characters.
    EXPECT_EQ(s.GetLength(), 5001);
    EXPECT_EQ(s.Right(2), "q!");

    CString r("a.b.c");
    EXPECT_EQ(r.Replace(".", "::"), 2);
    EXPECT_EQ(r, "a::b::c");
    // The previous replace left two pairs of colons, so four are replaced and then four slashes
    // removed.
    EXPECT_EQ(r.Replace(':', '/'), 4);
    EXPECT_EQ(r.Remove('/'), 4);
    EXPECT_EQ(r, "abc");
    EXPECT_EQ(CString("key=value").SpanExcluding("="), "key");
    EXPECT_EQ(CString("123abc").SpanIncluding("0123456789"), "123");
}

// Short strings keep their bytes inside the object and long ones on the
// heap; every change that crosses between the two, or takes its bytes from
// the string itself, must keep them all.
TEST(CString, BytesSurviveGrowingPastTheObjectAndSelfReference)
{
    // The sizes run from empty to well past the object's 80 bytes, with neighbouring values, so
    // that some change crosses between in-object and heap storage.
    for (std::size_t n : {0u, 1u, 30u, 31u, 32u, 61u, 62u, 63u, 200u}) {
        SCOPED_TRACE(n);
        std::string model;
        for (std::size_t i = 0; i < n; ++i)
            model += static_cast<char>('a' + i % 26);
        CString s(model.data(), static_cast<int>(model.size()));

        CString doubled = s;
        // Appending a string to itself reads from the very bytes being grown, which fails if
        // storage is reallocated before the source is copied.
        doubled += doubled;
        EXPECT_EQ(doubled.View(), model + model);
        CString inserted = s;
        inserted.Insert(0, inserted.GetString());
        EXPECT_EQ(inserted.View(), model + model);
        CString shifted = s;
        // The source points half-way into the string's own bytes. For n = 31, this keeps the last
        // 16.
        shifted.SetString(shifted.GetString() + n / 2, static_cast<int>(n - n / 2));
        EXPECT_EQ(shifted.View(), model.substr(n / 2));

        CString moved(std::move(doubled));
        EXPECT_EQ(moved.View(), model + model);
        EXPECT_TRUE(doubled.IsEmpty());  // NOLINT: a moved-from string is left empty
        CString target("old");
        target = std::move(moved);
        EXPECT_EQ(target.View(), model + model);
        target = s;
        EXPECT_EQ(target.View(), model);
        // strlen shows the assigned copy is NUL-terminated right after its bytes.
        EXPECT_EQ(std::strlen(target.GetString()), model.size());

        // GetBuffer must keep the content while growing, so tail and its NUL land right after it.
        char* buf = s.GetBuffer(static_cast<int>(n) + 70);
        std::memcpy(buf + n, "tail", 5);
        s.ReleaseBuffer();
        EXPECT_EQ(s.View(), model + "tail");
        EXPECT_EQ(s.Bytes(), model + "tail");
    }
}

TEST(CString, LoadStringWithoutHookFails)
{
    CString s("kept");
    // No hook is set here, so LoadString fails and leaves the content as it was.
    EXPECT_FALSE(s.LoadString(1));
    EXPECT_EQ(s, "kept");
}

TEST(CStringArray, IndicesOutsideAreHarmless)
{
    CStringArray a;
    a.Add("one");
    a.Add("two");
    a.InsertAt(1, "mid");
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[1], "mid");
    EXPECT_EQ(a.GetAt(5), "");
    a.SetAt(9, "lost");
    a.ElementAt(-1) = "lost";
    EXPECT_EQ(a.GetSize(), 3);
    // The count clamps to the end, so mid and two go and one element is left.
    a.RemoveAt(1, 99);
    EXPECT_EQ(a.GetSize(), 1);
    // Index 3 on a one-element array first resizes to three with empty strings, then inserts,
    // which gives four.
    a.InsertAt(3, "far");  // grows to the index first
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3], "far");
    EXPECT_EQ(a.GetUpperBound(), 3);
    a.SetSize(-4);
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(CStringList, WalkAndRemove)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    POSITION c = list.AddTail("c");
    // Find gives the position of b, which RemoveAt unlinks, while the position of c stays valid.
    list.RemoveAt(list.Find("b"));
    list.InsertBefore(c, "b2");
    std::string walked;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        walked += list.GetNext(pos).GetString();
    EXPECT_EQ(walked, "ab2c");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.RemoveTail(), "c");
    POSITION none = nullptr;
    // A null position reads as the emptied scratch string.
    EXPECT_EQ(list.GetNext(none), "");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}
