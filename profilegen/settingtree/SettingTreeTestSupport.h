/*
 * Provides the fixtures the tree tests build on. A Grid holds a headless UI session, a NotifyOwner
 * pop-up and a CSettingTree filling the owner's client area, with notifications sent to that
 * owner. The owner records every notification with the item focused at send time, and answers each
 * code with a scripted reply, which is how tests veto actions. The item factories insert an item
 * into the tree first and configure it afterwards. The input helpers pump the session after each
 * action, so effects can be checked right away.
 */
#pragma once
// Test helpers: a headless session with an owner window that records the
// tree's notifications (and answers them with chosen replies), and a tree
// laid over the owner's client area.

#include <map>
#include <string>
#include <vector>

#include "platform/afx.h"
#include "platform/testing/UiSession.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/Surface.h"
#include "settingtree/CSettingItemCheckBox.h"
#include "settingtree/CSettingItemColor.h"
#include "settingtree/CSettingItemComboBox.h"
#include "settingtree/CSettingItemEdit.h"
#include "settingtree/CSettingTree.h"

namespace settingtree_test {

// An item that counts the calls of its hooks.
class CountingItem : public CSettingItem {
public:
    // Items made here start outside any tree, so the tests can call their hooks with no window at
    // all.
    explicit CountingItem(const char* label = "") { SetLabelText(label); }
    void OnSelect() override { ++selects; }
    void OnDeSelect() override { ++deselects; }
    void OnCommit() override { ++commits; }
    void OnRefresh() override { ++refreshes; }
    void OnMove() override { ++moves; }
    void OnActivate() override { ++activations; }
    void OnExpand(BOOL) override { ++expands; }
    // The counters start at zero, and the tests compare exact counts against them.
    int selects = 0, deselects = 0, commits = 0, refreshes = 0, moves = 0, activations = 0, expands = 0;
};

class NotifyOwner : public CWnd {
public:
    // Recording focusedAtSend shows whether the tree changed its focus before or after it sent the
    // note.
    struct Note {
        int code;
        CSettingItem* item;
        CSettingItem* focusedAtSend;
    };

    BOOL CreateOwner(int w, int h)
    {
        WNDCLASSA wc{};
        // The class is registered once per process, and later owners reuse it.
        if (!::GetClassInfoA(nullptr, "SettingTreeTestOwner", &wc)) {
            wc.lpfnWndProc = AfxWndProc;
            wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
            wc.hbrBackground = ::CreateSolidBrush(RGB(255, 0, 255));  // shows through any gap
            wc.lpszClassName = "SettingTreeTestOwner";
            ::RegisterClassA(&wc);
        }
        // WS_CLIPCHILDREN keeps the owner's background from painting over the child tree.
        return CreateEx(0, "SettingTreeTestOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, w, h,
                        nullptr, nullptr);
    }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMSETTINGTREE*>(lParam);
        const int code = static_cast<int>(nm->hdr.code);
        // If the sender has no permanent CWnd, tree is null and focusedAtSend is recorded as null.
        auto* tree = static_cast<CSettingTree*>(CWnd::FromHandlePermanent(nm->hdr.hwndFrom));
        notes.push_back({code, nm->pItem, tree ? tree->GetFocusedItem() : nullptr});
        lastId = nm->hdr.idFrom;
        auto it = replies.find(code);
        *pResult = it == replies.end() ? 0 : it->second;
        // Returning TRUE marks the note handled, so *pResult is what the tree receives.
        return TRUE;
    }

    int count(int code) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.code == code;
        return n;
    }
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const Note& note : notes)
            out.push_back(note.code);
        return out;
    }

    std::vector<Note> notes;
    std::map<int, LRESULT> replies;
    // This is the control ID of the last sender; Grid creates its tree with 101.
    UINT_PTR lastId = 0;
};

// These are the tree options every Grid uses unless a test passes others.
constexpr DWORD kProfileOptions = STO_INFOPANE | STO_SHADEMARGIN | STO_SHADECATEGORIES;

// A session, an owner window and a tree covering it (list pane on top).
struct Grid {
    // First in, last out: the windows below live inside the session.
    corvane::testing::UiSession session{1024, 768};

