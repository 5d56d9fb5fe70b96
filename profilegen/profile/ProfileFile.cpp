#include "profile/ProfileFile.h"

#include "platform/base/CrtHelpers.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// ---- Writing ----

// Builds the file text in a buffer of bounded size that goes to the sink
// whenever it fills. Everything is composed with "\n" and each "\n" becomes
// CR LF on the way, as a file written in text mode has it.
class Composer {
public:
    explicit Composer(const ProfileFile::Sink& sink)
        : m_sink(sink), m_buffer(static_cast<char*>(::operator new[](kPiece, std::align_val_t(kPage))))
    {
    }
    void text(std::string_view t) { appendText(t); }
    void setting(std::string_view tag, const CString& value)
    {
        if (!value.IsEmpty())
            entry(tag, value.View());
    }
    void number(std::string_view tag, LONG value)
    {
        char digits[16];
        int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
        entry(tag, std::string_view(digits, static_cast<std::size_t>(n)));
    }
    void list(std::string_view tag, const CStringArray& values)
    {
        for (const CString& value : values)
            entry(tag, value.View());
    }
    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    // Large enough that the writes are few, small enough to stay in the cache
    // until write() has copied it out (1 MB pieces saved large profiles more
    // slowly); a profile of any size is never held twice.
    static constexpr std::size_t kPiece = 256 * 1024;

    void flush()
    {
        if (m_ok && m_used)
            m_ok = m_sink(std::string_view(m_buffer.get(), m_used));
        m_used = 0;
    }
    void append(const char* bytes, std::size_t n)
    {
        if (n == 0)
            return;  // an empty view may have no data pointer at all
        while (n > kPiece - m_used) {
            std::size_t part = kPiece - m_used;
            std::memcpy(m_buffer.get() + m_used, bytes, part);
            m_used = kPiece;
            flush();
            bytes += part;
            n -= part;
        }
        std::memcpy(m_buffer.get() + m_used, bytes, n);
        m_used += n;
    }

    void entry(std::string_view tag, std::string_view value)
    {
        if (entryInPlace(tag, value))
            return;
        append("<", 1);
        append(tag.data(), tag.size());
        append(">", 1);
        appendText(value);
        append("\r\n", 2);
    }
    // The usual line: no line feed inside and room left in the buffer; false,
    // with nothing added, otherwise. The value is looked at for a line feed
    // after it is copied, when its bytes are in the cache anyway: reading them
    // first from the record's scattered strings was most of the writer's time.
    bool entryInPlace(std::string_view tag, std::string_view value)
    {
        std::size_t n = tag.size() + value.size() + 4;
        if (n > kPiece - m_used)
            return false;
        char* out = m_buffer.get() + m_used;
        *out++ = '<';
        std::memcpy(out, tag.data(), tag.size());
        out += tag.size();
        *out++ = '>';
        if (!value.empty()) {
            std::memcpy(out, value.data(), value.size());
            if (std::memchr(out, '\n', value.size()))
                return false;
            out += value.size();
        }
        *out++ = '\r';
        *out = '\n';
        m_used += n;
        return true;
    }
    // Each "\n" becomes CR LF, as in a file written in text mode; a value read
    // from a file never holds one, but one set by other code might.
    void appendText(std::string_view t)
    {
        for (;;) {
            const void* nl = t.empty() ? nullptr : std::memchr(t.data(), '\n', t.size());
            if (!nl) {
                append(t.data(), t.size());
                return;
            }
            std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - t.data());
            append(t.data(), at);
            append("\r\n", 2);
            t.remove_prefix(at + 1);
        }
    }

    const ProfileFile::Sink& m_sink;
    // Page-aligned: the kernel copies an aligned buffer into the page cache
    // much faster than one 16 bytes off a page, as new[] returns it (measured:
    // a quarter of a 100 MB save's processor time).
    static constexpr std::size_t kPage = 4096;
    struct AlignedDelete {
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kPage)); }
    };
    std::unique_ptr<char[], AlignedDelete> m_buffer;
    std::size_t m_used = 0;
    bool m_ok = true;
};

// ---- Reading ----

// Words are loaded from bytes in memory order, first byte lowest.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// Lower-cases the ASCII letters of eight bytes at once and leaves every other
// byte as it is: a byte gains 0x20 only when it is below 0x80 and from 'A' to
// 'Z', and no sum below carries into the next byte.
std::uint64_t lowerWord(std::uint64_t x)
{
    const std::uint64_t seven = x & ~kHigh;
    const std::uint64_t fromA = seven + (0x80 - 'A') * kOnes;  // top bit: >= 'A'
    const std::uint64_t pastZ = seven + (0x7F - 'Z') * kOnes;  // top bit: > 'Z'
    const std::uint64_t upper = (fromA ^ pastZ) & ~x & kHigh;
    return x | (upper >> 2);
}

// The top bit of each byte of `x` that equals `c`, exact up to the first such
// byte (a borrow can only mark bytes after it).
std::uint64_t bytesEqual(std::uint64_t x, char c)
{
    const std::uint64_t v = x ^ (static_cast<unsigned char>(c) * kOnes);
    return (v - kOnes) & ~v & kHigh;
}

