// Row attributes: background and text colours, bold, italic, font and size, depth, tag and identifier,
// expansion, hiding, folder and group marks, the row picture and the row span of a cell.
//
// The data source keeps them all, keyed by row ID, so they follow their row through sorts and moves and
// go with it. An assignment stores through the data source and then brings the view up to date: the
// format attributes and the depth compare first and queue the row; hiding re-sums the row tops from the
// row and restarts the completion; expanding and collapsing re-lay the grid out; a span rebuilds the
// cell's span and overlap records.
//
// Reads and writes: the rows' attributes in the data source, AddRowCompleteTimer, the row tops,
// gridLineRects; reads CurrentParent and iUsesAlternatingRowColors.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Picture.h"
#include "TemplatePicture.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <algorithm>

namespace {
// A compare-first setter: nothing at all when the row reads value already, else store it and queue
// the row.
template <typename T>
void assignComparedRowAttribute(tbTabulonInternals& grid,
    int row,
    T value,
    T (tbDataSource::*read)(int),
    void (tbDataSource::*store)(int, T))
{
    grid.beginWrite();
    tbDataSource& source = grid.requireDataSource();
    if ((source.*read)(row) == value)
        return;
    grid.changeTableHere([&] { (source.*store)(row, value); });
    grid.iInvalidateRow(row);
}
} // namespace

Color tbTabulonInternals::iRowBackgroundColor(int row)
{
    return requireDataSource().RowBackgroundColor(row);
}

void tbTabulonInternals::iRowBackgroundColor(int row, Color color)
{
    assignComparedRowAttribute(
        *this, row, color, &tbDataSource::RowBackgroundColor, &tbDataSource::RowBackgroundColor);
}

Color tbTabulonInternals::iRowTextColor(int row)
{
    return requireDataSource().RowTextColor(row);
}

void tbTabulonInternals::iRowTextColor(int row, Color color)
{
    assignComparedRowAttribute(*this, row, color, &tbDataSource::RowTextColor, &tbDataSource::RowTextColor);
}

bool tbTabulonInternals::iRowBold(int row)
{
    return requireDataSource().RowBold(row);
}

void tbTabulonInternals::iRowBold(int row, bool bold)
{
    assignComparedRowAttribute(*this, row, bold, &tbDataSource::RowBold, &tbDataSource::RowBold);
}

bool tbTabulonInternals::iRowItalic(int row)
{
    return requireDataSource().RowItalic(row);
}

void tbTabulonInternals::iRowItalic(int row, bool italic)
{
    assignComparedRowAttribute(*this, row, italic, &tbDataSource::RowItalic, &tbDataSource::RowItalic);
}

QString tbTabulonInternals::iRowFont(int row)
{
    return requireDataSource().RowFont(row);
}

void tbTabulonInternals::iRowFont(int row, const QString& font)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (textEquals(source.RowFont(row), font))
        return;
    changeTableHere([&] { source.RowFont(row, font); });
    iInvalidateRow(row);
}

int tbTabulonInternals::iRowFontSize(int row)
{
    return requireDataSource().RowFontSize(row);
}

void tbTabulonInternals::iRowFontSize(int row, int size)
{
    assignComparedRowAttribute(*this, row, size, &tbDataSource::RowFontSize, &tbDataSource::RowFontSize);
}

int tbTabulonInternals::iRowDepth(int row)
{
    tbDataSource& source = requireDataSource();
    if (row < 0 || row > source.Count() - 1)
        return -1;
    return source.RowDepth(row);
}

void tbTabulonInternals::iRowDepth(int row, int depth)
{
    assignComparedRowAttribute(*this, row, depth, &tbDataSource::RowDepth, &tbDataSource::RowDepth);
}

QVariant tbTabulonInternals::iRowTag(int row)
{
    return requireDataSource().RowTag(row);
}

void tbTabulonInternals::iRowTag(int row, const QVariant& tag)
{
    beginWrite();
    requireDataSource().RowTag(row, tag);
}

