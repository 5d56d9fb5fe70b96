/*
 * Selects a row's value font and colours into a DC on construction and restores the saved ones on
 * destruction, in reverse order.
 */
#include "settingtree/ValueTextScope.h"

#include "settingtree/CSettingTree.h"

ValueTextScope::ValueTextScope(CDC* pDC, const CSettingItem& row, BOOL bGrey) : m_pDC(pDC)
{
    // With no normal font, m_pOldFont stays null and the destructor leaves the font alone.
    if (CFont* font = CSettingTree::GetNormalFont())
        m_pOldFont = pDC->SelectObject(font);
    m_clrOldText = pDC->SetTextColor(bGrey ? ::GetSysColor(COLOR_GRAYTEXT) : row.GetValueTextColor());
    m_nOldMode = pDC->SetBkMode(TRANSPARENT);
    m_clrOldBk = pDC->SetBkColor(row.GetValueBkColor());
}

ValueTextScope::~ValueTextScope()
{
    m_pDC->SetBkColor(m_clrOldBk);
    m_pDC->SetBkMode(m_nOldMode);
    m_pDC->SetTextColor(m_clrOldText);
    if (m_pOldFont)
        m_pDC->SelectObject(m_pOldFont);
}
