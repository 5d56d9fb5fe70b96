// The built profilegen program, started as a process of its own on a real X
// server, driven only by xdotool clicks and keys; results are read from the
// profile files and from the screen. Where to click is measured on the same
// window built headlessly in this process at the same screen position.

#include "editor/testing/EditorFixture.h"

#include "platform/host/sdl/testing/SdlDisplayTest.h"
#include "settingtree/CSettingColorPopup.h"
#include "ProgramWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace editor_test;
using corvane::host::e2e::at;
using corvane::host::e2e::X11Probe;
using corvane::host::e2e::xdotool;
using corvane::testing::ProgramWindowTest;
using R = ProfileRow;

namespace {

const std::string kProgram = std::string(CORVANE_BINARY_DIR) + "/profilegen/profilegen";
const std::string kSample = readFile(fs::path(CORVANE_SOURCE_DIR) / "profilegen/res/config/preload.txt");

std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Screen places of the window's parts, measured on the headless twin of the
// program's window with its left top corner at the same screen point.
struct Layout {
    POINT firstCategory{};  // a point on the label of "Your Browser Settings"
    POINT expandBox{};      // its expand box
    RECT nameCell{};        // value cells once the category is expanded
    RECT backgroundCell{};
    POINT emptyGrid{};          // a point of the list below the expanded rows
    POINT seaGreenFromPopup{};  // the "Sea Green" cell, from the pop-up's left top corner
};

class HeadlessTwin : public EditorTest {
public:
    void TestBody() override {}
    Layout measure(POINT windowTopLeft)
    {
        SetUp();
        writeFile(defaultProfile(), kSample);
        open();
        Layout l;
        dlg->SetWindowPos(nullptr, windowTopLeft.x, windowTopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        session.pump();
        CWnd* list = dlg->GetTree().GetListPane();
        auto toScreen = [&](RECT r) {
            list->ClientToScreen(&r);
            return r;
        };
        CSettingItem* cat = dlg->GetTree().GetRootItem()->GetFirstChild();
        const int scroll = dlg->GetTree().GetScrollPosition();
        RECT expand = cat->GetExpandRect();
        ::OffsetRect(&expand, 0, -scroll);
        l.expandBox = centre(toScreen(expand));
        l.firstCategory = {l.expandBox.x + 250, l.expandBox.y};  // right of the label
        cat->Expand(TRUE);
        dlg->GetTree().UpdateScrollAndRepaint();
        session.pump();
        l.nameCell = toScreen(dlg->GetRows().Edit(R::BrowserName)->GetAttributeRect());
        l.backgroundCell = toScreen(dlg->GetRows().Color(R::BackgroundColor)->GetAttributeRect());
        // Twelve rows and eleven categories fill 24 rows of 21 pixels; the list
        // holds 20, so take the last visible line's label instead.
        RECT listRect;
        list->GetClientRect(&listRect);
        l.emptyGrid = centre(toScreen(RECT{20, listRect.bottom - 15, 120, listRect.bottom - 5}));

        int seaGreen = -1;
        for (int i = 0; i < ColorPopupGrid::kColorCount; ++i)
            if (std::string(ColorPopupGrid::At(i).name) == "Sea Green")
                seaGreen = i;
        CSettingColorPopup* popup = CSettingColorPopup::Open(300, 300, RGB(1, 2, 3), RGB(0, 0, 0), dlg.get(),
                                                             "Automatic", "More Colors...");
        if (popup && seaGreen >= 0) {
            RECT cell = popup->GetCellRect(seaGreen);
            popup->ClientToScreen(&cell);
            const POINT c = centre(cell);
            l.seaGreenFromPopup = {c.x - 300, c.y - 300};
            session.key(VK_ESCAPE);
        }
        TearDown();
        return l;
    }
};

class ProfilegenProgramTest : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
        ASSERT_FALSE(kSample.empty());

        char tmpl[] = "/tmp/profilegen-e2eXXXXXX";
        ASSERT_TRUE(::mkdtemp(tmpl));
        top = tmpl;
        // The program takes its profile from its own folder: a copy of the
        // built program in a folder of the test's own, deeper than a 260-byte
        // path buffer would hold.
        folder = top;
        for (int i = 0; i < 10; ++i)
            folder /= "install-folder-of-the-browser-" + std::to_string(i);
        fs::create_directories(folder);
        writeFile(profile(), kSample);

        stopSignal = SIGTERM;
        corvane::testing::ProgramProcess::Options options;
        options.workInFolder = false;
        launch(kProgram, folder, "Corvane Profile Generator", options);
        if (HasFatalFailure())
            return;
        ASSERT_GT(frame.right - frame.left, 100) << window;

        HeadlessTwin twin;
        layout = twin.measure({frame.left, frame.top});

        // Painted: the first category's shaded line is on the screen.
        ASSERT_TRUE(waitFor([&] { return pixel(layout.firstCategory) == rgb(212, 208, 200); }))
            << "frame " << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom
            << " category at " << layout.firstCategory.x << "," << layout.firstCategory.y << " is " << std::hex
            << pixel(layout.firstCategory);
    }

    void TearDown() override
    {
        ProgramWindowTest::TearDown();
        if (!top.empty())
            fs::remove_all(top);
    }

