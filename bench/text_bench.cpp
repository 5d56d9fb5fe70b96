// Text drawing: the 80 labels of the property grid drawn with DrawText
// (8 point "Tahoma", falling back to Liberation Sans, each shortened with an
// end ellipsis to its cell) into a 480 x 484 surface, against one fill of the
// same surface in the same iteration; and a glyph-cache hit against reading
// the same characters.
// Counters: labels_us, fill_us, ratio = labels / fill; hit_ns, floor_ns, ratio.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/gdi/font/Font.h"
#include "platform/gdi/font/SystemFonts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace corvane::gdi;

namespace {

// Builds the label list once, on first call, and hands back the same vector on every later call,
// so neither benchmark pays for building it inside its timed loop. The list holds 80 labels,
// including repeats such as "All", "Back" and "Search".
const std::vector<std::string>& gridLabels()
{
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> v = {"Your Browser Settings",
                                      "Browser Name",
                                      "Start Page URL",
                                      "Tracking URL",
                                      "Auto-Update Text",
                                      "Session Text",
                                      "Background Color",
                                      "Selection Color",
                                      "Add Login Text (1)",
                                      "Add Login Text (2)",
                                      "Update Text (1)",
                                      "Update Text (2)",
                                      "Update Text (3)",
                                      "Browser Font",
                                      "Font Face",
                                      "Font Height",
                                      "Font Width",
                                      "Bold",
                                      "Italic",
                                      "Underline",
                                      "Browser Toolbars",
                                      "All",
                                      "Navigation",
                                      "Sponsor",
                                      "Search",
                                      "Print",
                                      "Tab Toolbars",
                                      "All",
                                      "Blocker",
                                      "Search",
                                      "Print",
                                      "Add Login",
                                      "Update",
                                      "Navigation Button Text",
                                      "Submit",
                                      "Back",
                                      "Forward",
                                      "Refresh",
                                      "Stop",
                                      "Home Page",
                                      "New Tab",
                                      "Sidebar",
                                      "Tools",
                                      "Navigation Button Images",
                                      "Back",
                                      "Forward",
                                      "Refresh",
                                      "Stop",
                                      "Home Page",
                                      "New Tab",
                                      "Sidebar",
                                      "Internet Options",
                                      "Favorites",
                                      "Popup Blocker Settings",
                                      "Block Level (Default)",
                                      "Block Level 0 Text",
                                      "Block Level 1 Text",
                                      "Block Level 2 Text",
                                      "Block Level 3 Text",
                                      "Blocked",
                                      "Popup Blocker Images",
                                      "Global Blocking",
                                      "Page Blocking",
                                      "No Blocking",
                                      "Sidebar Panes",
                                      "Application",
                                      "Sidebar Icon",
                                      "Sidebar Text",
                                      "Sponsor Toolbar",
                                      "Source",
                                      "Headline Link",
                                      "Headline",
                                      "Link Header",
                                      "Link (1)",
                                      "Link (2)",
                                      "Link (3)",
                                      "Link (4)",
                                      "Link (5)",
                                      "Link (6)",
                                      "Link (7)"};
        return v;
    }();
    return labels;
}

