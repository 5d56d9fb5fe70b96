#pragma once
// Finds the font file for a requested family, weight and slant through
// fontconfig. The classic dialog and menu faces are not installed on this
// system; when a requested family is missing, the classic faces fall back to
// the Liberation families, whose widths are close to them (fontconfig alone
// would pick DejaVu Sans, which runs about 15% wider). Whether a family is
// installed is answered from the installed families only, never a substitute.
//
// Tests pin a family to a font file so that the pixels they check do not
// depend on what fontconfig finds on the machine.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace corvane::gdi {

struct FontRequest {
    std::string family;  // as asked; may be empty
    bool bold = false;
    bool italic = false;
    unsigned char pitchAndFamily = 0;  // FIXED_PITCH / FF_* bits of the logical font
};

struct FontChoice {
    std::string path;
    int index = 0;
    bool syntheticBold = false;  // the file is not bold but bold was asked
    bool syntheticItalic = false;
};

struct InstalledFace {
    std::string family;
    std::string style;
    std::string path;
    int index = 0;
    bool bold = false;
    bool italic = false;
};

class FontMatcher {
public:
    FontMatcher();
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    std::optional<FontChoice> match(const FontRequest& request);

    // An installed face that has the character, for characters the requested
    // face lacks; none when no installed face has it.
    std::optional<FontChoice> matchCodePoint(char32_t codePoint, bool bold, bool italic);

    // The family a request is drawn with, before file lookup: the requested
    // one when installed or pinned, else its fallback.
    std::string resolveFamily(const FontRequest& request);

    bool familyInstalled(std::string_view family);
    // Installed families, each once, in a stable (case-insensitive) order.
    std::vector<std::string> installedFamilies();
    std::vector<InstalledFace> facesOfFamily(std::string_view family);

    // Test hook: draw `family` (case-insensitive) with this file for the given
    // style. A bold or italic request without its own pin uses the regular
    // pin, synthesized. Pins do not make a family "installed".
    void pinFace(std::string_view family, bool bold, bool italic, std::string path, int index = 0);
    void clearPins();

    // The fallback family for a face that is not installed.
    static std::string fallbackFamily(std::string_view family, unsigned char pitchAndFamily);

private:
    void loadFamilies();
    std::optional<FontChoice> matchPinned(const std::string& familyKey, const FontRequest& request) const;
    std::optional<FontChoice> matchFontconfig(const std::string& family, const FontRequest& request);

    FcConfig* config_ = nullptr;
    bool familiesLoaded_ = false;
    std::vector<std::string> families_;               // sorted, display names
    std::map<std::string, std::string> familyByKey_;  // lower-case -> display
    struct Pin {
        std::string path;
        int index;
    };
    std::map<std::tuple<std::string, bool, bool>, Pin> pins_;  // (lower family, bold, italic)
    std::map<std::tuple<std::string, bool, bool>, std::optional<FontChoice>> cache_;
};

std::string toLowerAscii(std::string_view s);

}  // namespace corvane::gdi
