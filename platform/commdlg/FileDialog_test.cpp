// The file open and save dialogs driven headlessly through idle steps.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PngFile.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using corvane::testing::kAlt;
using corvane::testing::kCtrl;

namespace {

// Drives the file Open and Save dialogs with no user present: each test queues steps on a
// UiSession with then(), and those steps type, click and check controls while GetOpenFileNameA or
// GetSaveFileNameA blocks, ending with a key that closes the dialog. The fixture builds a fresh
// temporary folder holding a.txt, b.txt, c.ico and Sub/inner.txt, points an OPENFILENAMEA at it
// and sets HOME to it, so "~" names the same folder. Steps must be queued before the blocking
// call, and most tests then check that none is left pending. The filter holds label and pattern
// pairs, each NUL-terminated and closed by an extra NUL; pair index 1 is icons only and
// nFilterIndex 3 is all files.
const char kFilter[] = "Browser Settings (*.txt)\0*.txt\0Icons (*.ico)\0*.ico\0All Files (*.*)\0*.*\0\0";

class FileDialogTest : public ::testing::Test {
public:  // the flow table's steps drive the fixture
    // Every run gets its own folder, so a flow that writes or deletes files cannot change what the
    // next one sees; FlowsEndWithTheRightResult calls TearDown and SetUp itself between flows for
    // that reason.
    void SetUp() override
    {
        // mkdtemp rewrites the six X characters in place, so the template has to be a writable
        // array rather than a string literal.
        char tmpl[] = "/tmp/filedialogXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        fs::create_directory(dir + "/Sub");
        for (const char* f : {"a.txt", "b.txt", "c.ico", "Sub/inner.txt"})
            std::ofstream(dir + "/" + f) << "x";
        // Zeroed so that a cancelled or refused dialog leaves an empty string, which the too-long
        // test checks byte by byte.
        std::memset(file, 0, sizeof file);
        ofn = OPENFILENAMEA{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = kFilter;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = dir.c_str();
        ofn.lpstrTitle = "Settings File";
        ofn.lpstrDefExt = "txt";
        // Flows and tests OR their own flags onto this base; OFN_NOCHANGEDIR is cleared only by
        // ChoosingChangesTheCurrentFolderUnlessAskedNot.
        ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
        // Saved so TearDown can restore it after a dialog run without OFN_NOCHANGEDIR has moved
        // the process into the chosen folder.
        cwd = fs::current_path().string();
        // "~" is the home folder: here, the temporary folder.
        const char* h = std::getenv("HOME");
        // An unset HOME is kept as an empty string, so TearDown sets HOME to "" rather than
        // unsetting it.
        home = h ? h : "";
        setenv("HOME", dir.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", home.c_str(), 1);
        fs::current_path(cwd);
        // Recursive, so folders made by a test, such as Sub/Deep or the long path, go too.
        fs::remove_all(dir);
    }
    HWND active() const { return GetActiveWindow(); }
    // Text longer than 511 characters is cut off by the fixed buffer.
    std::string textOf(HWND h)
    {
        char buf[512] = "";
        GetWindowTextA(h, buf, sizeof buf);
        return buf;
    }
    // Relies on `dialog` having been set by an earlier step; before that it looks up the item
    // under a null window.
    std::string itemText(int id) { return textOf(GetDlgItem(dialog, id)); }
    // Queues: remember the file dialog, then type into its name field and press Enter.
    void typeAndEnter(const std::string& text)
    {
        // The text is captured by value because the step runs later, inside the dialog call, after
        // the caller's argument is gone; `dialog` is read at run time because the dialog does not
        // exist yet when this is queued.
        ui.then([this, text] {
            dialog = active();
            HWND edit = GetDlgItem(dialog, edt1);
            SetFocus(edit);
            // Selecting everything first makes the typed text replace what the field holds, for
            // instance a name left behind by a refused earlier attempt.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            ui.type(text);
            ui.key(VK_RETURN);
        });
    }
    void key(UINT vk)
    {
        ui.then([this, vk] { ui.key(vk); });
    }
    int listCount() { return static_cast<int>(SendDlgItemMessageA(dialog, lst1, LB_GETCOUNT, 0, 0)); }
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        HWND list = GetDlgItem(dialog, lst1);
        // The count is re-read on each pass; with the list unchanged this only adds messages.
        for (int i = 0; i < listCount(); ++i) {
            char buf[512] = "";
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    RECT windowRect(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    // What the screen shows in `r` (pop-ups included), as a PNG.
    void screenSnapshot(const RECT& r, const std::string& name)
    {
        // The surface is exactly the rectangle's width and height, and each pixel is read from the
        // screen, so pop-ups such as a dropped list show up too.
        auto surface = corvane::gdi::Surface::create(r.right - r.left, r.bottom - r.top);
        ASSERT_TRUE(surface);
        for (int y = 0; y < surface->height(); ++y) {
            std::uint32_t* row = surface->scanline(y);
            for (int x = 0; x < surface->width(); ++x) {
                const COLORREF c = ui.screenPixel(r.left + x, r.top + y);
                // COLORREF keeps red in its low byte, so the channels are rebuilt as opaque
                // 0xAARRGGBB: RGB(128, 0, 255) becomes 0xFF8000FF.
                row[x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        }
        EXPECT_TRUE(corvane::gdi::PngFile::write(*surface, std::string(CORVANE_SNAPSHOT_DIR) + "/" + name));
    }

    corvane::testing::UiSession ui;
    std::string dir, cwd, home;
    // Receives the chosen path, or the folder followed by names when several are chosen.
    char file[512];
    OPENFILENAMEA ofn{};
    // Set by the first step of each run from the active window.
    HWND dialog = nullptr;
};

TEST_F(FileDialogTest, FlowsEndWithTheRightResult)
{
    // One row of the flow table: which dialog to open, what to add to the flags, the steps to
    // queue, and the expected return value and path.
    struct Flow {
        const char* what;
        bool save;
        DWORD flags;
        std::function<void(FileDialogTest&)> steps;
        BOOL result;
        // Compared against `file` only when non-empty, together with nFileOffset and
        // nFileExtension.
        std::string path;  // relative to the folder; "" when nothing is written
    };
    const DWORD open = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    const DWORD save = OFN_OVERWRITEPROMPT;
    // Flows run in table order, each against a freshly rebuilt folder.
    const Flow flows[] = {
        {"open an existing file", false, open, [](FileDialogTest& t) { t.typeAndEnter("a.txt"); }, TRUE, "a.txt"},
        {"the default extension is added", false, open, [](FileDialogTest& t) { t.typeAndEnter("b"); }, TRUE, "b.txt"},
        {"cancel", false, open, [](FileDialogTest& t) { t.key(VK_ESCAPE); }, FALSE, ""},
        {"a new name in Save", true, save, [](FileDialogTest& t) { t.typeAndEnter("fresh"); }, TRUE, "fresh.txt"},
        {"overwrite: Enter answers No, the default; a click on Yes replaces", true, save,
         [](FileDialogTest& t) {
             // "a" gains the default extension and becomes a.txt, which exists, so the overwrite
             // question appears.
             t.typeAndEnter("a");
             t.ui.then([&t] {
                 // While the question is up it is the active window and the file dialog beneath it
                 // is disabled.
                 EXPECT_NE(t.active(), t.dialog);  // the question is up
                 EXPECT_FALSE(IsWindowEnabled(t.dialog));
                 // Enter picks the question's default button, No, and returns to the dialog with
                 // the name still there.
                 t.ui.key(VK_RETURN);
             });
             t.ui.then([&t] {
                 EXPECT_EQ(t.active(), t.dialog);
                 // Enter in the dialog submits the same name, which brings the question up again.
                 t.ui.key(VK_RETURN);  // asked again
             });
             // The point 5,5 is inside the Yes button, so the click answers Yes and the dialog
             // ends with TRUE.
             t.ui.then([&t] { t.ui.clickAt(GetDlgItem(t.active(), IDYES), 5, 5); });
         },
         TRUE, "a.txt"},
        {"overwrite: Escape answers No and keeps the dialog", true, save,
         [](FileDialogTest& t) {
             t.typeAndEnter("a");
             t.ui.then([&t] {
                 EXPECT_NE(t.active(), t.dialog);
                 // The first Escape answers No; the second, back in the dialog, cancels it, so the
                 // result is FALSE.
                 t.ui.key(VK_ESCAPE);
             });
             t.ui.then([&t] {
                 EXPECT_EQ(t.active(), t.dialog);
                 t.ui.key(VK_ESCAPE);
             });
         },
         FALSE, ""},
        {"Save into a missing folder is refused as Open refuses it", true, 0,
         [](FileDialogTest& t) {
             t.typeAndEnter("none/x");
             t.ui.then([&t] {
                 HWND box = t.active();
                 EXPECT_NE(box, t.dialog);
                 // The message box's text sits in the control with id 0xFFFF, which the tests
                 // below read the same way.
                 EXPECT_NE(t.textOf(GetDlgItem(box, 0xFFFF)).find("The path does not exist."), std::string::npos);
                 t.ui.key(VK_RETURN);
             });
             // After the box is dismissed the dialog stays open, so Escape is what ends this flow.
             t.ui.then([&t] { t.ui.key(VK_ESCAPE); });
         },
         FALSE, ""},
        {"~/ in Save is the home folder", true, save, [](FileDialogTest& t) { t.typeAndEnter("~/Sub/new"); }, TRUE,
         "Sub/new.txt"},
        {"~/ in Open is the home folder", false, open, [](FileDialogTest& t) { t.typeAndEnter("~/b.txt"); }, TRUE,
         "b.txt"},
        {"Enter opens a folder picked in the list over a file name typed before", false, open,
         [](FileDialogTest& t) {
             // The name is set directly rather than typed, so the list click that follows is the
             // last thing the user did.
             t.ui.then([&t] {
                 t.dialog = t.active();
                 SetDlgItemTextA(t.dialog, edt1, "a.txt");
                 HWND list = GetDlgItem(t.dialog, lst1);
                 const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
                 // Folders are listed before files, so the middle of the first row is Sub/.
                 t.ui.clickAt(list, 10, h / 2);  // "Sub/"
                 t.ui.key(VK_RETURN);
             });
             t.ui.then([&t] {
                 // The label shows Sub, proving Enter opened the picked folder instead of taking
                 // the typed a.txt.
                 EXPECT_EQ(t.itemText(stc1), t.dir + "/Sub");
                 t.ui.key(VK_ESCAPE);
             });
         },
         FALSE, ""},
        {"a missing file is refused, then another is chosen", false, open,
         [](FileDialogTest& t) {
             t.typeAndEnter("missing");
             t.ui.then([&t] {
                 HWND box = t.active();
                 EXPECT_NE(box, t.dialog);
                 // The refusal names the file after the default extension was added.
                 EXPECT_NE(t.textOf(GetDlgItem(box, 0xFFFF)).find("missing.txt"), std::string::npos);
                 t.ui.key(VK_RETURN);
             });
             // The field still holds "missing", and typeAndEnter selects it all, so "b.txt"
             // replaces it.
             t.typeAndEnter("b.txt");
         },
         TRUE, "b.txt"},
        {"a typed relative path into a folder", true, 0, [](FileDialogTest& t) { t.typeAndEnter("Sub/../Sub/new"); },
         TRUE, "Sub/new.txt"},
    };
    // The first flow uses the fixture state gtest already set up; each later one rebuilds it.
    bool first = true;
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.what);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // ORed, so the base flags from SetUp stay in force.
        ofn.Flags |= f.flags;
        // This only queues steps; they run inside the blocking dialog call on the next line.
        f.steps(*this);
        const BOOL r = f.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        EXPECT_EQ(r, f.result);
        // Zero after a FALSE return means the user cancelled and the call did not fail.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_FALSE(ui.stepsPending());
        if (!f.path.empty()) {
            const std::string full = dir + "/" + f.path;
            EXPECT_EQ(std::string(file), full);
            // nFileOffset indexes the name's first character, so for dir + "/a.txt" it is
            // dir.size() + 1 and the suffix is "a.txt"; nFileExtension indexes just past the dot.
            EXPECT_EQ(std::string(file + ofn.nFileOffset), full.substr(full.find_last_of('/') + 1));
            EXPECT_EQ(std::string(file + ofn.nFileExtension), "txt");
        }
    }
    EXPECT_EQ(ui.starvations(), 0);
}

TEST_F(FileDialogTest, NavigatesByDoubleClickUpButtonAndTypedFolders)
{
    std::vector<std::string> seen;
    auto folderShown = [this] { return itemText(stc1); };
    ui.then([&] {
        dialog = active();
        seen.push_back(folderShown());
        HWND list = GetDlgItem(dialog, lst1);
        // With the *.txt filter, c.ico is hidden and the folder comes first.
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);  // Sub/, a.txt, b.txt
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        // Lets the selection repaint before the snapshot is taken.
        ui.pump();
        ui.snapshot(dialog, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-filedialog.png");
        const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        ui.doubleClickAt(list, 10, h / 2);  // "Sub/"
    });
    ui.then([&] {
        seen.push_back(folderShown());
        // psh1 goes up one level, which is why the next recorded folder is dir again.
        ui.clickAt(GetDlgItem(dialog, psh1), 5, 5);
    });
    ui.then([&] {
        seen.push_back(folderShown());
        // The filter list: icons only.
        SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL sends no notification, so the change the dialog reacts to is sent by hand.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), 0);
        EXPECT_EQ(SendDlgItemMessageA(dialog, lst1, LB_GETCOUNT, 0, 0), 2);  // Sub/, c.ico
    });
    // Typing a folder name and pressing Enter opens that folder instead of returning.
    typeAndEnter("Sub");
    ui.then([&] {
        seen.push_back(folderShown());
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // One entry per navigation: start, double-click, up button, typed name.
    EXPECT_EQ(seen, (std::vector<std::string>{dir, dir + "/Sub", dir, dir + "/Sub"}));
}

TEST_F(FileDialogTest, LookInListAndKeysGoUpAndBack)
{
    fs::create_directory(dir + "/Sub/Deep");
    const std::string start = dir + "/Sub/Deep";
    // `start` has to outlive the dialog call, since the structure keeps only the pointer.
    ofn.lpstrInitialDir = start.c_str();
    HWND lookIn = nullptr;
    ui.then([&] {
        dialog = active();
        lookIn = GetDlgItem(dialog, cmb2);
        // Home, then "/" down to the folder shown, which is selected.
        const int n = static_cast<int>(SendMessageA(lookIn, CB_GETCOUNT, 0, 0));
        // One entry per path level plus Home and "/": "/tmp/x/Sub/Deep" has 4 slashes and lists
        // Home, /, tmp, x, Sub and Deep, which is 6 entries.
        int depth = 0;
        for (char c : start)
            depth += c == '/';
        EXPECT_EQ(n, depth + 2);
        EXPECT_EQ(SendMessageA(lookIn, CB_GETCURSEL, 0, 0), n - 1);
        char first[64] = "", last[64] = "";
        SendMessageA(lookIn, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
        SendMessageA(lookIn, CB_GETLBTEXT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(last));
        EXPECT_STREQ(first, "Home");
        EXPECT_STREQ(last, "Deep");  // the closed field shows it as it is, without indentation
    });
    // Up one level through the Look in list, with the mouse.
    auto pick = [&](int entry, const char* snapshot) {
        ui.clickAt(lookIn, 10, 5);
        ui.pump();
        EXPECT_TRUE(SendMessageA(lookIn, CB_GETDROPPEDSTATE, 0, 0));
        const RECT d = windowRect(dialog);
        const RECT c = windowRect(lookIn);
        const int rows = static_cast<int>(SendMessageA(lookIn, CB_GETCOUNT, 0, 0));
        const int h = static_cast<int>(SendMessageA(lookIn, CB_GETITEMHEIGHT, 0, 0));
        if (snapshot)
            screenSnapshot(RECT{d.left, d.top, d.right, std::max<LONG>(d.bottom, c.bottom + rows * h + 4)}, snapshot);
        // Assumes the list drops directly below the closed box, one pixel down, with rows of equal
        // height; the click lands mid-row.
        ui.click(POINT{c.left + 10, c.bottom + 1 + (entry < 0 ? rows + entry : entry) * h + h / 2});
    };
    ui.then([&] { pick(-2, "dialogs-file-lookin.png"); });
    ui.then([&] {
        EXPECT_FALSE(SendMessageA(lookIn, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(itemText(stc1), dir + "/Sub");
    });
    // Each key from a focus, and the folder it leaves the dialog in.
    struct KeyCase {
        const char* what;
        int focus;
        const char* field;
        UINT vk;
        unsigned modifiers;
        std::string folder;
        const char* fieldAfter;
    };
    const std::string parent = fs::path(dir).parent_path().string();
    // The cases run in order and each starts where the last stopped: from Sub, Backspace in the
    // list reaches dir, the edit case stays there, then two cases climb two more levels.
    const KeyCase keys[] = {
        {"Backspace in the list goes up", lst1, "", VK_BACK, 0, dir, ""},
        {"Backspace in a name being typed edits it", edt1, "abc", VK_BACK, 0, dir, "ab"},
        {"Backspace in an empty name field goes up", edt1, "", VK_BACK, 0, parent, ""},
        {"Alt+Up from the name field goes up", edt1, "x.txt", VK_UP, kAlt, fs::path(parent).parent_path().string(),
         "x.txt"},
    };
    // `k` refers into `keys`, which lives until the dialog call below returns, so capturing by
    // reference holds.
    for (const KeyCase& k : keys)
        ui.then([&] {
            SCOPED_TRACE(k.what);
            SetDlgItemTextA(dialog, edt1, k.field);
            HWND focus = GetDlgItem(dialog, k.focus);
            SetFocus(focus);
            // A caret position past the end clamps to the end, so Backspace removes the last
            // character.
            SendMessageA(focus, EM_SETSEL, 100, 100);
            ui.key(k.vk, k.modifiers);
            ui.pump();
            EXPECT_EQ(itemText(stc1), k.folder);
            EXPECT_EQ(itemText(edt1), k.fieldAfter);
        });
    ui.then([&] {
        // In a dropped Look in list, Alt+Up only closes it.
        const std::string before = itemText(stc1);
        SetFocus(lookIn);
        ui.key(VK_DOWN, kAlt);
        ui.pump();
        EXPECT_TRUE(SendMessageA(lookIn, CB_GETDROPPEDSTATE, 0, 0));
        ui.key(VK_UP, kAlt);
        ui.pump();
        EXPECT_FALSE(SendMessageA(lookIn, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(itemText(stc1), before);
    });
    // Back home, the first entry.
    ui.then([&] { pick(0, nullptr); });
    ui.then([&] {
        EXPECT_FALSE(SendMessageA(lookIn, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(itemText(stc1), dir);
        EXPECT_EQ(listed(), (std::vector<std::string>{"Sub/", "a.txt", "b.txt"}));
        // F5 shows what changed meanwhile.
        std::ofstream(dir + "/c.txt") << "x";
        SetFocus(GetDlgItem(dialog, lst1));
        ui.key(VK_F5);
        ui.pump();
        EXPECT_EQ(listCount(), 4);
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_FALSE(ui.stepsPending());
    EXPECT_EQ(ui.starvations(), 0);
}

TEST_F(FileDialogTest, HiddenNamesOnRequestAndUnreadableFoldersSaySo)
{
    std::ofstream(dir + "/.profile") << "x";
    fs::create_directory(dir + "/.config");
    fs::create_directory(dir + "/Gone");
    // A name with non-ASCII bytes sits among plain ones to check sort order.
    for (const char* f : {"v10.txt", "v2.txt", "\xc3\x89t\xc3\xa9.txt", "Zulu.txt"})
        std::ofstream(dir + "/" + f) << "x";
    // nFilterIndex counts from 1, so 3 is the third pair, all files.
    ofn.nFilterIndex = 3;  // all files
    std::string told;
    ui.then([&] {
        dialog = active();
        // Folders first, then files without regard to case and with digit runs compared by value,
        // so v2.txt precedes v10.txt and Zulu.txt comes last.
        const std::vector<std::string> plain{"Gone/",  "Sub/",    "a.txt",   "b.txt", "c.ico", "\xc3\x89t\xc3\xa9.txt",
                                             "v2.txt", "v10.txt", "Zulu.txt"};
        EXPECT_EQ(listed(), plain);
        EXPECT_EQ(IsDlgButtonChecked(dialog, chx2), BST_UNCHECKED);
        SetDlgItemTextA(dialog, edt1, "x.txt");
        HWND edit = GetDlgItem(dialog, edt1);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 5, 5);
        // With the caret at the end of the name, Ctrl+H must toggle hidden names and must not act
        // as a backspace.
        ui.key('H', kCtrl);
        ui.pump();
        EXPECT_EQ(IsDlgButtonChecked(dialog, chx2), BST_CHECKED);
        EXPECT_EQ(itemText(edt1), "x.txt");  // the key neither typed nor erased
        std::vector<std::string> all = plain;
        all.insert(all.begin(), ".config/");
        // Hidden names sort into place: .config/ leads the folders, and .profile lands at index 3
        // after the three folders.
        all.insert(all.begin() + 3, ".profile");
        EXPECT_EQ(listed(), all);
        ui.pump();
        ui.snapshot(dialog, std::string(CORVANE_SNAPSHOT_DIR) + "/dialogs-file-hidden.png");
        // The check box says the same.
        RECT box = windowRect(GetDlgItem(dialog, chx2));
        // 5 pixels from the box's left edge, at mid-height, hits the check mark and turns hidden
        // names off again.
        ui.click(POINT{box.left + 5, (box.top + box.bottom) / 2});
        ui.pump();
        EXPECT_EQ(listed(), plain);
    });
    typeAndEnter("Gone");
    ui.then([&] {
        EXPECT_EQ(itemText(stc1), dir + "/Gone");
        // The folder vanishes while shown, so the rescan cannot read it and reports it.
        fs::remove(dir + "/Gone");
        ui.key(VK_F5);
    });
    ui.then([&] {
        HWND box = active();
        EXPECT_NE(box, dialog);
        told = textOf(GetDlgItem(box, 0xFFFF));
        ui.key(VK_RETURN);
    });
    ui.then([&] {
        // Back in the nearest folder that can be read.
        EXPECT_EQ(itemText(stc1), dir);
        // Back in dir without Gone/ and with hidden names off: 9 plain entries minus one.
        EXPECT_EQ(listCount(), 8);
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_NE(told.find(dir + "/Gone is not accessible."), std::string::npos) << told;
    EXPECT_FALSE(ui.stepsPending());
}

TEST_F(FileDialogTest, AFolderThatCannotBeOpenedIsReportedAndTheDialogStays)
{
    std::string told;
    ui.then([&] {
        dialog = active();
        // The list still shows Sub/, so the double-click reaches a folder that no longer exists.
        fs::remove_all(dir + "/Sub");  // gone after it was listed
        HWND list = GetDlgItem(dialog, lst1);
        const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        ui.doubleClickAt(list, 10, h / 2);  // "Sub/"
    });
    ui.then([&] {
        HWND box = active();
        EXPECT_NE(box, dialog);
        told = textOf(GetDlgItem(box, 0xFFFF));
        ui.key(VK_RETURN);
    });
    ui.then([&] {
        EXPECT_EQ(itemText(stc1), dir);
        // The stale Sub/ row is gone and c.ico stays filtered out.
        EXPECT_EQ(listed(), (std::vector<std::string>{"a.txt", "b.txt"}));  // no stale entry
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_NE(told.find(dir + "/Sub is not accessible."), std::string::npos) << told;
    EXPECT_FALSE(ui.stepsPending());
}

TEST_F(FileDialogTest, GripResizesAndTheListGrowsWithTheDialog)
{
    // A path far wider than the label shows its end.
    std::string deep = dir;
    // Four long parts make the path much wider than the label, yet its text must stay whole.
    for (const char* part :
         {"/a-rather-long-folder-name", "/and-another-long-folder-name", "/one-more-folder", "/the-end"})
        deep += part;
    fs::create_directories(deep);
    ofn.lpstrInitialDir = deep.c_str();
    ui.then([&] {
        dialog = active();
        HWND list = GetDlgItem(dialog, lst1);
        const RECT before = windowRect(dialog), listBefore = windowRect(list),
                   okBefore = windowRect(GetDlgItem(dialog, IDOK));
        // The grip: the child in the client area's bottom-right corner.
        RECT client{};
        GetClientRect(dialog, &client);
        // Two points turn the client rectangle into screen coordinates, comparable with
        // GetWindowRect results.
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        HWND grip = nullptr;
        // Every visible child flush with the client's bottom-right corner matches, and the last
        // one found is kept.
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const RECT r = windowRect(c);
            if (r.right == client.right && r.bottom == client.bottom && IsWindowVisible(c))
                grip = c;
        }
        ASSERT_TRUE(grip);
        auto gripDrawn = [&] {
            int shadow = 0;
            // Counts mid-grey pixels in the grip's top-left 13 by 13 square; more than 10 is taken
            // to mean the grip is painted.
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x)
                    shadow += ui.pixel(grip, x, y) == RGB(128, 128, 128);
            return shadow;
        };
        ui.pump();
        ui.snapshot(dialog, std::string(CORVANE_SNAPSHOT_DIR) + "/dialogs-file-opened.png");
        EXPECT_GT(gripDrawn(), 10);
        const RECT g = windowRect(grip);
        const POINT from{(g.left + g.right) / 2, (g.top + g.bottom) / 2};
        ui.drag(from, POINT{from.x + 200, from.y + 150});
        ui.pump();
        const RECT after = windowRect(dialog), listAfter = windowRect(list),
                   okAfter = windowRect(GetDlgItem(dialog, IDOK));
        EXPECT_EQ(after.right - after.left, before.right - before.left + 200);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 150);
        EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left + 200);
        EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + 150);
        // The OK button keeps its distance from the bottom-right corner, so it moves by the full
        // drag.
        EXPECT_EQ(okAfter.left - okBefore.left, 200);
        EXPECT_EQ(okAfter.top - okBefore.top, 150);
        EXPECT_EQ(itemText(stc1), deep);  // the label keeps the whole path
        EXPECT_GT(gripDrawn(), 10);
        ui.pump();
        ui.snapshot(dialog, std::string(CORVANE_SNAPSHOT_DIR) + "/dialogs-file-resized.png");
        // Never smaller than it opened.
        const RECT g2 = windowRect(grip);
        const POINT from2{(g2.left + g2.right) / 2, (g2.top + g2.bottom) / 2};
        // Dragging 400 up and left would shrink the dialog below its opening size, which is its
        // minimum.
        ui.drag(from2, POINT{from2.x - 400, from2.y - 400});
        ui.pump();
        const RECT shrunk = windowRect(dialog);
        EXPECT_EQ(shrunk.right - shrunk.left, before.right - before.left);
        EXPECT_EQ(shrunk.bottom - shrunk.top, before.bottom - before.top);
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_FALSE(ui.stepsPending());
}

TEST_F(FileDialogTest, MultiSelectWritesFolderThenNames)
{
    ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    ui.then([&] {
        dialog = active();
        HWND list = GetDlgItem(dialog, lst1);
        const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        // Rows are Sub/, a.txt and b.txt, so h + h / 2 is the middle of the second row.
        ui.clickAt(list, 10, h + h / 2);  // a.txt
        ui.keyDown(VK_CONTROL);
        ui.clickAt(list, 10, 2 * h + h / 2);  // b.txt
        ui.keyUp(VK_CONTROL);
    });
    ui.then([&] {
        EXPECT_EQ(itemText(edt1), "\"a.txt\" \"b.txt\"");
        ui.key(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    // The folder, a NUL, each name followed by a NUL, then an extra NUL: 1 + 5 + 1 + 5 + 1 + 1 =
    // 14 bytes after the folder.
    EXPECT_EQ(std::string(file, dir.size() + 14), dir + std::string("\0a.txt\0b.txt\0\0", 14));
    // With several names, nFileOffset indexes the first name, just past the folder's NUL.
    EXPECT_EQ(ofn.nFileOffset, dir.size() + 1);
}

TEST_F(FileDialogTest, AChoiceTooLongForTheBufferIsExplainedAndTheDialogStays)
{
    // Eight characters cannot hold dir + "/a.txt", so the choice is refused with an explanation.
    ofn.nMaxFile = 8;
    std::string told;
    typeAndEnter("a.txt");
    ui.then([&] {
        HWND box = active();
        EXPECT_NE(box, dialog);
        told = textOf(GetDlgItem(box, 0xFFFF));
        ui.key(VK_RETURN);
    });
    ui.then([&] {
        EXPECT_EQ(active(), dialog);
        ui.key(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_NE(told.find("too long"), std::string::npos) << told;
    EXPECT_NE(told.find(dir + "/a.txt"), std::string::npos) << told;
    EXPECT_EQ(std::string(file, 8), std::string(8, '\0'));  // nothing half-written
    // A wrong size makes the call fail without showing a dialog, which matters because no steps
    // are queued to close one.
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(FileDialogTest, ChoosingChangesTheCurrentFolderUnlessAskedNot)
{
    ofn.Flags &= ~OFN_NOCHANGEDIR;
    typeAndEnter("Sub/inner.txt");
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    // The current folder becomes the chosen file's folder; TearDown restores the saved one.
    EXPECT_EQ(fs::current_path().string(), dir + "/Sub");
}

// The hook of a derived dialog: its own child dialog, notifications and
// messages back to the file dialog.
struct HookLog {
    std::vector<UINT> codes;
    LPARAM initParam = 0;
    std::string folderAtInit;
    // Counts down on each CDN_FILEOK; 1 means only the first is refused.
    int refuseFileOk = 1;
};
// Global because the hook is a plain function with no context of its own.
HookLog g_hook;

// The hook's own dialog is a child of the file dialog, so the CDM_ messages below go to its
// parent.
UINT_PTR hookProc(HWND hdlg, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        // Holds the OPENFILENAMEA pointer; the test compares it with &ofn.
        g_hook.initParam = lParam;
        return TRUE;
    }
    if (msg != WM_NOTIFY)
        return 0;
    // For WM_NOTIFY the lParam is an OFNOTIFYA whose header carries the notification code.
    const auto* n = reinterpret_cast<const OFNOTIFYA*>(lParam);
    g_hook.codes.push_back(n->hdr.code);
    HWND parent = GetParent(hdlg);
    if (n->hdr.code == CDN_INITDONE) {
        SendMessageA(parent, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("OK"));
        char buf[512];
        // The return value is the size needed including the terminating NUL, checked against the
        // text actually written.
        const LRESULT need = SendMessageA(parent, CDM_GETFOLDERPATH, sizeof buf, reinterpret_cast<LPARAM>(buf));
        g_hook.folderAtInit = buf;
        EXPECT_EQ(need, static_cast<LRESULT>(std::strlen(buf) + 1));
    }
    // Post-decrement: with 1 the first CDN_FILEOK refuses and leaves 0, so the second passes.
    if (n->hdr.code == CDN_FILEOK && g_hook.refuseFileOk-- > 0) {
        // A nonzero DWLP_MSGRESULT rejects the choice; returning TRUE makes the dialog use that
        // result.
        SetWindowLongPtrA(hdlg, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    return 0;
}

TEST_F(FileDialogTest, ExplorerHookSeesNotificationsAndSetsTexts)
{
    // Reset because the global keeps whatever an earlier run of the hook left in it.
    g_hook = HookLog{};
    ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    ofn.lpfnHook = hookProc;
    ui.then([&] {
        dialog = active();
        // The hook set this text on CDN_INITDONE.
        EXPECT_EQ(itemText(IDOK), "OK");
        HWND list = GetDlgItem(dialog, lst1);
        const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        ui.clickAt(list, 10, h + h / 2);  // a.txt
    });
    ui.then([&] {
        char fileName[64], path[512];
        SendMessageA(dialog, CDM_GETSPEC, sizeof fileName, reinterpret_cast<LPARAM>(fileName));
        SendMessageA(dialog, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
        EXPECT_STREQ(fileName, "a.txt");
        EXPECT_EQ(std::string(path), dir + "/a.txt");
        ui.key(VK_RETURN);  // refused once by the hook
    });
    ui.then([&] {
        EXPECT_TRUE(IsWindow(dialog));
        ui.key(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file), dir + "/a.txt");
    EXPECT_EQ(g_hook.initParam, reinterpret_cast<LPARAM>(&ofn));
    EXPECT_EQ(g_hook.folderAtInit, dir);
    // CDN_FOLDERCHANGE precedes CDN_INITDONE, and CDN_FILEOK appears twice: once refused, once
    // accepted.
    const std::vector<UINT> expected{CDN_FOLDERCHANGE, CDN_INITDONE, CDN_SELCHANGE, CDN_FILEOK, CDN_FILEOK};
    EXPECT_EQ(g_hook.codes, expected);
}

}  // namespace
