/*
 * Builds the editor's rows from static tables. Each category lists its options, and each option
 * names its label, the kind of editor it gets, an optional info text and the ProfileRow it fills.
 * Build walks the categories in table order, inserts each as a top-level tree item and passes
 * every option to InsertOption, which picks the item class by kind, makes its editor window and
 * returns a reference. Build stores that reference in ProfileRows under the option's row, and the
 * binding uses it to find the editor for each profile value.
 */
#include "editor/OptionCatalogue.h"

#include <memory>

namespace {

using Kind = OptionCatalogue::Kind;
using Option = OptionCatalogue::Option;
using Category = OptionCatalogue::Category;
using R = ProfileRow;

// Texts are the program's own, typing slips included ("block leve"): the
// browser's owners know these rows by them.

const Option kYourBrowser[] = {
    {"Browser Name", Kind::Edit, nullptr, R::BrowserName},
    {"Start Page URL", Kind::Edit, nullptr, R::StartPageUrl},
    {"Tracking URL", Kind::Edit, nullptr, R::TrackingUrl},
    {"Auto-Update Text", Kind::Edit, nullptr, R::AutoUpdateText},
    {"Session Text", Kind::Edit, nullptr, R::SessionText},
    {"Background Color", Kind::Color, "Set the background color for your browser.", R::BackgroundColor},
    {"Selection Color", Kind::Color, "Set the highlight color for a selected item.", R::SelectionColor},
    {"Add Login Text (1)", Kind::Edit, nullptr, R::AddLoginText1},
    {"Add Login Text (2)", Kind::Edit, nullptr, R::AddLoginText2},
    {"Update Text (1)", Kind::Edit, nullptr, R::UpdateText1},
    {"Update Text (2)", Kind::Edit, nullptr, R::UpdateText2},
    {"Update Text (3)", Kind::Edit, nullptr, R::UpdateText3},
};

// Height and width are free-text rows; nothing here limits them to digits.
const Option kBrowserFont[] = {
    {"Font Face", Kind::Edit, "Set Font Face.", R::FontFace},
    {"Font Height", Kind::Edit, "Set Font Height.", R::FontHeight},
    {"Font Width", Kind::Edit, "Set Font Width.", R::FontWidth},
    {"Bold", Kind::CheckBox, "Check sets bold style.", R::Bold},
    {"Italic", Kind::CheckBox, "Check sets italic style.", R::Italic},
    {"Underline", Kind::CheckBox, "Check sets underline style.", R::Underline},
};

// Every toolbar row, All included, gets the same three-choice combo.
const Option kBrowserToolbars[] = {
    {"All", Kind::Toolbar, "Show/Hide All Toolbars.", R::BrowserToolbarAll},
    {"Navigation", Kind::Toolbar, "Show/Hide Navigation Toolbar.", R::BrowserToolbarNavigation},
    {"Sponsor", Kind::Toolbar, "Show/Hide Sponsor Toolbar.", R::BrowserToolbarSponsor},
    {"Search", Kind::Toolbar, "Show/Hide Search Toolbar.", R::BrowserToolbarSearch},
    {"Print", Kind::Toolbar, "Show/Hide Print Toolbar.", R::BrowserToolbarPrint},
};

// Labels repeat across categories ("Search", "Print"), but each option names its own ProfileRow,
// so the rows stay distinct.
const Option kTabToolbars[] = {
    {"All", Kind::Toolbar, "Show/Hide All Toolbars.", R::TabToolbarAll},
    {"Blocker", Kind::Toolbar, "Show/Hide Blocker Toolbar.", R::TabToolbarBlocker},
    {"Search", Kind::Toolbar, "Show/Hide Search Toolbar.", R::TabToolbarSearch},
    {"Print", Kind::Toolbar, "Show/Hide Print Toolbar.", R::TabToolbarPrint},
    {"Add Login", Kind::Toolbar, "Show/Hide Add Login Toolbar.", R::TabToolbarAddLogin},
    {"Update", Kind::Toolbar, "Show/Hide Update Toolbar.", R::TabToolbarUpdate},
};

// "Submit" has a text row but no image row, while the image list adds "Internet Options" and
// "Favorites".
const Option kButtonText[] = {
    {"Submit", Kind::Edit, "Set the button text.", R::ButtonTextSubmit},
    {"Back", Kind::Edit, "Set the button text.", R::ButtonTextBack},
    {"Forward", Kind::Edit, "Set the button text.", R::ButtonTextForward},
    {"Refresh", Kind::Edit, "Set the button text.", R::ButtonTextRefresh},
    {"Stop", Kind::Edit, "Set the button text.", R::ButtonTextStop},
    {"Home Page", Kind::Edit, "Set the button text.", R::ButtonTextHomePage},
    {"New Tab", Kind::Edit, "Set the button text.", R::ButtonTextNewTab},
    {"Sidebar", Kind::Edit, "Set the button text.", R::ButtonTextSidebar},
    {"Tools", Kind::Edit, "Set the button text.", R::ButtonTextTools},
};

// Image rows use the same Edit kind as the text rows.
const Option kButtonImages[] = {
    {"Back", Kind::Edit, "Set Back button image.", R::ButtonImageBack},
    {"Forward", Kind::Edit, "Set Forward button image.", R::ButtonImageForward},
    {"Refresh", Kind::Edit, "Set Refresh button image.", R::ButtonImageRefresh},
    {"Stop", Kind::Edit, "Set Stop button image.", R::ButtonImageStop},
    {"Home Page", Kind::Edit, "Set Home Page button image.", R::ButtonImageHomePage},
    {"New Tab", Kind::Edit, "Set New Tab button image.", R::ButtonImageNewTab},
    {"Sidebar", Kind::Edit, "Set Sidebar button image.", R::ButtonImageSidebar},
    {"Internet Options", Kind::Edit, "Set Internet Options button image.", R::ButtonImageInternetOptions},
    {"Favorites", Kind::Edit, "Set Favorites button image.", R::ButtonImageFavorites},
};

// The first row is a combo of levels 0 to 3; the rows labelled "0" to "3" hold the text for each
// level.
const Option kBlockerSettings[] = {
    {"Block Level (Default)", Kind::BlockLevel, "Set the default level for the popup blocker.", R::BlockLevel},
    {"0", Kind::Edit, "Set the text for block level 0.", R::BlockerText0},
    {"1", Kind::Edit, "Set the text for block level 1.", R::BlockerText1},
    {"2", Kind::Edit, "Set the text for block leve 2.", R::BlockerText2},
    {"3", Kind::Edit, "Set the text for block leve 3.", R::BlockerText3},
    {"Blocked", Kind::Edit, "Set text when popup is blocked.", R::BlockedText},
};

const Option kBlockerImages[] = {
    {"1", Kind::Edit, "Image for 'global blocking'.", R::BlockerImage1},
    {"2", Kind::Edit, "Image for 'page blocking'.", R::BlockerImage2},
    {"Button 2", Kind::Edit, "Image for 'set global blocking'.", R::BlockerImageButton2},
};

const Option kSidebarSettings[] = {
    {"Pane 1 URL", Kind::Edit, "Set the URL for Pane 1 in the sidebar.", R::SidebarPane1Url},
    {"Pane 1", Kind::Edit, "Set text for Pane 1.", R::SidebarPane1},
    {"Pane 2", Kind::Edit, "Set text for Pane 2.", R::SidebarPane2},
    {"Pane 3", Kind::Edit, "Set text for Pane 3.", R::SidebarPane3},
    {"Pane 4", Kind::Edit, "Set text for Pane 4.", R::SidebarPane4},
};

const Option kSidebarImages[] = {
    {"Image 1", Kind::Edit, "Set icon in Pane 1.", R::SidebarImage1},
    {"Image 2", Kind::Edit, "Set icon in Pane 2.", R::SidebarImage2},
    {"Image 3", Kind::Edit, "Set icon in Pane 3.", R::SidebarImage3},
    {"Image 4", Kind::Edit, "Set icon in Pane 4.", R::SidebarImage4},
};

// The title and link rows have no info text, so Insert sets none for them.
const Option kSponsorToolbar[] = {
    {"Source URL", Kind::Edit, "Set the URL for loading Sponsor content.", R::SponsorSourceUrl},
    {"Image Height", Kind::Edit, "Set Image Height for Sponsor Toolbar.", R::SponsorImageHeight},
    {"Image Width", Kind::Edit, "Set Image Width for Sponsor Toolbar.", R::SponsorImageWidth},
    {"Link URL", Kind::Edit, "Set the URL destination when button is pushed.", R::SponsorLinkUrl},
    {"Sponsor Text", Kind::Edit, "Set the text for the Sponsor toolbar.", R::SponsorText},
    {"Link Header", Kind::Edit, "Set the header text for the Sponsor tooltip.", R::SponsorLinkHeader},
    {"Title1", Kind::Edit, nullptr, R::SponsorTitle1},
    {"Link1", Kind::Edit, nullptr, R::SponsorLink1},
    {"Title2", Kind::Edit, nullptr, R::SponsorTitle2},
    {"Link2", Kind::Edit, nullptr, R::SponsorLink2},
    {"Title3", Kind::Edit, nullptr, R::SponsorTitle3},
    {"Link3", Kind::Edit, nullptr, R::SponsorLink3},
    {"Title4", Kind::Edit, nullptr, R::SponsorTitle4},
    {"Link4", Kind::Edit, nullptr, R::SponsorLink4},
    // A last empty line closes the grid; it has no editor and no value.
    {"", Kind::Blank, "", std::nullopt},
};

// Table order is screen order, for categories and for the options inside each.
const Category kCategories[] = {
    {"Your Browser Settings", "Browser Name, Background & Selection Colors, Home Page.", kYourBrowser},
    {"Browser Font", "Font Face, Height, Width, Styles", kBrowserFont},
    {"Browser Toolbars", "Show/Hide Browser toolbar settings.", kBrowserToolbars},
    {"Tab Toolbars", "Show/Hide Tab Toolbars.", kTabToolbars},
    {"Navigation Button Text", "Choose Your Button Labels", kButtonText},
    {"Navigation Button Images", "Select the image filename in the images folder.", kButtonImages},
    {"Popup Blocker Settings", "Popup Default Level, Blocker Text, Images", kBlockerSettings},
    {"Popup Blocker Images", "Select an image for each popup blocker setting.", kBlockerImages},
    {"Sidebar Settings", "Change text for each sidebar.", kSidebarSettings},
    {"Sidebar Images", "Change each image in the sidebar.", kSidebarImages},
    {"Sponsor Toolbar", "Sponsor URL, Button URL, Header, and Tooltip Links", kSponsorToolbar},
};

// The toolbar list sorts its entries; the order of adding does not matter,
// but the binding relies on the sorted positions (ToolbarChoice).
const LPCSTR kToolbarChoices[] = {"Show", "Hide", "Default"};
// CBS_SORT reorders both lists. The toolbar choices end up as Default at 0, Hide at 1 and Show at
// 2; these four digits are already sorted, so each position matches its text.
const LPCSTR kBlockLevelChoices[] = {"0", "1", "2", "3"};

// A row is inserted before its editor is made (an editor window needs the
// tree). The tree owns an item once inserted; one it refuses is deleted here.
template <class Item>
Item* Insert(CSettingTree& tree, CSettingItem* category, const Option& option)
{
    // The unique_ptr deletes an item the tree refuses; after release the tree owns it.
    auto item = std::make_unique<Item>();
    if (!tree.InsertItem(item.get(), category))
        return nullptr;
    Item* inserted = item.release();
    // Label and info are set only after insertion; a null info leaves the item's info text unset.
    inserted->SetLabelText(option.label);
    if (option.info)
        inserted->SetInfoText(option.info);
    return inserted;
}

// Returns empty only when the tree refuses the item; a combo whose window fails is still returned,
// with no choices, and becomes the row's reference.
ProfileRows::Ref InsertCombo(CSettingTree& tree, CSettingItem* category, const Option& option,
                             std::span<const LPCSTR> choices, LPCSTR start)
{
    auto* combo = Insert<CSettingItemComboBox>(tree, category, option);
    if (!combo)
        return std::monostate{};
    if (combo->CreateComboWindow(CBS_SORT)) {
        for (LPCSTR choice : choices)
            combo->AddString(choice);
        // With -1, SelectString searches the whole list from the top for the start text.
        combo->SelectString(-1, start);
    }
    return combo;
}

// Refused insertions and Blank options yield std::monostate, which Build still stores when the
// option has a row.
ProfileRows::Ref InsertOption(CSettingTree& tree, CSettingItem* category, const Option& option)
{
    switch (option.kind) {
    case Kind::Edit:
        if (auto* edit = Insert<CSettingItemEdit>(tree, category, option)) {
            // The edit item is returned whether or not its text box was made.
            edit->CreateEditItem(0, 0);
            return edit;
        }
        break;
    case Kind::Color:
        if (auto* color = Insert<CSettingItemColor>(tree, category, option)) {
            color->CreateColorWindow(0, OptionCatalogue::kStartColor, OptionCatalogue::kAutomaticColor);
            return color;
        }
        break;
    case Kind::CheckBox:
        if (auto* check = Insert<CSettingItemCheckBox>(tree, category, option)) {
            // The check texts are set only when the check box was made, but the item is returned
            // either way.
            if (check->CreateCheckBoxItem(FALSE, STCB_CHECKMARK))
                check->SetCheckText("Checked", "UnChecked");
            return check;
        }
        break;
    case Kind::Toolbar:
        return InsertCombo(tree, category, option, kToolbarChoices, OptionCatalogue::kToolbarStartChoice);
    case Kind::BlockLevel:
        return InsertCombo(tree, category, option, kBlockLevelChoices, OptionCatalogue::kBlockLevelStartChoice);
    case Kind::Blank:
        // An edit item whose text box is never made.
        Insert<CSettingItemEdit>(tree, category, option);
        break;
    }
    return std::monostate{};
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const Category> OptionCatalogue::Categories() { return kCategories; }

void OptionCatalogue::Build(CSettingTree& tree, ProfileRows& rows)
{
    for (const Category& category : kCategories) {
        auto owned = std::make_unique<CSettingItem>();
        // A refused category is skipped along with all its options, so none of their rows is set.
        if (!tree.InsertItem(owned.get()))
            continue;
        CSettingItem* item = owned.release();
        item->SetLabelText(category.label);
        item->SetInfoText(category.info);
        for (const Option& option : category.options) {
            ProfileRows::Ref ref = InsertOption(tree, item, option);
            // Options without a row are inserted but never recorded; an option whose item failed
            // still records monostate.
            if (option.row)
                rows.Set(*option.row, ref);
        }
    }
}