    fs::path profile() const { return folder / "config" / "preload.txt"; }
    std::uint32_t pixel(POINT p) { return probe->pixel(p.x, p.y); }
    void snapshot(const std::string& step)
    {
        X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/profilegen-e2e-" + step + ".png", 0, 0,
                          frame.right + 150, frame.bottom + 60);
    }
    void click(POINT p, int button = 1)
    {
        ASSERT_TRUE(xdotool("mousemove " + at(p.x, p.y) + " sleep 0.05 click " + std::to_string(button)));
    }
    // Right-click on the grid and choose the File menu entry at `index`
    // (Open Settings 0, Save 1, Save As 2, Refresh 3, Clear Settings 4).
    void fileMenu(int index)
    {
        // The menu is a window that was not there before (the colour
        // pop-up of a step before may only now be going away).
        const std::vector<corvane::host::e2e::XWindowId> before = probe->stacking();
        click(layout.emptyGrid, 3);
        ASSERT_TRUE(waitFor([&] {
            for (auto w : probe->stacking())
                if (std::find(before.begin(), before.end(), w) == before.end())
                    return true;
            return false;
        })) << "no menu";
        std::string keys;
        for (int i = 0; i <= index; ++i)
            keys += "Down ";
        ASSERT_TRUE(xdotool("key --delay 60 " + keys + "Return"));
    }
    void expandOverview()
    {
        click(layout.expandBox);
        const POINT swatch{layout.backgroundCell.left + 8, layout.backgroundCell.top + 10};
        ASSERT_TRUE(waitFor([&] { return pixel(swatch) == rgb(236, 240, 248); })) << "not expanded";
    }
    bool fileHas(const fs::path& path, const std::string& line)
    {
        return waitFor([&] { return readFile(path).find(line + "\r\n") != std::string::npos; });
    }

    fs::path top;
    fs::path folder;
    Layout layout;
};

// The sample's lines with one line replaced.
std::string sampleWith(const std::string& from, const std::string& to)
{
    std::string s = kSample;
    const std::size_t at = s.find(from);
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST_F(ProfilegenProgramTest, PickingSeaGreenForTheBackgroundAndSavingChangesThatLineOnly)
{
    snapshot("1-start");
    expandOverview();
    snapshot("2-expanded");

    // A click on the value opens the pop-up at the pointer.
    const POINT value{layout.backgroundCell.left + 60, (layout.backgroundCell.top + layout.backgroundCell.bottom) / 2};
    const std::size_t windowsBefore = probe->stacking().size();
    click(value);
    const POINT seaGreen{value.x + layout.seaGreenFromPopup.x, value.y + layout.seaGreenFromPopup.y};
    ASSERT_TRUE(waitFor([&] { return pixel(seaGreen) == rgb(60, 179, 113); })) << "no pop-up";
    snapshot("3-popup");
    click(seaGreen);
    const POINT swatch{layout.backgroundCell.left + 8, layout.backgroundCell.top + 10};
    ASSERT_TRUE(waitFor([&] { return pixel(swatch) == rgb(60, 179, 113); })) << "colour not taken";
    ASSERT_TRUE(waitFor([&] { return probe->stacking().size() == windowsBefore; })) << "the pop-up stayed";
    snapshot("4-picked");

    fileMenu(1);  // Save
    ASSERT_TRUE(fileHas(profile(), "<background>RGB(60,179,113)"));
    snapshot("5-saved");
    EXPECT_EQ(readFile(profile()), sampleWith("<background>RGB(236,240,248)", "<background>RGB(60,179,113)"));
}

TEST_F(ProfilegenProgramTest, ATypedBrowserNameIsSaved)
{
    expandOverview();
    click(centre(layout.nameCell));
    ASSERT_TRUE(xdotool("sleep 0.2 key End"));
    ASSERT_TRUE(xdotool("key --delay 10 " + [] {
        std::string keys;
        for (int i = 0; i < 20; ++i)
            keys += "BackSpace ";
        return keys;
    }()));
    ASSERT_TRUE(xdotool("type --delay 30 'Corvane Nightly'"));
    snapshot("6-typed");
    fileMenu(1);  // Save
    ASSERT_TRUE(fileHas(profile(), "<apptitle>Corvane Nightly"));
    EXPECT_EQ(readFile(profile()), sampleWith("<apptitle>Corvane Browser", "<apptitle>Corvane Nightly"));
}

TEST_F(ProfilegenProgramTest, OpenSettingsThroughTheFileDialog)
{
    const fs::path other = top / "other.txt";
    writeFile(other, sampleWith("<apptitle>Corvane Browser", "<apptitle>Opened Profile"));
    fileMenu(0);  // Open Settings
    const std::string dialog = findWindow("Settings File");
    ASSERT_FALSE(dialog.empty()) << "no file dialog";
    snapshot("7-open-dialog");
    ASSERT_TRUE(xdotool("sleep 0.3 type --delay 20 '" + other.string() + "'"));
    ASSERT_TRUE(xdotool("key Return"));
    const std::string wanted = "Corvane Profile - " + other.string();
    ASSERT_TRUE(waitFor([&] { return corvane::testing::commandOutput("xdotool getwindowname " + window) == wanted; }))
        << corvane::testing::commandOutput("xdotool getwindowname " + window);
    expandOverview();
    snapshot("8-opened");
    // The opened file is the current one now: Save writes it, shown as loaded.
    fs::remove(other);
    fileMenu(1);
    ASSERT_TRUE(fileHas(other, "<apptitle>Opened Profile"));
    EXPECT_EQ(readFile(other), sampleWith("<apptitle>Corvane Browser", "<apptitle>Opened Profile"));
    EXPECT_EQ(readFile(profile()), kSample);
}
