/*
 * Implements the name order by walking two UTF-8 strings one character at a time: decode turns
 * bytes into code points, lower and base give the two weights, and compareNumbers consumes
 * matching digit runs as whole numbers. compare runs compareBy first with base and then with
 * lower, and finally falls back to a plain byte comparison, so each later pass only decides names
 * the earlier ones called equal. startsWith reuses decode and base but treats digits as ordinary
 * characters.
 */
#include "platform/commdlg/NameOrder.h"

#include <cstdint>

namespace corvane::commdlg {
namespace {

// One decoded character. Bytes that don't start a valid UTF-8 sequence are
// kept as themselves, above every code point, so they still order stably.
struct Char {
    // The code point, or 0x110000 plus the byte for an invalid one, so the value never collides
    // with a real code point.
    char32_t code;
    // Bytes consumed, 1 to 4, and always 1 for an invalid lead or sequence, so scanning resumes at
    // the very next byte.
    std::size_t length;
};

// Precondition: at < s.size(). The lead byte's high bits give the count of continuation bytes and
// its low bits the first payload bits.
Char decode(std::string_view s, std::size_t at)
{
    const auto b0 = static_cast<unsigned char>(s[at]);
    auto invalid = [&] { return Char{0x110000u + b0, 1}; };
    if (b0 < 0x80)
        return {b0, 1};
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return invalid();
    }
    // Fewer than extra bytes remain after the lead, for example a 3-byte lead with only 2 bytes
    // left (size - at = 2 <= 2); the lead is then taken as a lone invalid byte.
    if (s.size() - at <= static_cast<std::size_t>(extra))
        return invalid();
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80)
            return invalid();
        // Each continuation byte adds six payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value each length may encode; a smaller one is an overlong form. Together with
    // the range and surrogate checks, each code point has exactly one accepted encoding.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return invalid();
    return {c, static_cast<std::size_t>(extra) + 1};
}

