#include "profile/ProfileFile.h"

#include "platform/base/CrtHelpers.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// ---- Writing ----

// Builds the file text. Everything is composed with "\n" and each "\n" becomes
// CR LF at the end, as a file written in text mode has it.
class Composer {
public:
    explicit Composer(const ProfileFile::Sink& sink)
        : m_sink(sink)
    {
        m_out.reserve(kPiece + 4096);
    }
    void text(std::string_view t) { appendText(t); }
    void setting(std::string_view tag, const CString& value)
    {
        if (!value.IsEmpty())
            entry(tag, value.View());
    }
    void number(std::string_view tag, LONG value)
    {
        char digits[16];
        int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
        entry(tag, std::string_view(digits, static_cast<std::size_t>(n)));
    }
    void list(std::string_view tag, const CStringArray& values)
    {
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            entry(tag, values[i].View());
    }
    bool finish()
    {
        if (m_ok && !m_out.empty())
            m_ok = m_sink(m_out);
        m_out.clear();
        return m_ok;
    }

private:
    static constexpr std::size_t kPiece = 256 * 1024;
    void maybeFlush()
    {
        if (m_out.size() < kPiece)
            return;
        if (m_ok)
            m_ok = m_sink(m_out);
        m_out.clear();
    }

    void entry(std::string_view tag, std::string_view value)
    {
        m_out += '<';
        m_out += tag;
        m_out += '>';
        appendText(value);
        m_out += "\r\n";
        maybeFlush();
    }
    // Each "\n" becomes CR LF, as in a file written in text mode; a value read
    // from a file never holds one, but one set by other code might.
    void appendText(std::string_view t)
    {
        for (;;) {
            std::size_t nl = t.find('\n');
            if (nl == std::string_view::npos) {
                // A long value goes out in pieces too.
                while (t.size() > kPiece) {
                    m_out += t.substr(0, kPiece);
                    t.remove_prefix(kPiece);
                    maybeFlush();
                }
                m_out += t;
                return;
            }
            m_out += t.substr(0, nl);
            m_out += "\r\n";
            t.remove_prefix(nl + 1);
            maybeFlush();
        }
    }
    const ProfileFile::Sink& m_sink;
    std::string m_out;
    bool m_ok = true;
};

// ---- Reading ----

// The text between '<' and the first '>' at the start of a line, in lower
// case: a line "begins with" a tag exactly when this equals it, since no tag
// holds a '>'. Longer names than any tag give nothing.
bool tagOf(std::string_view line, char (&buf)[32], std::string_view& tag, std::size_t& valueStart)
{
    if (line.empty() || line[0] != '<')
        return false;
    std::size_t close = line.find('>', 1);
    if (close == std::string_view::npos || close - 1 >= sizeof buf)
        return false;
    for (std::size_t i = 1; i < close; ++i) {
        char c = line[i];
        buf[i - 1] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    tag = std::string_view(buf, close - 1);
    valueStart = close + 1;
    return true;
}

LONG addSaturating(LONG a, LONG b)
{
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<LONG>(sum);
}

}  // namespace

std::string ProfileFile::Compose(const ProfileDocument& doc)
{
    std::string out;
    Compose(doc, [&out](std::string_view bytes) {
        out += bytes;
        return true;
    });
    return out;
}

