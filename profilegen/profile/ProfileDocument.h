#pragma once
// The record of every browser setting, each named after its tag in the
// profile file. Texts are empty when not set; every number has its own
// not-set value (see ResetSettings); lists keep file order.

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

class ProfileDocument {
public:
    ProfileDocument() { ResetSettings(); }

    // Texts to empty, numbers to their not-set values, every list but
    // m_arrButton emptied. The rows and the profile path are not touched.
    void ResetSettings();

    // Adds what the file at `path` holds to the record. A file that cannot be
    // opened leaves the record as it was; a read that fails part way keeps
    // what was read. Nothing is reported.
    void ReadProfileFile(const CString& path);

    // Replaces the file at `path` with the record's values. The new content
    // goes to a temporary file beside it that is renamed over it, so a save
    // that fails at any step leaves the old file as it was. Only when the
    // folder refuses a new file but the file itself is writable is it
    // rewritten in place. Nothing is reported.
    void WriteProfileFile(const CString& path) const;

    // Not-set values of the numbers.
    static constexpr LONG kFontHeightUnset = -1;
    static constexpr LONG kFontWidthUnset = -1;
    static constexpr LONG kFontStyleUnset = -1;
    static constexpr LONG kToolbarsUnset = 0;
    static constexpr LONG kBlockLevelDefault = 2;
    static constexpr LONG kImageSizeUnset = 24;
    // apptitle keeps this many characters when it is read from a file.
    static constexpr int kAppTitleReadLength = 30;
    // A file is read in blocks: a small first one that tells how its lines
    // fall into the lists, then larger ones that still stay in the cache
    // while they are cut into lines.
    static constexpr unsigned kFirstReadBlock = 64 * 1024;
    static constexpr unsigned kReadBlock = 128 * 1024;

    // configuration section: texts
    CString m_strAppTitle;          // apptitle
    CString m_strStartPage;         // startpage
    CString m_strUpdateText;        // updatetext
    CString m_strSessionText;       // sessiontext
    CString m_strTracking;          // tracking
    CString m_strBackground;        // background (colour text)
    CString m_strSelection;         // selection (colour text)
    CString m_strTabAddLogin1;      // tab:addlogin1
    CString m_strTabAddLogin2;      // tab:addlogin2
    CString m_strTabDownload1;      // tab:download1
    CString m_strTabDownload2;      // tab:download2
    CString m_strTabDownload3;      // tab:download3
    CString m_strFontFace;          // fontface
    CString m_strButtonTextSubmit;  // buttontext-submit
    CString m_strBlockerText000;    // blockertext-000
    CString m_strApplication;       // application

    // configuration section: numbers
    LONG m_nFontHeight;       // fontheight, written when 0 to 47
    LONG m_nFontWidth;        // fontwidth, written when 0 or more
    LONG m_nFontStyle;        // fontstyle (FontStyleCode), written when 0 or more
    LONG m_nToolbarsBrowser;  // toolbars:browser (ToolbarCode), written when 0 or more
    LONG m_nToolbarsTabs;     // toolbars:tabs (ToolbarCode), written when 0 or more
    LONG m_nBlockLevel;       // blocklevel, written when 0 to 3

    // configuration section: lists
    CStringArray m_arrButton;       // button: kept by ResetSettings, emptied by the caller of a load
    CStringArray m_arrButtonText;   // buttontext
    CStringArray m_arrButtonIcon;   // buttonicon
    CStringArray m_arrButtonSize;   // buttonsize: read, never written
    CStringArray m_arrBlockerIcon;  // blockericon
    CStringArray m_arrBlockerText;  // blockertext
    CStringArray m_arrSidebarIcon;  // sidebaricon
    CStringArray m_arrSidebarText;  // sidebartext

    // sponsor section
    CString m_strSource;        // source
    CString m_strHeadlineLink;  // headlinelink
    CString m_strHeadline;      // headline
    CString m_strLinkHeader;    // linkheader
    LONG m_nImageHeight;        // imageheight, taken and written when 25 to 48
    LONG m_nImageWidth;         // imagewidth, taken and written when 25 to 128
    CStringArray m_arrLink;     // link
    CStringArray m_arrTitle;    // title
};
