/*
 * Drives a modeless CIconswapDlg inside a UI session with clicks, keys and drops. SetUp gives each
 * test a fresh dialog, and TearDown clears the registered resources and image cache so tests share
 * no state. Write tests copy real Windows executables from installed packages into a scratch
 * folder as corvane.exe. They check the results through the file bytes, pefile under python3,
 * wrestool, the folder listing and screen pixels on the Browser field's button.
 */
#include "iconswap/app/CIconswapDlg.h"
#include "iconswap/pathfield/testing/TestFiles.h"
#include "iconswap/res/IconswapResources.h"

#include "AfxTestSupport.h"
#include "CommandOutput.h"
#include "platform/base/ProgramPath.h"
#include "platform/gdi/EmbeddedImages.h"
#include "GdiTestSupport.h"
#include "platform/host/VirtualKeys.h"
#include "platform/pe/PeApi.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>

using corvane::afx::testing::AfxWindowTest;
using corvane::testing::commandOutput;
using namespace corvane::pathfield::testing;
namespace fs = std::filesystem;

namespace {

// Real Windows executables from Debian packages the project installs.
constexpr const char* kGuiLauncher = "/usr/lib/python3/dist-packages/distlib/w32.exe";
// SetUp fails every test when either of these files is absent.
constexpr const char* kInstallerStub = "/usr/share/nsis/Stubs/zlib-x86-ansi";

// Every resource as pefile sees it: "type/name/lang" -> hex of the data.
std::map<std::string, std::string> pefileResources(const std::string& exe)
{
    // The script prints one line per leaf resource: type/name/lang, then its data in hex; a name
    // given as a string rather than an id prints as 0.
    const std::string script =
        "import pefile,sys\n"
        "pe=pefile.PE(sys.argv[1])\n"
        "for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:\n"
        " for n in t.directory.entries:\n"
        "  for l in n.directory.entries:\n"
        "   d=l.data.struct\n"
        "   print('%d/%d/%d %s'%(t.id,n.id or 0,l.id,pe.get_data(d.OffsetToData,d.Size).hex()))\n";
    // 2>&1 merges python's error text into the output parsed below.
    const std::string out = commandOutput("/usr/bin/python3 -c \"" + script + "\" '" + exe + "' 2>&1");
    std::map<std::string, std::string> res;
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t eol = out.find('\n', pos);
        const std::string line = out.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        // The last line may lack a newline; npos then takes the rest of the text and ends the
        // loop.
        pos = eol == std::string::npos ? out.size() : eol + 1;
        const std::size_t space = line.find(' ');
        // Lines without a space are skipped, and a repeated key keeps the data of its last line.
        if (space != std::string::npos)
            res[line.substr(0, space)] = line.substr(space + 1);
    }
    return res;
}

// Produces lower-case hex from index from onward: {0xAB, 0x01} gives "ab01", and with from = 1
// just "01".
std::string hex(const std::vector<std::uint8_t>& b, std::size_t from = 0)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = from; i < b.size(); ++i) {
        s.push_back(digits[b[i] >> 4]);
        s.push_back(digits[b[i] & 15]);
    }
    return s;
}

// Collects only the names of the folder's direct entries, used to check that a press leaves no
// extra files behind.
std::set<std::string> names(const fs::path& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

// Gives the executable a language-neutral group 128: a copy of its group 101.
void addNeutralGroup128(const std::string& exe)
{
    HMODULE m = ::LoadLibraryA(exe.c_str());
    ASSERT_TRUE(m);
    // Language 0 is used both here and in the update, so group 101 is read and group 128 is
    // written under that language.
    HRSRC r = ::FindResourceExA(m, RT_GROUP_ICON, MAKEINTRESOURCE(101), 0);
    ASSERT_TRUE(r);
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(m, r)));
    // The bytes are copied before FreeLibrary, since the locked pointer points into the loaded
    // module.
    std::vector<std::uint8_t> group(data, data + ::SizeofResource(m, r));
    ::FreeLibrary(m);
    HANDLE u = ::BeginUpdateResourceA(exe.c_str(), FALSE);
    ASSERT_TRUE(u);
    ASSERT_TRUE(::UpdateResourceA(u, RT_GROUP_ICON, MAKEINTRESOURCE(128), 0, group.data(),
                                  static_cast<DWORD>(group.size())));
    // A failed ASSERT in this helper returns only from the helper, so callers check
    // HasFatalFailure afterwards; FALSE here commits the update to the file.
    ASSERT_TRUE(::EndUpdateResourceA(u, FALSE));
}

