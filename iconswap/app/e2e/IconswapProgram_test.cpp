// The built iconswap program, started as a process of its own on the X
// display, with a real Windows executable beside it as corvane.exe. Driven
// only through real input: xdotool for the pointer and keys, an XDND source
// for drops. Results are read from the screen and from the files.

#include "iconswap/app/CIconswapDlg.h"
#include "iconswap/pathfield/testing/TestFiles.h"
#include "iconswap/res/IconswapResources.h"

#include "platform/gdi/EmbeddedImages.h"
#include "platform/host/sdl/testing/SdlDisplayTest.h"
#include "platform/testing/UiSession.h"
#include "ProgramWindowTest.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using corvane::host::e2e::X11Probe;
using corvane::host::e2e::xdndDrop;
using corvane::host::e2e::xdotool;
using corvane::testing::commandOutput;
using namespace corvane::pathfield::testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* kExecutable = "/usr/lib/python3/dist-packages/distlib/w32.exe";

std::set<std::string> names(const ScratchFolder& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
        out.insert(e.path().filename().string());
    return out;
}

// The window's parts, relative to its top-left corner: the layout the window
// layer gives the dialog template, measured on the headless host.
struct Layout {
    POINT iconButton{};     // centre of the Icon File field's browse button
    POINT browserButton{};  // its top-left corner on the Browser field
    SIZE buttonSize{};
    POINT iconText{};  // inside the Icon File field's text
    POINT changeButton{};
    SIZE window{};
};

Layout measureLayout()
{
    Layout l;
    corvane::testing::UiSession session;
    corvane::iconswap::RegisterResources();
    {
        CIconswapDlg dlg;
        if (!dlg.Create(CIconswapDlg::IDD))
            return l;
        session.pump();
        CRect w;
        dlg.GetWindowRect(&w);
        l.window = {w.Width(), w.Height()};
        auto field = [&](CPathFieldCtrl& f, POINT& centre, POINT* corner) {
            CRect fr;
            f.GetWindowRect(&fr);
            const CRect b = f.GetButtonRect();
            centre = {fr.left - w.left + b.CenterPoint().x, fr.top - w.top + b.CenterPoint().y};
            if (corner) {
                *corner = {fr.left - w.left + b.left, fr.top - w.top + b.top};
                l.buttonSize = {b.Width(), b.Height()};
            }
        };
        POINT ignored{};
        field(dlg.m_editIconFile, l.iconButton, nullptr);
        field(dlg.m_editBrowser, ignored, &l.browserButton);
        CRect t;
        dlg.m_editIconFile.GetWindowRect(&t);
        l.iconText = {t.left - w.left + 20, t.top - w.top + t.Height() / 2};
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_CHANGE_BROWSER_ICON), &t);
        l.changeButton = {t.CenterPoint().x - w.left, t.CenterPoint().y - w.top};
        dlg.DestroyWindow();
    }
    AfxClearResources();
    corvane::gdi::EmbeddedImages::clear();
    return l;
}

// A 32 x 32 icon file: green on the left half, yellow on the right.
std::vector<std::uint8_t> halvesIco()
{
    corvane::pe::fixtures::Dib dib;
    dib.width = dib.height = 32;
    dib.bitCount = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            dib.pixels.push_back(x < 16 ? 0xFF00A000 : 0xFFFFD000);
    corvane::pe::fixtures::IcoEntry e;
    e.image = corvane::pe::fixtures::encodeDib(dib);
    e.width = e.height = 32;
    e.bitCount = 32;
    return corvane::pe::fixtures::buildIco({e});
}