// The text between '<' and the first '>' at the start of a line, in lower
// case, as a lookup key: a line "begins with" a tag exactly when this equals
// it, since no tag holds a '>'. Longer names than any tag give nothing.
bool tagOf(std::string_view line, ProfileField::Key& key, std::size_t& valueStart)
{
    using Key = ProfileField::Key;
    if (line.empty() || line[0] != '<')
        return false;
    // The bytes after '<' are looked at a word at a time, up to a word more
    // than the longest tag, and a tag must end among them. A line shorter
    // than that is looked at in a copy padded with zeros, which hold no '>'.
    constexpr std::size_t kLook = Key::kLongest + 8;
    const char* after = line.data() + 1;
    char padded[kLook] = {};
    if (line.size() - 1 < kLook) {
        std::memcpy(padded, after, line.size() - 1);
        after = padded;
    }
    key = Key();
    for (std::size_t i = 0;; ++i) {
        std::uint64_t word;
        std::memcpy(&word, after + 8 * i, 8);
        const std::uint64_t close = bytesEqual(word, '>');
        if (close) {
            const std::size_t inWord = static_cast<std::size_t>(std::countr_zero(close)) / 8;
            key.length = 8 * i + inWord;
            if (key.length > Key::kLongest)
                return false;
            if (inWord)
                key.words[i] = lowerWord(word) & (~std::uint64_t{0} >> (64 - 8 * inWord));
            break;
        }
        if (i == std::size(key.words))
            return false;
        key.words[i] = lowerWord(word);
    }
    valueStart = key.length + 2;
    return true;
}

LONG addSaturating(LONG a, LONG b)
{
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<LONG>(sum);
}

}  // namespace

std::string ProfileFile::Compose(const ProfileDocument& doc)
{
    std::string out;
    Compose(doc, [&out](std::string_view bytes) {
        out += bytes;
        return true;
    });
    return out;
}

bool ProfileFile::Compose(const ProfileDocument& d, const Sink& sink)
{
    using K = ProfileField::Kind;
    Composer c(sink);
    for (const ProfileField& f : ProfileField::All()) {
        switch (f.kind) {
        case K::Heading: c.text(f.lead); break;
        case K::Text:
        case K::Title:
            if (!f.readOnly)
                c.setting(f.tag, d.*f.text);
            break;
        case K::Number:
        case K::Sum:
        case K::Bounded:
            if (!f.readOnly && f.inRange(d.*f.number)) {
                c.text(f.lead);
                c.number(f.tag, d.*f.number);
            }
            break;
        case K::List:
            if (!f.readOnly)
                c.list(f.tag, d.*f.list);
            break;
        }
    }
    return c.finish();
}

void ProfileFile::ReadLine(std::string_view line)
{
    // White space is ASCII, and an ASCII byte is always a character of its
    // own, so trimming bytes never cuts a character. White space is a blank
    // or one of tab, line feed, vertical tab, form feed and carriage return.
    auto white = [](char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; };
    while (!line.empty() && white(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && white(line.back()))
        line.remove_suffix(1);
    ProfileField::Key tag;
    std::size_t valueStart = 0;
    if (!tagOf(line, tag, valueStart))
        return;
    // Markers: an opening marker takes the whole line; a closing one lets the
    // line go on, though no tag begins with "</".
    static constexpr ProfileField::Key kConfig = *ProfileField::Key::Of("config");
    static constexpr ProfileField::Key kConfigEnd = *ProfileField::Key::Of("/config");
    static constexpr ProfileField::Key kSponsor = *ProfileField::Key::Of("sponsor");
    static constexpr ProfileField::Key kSponsorEnd = *ProfileField::Key::Of("/sponsor");
    if (tag == kConfig) {
        m_inConfig = true;
        return;
    }
    if (tag == kConfigEnd)
        m_inConfig = false;
    if (tag == kSponsor) {
        m_inSponsor = true;
        return;
    }
    if (tag == kSponsorEnd)
        m_inSponsor = false;

    if (m_inConfig == m_inSponsor)
        return;  // outside both sections, or inside both at once
    const ProfileField* field = ProfileField::Find(
        m_inConfig ? ProfileField::Section::Config : ProfileField::Section::Sponsor, tag);
    if (field)
        apply(*field, line.substr(valueStart));
}

void ProfileFile::apply(const ProfileField& f, std::string_view value)
{
    using K = ProfileField::Kind;
    ProfileDocument& d = m_doc;
    switch (f.kind) {
    case K::Heading: break;
    case K::Text: (d.*f.text).SetString(value.data(), static_cast<int>(value.size())); break;
    case K::Title:
        // Counted in characters: a multi-byte character is never cut.
        d.*f.text = CString(value).Left(ProfileDocument::kAppTitleReadLength);
        break;
    case K::Number: d.*f.number = corvane::crt::Atoi(value); break;
    case K::Sum:
        // Several lines add up; the sum stops at the ends of the range
        // instead of overflowing.
        d.*f.number = addSaturating(d.*f.number, corvane::crt::Atoi(value));
        break;
    case K::Bounded:
        if (LONG v = corvane::crt::Atoi(value); f.inRange(v))
            d.*f.number = v;
        break;
    case K::List:
        (d.*f.list).AddBytes(value);
        ++m_appended[static_cast<std::size_t>(&f - ProfileField::All().data())];
        break;
    }
}

void ProfileFile::ReserveForRest(std::uint64_t done, std::uint64_t total)
{
    if (done == 0 || total <= done)
        return;
    const auto fields = ProfileField::All();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind != ProfileField::Kind::List || m_appended[i] == 0)
            continue;
        // Entries per byte so far, times the bytes to come. The sum over the
        // lists stays near the file's line count, so a guess that is off for
        // one list costs at most what regrowing it would have left spare.
        CStringArray& list = m_doc.*fields[i].list;
        double more = static_cast<double>(m_appended[i]) * static_cast<double>(total - done) /
                      static_cast<double>(done);
        if (more > static_cast<double>(total))
            continue;  // cannot happen for a file that still is the size it was
        list.Reserve(list.GetSize() + static_cast<INT_PTR>(more * 1.05) + 16);
    }
}