// Latin-1 letters U+00C0..U+00FF to their base letter ('\0': keep).
constexpr char kLatin1Base[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuy\0saaaaaaaceeeeiiiidnooooo\0ouuuuy\0y";

// Latin Extended-A (U+0100..U+017F) in runs that share a base letter.
struct Run {
    // Last code point of the run; the runs ascend and each starts just after the previous one's
    // last, so the first run with c <= last is c's run.
    char16_t last;
    char base;
};
// Example: 0x0107 is above 0x0105 and not above 0x010D, so its base is 'c'.
constexpr Run kLatinExtA[] = {
    {0x0105, 'a'}, {0x010D, 'c'}, {0x0111, 'd'}, {0x011B, 'e'}, {0x0123, 'g'}, {0x0127, 'h'}, {0x0133, 'i'},
    {0x0135, 'j'}, {0x0138, 'k'}, {0x0142, 'l'}, {0x014B, 'n'}, {0x0153, 'o'}, {0x0159, 'r'}, {0x0161, 's'},
    {0x0167, 't'}, {0x0173, 'u'}, {0x0175, 'w'}, {0x0178, 'y'}, {0x017E, 'z'}, {0x017F, 's'},
};

// Lower case for the scripts names are commonly written in.
char32_t lower(char32_t c)
{
    // Each range maps capitals to small letters by a fixed offset; anything outside every range
    // comes back unchanged, including decode's invalid-byte values.
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // Latin-1 capitals sit 32 below their small forms; U+00D7 is skipped since it is not a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)  // Greek
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)  // Cyrillic
        return c + 32;
    // 0x400..0x40F map 80 up, to 0x450..0x45F.
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

// The primary weight of a non-digit character: its letter without case or accent.
char32_t base(char32_t c)
{
    // Lowered first, so capital and small accented letters reach the same table entry.
    c = lower(c);
    if (c >= 0xC0 && c <= 0xFF) {
        const char b = kLatin1Base[c - 0xC0];
        return b ? static_cast<char32_t>(b) : c;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Only reached for 0x100..0x17F, which the last run's 0x017F covers, so the loop always
        // returns.
        for (const Run& r : kLatinExtA)
            if (c <= r.last)
                return static_cast<char32_t>(r.base);
    }
    // Other characters, Greek and Cyrillic among them, weigh as their lower case.
    return c;
}

// Bounds-checked, so callers may probe one past the end.
bool isDigit(std::string_view s, std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; }

// Compares the digit runs starting at ia and ib by value and moves past them.
int compareNumbers(std::string_view a, std::size_t& ia, std::string_view b, std::size_t& ib)
{
    // Leading zeros are skipped but never the run's last digit, so "000" keeps one "0" and
    // compares equal to "0".
    while (isDigit(a, ia) && a[ia] == '0' && isDigit(a, ia + 1))
        ++ia;
    while (isDigit(b, ib) && b[ib] == '0' && isDigit(b, ib + 1))
        ++ib;
    std::size_t ea = ia, eb = ib;
    while (isDigit(a, ea))
        ++ea;
    while (isDigit(b, eb))
        ++eb;
    int result = 0;
    // Example: "v2" against "v10" compares runs "2" and "10" of lengths 1 and 2, giving -1 without
    // looking at digits. Equal lengths compare digit by digit, which for ASCII digits is numeric
    // order.
    if (ea - ia != eb - ib)
        result = ea - ia < eb - ib ? -1 : 1;
    else
        for (std::size_t k = 0; k < ea - ia && result == 0; ++k)
            if (a[ia + k] != b[ib + k])
                result = a[ia + k] < b[ib + k] ? -1 : 1;
    // Both indices always move past the whole run, even on a tie, so compareBy resumes after "007"
    // and "7" at matching points.
    ia = ea;
    ib = eb;
    return result;
}

// Walks both strings in step; weight maps a code point to the value compared, digit runs bypass
// it, and the first difference decides.
template <typename Weight>
int compareBy(std::string_view a, std::string_view b, Weight weight)
{
    std::size_t ia = 0, ib = 0;
    while (ia < a.size() && ib < b.size()) {
        // Only when both sides are at a digit; a digit against a letter compares by weight, so
        // digits sort before letters.
        if (isDigit(a, ia) && isDigit(b, ib)) {
            if (const int c = compareNumbers(a, ia, b, ib))
                return c;
            continue;
        }
        const Char ca = decode(a, ia), cb = decode(b, ib);
        const char32_t wa = weight(ca.code), wb = weight(cb.code);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        ia += ca.length;
        ib += cb.length;
    }
    // One string ran out: the one with characters left is greater, so "ab" follows "a".
    if (ia < a.size())
        return 1;
    return ib < b.size() ? -1 : 0;
}

}  // namespace

// Examples: "Emile" and "emile" tie on both weights, then bytes put 'E' (0x45) before 'e' (0x65),
// giving -1; "a01" and "a1" tie on both passes since the numbers are equal, and bytes give -1
// because '0' < '1'.
int NameOrder::compare(std::string_view a, std::string_view b)
{
    if (const int c = compareBy(a, b, base))
        return c;
    if (const int c = compareBy(a, b, lower))
        return c;
    // Only identical bytes reach 0, so distinct names never compare equal.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Compares by base weight per character, without compareBy's number handling. An empty prefix
// always matches; a name that runs out first never does.
bool NameOrder::startsWith(std::string_view name, std::string_view prefix)
{
    std::size_t in = 0, ip = 0;
    while (ip < prefix.size()) {
        if (in >= name.size())
            return false;
        // Each side advances by its own decoded length, so characters with the same base may take
        // different byte counts in name and prefix.
        const Char cn = decode(name, in), cp = decode(prefix, ip);
        if (base(cn.code) != base(cp.code))
            return false;
        in += cn.length;
        ip += cp.length;
    }
    return true;
}

}  // namespace corvane::commdlg
