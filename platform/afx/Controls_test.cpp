/*
 * Tests the edit and combo box wrappers. WatchingEdit reflects EN_CHANGE to itself but returns
 * FALSE, so EditParent's ON_EN_CHANGE entry also runs, and both write into the parent's log.
 * EditParent's DoDataExchange ties its value to the edit through UpdateData. The combo test checks
 * sorting, prefix selection and item data.
 */
#include "AfxTestSupport.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CWinApp.h"

using corvane::afx::testing::AfxWindowTest;
using corvane::afx::testing::join;

namespace {

constexpr UINT kEditId = 40;

// An edit that watches its own changes and still lets the parent hear them.
class WatchingEdit : public CEdit {
public:
    std::vector<std::string>* log = nullptr;

protected:
    afx_msg BOOL OnChangeReflect()
    {
        log->push_back("edit change");
        // FALSE passes the notification on to the parent after the edit has seen it.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WatchingEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
END_MESSAGE_MAP()

class EditParent : public CWnd {
public:
    std::vector<std::string> log;
    CString value;

protected:
    // Ties the edit with kEditId to value in both directions; UpdateData(FALSE) copies value into
    // the control.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditId, value); }
    afx_msg void OnEditChange() { log.push_back("parent change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditParent, CWnd)
    ON_EN_CHANGE(kEditId, OnEditChange)
END_MESSAGE_MAP()

TEST_F(AfxWindowTest, EditChangeIsReflectedAndStillReachesTheParent)
{
    EditParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr));
    WatchingEdit edit;
    edit.log = &parent.log;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 150, 25), &parent, kEditId));
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);

    edit.SetFocus();
    session.type("ab");
    session.pump();
    // Each typed character raises one EN_CHANGE, seen first by the edit and then by the parent.
    EXPECT_EQ(join(parent.log), "edit change | parent change | edit change | parent change");

    // While UpdateData fills the controls their notifications are ignored.
    parent.log.clear();
    parent.value = "from data";
    ASSERT_TRUE(parent.UpdateData(FALSE));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "from data");
    EXPECT_TRUE(parent.log.empty()) << join(parent.log);

    // Selection in characters, replacement in UTF-8.
    edit.SetWindowText("\xC3\xA9t\xC3\xA9");
    // Offsets 1 and 2 count characters, not bytes; the expected text shows only the middle
    // character replaced while the multibyte sequences on both sides stay whole.
    edit.SetSel(1, 2);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(1, 2)));
    edit.ReplaceSel("xy");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "\xC3\xA9xy\xC3\xA9");
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(AfxWindowTest, SortedComboSelectsByPrefix)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(5, 5, 150, 120), &parent, 41));
    // CBS_SORT orders the items without regard to case, giving apple, Banana, Pear.
    for (const char* s : {"Pear", "apple", "Banana"})
        combo.AddString(s);
    ASSERT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_EQ(text, "apple");
    combo.GetLBText(2, text);
    EXPECT_EQ(text, "Pear");
    // An index past the end leaves the text empty.
    combo.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());

    // Starting at -1 searches the whole list; the prefix match ignores case, so "BAN" finds index
    // 1.
    EXPECT_EQ(combo.SelectString(-1, "BAN"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.SelectString(-1, "kiwi"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 1);  // no match leaves the selection
    combo.GetWindowText(text);
    EXPECT_EQ(text, "Banana");
    EXPECT_EQ(combo.SetItemData(2, 99), CB_OKAY);
    EXPECT_EQ(combo.GetItemData(2), 99u);
}

}  // namespace
