/*
 * Tests that the profile record reads, writes and saves correctly through real files. Each test
 * works in its own folder made by TempDir and removed when it goes out of scope. readBytes runs
 * raw bytes through ReadProfileFile into a fresh record, and dump flattens a whole record into one
 * string so that two records compare with a single equality. fullRecord supplies a record in which
 * every number is in its write range and every written list has entries. The save tests mount a
 * small tmpfs, or lower the file size limit, to make each step of a save fail, then check the old
 * file and the folder.
 */
#include "profile/ProfileDocument.h"
#include "profile/ProfileField.h"
#include "profile/ProfileFile.h"
#include "RequiredInput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Owns one fresh folder under the system temporary directory; the destructor unmounts it if
// mountTmpfs succeeded and then removes it with everything in it.
struct TempDir {
    fs::path path;
    // Set only by a successful mountTmpfs, so the destructor never unmounts a folder that was not
    // mounted.
    bool mounted = false;
    TempDir()
    {
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why a writable
        // std::string is passed through data().
        std::string pattern = (fs::temp_directory_path() / "profile-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // The tmpfs comes off first: while it sits on the folder, the folder is a mount point and
        // cannot be removed.
        if (mounted)
            umount(path.c_str());
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        fs::remove_all(path, ec);
    }
    // A small tmpfs over the folder; false where the host does not allow it.
    bool mountTmpfs(const char* options)
    {
        // Options such as size=64k or nr_inodes=2 cap the bytes or the number of files the folder
        // can hold. Mounting needs privileges that many hosts lack, so callers fall back or skip
        // when this returns false.
        mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
    std::string file(const char* name) const { return (path / name).string(); }
    // The save tests expect 1 here: only the profile is left, with no temporary file beside it.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

std::string slurp(const std::string& p)
{
    // Binary mode keeps CR LF pairs as they are, so the comparisons are byte for byte; a missing
    // file reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before the
// caller reads the file back.
void spit(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

ProfileDocument readBytes(const std::string& bytes)
{
    // Each call gets its own folder, so the fixed name p.txt never collides between calls.
    TempDir dir;
    spit(dir.file("p.txt"), bytes);
    ProfileDocument doc;
    doc.ReadProfileFile(dir.file("p.txt").c_str());
    return doc;
}

std::vector<std::string> items(const CStringArray& a)
{
    // Plain std::string vectors let EXPECT_EQ compare lists and print them on failure.
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].View());
    return out;
}

// Everything a record holds, for comparing two records.
std::string dump(const ProfileDocument& d)
{
    std::ostringstream s;
    // Brackets around each text and braces around each list make empty values and entry boundaries
    // visible: a list holding "a" and "" dumps as {[a][]}, which differs from a list holding just
    // "a".
    for (const CString* t :
         {&d.m_strAppTitle,     &d.m_strStartPage,        &d.m_strUpdateText,     &d.m_strSessionText,
          &d.m_strTracking,     &d.m_strBackground,       &d.m_strSelection,      &d.m_strTabAddLogin1,
          &d.m_strTabAddLogin2, &d.m_strTabDownload1,     &d.m_strTabDownload2,   &d.m_strTabDownload3,
          &d.m_strFontFace,     &d.m_strButtonTextSubmit, &d.m_strBlockerText000, &d.m_strApplication,
          &d.m_strSource,       &d.m_strHeadlineLink,     &d.m_strHeadline,       &d.m_strLinkHeader})
        s << '[' << t->View() << ']';
    // The semicolons keep neighbouring numbers apart, so 1 followed by 23 does not dump the same
    // as 12 followed by 3.
    for (LONG n : {d.m_nFontHeight, d.m_nFontWidth, d.m_nFontStyle, d.m_nToolbarsBrowser, d.m_nToolbarsTabs,
                   d.m_nBlockLevel, d.m_nImageHeight, d.m_nImageWidth})
        s << n << ';';
    // m_arrButton and m_arrButtonSize are included, so a reset or a load that treats them
    // differently shows up.
    for (const CStringArray* a :
         {&d.m_arrButton, &d.m_arrButtonText, &d.m_arrButtonIcon, &d.m_arrButtonSize, &d.m_arrBlockerIcon,
          &d.m_arrBlockerText, &d.m_arrSidebarIcon, &d.m_arrSidebarText, &d.m_arrLink, &d.m_arrTitle}) {
        s << '{';
        for (const auto& e : items(*a))
            s << '[' << e << ']';
        s << '}';
    }
    return s.str();
}

// A record with every setting in range and every list holding entries.
ProfileDocument fullRecord()
{
    ProfileDocument d;
    d.m_strAppTitle = "Corvane";
    d.m_strStartPage = "http://start.example/";
    d.m_strUpdateText = "update";
    d.m_strSessionText = "session";
    d.m_strTracking = "http://track.example/";
    d.m_strBackground = "RGB(46,139,87)";
    d.m_strSelection = "RGB(10,36,106)";
    d.m_strTabAddLogin1 = "al1";
    d.m_strTabAddLogin2 = "al2";
    d.m_strTabDownload1 = "dl1";
    d.m_strTabDownload2 = "dl2";
    d.m_strTabDownload3 = "dl3";
    d.m_strFontFace = "Tahoma";
    d.m_strButtonTextSubmit = "Go";
    d.m_strBlockerText000 = "Blocked";
    d.m_strApplication = "http://pane.example/";
    d.m_strSource = "http://source.example/";
    d.m_strHeadlineLink = "http://headline.example/";
    d.m_strHeadline = "Sponsor";
    d.m_strLinkHeader = "Links";
    d.m_nFontHeight = 12;
    d.m_nFontWidth = 7;
    // 1010 is Bold (1000) plus Underline (10) in FontStyleCode.
    d.m_nFontStyle = 1010;
    // 21020 decodes, from the ten-thousands digit down, to Navigation Hide, Sponsor Show, Search
    // default and Print Hide, using the browser rows that the codes test uses.
    d.m_nToolbarsBrowser = 21020;
    d.m_nToolbarsTabs = 1000010;
    // 3 is the top of the 0 to 3 range in which blocklevel is written; 32 and 100 below sit inside
    // the image ranges 25 to 48 and 25 to 128.
    d.m_nBlockLevel = 3;
    d.m_nImageHeight = 32;
    d.m_nImageWidth = 100;
    d.m_arrButton.Add("b0");
    // An empty entry is kept and written as a bare tag, "<button>\r\n", so the list's length
    // survives a round trip.
    d.m_arrButton.Add("");
    d.m_arrButtonText.Add("Back");
    d.m_arrButtonText.Add("");
    d.m_arrButtonIcon.Add("back.png");
    d.m_arrBlockerIcon.Add("1.png");
    d.m_arrBlockerIcon.Add("");
    d.m_arrBlockerText.Add("Allow Popups");
    d.m_arrSidebarIcon.Add("s.png");
    d.m_arrSidebarText.Add("Pane");
    d.m_arrLink.Add("http://l1/");
    d.m_arrLink.Add("http://l2/");
    d.m_arrTitle.Add("T1");
    d.m_arrTitle.Add("T2");
    return d;
}

// What a record straight after a reset writes: every heading, and only those numbers whose not-set
// values fall in their write ranges, toolbars 0 and blocklevel 2. Font numbers at -1 and image
// sizes at 24 are left out.
const char kResetFile[] = "<config>\r\n"
                          "\r\n// General settings\r\n"
                          "\r\n// Font settings\r\n"
                          "\r\n// Toolbar settings\r\n"
                          "<toolbars:browser>0\r\n"
                          "<toolbars:tabs>0\r\n"
                          "\r\n// Button settings\r\n"
                          "\r\n//Popup Blocker Settings\r\n"
                          "<blocklevel>2\r\n"
                          "\r\n// Sidebar settings\r\n"
                          "\r\n</config>\r\n"
                          "\r\n<sponsor>\r\n\r\n"
                          "\r\n</sponsor>\r\n";

}  // namespace

TEST(ProfileDocument, ResetSettingsKeepsOnlyTheButtonList)
{
    // Starting from the full record shows that every field is cleared, not only fields that were
    // already empty.
    ProfileDocument d = fullRecord();
    d.m_arrButtonSize.Add("16");
    d.ResetSettings();
    ProfileDocument fresh;
    // The fresh record is given the same two button entries because ResetSettings keeps
    // m_arrButton.
    fresh.m_arrButton.Add("b0");
    fresh.m_arrButton.Add("");
    EXPECT_EQ(dump(d), dump(fresh));
    // Both records go through ResetSettings, so the dump comparison alone would still pass with
    // wrong not-set values; these lines pin the values themselves.
    EXPECT_EQ(d.m_nFontHeight, -1);
    EXPECT_EQ(d.m_nFontWidth, -1);
    EXPECT_EQ(d.m_nFontStyle, -1);
    EXPECT_EQ(d.m_nToolbarsBrowser, 0);
    EXPECT_EQ(d.m_nToolbarsTabs, 0);
    EXPECT_EQ(d.m_nBlockLevel, 2);
    EXPECT_EQ(d.m_nImageHeight, 24);
    EXPECT_EQ(d.m_nImageWidth, 24);
    EXPECT_TRUE(d.m_strAppTitle.IsEmpty());
}

TEST(ProfileWriter, ResetRecordLayoutByteForByte)
{
    TempDir dir;
    ProfileDocument d;
    d.WriteProfileFile(dir.file("p.txt").c_str());
    EXPECT_EQ(slurp(dir.file("p.txt")), kResetFile);
}

TEST(ProfileWriter, FullRecordOrder)
{
    // startpage appears twice, after apptitle and again after selection. Both lines carry the same
    // value, and a later text line replaces an earlier one on reading, so the repeat does not
    // change what is read back.
    std::string expected = "<config>\r\n"
                           "\r\n// General settings\r\n"
                           "<apptitle>Corvane\r\n"
                           "<startpage>http://start.example/\r\n"
                           "<updatetext>update\r\n"
                           "<sessiontext>session\r\n"
                           "<tracking>http://track.example/\r\n"
                           "<background>RGB(46,139,87)\r\n"
                           "<selection>RGB(10,36,106)\r\n"
                           "<startpage>http://start.example/\r\n"
                           "<tab:addlogin1>al1\r\n<tab:addlogin2>al2\r\n"
                           "<tab:download1>dl1\r\n<tab:download2>dl2\r\n<tab:download3>dl3\r\n"
                           "\r\n// Font settings\r\n"
                           "<fontface>Tahoma\r\n<fontheight>12\r\n<fontwidth>7\r\n<fontstyle>1010\r\n"
                           "\r\n// Toolbar settings\r\n"
                           "<toolbars:browser>21020\r\n<toolbars:tabs>1000010\r\n"
                           "\r\n// Button settings\r\n"
                           "<buttontext-submit>Go\r\n"
                           "<button>b0\r\n<button>\r\n"
                           "<buttontext>Back\r\n<buttontext>\r\n"
                           "<buttonicon>back.png\r\n"
                           "\r\n//Popup Blocker Settings\r\n<blocklevel>3\r\n"
                           "<blockericon>1.png\r\n<blockericon>\r\n"
                           "<blockertext>Allow Popups\r\n"
                           "<blockertext-000>Blocked\r\n"
                           "\r\n// Sidebar settings\r\n"
                           "<application>http://pane.example/\r\n"
                           "<sidebaricon>s.png\r\n<sidebartext>Pane\r\n"
                           "\r\n</config>\r\n"
                           "\r\n<sponsor>\r\n\r\n"
                           "<source>http://source.example/\r\n"
                           "<headlinelink>http://headline.example/\r\n"
                           "<headline>Sponsor\r\n"
                           "<imageheight>32\r\n<imagewidth>100\r\n"
                           "<linkheader>Links\r\n"
                           "<link>http://l1/\r\n<link>http://l2/\r\n"
                           "<title>T1\r\n<title>T2\r\n"
                           "\r\n</sponsor>\r\n";
    ProfileDocument d = fullRecord();
    d.m_arrButtonSize.Add("16");  // read but never written
    EXPECT_EQ(ProfileFile::Compose(d), expected);
}

TEST(ProfileWriter, NumbersOnlyInTheirRanges)
{
    // Each case sets a single number on a fresh record through a pointer to member, so one loop
    // covers fields of both sections.
    struct Case {
        LONG ProfileDocument::*member;
        LONG value;
        const char* tag;
        bool written;
    } cases[] = {
        {&ProfileDocument::m_nFontHeight, 0, "fontheight", true},
        {&ProfileDocument::m_nFontHeight, 47, "fontheight", true},
        {&ProfileDocument::m_nFontHeight, 48, "fontheight", false},
        {&ProfileDocument::m_nFontHeight, -1, "fontheight", false},
        {&ProfileDocument::m_nFontWidth, 100000, "fontwidth", true},
        {&ProfileDocument::m_nFontWidth, -1, "fontwidth", false},
        {&ProfileDocument::m_nFontStyle, 0, "fontstyle", true},
        {&ProfileDocument::m_nToolbarsBrowser, -5, "toolbars:browser", false},
        {&ProfileDocument::m_nToolbarsTabs, 2222220, "toolbars:tabs", true},
        {&ProfileDocument::m_nImageHeight, 24, "imageheight", false},
        {&ProfileDocument::m_nImageHeight, 25, "imageheight", true},
        {&ProfileDocument::m_nImageHeight, 48, "imageheight", true},
        {&ProfileDocument::m_nImageHeight, 49, "imageheight", false},
        {&ProfileDocument::m_nImageWidth, 128, "imagewidth", true},
        {&ProfileDocument::m_nImageWidth, 129, "imagewidth", false},
    };
    for (const auto& c : cases) {
        ProfileDocument d;
        d.*c.member = c.value;
        std::string out = ProfileFile::Compose(d);
        // The expected line is built from the value itself, so a number written in some other form
        // does not count as written.
        std::string line = "<" + std::string(c.tag) + ">" + std::to_string(c.value) + "\r\n";
        EXPECT_EQ(out.find(line) != std::string::npos, c.written) << line;
        if (!c.written) {
            // An unwritten number must leave out its whole line, not appear with some other value.
            EXPECT_EQ(out.find("<" + std::string(c.tag) + ">"), std::string::npos) << line;
        }
    }
    // A block level outside 0 to 3 drops the comment and the line, not the lists.
    for (LONG level : {-1, 4}) {
        ProfileDocument d;
        d.m_nBlockLevel = level;
        d.m_arrBlockerText.Add("x");
        std::string out = ProfileFile::Compose(d);
        EXPECT_EQ(out.find("Popup Blocker"), std::string::npos);
        EXPECT_EQ(out.find("<blocklevel>"), std::string::npos);
        EXPECT_NE(out.find("<blockertext>x\r\n"), std::string::npos);
    }
}

// Section markers and tags match without regard to case, and a later text line replaces an earlier
// one, even when its value is empty. White space before the tag and at the line's end is trimmed,
// but blanks right after the tag stay: "  \t<fontface>  two  words \t" gives "  two  words". A
// marker needs its closing '>'; text after the marker is not read as a tag.
TEST(ProfileReader, SectionAndTagRules)
{
    struct Case {
        const char* file;
        // A plain function pointer, to which every capture-less lambda in the table converts; each
        // case reads back one field as text.
        std::string (*field)(const ProfileDocument&);
        const char* value;
    } cases[] = {
        // Lines outside both sections, and while both are open, carry nothing.
        {"<apptitle>out\r\n<config>\r\n<apptitle>in\r\n", [](auto& d) { return d.m_strAppTitle.Bytes(); }, "in"},
        {"<config>\r\n<sponsor>\r\n<apptitle>both\r\n", [](auto& d) { return d.m_strAppTitle.Bytes(); }, ""},
        {"<config>\r\n</config>\r\n<apptitle>after\r\n", [](auto& d) { return d.m_strAppTitle.Bytes(); }, ""},
        // Tags of the other section are ignored.
        {"<config>\r\n<headline>h\r\n", [](auto& d) { return d.m_strHeadline.Bytes(); }, ""},
        {"<sponsor>\r\n<fontface>f\r\n", [](auto& d) { return d.m_strFontFace.Bytes(); }, ""},
        {"<sponsor>\r\n<HEADLINE>h\r\n", [](auto& d) { return d.m_strHeadline.Bytes(); }, "h"},
        // Case, blanks inside, white space at the ends.
        {"<CONFIG>\r\n<FontFace>Arial\r\n", [](auto& d) { return d.m_strFontFace.Bytes(); }, "Arial"},
        {"<config>\n  \t<fontface>  two  words \t\r\n", [](auto& d) { return d.m_strFontFace.Bytes(); },
         "  two  words"},
        {"<config>\n<fontface>x\n<fontface>\n", [](auto& d) { return d.m_strFontFace.Bytes(); }, ""},
        // Tags longer than a word, and bytes next to the letters that are no letters.
        {"<config>\n<ButtonText-SUBMIT>go\n", [](auto& d) { return d.m_strButtonTextSubmit.Bytes(); }, "go"},
        // The same tags on lines long enough to be read a word at a time: one
        // ending inside its third word, one ending right at a word's end.
        {"<config>\n<ButtonText-SUBMIT>a value long enough for whole words\n",
         [](auto& d) { return d.m_strButtonTextSubmit.Bytes(); }, "a value long enough for whole words"},
        {"<config>\n<TOOLBARS:browser>5\n<toolbars:BROWSER>2 and a tail that makes the line long\n",
         [](auto& d) { return std::to_string(d.m_nToolbarsBrowser); }, "7"},
        // Names at and past the longest a lookup takes are no tags.
        {"<config>\n<fontfacefontfacefontface>x\n<fontfacefontfacefontfacef>long enough for words\n",
         [](auto& d) { return d.m_strFontFace.Bytes(); }, ""},
        {"<config>\n<FONTFAC\xC5>no\n<@fontface>no\n<fontface[>no\n", [](auto& d) { return d.m_strFontFace.Bytes(); },
         ""},
        // More text after the marker still opens the section.
        {"<config>junk<fontface>no\n<fontface>yes", [](auto& d) { return d.m_strFontFace.Bytes(); }, "yes"},
        {"<config\n<fontface>no\n", [](auto& d) { return d.m_strFontFace.Bytes(); }, ""},
        {"<config>\n<fontface\n<font>x\n", [](auto& d) { return d.m_strFontFace.Bytes(); }, ""},
        // apptitle keeps its first 30 characters, counted as UTF-8 characters.
        {"<config>\n<apptitle>0123456789012345678901234567890123456789\n",
         [](auto& d) { return d.m_strAppTitle.Bytes(); }, "012345678901234567890123456789"},
        {"<config>\n<apptitle>\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xC3\xA9\n",
         [](auto& d) { return d.m_strAppTitle.Bytes(); },
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC"},
    };
    // The last case keeps 29 two-byte characters plus one three-byte character, 61 bytes in all,
    // so the apptitle cut stops before the 31st character rather than at a byte count.
    for (const auto& c : cases)
        EXPECT_EQ(c.field(readBytes(c.file)), c.value) << c.file;
}

// Walks the field table itself, so every tagged row is checked without being named here. Find must
// return the row's own entry in its own section and nothing in the other section.
TEST(ProfileReader, EveryRowIsFoundByItsTagInItsSectionOnly)
{
    using Section = ProfileField::Section;
    int rows = 0;
    for (const ProfileField& f : ProfileField::All()) {
        if (f.kind == ProfileField::Kind::Heading || f.repeat)
            continue;
        auto key = ProfileField::Key::Of(f.tag);
        ASSERT_TRUE(key) << f.tag;
        EXPECT_EQ(ProfileField::Find(f.section, *key), &f) << f.tag;
        Section other = f.section == Section::Config ? Section::Sponsor : Section::Config;
        EXPECT_EQ(ProfileField::Find(other, *key), nullptr) << f.tag;
        ++rows;
    }
    // More than 30 rows guards against All() returning a near-empty table, with which the loop
    // above would pass having checked almost nothing.
    EXPECT_GT(rows, 30);
    // Empty names and near misses of real tags, one letter short or one letter too many, must find
    // no row; a lookup by prefix would fail here.
    for (const char* absent : {"", "b", "buttontex", "buttontextx", "linkheade", "startpage2"})
        EXPECT_EQ(ProfileField::Find(Section::Config, *ProfileField::Key::Of(absent)), nullptr) << absent;
}

// Toolbar lines add to what is already there and stop at the LONG limits (10000 + 100 gives 10100;
// 2147483647 + 5 stays 2147483647), while other numbers take the last line. A number may have
// leading blanks and a sign and ends at the first non-digit (" -12px" gives -12). Text without
// digits gives 0, and a value that is too large gives 2147483647. An image size outside its range
// leaves the earlier value: 30 then 49 stays 30, and 129 alone keeps the default of 24.
TEST(ProfileReader, NumbersAndRanges)
{
    struct Case {
        const char* file;
        LONG ProfileDocument::*member;
        LONG value;
    } cases[] = {
        {"<config>\n<toolbars:browser>10000\n<toolbars:browser>100\n", &ProfileDocument::m_nToolbarsBrowser, 10100},
        {"<config>\n<toolbars:tabs>2147483647\n<toolbars:tabs>5\n", &ProfileDocument::m_nToolbarsTabs, 2147483647},
        {"<config>\n<toolbars:tabs>-2147483648\n<toolbars:tabs>-5\n", &ProfileDocument::m_nToolbarsTabs,
         -2147483647 - 1},
        {"<config>\n<fontheight> -12px\n", &ProfileDocument::m_nFontHeight, -12},
        {"<config>\n<fontwidth>x\n", &ProfileDocument::m_nFontWidth, 0},
        {"<config>\n<fontstyle>99999999999\n", &ProfileDocument::m_nFontStyle, 2147483647},
        {"<config>\n<blocklevel>3\n<blocklevel>1\n", &ProfileDocument::m_nBlockLevel, 1},
        {"<sponsor>\n<imageheight>24\n", &ProfileDocument::m_nImageHeight, 24},
        {"<sponsor>\n<imageheight>25\n", &ProfileDocument::m_nImageHeight, 25},
        {"<sponsor>\n<imageheight>48\n", &ProfileDocument::m_nImageHeight, 48},
        {"<sponsor>\n<imageheight>30\n<imageheight>49\n", &ProfileDocument::m_nImageHeight, 30},
        {"<sponsor>\n<imagewidth>128\n", &ProfileDocument::m_nImageWidth, 128},
        {"<sponsor>\n<imagewidth>129\n", &ProfileDocument::m_nImageWidth, 24},
    };
    // Each case reads into a fresh record, so untouched numbers keep their not-set values, which
    // the imagewidth 129 case relies on.
    for (const auto& c : cases)
        EXPECT_EQ(readBytes(c.file).*c.member, c.value) << c.file;
}

TEST(ProfileReader, ListsKeepFileOrderAndAddUp)
{
    std::string file = "<config>\r\n";
    for (int i = 0; i < 10; ++i)
        file += "<buttontext>t" + std::to_string(i) + "\r\n";
    // Titles and links are interleaved, and a buttonsize line sits between the buttons, to show
    // that each tag fills only its own list.
    file +=
        "<button>b0\r\n<buttonsize>16\r\n<button>\r\n</config>\r\n<sponsor>\r\n<title>T1\r\n<link>L1\r\n<title>T2\r\n";
    TempDir dir;
    spit(dir.file("p.txt"), file);
    ProfileDocument d;
    d.ReadProfileFile(dir.file("p.txt").c_str());
    EXPECT_EQ(d.m_arrButtonText.GetSize(), 10);
    EXPECT_EQ(d.m_arrButtonText[9], "t9");
    // The bare "<button>" line adds an empty entry rather than being skipped.
    EXPECT_EQ(items(d.m_arrButton), (std::vector<std::string>{"b0", ""}));
    EXPECT_EQ(items(d.m_arrTitle), (std::vector<std::string>{"T1", "T2"}));

    d.ReadProfileFile(dir.file("p.txt").c_str());  // without a reset every list doubles
    EXPECT_EQ(d.m_arrButtonText.GetSize(), 20);
    // The button list doubles too: a load adds to m_arrButton, which is why callers empty it
    // before loading.
    EXPECT_EQ(d.m_arrButton.GetSize(), 4);

    // All links before all titles, whatever the file's order; buttonsize is gone.
    std::string out = ProfileFile::Compose(d);
    // The last link is compared with the first title: every link line comes before every title
    // line in the output.
    EXPECT_LT(out.rfind("<link>"), out.find("<title>"));
    EXPECT_EQ(out.find("buttonsize"), std::string::npos);
}

// Every path here must leave the record unchanged. ReadProfileFile checks for a regular file
// before opening, so the FIFO is never opened and /dev/zero is never read. An open for reading on
// the FIFO would block until a writer came, and /dev/zero never ends, so a hang here means that
// check failed.
TEST(ProfileReader, MissingOrUnreadableFileLeavesRecord)
{
    TempDir dir;
    ProfileDocument d = fullRecord();
    std::string before = dump(d);
    d.ReadProfileFile(dir.file("missing.txt").c_str());
    d.ReadProfileFile("");
    d.ReadProfileFile(dir.path.c_str());  // a folder
    // Neither waited on nor read without end.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    d.ReadProfileFile(dir.file("fifo").c_str());
    d.ReadProfileFile("/dev/zero");
    EXPECT_EQ(dump(d), before);
}

TEST(ProfileRoundTrip, WrittenRecordReadsBack)
{
    TempDir dir;
    ProfileDocument d = fullRecord();
    // These are values the reader changes: trailing blanks are trimmed, apptitle is cut to 30
    // characters ("A name that is longer than thi" is exactly 30), and a font height of 48 is
    // outside 0 to 47, so it is not written and reads back as -1.
    d.m_strHeadline = "trailing  ";
    d.m_strAppTitle = "A name that is longer than thirty characters";
    d.m_nFontHeight = 48;  // not written: comes back as its default
    d.WriteProfileFile(dir.file("p.txt").c_str());

    ProfileDocument back;
    back.ReadProfileFile(dir.file("p.txt").c_str());
    // The expected record copies d and applies exactly those three changes.
    ProfileDocument expected = d;
    expected.m_strHeadline = "trailing";
    expected.m_strAppTitle = "A name that is longer than thi";
    expected.m_nFontHeight = -1;
    EXPECT_EQ(dump(back), dump(expected));
}

TEST(ProfileRoundTrip, AnyBytesLoadAndRoundTrip)
{
    // 3 MiB with a NUL at byte 1000: a single line spanning many read blocks, holding a byte that
    // would end a C string.
    std::string big(3 * 1024 * 1024, 'm');
    big[1000] = '\0';
    // The std::string constructor with an explicit length keeps the NUL bytes of the first input,
    // which a plain literal would stop at.
    std::string inputs[] = {
        std::string("<config>\n<fontface>a\0b\n<buttontext>\0\n", 38),
        "<config>\n<fontface>\xFF\xFE\xC3(\xED\xA0\x80\n<apptitle>\xF0\x9F\x98\x80\x80\x80",
        "<config>\r\n<buttontext>" + big + "\r\n<fontface>" + big,  // megabyte lines, no final line end
        "\r\r\n\n<config>\r<fontface>lone CR\r\n\x1A\x1A<config>",
    };
    // The first read normalises whatever came in. From then on, a write and a read must reproduce
    // the record exactly, and a second write must give the same bytes.
    for (const auto& input : inputs) {
        TempDir dir;
        ProfileDocument first = readBytes(input);
        first.WriteProfileFile(dir.file("a.txt").c_str());
        ProfileDocument second;
        second.ReadProfileFile(dir.file("a.txt").c_str());
        EXPECT_EQ(dump(second), dump(first));
        second.WriteProfileFile(dir.file("b.txt").c_str());
        EXPECT_EQ(slurp(dir.file("b.txt")), slurp(dir.file("a.txt")));
    }
    ProfileDocument nul = readBytes(inputs[0]);
    // "a\0b" keeps all 3 bytes: the NUL is stored as part of the value.
    EXPECT_EQ(nul.m_strFontFace.GetByteLength(), 3);
    EXPECT_EQ(nul.m_arrButtonText[0].GetByteLength(), 1);
    ProfileDocument large = readBytes(inputs[2]);
    // Both 3 MiB lines arrive whole. The reader carries a line across block boundaries, and the
    // last line, which has no line end, is read at the end of the file.
    EXPECT_EQ(large.m_arrButtonText[0].GetByteLength(), static_cast<int>(big.size()));
    EXPECT_EQ(large.m_strFontFace.GetByteLength(), static_cast<int>(big.size()));
}

TEST(ProfileRoundTrip, ManyMegabytesWhoseListsChangeAfterTheFirst)
{
    // The first megabyte holds one list only and the rest others: what the
    // first block suggests about the lists must not change what is read, and
    // a save of several megabytes writes exactly what Compose makes.
    std::string file = "<config>\r\n";
    // The counters record how many lines each loop wrote, so the read can be checked against exact
    // numbers.
    int first = 0, icons = 0;
    while (file.size() < 1500 * 1024)
        file += "<buttontext>first " + std::to_string(first++) + "\r\n";
    while (file.size() < 4 * 1024 * 1024)
        file += "<sidebaricon>icon " + std::to_string(icons++) + ".png\r\n";
    file += "</config>\r\n<sponsor>\r\n";
    int links = 0;
    while (file.size() < 6 * 1024 * 1024)
        file += "<link>http://example/" + std::to_string(links++) + "\r\n";
    ProfileDocument d = readBytes(file);
    // Exact counts and the last entry of each list show that no line was lost at a block boundary
    // or at the end, however the first block's guess sized the lists.
    ASSERT_EQ(d.m_arrButtonText.GetSize(), first);
    ASSERT_EQ(d.m_arrSidebarIcon.GetSize(), icons);
    ASSERT_EQ(d.m_arrLink.GetSize(), links);
    EXPECT_EQ(d.m_arrButtonText[first - 1], ("first " + std::to_string(first - 1)).c_str());
    EXPECT_EQ(d.m_arrSidebarIcon[icons - 1], ("icon " + std::to_string(icons - 1) + ".png").c_str());
    EXPECT_EQ(d.m_arrLink[links - 1], ("http://example/" + std::to_string(links - 1)).c_str());

    TempDir dir;
    d.WriteProfileFile(dir.file("p.txt").c_str());
    EXPECT_EQ(slurp(dir.file("p.txt")), ProfileFile::Compose(d));
    // The save leaves a single entry: the temporary file has been renamed over the profile.
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileRoundTrip, LargeSavedProfileReadsAndSavesToTheSameBytes)
{
    // Values of every length up to a few hundred bytes, so that lines cross
    // the reader's blocks and its 64-byte scans at every offset, and values
    // sit both inside a string and on the heap.
    ProfileDocument d = fullRecord();
    // Values go round the six lists in turn, so each list ends up holding values of many lengths.
    CStringArray* lists[] = {&d.m_arrButtonText,  &d.m_arrButtonIcon, &d.m_arrBlockerText,
                             &d.m_arrSidebarIcon, &d.m_arrLink,       &d.m_arrTitle};
    std::size_t bytes = 0;
    for (int i = 0; bytes < 3 * 1024 * 1024; ++i) {
        // i * 7 % 300 steps the extra length through 0 to 299 (i = 43 gives 301 % 300 = 1), and
        // the letter cycles with i, so neighbouring values differ.
        std::string value = "v" + std::to_string(i) + std::string(static_cast<std::size_t>(i * 7 % 300), 'a' + i % 26);
        lists[i % 6]->Add(CString(value.c_str()));
        // 16 bytes stands roughly for the tag and CR LF of each line; the loop only needs to stop
        // near 3 MiB.
        bytes += value.size() + 16;
    }
    TempDir dir;
    d.WriteProfileFile(dir.file("a.txt").c_str());
    ProfileDocument back;
    // A load adds to m_arrButton and ResetSettings keeps it, so the caller empties it as the
    // record's contract asks.
    back.m_arrButton.RemoveAll();
    back.ReadProfileFile(dir.file("a.txt").c_str());
    back.WriteProfileFile(dir.file("b.txt").c_str());
    EXPECT_EQ(slurp(dir.file("b.txt")), slurp(dir.file("a.txt")));
    // Equal bytes and equal dumps show that the file format loses or reorders no entries, whatever
    // their length.
    EXPECT_EQ(dump(back), dump(d));

    // A line feed right before, on and right after the end of the first
    // block and of the second.
    constexpr std::size_t kFirst = ProfileDocument::kFirstReadBlock;
    constexpr std::size_t kSecond = kFirst + ProfileDocument::kReadBlock;
    for (std::size_t feedAt : {kFirst - 2, kFirst - 1, kFirst, kSecond - 2, kSecond - 1, kSecond}) {
        // The prefix is 22 bytes, and the padding puts the CR at feedAt - 1 and the line feed
        // exactly at offset feedAt, which the next assertion checks. For feedAt = 65536
        // (kFirstReadBlock), the line feed is the first byte of the second block and the value
        // holds 65513 'p's.
        std::string file = "<config>\r\n<buttontext>";
        file += std::string(feedAt - 1 - file.size(), 'p') + "\r\n";
        ASSERT_EQ(file.size(), feedAt + 1);
        file += "<buttontext>after\r\n<fontface>last";
        ProfileDocument split = readBytes(file);
        ASSERT_EQ(split.m_arrButtonText.GetSize(), 2) << feedAt;
        // The CR before the line feed is trimmed, so the value is the padding alone: feedAt - 23
        // bytes.
        EXPECT_EQ(split.m_arrButtonText[0].GetByteLength(), static_cast<int>(feedAt - 1 - 22)) << feedAt;
        EXPECT_EQ(split.m_arrButtonText[1], "after") << feedAt;
        // The last line has no line feed and is still read from what is left over after the final
        // block.
        EXPECT_EQ(split.m_strFontFace, "last") << feedAt;
    }
}

// ---- Saving safely ----

TEST(ProfileSave, KeepsModeAndLeavesNothingBehind)
{
    TempDir dir;
    std::string target = dir.file("p.txt");
    spit(target, "old");
    // The target starts at mode 0640. After the save replaces it, the result must carry the same
    // permission bits, and no temporary file may remain.
    chmod(target.c_str(), 0640);
    fullRecord().WriteProfileFile(target.c_str());
    EXPECT_EQ(slurp(target), ProfileFile::Compose(fullRecord()));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileSave, FailedWriteKeepsOriginal)
{
    TempDir dir;
    ProfileDocument d;
    // The record is larger than either limit below, so writing the temporary file fails part way.
    // That file did open, so the in-place path is never tried and the original must stay as it
    // was.
    d.m_strHeadline = CString(std::string(256 * 1024, 'x'));  // more than the folder holds
    if (dir.mountTmpfs("size=64k")) {
        spit(dir.file("p.txt"), "original\r\n");
        d.WriteProfileFile(dir.file("p.txt").c_str());
    } else {
        // No mounting here: a file size limit fails the write the same way.
        spit(dir.file("p.txt"), "original\r\n");
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process, which is that signal's default action.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        d.WriteProfileFile(dir.file("p.txt").c_str());
        // The old limit and handler are restored so that later tests are not cut short.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(slurp(dir.file("p.txt")), "original\r\n");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileSave, FailedRenameKeepsOriginal)
{
    // A folder in the file's place: the temporary file is written, the rename
    // over the folder fails.
    TempDir dir;
    fs::create_directory(dir.path / "p.txt");
    spit(dir.file("p.txt/inside"), "keep");
    fullRecord().WriteProfileFile(dir.file("p.txt").c_str());
    // The folder and its content survive, and the temporary file that was written has been
    // removed.
    EXPECT_TRUE(fs::is_directory(dir.path / "p.txt"));
    EXPECT_EQ(slurp(dir.file("p.txt/inside")), "keep");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileSave, NoTemporaryFileAndReadOnlyFileKeepsOriginal)
{
    TempDir dir;
    // Without a tmpfs the test is skipped rather than passed, since nothing would be tested.
    if (!dir.mountTmpfs("size=64k"))
        CORVANE_SKIP_MISSING() << "cannot mount a tmpfs here";
    spit(dir.file("p.txt"), "original\r\n");
    // Remounted read-only after the profile exists, so neither a temporary file nor an in-place
    // rewrite can work. Neither saving to the existing file nor saving to a new name may change
    // the folder.
    ASSERT_EQ(mount("tmpfs", dir.path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    fullRecord().WriteProfileFile(dir.file("p.txt").c_str());
    fullRecord().WriteProfileFile(dir.file("new.txt").c_str());
    EXPECT_EQ(slurp(dir.file("p.txt")), "original\r\n");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileSave, NoTemporaryFileButWritableFileIsWrittenInPlace)
{
    TempDir dir;
    // Two inodes: the folder and the profile. No new file fits beside it.
    if (!dir.mountTmpfs("size=64k,nr_inodes=2"))
        CORVANE_SKIP_MISSING() << "cannot mount a tmpfs here";
    spit(dir.file("p.txt"), "original\r\n");
    // The probe shows the inode limit holds, so the save below can succeed only by rewriting p.txt
    // in place.
    ASSERT_FALSE(std::ofstream(dir.file("probe")).is_open());
    fullRecord().WriteProfileFile(dir.file("p.txt").c_str());
    // The in-place write gives exactly the composed bytes and leaves no extra entry.
    EXPECT_EQ(slurp(dir.file("p.txt")), ProfileFile::Compose(fullRecord()));
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ProfileSave, InPlaceRewriteReservesItsSpaceFirst)
{
    ProfileDocument big;
    big.m_strHeadline = CString(std::string(256 * 1024, 'x'));  // more than the folder holds
    struct Case {
        const char* name;
        std::string original;
        const ProfileDocument& record;
        // Says whether the new content fits in the 64 KiB folder. If it does not, the reservation
        // must fail before any byte changes and the original must remain; if it does, the file
        // must hold exactly the new content.
        bool fits;
    } cases[] = {
        {"full disk", "original\r\n", big, false},
        {"shorter content", std::string(40 * 1024, 'o'), fullRecord(), true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Two inodes, the folder and the profile: no temporary file fits beside it.
        if (!dir.mountTmpfs("size=64k,nr_inodes=2"))
            CORVANE_SKIP_MISSING() << "cannot mount a tmpfs here";
        spit(dir.file("p.txt"), c.original);
        c.record.WriteProfileFile(dir.file("p.txt").c_str());
        // The shorter case starts from 40 KiB of 'o' and writes far less, so equality also shows
        // that no tail of the old content is left past the new end.
        EXPECT_EQ(slurp(dir.file("p.txt")), c.fits ? ProfileFile::Compose(c.record) : c.original) << c.name;
        EXPECT_EQ(dir.entries(), 1u) << c.name;
    }
}
