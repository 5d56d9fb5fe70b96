/*
 * Paints and updates one row of the setting tree. Painting lays down the background, the expand
 * box, the clipped and shortened label and the grid lines, then the row kind's value inside the
 * attribute rectangle. DrawItem walks expanded children recursively, stacking each below the last,
 * and returns the total height. DrawRow repaints one row at its laid-out place. Selection,
 * expansion, activation and commit pass state into the virtual hooks and back to the tree for
 * layout, notification and repaint.
 */
#include "settingtree/CSettingItem.h"

#include "settingtree/CSettingTree.h"
#include "settingtree/SettingTreeMetrics.h"

namespace {

constexpr int kMargin = SettingTreeMetrics::kMargin;
constexpr int kTextIndent = SettingTreeMetrics::kTextIndent;
constexpr int kGlyphSize = SettingTreeMetrics::kGlyphSize;
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;

// True for an empty label and for one made only of spaces, since find_first_not_of returns npos in
// both cases; such a label is neither painted nor measured.
bool IsBlank(const CString& s) { return s.View().find_first_not_of(' ') == std::string_view::npos; }

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

}  // namespace

CSettingItem::CSettingItem()
    : m_clrValueBk(::GetSysColor(COLOR_WINDOW)), m_clrValueText(::GetSysColor(COLOR_BTNTEXT)),
      m_clrCategoryBk(::GetSysColor(COLOR_BTNFACE)), m_clrLabelText(::GetSysColor(COLOR_BTNTEXT)),
      m_clrLabelBk(::GetSysColor(COLOR_WINDOW))
{
}

CSettingItem::~CSettingItem() = default;

void CSettingItem::OnDrawAttribute(CDC*, const RECT*) {}
void CSettingItem::OnActivate() {}
void CSettingItem::OnMove() {}
void CSettingItem::OnRefresh() {}
void CSettingItem::OnCommit() {}
void CSettingItem::DestroyEditorWindow() {}
void CSettingItem::OnDeSelect() {}
void CSettingItem::OnSelect() {}
void CSettingItem::OnExpand(BOOL) {}

void CSettingItem::Select(BOOL bSelected)
{
    m_bSelected = bSelected;
    if (bSelected)
        OnSelect();
    else
        OnDeSelect();
}

void CSettingItem::Expand(BOOL bExpanded)
{
    // Outside a tree even the flag stays as it was.
    if (!m_pTree)
        return;
    m_bExpanded = bExpanded;
    m_pTree->ExpandSubtree(this, bExpanded);
}

BOOL CSettingItem::IsRootLevel() const { return m_pTree && m_pParent == m_pTree->GetRootItem(); }

BOOL CSettingItem::HitExpand(POINT pt) const { return m_rcExpand.PtInRect(pt); }

// Collapsed children add nothing, and each child's own flag decides its grandchildren: an expanded
// 20-pixel row with two collapsed 20-pixel children gives 60.
int CSettingItem::GetVisibleHeight() const
{
    int h = m_nHeight;
    if (m_bExpanded)
        for (const CSettingItem* c = m_pChild; c; c = c->m_pSibling)
            h += c->GetVisibleHeight();
    return h;
}

void CSettingItem::Activate()
{
    m_bActive = TRUE;
    m_bCommitted = FALSE;
    OnActivate();
}

void CSettingItem::CommitChanges()
{
    // The active flag clears on every call. The committed flag is set before the tree check, so a
    // row outside a tree counts as committed without OnCommit running.
    m_bActive = FALSE;
    if (m_bCommitted)
        return;
    m_bCommitted = TRUE;
    if (!m_pTree)
        return;
    // OnCommit runs first, so the row holds the edited value when the owner hears STN_ITEMCHANGED.
    OnCommit();
    m_pTree->SendNotify(STN_ITEMCHANGED, this);
    m_pTree->RefreshSubtree(this);
    m_pTree->UpdateScrollAndRepaint();
}