class IconswapWindowTest : public AfxWindowTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {kGuiLauncher, kInstallerStub})
            ASSERT_TRUE(fs::exists(tool)) << tool << " is missing: run scripts/install-deps";
        // Resources are registered before the dialog exists, since its constructor loads its icon
        // from them.
        corvane::iconswap::RegisterResources();
        dlg = std::make_unique<CIconswapDlg>();
        // Create opens the dialog modeless, so tests drive it without a DoModal loop.
        ASSERT_TRUE(dlg->Create(CIconswapDlg::IDD));
        // Pumping lets the messages from creation be handled before any test looks at the window.
        session.pump();
    }
    void TearDown() override
    {
        // The window is destroyed only if creation got that far.
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        // Clearing resources and the image cache makes the next test's SetUp register everything
        // afresh.
        AfxClearResources();
        corvane::gdi::EmbeddedImages::clear();
        AfxWindowTest::TearDown();
    }

    HWND item(int id) const { return ::GetDlgItem(dlg->m_hWnd, id); }
    std::string itemText(int id) const
    {
        char buf[4096] = "";
        ::GetDlgItemTextA(dlg->m_hWnd, id, buf, sizeof buf);
        return buf;
    }
    void press()
    {
        CRect r;
        ::GetWindowRect(item(IDC_CHANGE_BROWSER_ICON), &r);
        // The click lands 10 by 5 pixels inside the button's top-left corner; the pump means the
        // handler has run when press returns.
        session.click({r.left + 10, r.top + 5});
        session.pump();
    }
    // corvane.exe in the scratch folder, copied from a real executable and
    // named in the Browser field; the icon file named in the Icon File field.
    std::string prepare(const ScratchFolder& dir, const char* source, const std::vector<std::uint8_t>& ico)
    {
        const std::string target = dir.str() + "corvane.exe";
        // copy_file with default options fails on an existing file, so each call needs a new
        // scratch folder.
        fs::copy_file(source, target);
        dlg->m_editBrowser.SetWindowText(target.c_str());
        // Empty icon bytes leave the Icon File field as it was, which is empty in a fresh dialog.
        if (!ico.empty())
            dlg->m_editIconFile.SetWindowText(dir.file("new.ico", ico).c_str());
        return target;
    }

    std::unique_ptr<CIconswapDlg> dlg;
};

