// The setting tree, headless: a full repaint of a fully expanded grid of 11
// categories and 80 rows in a 480 x 484 window (list and info pane, through
// the real paint path: off-screen drawing and one copy each), against one fill
// of a 480 x 484 surface measured in the same run (goal: at most 40 x); the
// same repaint of a fully expanded grid of 10,000 rows against the 80-row one
// (only the rows in view cost: goal at most 1.2 x); the colour pop-up's first
// paint against one fill of its own surface; and the time to insert 10,000 rows.
#include "platform/afx.h"
#include "platform/testing/UiSession.h"
#include "settingtree/CSettingColorPopup.h"
#include "settingtree/CSettingItemEdit.h"
#include "settingtree/CSettingTree.h"

#include "BenchFloor.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 484;

class Owner : public CWnd {
public:
    BOOL CreateOwner()
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), "Bench",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr, nullptr);
    }
};

void BM_FillFloor(benchmark::State& state) { corvane::bench::fillFloor(state, kWidth, kHeight); }

// A grid of `categories` expanded categories holding `rows` rows in all (edit
// rows, each with its text box window, or plain labelled rows), the first row
// selected, repainted (list and info pane) once per iteration.
void RepaintGrid(benchmark::State& state, int categories, int rows, bool editRows = true)
{
    corvane::testing::UiSession session(1024, 768);
    {
        Owner owner;
        owner.CreateOwner();
        CSettingTree tree;
        CRect rc;
        owner.GetClientRect(&rc);
        tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, &owner,
                    STO_INFOPANE | STO_SHADEMARGIN | STO_SHADECATEGORIES, 101);
        int row = 0;
        for (int c = 0; c < categories; ++c) {
            auto* cat = new CSettingItem;
            tree.InsertItem(cat);
            cat->SetLabelText(("Category " + std::to_string(c + 1)).c_str());
            cat->SetInfoText("A description of the category shown under the grid.");
            const int count = rows / categories + (c < rows % categories ? 1 : 0);
            for (int i = 0; i < count; ++i, ++row) {
                if (!editRows) {
                    auto* item = new CSettingItem;
                    tree.InsertItem(item, cat);
                    item->SetLabelText(("Option label " + std::to_string(row + 1)).c_str());
                    continue;
                }
                auto* item = new CSettingItemEdit;
                tree.InsertItem(item, cat);
                item->SetLabelText(("Option label " + std::to_string(row + 1)).c_str());
                item->CreateEditItem(0, 0);
                item->SetWindowText(("value of option " + std::to_string(row + 1)).c_str());
            }
            cat->Expand(TRUE);
        }
        tree.UpdateScrollAndRepaint();
        session.pump();
        tree.SetFocusedItem(tree.GetRootItem()->GetFirstChild()->GetFirstChild());
        session.pump();
        CWnd* list = tree.GetListPane();
        CWnd* info = tree.GetInfoPane();
        for (auto _ : state) {
            list->Invalidate(FALSE);
            info->Invalidate(FALSE);
            list->UpdateWindow();
            info->UpdateWindow();
            benchmark::ClobberMemory();
        }
    }
}

void BM_FullRepaint80Rows(benchmark::State& state) { RepaintGrid(state, 11, 80); }
void BM_FullRepaint10000Rows(benchmark::State& state) { RepaintGrid(state, 100, 10000); }
void BM_FullRepaint80PlainRows(benchmark::State& state) { RepaintGrid(state, 11, 80, false); }
void BM_FullRepaint10000PlainRows(benchmark::State& state) { RepaintGrid(state, 100, 10000, false); }

// The pop-up as the colour row opens it; each iteration makes a new one and
// times its first paint only.
CRect g_popupSize;

void BM_PopupFirstPaint(benchmark::State& state)
{
    corvane::testing::UiSession session(1024, 768);
    Owner owner;
    owner.CreateOwner();
    for (auto _ : state) {
        state.PauseTiming();
        CSettingColorPopup* popup = CSettingColorPopup::Open(100, 100, RGB(0, 0, 255), RGB(0, 0, 0), &owner,
                                                             "Automatic", "More Colors...");
        if (!popup) {
            state.SkipWithError("no pop-up");
            break;
        }
        HWND hwnd = popup->m_hWnd;
        popup->GetWindowRect(&g_popupSize);
        state.ResumeTiming();
        ::UpdateWindow(hwnd);
        benchmark::ClobberMemory();
        state.PauseTiming();
        ::SendMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        session.pump();
        state.ResumeTiming();
    }
}

void BM_PopupFillFloor(benchmark::State& state)
{
    if (g_popupSize.IsRectEmpty()) {
        state.SkipWithError("run after BM_PopupFirstPaint");
        return;
    }
    corvane::bench::fillFloor(state, g_popupSize.Width(), g_popupSize.Height());
}

void BM_Insert10000Rows(benchmark::State& state)
{
    corvane::testing::UiSession session(1024, 768);
    Owner owner;
    owner.CreateOwner();
    CRect rc;
    owner.GetClientRect(&rc);
    for (auto _ : state) {
        state.PauseTiming();
        auto* tree = new CSettingTree;
        tree->Create(WS_CHILD | WS_VISIBLE, rc, &owner, STO_INFOPANE, 101);
        state.ResumeTiming();
        for (int c = 0; c < 100; ++c) {
            auto* cat = new CSettingItem;
            tree->InsertItem(cat);
            for (int i = 0; i < 100; ++i)
                tree->InsertItem(new CSettingItem, cat);
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        delete tree;
        session.pump();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FillFloor);
BENCHMARK(BM_FullRepaint80Rows);
BENCHMARK(BM_FullRepaint10000Rows);
BENCHMARK(BM_FullRepaint80PlainRows);
BENCHMARK(BM_FullRepaint10000PlainRows);
BENCHMARK(BM_PopupFirstPaint);
BENCHMARK(BM_PopupFillFloor);
BENCHMARK(BM_Insert10000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

class RatioReporter : public corvane::bench::RatioReporter {
protected:
    void printRatios() override
    {
        const double floor = microseconds("BM_FillFloor");
        const double repaint = microseconds("BM_FullRepaint80Rows");
        if (floor > 0)
            std::printf("full repaint of 80 expanded rows %.1f us vs one fill %.1f us: ratio %.1f (goal <= 40)\n",
                        repaint, floor, repaint / floor);
        const double large = microseconds("BM_FullRepaint10000Rows");
        if (repaint > 0 && large > 0)
            std::printf("full repaint of 10,000 expanded rows %.1f us vs 80 rows %.1f us: ratio %.2f (goal <= 1.2)\n",
                        large, repaint, large / repaint);
        const double plain = microseconds("BM_FullRepaint80PlainRows");
        const double plainLarge = microseconds("BM_FullRepaint10000PlainRows");
        if (plain > 0 && plainLarge > 0)
            std::printf("the same without editor windows: 10,000 rows %.1f us vs 80 rows %.1f us: ratio %.2f\n",
                        plainLarge, plain, plainLarge / plain);
        const double popup = microseconds("BM_PopupFirstPaint");
        const double popupFloor = microseconds("BM_PopupFillFloor");
        if (popup > 0 && popupFloor > 0)
            std::printf("colour pop-up first paint %.1f us vs one fill of its surface %.2f us: ratio %.1f\n", popup,
                        popupFloor, popup / popupFloor);
        const double insert = microseconds("BM_Insert10000Rows/iterations:5");
        if (insert > 0)
            std::printf("inserting 10,000 rows: %.1f ms\n", insert / 1e3);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return corvane::bench::runBenchmarks(argc, argv, reporter);
}
