// Cell borders and grid lines drawn cell by cell (DrawCellBorders), over the claims of CellBorders.h, for
// areas that straight full-length grid lines cannot draw: cells with borders of their own, spanned or
// tall cells, moving pictures, a host that draws lines itself. Add_GridRectToDict fills the dictionary
// such a pass takes. And the engine's access to the cell border attributes that the data source keeps:
// the side styles and colours, the all-sides colour, and clearing them all.
//
// Reads: the grid-line styles and stored colours (through invertcolor), the data source's border maps
// and spans at display positions, mapColumnGet for the host's column numbers. The border attributes are
// read and written by public column; a write redraws the cell's row.
#include "CellBorders.h"

#include "DataSource.h"
#include "Graphics.h"
#include "tbTabulonInternals.h"

#include <algorithm>

namespace CellBorderClaims {

namespace {
// Packs a cell position into one set key, the row in the high 32 bits and the column in the low
// ones: row 2, column 3 gives 0x0000000200000003. Casting through quint32 first keeps a negative
// column from sign-extending over the row's bits.
quint64 claimKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// The enumerator's value is the slot in mClaims, so the values of Side must stay 0 to 3, matching
// the array's four sets.
std::size_t index(Side side)
{
    return std::size_t(side);
}
} // namespace

// Both bounds are inclusive. Claims are only ever added, so each pass needs an object of its own.
EdgeClaims::EdgeClaims(int lastRow, int lastColumn)
    : mLastRow(lastRow)
    , mLastColumn(lastColumn)
{
}

bool EdgeClaims::claimed(Side side, int row, int column) const
{
    return mClaims[index(side)].contains(claimKey(row, column));
}

void EdgeClaims::claim(Side side, int row, int column)
{
    // Only the upper bounds are tested here. Claiming a side twice is harmless, as a set keeps one
    // entry per key.
    if (row <= mLastRow && column <= mLastColumn)
        mClaims[index(side)].insert(claimKey(row, column));
}

void EdgeClaims::claimBelow(const BorderCell& cell)
{
    // Summed in 64 bits so that a huge span cannot overflow int. A cell in row 4 spanning 2 rows
    // gives 6, the first row beneath it.
    const qint64 below = qint64(cell.row) + std::max(cell.rowSpan, 1);
    if (below > mLastRow)
        return;
    // The last column under the cell, inclusive and cut to the area: column 3 with a span of 4
    // reaches 6, but with mLastColumn 5 the loop ends at 5. The cut also keeps an oversized span
    // from making a long loop.
    const int last
        = int(std::min<qint64>(qint64(cell.column) + std::max(cell.columnSpan, 1) - 1, mLastColumn));
    // One claim per column, because the cells below are looked up by their own positions and know
    // nothing of the span above them.
    for (int column = cell.column; column <= last; ++column)
        claim(Side::Top, int(below), column);
}

void EdgeClaims::claimRightOf(const BorderCell& cell)
{
    // Mirrors claimBelow with rows and columns exchanged: column 1 spanning 3 columns claims the
    // left sides in column 4, for each row the cell covers.
    const qint64 right = qint64(cell.column) + std::max(cell.columnSpan, 1);
    if (right > mLastColumn)
        return;
    const int last = int(std::min<qint64>(qint64(cell.row) + std::max(cell.rowSpan, 1) - 1, mLastRow));
    for (int row = cell.row; row <= last; ++row)
        claim(Side::Left, row, int(right));
}

// The cell's own sides stay unclaimed: the caller skips computeCellEdges for it, so nothing would
// ask for them.
void EdgeClaims::claimHostDrawnCell(const BorderCell& cell)
{
    claimBelow(cell);
    claimRightOf(cell);
}

// Own borders go first and claim their sides, so the grid lines fill only what is left. The result
// depends on cells arriving row by row, left to right, since claims reach only downwards and to
// the right.
void EdgeClaims::computeCellEdges(
    const BorderCell& cell, const GridLineLook& look, OwnBorders* own, std::vector<EdgeLine>& out)
{
    const int r = cell.row, c = cell.column;
    // Only the bottom and right lines claim the neighbours' sides. The neighbours above and to the
    // left have had their turn already, so a top or left line has nobody to hold back.
    auto line = [&](Side side, BorderStyles style, Color color) {
        switch (side) {
        case Side::Top:
            out.push_back({ cell.left, cell.top, cell.right, cell.top, style, color });
            break;
        case Side::Left:
            out.push_back({ cell.left, cell.top, cell.left, cell.bottom, style, color });
            break;
        case Side::Bottom:
            out.push_back({ cell.left, cell.bottom, cell.right, cell.bottom, style, color });
            claimBelow(cell);
            break;
        case Side::Right:
            out.push_back({ cell.right, cell.top, cell.right, cell.bottom, style, color });
            claimRightOf(cell);
            break;
        }
    };
    if (own) {
        for (Side side : { Side::Top, Side::Left, Side::Bottom, Side::Right }) {
            if (claimed(side, r, c))
                continue;
            // Only Default is skipped. None goes on through line() and claim(), and DrawGridLine
            // later finds no strokes for it, so the edge stays empty yet taken.
            const BorderStyles style = own->style(side, r, c);
            if (style == BorderStyles::Default)
                continue;
            line(side, style, own->color(side, r, c));
            // Comes after line() and covers this cell's own side, which line() leaves alone.
            // Without it the grid line below would be drawn over the border.
            claim(side, r, c);
        }
    }
    // Grid lines need no claim on the cell's own side, as no later step asks for it. Their bottom
    // and right lines still claim the neighbours' sides through line().
    if (look.horizontal != BorderStyles::Default) {
        for (Side side : { Side::Top, Side::Bottom })
            if (!claimed(side, r, c))
                line(side, look.horizontal, look.horizontalColor);
    }
    if (look.vertical != BorderStyles::Default) {
        for (Side side : { Side::Left, Side::Right })
            if (!claimed(side, r, c))
                line(side, look.vertical, look.verticalColor);
    }
}

} // namespace CellBorderClaims

