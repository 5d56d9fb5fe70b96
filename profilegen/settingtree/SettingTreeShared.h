#pragma once
// What every live setting tree of the process shares: the normal and bold
// fonts of rows, editors and descriptions, and the list of the trees (a
// system colour change reaches them all). Each tree holds it, so it is made
// for the first tree and goes with the last one.

#include <memory>
#include <vector>

#include "platform/afx.h"

class CSettingTree;

class SettingTreeShared {
public:
    // The one in use, made (with its fonts) when no tree holds one.
    static std::shared_ptr<SettingTreeShared> Acquire();
    // The one in use, or null while no tree lives.
    static SettingTreeShared* Current();

    SettingTreeShared();
    SettingTreeShared(const SettingTreeShared&) = delete;
    SettingTreeShared& operator=(const SettingTreeShared&) = delete;

    CFont* GetNormalFont() const { return m_normal.get(); }
    CFont* GetBoldFont() const { return m_bold.get(); }
    // Makes the fonts anew from the system's metrics and hands the old ones
    // back, so the caller can move its windows over before they are deleted.
    void RebuildFonts(std::unique_ptr<CFont>& oldNormal, std::unique_ptr<CFont>& oldBold);

    std::vector<CSettingTree*>& Trees() { return m_trees; }

private:
    void BuildFonts();

    std::unique_ptr<CFont> m_normal;
    std::unique_ptr<CFont> m_bold;
    std::vector<CSettingTree*> m_trees;
};