CString CSettingItem::ShortenLabel(CDC* pDC, const CString& text, int width, int margin)
{
    if (text.IsEmpty())
        return text;
    // Example with 6-pixel characters, a 9-pixel "...", width 30 and margin 1: "Alpha" needs 31
    // and is cut. Four characters need 24+9+1=34, three need 28, so the result is "Alp...".
    if (pDC->GetTextExtent(text).cx + margin <= width)
        return text;
    const CString ellipsis("...");
    const int e = pDC->GetTextExtent(ellipsis).cx;
    // Positions count characters, so a prefix never ends inside a multi-byte one.
    int len = text.GetLength() - 1;  // all characters but the last
    // Stops at one character even if that still overflows, so a cut label always keeps at least
    // one character before the ellipsis.
    while (len > 1 && pDC->GetTextExtent(text.Left(len)).cx + e + margin > width)
        --len;
    // Only a one-character text reaches here, where the start length was 0.
    if (len < 1)  // a one-character text keeps its character
        len = 1;
    return text.Left(len) + ellipsis;
}

void CSettingItem::DrawExpandGlyph(CDC* pDC, int left, int top, BOOL bFilled, BOOL bExpanded)
{
    CRect box(left, top, left + kGlyphSize, top + kGlyphSize);
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(&box, &shadow);
    // PaintRow fills value rows' boxes with the window colour and leaves category boxes showing
    // the category background.
    if (bFilled) {
        CRect inner = box;
        inner.DeflateRect(1, 1);
        CBrush window(::GetSysColor(COLOR_WINDOW));
        pDC->FillRect(&inner, &window);
    }
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&black);
    DrawLine(pDC, left + 2, top + 4, left + 7, top + 4);
    // The vertical stroke turns the minus into a plus; LineTo leaves out its end point.
    if (!bExpanded)
        DrawLine(pDC, left + 4, top + 2, left + 4, top + 7);
    pDC->SelectObject(oldPen);
}

void CSettingItem::SetItemHeight(int h)
{
    m_nHeight = h;
    // Heights below this row move, so the tree lays everything out again.
    if (m_pTree)
        m_pTree->UpdateLayout();
}

CRect CSettingItem::LabelCell(const RECT* listClient, int x, int ys) const
{
    const bool category = IsRootLevel();
    // Category rows span to the pane's right edge; value rows end at the divider column.
    return CRect(x + kMargin, ys, category ? listClient->right : m_pTree->GetColumn(), ys + m_nHeight);
}

CRect CSettingItem::MeasureLabel(CDC* pDC, const RECT* listClient)
{
    if (!m_pTree || !pDC || !listClient || IsBlank(m_strLabel))
        return CRect();
    // Content y to list-pane client y.
    const int ys = m_ptLocation.y - m_pTree->GetScrollPosition();
    CRect rcText = LabelCell(listClient, m_ptLocation.x, ys);
    rcText.left += kTextIndent;
    // Same cell, indent, font and shortening as PaintRow, so the rectangle matches what painting
    // draws.
    CFont* font = IsRootLevel() ? CSettingTree::GetBoldFont() : CSettingTree::GetNormalFont();
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    const CString shown = ShortenLabel(pDC, m_strLabel, rcText.Width(), 1);
    CRect rcCalc = rcText;
    pDC->DrawText(shown, &rcCalc, kLabelFormat | DT_CALCRECT);
    if (oldFont)
        pDC->SelectObject(oldFont);
    return CRect(rcText.left, rcText.top, rcCalc.right, rcCalc.bottom);
}

int CSettingItem::DrawItem(CDC* pDC, const RECT* listClient, int x, int y)
{
    if (!m_pTree || !pDC || !listClient)
        return 0;
    PaintRow(pDC, listClient, x, y);
    int total = m_nHeight;
    if (m_pChild && m_bExpanded) {
        // Children of category rows are not indented; deeper levels step right by kMargin each.
        const int childX = IsRootLevel() ? x : x + kMargin;
        for (CSettingItem* c = m_pChild; c; c = c->m_pSibling)
            total += c->DrawItem(pDC, listClient, childX, y + total);
    }
    return total;
}

void CSettingItem::DrawRow(CDC* pDC, const RECT* listClient)
{
    if (m_pTree && pDC && listClient)
        PaintRow(pDC, listClient, m_ptLocation.x, m_ptLocation.y);
}

