/*
 * Holds the profile format as one constant row table and answers the reader's tag lookups. Small
 * constexpr builders fill each row's tag, section, kind and record member, and `with` adjusts a
 * built row for the few flags the builders don't take. All() hands the writer the rows in table
 * order. Find() goes through a static hash index built from those rows on first use, keyed by
 * section and packed tag.
 */
#include "profile/ProfileField.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

using D = ProfileDocument;
using F = ProfileField;
using K = ProfileField::Kind;
using S = ProfileField::Section;

// As an upper bound, this makes inRange reject only values below the low end, which is 0 on every
// row that uses it.
constexpr LONG kNoLimit = INT_MAX;

constexpr F heading(S section, std::string_view text)
{
    return F{.tag = {}, .section = section, .kind = K::Heading, .lead = text};
}
constexpr F text(S section, std::string_view tag, CString D::*member, K kind = K::Text)
{
    return F{.tag = tag, .section = section, .kind = kind, .text = member};
}
constexpr F number(S section, std::string_view tag, LONG D::*member, K kind, LONG low, LONG high)
{
    return F{.tag = tag, .section = section, .kind = kind, .number = member, .low = low, .high = high};
}
constexpr F list(S section, std::string_view tag, CStringArray D::*member)
{
    return F{.tag = tag, .section = section, .kind = K::List, .list = member};
}
// Takes the row by value, lets the lambda change the copy and returns it, so a row can get repeat,
// readOnly or a lead and still sit in the constant initializer.
template <typename Row>
constexpr F with(Row row, auto&& change)
{
    change(row);
    return row;
}

// The writer's layout, line by line. Comment lines and empty lines are only
// there for people reading the file; the browser skips them.
const F kFields[] = {
    heading(S::Config, "<config>\n\n// General settings\n"),
    text(S::Config, "apptitle", &D::m_strAppTitle, K::Title),
    text(S::Config, "startpage", &D::m_strStartPage),
    text(S::Config, "updatetext", &D::m_strUpdateText),
    text(S::Config, "sessiontext", &D::m_strSessionText),
    text(S::Config, "tracking", &D::m_strTracking),
    text(S::Config, "background", &D::m_strBackground),
    text(S::Config, "selection", &D::m_strSelection),
    // The browser looks for the start page here too.
    with(text(S::Config, "startpage", &D::m_strStartPage), [](F& f) { f.repeat = true; }),
    text(S::Config, "tab:addlogin1", &D::m_strTabAddLogin1),
    text(S::Config, "tab:addlogin2", &D::m_strTabAddLogin2),
    text(S::Config, "tab:download1", &D::m_strTabDownload1),
    text(S::Config, "tab:download2", &D::m_strTabDownload2),
    text(S::Config, "tab:download3", &D::m_strTabDownload3),

    heading(S::Config, "\n// Font settings\n"),
    text(S::Config, "fontface", &D::m_strFontFace),
    number(S::Config, "fontheight", &D::m_nFontHeight, K::Number, 0, 47),
    number(S::Config, "fontwidth", &D::m_nFontWidth, K::Number, 0, kNoLimit),
    number(S::Config, "fontstyle", &D::m_nFontStyle, K::Number, 0, kNoLimit),

    heading(S::Config, "\n// Toolbar settings\n"),
    number(S::Config, "toolbars:browser", &D::m_nToolbarsBrowser, K::Sum, 0, kNoLimit),
    number(S::Config, "toolbars:tabs", &D::m_nToolbarsTabs, K::Sum, 0, kNoLimit),

    heading(S::Config, "\n// Button settings\n"),
    text(S::Config, "buttontext-submit", &D::m_strButtonTextSubmit),
    list(S::Config, "button", &D::m_arrButton),
    list(S::Config, "buttontext", &D::m_arrButtonText),
    list(S::Config, "buttonicon", &D::m_arrButtonIcon),
    with(list(S::Config, "buttonsize", &D::m_arrButtonSize), [](F& f) { f.readOnly = true; }),
    // The heading goes with the line: no level, no blocker heading.
    with(number(S::Config, "blocklevel", &D::m_nBlockLevel, K::Number, 0, 3),
         [](F& f) { f.lead = "\n//Popup Blocker Settings\n"; }),
    list(S::Config, "blockericon", &D::m_arrBlockerIcon),
    list(S::Config, "blockertext", &D::m_arrBlockerText),
    text(S::Config, "blockertext-000", &D::m_strBlockerText000),

    heading(S::Config, "\n// Sidebar settings\n"),
    text(S::Config, "application", &D::m_strApplication),
    list(S::Config, "sidebaricon", &D::m_arrSidebarIcon),
    list(S::Config, "sidebartext", &D::m_arrSidebarText),
    heading(S::Config, "\n</config>\n"),

    heading(S::Sponsor, "\n<sponsor>\n\n"),
    text(S::Sponsor, "source", &D::m_strSource),
    text(S::Sponsor, "headlinelink", &D::m_strHeadlineLink),
    text(S::Sponsor, "headline", &D::m_strHeadline),
    number(S::Sponsor, "imageheight", &D::m_nImageHeight, K::Bounded, 25, 48),
    number(S::Sponsor, "imagewidth", &D::m_nImageWidth, K::Bounded, 25, 128),
    text(S::Sponsor, "linkheader", &D::m_strLinkHeader),
    list(S::Sponsor, "link", &D::m_arrLink),
    list(S::Sponsor, "title", &D::m_arrTitle),
    heading(S::Sponsor, "\n</sponsor>\n"),
};