class IconswapProgramTest : public corvane::testing::ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fs::exists(kExecutable)) << kExecutable << " is missing: run scripts/install-deps";
        ASSERT_TRUE(fs::exists(CORVANE_ICONSWAP_PROGRAM));
        layout = measureLayout();
        ASSERT_GT(layout.window.cx, 0);
    }

    // Starts the copy of the program in `folder`, working there.
    void start(const std::string& folder)
    {
        launch(CORVANE_ICONSWAP_PROGRAM, folder, "Corvane iconswap");
        if (HasFatalFailure())
            return;
        origin = {frame.left, frame.top};
        EXPECT_EQ(frame.right - frame.left, layout.window.cx);
        EXPECT_EQ(frame.bottom - frame.top, layout.window.cy);
        // The main window opens centred on the screen, not at its corner.
        int screenWidth = 0, screenHeight = 0;
        std::istringstream(commandOutput("xdotool getdisplaygeometry")) >> screenWidth >> screenHeight;
        ASSERT_GT(screenWidth, 0);
        EXPECT_EQ(origin.x, (screenWidth - layout.window.cx) / 2);
        EXPECT_EQ(origin.y, (screenHeight - layout.window.cy) / 2);
    }

    // The window's point p as xdotool takes it.
    std::string at(POINT p) const { return corvane::host::e2e::at(origin.x + p.x, origin.y + p.y); }
    std::uint32_t pixel(POINT p, int dx = 0, int dy = 0) const
    {
        return probe->pixel(origin.x + p.x + dx, origin.y + p.y + dy);
    }
    void snapshot(const std::string& name) const
    {
        X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/iconswap-e2e-" + name + ".png", origin.x, origin.y,
                          layout.window.cx, layout.window.cy);
    }
    void drop(POINT p, const std::string& path)
    {
        const auto outcome = xdndDrop(origin.x + p.x, origin.y + p.y, {"file://" + path}, kDeadlineMs);
        EXPECT_TRUE(outcome.finished) << outcome.error;
    }

    Layout layout;
    POINT origin{};
};

TEST_F(IconswapProgramTest, BrowseDropAndChangeTheBrowserIcon)
{
    ScratchFolder dir;
    const std::string folder = dir.str();
    const std::string target = folder + "corvane.exe";
    fs::copy_file(kExecutable, target);
    const std::string red = dir.file("red.ico", solidIcoBytes(32, 0xFFE00000));
    const std::string blue = dir.file("blue.ico", solidIcoBytes(32, 0xFF0000E0));
    const std::string halves = dir.file("halves.ico", halvesIco());
    const std::string link = dir.file("links/Halves.LNK", shortcutBytes("..\\halves.ico"));
    start(folder);
    ASSERT_FALSE(HasFatalFailure());
    snapshot("start");

    // Browse: the button opens the file dialog; type the name, Enter.
    ASSERT_TRUE(xdotool("mousemove " + at(layout.iconButton) + " click 1"));
    const std::string dialog = findWindow("Browse for File");
    ASSERT_FALSE(dialog.empty()) << "no file dialog";
    ASSERT_TRUE(xdotool("windowfocus --sync " + dialog));
    ASSERT_TRUE(xdotool("type --delay 15 '" + red + "'"));
    ASSERT_TRUE(xdotool("key Return"));
    EXPECT_TRUE(waitFor([&] { return pixel(layout.iconButton) == 0xE00000; })) << std::hex << pixel(layout.iconButton);
    snapshot("browsed");

    // Drop an icon file on the Icon File field.
    drop(layout.iconText, blue);
    EXPECT_TRUE(waitFor([&] { return pixel(layout.iconButton) == 0x0000E0; })) << std::hex << pixel(layout.iconButton);
    snapshot("dropped");

    // Drop a shortcut to the two-colour icon: the field takes its target.
    drop(layout.iconText, link);
    const POINT centre = layout.iconButton;
    EXPECT_TRUE(waitFor([&] { return pixel(centre, -3) == 0x00A000 && pixel(centre, 3) == 0xFFD000; }))
        << std::hex << pixel(centre, -3) << " " << pixel(centre, 3);

    // The button writes the icon and shows the executable's new icon on the
    // Browser field's button.
    ASSERT_TRUE(xdotool("mousemove " + at(layout.changeButton) + " click 1"));
    const POINT browser{layout.browserButton.x + layout.buttonSize.cx / 2,
                        layout.browserButton.y + layout.buttonSize.cy / 2};
    EXPECT_TRUE(waitFor([&] { return pixel(browser, -3) == 0x00A000 && pixel(browser, 3) == 0xFFD000; }))
        << std::hex << pixel(browser, -3) << " " << pixel(browser, 3);
    snapshot("written");
    // The Icon File button and the Browser button now show the same picture.
    for (int dy = -4; dy <= 4; dy += 2)
        for (int dx = -4; dx <= 4; dx += 2)
            EXPECT_EQ(pixel(browser, dx, dy) == 0x00A000, pixel(centre, dx, dy) == 0x00A000) << dx << "," << dy;
    const std::string listed = commandOutput("wrestool -l '" + target + "' 2>&1");
    EXPECT_NE(listed.find("--type=14 --name=128 --language=1033"), std::string::npos) << listed;

    // Closing the window ends the program.
    probe->requestClose(std::stoul(window));
    EXPECT_TRUE(program.waitFor(kDeadlineMs));
    EXPECT_EQ(names(dir),
              (std::set<std::string>{"blue.ico", "corvane.exe", "halves.ico", "iconswap", "links", "red.ico"}));
}

}  // namespace
