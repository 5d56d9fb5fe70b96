// The main window: start-up, the File menu's commands through the real
// right-click menu and file dialogs, the title, the keys it swallows, the
// about box, and what it does without a grid or a program folder.

#include "editor/CProfilegenApp.h"
#include "editor/ProfilePaths.h"
#include "editor/testing/EditorFixture.h"

#include <unistd.h>

using namespace editor_test;
using R = ProfileRow;
using corvane::testing::kAlt;

namespace {

const std::string kSample = readFile(fs::path(CORVANE_SOURCE_DIR) / "profilegen/res/config/preload.txt");

// The top-level windows of the session other than `except`, visible ones only.
int otherTopLevelWindows(HWND except)
{
    int n = 0;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        n += h != except && ::IsWindowVisible(h);
    return n;
}

CString itemText(HWND dialog, int index)
{
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (int i = 0; child && i < index; ++i)
        child = ::GetWindow(child, GW_HWNDNEXT);
    char text[128] = {};
    if (child)
        ::GetWindowTextA(child, text, sizeof text);
    return text;
}

using MainWindowTest = EditorTest;

}  // namespace

TEST_F(MainWindowTest, StartsOnTheDefaultProfileUnderTheTemplateCaption)
{
    writeFile(defaultProfile(), kSample);
    open();
    ASSERT_TRUE(dlg->HasRows());
    EXPECT_EQ(title(), "Corvane Profile Generator");
    EXPECT_EQ(dlg->GetProfilePath(), (programFolder() + "config/preload.txt").c_str());
    EXPECT_EQ(text(R::BrowserName), "Corvane Browser");
    EXPECT_EQ(otherTopLevelWindows(dlg->GetSafeHwnd()), 0);

    // The grid fills the client area; the icon is the window's at both sizes.
    CRect client, tree;
    dlg->GetClientRect(&client);
    dlg->GetTree().GetWindowRect(&tree);
    dlg->ScreenToClient(&tree);
    EXPECT_EQ(tree, client);
    ASSERT_NE(dlg->m_hIcon, nullptr);
    EXPECT_EQ(dlg->GetIcon(TRUE), dlg->m_hIcon);
    EXPECT_EQ(dlg->GetIcon(FALSE), dlg->m_hIcon);
    // The system menu ends with a separator and the about entry.
    CMenu* sys = dlg->GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    const int n = static_cast<int>(sys->GetMenuItemCount());
    EXPECT_EQ(sys->GetMenuState(n - 2, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(sys->GetMenuItemID(n - 1), UINT(ID_SYSMENU_ABOUT));
    char about[64] = {};
    sys->GetMenuString(ID_SYSMENU_ABOUT, about, sizeof about, MF_BYCOMMAND);
    EXPECT_STREQ(about, "&About Corvane Profile Generator");

    EXPECT_TRUE(session.snapshot(dlg->GetSafeHwnd(), std::string(CORVANE_SNAPSHOT_DIR) + "/profilegen-start.png"));
    CSettingItem* cat = dlg->GetTree().GetRootItem()->GetFirstChild();
    cat->Expand(TRUE);                                      // Your Browser Settings
    cat->GetNextSibling()->GetNextSibling()->Expand(TRUE);  // Browser Toolbars
    dlg->GetTree().UpdateScrollAndRepaint();
    session.pump();
    EXPECT_TRUE(session.snapshot(dlg->GetSafeHwnd(), std::string(CORVANE_SNAPSHOT_DIR) + "/profilegen-expanded.png"));
}

TEST_F(MainWindowTest, WithoutTheDefaultProfileTheRowsShowTheirDefaultsSilently)
{
    open();
    ASSERT_TRUE(dlg->HasRows());
    EXPECT_EQ(text(R::BrowserName), "");
    EXPECT_EQ(text(R::SponsorImageHeight), "24");
    EXPECT_EQ(choice(R::BlockLevel), "2");
    EXPECT_EQ(choice(R::TabToolbarPrint), "Default");
    EXPECT_EQ(otherTopLevelWindows(dlg->GetSafeHwnd()), 0);
    EXPECT_FALSE(fs::exists(defaultProfile()));  // a load creates nothing
}

TEST_F(MainWindowTest, FileMenuCommandsWorkOnTheCurrentProfile)
{
    // Chosen paths longer than 260 bytes are taken whole.
    fs::path other = root;
    for (int i = 0; i < 8; ++i)
        other /= "another-rather-long-folder-name-" + std::to_string(i);
    const fs::path opened = other / "opened.txt";
    const fs::path savedAs = other / "saved.txt";
    ASSERT_GT(opened.string().size(), 260u);
    writeFile(defaultProfile(), kSample);
    writeFile(opened, crlf("<config>\n<apptitle>Opened\n</config>\n"));
    open();

    // The menu at the pointer, for people to look at.
    session.then([this] {
        RECT r;
        ::GetWindowRect(dlg->GetSafeHwnd(), &r);
        r.right += 120;
        snapshotScreen(r, "profilegen-file-menu.png");
        session.key(VK_ESCAPE);
    });
    rightClickGrid();

    // Open Settings: the file becomes current, shown in the title and loaded.
    fileMenu(0, answerFileDialog(opened.string()));
    EXPECT_EQ(dlg->GetProfilePath(), opened.c_str());
    EXPECT_EQ(title(), ("Corvane Profile - " + opened.string()).c_str());
    EXPECT_EQ(text(R::BrowserName), "Opened");

    // Save As: a new current file; the title still names the file opened.
    setText(R::BrowserName, "Edited");
    fileMenu(2, answerFileDialog(savedAs.string()));
    EXPECT_EQ(dlg->GetProfilePath(), savedAs.c_str());
    EXPECT_EQ(title(), ("Corvane Profile - " + opened.string()).c_str());
    EXPECT_NE(readFile(savedAs).find("<apptitle>Edited\r\n"), std::string::npos);
    EXPECT_EQ(readFile(opened), crlf("<config>\n<apptitle>Opened\n</config>\n"));

    // Save: the current file again.
    setText(R::BrowserName, "Edited again");
    fileMenu(1);
    EXPECT_NE(readFile(savedAs).find("<apptitle>Edited again\r\n"), std::string::npos);

    // Refresh discards edits; Clear blanks the rows and leaves the file.
    setText(R::BrowserName, "Unsaved");
    fileMenu(3);
    EXPECT_EQ(text(R::BrowserName), "Edited again");
    const std::string before = readFile(savedAs);
    fileMenu(4);
    EXPECT_EQ(text(R::BrowserName), "");
    EXPECT_EQ(readFile(savedAs), before);
    EXPECT_EQ(readFile(defaultProfile()), kSample);
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothing)
{
    writeFile(defaultProfile(), kSample);
    open();
    setText(R::BrowserName, "Edited");
    fileMenu(0, cancelFileDialog());
    fileMenu(2, cancelFileDialog());
    EXPECT_EQ(dlg->GetProfilePath(), defaultProfile().c_str());
    EXPECT_EQ(title(), "Corvane Profile Generator");
    EXPECT_EQ(text(R::BrowserName), "Edited");
    EXPECT_EQ(readFile(defaultProfile()), kSample);
    // Choosing nothing from the menu (a click beside it) changes nothing either.
    session.then([this] { session.click(POINT{900, 700}); });
    rightClickGrid();
    EXPECT_EQ(text(R::BrowserName), "Edited");
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(MainWindowTest, EnterAndEscapeLeaveTheWindowOpen)
{
    dlg = std::make_unique<TestProfilegenDlg>();
    dlg->folder = programFolder().c_str();
    bool openAfterKeys = false;
    CString editorText;
    bool editorStillShown = false;
    session.then([&] {
        session.key(VK_RETURN);
        session.key(VK_ESCAPE);
    });
    session.then([&] {
        openAfterKeys = ::IsWindowVisible(dlg->GetSafeHwnd()) && ::IsWindowEnabled(dlg->GetSafeHwnd());
        // Enter in an open text box neither commits nor closes it.
        dlg->GetTree().GetRootItem()->GetFirstChild()->Expand(TRUE);
        dlg->GetTree().UpdateScrollAndRepaint();
    });
    // Each step's input is handled by the window's own loop before the next.
    CSettingItemEdit* name = nullptr;
    session.then([&] {  // after the expanded grid was painted
        name = dlg->GetRows().Edit(R::BrowserName);
        const CRect cell = name->GetAttributeRect();
        session.clickAt(dlg->GetTree().GetListPane()->GetSafeHwnd(), cell.left + 10, cell.top + 5);
    });
    session.then([&] { session.type("Typed"); });
    session.then([&] { session.key(VK_RETURN); });
    session.then([&] {
        editorStillShown = name->IsWindowVisible() && ::GetFocus() == name->GetSafeHwnd();
        name->GetWindowText(editorText);
    });
    session.then([&] { ::PostMessageA(dlg->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_TRUE(editorStillShown);
    EXPECT_EQ(editorText, "Typed");
    EXPECT_FALSE(fs::exists(defaultProfile()));  // closing asks nothing and saves nothing
}

TEST_F(MainWindowTest, AboutBoxFromTheSystemMenu)
{
    open();
    CString caption, line1, line2;
    COLORREF iconPixel = 0xFFFFFFFF;
    session.then([this] { session.key('A'); });  // the entry's mnemonic in the system menu
    session.then([&] {
        HWND about = session.findText("About Corvane Profile Generator");
        ASSERT_NE(about, nullptr);
        line1 = itemText(about, 1);
        line2 = itemText(about, 2);
        char text[64] = {};
        ::GetWindowTextA(about, text, sizeof text);
        caption = text;
        // The middle of the icon, in its static at (11, 17) dialog units.
        iconPixel = session.pixel(::GetWindow(about, GW_CHILD), 16, 16);
        session.snapshot(about, std::string(CORVANE_SNAPSHOT_DIR) + "/profilegen-about.png");
        session.key(VK_RETURN);  // OK
    });
    session.key(VK_SPACE, kAlt);
    session.pump();
    EXPECT_EQ(caption, "About Corvane Profile Generator");
    EXPECT_EQ(line1, "Profile Generator January 2010");
    EXPECT_FALSE(line2.IsEmpty());
    // The page of the icon (white) or its blue tile, never the dialog's face.
    EXPECT_NE(iconPixel, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(session.findText("About Corvane Profile Generator"), nullptr);
    EXPECT_TRUE(::IsWindowVisible(dlg->GetSafeHwnd()));
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(MainWindowTest, WithoutAGridTheCommandsTouchNoFile)
{
    writeFile(defaultProfile(), kSample);
    open(TRUE);
    EXPECT_FALSE(dlg->HasRows());
    for (UINT id : {ID_OPEN_SETTINGS, ID_SAVE_SETTINGS, ID_SAVE_SETTINGS_AS, ID_REFRESH_SETTINGS, ID_CLEAR_SETTINGS})
        dlg->SendMessage(WM_COMMAND, id);
    fileMenu(1);  // Save through the menu, too
    EXPECT_EQ(readFile(defaultProfile()), kSample);
    EXPECT_EQ(session.starvations(), 0);  // no file dialog opened
    EXPECT_EQ(otherTopLevelWindows(dlg->GetSafeHwnd()), 0);
}

TEST_F(MainWindowTest, TheDefaultProfileFollowsAProgramFolderOfAnyLength)
{
    // Deeper than any 260-byte buffer could hold.
    for (int i = 0; i < 16; ++i)
        folder /= "a-rather-long-folder-name-" + std::to_string(i);
    ASSERT_GT(folder.string().size(), 400u);
    writeFile(defaultProfile(), kSample);
    open();
    EXPECT_EQ(dlg->GetProfilePath(), defaultProfile().c_str());
    EXPECT_EQ(text(R::BrowserName), "Corvane Browser");
    setText(R::BrowserName, "Deep");
    dlg->SaveProfile();
    EXPECT_NE(readFile(defaultProfile()).find("<apptitle>Deep\r\n"), std::string::npos);

    struct Case {
        const char* file;
        const char* folder;
    };
    const Case cases[] = {{"/opt/corvane/profilegen", "/opt/corvane/"}, {"/profilegen", "/"}, {"profilegen", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfilePaths::FolderOf(c.file), c.folder) << c.file;
    EXPECT_EQ(ProfilePaths::DefaultProfile("/opt/corvane/"), "/opt/corvane/config/preload.txt");
    EXPECT_EQ(ProfilePaths::DefaultProfile(""), "");
    EXPECT_EQ(ProfilePaths::RunningProgramFolder(),
              (fs::canonical("/proc/self/exe").parent_path().string() + "/").c_str());
}

TEST_F(MainWindowTest, WithoutAProgramFolderLoadsAndSavesDoNothing)
{
    // A relative "config/preload.txt" would land in the working folder.
    writeFile(root / "config" / "preload.txt", kSample);
    ASSERT_EQ(::chdir(root.c_str()), 0);
    dlg = std::make_unique<TestProfilegenDlg>();
    dlg->Create(IDD_PROFILEGEN_DIALOG);
    session.pump();
    EXPECT_EQ(dlg->GetProfilePath(), "");
    EXPECT_EQ(text(R::BrowserName), "");
    setText(R::BrowserName, "Kept");
    fileMenu(1);  // Save
    fileMenu(3);  // Refresh
    EXPECT_EQ(text(R::BrowserName), "Kept");
    EXPECT_EQ(readFile(root / "config" / "preload.txt"), kSample);
    ASSERT_EQ(::chdir(CORVANE_BINARY_DIR), 0);
}

TEST_F(MainWindowTest, TheApplicationRunsTheWindowAndEnds)
{
    CProfilegenApp app;
    CString seenTitle;
    session.then([&] {
        AfxGetMainWnd()->GetWindowText(seenTitle);
        ::PostMessageA(AfxGetMainWnd()->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(AfxWinMain(nullptr), 0);
    EXPECT_EQ(seenTitle, "Corvane Profile Generator");
    EXPECT_EQ(app.GetDialogResult(), IDCANCEL);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}
