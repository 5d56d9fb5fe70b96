/*
 * Every index passes through valid() first, so a bad read returns the shared g_empty, a bad write
 * is dropped and ElementAt hands back the emptied m_scratch. Append and InsertAt copy their source
 * before inserting, because the source may belong to this array and a vector insert can
 * reallocate.
 */
#include "platform/base/CStringArray.h"

namespace {
// GetAt returns this by reference for a bad index, so it must live as long as any caller holds
// that reference; being const, it stays empty.
const CString g_empty;
}

void CStringArray::SetSize(INT_PTR nNewSize, INT_PTR)
{
    m_items.resize(nNewSize > 0 ? static_cast<std::size_t>(nNewSize) : 0);
}

const CString& CStringArray::GetAt(INT_PTR nIndex) const
{
    return valid(nIndex) ? m_items[static_cast<std::size_t>(nIndex)] : g_empty;
}

void CStringArray::SetAt(INT_PTR nIndex, const CString& s)
{
    if (valid(nIndex))
        m_items[static_cast<std::size_t>(nIndex)] = s;
}

CString& CStringArray::ElementAt(INT_PTR nIndex)
{
    if (valid(nIndex))
        return m_items[static_cast<std::size_t>(nIndex)];
    // It is emptied on each bad call, so what one caller writes through it never reaches the next
    // caller.
    m_scratch.Empty();
    return m_scratch;
}

INT_PTR CStringArray::Add(const CString& s)
{
    m_items.push_back(s);
    return GetSize() - 1;
}

INT_PTR CStringArray::Append(const CStringArray& other)
{
    INT_PTR first = GetSize();
    if (&other == this) {
        auto copy = other.m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    return first;
}

void CStringArray::InsertAt(INT_PTR nIndex, const CString& s, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        return;
    if (nIndex > GetSize())
        m_items.resize(static_cast<std::size_t>(nIndex));
    CString copy(s);  // s may live in this array
    m_items.insert(m_items.begin() + nIndex, static_cast<std::size_t>(nCount), copy);
}

void CStringArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (!valid(nIndex) || nCount <= 0)
        return;
    INT_PTR end = nCount > GetSize() - nIndex ? GetSize() : nIndex + nCount;
    m_items.erase(m_items.begin() + nIndex, m_items.begin() + end);
}
