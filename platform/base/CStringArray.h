#pragma once
// The framework's array of strings: a thin wrapper over a vector. Indices
// outside the array never touch memory outside it: reads give an empty
// string, writes are dropped (ElementAt and operator[] hand out a scratch
// element whose changes are lost).

#include "platform/base/CString.h"
#include "platform/base/LargeBlockCache.h"

#include <string_view>
#include <vector>

class CStringArray {
public:
    CStringArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_items.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // Grows with empty strings or shrinks; a negative size empties.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    // Makes room for nCount elements in all, so that adding up to that many
    // moves none; the content and the size stay as they are.
    void Reserve(INT_PTR nCount)
    {
        if (nCount > 0)
            m_items.reserve(static_cast<std::size_t>(nCount));
    }

    // The elements in order, for a walk over all of them with no index check
    // per element.
    const CString* begin() const { return m_items.data(); }
    const CString* end() const { return m_items.data() + m_items.size(); }

    const CString& GetAt(INT_PTR nIndex) const;
    void SetAt(INT_PTR nIndex, const CString& s);
    CString& ElementAt(INT_PTR nIndex);
    const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    CString& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    INT_PTR Add(const CString& s);
    INT_PTR Add(CString&& s)
    {
        m_items.push_back(std::move(s));
        return GetSize() - 1;
    }
    // Adds a string of these bytes, made in its place at the end: no string
    // is made first and then moved in.
    INT_PTR AddBytes(std::string_view bytes)
    {
        m_items.emplace_back(bytes);
        return GetSize() - 1;
    }
    INT_PTR Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    // Inserts nCount copies before nIndex; an index past the end first grows
    // the array to it.
    void InsertAt(INT_PTR nIndex, const CString& s, INT_PTR nCount = 1);
    // Removes up to nCount elements from nIndex (clamped to the array).
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    void RemoveAll() { m_items.clear(); }

private:
    bool valid(INT_PTR nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
    // A large array's storage is kept for the next one when it goes away (see
    // LargeBlockCache): a profile reloaded fills its lists without faulting
    // their memory in again.
    std::vector<CString, corvane::LargeBlockAllocator<CString>> m_items;
    CString m_scratch;
};
