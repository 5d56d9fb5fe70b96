/*
 * Picks a font file for a requested family and style through fontconfig. match first resolves the
 * family name to a pinned, installed or fallback family, then tries faces pinned with pinFace
 * before asking fontconfig. It caches each result by resolved family, bold and italic, and pinning
 * or clearing pins empties that cache. The installed family table is read from fontconfig once, on
 * first use, and serves familyInstalled, installedFamilies and facesOfFamily. matchCodePoint
 * separately finds a face that contains one character.
 */
#include "platform/gdi/font/FontMatcher.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Set when building with AddressSanitizer under Clang, which reports it through __has_feature.
#define CORVANE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC signals the same sanitizer through __SANITIZE_ADDRESS__.
#define CORVANE_LEAK_CHECKED 1
#endif

#ifdef CORVANE_LEAK_CHECKED
// fontconfig 2.14 loses a character set while it parses its configuration
// files; that is not ours to free, so leak checking leaves it out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace corvane::gdi {

namespace {

// Every fallback below resolves to one of these three families: sans, monospace or serif.
constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kMono = "Liberation Mono";
constexpr std::string_view kSerif = "Liberation Serif";

// Classic faces and the installed family drawn in their place when they are missing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kFallbacks{{
    {"ms sans serif", kSans},
    {"ms shell dlg", kSans},
    {"ms shell dlg 2", kSans},
    {"tahoma", kSans},
    {"microsoft sans serif", kSans},
    {"arial", kSans},
    {"helvetica", kSans},
    {"system", kSans},
    {"segoe ui", kSans},
    {"verdana", kSans},
    {"courier new", kMono},
    {"courier", kMono},
    {"fixedsys", kMono},
    {"terminal", kMono},
    {"lucida console", kMono},
    {"consolas", kMono},
    {"times new roman", kSerif},
    {"times", kSerif},
    {"ms serif", kSerif},
    {"georgia", kSerif},
}};

std::string trim(std::string_view s)
{
    // Only spaces and tabs are trimmed, so an all-blank name becomes empty.
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// The file, face index and missing styles of a font fontconfig matched.
FontChoice choiceOf(FcPattern* font, const FcChar8* file, bool bold, bool italic)
{
    // These defaults stand when fontconfig leaves a property out: index 0, regular weight and
    // roman slant.
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FontChoice choice{};
    choice.path = reinterpret_cast<const char*>(file);
    choice.index = index;
    // Bold is synthesized only when asked for and the matched face is lighter than demibold.
    // Italic is synthesized only when asked for and the face is upright, so an oblique face counts
    // as slanted.
    choice.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    choice.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
    return choice;
}

}  // namespace