TEST_F(IconswapWindowTest, TextsPlacesAndTabOrder)
{
    char title[128] = "";
    ::GetWindowTextA(dlg->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "Corvane iconswap");
    struct Case {
        int id;
        const char* text;
        RECT units;  // x, y, width, height
    } cases[] = {
        {IDC_CHANGE_BROWSER_ICON, "Change Browser Icon (close browser first)", {8, 69, 281, 14}},
        {IDC_ICON_FILE, "", {37, 7, 252, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemText(c.id), c.text);
        RECT expected = c.units;
        // Each value converts on its own, sizes too, as the dialog manager does.
        dlg->MapDialogRect(&expected);
        // Turns the mapped width and height into right and bottom edges: x 8 and width 281 become
        // right = mapped 8 + mapped 281.
        expected.right += expected.left;
        expected.bottom += expected.top;
        CRect actual;
        ::GetWindowRect(item(c.id), &actual);
        // GetWindowRect gives screen coordinates; the expected rect is in client coordinates.
        dlg->ScreenToClient(&actual);
        EXPECT_TRUE(actual == CRect(expected))
            << c.id << ": " << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom
            << " expected " << expected.left << "," << expected.top << "," << expected.right << "," << expected.bottom;
    }
    // The labels, the guidance one with its tab.
    std::set<std::string> labels;
    for (HWND h = ::GetWindow(dlg->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char buf[256] = "";
        ::GetWindowTextA(h, buf, sizeof buf);
        // Only children whose control id is 0xFFFF are collected as labels; the edits and the
        // button have their own ids.
        if (::GetDlgCtrlID(h) == 0xFFFF)
            labels.insert(buf);
    }
    EXPECT_EQ(labels, (std::set<std::string>{
                          "Icon File", "Browser",
                          "ONLY 1 icon per file, 48x48 or less, < 11K.\tDrag-Drop Icon file to load it.",
                          "Once you change the browser icon, restart the computer for icons to change systemwide."}));
    // Tab order: the button first (it has the focus), then the two fields.
    EXPECT_EQ(::GetFocus(), item(IDC_CHANGE_BROWSER_ICON));
    HWND next = ::GetNextDlgTabItem(dlg->m_hWnd, item(IDC_CHANGE_BROWSER_ICON), FALSE);
    EXPECT_EQ(next, item(IDC_ICON_FILE));
    EXPECT_EQ(::GetNextDlgTabItem(dlg->m_hWnd, next, FALSE), item(IDC_BROWSER));
    // Both fields are read-only path fields that take drops; the button is no default one.
    for (int id : {IDC_ICON_FILE, IDC_BROWSER}) {
        EXPECT_TRUE(::GetWindowLongA(item(id), GWL_STYLE) & ES_READONLY);
        EXPECT_TRUE(::GetWindowLongA(item(id), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    }
    // Both fields report open-file mode, the option DoDataExchange binds them with.
    EXPECT_EQ(dlg->m_editBrowser.GetOptions(), PFO_OPENFILE);
    EXPECT_EQ(dlg->m_editIconFile.GetOptions(), PFO_OPENFILE);
    EXPECT_FALSE(::GetWindowLongA(item(IDC_CHANGE_BROWSER_ICON), GWL_STYLE) & BS_DEFPUSHBUTTON);
    corvane::testing::UiSession& s = session;
    s.snapshot(dlg->m_hWnd, corvane::gdi::testing::snapshotPath("iconswap-start.png"));
}

TEST_F(IconswapWindowTest, BrowserStartsAsCorvaneExeBesideTheProgram)
{
    const std::string expected = corvane::programFolder() + "corvane.exe";
    // The program folder must be absolute, so the Browser default is a full path.
    ASSERT_EQ(expected.front(), '/');
    EXPECT_EQ(itemText(IDC_BROWSER), expected);
    EXPECT_EQ(itemText(IDC_ICON_FILE), "");
    // No preview at start: both buttons show their dots.
    EXPECT_EQ(dlg->m_editBrowser.GetBrowseImage(), nullptr);
    EXPECT_EQ(dlg->m_editIconFile.GetBrowseImage(), nullptr);
    // OnInitDialog set m_hIcon as both the large and the small icon.
    EXPECT_EQ(dlg->m_hIcon, dlg->GetIcon(TRUE));
    EXPECT_EQ(dlg->m_hIcon, dlg->GetIcon(FALSE));
}

TEST_F(IconswapWindowTest, SystemMenuOpensTheAboutBoxForIds16To31)
{
    CMenu* menu = dlg->GetSystemMenu(FALSE);
    ASSERT_TRUE(menu);
    const int count = ::GetMenuItemCount(menu->m_hMenu);
    // At least the separator and the about item must be there.
    ASSERT_GE(count, 2);
    char text[128] = "";
    ::GetMenuStringA(menu->m_hMenu, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Corvane iconswap...");
    EXPECT_EQ(::GetMenuItemID(menu->m_hMenu, count - 1), UINT(ID_SYSMENU_ABOUT));

    for (UINT id : {16u, 23u, 31u}) {
        std::string about, line1;
        // SendMessage below does not return until the modal about box closes, so the checks are
        // queued with then to run while it is open, and Enter closes it.
        session.then([&] {
            HWND box = session.findText("About iconswap");
            ASSERT_TRUE(box);
            char buf[128] = "";
            ::GetWindowTextA(box, buf, sizeof buf);
            about = buf;
            ::GetDlgItemTextA(box, IDC_ABOUT_VERSION, buf, sizeof buf);
            line1 = buf;
            EXPECT_TRUE(::SendDlgItemMessageA(box, IDC_ABOUT_ICON, STM_GETICON, 0, 0));
            // Only the first id saves an image of the box.
            if (id == 16)
                session.snapshot(box, corvane::gdi::testing::snapshotPath("iconswap-about.png"));
            session.key(VK_RETURN);
        });
        dlg->SendMessage(WM_SYSCOMMAND, id, 0);
        EXPECT_EQ(about, "About iconswap") << id;
        EXPECT_EQ(line1, "iconswap January 2010");
    }
    EXPECT_EQ(session.starvations(), 0);
    // Other commands are the system's.
    dlg->SendMessage(WM_SYSCOMMAND, 32, 0);
    // 32 & 0xFFF0 is 32, so CDialog handles it and no about box opens.
    EXPECT_FALSE(session.findText("About iconswap"));
}

TEST_F(IconswapWindowTest, EmptyIconFileChangesNothing)
{
    ScratchFolder dir;
    // With no icon file, prepare leaves the Icon File field empty.
    const std::string target = prepare(dir, kGuiLauncher, {});
    const auto before = corvane::pe::fixtures::readFile(target);
    press();
    // The press changes neither the target's bytes, the folder's files nor the Browser field, and
    // sets no preview.
    EXPECT_EQ(corvane::pe::fixtures::readFile(target), before);
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"corvane.exe"});
    EXPECT_EQ(dlg->m_editBrowser.GetBrowseImage(), nullptr);
    EXPECT_EQ(itemText(IDC_BROWSER), target);
}

TEST_F(IconswapWindowTest, PressWritesTheIconAndPreviewsTheNewGroup)
{
    ScratchFolder dir;
    const auto ico = solidIcoBytes(32, 0xFF00C000);
    const std::string target = prepare(dir, kGuiLauncher, ico);
    // The resources before the press, onto which the expected additions are laid.
    const auto before = pefileResources(target);
    ASSERT_FALSE(before.empty()) << "python3-pefile could not read " << target;

    // Enter at start presses the focused button.
    session.key(VK_RETURN);
    // The pump lets the write and the preview finish before the file is read again.
    session.pump();

    const auto after = pefileResources(target);
    // Only the first 28 hex digits, 14 bytes, of this group data are kept; the image size is
    // spliced in after them.
    const std::string group = "00000100010020200000020020002028000000000100";
    std::string groupWithSize = group.substr(0, 28);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(ico.size() - 22);
    char sizeHex[9];
    // The size is written low byte first: an image of 0x1234 bytes gives "34120000".
    std::snprintf(sizeHex, sizeof sizeHex, "%02x%02x%02x%02x", imageSize & 0xff, (imageSize >> 8) & 0xff,
                  (imageSize >> 16) & 0xff, imageSize >> 24);
    groupWithSize += std::string(sizeHex) + "0100";
    // Every resource not named below must come through the write unchanged.
    auto expected = before;
    // The icon resource must equal the icon file's bytes after its first 22.
    expected["3/1/1033"] = hex(ico, 22);
    expected["14/1/1033"] = groupWithSize;
    // The same group data is expected under names 1 and 128, both in language 1033.
    expected["14/128/1033"] = groupWithSize;
    EXPECT_EQ(after, expected);
    // wrestool, a second reader, must list the same three entries.
    const std::string listed = commandOutput("wrestool -l '" + target + "' 2>&1");
    EXPECT_NE(listed.find("--type=14 --name=128 --language=1033"), std::string::npos) << listed;
    EXPECT_NE(listed.find("--type=14 --name=1 --language=1033"), std::string::npos) << listed;
    EXPECT_NE(listed.find("--type=3 --name=1 --language=1033"), std::string::npos) << listed;
    // No other file is left beside the target.
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"corvane.exe", "new.ico"}));

    // The Browser field's button shows group 128 at 16 x 15: the new green.
    const CPathButtonImage* image = dlg->m_editBrowser.GetBrowseImage();
    ASSERT_NE(image, nullptr);
    // The Browser preview is 16 by 15, while a dropped icon file previews at 16 by 16.
    EXPECT_EQ(image->GetSize(), CSize(16, 15));
    CRect window;
    dlg->m_editBrowser.GetWindowRect(&window);
    const CRect b = dlg->m_editBrowser.GetButtonRect();
    // The button's centre must show the green the icon was filled with: 0xFF00C000 is RGB(0, 192,
    // 0).
    EXPECT_EQ(session.screenPixel(window.left + b.CenterPoint().x, window.top + b.CenterPoint().y), RGB(0, 192, 0));
    session.snapshot(dlg->m_hWnd, corvane::gdi::testing::snapshotPath("iconswap-after-write.png"));
}

