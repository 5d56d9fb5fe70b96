// The folder browser: the callback selects a path, the tree opens folders,
// OK hands back an item list from the shell's allocator.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Handed to the callback through bi.lParam: the folder to select when the dialog starts, every
// message the callback receives in order, and the path of each selection change.
struct CallbackLog {
    std::string start;
    std::vector<UINT> messages;
    std::vector<std::string> changes;
};

// On BFFM_INITIALIZED it asks the dialog to select log->start, where TRUE means lParam is a path
// string rather than an item list. On BFFM_SELCHANGED it turns the item list in param into a path
// and records it. It returns 0 for every message.
int CALLBACK browseCallback(HWND hwnd, UINT msg, LPARAM param, LPARAM data)
{
    auto* log = reinterpret_cast<CallbackLog*>(data);
    log->messages.push_back(msg);
    if (msg == BFFM_INITIALIZED)
        SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(log->start.c_str()));
    if (msg == BFFM_SELCHANGED) {
        // Starts empty so that a failed conversion is recorded as "" rather than as garbage.
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(param), path);
        log->changes.push_back(path);
    }
    return 0;
}

TEST(FolderBrowser, CallbackSelectsAPathAndOkReturnsAnItemList)
{
    corvane::testing::UiSession ui;
    // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/folderbrowseXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    // Gives the start folder exactly two subfolders, alpha and beta, and gives alpha one of its
    // own.
    fs::create_directories(dir + "/alpha/deep");
    fs::create_directory(dir + "/beta");

    CallbackLog log;
    log.start = dir;
    char name[MAX_PATH] = "";
    BROWSEINFOA bi{};
    bi.pszDisplayName = name;
    bi.lpszTitle = "Choose a folder";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = browseCallback;
    // The callback reads the log through this address, so log must outlive both SHBrowseForFolderA
    // calls below.
    bi.lParam = reinterpret_cast<LPARAM>(&log);

    HWND dlg = nullptr, list = nullptr;
    int depth = 0;
    // The steps queued with ui.then act on the dialog while SHBrowseForFolderA below is blocked in
    // it.
    ui.then([&] {
        dlg = GetActiveWindow();
        list = GetDlgItem(dlg, IDC_BROWSE_TREE);
        char title[64] = "";
        GetDlgItemTextA(dlg, IDC_BROWSE_TITLE, title, sizeof title);
        EXPECT_STREQ(title, "Choose a folder");
        // The chain down to the folder, then its two subfolders.
        depth = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), depth + 3);
        RECT alpha{};
        // Double-clicks in the vertical middle of alpha's row to open it.
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(depth + 1), reinterpret_cast<LPARAM>(&alpha));
        ui.doubleClickAt(list, 20, (alpha.top + alpha.bottom) / 2);
    });
    ui.then([&] {
        // Opening alpha drops beta and adds deep, so the count is unchanged.
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), depth + 3);  // ..., alpha, deep
        ui.clickAt(GetDlgItem(dlg, IDOK), 5, 5);
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
    ASSERT_TRUE(pidl);
    char path[MAX_PATH] = "";
    ASSERT_TRUE(SHGetPathFromIDListA(pidl, path));
    EXPECT_EQ(std::string(path), dir + "/alpha");
    // pszDisplayName receives only the chosen folder's name, not its path.
    EXPECT_STREQ(name, "alpha");
    EXPECT_EQ(log.messages.front(), BFFM_INITIALIZED);
    // The callback's own selection is reported too, as the platform does.
    EXPECT_EQ(log.changes, (std::vector<std::string>{dir, dir + "/alpha"}));
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    // The list is freed through the shell's IMalloc. A count of zero afterwards shows that it came
    // from that allocator and that nothing else is left allocated.
    malloc->Free(pidl);
    malloc->Release();
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), 0u);

    // Cancel gives no list.
    ui.then([&] { ui.key(VK_ESCAPE); });
    // The same bi is used again, so the callback again selects dir when the dialog starts.
    EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);
    EXPECT_EQ(ui.starvations(), 0);
    fs::remove_all(dir);
}

// Builds a temporary folder tree and points HOME at it, so each dialog opens there. TearDown puts
// the saved HOME back and removes the tree.
class FolderBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/folderbrowseXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        for (const char* d : {"alpha/deep", "beta", "\xc3\x89mile", "bravo", ".hidden"})
            fs::create_directories(dir + "/" + d);
        const char* h = std::getenv("HOME");
        home = h ? h : "";
        // The final 1 overwrites any existing HOME.
        setenv("HOME", dir.c_str(), 1);
        bi.pszDisplayName = name;
        bi.lpszTitle = "Choose the browser's folder";
    }
    void TearDown() override
    {
        setenv("HOME", home.c_str(), 1);
        fs::remove_all(dir);
    }
    // The chosen path, or "" for Cancel.
    std::string run()
    {
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
        if (!pidl)
            return {};
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA(pidl, path);
        ILFree(pidl);
        return path;
    }
    // Returns the selected row's text with its leading spaces stripped, so a nested row compares
    // equal to its bare name.
    std::string selected()
    {
        const LRESULT i = SendMessageA(tree, LB_GETCURSEL, 0, 0);
        char buf[MAX_PATH] = "";
        SendMessageA(tree, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        std::string t = buf;
        return t.substr(t.find_first_not_of(' '));
    }
    std::string field()
    {
        char buf[MAX_PATH] = "";
        GetDlgItemTextA(dlg, IDC_BROWSE_EDIT, buf, sizeof buf);
        return buf;
    }

    corvane::testing::UiSession ui;
    std::string dir, home;
    char name[MAX_PATH] = "";
    BROWSEINFOA bi{};
    HWND dlg = nullptr, tree = nullptr;
};

