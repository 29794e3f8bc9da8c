// Grid-wide settings with an accessor: cell text defaults, cell spacing, grid lines, the selection mode,
// the delays, the hierarchy, the drop highlight, the template column and the system font. Each
// assignment stores the value as given and then asks for the redraw its change needs, from nothing to a
// full repaint (Invalidation.cpp):
//   nothing             the template column and its resizable flag, automatic check boxes, the system
//                       font: they act on what is made or done later
//   refresh             erasing the background, empty rows
//   a grid-line pattern the pattern picture of that direction is dropped and the view marked
//   InvalidateAllCells  the cell-text defaults, alternating rows: row pictures go, header pictures stay
//   iRerender           the cell padding (the header too), the font size
//   iRedraw             a hierarchy the rows do not have
//
// Reads and writes: settings, the HoldingTimer and HoveringTimer periods, gridH and GridV, the data
// source's AutomaticCheckboxes and hierarchy flag.
#include "Convert.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "TextShaping.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

bool tbTabulonInternals::iAutomaticCheckBoxes()
{
    return iDataSource->AutomaticCheckboxes;
}

void tbTabulonInternals::iAutomaticCheckBoxes(bool value)
{
    beginWrite();
    iDataSource->AutomaticCheckboxes = value;
}

void tbTabulonInternals::iCellPadding(int value)
{
    settings.miCellPadding = value;
    iInvalidateHeader();
    InvalidateAllCells();
}

void tbTabulonInternals::iCellSelectionMode(bool value)
{
    // Cleared while the old mode still says which rows show a selection.
    if (value != settings.mCellSelectionMode)
        iClearSelections(true);
    settings.mCellSelectionMode = value;
}

std::shared_ptr<TarvoTabulon::ListColumn> tbTabulonInternals::iColumnDefaults()
{
    if (!settings.miColumnDefaults)
        settings.miColumnDefaults = ListColumn::defaults()->Clone();
    return settings.miColumnDefaults;
}

void tbTabulonInternals::iColumnDefaults(std::shared_ptr<ListColumn> column)
{
    settings.miColumnDefaults = std::move(column);
}

void tbTabulonInternals::iColumnsResizable(bool value)
{
    iColumnDefaults()->UserResizable = value;
    settings.mmColumnsResizable = value;
}

void tbTabulonInternals::iDragDelay(double seconds)
{
    settings.mDragDelay = seconds;
    timers.HoldingTimer->Period(1000 * seconds);
}

void tbTabulonInternals::iEditDelay(double seconds)
{
    settings.mEditDelay = seconds;
    timers.HoveringTimer->Period(1000 * seconds);
}

void tbTabulonInternals::iEraseBackground(bool value)
{
    settings.miEraseBackground = value;
    Refresh(false);
}

double tbTabulonInternals::iFontSize()
{
    return settings.mFontSize != 0 ? settings.mFontSize : double(SystemFontSize());
}

void tbTabulonInternals::iFontSize(double points)
{
    settings.mFontSize = points;
    iRerender();
    setEditorFontSize(points);
}

void tbTabulonInternals::iGridLinesHorizontal(BorderStyles style)
{
    settings.miGridLinesHorizontal = style;
    renderCache.gridH.reset();
    Invalidate();
}

void tbTabulonInternals::iGridLinesVertical(BorderStyles style)
{
    settings.miGridLinesVertical = style;
    renderCache.GridV.reset();
    Invalidate();
}

bool tbTabulonInternals::iHierarchical()
{
    return iDataSource->iHierarchical();
}

void tbTabulonInternals::iHierarchical(bool value)
{
    beginWrite();
    if (value == iDataSource->iHierarchical())
        return;
    iDataSource->iHierarchical(value);
    iRedraw();
}

void tbTabulonInternals::iPaintEmptyRows(bool value)
{
    settings.mPaintEmptyRows = value;
    Refresh(false);
}

void tbTabulonInternals::iTextBold(bool value)
{
    settings.mTextBold = value;
    InvalidateAllCells();
}

QString tbTabulonInternals::iTextFont()
{
    return settings.mTextFont.isEmpty() ? QStringLiteral("System") : settings.mTextFont;
}

void tbTabulonInternals::iTextFont(const QString& name)
{
    settings.mTextFont = name;
    InvalidateAllCells();
}

void tbTabulonInternals::iTextItalic(bool value)
{
    settings.mTextItalic = value;
    InvalidateAllCells();
}

void tbTabulonInternals::iTextWrapMode(TextWrapModes mode)
{
    settings.miTextWrapMode = mode;
    InvalidateAllCells();
}

void tbTabulonInternals::iUsesAlternatingRowColors(bool value)
{
    settings.miUsesAlternatingRowColors = value;
    InvalidateAllCells();
}

void tbTabulonInternals::iVerticalAlignment(Alignments alignment)
{
    settings.mVerticalAlignment = alignment;
    InvalidateAllCells();
}

void tbTabulonInternals::ParentForDrag(int row)
{
    if (!isOpen || row == rowDrag.mParentForDrag)
        return;
    const int old = rowDrag.mParentForDrag;
    rowDrag.mParentForDrag = row;
    if (row >= 0)
        iInvalidateRow(row);
    if (old >= 0)
        iInvalidateRow(old);
}

int tbTabulonInternals::SystemFontSize()
{
    return int(truncateToInteger(systemFontSize()));
}
