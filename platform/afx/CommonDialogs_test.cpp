/*
 * Tests the file dialog, colour dialog and message box wrappers with the test session driving
 * them. Each test queues steps with session.then that act on the active window once the modal loop
 * runs, then calls DoModal and checks the returned code and the path or colour read back.
 * CommonDialogTest gives every test a fresh temporary folder holding a.txt and b.txt, and
 * HookedFileDialog records the order in which its hooks run. The last test checks that a modal
 * dialog owned by a pop-up disables the top of the owner chain while it runs and restores it
 * afterwards.
 */
#include "AfxTestSupport.h"
#include "platform/afx/CColorDialog.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CWinApp.h"

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>

using corvane::afx::testing::AfxWindowTest;
using corvane::afx::testing::join;

namespace fs = std::filesystem;

namespace {

// Pairs of description and pattern separated by '|', with a doubled '|' closing the list.
const char kFilter[] = "Browser Settings (*.txt)|*.txt|All Files (*.*)|*.*||";

// Records the hooks the way a derived dialog (the path field's) uses them.
class HookedFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    std::vector<std::string> log;
    CString okTextSeen;

protected:
    void OnInitDone() override
    {
        log.push_back("init done");
        // The buttons belong to the dialog's parent window, so the text is read back from there to
        // show SetControlText reached it.
        SetControlText(IDOK, "OK");
        char text[32] = {};
        ::GetDlgItemTextA(GetParent()->m_hWnd, IDOK, text, sizeof text);
        okTextSeen = text;
    }
    void OnFileNameChange() override { log.push_back("name change"); }
    BOOL OnFileNameOK() override
    {
        log.push_back("name ok " + std::string(static_cast<LPCTSTR>(GetFileName())));
        // FALSE accepts the name and lets the dialog close; the tests' IDOK results depend on it.
        return FALSE;
    }
};

class CommonDialogTest : public AfxWindowTest {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/afxfiledlgXXXXXX";
        // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the folder.
        ASSERT_TRUE(::mkdtemp(tmpl));
        dir = tmpl;
        for (const char* f : {"a.txt", "b.txt"})
            std::ofstream(dir + "/" + f) << "x";
    }
    void TearDown() override
    {
        // Removes the folder before the base tear-down runs.
        fs::remove_all(dir);
        AfxWindowTest::TearDown();
    }
    // Types the text into the active file dialog's name field and accepts.
    void typeAndAccept(const std::string& text)
    {
        // The text is captured by value because the step runs later, inside DoModal, after the
        // caller's argument may be gone.
        session.then([text] {
            HWND dialog = ::GetActiveWindow();
            HWND edit = ::GetDlgItem(dialog, edt1);
            ::SetFocus(edit);
            ::SetWindowTextA(edit, text.c_str());
            // Posted, so that the dialog's loop wakes to it and then sees its end.
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
    }
    std::string dir;
};

TEST_F(CommonDialogTest, OpenDialogReturnsThePathAndRunsTheHooks)
{
    HookedFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR, kFilter);
    // Only a pointer is stored, so dir must outlive DoModal.
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    typeAndAccept("b.txt");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), (dir + "/b.txt").c_str());
    EXPECT_EQ(dlg.GetFileName(), "b.txt");
    EXPECT_EQ(dlg.GetFileExt(), "txt");
    EXPECT_EQ(dlg.GetFileTitle(), "b");
    EXPECT_EQ(dlg.okTextSeen, "OK");
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log.front(), "init done");
    EXPECT_EQ(dlg.log.back(), "name ok b.txt");
    // The handle is detached once the modal loop ends.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), (dir + "/b.txt").c_str());
    // With one selected file, a single GetNextPathName call ends the iteration.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(CommonDialogTest, CancelSaveWithDefaultExtensionAndSeveralNames)
{
    CFileDialog cancelled(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFilter);
    cancelled.m_ofn.lpstrInitialDir = dir.c_str();
    // The low word of wParam is the button id, so IDCANCEL alone is enough.
    session.then([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    CFileDialog save(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, kFilter);
    save.m_ofn.lpstrInitialDir = dir.c_str();
    // Without an extension, the default "txt" is appended, giving fresh.txt; the file does not
    // exist yet, so no overwrite question appears.
    typeAndAccept("fresh");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), (dir + "/fresh.txt").c_str());

    CFileDialog multi(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR, kFilter);
    multi.m_ofn.lpstrInitialDir = dir.c_str();
    // Quoted names separated by a space select both files; the paths come back in the order typed.
    typeAndAccept("\"a.txt\" \"b.txt\"");
    ASSERT_EQ(multi.DoModal(), IDOK);
    std::vector<std::string> paths;
    for (POSITION pos = multi.GetStartPosition(); pos;)
        paths.emplace_back(static_cast<LPCTSTR>(multi.GetNextPathName(pos)));
    EXPECT_EQ(join(paths), dir + "/a.txt | " + dir + "/b.txt");
}

