// Objects attached to single cells, and a cell's own height: the cell container that stands in for a
// cell's content, the cell's picture, a popup cell's option list, and a height that may exceed the
// row's so that the cell covers the rows below it, optionally animated while the cell is in view.
//
// What is stored is the grid's own: a picture is copied (a template as a template) and an option list
// cloned when assigned, so that the caller's object may change afterwards without reaching the cell,
// and a popup cell without a list takes a clone of its column's, so that choosing in one cell never
// changes another. A grid
// keeps one placed container per container class, shared by every cell given an instance of it.
//
// Reads and writes: the cells' containers, pictures, option lists and heights, CellHeightAnimatingDict,
// CellHeightAnimationTimer, gridLineRects.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"
#include "System.h"
#include "TemplatePicture.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::iCellContainer(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return {};
    // The cell's own entry, a Nil one included (it hides the column's template), else the column's.
    return iDataSource->CellContainer(row, c);
}

void tbTabulonInternals::iCellContainer(int row, int column, const QPointer<CellContainer>& container)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    const QPointer<CellContainer> placed = container.isNull() ? container : placedContainerOfClass(container);
    changeTableHere([&] { iDataSource->CellContainer(row, c, placed); });
    iInvalidateRow(row);
    if (placed.isNull())
        return;
    // Drawn once for its effects: the grid embeds the container and makes the instance that draws its
    // cells, so that the next instance of its class finds it placed.
    Picture scratch(100, 100);
    Render_CellContainer(scratch.Graphics(), placed, row, c, 100, 100, 0, 0, Color(0x00FFFFFFu), false, 1.0);
}

std::shared_ptr<Picture> tbTabulonInternals::iCellPicture(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return nullptr;
    return iDataSource->CellPicture(row, c);
}

void tbTabulonInternals::iCellPicture(int row, int column, const std::shared_ptr<Picture>& picture)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    // The cell's own copy: drawing into the given picture afterwards does not reach the cell. A template
    // stays a template, to be tinted as the row's picture is.
    std::shared_ptr<Picture> copy;
    if (picture && dynamic_cast<const TarvoTabulon::TemplatePicture*>(picture.get()))
        copy = std::make_shared<TarvoTabulon::TemplatePicture>(picture);
    else if (picture)
        copy = picture->duplicate();
    changeTableHere([&] { iDataSource->CellPicture(row, c, copy); });
    iInvalidateCell(row, column);
}

std::shared_ptr<tbTabulonInternals::OptionList> tbTabulonInternals::iCellOptionList(int row, int column)
{
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return nullptr;
    if (auto list = iDataSource->CellOptionList(row, c))
        return list;
    // A column that does not exist has no list to give, and no place to keep one.
    if (c < 0 || c > iDataSource->ColumnCount() - 1)
        return nullptr;
    // A data source that does not give cells their column's list itself: the cell gets its own clone
    // of the column's list, or of a list the column holds as its tag.
    std::shared_ptr<OptionList> columnList = iDataSource->ColumnOptionList(c);
    if (!columnList)
        columnList = iDataSource->ColumnTag(c).value<std::shared_ptr<OptionList>>();
    if (!columnList)
        return nullptr;
    iDataSource->CellOptionList(row, c, columnList->Clone());
    return iDataSource->CellOptionList(row, c);
}

void tbTabulonInternals::iCellOptionList(int row, int column, const std::shared_ptr<OptionList>& list)
{
    beginWrite();
    const int c = dataColumn(column);
    if (rowPastLast(row))
        return;
    if (!list)
        throw NilObjectException(QStringLiteral("A cell's option list cannot be nothing"));
    changeTableHere([&] { iDataSource->CellOptionList(row, c, list->Clone()); });
    Refresh(false);
}

int tbTabulonInternals::iCellHeight(int row, int column)
{
    const int c = dataColumn(column);
    if (!requireDataSource().hasCellHeights())
        return iRowHeight(row);
    return iDataSource->CellHeight(row, c);
}

void tbTabulonInternals::iCellHeight(int row, int column, bool animate, int height)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    // A new height ends a running animation of the cell, whose frames would overwrite it. Their heights
    // bypassed the overlaps, so such a cell is set afresh even when it shows the new height already.
    const quint64 key = quint64(source.RowID(row)) | (quint64(quint32(c)) << 32);
    const bool wasAnimating = maps->CellHeightAnimatingDict.erase(key) > 0;
    const int current = source.CellHeight(row, c);
    if (current == height && !wasAnimating)
        return;
    const DoubleRect cell = Calculate_RectFromCell(row, c, false, true);
    const int left = int(std::floor(cell.left()));
    const int top = int(std::floor(cell.top()));
    const int width = int(std::ceil(cell.right())) - left;
    const int cellHeight = int(std::ceil(cell.bottom())) - top;
    if (animate && current != height
        && Rect(left, top, width, cellHeight).Intersects(Rect(0, 0, Width(), Height()))) {
        // The animation frames write the heights in between and store the last one through here.
        maps->CellHeightAnimatingDict[key] = { double(System::Microseconds()), current, height };
        animation.CellHeightAnimationTimer = true;
        Invalidate();
        return;
    }
    changeTableHere([&] { iDataSource->CellHeight(row, c, height); });
    FindOverlapsForCell(row, c, true);
    Clear_CachedRow(row);
    maps->gridLineRects = {};
    RefreshRect(left, top, width, std::max(cellHeight, height));
}