void CSettingItem::PaintRow(CDC* pDC, const RECT* listClient, int x, int y)
{
    const int h = m_nHeight;
    const int scroll = m_pTree->GetScrollPosition();
    const int div = m_pTree->GetColumn();
    const int ys = y - scroll;
    const bool category = IsRootLevel();
    const bool disabled = m_pTree->IsTreeDisabled();

    // Both rectangles end one pixel above the row's bottom so the grid line there stays visible.
    CRect rcAttribute(div + kTextIndent, ys, listClient->right, ys + h - 1);
    CRect rcValueBk(div, ys, listClient->right - 2, ys + h - 1);
    CRect rcCell = LabelCell(listClient, x, ys);

    // Background.
    if (category) {
        // Category rows get the shaded colour only with STO_SHADECATEGORIES or in a disabled tree.
        const COLORREF c = (m_pTree->GetOptions() & STO_SHADECATEGORIES) || disabled ? m_clrCategoryBk
                                                                                     : ::GetSysColor(COLOR_WINDOW);
        pDC->FillSolidRect(listClient->left + kMargin, rcCell.top, listClient->right - listClient->left + 1,
                           rcCell.Height(), c);
    } else {
        pDC->FillSolidRect(&rcValueBk, m_clrValueBk);
    }

    // Expand glyph: always in the margin, whatever the depth.
    if (m_pChild)
        DrawExpandGlyph(pDC, SettingTreeMetrics::kGlyphLeft, ys + SettingTreeMetrics::kGlyphTop, !category,
                        m_bExpanded);

    // The saved state undoes the label clip before the grid lines and value are drawn; category
    // labels are not clipped.
    const int saved = pDC->SaveDC();
    if (!category) {
        pDC->IntersectClipRect(&rcCell);
        pDC->FillSolidRect(&rcCell, m_clrLabelBk);
    }

    CRect rcText = rcCell;
    rcText.left += kTextIndent;
    if (!IsBlank(m_strLabel)) {
        CFont* font = category ? CSettingTree::GetBoldFont() : CSettingTree::GetNormalFont();
        CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
        COLORREF oldText = pDC->SetTextColor(m_clrLabelText);
        int oldMode = pDC->SetBkMode(TRANSPARENT);
        if (m_bSelected) {
            CBrush highlight(::GetSysColor(COLOR_HIGHLIGHT));
            CBrush* oldBrush = pDC->SelectObject(&highlight);
            // NULL_PEN leaves the highlight without an outline.
            CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
            pDC->Rectangle(kMargin, rcCell.top, rcCell.right + kTextIndent, rcCell.bottom);
            pDC->SelectObject(oldPen);
            pDC->SelectObject(oldBrush);
            pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        // Set after the highlight colour, so a disabled tree shows grey text even on a selected
        // row.
        if (disabled)
            pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        CString shown = ShortenLabel(pDC, m_strLabel, rcText.Width(), 1);
        CRect rcDraw = rcText;
        pDC->DrawText(shown, &rcDraw, kLabelFormat);
        CRect rcCalc = rcText;
        // Measures the text just drawn so m_rcLabel records its painted extent.
        pDC->DrawText(shown, &rcCalc, kLabelFormat | DT_CALCRECT);
        m_rcLabel.SetRect(rcText.left, rcText.top, rcCalc.right, rcCalc.bottom);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldText);
        if (oldFont)
            pDC->SelectObject(oldFont);
    }
    pDC->RestoreDC(saved);

    // Grid lines.
    {
        CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CPen* oldPen = pDC->SelectObject(&shadow);
        // Bottom line for every row, top line for categories, the left margin line, and the
        // divider for value rows.
        DrawLine(pDC, kMargin, rcCell.bottom - 1, kMargin + listClient->right, rcCell.bottom - 1);
        if (category)
            DrawLine(pDC, kMargin, ys - 1, kMargin + listClient->right, ys - 1);
        DrawLine(pDC, kMargin, listClient->top, kMargin, listClient->top + listClient->bottom);
        if (!category)
            DrawLine(pDC, div, rcCell.top, div, rcCell.bottom);
        pDC->SelectObject(oldPen);
    }

    if (!category) {
        const int s = pDC->SaveDC();
        pDC->IntersectClipRect(&rcAttribute);
        // The value is clipped to the attribute rectangle, and the clip is removed afterwards.
        OnDrawAttribute(pDC, &rcAttribute);
        pDC->RestoreDC(s);
    }
}