TEST_F(CommonDialogTest, PathsLongerThanTheClassicLimitComeBackWhole)
{
    // 300-odd bytes of path and a 100-byte name: longer than MAX_PATH and
    // than the classic title buffer, both fine for the file system.
    const std::string folder = dir + "/" + std::string(120, 'a') + "/" + std::string(120, 'b');
    const std::string name = std::string(96, 'n') + ".txt";
    fs::create_directories(folder);
    std::ofstream(folder + "/" + name) << "x";
    const std::string path = folder + "/" + name;
    ASSERT_GT(path.size(), 300u);
    for (const BOOL open : {TRUE, FALSE}) {
        SCOPED_TRACE(open ? "open" : "save");
        CFileDialog dlg(open, "txt", nullptr,
                        OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT), kFilter);
        dlg.m_ofn.lpstrInitialDir = dir.c_str();
        typeAndAccept(path);
        if (!open)  // the replace question: Yes
            session.then([this] { session.clickAt(::GetDlgItem(::GetActiveWindow(), IDYES), 5, 5); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.GetPathName())), path);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.GetFileName())), name);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.GetFileTitle())), std::string(96, 'n'));
        // Both queued steps must have been used by the time DoModal returns.
        EXPECT_FALSE(session.stepsPending());
    }
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(CommonDialogTest, ColorDialogAndMessageBox)
{
    CColorDialog color(RGB(60, 179, 113), CC_FULLOPEN | CC_ANYCOLOR);
    session.then([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    // Accepting without changes returns the initial colour.
    EXPECT_EQ(color.DoModal(), IDOK);
    EXPECT_EQ(color.GetColor(), RGB(60, 179, 113));
    // Points at the shared array of saved custom colours.
    EXPECT_EQ(color.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());

    CColorDialog cancelled(RGB(1, 2, 3));
    session.then([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    // The application's name becomes the message box caption checked below.
    CWinApp app("Afx Test");
    std::string caption;
    session.then([&] {
        char text[64] = {};
        HWND box = ::GetActiveWindow();
        ::GetWindowTextA(box, text, sizeof text);
        caption = text;
        // The caption is read before the click, because clicking No ends the box.
        session.clickAt(::GetDlgItem(box, IDNO), 5, 5);
    });
    EXPECT_EQ(AfxMessageBox("Replace it?", MB_YESNO), IDNO);
    EXPECT_EQ(caption, "Afx Test");
    EXPECT_EQ(session.starvations(), 0);
}

}  // namespace

namespace {

// A main window, a child inside it and a pop-up owned by that child (as a
// drop-down or a colour picker is): a modal window over the pop-up keeps the
// main window out of reach while it runs, and gives it back afterwards.
TEST_F(CommonDialogTest, AModalWindowOverAPopupDisablesTheTopOfTheOwnerChain)
{
    HWND main = ::CreateWindowExA(0, "Static", "main", WS_POPUP | WS_VISIBLE, 10, 10, 200, 150, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND child = ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, main, nullptr, nullptr,
                                   nullptr);
    HWND popup = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 30, 30, 40, 40, child, nullptr, nullptr,
                                   nullptr);
    ASSERT_TRUE(main && child && popup);
    // A temporary wrapper, used only as the owner passed to each dialog.
    CWnd* pPopup = CWnd::FromHandle(popup);

    struct Case {
        const char* what;
        std::function<INT_PTR()> run;
    };
    bool mainEnabledInside = true;
    bool popupEnabledInside = true;
    // Runs inside each modal loop: records both enabled states while the dialog is up, then
    // cancels it.
    auto look = [&] {
        mainEnabledInside = ::IsWindowEnabled(main) != FALSE;
        popupEnabledInside = ::IsWindowEnabled(popup) != FALSE;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    };
    const Case cases[] = {
        {"colour dialog",
         [&] {
             CColorDialog d(0, 0, pPopup);
             return d.DoModal();
         }},
        {"file dialog",
         [&] {
             CFileDialog d(TRUE, nullptr, nullptr, 0, kFilter, pPopup);
             return d.DoModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.then(look);
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_FALSE(mainEnabledInside);
        // The pop-up is disabled too, since it is the dialog's direct owner.
        EXPECT_FALSE(popupEnabledInside);  // the owner itself, as before
        EXPECT_TRUE(::IsWindowEnabled(main));
        EXPECT_TRUE(::IsWindowEnabled(popup));
    }
    // A top-level window that starts disabled stays so.
    ::EnableWindow(main, FALSE);
    session.then(look);
    CColorDialog d(0, 0, pPopup);
    // The result is not checked; only that main is still disabled afterwards.
    d.DoModal();
    EXPECT_FALSE(::IsWindowEnabled(main));
    ::DestroyWindow(main);
}

}  // namespace