namespace {
using namespace CellBorderClaims;
using BorderStyles = tbTabulonInternals::BorderStyles;

// The data source's borders at display positions; a side without a colour of its own takes the stored
// grid-line colour of its direction, both adapted to the theme.
class DataSourceBorders final : public OwnBorders {
public:
    // Keeps references, so it must not outlive the source or the canvas. The two colours are the
    // stored ones, not yet adapted, because color() adapts whatever it returns.
    DataSourceBorders(
        tbDataSource& source, const TarvoScrollingCanvas& canvas, Color horizontal, Color vertical)
        : mSource(source)
        , mCanvas(canvas)
        , mHorizontal(horizontal)
        , mVertical(vertical)
    {
    }

    BorderStyles style(Side side, int row, int column) override
    {
        switch (side) {
        case Side::Top:
            return mSource.CellBorderTop(row, column);
        case Side::Left:
            return mSource.CellBorderLeft(row, column);
        case Side::Bottom:
            return mSource.CellBorderBottom(row, column);
        case Side::Right:
            break;
        }
        return mSource.CellBorderRight(row, column);
    }
    Color color(Side side, int row, int column) override
    {
        Color c;
        switch (side) {
        case Side::Top:
            c = mSource.CellBorderColorTop(row, column, mHorizontal);
            break;
        case Side::Left:
            c = mSource.CellBorderColorLeft(row, column, mVertical);
            break;
        case Side::Bottom:
            c = mSource.CellBorderColorBottom(row, column, mHorizontal);
            break;
        case Side::Right:
            c = mSource.CellBorderColorRight(row, column, mVertical);
            break;
        }
        // Applied once, to the cell's own colour and the fallback alike. Passing in colours
        // already adapted would convert them twice.
        return mCanvas.invertcolor(c);
    }

private:
    tbDataSource& mSource;
    const TarvoScrollingCanvas& mCanvas;
    Color mHorizontal;
    Color mVertical;
};

// A row is key ÷ stride rounded down, so that keys of the same row share it.
qint64 rowOfKey(qint64 key, qint64 stride)
{
    // C++ division truncates towards zero, so negative keys need the step down: key -1 with stride
    // 5 gives quotient 0 and remainder -1, hence row -1, and the caller then gets column 4.
    const qint64 row = key / stride;
    return (key % stride != 0 && key < 0) ? row - 1 : row;
}
} // namespace

