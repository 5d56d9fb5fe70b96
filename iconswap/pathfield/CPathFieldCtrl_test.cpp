/*
 * Exercises the path field inside a dialog built from an in-memory template: where the browse
 * button sits, the pixels it is drawn with in each state, browsing by mouse and keyboard, option
 * checks, drops, parent vetoes, the file and folder dialogs, name parsing, button images, hot
 * tracking and tool tips. FieldDialog binds the field through BindPathField when it is created,
 * records every notification the field sends and answers each code from a map. PathFieldTest
 * registers the template, opens the dialog and pumps the session before anything is measured, and
 * destroys it all after each test. Pixel checks read the screen at offsets from the button's
 * screen rectangle. Dialog steps are queued with session.then before Browse is called, so they run
 * while the modal dialog is open.
 */
#include "iconswap/pathfield/BrowseButtonDots.h"
#include "iconswap/pathfield/CPathFieldCtrl.h"
#include "iconswap/pathfield/testing/TestFiles.h"
#include "iconswap/pathfield/testing/TestIcons.h"

#include "AfxTestSupport.h"
#include "platform/host/VirtualKeys.h"
#include "platform/shell/ShellApi.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using corvane::afx::testing::AfxWindowTest;
using corvane::pathfield::BrowseButtonDots;
using namespace corvane::pathfield::testing;
using corvane::testing::kCtrl;

namespace {

// The id under which SetUp registers the template, and which FieldDialog hands to CDialog.
constexpr UINT kDialogId = 610;
// Control id of the edit item; BindPathField and the notification filter both use it, so the two
// must match.
constexpr int kFieldId = 1004;
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The pixel checks compare these values for exact equality: the face between and under the dots,
// and the shadow of the pressed frame and of the disabled emboss.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// The plain button (id 1000) is only there to take the focus away from the field in the
// hot-tracking test; WS_EX_ACCEPTFILES lets the edit receive the shell's WM_DROPFILES.
const DLGITEMTEMPLATE kItems[] = {
    {"Button", 0, 1000, "Go", 8, 40, 60, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"Edit", 0, kFieldId, "", 8, 10, 180, 15, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY,
     WS_EX_ACCEPTFILES},
};
// The item count of 2 must equal the number of entries in kItems.
const DLGTEMPLATE kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
                            0,
                            0,
                            0,
                            200,
                            60,
                            "Field",
                            "MS Sans Serif",
                            8,
                            kItems,
                            2,
                            nullptr};

// One recorded notification; text is nullopt when the field sent a null path, which tells a
// cancelled browse or PFN_BEFOREBROWSE apart from an empty string.
struct Note {
    UINT code;
    std::optional<std::string> text;
    bool operator==(const Note&) const = default;
};

// A dialog holding one path field; it records the field's notifications and
// answers each code as told.
class FieldDialog : public CDialog {
public:
    // The field is a member, so its lifetime ends with the dialog object.
    explicit FieldDialog(UINT options) : CDialog(kDialogId), m_options(options) {}

    CPathFieldCtrl field{false};
    std::vector<Note> notes;
    // Read through operator[], so a code that was never set inserts and returns 0, which lets the
    // field carry on.
    std::map<UINT, LRESULT> answers;

protected:
    // Runs on the first exchange during Create, where BindPathField subclasses the edit item and
    // applies m_options.
    void DoDataExchange(CDataExchange* pDX) override { BindPathField(pDX, kFieldId, field, m_options); }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // PathFieldNotify begins with NMHDR, so the header can be read through this cast before
        // the id and code are checked.
        const auto* nm = reinterpret_cast<const PathFieldNotify*>(lParam);
        // Only the field's three codes, 1 to 3, are recorded; anything else, tool-tip
        // notifications included, goes to the base class.
        if (nm && nm->hdr.idFrom == kFieldId && nm->hdr.code >= PFN_BEFOREBROWSE && nm->hdr.code <= PFN_AFTERDROP) {
            EXPECT_EQ(nm->pPathField, &field);
            EXPECT_EQ(nm->hdr.hwndFrom, field.m_hWnd);
            notes.push_back({nm->hdr.code, nm->lpszPath ? std::optional<std::string>(nm->lpszPath) : std::nullopt});
            *pResult = answers[nm->hdr.code];
            // TRUE marks the message handled, so *pResult becomes the answer the field reads.
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }

private:
    UINT m_options;
};

