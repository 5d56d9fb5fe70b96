/*
 * The list is doubly linked from heap nodes, and each node's address serves as its POSITION. Every
 * add and remove updates m_head, m_tail and m_count together. An insert next to a null position,
 * or next to the end node, falls back to AddHead or AddTail. RemoveHead and RemoveTail go through
 * RemoveAt, so the unlinking is written once. A read through a null position returns m_scratch,
 * which is emptied on each such read so that writes through an earlier reference do not carry
 * over.
 */
#include "platform/base/CStringList.h"

CString& CStringList::scratch() const
{
    m_scratch.Empty();
    return m_scratch;
}

POSITION CStringList::AddHead(const CString& s)
{
    Node* n = new Node{s, nullptr, m_head};
    if (m_head)
        m_head->prev = n;
    else
        m_tail = n;
    m_head = n;
    ++m_count;
    return toPos(n);
}

POSITION CStringList::AddTail(const CString& s)
{
    Node* n = new Node{s, m_tail, nullptr};
    if (m_tail)
        m_tail->next = n;
    else
        m_head = n;
    m_tail = n;
    ++m_count;
    return toPos(n);
}

void CStringList::AddTail(const CStringList& other)
{
    // Count first, so appending a list to itself stops at its old end.
    INT_PTR count = other.m_count;
    Node* n = other.m_head;
    for (INT_PTR i = 0; i < count && n; ++i, n = n->next)
        AddTail(n->value);
}

POSITION CStringList::InsertBefore(POSITION pos, const CString& s)
{
    Node* at = toNode(pos);
    // The head node has no prev to link through, so AddHead handles it and also moves m_head.
    if (!at || at == m_head)
        return AddHead(s);
    Node* n = new Node{s, at->prev, at};
    at->prev->next = n;
    at->prev = n;
    ++m_count;
    return toPos(n);
}

POSITION CStringList::InsertAfter(POSITION pos, const CString& s)
{
    Node* at = toNode(pos);
    if (!at || at == m_tail)
        return AddTail(s);
    Node* n = new Node{s, at, at->next};
    at->next->prev = n;
    at->next = n;
    ++m_count;
    return toPos(n);
}

const CString& CStringList::GetHead() const { return m_head ? m_head->value : scratch(); }
const CString& CStringList::GetTail() const { return m_tail ? m_tail->value : scratch(); }

CString CStringList::RemoveHead()
{
    if (!m_head)
        return CString();
    // The value is copied out first, because RemoveAt deletes the node that holds it.
    CString v = m_head->value;
    RemoveAt(toPos(m_head));
    return v;
}

CString CStringList::RemoveTail()
{
    if (!m_tail)
        return CString();
    CString v = m_tail->value;
    RemoveAt(toPos(m_tail));
    return v;
}

void CStringList::RemoveAt(POSITION pos)
{
    // Each neighbour's link is rewritten, or m_head or m_tail when the node sits at that end. For
    // example, removing the only node sets both to null.
    Node* n = toNode(pos);
    if (!n)
        return;
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    delete n;
    --m_count;
}

void CStringList::RemoveAll()
{
    Node* n = m_head;
    while (n) {
        Node* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

CString& CStringList::GetNext(POSITION& pos)
{
    Node* n = toNode(pos);
    if (!n)
        return scratch();
    pos = toPos(n->next);
    return n->value;
}

const CString& CStringList::GetNext(POSITION& pos) const { return const_cast<CStringList*>(this)->GetNext(pos); }

CString& CStringList::GetPrev(POSITION& pos)
{
    Node* n = toNode(pos);
    if (!n)
        return scratch();
    pos = toPos(n->prev);
    return n->value;
}

const CString& CStringList::GetPrev(POSITION& pos) const { return const_cast<CStringList*>(this)->GetPrev(pos); }

CString& CStringList::GetAt(POSITION pos)
{
    Node* n = toNode(pos);
    return n ? n->value : scratch();
}

const CString& CStringList::GetAt(POSITION pos) const { return const_cast<CStringList*>(this)->GetAt(pos); }

void CStringList::SetAt(POSITION pos, const CString& s)
{
    if (Node* n = toNode(pos))
        n->value = s;
}

POSITION CStringList::Find(const char* psz, POSITION startAfter) const
{
    // A non-null startAfter must be a live position of this list, because it is dereferenced to
    // begin at the node after it.
    Node* n = startAfter ? toNode(startAfter)->next : m_head;
    for (; n; n = n->next) {
        if (n->value == psz)
            return toPos(n);
    }
    return nullptr;
}

POSITION CStringList::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_count)
        return nullptr;
    Node* n = m_head;
    // This follows nIndex links from the head, so the cost grows with the index. Index 2 stops on
    // the third node.
    while (nIndex-- > 0)
        n = n->next;
    return toPos(n);
}