void tbTabulonInternals::DrawCellBorders(Graphics& g, const GridRectDict& rects, int xOffset, double yOffset)
{
    g.AntiAliased(false);
    // Also guards cells.back() below, which needs at least one entry.
    if (rects.empty())
        return;
    // Taken out first: the host's handler may change the dictionary while the pass runs.
    struct Entry {
        int row, column;
        double left, top, width, height;
    };
    // One more than the column count, leaving a spare key per row for the filler. With 4 columns
    // the stride is 5, and key 14 is row 2, column 4, the filler. It must match the stride used
    // when the dictionary was filled.
    const qint64 stride = qint64(iColumnCount()) + 1;
    std::vector<Entry> cells;
    cells.reserve(rects.size());
    for (const auto& [key, r] : rects) {
        const qint64 row = rowOfKey(key, stride);
        cells.push_back({ int(row), int(key - row * stride), r.left(), r.top(), r.width(), r.height() });
    }

    // The last entry's row serves as the area's last row, so the dictionary has to iterate in
    // ascending key order. The column bound equals the column count, which lets the filler's left
    // side be claimed too.
    EdgeClaims claims(cells.back().row, int(stride - 1));
    const Color horizontalColor = colours.miGridLinesHorizontalColor;
    const Color verticalColor = colours.miGridLinesVerticalColor;
    // Adapted here once for the grid lines, while DataSourceBorders below gets the stored colours
    // and adapts them itself.
    const GridLineLook look { settings.miGridLinesHorizontal, settings.miGridLinesVertical,
        invertcolor(horizontalColor), invertcolor(verticalColor) };
    std::vector<EdgeLine> lines;
    for (const Entry& e : cells) {
        BorderCell cell { e.row, e.column, 1, 1, e.left - xOffset, e.top - yOffset, 0, 0 };
        cell.right = cell.left + e.width;
        cell.bottom = cell.top + e.height;
        if (iDataSource) {
            cell.rowSpan = iDataSource->RowSpan(e.row, e.column);
            cell.columnSpan = iDataSource->ColumnSpan(e.row, e.column);
        }
        // A copy, because mapColumnGet changes its argument in place and the claims still need the
        // display column.
        int hostColumn = e.column;
        mapColumnGet(hostColumn);
        const Rect hostRect = DoubleRect(cell.left, cell.top, e.width, e.height).Operator_Convert();
        // True means the host has drawn this cell's lines. The engine then draws none for it and
        // only records the claims on its neighbours.
        if (GridlinePaint(g, e.row, hostColumn, hostRect)) {
            claims.claimHostDrawnCell(cell);
            continue;
        }
        // Decided anew for each cell, after the host's handler has run. Left empty, it passes null
        // and the cell gets grid lines only.
        std::optional<DataSourceBorders> own;
        if (iDataSource && iDataSource->HasCellBorders())
            own.emplace(*iDataSource, *this, horizontalColor, verticalColor);
        // computeCellEdges appends, so without this the lines of earlier cells would be drawn
        // again.
        lines.clear();
        claims.computeCellEdges(cell, look, own ? &*own : nullptr, lines);
        for (const EdgeLine& l : lines)
            DrawGridLine(g, l.x1, l.y1, l.x2, l.y2, l.style, l.color, true, true);
    }
}

void tbTabulonInternals::Add_GridRectToDict(
    int row, int column, GridRectDict& rects, double dx, double dy, double scale)
{
    std::optional<DoubleRect> rect = Calculate_GridRect(row, column);
    if (!rect)
        return;
    // Shift first, then scale: top 10 with dy 5 and scale 2 becomes 30, not 25.
    rect->top((rect->top() + dy) * scale);
    rect->left((rect->left() + dx) * scale);
    rect->height(rect->height() * scale);
    rect->width(rect->width() * scale);
    // The same key layout that DrawCellBorders decodes, so the column count must not change in
    // between. try_emplace keeps a rectangle already stored under the key.
    rects.try_emplace((qint64(iColumnCount()) + 1) * row + column, *rect);
}

// ---------------------------------------------------------------------------------------------
// Border attributes

namespace {
using StyleGetter = BorderStyles (tbDataSource::*)(int, int);
using ColorGetter = Color (tbDataSource::*)(int, int, Color);

// A side colour the cell does not have reads as opaque black; the all-sides colour as unset.
constexpr Color kNoSideColor { 0x00000000u };

// The StyleGetter parameter picks the reading overload, as the data source uses one name for
// reading and writing a style. The public column is translated by dataColumn first.
BorderStyles readStyle(tbTabulonInternals& grid, StyleGetter get, int row, int column)
{
    return (grid.requireDataSource().*get)(row, grid.dataColumn(column));
}

template <class Value>
void writeBorder(tbTabulonInternals& grid, void (tbDataSource::*set)(int, int, Value), int row, int column,
    Value value)
{
    // Uses the column c that writeCell hands over, not the caller's public one.
    grid.writeCell(row, column, [&](tbDataSource& source, int c) { (source.*set)(row, c, value); });
}

Color readColor(tbTabulonInternals& grid, ColorGetter get, int row, int column, Color none)
{
    return (grid.requireDataSource().*get)(row, grid.dataColumn(column), none);
}
} // namespace

