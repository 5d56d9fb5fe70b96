/*
 * Keeps one set of normal and bold row fonts for the whole process and lets it live only as long
 * as some tree holds it. Acquire returns the instance behind a static weak pointer, or makes a new
 * one when none is alive; Current looks at it without keeping it alive. The constructor and
 * RebuildFonts both go through BuildFonts. BuildFonts takes the height, weight and italic flag of
 * the system menu font and the screen's character set. When the menu font's character set value is
 * 2 or less, it picks a face by whether one named family is installed.
 */
#include "settingtree/SettingTreeShared.h"

#include <cstdio>
#include <strings.h>

namespace {

// Only a pointer to find the one in use: the trees own it.
std::weak_ptr<SettingTreeShared>& InUse()
{
    static std::weak_ptr<SettingTreeShared> shared;
    return shared;
}

int FindFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    auto* found = reinterpret_cast<bool*>(lParam);
    if (::strcasecmp(lf->lfFaceName, "Tahoma") == 0) {
        *found = true;
        // Returning zero stops the enumeration at the first match; returning nonzero asks for the
        // next family.
        return 0;
    }
    return 1;
}

// Asks about installed families only (never a substitute).
bool HasTahoma(HDC hdc)
{
    bool found = false;
    ::EnumFontFamiliesA(hdc, nullptr, FindFamily, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CopyFace(LOGFONTA& lf, const char* face) { std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face); }

}  // namespace

std::shared_ptr<SettingTreeShared> SettingTreeShared::Acquire()
{
    std::shared_ptr<SettingTreeShared> shared = InUse().lock();
    if (!shared) {
        shared = std::make_shared<SettingTreeShared>();
        // Only a weak reference is stored, so the instance dies with the last tree's shared_ptr,
        // and the next Acquire builds fresh fonts.
        InUse() = shared;
    }
    return shared;
}

SettingTreeShared* SettingTreeShared::Current()
{
    // Lives while a tree holds it, so the raw pointer stays good as long as
    // the caller's tree does.
    return InUse().lock().get();
}

SettingTreeShared::SettingTreeShared() { BuildFonts(); }

void SettingTreeShared::RebuildFonts(std::unique_ptr<CFont>& oldNormal, std::unique_ptr<CFont>& oldBold)
{
    // The old fonts are moved out first, so they stay alive in the caller's pointers while its
    // windows may still have them selected.
    oldNormal = std::move(m_normal);
    oldBold = std::move(m_bold);
    BuildFonts();
}

void SettingTreeShared::BuildFonts()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTA lf{};
    lf.lfHeight = ncm.lfMenuFont.lfHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    CopyFace(lf, ncm.lfMenuFont.lfFaceName);
    HDC screen = ::GetDC(nullptr);
    TEXTMETRICA tm{};
    if (screen && ::GetTextMetricsA(screen, &tm))
        lf.lfCharSet = tm.tmCharSet;
    // This overrides the face copied from the menu font, but only for these low character set
    // values.
    if (ncm.lfMenuFont.lfCharSet <= 2)
        CopyFace(lf, HasTahoma(screen) ? "Tahoma" : "MS Sans Serif");
    if (screen)
        ::ReleaseDC(nullptr, screen);

    m_normal = std::make_unique<CFont>();
    m_normal->CreateFontIndirect(&lf);
    // The bold font differs from the normal one only in weight.
    lf.lfWeight = FW_BOLD;
    m_bold = std::make_unique<CFont>();
    m_bold->CreateFontIndirect(&lf);
}
