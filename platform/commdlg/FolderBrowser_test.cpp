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

struct CallbackLog {
    std::string start;
    std::vector<UINT> messages;
    std::vector<std::string> changes;
};

int CALLBACK browseCallback(HWND hwnd, UINT msg, LPARAM param, LPARAM data)
{
    auto* log = reinterpret_cast<CallbackLog*>(data);
    log->messages.push_back(msg);
    if (msg == BFFM_INITIALIZED)
        SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(log->start.c_str()));
    if (msg == BFFM_SELCHANGED) {
        char path[MAX_PATH] = "";
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(param), path);
        log->changes.push_back(path);
    }
    return 0;
}

TEST(FolderBrowser, CallbackSelectsAPathAndOkReturnsAnItemList)
{
    corvane::testing::UiSession ui;
    char tmpl[] = "/tmp/folderbrowseXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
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
    bi.lParam = reinterpret_cast<LPARAM>(&log);

    HWND dlg = nullptr, list = nullptr;
    int depth = 0;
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
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(depth + 1), reinterpret_cast<LPARAM>(&alpha));
        ui.doubleClickAt(list, 20, (alpha.top + alpha.bottom) / 2);
    });
    ui.then([&] {
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), depth + 3);  // ..., alpha, deep
        ui.clickAt(GetDlgItem(dlg, IDOK), 5, 5);
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
    ASSERT_TRUE(pidl);
    char path[MAX_PATH] = "";
    ASSERT_TRUE(SHGetPathFromIDListA(pidl, path));
    EXPECT_EQ(std::string(path), dir + "/alpha");
    EXPECT_STREQ(name, "alpha");
    EXPECT_EQ(log.messages.front(), BFFM_INITIALIZED);
    EXPECT_EQ(log.changes, (std::vector<std::string>{dir + "/alpha"}));
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    malloc->Free(pidl);
    malloc->Release();
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), 0u);

    // Cancel gives no list.
    ui.then([&] { ui.key(VK_ESCAPE); });
    EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);
    EXPECT_EQ(ui.starvations(), 0);
    fs::remove_all(dir);
}

}  // namespace