bool ProfileFile::Compose(const ProfileDocument& d, const Sink& sink)
{
    Composer c(sink);
    c.text("<config>\n");
    c.text("\n// General settings\n");
    c.setting("apptitle", d.m_strAppTitle);
    c.setting("startpage", d.m_strStartPage);
    c.setting("updatetext", d.m_strUpdateText);
    c.setting("sessiontext", d.m_strSessionText);
    c.setting("tracking", d.m_strTracking);
    c.setting("background", d.m_strBackground);
    c.setting("selection", d.m_strSelection);
    c.setting("startpage", d.m_strStartPage);  // the browser reads it here too
    c.setting("tab:addlogin1", d.m_strTabAddLogin1);
    c.setting("tab:addlogin2", d.m_strTabAddLogin2);
    c.setting("tab:download1", d.m_strTabDownload1);
    c.setting("tab:download2", d.m_strTabDownload2);
    c.setting("tab:download3", d.m_strTabDownload3);

    c.text("\n// Font settings\n");
    c.setting("fontface", d.m_strFontFace);
    if (d.m_nFontHeight >= 0 && d.m_nFontHeight <= 47)
        c.number("fontheight", d.m_nFontHeight);
    if (d.m_nFontWidth >= 0)
        c.number("fontwidth", d.m_nFontWidth);
    if (d.m_nFontStyle >= 0)
        c.number("fontstyle", d.m_nFontStyle);

    c.text("\n// Toolbar settings\n");
    if (d.m_nToolbarsBrowser >= 0)
        c.number("toolbars:browser", d.m_nToolbarsBrowser);
    if (d.m_nToolbarsTabs >= 0)
        c.number("toolbars:tabs", d.m_nToolbarsTabs);

    c.text("\n// Button settings\n");
    c.setting("buttontext-submit", d.m_strButtonTextSubmit);
    c.list("button", d.m_arrButton);
    c.list("buttontext", d.m_arrButtonText);
    c.list("buttonicon", d.m_arrButtonIcon);
    if (d.m_nBlockLevel >= 0 && d.m_nBlockLevel <= 3) {
        c.text("\n//Popup Blocker Settings\n");
        c.number("blocklevel", d.m_nBlockLevel);
    }
    c.list("blockericon", d.m_arrBlockerIcon);
    c.list("blockertext", d.m_arrBlockerText);
    c.setting("blockertext-000", d.m_strBlockerText000);

    c.text("\n// Sidebar settings\n");
    c.setting("application", d.m_strApplication);
    c.list("sidebaricon", d.m_arrSidebarIcon);
    c.list("sidebartext", d.m_arrSidebarText);
    c.text("\n</config>\n");

    c.text("\n<sponsor>\n\n");
    c.setting("source", d.m_strSource);
    c.setting("headlinelink", d.m_strHeadlineLink);
    c.setting("headline", d.m_strHeadline);
    if (d.m_nImageHeight >= 25 && d.m_nImageHeight <= 48)
        c.number("imageheight", d.m_nImageHeight);
    if (d.m_nImageWidth >= 25 && d.m_nImageWidth <= 128)
        c.number("imagewidth", d.m_nImageWidth);
    c.setting("linkheader", d.m_strLinkHeader);
    c.list("link", d.m_arrLink);
    c.list("title", d.m_arrTitle);
    c.text("\n</sponsor>\n");
    return c.finish();
}

void ProfileFile::ReadLine(std::string_view line)
{
    // White space is ASCII, and an ASCII byte is always a character of its
    // own, so trimming bytes never cuts a character.
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!line.empty() && white(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && white(line.back()))
        line.remove_suffix(1);
    char buf[32];
    std::string_view tag;
    std::size_t valueStart = 0;
    if (!tagOf(line, buf, tag, valueStart))
        return;
    // Markers: an opening marker takes the whole line; a closing one lets the
    // line go on, though no tag begins with "</".
    if (tag == "config") {
        m_inConfig = true;
        return;
    }
    if (tag == "/config")
        m_inConfig = false;
    if (tag == "sponsor") {
        m_inSponsor = true;
        return;
    }
    if (tag == "/sponsor")
        m_inSponsor = false;

    if (m_inConfig == m_inSponsor)
        return;  // outside both sections, or inside both at once
    std::string_view value = line.substr(valueStart);
    if (m_inConfig)
        applyConfig(tag, value);
    else
        applySponsor(tag, value);
}