class PathFieldTest : public AfxWindowTest {
protected:
    void SetUp() override { AfxRegisterDialogTemplate(kDialogId, &kTemplate); }
    void TearDown() override
    {
        // dlg is null when a test failed before open(); the window is destroyed before the object
        // is released.
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        AfxClearResources();
        AfxWindowTest::TearDown();
    }

    // Create is modeless; the pump handles the messages left by creation, such as the frame size,
    // before the caller measures or clicks.
    CPathFieldCtrl& open(UINT options = PFO_OPENFILE)
    {
        dlg = std::make_unique<FieldDialog>(options);
        EXPECT_TRUE(dlg->Create(kDialogId));
        session.pump();
        return dlg->field;
    }

    // The button's rectangle on the screen.
    CRect buttonOnScreen() const
    {
        CRect window;
        dlg->field.GetWindowRect(&window);
        CRect b = dlg->field.GetButtonRect();
        // GetButtonRect is relative to the control's outer top-left corner, so adding the window's
        // screen corner gives screen coordinates.
        b.OffsetRect(window.left, window.top);
        return b;
    }
    POINT buttonCentre() const
    {
        const CRect b = buttonOnScreen();
        // An integer midpoint: a button from x 100 to 120 gives 110.
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    // A pixel of the button, at a point relative to its top-left corner.
    COLORREF buttonPixel(int x, int y) const
    {
        const CRect b = buttonOnScreen();
        return session.screenPixel(b.left + x, b.top + y);
    }
    std::string text() const
    {
        CString s;
        dlg->field.GetWindowText(s);
        return s.GetString();
    }

    std::unique_ptr<FieldDialog> dlg;
};

TEST_F(PathFieldTest, ButtonTakesEightTenthsOfTheTextHeightAtEitherEnd)
{
    CPathFieldCtrl& field = open();
    CRect window, client;
    field.GetWindowRect(&window);
    field.GetClientRect(&client);
    CPoint clientOrigin(0, 0);
    field.ClientToScreen(&clientOrigin);
    const CRect button = field.GetButtonRect();
    // The client height is the text height that the automatic width is taken from.
    const int textHeight = client.Height();
    // Integer arithmetic: a height of 20 gives 16, and a height of 19 gives 152 / 10 = 15.
    EXPECT_EQ(button.Width(), textHeight * 8 / 10);
    EXPECT_EQ(button.Height(), textHeight);
    // Right of the text area, inside the border.
    EXPECT_EQ(window.left + button.left, clientOrigin.x + client.Width());
    EXPECT_EQ(window.top + button.top, clientOrigin.y);

    // The outer window rectangle is not read again, since moving the button to the other side
    // leaves it as it was; the pump lets the frame be computed anew.
    ASSERT_TRUE(field.SetOptions(PFO_OPENFILE | PFO_LEFTBUTTON));
    session.pump();
    field.GetClientRect(&client);
    clientOrigin = CPoint(0, 0);
    field.ClientToScreen(&clientOrigin);
    // With the button on the left, the client area starts where the button ends.
    EXPECT_EQ(window.left + field.GetButtonRect().right, clientOrigin.x);

    // An explicit width replaces the eight-tenths rule.
    field.SetButtonWidth(30);
    session.pump();
    EXPECT_EQ(field.GetButtonRect().Width(), 30);
}

TEST_F(PathFieldTest, DotsForSeveralWidthsAndThePressedOffset)
{
    CPathFieldCtrl& field = open();
    // Each width is checked against BrowseButtonDots::For with no shift, the unpressed layout.
    for (int width : {9, 12, 16, 20, 30}) {
        field.SetButtonWidth(width);
        session.pump();
        const CRect b = field.GetButtonRect();
        ASSERT_EQ(b.Width(), width);
        const BrowseButtonDots d = BrowseButtonDots::For(width, b.Height(), 0);
        for (int i = 0; i < 3; ++i) {
            const int x = d.x + i * d.spacing;
            // Each dot's top-left pixel (its centre for the wider dots) is the text colour.
            const int inset = d.diameter >= 3 ? d.diameter / 2 : 0;
            EXPECT_EQ(buttonPixel(x + inset, d.y + inset), kBlack) << width << " dot " << i;
        }
        // Between the dots: the face.
        EXPECT_EQ(buttonPixel(d.x + std::max(1, d.diameter), d.y), kFace) << width;
    }

    field.SetButtonWidth(20);
    session.pump();
    const BrowseButtonDots normal = BrowseButtonDots::For(20, field.GetButtonRect().Height(), 0);
    // Pressed and held without a release, so the pressed look stays for the checks.
    session.press(buttonCentre());
    session.pump();
    // The cold bit is masked off, so only the press is compared.
    EXPECT_EQ(field.GetButtonState() & ~PFB_COLD, PFB_PRESSED);
    // Pressed: a shadow frame and the dots one pixel right and down.
    EXPECT_EQ(buttonPixel(0, 0), kShadow);
    // Two pixels right and down from the unpressed corner lies on the moved first dot, while the
    // old corner now shows the face.
    EXPECT_EQ(buttonPixel(normal.x + 2, normal.y + 2), kBlack);
    EXPECT_EQ(buttonPixel(normal.x, normal.y), kFace);
    // The veto is set before the release, so finishing the click does not open a modal dialog and
    // block the test.
    dlg->answers[PFN_BEFOREBROWSE] = 1;
    session.release(buttonCentre());
    session.pump();
}

TEST_F(PathFieldTest, PressMoveReleaseTracksTheButton)
{
    CPathFieldCtrl& field = open();
    dlg->answers[PFN_BEFOREBROWSE] = 1;  // no dialog: the veto ends the browse
    const POINT on = buttonCentre();
    // Sixty pixels left of the button centre is taken to be on the text.
    const POINT off{on.x - 60, on.y};

    session.press(on);
    session.pump();
    EXPECT_TRUE(field.IsPressed());
    // A press on the button takes both the mouse capture and the focus.
    EXPECT_EQ(GetCapture(), field.m_hWnd);
    EXPECT_EQ(GetFocus(), field.m_hWnd);
    session.move(off);
    session.pump();
    // Dragging off the button while it is held redraws it raised, and coming back redraws it
    // pressed.
    EXPECT_EQ(field.GetButtonState(), PFB_NORMAL);
    session.move(on);
    session.pump();
    EXPECT_EQ(field.GetButtonState(), PFB_PRESSED);
    session.move(off);
    session.pump();
    // A release off the button ends the press without browsing, so no notification arrives.
    session.release(off);
    session.pump();
    EXPECT_FALSE(field.IsPressed());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(dlg->notes.empty());

    // A whole click on the button browses; the veto ends it at PFN_BEFOREBROWSE, which carries no
    // text.
    session.click(on);
    session.pump();
    EXPECT_EQ(dlg->notes, (std::vector<Note>{{PFN_BEFOREBROWSE, std::nullopt}}));
    EXPECT_EQ(field.GetButtonState(), PFB_NORMAL);

    // A click on the text is the edit's own.
    dlg->notes.clear();
    // A click on the text area is not the button's, so nothing is sent.
    session.click(off);
    session.pump();
    EXPECT_TRUE(dlg->notes.empty());
}

TEST_F(PathFieldTest, CtrlPeriodBrowsesFromTheKeyboard)
{
    CPathFieldCtrl& field = open();
    dlg->answers[PFN_BEFOREBROWSE] = 1;
    field.SetFocus();
    session.pump();
    // Only Ctrl with the main period key or the keypad decimal browses; the bare keys and other
    // Ctrl combinations do not.
    struct Case {
        UINT vk;
        unsigned mods;
        bool browses;
    } cases[] = {
        {VK_OEM_PERIOD, kCtrl, true}, {VK_DECIMAL, kCtrl, true}, {VK_OEM_PERIOD, 0, false},
        {VK_DECIMAL, 0, false},       {'B', kCtrl, false},
    };
    for (const Case& c : cases) {
        dlg->notes.clear();
        session.key(c.vk, c.mods);
        session.pump();
        // With PFN_BEFOREBROWSE vetoed, each browse leaves exactly one note.
        EXPECT_EQ(dlg->notes.size(), c.browses ? 1u : 0u) << c.vk << " " << c.mods;
    }
}

TEST_F(PathFieldTest, OptionWordsAndTheDialogFlags)
{
    CPathFieldCtrl& field = open();
    // Refused words: no mode at all, two modes together, and multi-select without a mode; each
    // must leave the options as they were.
    for (UINT bad : {0u, PFO_OPENFILE | PFO_SAVEFILE, PFO_PICKFOLDER | PFO_OPENFILE, PFO_MULTISELECT}) {
        EXPECT_FALSE(field.SetOptions(bad)) << bad;
        EXPECT_EQ(field.GetOptions(), PFO_OPENFILE);
    }
    ASSERT_TRUE(field.SetOptions(PFO_SAVEFILE | PFO_MULTISELECT | PFO_KEEPSHORTCUTS));
    ASSERT_NE(field.GetFileDialog(), nullptr);
    const DWORD flags = field.GetFileDialog()->m_ofn.Flags;
    // Save mode asks before overwriting and does not demand an existing file; multi-select and
    // kept shortcuts each set their own dialog flag.
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(flags & OFN_ALLOWMULTISELECT);
    EXPECT_TRUE(flags & OFN_NODEREFERENCELINKS);
    EXPECT_FALSE(field.GetFileDialog()->IsOpenFileDialog());
    // The dialog's own flags are what the options report.
    field.GetFileDialog()->m_ofn.Flags &= ~OFN_ALLOWMULTISELECT;
    EXPECT_EQ(field.GetOptions(), PFO_SAVEFILE | PFO_KEEPSHORTCUTS);
    ASSERT_TRUE(field.SetOptions(PFO_PICKFOLDER));
    // Folder mode uses the folder browser, so the file dialog object is released.
    EXPECT_EQ(field.GetFileDialog(), nullptr);
}

TEST_F(PathFieldTest, DropsWriteTheFirstNameResolvedAndPreviewIt)
{
    ScratchFolder dir;
    const std::string ico = dir.file("first.ico", solidIcoBytes(16, 0xFF0000FF));
    const std::string ico2 = dir.file("second.ico", solidIcoBytes(16, 0xFF00FF00));
    const std::string txt = dir.file("notes.txt", "plain text");
    // The shortcut sits in a subfolder with a relative target one level up, and its upper-case
    // extension still gets it resolved to the icon.
    const std::string hostLink = dir.file("links/first.LNK", shortcutBytes("..\\first.ico"));
    // Whatever this shortcut points at, the expected text is the shortcut's own path.
    const std::string driveLink = dir.file("links/drive.lnk", shortcutBytes("", "C:\\Program Files\\", "corvane.exe"));
    CPathFieldCtrl& field = open();
    // A client point near the top-left corner, on the text area.
    const POINT at = session.toScreen(field.m_hWnd, 5, 5);

    session.drop(at, {ico});
    session.pump();
    EXPECT_EQ(text(), ico);
    EXPECT_EQ(dlg->notes, (std::vector<Note>{{PFN_AFTERDROP, ico}}));
    ASSERT_NE(field.GetBrowseImage(), nullptr);
    EXPECT_EQ(field.GetBrowseImage()->GetSize(), CSize(16, 16));
    // The dropped icon becomes an owned, centred image on the button.
    EXPECT_EQ(field.GetImageFlags(), PFI_ICON | PFI_OWNED | PFI_CENTER);
    // The preview shows on the button: blue in its middle.
    const CRect b = field.GetButtonRect();
    EXPECT_EQ(buttonPixel(b.Width() / 2, b.Height() / 2), RGB(0, 0, 255));

    struct Case {
        std::vector<std::string> dropped;
        std::string written;
        bool preview;
    } cases[] = {
        // Only the first of several, as the field takes one file.
        {{ico2, ico, txt}, ico2, true},
        {{hostLink}, ico, true},
        {{driveLink}, driveLink, false},
        {{txt}, txt, false},
    };
    for (const Case& c : cases) {
        dlg->notes.clear();
        // Each case starts with no notes; the parent hears exactly the text that is written.
        session.drop(at, c.dropped);
        session.pump();
        EXPECT_EQ(text(), c.written) << c.dropped.front();
        EXPECT_EQ(dlg->notes, (std::vector<Note>{{PFN_AFTERDROP, c.written}}));
        // A text file or a shortcut that is kept as it is leaves no image on the button.
        EXPECT_EQ(field.GetBrowseImage() != nullptr, c.preview) << c.dropped.front();
    }
    // Without a preview the dots are back.
    const BrowseButtonDots d = BrowseButtonDots::For(b.Width(), b.Height(), 0);
    EXPECT_EQ(buttonPixel(d.x, d.y), kBlack);
}

TEST_F(PathFieldTest, ParentVetoesKeepTheTextOut)
{
    ScratchFolder dir;
    const std::string ico = dir.file("a.ico", solidIcoBytes(16, 0xFF0000FF));
    CPathFieldCtrl& field = open();
    field.SetWindowText("/kept/path.ico");
    // A non-zero answer to PFN_AFTERDROP keeps the dropped name out of the field.
    dlg->answers[PFN_AFTERDROP] = 1;
    session.drop(session.toScreen(field.m_hWnd, 5, 5), {ico});
    session.pump();
    EXPECT_EQ(text(), "/kept/path.ico");
    // The parent still hears the dropped name even though it is not written.
    EXPECT_EQ(dlg->notes, (std::vector<Note>{{PFN_AFTERDROP, ico}}));

    // Before the browse: the answer is the browse's result and no dialog opens.
    dlg->notes.clear();
    // Any non-zero answer is passed back as Browse's result, 7 here.
    dlg->answers[PFN_BEFOREBROWSE] = 7;
    EXPECT_EQ(field.Browse(), 7);
    EXPECT_EQ(dlg->notes, (std::vector<Note>{{PFN_BEFOREBROWSE, std::nullopt}}));
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(PathFieldTest, BrowseWritesTheChosenFileUnlessVetoed)
{
    ScratchFolder dir;
    const std::string ico = dir.file("chosen.ico", solidIcoBytes(16, 0xFFFF0000));
    // The folder exists but the file does not.
    const std::string missing = dir.str() + "gone/deleted.ico";
    std::filesystem::create_directories(dir.path() / "gone");
    CPathFieldCtrl& field = open();
    field.SetWindowText(missing.c_str());

    struct Case {
        LRESULT veto;
        bool ok;
        LRESULT result;
        std::string textAfter;
    } cases[] = {
        {0, true, 1, ico},
        {1, true, 0, ico},  // vetoed: the text stays what the first case wrote
        {0, false, 0, ico},
    };
    for (const Case& c : cases) {
        dlg->notes.clear();
        dlg->answers[PFN_AFTERBROWSE] = c.veto;
        std::string openedIn, openedName, okText;
        // Records where the dialog opened and the OK button's caption, then types the icon's full
        // path and presses OK or Cancel.
        session.then([&] {
            HWND fd = session.findText("Browse for File");
            ASSERT_TRUE(fd);
            char buf[4096] = "";
            // The folder path is read into a buffer whose size is passed along with it.
            SendMessageA(fd, CDM_GETFOLDERPATH, sizeof buf, reinterpret_cast<LPARAM>(buf));
            openedIn = buf;
            GetDlgItemTextA(fd, edt1, buf, sizeof buf);
            openedName = buf;
            GetDlgItemTextA(fd, IDOK, buf, sizeof buf);
            okText = buf;
            SetDlgItemTextA(fd, edt1, ico.c_str());
            SendMessageA(fd, WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
        });
        EXPECT_EQ(field.Browse(), c.result);
        EXPECT_EQ(okText, "OK");
        EXPECT_EQ(text(), c.textAfter);
        EXPECT_EQ(dlg->notes.size(), 2u);
        // On Cancel the parent hears PFN_AFTERBROWSE with no text.
        EXPECT_EQ(dlg->notes.back(), (Note{PFN_AFTERBROWSE, c.ok ? std::optional<std::string>(ico) : std::nullopt}));
        if (&c == &cases[0]) {
            // The field named a deleted file: the dialog opened in its nearest
            // existing folder, with no name.
            EXPECT_EQ(openedIn + "/", dir.str() + "gone/");
            EXPECT_EQ(openedName, "");
            // The written text is previewed, as after a drop.
            ASSERT_NE(field.GetBrowseImage(), nullptr);
        } else {
            // An existing file: its folder and name.
            EXPECT_EQ(openedIn + "/", dir.str());
            EXPECT_EQ(openedName, "chosen.ico");
        }
        // The focus returns to the field after each dialog.
        EXPECT_EQ(GetFocus(), field.m_hWnd);
    }
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(PathFieldTest, BrowseTakesALongChosenNameWhole)
{
    ScratchFolder dir;
    std::string deep = dir.str();
    // Repeats a segment until the path is over 600 characters, well past MAX_PATH, so the chosen
    // name must come back whole through a larger buffer.
    while (deep.size() < 600)
        deep += "a-long-folder-name-for-the-dialog/";
    std::filesystem::create_directories(deep);
    const std::string ico = deep + "long.ico";
    corvane::pe::fixtures::writeFile(ico, solidIcoBytes(16, 0xFFFF0000));
    CPathFieldCtrl& field = open();
    session.then([&] {
        HWND fd = session.findText("Browse for File");
        ASSERT_TRUE(fd);
        SetDlgItemTextA(fd, edt1, ico.c_str());
        SendMessageA(fd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(field.Browse(), 1);
    EXPECT_EQ(text(), ico);
}

TEST_F(PathFieldTest, QuotedListsSplitAndSingleNamesStayWhole)
{
    struct Case {
        const char* names;
        std::vector<std::string> split;
    } cases[] = {
        {"\"a.ico\" \"b c.ico\"", {"a.ico", "b c.ico"}},
        {"\"only.ico\"", {"only.ico"}},
        // One chosen name is taken whole, whatever its first and last characters.
        {"plain name.ico", {"plain name.ico"}},
        {"x", {"x"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPathFieldDialog::SplitNames(c.names), c.split) << c.names;
}

TEST_F(PathFieldTest, SettingTheHeldImageAgainKeepsItAndARefusedOneShowsTheDots)
{
    CPathFieldCtrl& field = open();
    HICON icon = makeSolidIcon(16, 16, RGB(255, 0, 0));
    ASSERT_TRUE(field.SetBrowseImage(icon, PFI_ICON | PFI_OWNED));
    // Setting the same owned handle again must not destroy it.
    ASSERT_TRUE(field.SetBrowseImage(icon, PFI_ICON | PFI_OWNED));
    EXPECT_TRUE(iconAlive(icon));
    EXPECT_EQ(field.GetBrowseImage()->GetImage(), icon);

    HICON other = makeSolidIcon(16, 16, RGB(0, 255, 0));
    // Icon and bitmap flags together are refused: the old owned icon is destroyed, the refused one
    // is not taken, so the test destroys it itself.
    EXPECT_FALSE(field.SetBrowseImage(other, PFI_ICON | PFI_BITMAP));
    EXPECT_EQ(field.GetBrowseImage(), nullptr);
    EXPECT_FALSE(iconAlive(icon));
    EXPECT_TRUE(iconAlive(other));
    DestroyIcon(other);
    session.pump();
    const CRect b = field.GetButtonRect();
    const BrowseButtonDots d = BrowseButtonDots::For(b.Width(), b.Height(), 0);
    EXPECT_EQ(buttonPixel(d.x, d.y), kBlack);
}

TEST_F(PathFieldTest, DisabledFieldEmbossesItsDots)
{
    CPathFieldCtrl& field = open();
    field.SetButtonWidth(20);
    field.EnableWindow(FALSE);
    session.pump();
    // Disabled alone, with no cold or pressed bit.
    EXPECT_EQ(field.GetButtonState(), PFB_DISABLED);
    const BrowseButtonDots d = BrowseButtonDots::For(20, field.GetButtonRect().Height(), 0);
    // The emboss draws a shadow copy at the dot's place and a white copy below and to the right.
    EXPECT_EQ(buttonPixel(d.x, d.y), kShadow);
    EXPECT_EQ(buttonPixel(d.x + 2, d.y + 2), RGB(255, 255, 255));
    // A press does nothing on a disabled field.
    session.click(buttonCentre());
    session.pump();
    EXPECT_TRUE(dlg->notes.empty());
}

TEST_F(PathFieldTest, HotTrackingShowsTheFlatLookUntilThePointerOrFocusComes)
{
    CPathFieldCtrl& field = open(PFO_OPENFILE | PFO_HOTTRACK | PFO_GRAYWHENCOLD);
    ::SetFocus(::GetDlgItem(dlg->m_hWnd, 1000));
    session.pump();
    ASSERT_TRUE(field.SetBrowseImage(makeSolidIcon(16, 16, RGB(255, 0, 0)), PFI_ICON | PFI_OWNED));
    session.pump();
    EXPECT_TRUE(field.GetButtonState() & PFB_COLD);
    // Cold and grey-when-cold: the image is drawn grey.
    EXPECT_TRUE(field.GetBrowseImage()->GetDrawFlags() & PFI_GRAY);

    // The pointer over the border or button makes it hot and holds the mouse
    // until it leaves.
    const POINT on = buttonCentre();
    // The pointer on the button makes it hot and the field takes the capture, so it can tell when
    // the pointer leaves.
    session.move(on);
    session.pump();
    EXPECT_FALSE(field.GetButtonState() & PFB_COLD);
    EXPECT_EQ(GetCapture(), field.m_hWnd);
    EXPECT_FALSE(field.GetBrowseImage()->GetDrawFlags() & PFI_GRAY);
    // Eighty pixels down is off the field: cold again, and the capture is released.
    session.move({on.x, on.y + 80});
    session.pump();
    EXPECT_TRUE(field.GetButtonState() & PFB_COLD);
    EXPECT_EQ(GetCapture(), nullptr);

    // With the focus it stays hot.
    field.SetFocus();
    session.pump();
    EXPECT_FALSE(field.GetButtonState() & PFB_COLD);
    ::SetFocus(::GetDlgItem(dlg->m_hWnd, 1000));
    session.pump();
    EXPECT_TRUE(field.GetButtonState() & PFB_COLD);
}

TEST_F(PathFieldTest, FolderModeBrowsesForAFolder)
{
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path() / "alpha" / "deep");
    CPathFieldCtrl& field = open(PFO_PICKFOLDER | PFO_FOLDERSLASH);
    // The text ends with a slash, and PFO_FOLDERSLASH keeps one on the written folder.
    field.SetWindowText((dir.str() + "alpha/").c_str());
    // The browser opens on the field's folder; OK takes it, with a slash.
    session.then([&] { session.key(VK_RETURN); });
    EXPECT_EQ(field.Browse(), 1);
    EXPECT_EQ(text(), dir.str() + "alpha/");
    EXPECT_EQ(dlg->notes.back(), (Note{PFN_AFTERBROWSE, dir.str() + "alpha/"}));
    // Cancel: nothing written, the parent hears of it without a text.
    session.then([&] { session.key(VK_ESCAPE); });
    EXPECT_EQ(field.Browse(), 0);
    EXPECT_EQ(dlg->notes.back(), (Note{PFN_AFTERBROWSE, std::nullopt}));
    // Every shell allocation made during the two browses has been freed.
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), 0u);
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(PathFieldTest, PositionsFollowTheTextAsItChanges)
{
    CPathFieldCtrl& field = open(PFO_OPENFILE | PFO_MULTISELECT);
    auto paths = [&] {
        std::vector<std::string> out;
        for (POSITION pos = field.GetFirstPathPosition(); pos;)
            out.push_back(field.GetNextPath(pos).GetString());
        return out;
    };
    EXPECT_TRUE(paths().empty());
    // Semicolons split the names and spaces around them are dropped; the empty entry between the
    // two semicolons yields nothing, and b.ico, given with no folder, is read in /data/.
    field.SetWindowText("/data/a.ico; b.ico ;; /other/c.ico");
    EXPECT_EQ(paths(), (std::vector<std::string>{"/data/a.ico", "/data/b.ico", "/other/c.ico"}));
    EXPECT_EQ(field.GetCommonFolder(), "/data/");
    // A new text is parsed anew on the next request.
    field.SetWindowText("/x/y.ico");
    EXPECT_EQ(paths(), std::vector<std::string>{"/x/y.ico"});
    POSITION none = nullptr;
    // A null position gives an empty string.
    EXPECT_EQ(field.GetNextPath(none), CString());
}

TEST_F(PathFieldTest, ToolTipsAnswerForTheButtonAndTheText)
{
    CPathFieldCtrl& field = open(PFO_OPENFILE | PFO_TIPONBUTTON | PFO_TIPONTEXT);
    field.SetTextTip("Where the icon file is");
    // Passing a mouse move through PreTranslateMessage creates the tool tip.
    MSG msg{field.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {}};
    field.PreTranslateMessage(&msg);
    HWND tip = session.find(TOOLTIPS_CLASSA);
    ASSERT_TRUE(tip);
    // Two tools: the button and the text.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    struct Case {
        UINT_PTR tool;
        UINT options;
        const char* text;
    } cases[] = {
        {1, PFO_OPENFILE | PFO_TIPONBUTTON | PFO_TIPONTEXT, "Browse"},
        {2, PFO_OPENFILE | PFO_TIPONBUTTON | PFO_TIPONTEXT, "Where the icon file is"},
        {2, PFO_OPENFILE | PFO_TIPONBUTTON, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(field.SetOptions(c.options));
        NMTTDISPINFOA info{};
        info.hdr.hwndFrom = tip;
        info.hdr.idFrom = c.tool;
        info.hdr.code = TTN_NEEDTEXTA;
        info.lpszText = info.szText;
        // Sent straight to the field, as the tool tip would send it.
        field.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.lpszText, c.text) << c.tool;
    }
    // A new frame drops the tool tip; the next message makes it again.
    field.SetButtonWidth(25);
    session.pump();
    EXPECT_FALSE(::IsWindow(tip));
    field.PreTranslateMessage(&msg);
    EXPECT_TRUE(session.find(TOOLTIPS_CLASSA));
}

}  // namespace