QVariant tbTabulonInternals::iRowIdentifier(int row)
{
    return requireDataSource().RowIdentifier(row);
}

void tbTabulonInternals::iRowIdentifier(int row, const QVariant& identifier)
{
    beginWrite();
    requireDataSource().RowIdentifier(row, identifier);
}

int tbTabulonInternals::iRowByIdentifier(const QVariant& identifier)
{
    return requireDataSource().RowByIdentifier(identifier);
}

bool tbTabulonInternals::iRowExpanded(int row)
{
    return requireDataSource().RowExpanded(row);
}

void tbTabulonInternals::iRowExpanded(int row, bool expanded)
{
    if (expanded)
        doExpandRow(row);
    else
        iCollapseRow(row);
    // An edit whose row stays in view keeps text its column refuses, as a loss of focus does.
    endRunningEdit(OpenEditor::KeepOpen);
    // The rows below moved: their alternating backgrounds change.
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    AdjustScrollingLayerSize();
    Invalidate();
}

bool tbTabulonInternals::iRowHidden(int row)
{
    return requireDataSource().RowHidden(row, false);
}

void tbTabulonInternals::iRowHidden(int row, bool hidden)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (source.RowHidden(row, false) == hidden)
        return;
    changeTableHere([&] { source.RowHiddenAssign(row, hidden); });
    // Restarted, not merely armed: the completion follows the last change of a burst.
    timers.AddRowCompleteTimer->Mode(0);
    completeRowsSoon();
    reset_rowtops(row);
}

bool tbTabulonInternals::iRowIsFolder(int row)
{
    return requireDataSource().isFolder(row);
}

void tbTabulonInternals::iRowIsFolder(int row, bool folder)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (source.isFolder(row) == folder)
        return;
    source.isFolder(row, folder);
    iHierarchical(true);
    // A row being added as a child is drawn afresh with the rest once the additions complete.
    if (source.CurrentParent == -1)
        iInvalidateRow(row);
}

bool tbTabulonInternals::iRowIsGroup(int row)
{
    return requireDataSource().isGroup(row);
}

void tbTabulonInternals::iRowIsGroup(int row, bool group)
{
    beginWrite();
    requireDataSource().isGroup(row, group);
    // A group row is taller and drawn as a heading: lay out and repaint everything.
    layoutCache.rowsChangedFrom = 0;
    armRowCompletion();
    Refresh(false);
}

std::shared_ptr<Picture> tbTabulonInternals::iRowPicture(int row)
{
    return requireDataSource().RowPicture(row);
}

void tbTabulonInternals::iRowPicture(int row, const std::shared_ptr<Picture>& picture)
{
    beginWrite();
    // The row keeps its own copy of an ordinary picture, at its resolution as a cell's copy is: the
    // host may go on drawing into its picture. A template is kept itself.
    const bool copied = picture && !dynamic_cast<const TarvoTabulon::TemplatePicture*>(picture.get());
    requireDataSource().RowPicture(row, copied ? picture->duplicate() : picture);
    iInvalidateRow(row);
}

int tbTabulonInternals::iRowSpan(int row, int column)
{
    return requireDataSource().RowSpan(row, dataColumn(column));
}

void tbTabulonInternals::iRowSpan(int row, int column, int span)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    const int old = source.RowSpan(row, c);
    if (old == span)
        return;
    source.RowSpan(row, c, span);
    // The rows the cell covered before show their own cells again once it shrinks: queue the rows of
    // the larger of the two spans. Rows past the last have nothing to queue.
    const qint64 last = std::min<qint64>(qint64(row) + std::max(old, span), qint64(source.Count()) - 1);
    for (qint64 r = std::max(row, 0); r <= last; ++r)
        iInvalidateRow(int(r));
    FindSpannedCellsForCell(row, c, true);
    FindOverlapsForCell(row, c, true);
    Clear_CachedRow(row);
    maps->gridLineRects = {};
}