// Members are set up in declaration order, so the surface exists before the device context is made
// on it. The context's clip region is the surface's whole rectangle.
struct Canvas {
    std::shared_ptr<Surface> surface = Surface::create(480, 484);
    HDC dc = CreateSurfaceDC(surface, {0, 0}, Region(surface->rect()));
    HFONT font;
    Canvas()
    {
        // The font is taken from the menu font of the classic non-client metrics, after the
        // classic fonts are pinned.
        pinClassicFonts();
        const NONCLIENTMETRICSA ncm = classicNonClientMetrics();
        font = CreateFontIndirectA(&ncm.lfMenuFont);
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    // The context is deleted before the font, so the font is no longer selected into a live
    // context when it is deleted.
    ~Canvas()
    {
        DeleteDC(dc);
        DeleteObject(font);
    }
};

// Labels are drawn left-aligned on a transparent background, with no prefix handling. Labels too
// long for the 129 pixel cell are cut with an end ellipsis.
void drawLabels(Canvas& c)
{
    const auto& labels = gridLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Rows 21 pixels high; the label column is 16 to 150 with a 5 pixel indent.
        const int y = static_cast<int>(i % 23) * 21;
        RECT cell{21, y, 150, y + 21};
        DrawTextA(c.dc, labels[i].c_str(), static_cast<int>(labels[i].size()), &cell,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

// Fill and labels are timed separately with a steady clock in each iteration. Each counter is a
// per-iteration mean in microseconds. For example, 0.02 s of label time over 100 iterations gives
// labels_us = 200. The ratio divides the two totals.
void BM_GridLabels(benchmark::State& state)
{
    Canvas c;
    using clock = std::chrono::steady_clock;
    double labelsSeconds = 0, fillSeconds = 0;
    // The fill colour flips its lowest bit each iteration, alternating between 0xFFFFFF and
    // 0xFFFFFE. Each fill therefore writes a value different from the one before.
    std::uint32_t shade = 0xFFFFFF;
    drawLabels(c);  // glyphs cached before timing, as after the grid's first paint
    for (auto _ : state) {
        const auto t0 = clock::now();
        c.surface->fill(Color(shade));
        // The ClobberMemory calls keep the surface writes from being moved across the clock reads
        // around them.
        benchmark::ClobberMemory();
        const auto t1 = clock::now();
        drawLabels(c);
        benchmark::ClobberMemory();
        const auto t2 = clock::now();
        fillSeconds += std::chrono::duration<double>(t1 - t0).count();
        labelsSeconds += std::chrono::duration<double>(t2 - t1).count();
        shade ^= 1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["labels_us"] = labelsSeconds / n * 1e6;
    state.counters["fill_us"] = fillSeconds / n * 1e6;
    state.counters["ratio"] = labelsSeconds / fillSeconds;
}
BENCHMARK(BM_GridLabels)->Unit(benchmark::kMicrosecond);

// Compares a lookup in the font's glyph cache with a plain pass over the same characters. Both
// loops run on the same text in the same iteration.
void BM_GlyphCacheHit(benchmark::State& state)
{
    Canvas c;
    Font* font = fontFromHandle(c.font);
    GlyphCache* cache = font->glyphs();
    std::u32string text;
    // Each byte of each label is widened through unsigned char, so a byte above 127 becomes a code
    // point from 128 to 255 rather than a negative value.
    for (const std::string& label : gridLabels())
        for (char ch : label)
            text += static_cast<char32_t>(static_cast<unsigned char>(ch));
    // Every character is looked up once before timing, so the timed loop measures cache hits only.
    for (char32_t ch : text)
        cache->glyph(ch);
    using clock = std::chrono::steady_clock;
    double hitSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        int sum = 0;
        // This is the floor: one addition per character, kept alive by DoNotOptimize at each step
        // just as in the lookup loop.
        for (char32_t ch : text) {
            sum += static_cast<int>(ch);
            benchmark::DoNotOptimize(sum);
        }
        const auto t1 = clock::now();
        int advance = 0;
        for (char32_t ch : text) {
            advance += cache->glyph(ch).advance;
            benchmark::DoNotOptimize(advance);
        }
        const auto t2 = clock::now();
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        hitSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Times are divided by the total number of lookups, that is iterations × characters, so hit_ns
    // and floor_ns are per character.
    const double lookups = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
    state.counters["hit_ns"] = hitSeconds / lookups * 1e9;
    state.counters["floor_ns"] = floorSeconds / lookups * 1e9;
    state.counters["ratio"] = hitSeconds / floorSeconds;
}
BENCHMARK(BM_GlyphCacheHit);

}  // namespace

// Supplies main, which runs both registered benchmarks.
BENCHMARK_MAIN();
