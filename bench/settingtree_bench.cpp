// The setting tree, headless: a full repaint of a fully expanded grid of 11
// categories and 80 rows in a 480 x 484 window (list and info pane, through
// the real paint path: off-screen drawing and one copy each), against one fill
// of a 480 x 484 surface measured in the same run (goal: at most 40 x); and
// the time to insert 10,000 rows.
#include "platform/afx.h"
#include "platform/testing/UiSession.h"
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

void BM_FullRepaint80Rows(benchmark::State& state)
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
        for (int c = 0; c < 11; ++c) {
            auto* cat = new CSettingItem;
            tree.InsertItem(cat);
            cat->SetLabelText(("Category " + std::to_string(c + 1)).c_str());
            cat->SetInfoText("A description of the category shown under the grid.");
            const int rows = c < 3 ? 8 : 7;
            for (int i = 0; i < rows; ++i, ++row) {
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
        const double insert = microseconds("BM_Insert10000Rows/iterations:5");
        if (insert > 0)
            std::printf("inserting 10,000 rows: %.1f ms\n", insert / 1e3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return corvane::bench::runBenchmarks(argc, argv, reporter);
}