using Key = ProfileField::Key;

// The rows in an open-addressed table of a fixed size, several times the
// rows, so that a tag is found, or known absent, in about one probe (a search
// through the rows of the same length cost more than the rest of a line's
// reading).
class Index {
public:
    // Heading rows and repeat rows are skipped, so the second startpage row never shadows the
    // first and the reader applies only the first. A tag longer than Key::kLongest is left out.
    // Collisions go to the next free slot, wrapping at the end; the sparseness assert guarantees a
    // free slot exists, so the probe loop ends.
    Index()
    {
        for (const F& f : kFields) {
            if (f.kind == K::Heading || f.repeat)
                continue;
            if (auto key = Key::Of(f.tag)) {
                std::size_t i = slotOf(f.section, *key);
                while (m_slots[i].field)
                    i = (i + 1) % kSlots;
                m_slots[i] = {*key, f.section, &f};
            }
        }
    }
    // Probes in the same order as the constructor inserted, so an empty slot proves the tag is
    // absent. The loop always ends because the table is never full. The section is compared too,
    // so one tag may map to different rows in Config and Sponsor.
    const F* find(S section, const Key& key) const
    {
        for (std::size_t i = slotOf(section, key);; i = (i + 1) % kSlots) {
            const Slot& slot = m_slots[i];
            if (!slot.field || (slot.section == section && slot.key == key))
                return slot.field;
        }
    }

private:
    static constexpr std::size_t kSlots = 256;
    // Keeps the table under a quarter full, so probe runs stay short.
    static_assert(std::size(kFields) * 4 < kSlots, "the table must stay sparse");
    struct Slot {
        Key key;
        S section = S::Config;
        const F* field = nullptr;
    };
    // Mixes only the first two words of the key, which are bytes 0 to 15 of the tag, plus the
    // length and section. Tags that differ only past byte 15 land in the same slot, and the full
    // key comparison in find tells them apart.
    static std::size_t slotOf(S section, const Key& key)
    {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;  // 2^64 over the golden ratio
        std::uint64_t h = (key.words[0] * kMix ^ (key.words[1] + key.length + static_cast<std::uint64_t>(section))) *
                          kMix;
        // Shifting right by 56 keeps 8 bits, a value from 0 to 255, which is exactly kSlots slots
        // with no modulo needed.
        return static_cast<std::size_t>(h >> 56);  // the top 8 bits: 0 to kSlots - 1
    }
    std::array<Slot, kSlots> m_slots{};
};

}  // namespace

// Includes heading, repeat and readOnly rows, so callers filter by kind and flags themselves.
std::span<const ProfileField> ProfileField::All() { return kFields; }

const ProfileField* ProfileField::Find(Section section, const Key& tag)
{
    // Built once on the first call; C++ makes the initialization of a function-local static happen
    // only once, even with concurrent callers.
    static const Index index;
    return index.find(section, tag);
}