void ProfileFile::applyConfig(std::string_view tag, std::string_view value)
{
    ProfileDocument& d = m_doc;
    struct TextTag {
        std::string_view tag;
        CString ProfileDocument::*member;
    };
    static const TextTag texts[] = {
        {"startpage", &ProfileDocument::m_strStartPage},
        {"tracking", &ProfileDocument::m_strTracking},
        {"background", &ProfileDocument::m_strBackground},
        {"selection", &ProfileDocument::m_strSelection},
        {"tab:addlogin1", &ProfileDocument::m_strTabAddLogin1},
        {"tab:addlogin2", &ProfileDocument::m_strTabAddLogin2},
        {"tab:download1", &ProfileDocument::m_strTabDownload1},
        {"tab:download2", &ProfileDocument::m_strTabDownload2},
        {"tab:download3", &ProfileDocument::m_strTabDownload3},
        {"buttontext-submit", &ProfileDocument::m_strButtonTextSubmit},
        {"fontface", &ProfileDocument::m_strFontFace},
        {"application", &ProfileDocument::m_strApplication},
        {"blockertext-000", &ProfileDocument::m_strBlockerText000},
        {"updatetext", &ProfileDocument::m_strUpdateText},
        {"sessiontext", &ProfileDocument::m_strSessionText},
    };
    struct ListTag {
        std::string_view tag;
        CStringArray ProfileDocument::*member;
    };
    static const ListTag lists[] = {
        {"button", &ProfileDocument::m_arrButton},
        {"buttontext", &ProfileDocument::m_arrButtonText},
        {"buttonicon", &ProfileDocument::m_arrButtonIcon},
        {"buttonsize", &ProfileDocument::m_arrButtonSize},
        {"blockericon", &ProfileDocument::m_arrBlockerIcon},
        {"blockertext", &ProfileDocument::m_arrBlockerText},
        {"sidebaricon", &ProfileDocument::m_arrSidebarIcon},
        {"sidebartext", &ProfileDocument::m_arrSidebarText},
    };
    struct NumberTag {
        std::string_view tag;
        LONG ProfileDocument::*member;
    };
    static const NumberTag numbers[] = {
        {"fontstyle", &ProfileDocument::m_nFontStyle},
        {"fontheight", &ProfileDocument::m_nFontHeight},
        {"fontwidth", &ProfileDocument::m_nFontWidth},
        {"blocklevel", &ProfileDocument::m_nBlockLevel},
    };

    if (tag == "apptitle") {
        // Counted in characters: a multi-byte character is never cut.
        d.m_strAppTitle = CString(value).Left(ProfileDocument::kAppTitleReadLength);
        return;
    }
    for (const auto& t : texts) {
        if (t.tag == tag) {
            (d.*t.member).SetString(value.data(), static_cast<int>(value.size()));
            return;
        }
    }
    for (const auto& l : lists) {
        if (l.tag == tag) {
            (d.*l.member).Add(CString(value));
            return;
        }
    }
    for (const auto& n : numbers) {
        if (n.tag == tag) {
            d.*n.member = corvane::crt::Atoi(value);
            return;
        }
    }
    // Several toolbar lines add up; the sum stops at the ends of the range
    // instead of overflowing.
    if (tag == "toolbars:browser")
        d.m_nToolbarsBrowser = addSaturating(d.m_nToolbarsBrowser, corvane::crt::Atoi(value));
    else if (tag == "toolbars:tabs")
        d.m_nToolbarsTabs = addSaturating(d.m_nToolbarsTabs, corvane::crt::Atoi(value));
}

void ProfileFile::applySponsor(std::string_view tag, std::string_view value)
{
    ProfileDocument& d = m_doc;
    if (tag == "source")
        d.m_strSource = CString(value);
    else if (tag == "headlinelink")
        d.m_strHeadlineLink = CString(value);
    else if (tag == "headline")
        d.m_strHeadline = CString(value);
    else if (tag == "linkheader")
        d.m_strLinkHeader = CString(value);
    else if (tag == "link")
        d.m_arrLink.Add(CString(value));
    else if (tag == "title")
        d.m_arrTitle.Add(CString(value));
    else if (tag == "imageheight" || tag == "imagewidth") {
        int v = corvane::crt::Atoi(value);
        bool height = tag == "imageheight";
        int max = height ? 48 : 128;
        if (v >= 25 && v <= max)
            (height ? d.m_nImageHeight : d.m_nImageWidth) = v;
    }
}
