/*
 * Implements CString as a UTF-8 byte string whose indices and lengths count characters rather than
 * bytes. m_bytes holds the bytes, and m_ascii caches whether they are all ASCII. When they are,
 * offsetOf and indexOf map indices to offsets directly instead of walking the string with the
 * corvane::utf8 helpers. Methods that alter the bytes call changed() afterwards. Searches, trims
 * and character sets move over whole characters so a multi-byte sequence is never split; case
 * folding and comparison work on bytes and touch only ASCII letters.
 */
#include "platform/base/CString.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Source for LoadString; while unset, LoadString returns FALSE and leaves the string unchanged.
CString::LoadStringHook g_loadStringHook = nullptr;

// Every const char* entry point goes through this, so a null pointer acts as an empty string.
std::string_view viewOf(const char* psz) { return psz ? std::string_view(psz) : std::string_view(); }

inline unsigned char lowerAscii(unsigned char c)
{
    // Only A to Z are folded; bytes of 0x80 and above pass unchanged, so UTF-8 sequences are never
    // altered.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

bool isWhite(std::string_view ch)
{
    // Only single-byte characters can be whitespace; multi-byte characters never are.
    if (ch.size() != 1)
        return false;
    switch (ch[0]) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\v':
    case '\f': return true;
    default: return false;
    }
}

// A set of characters given as a string: each character of the set is one
// member, so a multi-byte character is never taken apart.
class CharSet {
public:
    explicit CharSet(std::string_view set)
    {
        for (std::size_t i = 0; i < set.size();) {
            // Example: "é," gives two members, two bytes and one byte. The stored views point into
            // the caller's set string, so a CharSet must not outlive it.
            std::size_t n = corvane::utf8::charLength(set.data() + i, set.size() - i);
            m_members.push_back(set.substr(i, n));
            i += n;
        }
    }
    bool contains(std::string_view ch) const
    {
        return std::find(m_members.begin(), m_members.end(), ch) != m_members.end();
    }

private:
    std::vector<std::string_view> m_members;
};

// Walks the characters of a byte string.
struct CharCursor {
    std::string_view s;
    std::size_t pos = 0;
    bool done() const { return pos >= s.size(); }
    // Returns the current character without moving; callers add its size to pos themselves.
    std::string_view peek() const { return s.substr(pos, corvane::utf8::charLength(s.data() + pos, s.size() - pos)); }
};

template <typename Pred>
std::size_t leadingSpan(std::string_view s, Pred pred)
{
    // Returns the byte length of the leading run for which pred holds, or s.size() when every
    // character matches.
    CharCursor c{s};
    while (!c.done()) {
        auto ch = c.peek();
        if (!pred(ch))
            break;
        c.pos += ch.size();
    }
    return c.pos;
}

// Byte offset where a trailing run of characters matching `pred` begins.
template <typename Pred>
std::size_t trailingStart(std::string_view s, Pred pred)
{
    // Ends as the byte end of the last character that does not match. Example: "ab  " with isWhite
    // gives 2, and a string that matches throughout gives 0.
    std::size_t keepEnd = 0;
    CharCursor c{s};
    while (!c.done()) {
        auto ch = c.peek();
        c.pos += ch.size();
        if (!pred(ch))
            keepEnd = c.pos;
    }
    return keepEnd;
}

// The view points at ch itself, so it is used only inside the call that received ch.
std::string_view singleByte(const TCHAR& ch) { return std::string_view(&ch, 1); }

}  // namespace

// Whether the bytes are ASCII is decided lazily by ascii() on first need.
CString::CString(const char* psz) : m_bytes(viewOf(psz)), m_ascii(Unknown) {}