TEST_F(IconswapWindowTest, FailedWritesLeaveTheTargetAsItWas)
{
    const auto ico = solidIcoBytes(16, 0xFF0000FF);
    struct Case {
        const char* name;
        std::function<std::string(const ScratchFolder&)> target;  // returns the Browser path
        bool preview;                                             // the refresh shows the unchanged icon
    } cases[] = {
        {"not a PE", [](const ScratchFolder& d) { return d.file("corvane.exe", std::string(4096, 'M')); }, false},
        {"missing target", [](const ScratchFolder& d) { return d.str() + "corvane.exe"; }, false},
        // The stub has icon 1 but no group 128 to show.
        {"installer stub writes",
         [](const ScratchFolder& d) {
             fs::copy_file(kInstallerStub, d.str() + "corvane.exe");
             return d.str() + "corvane.exe";
         },
         true},
    };
    // The first case's file is 4096 'M' bytes, not an executable image; the second names a path
    // with no file behind it.
    for (const Case& c : cases) {
        ScratchFolder dir;
        const std::string target = c.target(dir);
        const std::string iconPath = dir.file("new.ico", ico);
        // Existence is noted before the press, to check that the press neither creates nor deletes
        // the target.
        const bool existed = fs::exists(target);
        const auto before = existed ? corvane::pe::fixtures::readFile(target) : std::vector<std::uint8_t>{};
        const auto namesBefore = names(dir.path());
        dlg->m_editBrowser.SetWindowText(target.c_str());
        dlg->m_editIconFile.SetWindowText(iconPath.c_str());
        press();
        EXPECT_EQ(names(dir.path()), namesBefore) << c.name;
        // A previewed case may have been written to, so only the cases without a preview compare
        // bytes; the folder listing must hold for all of them.
        if (!c.preview) {
            EXPECT_EQ(existed, fs::exists(target)) << c.name;
            if (existed) {
                EXPECT_EQ(corvane::pe::fixtures::readFile(target), before) << c.name;
            }
        }
        EXPECT_EQ(dlg->m_editBrowser.GetBrowseImage() != nullptr, c.preview) << c.name;
    }
}