BorderStyles tbTabulonInternals::iCellBorderTop(int row, int column)
{
    return readStyle(*this, &tbDataSource::CellBorderTop, row, column);
}

void tbTabulonInternals::iCellBorderTop(int row, int column, BorderStyles style)
{
    writeBorder(*this, &tbDataSource::CellBorderTop, row, column, style);
}

BorderStyles tbTabulonInternals::iCellBorderLeft(int row, int column)
{
    return readStyle(*this, &tbDataSource::CellBorderLeft, row, column);
}

void tbTabulonInternals::iCellBorderLeft(int row, int column, BorderStyles style)
{
    writeBorder(*this, &tbDataSource::CellBorderLeft, row, column, style);
}

BorderStyles tbTabulonInternals::iCellBorderBottom(int row, int column)
{
    return readStyle(*this, &tbDataSource::CellBorderBottom, row, column);
}

void tbTabulonInternals::iCellBorderBottom(int row, int column, BorderStyles style)
{
    writeBorder(*this, &tbDataSource::CellBorderBottom, row, column, style);
}

BorderStyles tbTabulonInternals::iCellBorderRight(int row, int column)
{
    return readStyle(*this, &tbDataSource::CellBorderRight, row, column);
}

void tbTabulonInternals::iCellBorderRight(int row, int column, BorderStyles style)
{
    writeBorder(*this, &tbDataSource::CellBorderRight, row, column, style);
}

Color tbTabulonInternals::iCellBorderColorTop(int row, int column)
{
    return readColor(*this, &tbDataSource::CellBorderColorTop, row, column, kNoSideColor);
}

void tbTabulonInternals::iCellBorderColorTop(int row, int column, Color color)
{
    // The colour setters have names of their own because the getter already takes (int, int,
    // Color), its last argument being the fallback; an overload could not tell the two apart.
    writeBorder(*this, &tbDataSource::CellBorderColorTopAssign, row, column, color);
}

Color tbTabulonInternals::iCellBorderColorLeft(int row, int column)
{
    return readColor(*this, &tbDataSource::CellBorderColorLeft, row, column, kNoSideColor);
}

void tbTabulonInternals::iCellBorderColorLeft(int row, int column, Color color)
{
    writeBorder(*this, &tbDataSource::CellBorderColorLeftAssign, row, column, color);
}

Color tbTabulonInternals::iCellBorderColorBottom(int row, int column)
{
    return readColor(*this, &tbDataSource::CellBorderColorBottom, row, column, kNoSideColor);
}

void tbTabulonInternals::iCellBorderColorBottom(int row, int column, Color color)
{
    writeBorder(*this, &tbDataSource::CellBorderColorBottomAssign, row, column, color);
}

Color tbTabulonInternals::iCellBorderColorRight(int row, int column)
{
    return readColor(*this, &tbDataSource::CellBorderColorRight, row, column, kNoSideColor);
}

void tbTabulonInternals::iCellBorderColorRight(int row, int column, Color color)
{
    writeBorder(*this, &tbDataSource::CellBorderColorRightAssign, row, column, color);
}

// Passing Unset lets a caller tell a missing colour from black, which the four side getters cannot
// do.
Color tbTabulonInternals::iCellBorderColorAt(int row, int column)
{
    return readColor(*this, &tbDataSource::CellBorderColorAt, row, column, Colors::Unset);
}

void tbTabulonInternals::iCellBorderColorAt(int row, int column, Color color)
{
    writeBorder(*this, &tbDataSource::CellBorderColorAtAssign, row, column, color);
}

void tbTabulonInternals::iClearBorders()
{
    // Clearing touches the whole table, so it bypasses writeBorder and its per-cell path and opens
    // the write itself.
    beginWrite();
    changeTableHere([&] { requireDataSource().ClearBorders(); });
    // The all-sides frames live in the cached row pictures: they go at once, with the side borders.
    InvalidateAllCells();
}
