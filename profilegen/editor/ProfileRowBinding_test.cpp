// Values travel between the profile file and the option rows: what a load
// shows in each kind of row, and what a save writes back from it.

#include "editor/OptionCatalogue.h"
#include "editor/ProfileRowBinding.h"
#include "editor/ToolbarChoice.h"
#include "editor/testing/EditorFixture.h"

#include <vector>

using namespace editor_test;
using R = ProfileRow;

namespace {

class BindingTest : public EditorTest {
protected:
    // Opens the main window on a default profile holding `lines` (LF ends).
    void openOn(const std::string& lines)
    {
        writeFile(defaultProfile(), crlf(lines));
        open();
        ASSERT_TRUE(dlg->HasRows());
    }
    // Saves through the window and returns the written file (LF ends).
    std::string save()
    {
        dlg->SaveProfile();
        std::string bytes = readFile(defaultProfile());
        std::string out;
        for (char c : bytes)
            if (c != '\r')
                out += c;
        return out;
    }
    static bool hasLine(const std::string& file, const std::string& line)
    {
        return ("\n" + file).find("\n" + line + "\n") != std::string::npos;
    }
    static int countLines(const std::string& file, const std::string& prefix)
    {
        int n = 0;
        std::istringstream in(file);
        for (std::string line; std::getline(in, line);)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

const std::string kSample = readFile(fs::path(CORVANE_SOURCE_DIR) / "profilegen/res/config/preload.txt");

}  // namespace

TEST(ToolbarChoice, ListPositionsAndCodeDigitsDiffer)
{
    struct Case {
        int position;
        ToolbarCode::Choice choice;
        int digit;
        const char* text;
    };
    const Case cases[] = {
        {0, ToolbarCode::Default, 0, "Default"},
        {1, ToolbarCode::Hide, 2, "Hide"},
        {2, ToolbarCode::Show, 1, "Show"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolbarChoice::FromListPosition(c.position), c.choice) << c.text;
        EXPECT_EQ(ToolbarChoice::ListPosition(c.choice), c.position) << c.text;
        EXPECT_EQ(static_cast<int>(c.choice), c.digit) << c.text;
        EXPECT_STREQ(ToolbarChoice::Text(c.choice), c.text);
    }
    // No selection reads as Default.
    EXPECT_EQ(ToolbarChoice::FromListPosition(CB_ERR), ToolbarCode::Default);
    EXPECT_EQ(ToolbarChoice::FromListPosition(7), ToolbarCode::Default);
}

TEST_F(BindingTest, TheSampleProfileRoundTripsByteForByte)
{
    // The sample fills every category in the writer's own layout, so a load
    // and a save give it back unchanged: every row kind carries its value
    // both ways.
    ASSERT_FALSE(kSample.empty());
    writeFile(defaultProfile(), kSample);
    open();
    EXPECT_EQ(text(R::BrowserName), "Corvane Browser");
    EXPECT_EQ(dlg->GetRows().Color(R::BackgroundColor)->GetColorValue(), RGB(236, 240, 248));
    EXPECT_TRUE(dlg->GetRows().CheckBox(R::Bold)->GetCheck());
    EXPECT_EQ(choice(R::BrowserToolbarSponsor), "Show");
    EXPECT_EQ(choice(R::TabToolbarAddLogin), "Hide");
    EXPECT_EQ(text(R::SponsorLink4), "https://four.example/");
    dlg->SaveProfile();
    EXPECT_EQ(readFile(defaultProfile()), kSample);
}

TEST_F(BindingTest, LoadShowsEachKindAndSaveWritesItBack)
{
    struct Case {
        const char* line;  // in the configuration section
        R row;
        const char* shown;  // the row's text or choice
        const char* saved;  // a line the save writes
    };
    const Case cases[] = {
        {"<apptitle>Corvane", R::BrowserName, "Corvane", "<apptitle>Corvane"},
        {"<tracking>https://t.example/", R::TrackingUrl, "https://t.example/", "<tracking>https://t.example/"},
        {"<fontheight>12", R::FontHeight, "12", "<fontheight>12"},
        {"<fontwidth>0", R::FontWidth, "0", "<fontwidth>0"},
        // Leading blanks of a value are kept by the reader; the row and the
        // record both hold the trimmed submit text.
        {"<buttontext-submit>   Go", R::ButtonTextSubmit, "Go", "<buttontext-submit>Go"},
        {"<blocklevel>3", R::BlockLevel, "3", "<blocklevel>3"},
        {"<blocklevel>7", R::BlockLevel, "2", "<blocklevel>2"},
        {"<blockertext-000>Blocked!", R::BlockedText, "Blocked!", "<blockertext-000>Blocked!"},
        {"<application>https://pane.example/", R::SidebarPane1Url, "https://pane.example/",
         "<application>https://pane.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        openOn(std::string("<config>\n") + c.line + "\n</config>\n");
        const CString shown = dlg->GetRows().ComboBox(c.row) ? choice(c.row) : text(c.row);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(hasLine(save(), c.saved)) << save();
        dlg->DestroyWindow();
    }
}

TEST_F(BindingTest, SponsorSizesAreShownAlwaysAndWrittenInRange)
{
    struct Case {
        const char* lines;
        const char* height;
        const char* width;
        bool heightWritten;
    };
    const Case cases[] = {
        {"", "24", "24", false},
        {"<imageheight>25\n<imagewidth>128\n", "25", "128", true},
        {"<imageheight>49\n<imagewidth>129\n", "24", "24", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        openOn(std::string("<sponsor>\n") + c.lines + "</sponsor>\n");
        EXPECT_EQ(text(R::SponsorImageHeight), c.height);
        EXPECT_EQ(text(R::SponsorImageWidth), c.width);
        const std::string file = save();
        EXPECT_EQ(countLines(file, "<imageheight>"), c.heightWritten ? 1 : 0);
        dlg->DestroyWindow();
    }
    // An emptied size row reads as 0, out of range: no line.
    openOn("");
    setText(R::SponsorImageWidth, "");
    setText(R::SponsorImageHeight, " 40px");
    const std::string file = save();
    EXPECT_EQ(countLines(file, "<imagewidth>"), 0);
    EXPECT_TRUE(hasLine(file, "<imageheight>40"));
}

TEST_F(BindingTest, FontNumbersAreTrimmedAndReadAsIntegers)
{
    struct Case {
        const char* typed;
        const char* saved;  // null: no line
    };
    const Case cases[] = {
        {"  12  ", "<fontheight>12"},
        {"+7", "<fontheight>7"},
        {"9px", "<fontheight>9"},
        {"abc", "<fontheight>0"},
        {"   ", nullptr},
        {"", nullptr},
        {"-3", nullptr},
        {"48", nullptr},  // out of the written range
    };
    openOn("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setText(R::FontHeight, c.typed);
        const std::string file = save();
        if (c.saved)
            EXPECT_TRUE(hasLine(file, c.saved)) << file;
        else
            EXPECT_EQ(countLines(file, "<fontheight>"), 0) << file;
    }
    // Other texts are saved exactly as typed, however long.
    const std::string name(40, 'n');
    setText(R::BrowserName, (" " + name + " ").c_str());
    EXPECT_TRUE(hasLine(save(), "<apptitle> " + name + " "));
}

TEST_F(BindingTest, FontStylesAndToolbarsPackIntoTheirCodes)
{
    openOn("<config>\n<fontstyle>110\n<toolbars:browser>21020\n<toolbars:tabs>1000000\n</config>\n");
    const ProfileRows& rows = dlg->GetRows();
    EXPECT_FALSE(rows.CheckBox(R::Bold)->GetCheck());
    EXPECT_TRUE(rows.CheckBox(R::Italic)->GetCheck());
    EXPECT_TRUE(rows.CheckBox(R::Underline)->GetCheck());
    const std::vector<std::pair<R, const char*>> shown = {
        {R::BrowserToolbarAll, "Default"},
        {R::BrowserToolbarNavigation, "Hide"},
        {R::BrowserToolbarSponsor, "Show"},
        {R::BrowserToolbarSearch, "Default"},
        {R::BrowserToolbarPrint, "Hide"},
        // The tabs' "All" digit selects Show in the five other rows only.
        {R::TabToolbarAll, "Default"},
        {R::TabToolbarBlocker, "Show"},
        {R::TabToolbarUpdate, "Show"},
    };
    for (const auto& [row, text] : shown)
        EXPECT_EQ(choice(row), text) << static_cast<int>(row);
    // The sorted list puts Hide at position 1; it is saved as digit 2.
    EXPECT_EQ(rows.ComboBox(R::BrowserToolbarNavigation)->GetCurSel(), ToolbarChoice::kHidePosition);
    std::string file = save();
    EXPECT_TRUE(hasLine(file, "<fontstyle>110"));
    EXPECT_TRUE(hasLine(file, "<toolbars:browser>21020"));
    EXPECT_TRUE(hasLine(file, "<toolbars:tabs>111110"));

    rows.ComboBox(R::TabToolbarAll)->SelectString(-1, "Hide");
    rows.CheckBox(R::Bold)->SetCheck(TRUE);
    file = save();
    EXPECT_TRUE(hasLine(file, "<toolbars:tabs>2111110"));
    EXPECT_TRUE(hasLine(file, "<fontstyle>1110"));
    // Refresh shows the saved choices again, except that a load never
    // restores the tab group's "All" row: its digit goes to the other rows,
    // whose own digits then override it.
    dlg->LoadProfile();
    EXPECT_EQ(choice(R::BrowserToolbarNavigation), "Hide");
    EXPECT_EQ(choice(R::TabToolbarAll), "Default");
    EXPECT_EQ(choice(R::TabToolbarBlocker), "Show");
}

TEST_F(BindingTest, ListsFillTheirRowsAndSaveTheRowCounts)
{
    std::string lines = "<config>\n";
    for (int i = 1; i <= 10; ++i)
        lines += "<buttontext>text" + std::to_string(i) + "\n";
    lines += "<blockertext>\n<blockertext>  Some  \n";  // only two levels
    lines += "<blockericon>a.png\n<blockericon>b.png\n<blockericon>c.png\n<blockericon>d.png\n";
    lines += "<sidebartext>  News\n</config>\n<sponsor>\n<title>T1\n<link>L1\n<link>L2\n</sponsor>\n";
    openOn(lines);

    EXPECT_EQ(text(R::ButtonTextBack), "text1");
    EXPECT_EQ(text(R::ButtonTextTools), "text8");
    EXPECT_EQ(text(R::BlockerText0), "Allow Popups");  // empty: the level's fixed name
    EXPECT_EQ(text(R::BlockerText1), "Some");          // trimmed
    EXPECT_EQ(text(R::BlockerText2), "");              // no entry
    EXPECT_EQ(text(R::BlockerImageButton2), "c.png");
    EXPECT_EQ(text(R::SidebarPane1), "News");
    EXPECT_EQ(text(R::SponsorTitle1), "T1");
    EXPECT_EQ(text(R::SponsorLink2), "L2");
    EXPECT_EQ(text(R::SponsorTitle2), "");
    // Only the rows' copies are trimmed.
    EXPECT_EQ(dlg->GetDocument().m_arrBlockerText[1], "  Some");

    const std::string file = save();
    const std::vector<std::pair<std::string, int>> counts = {
        {"<buttontext>", 8},  {"<buttonicon>", 9},  {"<blockertext>", 4}, {"<blockericon>", 4},
        {"<sidebartext>", 4}, {"<sidebaricon>", 4}, {"<title>", 4},       {"<link>", 4},
    };
    for (const auto& [tag, n] : counts)
        EXPECT_EQ(countLines(file, tag), n) << tag;
    EXPECT_TRUE(hasLine(file, "<buttontext>text8"));
    EXPECT_FALSE(hasLine(file, "<buttontext>text9"));
    EXPECT_TRUE(hasLine(file, "<blockertext>Block Most"));
    EXPECT_TRUE(hasLine(file, "<blockertext>Block All"));
    EXPECT_TRUE(hasLine(file, "<blockericon>"));  // the fourth, always empty
    EXPECT_FALSE(hasLine(file, "<blockericon>d.png"));
}

TEST_F(BindingTest, ColourRowsShowTheStartColourWhenTheTextDoesNotParse)
{
    openOn("<config>\n<background>RGB(60,179,113)\n<selection>RGB(1,2,3)\n</config>\n");
    EXPECT_EQ(dlg->GetRows().Color(R::BackgroundColor)->GetColorValue(), RGB(60, 179, 113));
    EXPECT_TRUE(hasLine(save(), "<background>RGB(60,179,113)"));

    // A file without the colours, or with unreadable ones, must not leave the
    // previous file's colours in the rows (they would be saved into this one).
    writeFile(defaultProfile(), crlf("<config>\n<selection>RGB(1,2)\n</config>\n"));
    dlg->LoadProfile();
    EXPECT_EQ(dlg->GetRows().Color(R::BackgroundColor)->GetColorValue(), OptionCatalogue::kStartColor);
    EXPECT_EQ(dlg->GetRows().Color(R::SelectionColor)->GetColorValue(), OptionCatalogue::kStartColor);
    EXPECT_TRUE(hasLine(save(), "<background>RGB(0,0,255)"));
}

TEST_F(BindingTest, ClearThenSaveWritesTheBlankProfile)
{
    writeFile(defaultProfile(), kSample);
    open();
    dlg->ClearRows();
    // Colours and block level stay; the button lines come from the last load.
    EXPECT_EQ(save(), "<config>\n\n// General settings\n"
                      "<background>RGB(236,240,248)\n<selection>RGB(10,36,106)\n"
                      "\n// Font settings\n<fontstyle>0\n"
                      "\n// Toolbar settings\n<toolbars:browser>0\n<toolbars:tabs>0\n"
                      "\n// Button settings\n<button>back\n<button>forward\n"
                      "<buttontext>\n<buttontext>\n<buttontext>\n<buttontext>\n<buttontext>\n<buttontext>\n"
                      "<buttontext>\n<buttontext>\n"
                      "<buttonicon>\n<buttonicon>\n<buttonicon>\n<buttonicon>\n<buttonicon>\n<buttonicon>\n"
                      "<buttonicon>\n<buttonicon>\n<buttonicon>\n"
                      "\n//Popup Blocker Settings\n<blocklevel>2\n"
                      "<blockericon>\n<blockericon>\n<blockericon>\n<blockericon>\n"
                      "<blockertext>Allow Popups\n<blockertext>Block Some\n<blockertext>Block Most\n"
                      "<blockertext>Block All\n"
                      "\n// Sidebar settings\n"
                      "<sidebaricon>\n<sidebaricon>\n<sidebaricon>\n<sidebaricon>\n"
                      "<sidebartext>\n<sidebartext>\n<sidebartext>\n<sidebartext>\n"
                      "\n</config>\n\n<sponsor>\n\n"
                      "<link>\n<link>\n<link>\n<link>\n<title>\n<title>\n<title>\n<title>\n"
                      "\n</sponsor>\n");
    // Clear changes the rows only: a refresh brings the file back.
    dlg->LoadProfile();
    EXPECT_EQ(text(R::BrowserName), "");
    writeFile(defaultProfile(), kSample);
    dlg->LoadProfile();
    EXPECT_EQ(text(R::BrowserName), "Corvane Browser");
}

TEST_F(BindingTest, RefreshTwiceThenSaveWritesEveryButtonLineOnce)
{
    openOn("<config>\n<button>one\n<button>two\n</config>\n");
    dlg->LoadProfile();
    dlg->LoadProfile();
    const std::string file = save();
    EXPECT_EQ(countLines(file, "<button>"), 2);
    EXPECT_TRUE(hasLine(file, "<button>one"));
    EXPECT_TRUE(hasLine(file, "<button>two"));
}