TEST_F(FolderBrowserTest, OpensAtHomeAndMovesByArrowsAndTypedLetters)
{
    ui.then([&] {
        dlg = GetActiveWindow();
        tree = GetDlgItem(dlg, IDC_BROWSE_TREE);
        EXPECT_EQ(GetFocus(), tree);
        // HOME is dir, so the tree opens on dir's own row and the edit box holds its full path.
        EXPECT_EQ(selected(), fs::path(dir).filename().string());
        EXPECT_EQ(field(), dir);
        ui.pump();
        ui.snapshot(dlg, std::string(CORVANE_SNAPSHOT_DIR) + "/dialogs-folder.png");
    });
    struct Step {
        const char* what;
        UINT vk;  // a key, or 0 to type `text`
        const char* text;
        const char* selected;
        const char* field;  // relative to the folder
    };
    const Step steps[] = {
        {"a letter finds a name", 0, "b", "beta", "/beta"},
        {"the same letter again steps on", 0, "b", "bravo", "/bravo"},
        {"an accented name by its plain letter", 0, "e", "\xc3\x89mile", "/\xc3\x89mile"},
        {"a pause, then the first letters of a name", 0, "al", "alpha", "/alpha"},
        {"Right opens the folder", VK_RIGHT, "", "alpha", "/alpha"},
        {"Right again goes to its first subfolder", VK_RIGHT, "", "deep", "/alpha/deep"},
        {"Left goes up", VK_LEFT, "", "alpha", "/alpha"},
        {"Left again goes up again", VK_LEFT, "", "", ""},
    };
    for (const Step& st : steps)
        ui.then([&] {
            SCOPED_TRACE(st.what);
            // Moves the clock 1500 ms forward before each step so the earlier typed letters no
            // longer count. A second "b" then moves to the next b-name, and "al" starts a new
            // search.
            ui.advance(1500);  // each step is its own search
            if (st.vk)
                ui.key(st.vk);
            else
                ui.type(st.text);
            ui.pump();
            // An empty expected name stands for dir itself, whose row shows only its last
            // component.
            EXPECT_EQ(selected(), *st.selected ? std::string(st.selected) : fs::path(dir).filename().string());
            EXPECT_EQ(field(), dir + st.field);
        });
    ui.then([&] {
        // Not a folder: said so, and the dialog stays.
        SetDlgItemTextA(dlg, IDC_BROWSE_EDIT, "~/nowhere");
        ui.key(VK_RETURN);
    });
    ui.then([&] {
        // Another window, the notice, is now active. Enter dismisses it.
        EXPECT_NE(GetActiveWindow(), dlg);
        ui.key(VK_RETURN);
    });
    ui.then([&] {
        EXPECT_EQ(GetActiveWindow(), dlg);
        // This typed path exists, so Enter ends the dialog with it.
        SetDlgItemTextA(dlg, IDC_BROWSE_EDIT, "~/alpha/deep");
        ui.key(VK_RETURN);
    });
    EXPECT_EQ(run(), dir + "/alpha/deep");
    EXPECT_STREQ(name, "deep");
    EXPECT_FALSE(ui.stepsPending());
    EXPECT_EQ(ui.starvations(), 0);
}

TEST_F(FolderBrowserTest, TheCallersRootIsTheTop)
{
    const std::string root = dir + "/alpha";
    // The test owns this list and frees it with ILFree once the dialog has returned.
    PIDLIST_ABSOLUTE rootList = corvane::shell::makeItemList(root);
    bi.pidlRoot = rootList;
    ui.then([&] {
        dlg = GetActiveWindow();
        tree = GetDlgItem(dlg, IDC_BROWSE_TREE);
        char first[MAX_PATH] = "";
        SendMessageA(tree, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_STREQ(first, "alpha");
        // Only the root and its one subfolder are listed. Nothing above alpha appears.
        EXPECT_EQ(SendMessageA(tree, LB_GETCOUNT, 0, 0), 2);  // alpha, deep
        ui.key(VK_LEFT);
        ui.pump();
        EXPECT_EQ(selected(), "alpha");  // nothing above the root
        ui.key(VK_ESCAPE);
    });
    EXPECT_EQ(run(), "");
    ILFree(rootList);
    EXPECT_FALSE(ui.stepsPending());
}

}  // namespace