std::string toLowerAscii(std::string_view s)
{
    std::string out(s);
    // Bytes are cast to unsigned char because tolower takes values in that range; in the default C
    // locale only ASCII letters change.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// FcInitLoadConfigAndFonts may return null, and every query method checks config_ before using it.
FontMatcher::FontMatcher() { config_ = FcInitLoadConfigAndFonts(); }

FontMatcher::~FontMatcher()
{
    if (config_)
        FcConfigDestroy(config_);
}

std::string FontMatcher::fallbackFamily(std::string_view family, unsigned char pitchAndFamily)
{
    const std::string key = toLowerAscii(trim(family));
    // The table lookup ignores case and surrounding blanks, so " Arial " maps to the sans family.
    for (const auto& [name, fallback] : kFallbacks) {
        if (key == name)
            return std::string(fallback);
    }
    const unsigned char fam = pitchAndFamily & 0xF0;
    // The low two bits hold the pitch, with 1 meaning fixed, and the high nibble holds the family,
    // with 0x30 modern and 0x10 roman. So 0x31 and 0x32 map to mono, 0x12 maps to serif, and
    // anything else maps to sans.
    if ((pitchAndFamily & 0x03) == 1 /* FIXED_PITCH */ || fam == 0x30 /* FF_MODERN */)
        return std::string(kMono);
    if (fam == 0x10 /* FF_ROMAN */)
        return std::string(kSerif);
    return std::string(kSans);
}

void FontMatcher::loadFamilies()
{
    if (familiesLoaded_)
        return;
    // The flag is set before the config check, so a missing configuration is not retried and the
    // lists stay empty.
    familiesLoaded_ = true;
    if (!config_)
        return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config_, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* name = nullptr;
            // A font can carry several family names, and n walks them until fontconfig reports no
            // more. Each name is stored under its lowercase key, and for duplicate keys the first
            // spelling wins.
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
                std::string display(reinterpret_cast<const char*>(name));
                familyByKey_.emplace(toLowerAscii(display), display);
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // families_ is filled once from the keyed table, so it holds each family once, in that table's
    // order.
    for (const auto& [key, display] : familyByKey_)
        families_.push_back(display);
}

bool FontMatcher::familyInstalled(std::string_view family)
{
    loadFamilies();
    return familyByKey_.count(toLowerAscii(trim(family))) != 0;
}

std::vector<std::string> FontMatcher::installedFamilies()
{
    loadFamilies();
    return families_;
}

std::vector<InstalledFace> FontMatcher::facesOfFamily(std::string_view family)
{
    std::vector<InstalledFace> faces;
    loadFamilies();
    auto it = familyByKey_.find(toLowerAscii(trim(family)));
    // An unknown family gives an empty list without querying fontconfig for its faces.
    if (it == familyByKey_.end() || !config_)
        return faces;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(it->second.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(config_, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            FcChar8* style = nullptr;
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            // Entries without a file path are skipped; any other missing property keeps its
            // default.
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetString(font, FC_STYLE, 0, &style);
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(font, FC_SLANT, 0, &slant);
            InstalledFace face;
            face.family = it->second;
            face.style = style ? reinterpret_cast<const char*>(style) : "";
            face.path = reinterpret_cast<const char*>(file);
            face.index = index;
            // Here any slant other than roman, oblique included, counts as italic.
            face.bold = weight >= FC_WEIGHT_DEMIBOLD;
            face.italic = slant != FC_SLANT_ROMAN;
            faces.push_back(std::move(face));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Orders regular faces first, then italic, bold and bold italic (false sorts before true).
    // Style and path break ties so the order is repeatable.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
        return std::tie(a.bold, a.italic, a.style, a.path) < std::tie(b.bold, b.italic, b.style, b.path);
    });
    return faces;
}

void FontMatcher::pinFace(std::string_view family, bool bold, bool italic, std::string path, int index)
{
    // A later pin for the same family and style replaces the earlier one. The match cache is
    // emptied because cached choices may now resolve to the pinned file.
    pins_[{toLowerAscii(trim(family)), bold, italic}] = Pin{std::move(path), index};
    cache_.clear();
}

void FontMatcher::clearPins()
{
    pins_.clear();
    cache_.clear();
}

std::string FontMatcher::resolveFamily(const FontRequest& request)
{
    const std::string asked = trim(request.family);
    const std::string key = toLowerAscii(asked);
    if (!key.empty()) {
        // A pinned family is used as asked, even when fontconfig does not list it.
        if (pins_.count({key, false, false}) || pins_.count({key, true, false}) || pins_.count({key, false, true}) ||
            pins_.count({key, true, true}))
            return asked;
        if (familyInstalled(key))
            return familyByKey_[key];
    }
    // An empty or unknown family goes to fallbackFamily, which uses pitchAndFamily when the name
    // is not in its table.
    return fallbackFamily(asked, request.pitchAndFamily);
}

std::optional<FontChoice> FontMatcher::matchPinned(const std::string& familyKey, const FontRequest& request) const
{
    // Exact style first, then drop italic, then bold, then both, synthesizing what is missing.
    const std::array<std::pair<bool, bool>, 4> tries{{
        {request.bold, request.italic},
        {request.bold, false},
        {false, request.italic},
        {false, false},
    }};
    for (const auto& [bold, italic] : tries) {
        auto it = pins_.find({familyKey, bold, italic});
        if (it == pins_.end())
            continue;
        FontChoice choice;
        choice.path = it->second.path;
        choice.index = it->second.index;
        // For example, asking for bold italic when only the regular pin exists returns that file
        // with both synthetic flags set.
        choice.syntheticBold = request.bold && !bold;
        choice.syntheticItalic = request.italic && !italic;
        return choice;
    }
    return std::nullopt;
}

std::optional<FontChoice> FontMatcher::matchFontconfig(const std::string& family, const FontRequest& request)
{
    if (!config_)
        return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    // fontconfig returns its closest font, so weight and slant steer the choice toward the
    // request, and the scalable flag limits it to faces FontFace::open accepts.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution must come before FcFontMatch so that configuration aliases and default values
    // are applied to the pattern.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
        return std::nullopt;
    std::optional<FontChoice> choice;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        choice = choiceOf(font, file, request.bold, request.italic);
    }
    FcPatternDestroy(font);
    return choice;
}

std::optional<FontChoice> FontMatcher::matchCodePoint(char32_t codePoint, bool bold, bool italic)
{
    if (!config_)
        return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    // The character set asks for a face that contains the code point; the sans-serif family only
    // guides the choice among such faces.
    FcCharSetAddChar(chars, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(chars);
    if (!font)
        return std::nullopt;
    std::optional<FontChoice> choice;
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    // The closest match need not contain the character, so its charset is checked, and a face
    // without the character gives no choice.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, codePoint) &&
        FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        choice = choiceOf(font, file, bold, italic);
    }
    FcPatternDestroy(font);
    return choice;
}

std::optional<FontChoice> FontMatcher::match(const FontRequest& request)
{
    const std::string family = resolveFamily(request);
    const std::string key = toLowerAscii(family);
    // The cache key uses the resolved family, so requests with different names that resolve to the
    // same family share one entry.
    const auto cacheKey = std::make_tuple(key, request.bold, request.italic);
    if (auto it = cache_.find(cacheKey); it != cache_.end())
        return it->second;
    std::optional<FontChoice> choice = matchPinned(key, request);
    if (!choice)
        choice = matchFontconfig(family, request);
    // Failed matches are cached as well, so a missing family is not looked up again until the pins
    // change.
    cache_.emplace(cacheKey, choice);
    return choice;
}

}  // namespace corvane::gdi