    // Construction order: the owner, then the tree with control ID 101, then the notify target,
    // then a pump so creation messages are handled. SetNotify runs even if Create failed, and
    // created keeps the result for tests to assert.
    explicit Grid(DWORD options = kProfileOptions, int w = 480, int h = 484)
    {
        owner.CreateOwner(w, h);
        CRect rc;
        owner.GetClientRect(&rc);
        created = tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, &owner, options, 101);
        tree.SetNotify(TRUE, &owner);
        session.pump();
    }

    HWND list() { return tree.GetListPane()->m_hWnd; }
    HWND info() { return tree.GetInfoPane()->m_hWnd; }
    CRect listClient()
    {
        CRect rc;
        ::GetClientRect(list(), &rc);
        return rc;
    }
    void pump() { session.pump(); }
    // A y inside the n-th shown row (rows of 21 pixels, unscrolled).
    static int rowY(int n) { return n * 21 + 10; }
    // Each click comes well after the last one, so two never make a double-click.
    void click(int x, int y)
    {
        session.advance(1000);
        session.clickAt(list(), x, y);
        session.pump();
    }
    void doubleClick(int x, int y)
    {
        session.advance(1000);
        session.doubleClickAt(list(), x, y);
        session.pump();
    }
    void key(UINT vk, unsigned mods = corvane::testing::kNoModifier)
    {
        session.key(vk, mods);
        session.pump();
    }
    // Coordinates are in the list pane's client space, not the screen's.
    COLORREF px(int x, int y) { return session.pixel(list(), x, y); }

    CSettingItem* category(const char* label, const char* info = "")
    {
        auto* item = new CSettingItem;
        // With no parent the item becomes a child of the root, that is, a category row.
        tree.InsertItem(item);
        item->SetLabelText(label);
        item->SetInfoText(info);
        return item;
    }
    CSettingItemEdit* edit(CSettingItem* parent, const char* label, const char* value = "", DWORD options = 0)
    {
        auto* item = new CSettingItemEdit;
        tree.InsertItem(item, parent);
        item->SetLabelText(label);
        // The editor window is created only after the item is in the tree.
        item->CreateEditItem(options, 0);
        item->SetWindowText(value);
        return item;
    }
    CSettingItemCheckBox* check(CSettingItem* parent, const char* label, BOOL checked = FALSE,
                                DWORD options = STCB_CHECKMARK)
    {
        auto* item = new CSettingItemCheckBox;
        tree.InsertItem(item, parent);
        item->SetLabelText(label);
        item->CreateCheckBoxItem(checked, options);
        item->SetCheckText("Checked", "UnChecked");
        return item;
    }
    CSettingItemColor* color(CSettingItem* parent, const char* label, COLORREF clr, DWORD options = 0)
    {
        auto* item = new CSettingItemColor;
        tree.InsertItem(item, parent);
        item->SetLabelText(label);
        item->CreateColorWindow(options, clr, RGB(0, 0, 0));
        return item;
    }
    CSettingItemComboBox* combo(CSettingItem* parent, const char* label, std::vector<const char*> entries,
                                DWORD style = CBS_SORT)
    {
        auto* item = new CSettingItemComboBox;
        tree.InsertItem(item, parent);
        item->SetLabelText(label);
        // The CBS_SORT default means the entries show sorted, whatever order they are added in.
        item->CreateComboWindow(style);
        for (const char* e : entries)
            item->AddString(e);
        return item;
    }
    CountingItem* counting(CSettingItem* parent, const char* label)
    {
        auto* item = new CountingItem(label);
        tree.InsertItem(item, parent);
        return item;
    }

    NotifyOwner owner;
    CSettingTree tree;
    BOOL created = FALSE;
};

// CORVANE_SNAPSHOT_DIR has to be defined when this is compiled, since the code uses it directly.
inline std::string snapshotPath(const std::string& name) { return std::string(CORVANE_SNAPSHOT_DIR) + "/" + name; }

// What the screen shows in a rectangle (every window there, pop-ups
// included), written as PNG.
inline bool snapshotScreen(const corvane::testing::UiSession& session, const RECT& rc, const std::string& path)
{
    // The surface is sized from the rectangle; if it cannot be made, nothing is written and the
    // result is false.
    auto surface = corvane::gdi::Surface::create(rc.right - rc.left, rc.bottom - rc.top);
    if (!surface)
        return false;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            COLORREF c = session.screenPixel(x, y);
            if (c == 0xFFFFFFFF)  // nothing shown there
                c = RGB(0, 0, 0);
            // Screen coordinates are shifted so the rectangle's top-left corner lands at the
            // surface's (0, 0).
            surface->setPixel(x - rc.left, y - rc.top, corvane::gdi::Color::fromColorRef(c));
        }
    return corvane::gdi::PngFile::write(*surface, path);
}

}  // namespace settingtree_test
