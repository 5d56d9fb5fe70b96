#pragma once
// Selects a row's value font and colours into a DC for as long as it lives,
// with a transparent background, and puts the DC's own back after: the text
// rows draw their value in between.

#include "platform/afx.h"

#include "settingtree/CSettingItem.h"

class ValueTextScope {
public:
    // bGrey: the value cannot be edited, so its text is grey.
    ValueTextScope(CDC* pDC, const CSettingItem& row, BOOL bGrey);
    ~ValueTextScope();
    ValueTextScope(const ValueTextScope&) = delete;
    ValueTextScope& operator=(const ValueTextScope&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOldFont = nullptr;
    COLORREF m_clrOldText;
    int m_nOldMode;
    COLORREF m_clrOldBk;
};
