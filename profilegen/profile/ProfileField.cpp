#include "profile/ProfileField.h"

#include <array>
#include <climits>
#include <cstring>
#include <vector>

namespace {

using D = ProfileDocument;
using F = ProfileField;
using K = ProfileField::Kind;
using S = ProfileField::Section;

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

// A tag of up to 24 bytes as three 8-byte words and its length: its first 8
// bytes, its last 8 and the 8 after the first, zero where the tag is shorter.
// Two tags are equal exactly when their keys are; comparing keys costs a few
// integer compares where memcmp calls were most of the lookup's time.
struct Key {
    std::uint64_t first = 0, last = 0, middle = 0;
    std::size_t length = 0;
    static constexpr std::size_t kLongest = 24;

    explicit Key(std::string_view tag) : length(tag.size())
    {
        if (length >= 8) {
            std::memcpy(&first, tag.data(), 8);
            std::memcpy(&last, tag.data() + length - 8, 8);
        } else {
            std::memcpy(&first, tag.data(), length);
        }
        if (length > 16)
            std::memcpy(&middle, tag.data() + 8, 8);
    }
    bool operator==(const Key&) const = default;
};

// Rows by section and tag length: a line is matched against the few tags of
// its length instead of all of them.
struct Index {
    struct Entry {
        Key key;
        const F* field;
    };
    std::array<std::array<std::vector<Entry>, Key::kLongest + 1>, 2> rows;
    Index()
    {
        for (const F& f : kFields) {
            if (f.kind == K::Heading || f.repeat)
                continue;
            rows[static_cast<std::size_t>(f.section)].at(f.tag.size()).push_back({Key(f.tag), &f});
        }
    }
};

}  // namespace

std::span<const ProfileField> ProfileField::All() { return kFields; }

const ProfileField* ProfileField::Find(Section section, std::string_view tag)
{
    static const Index index;
    if (tag.size() > Key::kLongest)
        return nullptr;
    const Key key(tag);
    for (const Index::Entry& e : index.rows[static_cast<std::size_t>(section)][tag.size()])
        if (e.key == key)
            return e.field;
    return nullptr;
}
