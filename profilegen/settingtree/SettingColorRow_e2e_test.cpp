// A colour row on a real X server through the SDL host: a real click opens
// the pop-up under the pointer, a click on a cell picks its colour, and
// Escape in a second pop-up leaves the colour as it was. Results are read
// from the row and from the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/host/sdl/testing/LayerDisplayTest.h"
#include "settingtree/SettingTreeTestSupport.h"

namespace {

using corvane::host::e2e::at;
using corvane::host::e2e::LayerDisplayTest;
using corvane::host::e2e::xdotool;
using settingtree_test::NotifyOwner;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kSeaGreen = RGB(60, 179, 113);

std::uint32_t rgb(COLORREF c)
{
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
           GetBValue(c);
}

class SettingColorRowE2E : public LayerDisplayTest {
protected:
    void SetUp() override
    {
        LayerDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        corvane::controls::installControlClasses();
        owner = std::make_unique<NotifyOwner>();
        ASSERT_TRUE(owner->CreateOwner(400, 300));
        owner->SetWindowPos(nullptr, 160, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        tree = std::make_unique<CSettingTree>();
        CRect rc;
        owner->GetClientRect(&rc);
        ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE, rc, owner.get(), STO_INFOPANE | STO_SHADEMARGIN, 101));
        tree->SetNotify(TRUE, owner.get());
        CSettingItem* cat = new CSettingItem;
        tree->InsertItem(cat);
        cat->SetLabelText("Your Browser Settings");
        row = new CSettingItemColor;
        tree->InsertItem(row, cat);
        row->SetLabelText("Background Color");
        row->CreateColorWindow(0, kBlue, RGB(0, 0, 0));
        cat->Expand(TRUE);
        tree->UpdateScrollAndRepaint();
        CRect wr;
        owner->GetWindowRect(&wr);
        ASSERT_TRUE(pumpUntil([&] { return probe->windowAt(wr.left, wr.top, wr.Width(), wr.Height()) != 0; }));
    }

    void TearDown() override
    {
        tree.reset();
        owner.reset();
        LayerDisplayTest::TearDown();  // the window layer goes after the windows
    }

    // The value cell of the colour row, 60 pixels in (past the swatch).
    POINT valueCell() const { return screenOf(tree->GetListPane()->m_hWnd, tree->GetColumn() + 60, 21 + 10); }
    POINT swatch() const { return screenOf(tree->GetListPane()->m_hWnd, tree->GetColumn() + 5 + 7, 21 + 10); }
    int changes() const { return owner->count(STN_ITEMCHANGED); }

    std::unique_ptr<NotifyOwner> owner;
    std::unique_ptr<CSettingTree> tree;
    CSettingItemColor* row = nullptr;
};

TEST_F(SettingColorRowE2E, ClickOpensThePopupAPickedCellIsTheNewColourAndEscapeKeepsIt)
{
    ASSERT_TRUE(pumpUntil([&] { return probe->pixel(swatch().x, swatch().y) == rgb(kBlue); }));

    // Click the value: the row is activated and the release opens the pop-up
    // at the pointer.
    ASSERT_TRUE(xdotool("mousemove " + at(valueCell()) + " click 1"));
    ASSERT_TRUE(pumpUntil([&] { return row->GetOpenPopup() != nullptr; }));
    CSettingColorPopup* popup = row->GetOpenPopup();
    CRect pr;
    popup->GetWindowRect(&pr);
    EXPECT_EQ(pr.TopLeft(), CPoint(valueCell()));
    EXPECT_EQ(popup->GetChosenCell(), 13);

    // Onto "Sea Green", click.
    const CRect cell = popup->GetCellRect(19);
    const POINT target = screenOf(popup->m_hWnd, cell.left + 9, cell.top + 9);
    ASSERT_TRUE(xdotool("mousemove " + at(target)));
    ASSERT_TRUE(pumpUntil([&] { return popup->GetHoveredCell() == 19; }));
    ASSERT_TRUE(xdotool("click 1"));
    ASSERT_TRUE(pumpUntil([&] { return row->GetOpenPopup() == nullptr; }));
    EXPECT_EQ(row->GetColorValue(), kSeaGreen);
    EXPECT_EQ(changes(), 1);
    EXPECT_TRUE(pumpUntil([&] { return probe->pixel(swatch().x, swatch().y) == rgb(kSeaGreen); }));

    // A second pop-up, abandoned with Escape.
    ASSERT_TRUE(xdotool("mousemove " + at(valueCell()) + " click 1"));
    ASSERT_TRUE(pumpUntil([&] { return row->GetOpenPopup() != nullptr; }));
    popup = row->GetOpenPopup();
    const CRect other = popup->GetCellRect(26);
    ASSERT_TRUE(xdotool("mousemove " + at(screenOf(popup->m_hWnd, other.left + 9, other.top + 9))));
    ASSERT_TRUE(pumpUntil([&] { return popup->GetHoveredCell() == 26; }));
    ASSERT_TRUE(xdotool("key Escape"));
    ASSERT_TRUE(pumpUntil([&] { return row->GetOpenPopup() == nullptr; }));
    EXPECT_EQ(row->GetColorValue(), kSeaGreen);
    EXPECT_EQ(changes(), 1);
    CRect wr;
    owner->GetWindowRect(&wr);
    corvane::host::e2e::X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/e2e-rows-colour.png", wr.left, wr.top,
                                          wr.Width(), wr.Height());
    EXPECT_EQ(probe->pixel(swatch().x, swatch().y), rgb(kSeaGreen));
}

}  // namespace