TEST_F(IconswapWindowTest, ReadOnlyFolderAndFileRefuseTheWrite)
{
    ScratchFolder dir;
    const std::string target = prepare(dir, kGuiLauncher, solidIcoBytes(16, 0xFF0000FF));
    // The bytes are saved before the file and the folder lose their write bits, which block both
    // an in-place write and any new file beside the target.
    const auto before = corvane::pe::fixtures::readFile(target);
    ::chmod(target.c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    // Root writes anywhere: the press then runs in a child that is nobody.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid comes before setuid, since a process that has given up root can no longer change
        // its group; exit code 3 marks a failed drop.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // The press runs in the child's copy of the process, so the parent can check only what
        // reached the disk.
        press();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit 0 means the child was not root or dropped root, and its press returned.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ::chmod(dir.path().c_str(), 0755);
    // The folder has its write bit back; the target's bytes and the listing must be as they were
    // before the press.
    EXPECT_EQ(corvane::pe::fixtures::readFile(target), before);
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"corvane.exe", "new.ico"}));
}

TEST_F(IconswapWindowTest, NeutralGroup128StillPreviewsTheOldIcon)
{
    // A target whose group 128 is language-neutral: the write adds group 128
    // in 1033 beside it, and the lookup (neutral first) keeps finding the old
    // one, so the button shows the old icon. That is how the program behaves.
    ScratchFolder dir;
    const std::string target = prepare(dir, kGuiLauncher, solidIcoBytes(32, 0xFF00C000));
    addNeutralGroup128(target);
    // addNeutralGroup128's ASSERTs return only from the helper, hence this check.
    ASSERT_FALSE(HasFatalFailure());
    press();
    // The write did add group 128 in language 1033 beside the neutral one.
    EXPECT_NE(pefileResources(target).count("14/128/1033"), 0u);
    const CPathButtonImage* image = dlg->m_editBrowser.GetBrowseImage();
    ASSERT_NE(image, nullptr);
    // The shown image is not the new green one.
    CRect window;
    dlg->m_editBrowser.GetWindowRect(&window);
    const CRect b = dlg->m_editBrowser.GetButtonRect();
    EXPECT_NE(session.screenPixel(window.left + b.CenterPoint().x, window.top + b.CenterPoint().y), RGB(0, 192, 0));
}

