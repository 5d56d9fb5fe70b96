#pragma once
// The framework's list of strings, walked with POSITION values. A POSITION
// stays valid until its element is removed. A null POSITION is refused:
// reads give an empty string, removals do nothing.

#include "platform/base/AfxPosition.h"
#include "platform/base/CString.h"

class CStringList {
public:
    CStringList() = default;
    ~CStringList() { RemoveAll(); }
    CStringList(const CStringList&) = delete;
    CStringList& operator=(const CStringList&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    POSITION AddHead(const CString& s);
    POSITION AddTail(const CString& s);
    void AddTail(const CStringList& other);
    POSITION InsertBefore(POSITION pos, const CString& s);
    POSITION InsertAfter(POSITION pos, const CString& s);

    const CString& GetHead() const;
    const CString& GetTail() const;
    CString RemoveHead();
    CString RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();

    POSITION GetHeadPosition() const { return toPos(m_head); }
    POSITION GetTailPosition() const { return toPos(m_tail); }
    // Returns the element at pos and moves pos to the next (or previous) one,
    // null after the last.
    CString& GetNext(POSITION& pos);
    const CString& GetNext(POSITION& pos) const;
    CString& GetPrev(POSITION& pos);
    const CString& GetPrev(POSITION& pos) const;
    CString& GetAt(POSITION pos);
    const CString& GetAt(POSITION pos) const;
    void SetAt(POSITION pos, const CString& s);

    // Exact, case-sensitive match, searching after startAfter (or from the head).
    POSITION Find(const char* psz, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct Node {
        CString value;
        Node* prev = nullptr;
        Node* next = nullptr;
    };
    static POSITION toPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* toNode(POSITION p) { return reinterpret_cast<Node*>(p); }
    CString& scratch() const;

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
    mutable CString m_scratch;
};
