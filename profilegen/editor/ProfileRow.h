#pragma once
// The option rows of the catalogue that hold a value, in display order. Rows
// are named by category and label, since labels repeat across categories.

enum class ProfileRow : int {
    // Your Browser Settings
    BrowserName,
    StartPageUrl,
    TrackingUrl,
    AutoUpdateText,
    SessionText,
    BackgroundColor,
    SelectionColor,
    AddLoginText1,
    AddLoginText2,
    UpdateText1,
    UpdateText2,
    UpdateText3,
    // Browser Font
    FontFace,
    FontHeight,
    FontWidth,
    Bold,
    Italic,
    Underline,
    // Browser Toolbars
    BrowserToolbarAll,
    BrowserToolbarNavigation,
    BrowserToolbarSponsor,
    BrowserToolbarSearch,
    BrowserToolbarPrint,
    // Tab Toolbars
    TabToolbarAll,
    TabToolbarBlocker,
    TabToolbarSearch,
    TabToolbarPrint,
    TabToolbarAddLogin,
    TabToolbarUpdate,
    // Navigation Button Text
    ButtonTextSubmit,
    ButtonTextBack,
    ButtonTextForward,
    ButtonTextRefresh,
    ButtonTextStop,
    ButtonTextHomePage,
    ButtonTextNewTab,
    ButtonTextSidebar,
    ButtonTextTools,
    // Navigation Button Images
    ButtonImageBack,
    ButtonImageForward,
    ButtonImageRefresh,
    ButtonImageStop,
    ButtonImageHomePage,
    ButtonImageNewTab,
    ButtonImageSidebar,
    ButtonImageInternetOptions,
    ButtonImageFavorites,
    // Popup Blocker Settings
    BlockLevel,
    BlockerText0,
    BlockerText1,
    BlockerText2,
    BlockerText3,
    BlockedText,
    // Popup Blocker Images
    BlockerImage1,
    BlockerImage2,
    BlockerImageButton2,
    // Sidebar Settings
    SidebarPane1Url,
    SidebarPane1,
    SidebarPane2,
    SidebarPane3,
    SidebarPane4,
    // Sidebar Images
    SidebarImage1,
    SidebarImage2,
    SidebarImage3,
    SidebarImage4,
    // Sponsor Toolbar
    SponsorSourceUrl,
    SponsorImageHeight,
    SponsorImageWidth,
    SponsorLinkUrl,
    SponsorText,
    SponsorLinkHeader,
    SponsorTitle1,
    SponsorLink1,
    SponsorTitle2,
    SponsorLink2,
    SponsorTitle3,
    SponsorLink3,
    SponsorTitle4,
    SponsorLink4,

    Count
};

constexpr int kProfileRowCount = static_cast<int>(ProfileRow::Count);
static_assert(kProfileRowCount == 79);

// The row `n` places after `first` (for rows that form a list in order).
constexpr ProfileRow RowAfter(ProfileRow first, int n) { return static_cast<ProfileRow>(static_cast<int>(first) + n); }