CString::CString(const char* pch, int nLength) : m_ascii(Unknown)
{
    // A null pointer or a length of zero or less gives an empty string.
    if (pch && nLength > 0)
        m_bytes.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(char ch, int nRepeat) : m_ascii(Unknown)
{
    if (nRepeat > 0)
        m_bytes.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString::CString(std::string&& bytes) : m_bytes(std::move(bytes)), m_ascii(Unknown) {}

CString& CString::operator=(const char* psz)
{
    m_bytes = viewOf(psz);
    changed();
    return *this;
}

CString& CString::operator=(char ch)
{
    m_bytes.assign(1, ch);
    changed();
    return *this;
}

bool CString::ascii() const
{
    // Scans the bytes once; later calls reuse the cached answer.
    if (m_ascii == Unknown)
        m_ascii = corvane::utf8::isAscii(m_bytes) ? Yes : No;
    return m_ascii == Yes;
}

std::size_t CString::offsetOf(int nIndex) const
{
    // Maps a character index to a byte offset, clamped to the end; negative indices give 0.
    // Example: in "héllo", index 2 is byte 3.
    if (nIndex <= 0)
        return 0;
    auto index = static_cast<std::size_t>(nIndex);
    if (ascii())
        return std::min(index, m_bytes.size());
    return corvane::utf8::byteOffset(m_bytes, index);
}

int CString::indexOf(std::size_t offset) const
{
    // Inverse of offsetOf: a byte offset back to a character index.
    if (ascii())
        return static_cast<int>(std::min(offset, m_bytes.size()));
    return static_cast<int>(corvane::utf8::charIndex(m_bytes, offset));
}

int CString::GetLength() const
{
    if (ascii())
        return static_cast<int>(m_bytes.size());
    return static_cast<int>(corvane::utf8::countChars(m_bytes));
}

void CString::Empty()
{
    m_bytes.clear();
    // An empty string is all ASCII, so the cache is set directly instead of being reset.
    m_ascii = Yes;
}

// Returns the first byte of the character at nIndex, which is a lead byte for a multi-byte
// character; 0 when out of range.
TCHAR CString::GetAt(int nIndex) const
{
    if (nIndex < 0)
        return 0;
    std::size_t off = offsetOf(nIndex);
    return off < m_bytes.size() ? m_bytes[off] : TCHAR(0);
}

char32_t CString::GetCodePointAt(int nIndex) const
{
    if (nIndex < 0)
        return 0;
    std::size_t off = offsetOf(nIndex);
    if (off >= m_bytes.size())
        return 0;
    // Decodes the whole character at nIndex, unlike GetAt.
    return corvane::utf8::decode(m_bytes.data() + off, m_bytes.size() - off);
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex < 0)
        return;
    std::size_t off = offsetOf(nIndex);
    if (off >= m_bytes.size())
        return;
    // The whole character, however many bytes, is replaced by one byte. The character count stays
    // the same while the byte length may shrink.
    std::size_t n = corvane::utf8::charLength(m_bytes.data() + off, m_bytes.size() - off);
    m_bytes.replace(off, n, 1, ch);
    changed();
}

CString& CString::operator+=(const CString& s)
{
    m_bytes += s.m_bytes;
    // Combines the two cached flags instead of scanning: Yes with Yes stays Yes, and Yes with
    // Unknown becomes Unknown.
    if (m_ascii == Yes)
        m_ascii = s.m_ascii;
    else if (m_ascii == No && s.m_ascii != No)
        m_ascii = No;
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    m_bytes += viewOf(psz);
    changed();
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_bytes += ch;
    // A byte of 0x80 or more marks the string non-ASCII; an ASCII byte leaves the flag as it was.
    if (static_cast<unsigned char>(ch) >= 0x80)
        m_ascii = No;
    return *this;
}

void CString::Append(const char* pch, int nLength)
{
    if (pch && nLength > 0) {
        m_bytes.append(pch, static_cast<std::size_t>(nLength));
        changed();
    }
}

void CString::SetString(const char* pch, int nLength)
{
    // A null pointer or non-positive length empties the string.
    if (pch && nLength > 0)
        m_bytes.assign(pch, static_cast<std::size_t>(nLength));
    else
        m_bytes.clear();
    changed();
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(const char* psz) const
{
    // Byte-wise comparison folded to -1, 0 or 1; null compares as empty.
    int c = std::string_view(m_bytes).compare(viewOf(psz));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::Compare(const CString& s) const
{
    int c = m_bytes.compare(s.m_bytes);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* psz) const
{
    std::string_view a = m_bytes, b = viewOf(psz);
    std::size_t n = std::min(a.size(), b.size());
    // Example: "ABC" against "abd" folds to 'c' against 'd' and gives -1. When one string is a
    // prefix of the other, the shorter sorts first. A C string ends at its first NUL.
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = lowerAscii(static_cast<unsigned char>(a[i]));
        unsigned char y = lowerAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CString::CompareNoCase(const CString& s) const
{
    // Same fold as for a C string, but NUL bytes inside either take part.
    std::size_t n = std::min(m_bytes.size(), s.m_bytes.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = lowerAscii(static_cast<unsigned char>(m_bytes[i]));
        unsigned char y = lowerAscii(static_cast<unsigned char>(s.m_bytes[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return m_bytes.size() == s.m_bytes.size() ? 0 : (m_bytes.size() < s.m_bytes.size() ? -1 : 1);
}

// Counts characters; a count beyond the length gives the whole string, and one of zero or less
// gives an empty string.
CString CString::Left(int nCount) const { return CString(std::string_view(m_bytes).substr(0, offsetOf(nCount))); }

CString CString::Mid(int nFirst) const { return CString(std::string_view(m_bytes).substr(offsetOf(nFirst))); }

CString CString::Mid(int nFirst, int nCount) const
{
    // A start past the end yields an empty string because offsetOf clamps.
    if (nCount <= 0)
        return CString();
    std::size_t start = offsetOf(nFirst);
    std::string_view rest = std::string_view(m_bytes).substr(start);
    std::size_t len = ascii() ? std::min(static_cast<std::size_t>(nCount), rest.size())
                              : corvane::utf8::byteOffset(rest, static_cast<std::size_t>(nCount));
    return CString(rest.substr(0, len));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    // Counts characters from the end. Example: "héllo" has length 5, so Right(2) is Mid(3), "lo".
    int length = GetLength();
    if (nCount >= length)
        return *this;
    return Mid(length - nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    // Leading run of characters that are all members of the set; an empty set gives an empty
    // result.
    CharSet set(viewOf(pszCharSet));
    return CString(std::string_view(m_bytes).substr(0,
                                                    leadingSpan(m_bytes, [&](auto ch) { return set.contains(ch); })));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    CharSet set(viewOf(pszCharSet));
    return CString(std::string_view(m_bytes).substr(0,
                                                    leadingSpan(m_bytes, [&](auto ch) { return !set.contains(ch); })));
}

std::size_t CString::findBytes(std::string_view needle, std::size_t from) const
{
    // A match counts only when it starts and ends on character boundaries.
    bool plain = ascii();
    while (from <= m_bytes.size()) {
        std::size_t hit = m_bytes.find(needle, from);
        if (hit == std::string::npos)
            return hit;
        if (plain ||
            (corvane::utf8::isBoundary(m_bytes, hit) && corvane::utf8::isBoundary(m_bytes, hit + needle.size())))
            return hit;
        from = hit + 1;
    }
    return std::string::npos;
}

int CString::Find(TCHAR ch, int nStart) const { return findFrom(singleByte(ch), nStart); }

int CString::Find(const char* pszSub, int nStart) const { return findFrom(viewOf(pszSub), nStart); }

int CString::findFrom(std::string_view needle, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // offsetOf clamps, so comparing nStart with the index of the end detects a start past the end.
    // For a 3-character string, nStart 3 is searched and nStart 4 returns -1.
    std::size_t from = offsetOf(nStart);
    if (from == m_bytes.size() && nStart > indexOf(from))
        return -1;  // start beyond the end
    std::size_t hit = findBytes(needle, from);
    return hit == std::string::npos ? -1 : indexOf(hit);
}

int CString::ReverseFind(TCHAR ch) const
{
    std::string_view needle = singleByte(ch);
    std::size_t from = m_bytes.size();
    // Searches backwards, skipping matches that fall inside a multi-byte character.
    while (from > 0) {
        std::size_t hit = m_bytes.rfind(needle, from - 1);
        if (hit == std::string::npos)
            return -1;
        if (ascii() || (corvane::utf8::isBoundary(m_bytes, hit) && corvane::utf8::isBoundary(m_bytes, hit + 1)))
            return indexOf(hit);
        from = hit;
    }
    return -1;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    CharSet set(viewOf(pszCharSet));
    // Index of the first character in the set, found as the length of the run outside it; -1 when
    // no character matches.
    std::size_t off = leadingSpan(m_bytes, [&](auto ch) { return !set.contains(ch); });
    return off < m_bytes.size() ? indexOf(off) : -1;
}

int CString::Replace(TCHAR chOld, TCHAR chNew) { return replaceBytes(singleByte(chOld), singleByte(chNew)); }

int CString::Replace(const char* pszOld, const char* pszNew) { return replaceBytes(viewOf(pszOld), viewOf(pszNew)); }

int CString::replaceBytes(std::string_view from, std::string_view to)
{
    // An empty pattern would match at every position, so it replaces nothing.
    if (from.empty())
        return 0;
    std::string out;
    int count = 0;
    std::size_t pos = 0;
    // Matches are taken left to right without overlap: replacing "aa" with "b" in "aaa" gives "ba"
    // and a count of 1.
    for (;;) {
        std::size_t hit = findBytes(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_bytes, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
        ++count;
    }
    // With no match the string is left untouched.
    if (count > 0) {
        out.append(m_bytes, pos, std::string::npos);
        m_bytes = std::move(out);
        changed();
    }
    return count;
}

int CString::Remove(TCHAR ch) { return replaceBytes(singleByte(ch), std::string_view()); }

int CString::Insert(int nIndex, TCHAR ch) { return insertBytes(nIndex, singleByte(ch)); }

int CString::Insert(int nIndex, const char* psz) { return insertBytes(nIndex, viewOf(psz)); }

int CString::insertBytes(int nIndex, std::string_view bytes)
{
    // offsetOf clamps, so an index past the end appends and a negative one inserts at the front.
    // Returns the new length in characters.
    m_bytes.insert(offsetOf(nIndex), bytes);
    changed();
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0) {
        std::size_t start = offsetOf(nIndex);
        std::string_view rest = std::string_view(m_bytes).substr(start);
        // nCount counts characters; a count running past the end deletes to the end.
        std::size_t len = ascii() ? std::min(static_cast<std::size_t>(nCount), rest.size())
                                  : corvane::utf8::byteOffset(rest, static_cast<std::size_t>(nCount));
        m_bytes.erase(start, len);
        changed();
    }
    return GetLength();
}

void CString::Truncate(int nNewLength)
{
    // A length at or beyond the current one leaves the bytes as they are.
    m_bytes.resize(offsetOf(nNewLength));
    changed();
}

CString& CString::MakeUpper()
{
    for (auto& c : m_bytes) {
        // Only a to z change; bytes of 0x80 and above are negative chars when char is signed and
        // fall outside the range, and whether the string is ASCII stays the same.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    }
    return *this;
}

CString& CString::MakeLower()
{
    for (auto& c : m_bytes)
        c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    if (ascii()) {
        std::reverse(m_bytes.begin(), m_bytes.end());
        return *this;
    }
    // Reverses characters, not bytes, so each UTF-8 sequence keeps its byte order.
    std::string out;
    out.reserve(m_bytes.size());
    // Collect characters front to back, then emit them back to front.
    std::vector<std::pair<std::size_t, std::size_t>> chars;
    for (CharCursor c{m_bytes}; !c.done();) {
        auto ch = c.peek();
        chars.emplace_back(c.pos, ch.size());
        c.pos += ch.size();
    }
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        out.append(m_bytes, it->first, it->second);
    m_bytes = std::move(out);
    return *this;
}

CString& CString::TrimLeft()
{
    // Removes the leading run of ASCII whitespace.
    m_bytes.erase(0, leadingSpan(m_bytes, isWhite));
    changed();
    return *this;
}

CString& CString::TrimLeft(TCHAR chTarget)
{
    std::string_view target = singleByte(chTarget);
    m_bytes.erase(0, leadingSpan(m_bytes, [&](auto ch) { return ch == target; }));
    changed();
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    CharSet set(viewOf(pszTargets));
    m_bytes.erase(0, leadingSpan(m_bytes, [&](auto ch) { return set.contains(ch); }));
    changed();
    return *this;
}

CString& CString::TrimRight()
{
    m_bytes.resize(trailingStart(m_bytes, isWhite));
    changed();
    return *this;
}

CString& CString::TrimRight(TCHAR chTarget)
{
    std::string_view target = singleByte(chTarget);
    m_bytes.resize(trailingStart(m_bytes, [&](auto ch) { return ch == target; }));
    changed();
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    CharSet set(viewOf(pszTargets));
    m_bytes.resize(trailingStart(m_bytes, [&](auto ch) { return set.contains(ch); }));
    changed();
    return *this;
}

// Trimming the right side first or the left side first gives the same result.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // The result replaces the old content instead of being appended.
    m_bytes.clear();
    AppendFormatV(pszFormat, args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    // A null format appends nothing.
    changed();
    if (!pszFormat)
        return;
    char small[256];
    va_list copy;
    // The copy is consumed by the first vsnprintf, leaving args intact for a second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, pszFormat, copy);
    va_end(copy);
    if (n < 0)
        return;  // an encoding error: nothing is appended
    if (static_cast<std::size_t>(n) < sizeof small) {
        m_bytes.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::size_t old = m_bytes.size();
    // Too long for the stack buffer: room for n bytes and the terminator, a second format, then
    // the terminator is cut off. Example: 300 output bytes need 301 bytes of room.
    m_bytes.resize(old + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(m_bytes.data() + old, static_cast<std::size_t>(n) + 1, pszFormat, args);
    m_bytes.resize(old + static_cast<std::size_t>(n));
}

BOOL CString::LoadString(UINT nID)
{
    if (!g_loadStringHook)
        return FALSE;
    return g_loadStringHook(nID, *this);
}

void CString::SetLoadStringHook(LoadStringHook hook) { g_loadStringHook = hook; }

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // The string keeps its length until ReleaseBuffer; the extra room is
    // zero-filled, so ReleaseBuffer(-1) finds the old end if nothing was written.
    std::size_t want = nMinBufLength > 0 ? static_cast<std::size_t>(nMinBufLength) : 0;
    if (want > m_bytes.size())
        m_bytes.resize(want, '\0');
    // The caller may write any bytes into the buffer, so the ASCII cache is reset.
    changed();
    return m_bytes.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    // A negative length empties the string; growth is filled with NUL bytes.
    m_bytes.resize(nNewLength > 0 ? static_cast<std::size_t>(nNewLength) : 0, '\0');
    changed();
    return m_bytes.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // -1 takes the length up to the first NUL. A length larger than the current size is ignored,
    // since the string only ever shrinks here.
    std::size_t len = nNewLength < 0 ? std::strlen(m_bytes.c_str()) : static_cast<std::size_t>(nNewLength);
    if (len < m_bytes.size())
        m_bytes.resize(len);
    changed();
}
