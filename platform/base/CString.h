#pragma once
// The framework's string: a byte string in the system code page, UTF-8.
//
// Every position and count of the API (GetLength, Left, Mid, Find, Delete,
// GetAt ...) is in characters, and no operation ever splits a multi-byte
// sequence. A byte that does not start a well-formed sequence is a character
// of its own and is kept as it is. Byte access goes through GetString(),
// operator LPCTSTR, GetByteLength() and the buffer functions, whose sizes are
// in bytes as buffers are. NUL bytes inside the string are kept.
//
// Pure ASCII strings take a fast path: whether a string is ASCII is worked out
// once and cached until the next change, so positions cost nothing to map.

#include "platform/base/SmallString.h"
#include "platform/base/WinTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* psz);               // null gives an empty string
    CString(const char* pch, int nLength);  // nLength bytes, NUL bytes kept
    explicit CString(char ch, int nRepeat = 1);
    explicit CString(std::string_view bytes) : m_bytes(bytes), m_ascii(Unknown) {}
    explicit CString(std::string&& bytes);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    // Size and access.
    int GetLength() const;  // characters
    int GetByteLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty();
    const char* GetString() const { return m_bytes.c_str(); }
    operator LPCTSTR() const { return m_bytes.c_str(); }
    std::string_view View() const { return m_bytes; }
    std::string Bytes() const { return std::string(m_bytes.view()); }

    // The character at a position, as a byte: itself for a one-byte character,
    // the lead byte of a multi-byte one (which never equals an ASCII byte).
    // Outside the string: 0.
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    // The code point at a position (U+FFFD for an invalid byte, 0 outside).
    char32_t GetCodePointAt(int nIndex) const;
    // Replaces the whole character at nIndex with the byte ch.
    void SetAt(int nIndex, TCHAR ch);

    // Concatenation.
    CString& operator+=(const CString& s);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);  // bytes
    // Replaces the content with nLength bytes (NUL bytes kept), reusing the
    // string's storage.
    void SetString(const char* pch, int nLength);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Comparison: bytes, which orders UTF-8 by code point. The NoCase forms
    // fold ASCII letters only.
    int Compare(const char* psz) const;
    int Compare(const CString& s) const;
    int CompareNoCase(const char* psz) const;
    int CompareNoCase(const CString& s) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
    friend bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
    friend bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

    // Extraction, in characters; counts are clamped to the string.
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // Searching; results are character positions, -1 when not found.
    int Find(TCHAR ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // Changes. Character sets are parsed into characters, so a multi-byte
    // character in a set matches that character only.
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(TCHAR ch);
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    void Truncate(int nNewLength);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // White space is blank, tab, CR, LF, vertical tab and form feed.
    CString& Trim();
    CString& Trim(TCHAR chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(TCHAR chTarget);
    CString& TrimRight(const char* pszTargets);

    // printf formatting. Pass strings as (LPCTSTR)s or s.GetString().
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));

    // String resources come from the resource layer through a hook; without
    // one, or for an unknown id, the string is left as it is and FALSE returned.
    BOOL LoadString(UINT nID);
    using LoadStringHook = BOOL (*)(UINT nID, CString& out);
    static void SetLoadStringHook(LoadStringHook hook);

    // Buffers, in bytes. GetBuffer keeps the content and makes room for at
    // least nMinBufLength bytes plus a NUL; ReleaseBuffer(-1) takes the length
    // up to the first NUL, ReleaseBuffer(n) keeps n bytes (clamped).
    LPTSTR GetBuffer(int nMinBufLength = 0);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    bool ascii() const;
    void changed() { m_ascii = Unknown; }
    std::size_t offsetOf(int nIndex) const;  // byte offset of a character index, clamped
    int indexOf(std::size_t offset) const;   // character index of a boundary offset
    std::size_t findBytes(std::string_view needle, std::size_t from) const;
    int findFrom(std::string_view needle, int nStart) const;
    int replaceBytes(std::string_view from, std::string_view to);
    int insertBytes(int nIndex, std::string_view bytes);

    enum AsciiState : signed char { Unknown, Yes, No };
    // Shares its tail padding with m_ascii, which keeps a CString at 80 bytes.
    [[no_unique_address]] corvane::SmallString m_bytes;
    mutable AsciiState m_ascii = Yes;  // the empty string is ASCII
};