TEST_F(IconswapWindowTest, RefusedWriteStillShowsTheTargetsIcon)
{
    // An icon file that reads but is no icon: nothing is written, and the
    // refresh shows the icon the executable still holds.
    ScratchFolder dir;
    // Empty icon bytes leave the Icon File field empty; the text file is named in it only after
    // group 128 is added.
    const std::string target = prepare(dir, kGuiLauncher, {});
    addNeutralGroup128(target);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = corvane::pe::fixtures::readFile(target);
    dlg->m_editIconFile.SetWindowText(dir.file("notes.ico", "not an icon at all").c_str());
    press();
    EXPECT_EQ(corvane::pe::fixtures::readFile(target), before);
    ASSERT_NE(dlg->m_editBrowser.GetBrowseImage(), nullptr);
    // The preview comes from the neutral group 128, at the Browser button's size of 16 by 15.
    EXPECT_EQ(dlg->m_editBrowser.GetBrowseImage()->GetSize(), CSize(16, 15));
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"corvane.exe", "notes.ico"}));
}

TEST_F(IconswapWindowTest, DroppedFilesPreviewOnTheirField)
{
    ScratchFolder dir;
    const std::string ico = dir.file("drop.ico", solidIcoBytes(16, 0xFFFF0000));
    // A copy of the launcher under another name; the launcher has no group 128, so its drop below
    // previews nothing.
    const std::string exe = dir.str() + "Other.EXE";
    fs::copy_file(kGuiLauncher, exe);
    CRect r;
    dlg->m_editIconFile.GetWindowRect(&r);
    // Dropping 5 pixels inside the field sets its text to the file and previews the icon.
    session.drop({r.left + 5, r.top + 5}, {ico});
    session.pump();
    EXPECT_EQ(itemText(IDC_ICON_FILE), ico);
    ASSERT_NE(dlg->m_editIconFile.GetBrowseImage(), nullptr);
    EXPECT_EQ(dlg->m_editIconFile.GetBrowseImage()->GetSize(), CSize(16, 16));
    session.snapshot(dlg->m_hWnd, corvane::gdi::testing::snapshotPath("iconswap-after-drop.png"));

    // A program without group 128: no preview, the dots.
    dlg->m_editBrowser.GetWindowRect(&r);
    session.drop({r.left + 5, r.top + 5}, {exe});
    session.pump();
    EXPECT_EQ(itemText(IDC_BROWSER), exe);
    EXPECT_EQ(dlg->m_editBrowser.GetBrowseImage(), nullptr);

    // The pressed and disabled looks, for people to look at.
    dlg->m_editIconFile.EnableWindow(FALSE);
    // Pumping after the Icon File field is disabled lets it repaint in its disabled look for the
    // snapshot.
    session.pump();
    CRect b = dlg->m_editBrowser.GetButtonRect();
    // r still holds the Browser field's rect from the second drop; the mouse goes down on its
    // button's centre and stays down for the snapshot.
    session.press({r.left + b.CenterPoint().x, r.top + b.CenterPoint().y});
    session.pump();
    EXPECT_TRUE(dlg->m_editBrowser.IsPressed());
    session.snapshot(dlg->m_hWnd, corvane::gdi::testing::snapshotPath("iconswap-pressed-disabled.png"));
    // The pointer moves 40 pixels up and left of the field before release, so the press ends away
    // from the button.
    session.move({r.left - 40, r.top - 40});
    session.release({r.left - 40, r.top - 40});
    session.pump();
}

}  // namespace
