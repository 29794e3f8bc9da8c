// Column widths: the engine's layout of its columns (Calculate_ColumnWidths) with its cache, each
// column's minimum and maximum, the cheap readers, the plain split, and the ColumnWidths and default
// expression settings. The arithmetic is ColumnWidthLayout's; this file gathers the columns, the
// canvas's measures and the settings for it, and keeps and spreads what it answers.
//
// Reads: the data source's columns, the control's width, the inset, the scroller and zoom state, the
// resizing settings, mColumnResizingIndex; the heading's measure and the layer's wanted height while the
// vertical bar's room is in question. Writes: layoutCache.CachedColumnWidths (empty: stale) with its
// key calcwidthsLastViewWidth and calcWidthsLastColWidthEx and what decided the vertical bar's room
// (barRoom), ScaledColumnWidths, colx, columnLefts (a change renews gridLineRects), the layer width (layoutLayerWidth, and layerWidthPending when the
// canvas drops it); into each ListColumn WidthActual, LeftActual, WidthScaled, LeftScaled,
// MinWidthActual and MaxWidthActual; settings.inspectorColumnWidths.
//
// Words: the layout width is the control's width less twice the inset and less a vertical scroller
// that takes room; percentages and shares divide it. The scroller takes room where the rows, laid out
// without its room, overflow the view. The reduction width is what the overflow reduction compares
// against: the same, except that it is divided by the zoom when the zoom scales the widths, and less a
// border.
#include "ColumnWidthLayout.h"
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace ColumnLayout;
using TarvoTabulon::ListColumn;

namespace {

using Columns = std::vector<std::shared_ptr<ListColumn>>;

// The cache's key: the width expressions in display order joined with ",". Compared in place, since
// every cached answer checks it.
bool keyMatches(const QString& key, const Columns& columns)
{
    qsizetype at = 0;
    for (std::size_t p = 0; p < columns.size(); ++p) {
        if (p > 0) {
            if (at >= key.size() || key[at] != u',')
                return false;
            ++at;
        }
        const QString& expression = columns[p]->WidthExpression;
        if (QStringView(key).mid(at, expression.size()) != expression)
            return false;
        at += expression.size();
    }
    return at == key.size();
}

QString joinedExpressions(const Columns& columns)
{
    QStringList expressions;
    for (const auto& column : columns)
        expressions.append(column->WidthExpression);
    return expressions.join(u',');
}

// The positions of the columns by their Index (insertion order), or nothing when the Index values are
// not exactly 0 ... count - 1.
std::vector<int> positionsByIndex(const Columns& columns)
{
    std::vector<int> positions(columns.size(), -1);
    for (std::size_t p = 0; p < columns.size(); ++p) {
        const qint64 index = columns[p]->Index;
        if (index < 0 || index >= qint64(columns.size()) || positions[std::size_t(index)] != -1)
            return {};
        positions[std::size_t(index)] = int(p);
    }
    return positions;
}

// The template column's expression, and every existing column's too when toColumns. Nothing is laid
// out again: the expressions count from the next full layout.
void assignDefault(
    tbTabulonInternals& grid, TarvoTabulon::ColumnField<QString> ListColumn::*field, const QString& expression, bool toColumns)
{
    (*grid.iColumnDefaults()).*field = expression;
    if (toColumns) {
        grid.writeColumnsHere([&] {
            for (const auto& column : grid.iDataSource->Columns())
                (*column).*field = expression;
        });
    }
}

MinimumWidthFunction minimumWidths(tbTabulonInternals& grid)
{
    return [&grid](int position, qint64 base) { return grid.Calculate_ColumnMinWidth(position, int(base)); };
}

// The layout of the columns across viewWidth less the vertical bar's room.
LayoutRequest layoutRequest(tbTabulonInternals& grid, const Columns& columns, int viewWidth, int barRoom)
{
    LayoutRequest request;
    request.columns.reserve(columns.size());
    for (const auto& column : columns)
        request.columns.push_back(
            { WidthExpression::read(column->WidthExpression), column->Hidden, column->AutoResizable });
    request.availableWidth = double(viewWidth - barRoom);
    double reductionWidth = double(viewWidth);
    if (grid.settings.mZoomScalesColumnWidths)
        reductionWidth /= zoomOr1(grid.Zoom());
    reductionWidth -= barRoom + (grid.HasBorder() ? 2 : 0);
    request.reduction = { reductionWidth, grid.settings.mColumnResizingMode, grid.settings.mAllowsOverflow,
        grid.settings.mAllowsUnderflow, grid.columnDrag.mColumnResizingIndex != -1 };
    if (grid.ScrollerOnLeft())
        request.firstColumnExtra = barRoom;
    return request;
}

// Whether rows under a heading of that height overflow the view.
bool rowsOverflowUnder(tbTabulonInternals& grid, int heading)
{
    return double(grid.wantedLayerHeight(grid.header.miHeaderOffset + heading)) * grid.lZoom
        > grid.scrollingViewHeight();
}

// Whether the columns leave the vertical bar its room: where the rows, laid out without it, overflow the
// view. Where the heading's titles wrap into more lines in the columns the room narrows, the rows may
// overflow with the room and fit without it: the columns go without it then, and keep it where giving
// it back would overflow again (the room makes the bar needless, as a scroll area may keep its bar), so
// that a size lays out alike whichever size came before. The layout without the room, once worked out,
// is left in withoutRoom; what decided it, in decision.
bool verticalBarTakesRoom(tbTabulonInternals& grid,
    const Columns& columns,
    int viewWidth,
    std::optional<LayoutResult>& withoutRoom,
    enginestate::LayoutCache::BarRoomDecision& decision)
{
    decision = {};
    if (grid.AllowAutoHideScrollbars())
        return false;
    // Only a heading measured from its titles makes the layer's height depend on the widths.
    if (!grid.header.miAutomaticHeaderHeight || !grid.header.miHasHeading)
        return grid.CanScrollVertical();
    decision.byRows = true;
    decision.rowsHeight = grid.iDataSource->TotalRowsHeight();
    // The titles measured at widths of this layout's own leave the layout as it is.
    const QScopedValueRollback<bool> holdWidths(grid.layoutCache.columnWidthsHeld, true);
    // Rows that overflow under the lowest heading overflow under every one.
    decision.lowestHeading = grid.measureHeadingHeight({});
    decision.taken = rowsOverflowUnder(grid, decision.lowestHeading);
    if (decision.taken)
        return true;
    withoutRoom = computeColumnWidths(layoutRequest(grid, columns, viewWidth, 0), minimumWidths(grid));
    const std::vector<double> widths(withoutRoom->widths.begin(), withoutRoom->widths.end());
    decision.headingWithoutRoom = grid.measureHeadingHeight(widths);
    decision.taken = rowsOverflowUnder(grid, decision.headingWithoutRoom);
    return decision.taken;
}

// Whether the rows, made taller or shorter, added or removed since the columns were laid out, give the
// vertical bar its room as they did then, under the same headings: the view keeps its width and the bar
// may keep its scrollability meanwhile, so nothing else lays the columns out again. Remembers the rows'
// height where they do.
bool barRoomStillDecided(tbTabulonInternals& grid)
{
    enginestate::LayoutCache::BarRoomDecision& decision = grid.layoutCache.barRoom;
    if (!decision.byRows)
        return true;
    const qint64 rows = grid.iDataSource->TotalRowsHeight();
    if (rows == decision.rowsHeight)
        return true;
    bool taken = rowsOverflowUnder(grid, decision.lowestHeading);
    if (!taken) {
        if (decision.headingWithoutRoom < 0)
            return false;
        taken = rowsOverflowUnder(grid, decision.headingWithoutRoom);
    }
    if (taken != decision.taken)
        return false;
    decision.rowsHeight = rows;
    return true;
}

} // namespace

std::vector<int> tbTabulonInternals::Calculate_ColumnWidths()
{
    const int width = Width();
    // A control without width has nothing to lay out; one 0 per column keeps every index readable.
    if (width == 0)
        return std::vector<int>(std::size_t(std::max(iColumnCount(), 1)), 0);
    const int viewWidth = width - 2 * settings.miInset;
    const bool sameView
        = !layoutCache.CachedColumnWidths.empty() && viewWidth == layoutCache.calcwidthsLastViewWidth;
    const bool sameKey = sameView && keyMatches(layoutCache.calcWidthsLastColWidthEx, iDataSource->Columns());
    if (sameKey && barRoomStillDecided(*this))
        return layoutCache.CachedColumnWidths;

    // Held here: the minimums measure cell text, which may run host code.
    const Columns columns = iDataSource->Columns();
    std::optional<LayoutResult> withoutRoom;
    enginestate::LayoutCache::BarRoomDecision decision;
    const bool scrollerTakesRoom = verticalBarTakesRoom(*this, columns, viewWidth, withoutRoom, decision);
    const int scrollbarSpace = scrollerTakesRoom ? ScrollbarSpace() : 0;
    const LayoutRequest request = layoutRequest(*this, columns, viewWidth, scrollbarSpace);
    const LayoutResult layout = withoutRoom && !scrollerTakesRoom
        ? *std::move(withoutRoom)
        : computeColumnWidths(request, minimumWidths(*this));

    std::vector<int>& cached = layoutCache.CachedColumnWidths;
    cached.resize(std::size_t(iColumnCount()), 0);
    bool changed = false;
    for (std::size_t p = 0; p < cached.size() && p < layout.widths.size(); ++p) {
        const int w = int(layout.widths[p]);
        changed = changed || cached[p] != w;
        cached[p] = w;
    }

    // Scaled copies, left edges and the columns' own fields, all before the layer width changes: its
    // size event runs this layout again and must find everything in place.
    layoutCache.ScaledColumnWidths.resize(cached.size());
    layoutCache.colx.resize(cached.size());
    std::vector<qint64> lefts(cached.size() + 1, 0);
    qint64 left = 0;
    // A left edge is the inset and the whole widths before it, times the zoom, worked out as the cell
    // rectangles and the hit test work it out: a sum of zoomed widths drifts off it at a fractional zoom
    // and would paint a cell a pixel into its neighbour.
    const auto zoomedEdge = [&](qint64 unzoomed) {
        double edge = double(settings.miInset) + double(unzoomed);
        edge *= lZoom;
        return edge;
    };
    for (std::size_t p = 0; p < cached.size(); ++p) {
        const double scaled = double(cached[p]) * lZoom;
        layoutCache.ScaledColumnWidths[p] = scaled;
        layoutCache.colx[p] = zoomedEdge(left);
        lefts[p] = left;
        if (p < columns.size()) {
            ListColumn& column = *columns[p];
            column.WidthActual = cached[p];
            column.WidthScaled = truncateToInteger(scaled);
            column.LeftScaled = truncateToInteger(layoutCache.colx[p]);
            column.LeftActual = left;
        }
        left += cached[p];
    }
    layoutCache.colx.push_back(zoomedEdge(left));
    lefts.back() = left;
    // Cells lie elsewhere once a left edge moved.
    if (lefts != layoutCache.columnLefts) {
        layoutCache.columnLefts = std::move(lefts);
        maps->gridLineRects = {};
    }
    layoutCache.calcwidthsLastViewWidth = viewWidth;
    layoutCache.calcWidthsLastColWidthEx = joinedExpressions(columns);
    layoutCache.barRoom = decision;

    // The layer is as wide as the columns with the inset on both sides, a scroller of our own on the
    // right included, and never narrower than the view. The scroller's room is view pixels: counted in
    // content pixels it grew with the zoom, and the view scrolled past the last column by the excess.
    double total = layout.total + 2 * settings.miInset;
    if (scrollerTakesRoom && !ScrollerOnLeft() && !UseNativeScrollers())
        total += std::ceil(scrollbarSpace / zoomOr1(Zoom()));
    const double wanted
        = std::max(std::floor(total), (request.availableWidth + 2 * settings.miInset) / zoomOr1(Zoom()));
    const int layerWidth = int(truncateToInteger(wanted));
    // The scroller area starts right of the locked columns, and the canvas works the scroll range out
    // from it when the layer's size is applied: with locked columns the area comes first, and a locked
    // column of another width applies the size again though the layer's width stayed.
    const bool locked = lockedColumnsInUse() > 0;
    const Rect area = locked ? Calculate_ScrollerBounds() : layoutCache.ScrollerBounds;
    const Rect& areaBefore = layoutCache.ScrollerBounds;
    const bool areaMoved = area.Left() != areaBefore.Left() || area.Width() != areaBefore.Width();
    layoutCache.ScrollerBounds = area;
    layoutCache.layoutLayerWidth = layerWidth;
    // Inside another size assignment the canvas drops both assignments below, and the range would stay
    // that of the widths before.
    if (geometryState.inResize && isOpen && layerWidth >= 1
        && (ScrollingLayerWidth() != layerWidth || areaMoved))
        layoutCache.layerWidthPending = true;
    if (layerWidth >= 1 && ScrollingLayerWidth() != layerWidth) {
        ScrollingLayerWidth(layerWidth);
        layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    } else if (areaMoved && isOpen && ScrollingLayerWidth() >= 1) {
        ScrollingLayerSize(Size(ScrollingLayerWidth(), ScrollingLayerHeight()));
    }
    // Wrapped heading texts may need another height in the new widths.
    if (changed)
        AdjustHeadingHeight();
    // The pictures of the rows and of the heading were drawn at the widths before. A new view width and a
    // layout dropped on purpose drop them where they come from; the rows, or a width expression written
    // by another grid or in place, drop nothing else.
    if (changed && sameView) {
        InvalidateAllCells();
        iInvalidateHeader();
    }
    return layoutCache.CachedColumnWidths;
}

std::vector<int> tbTabulonInternals::Calculate_ColumnWidths(const std::vector<int>& columns, int width)
{
    std::vector<QString> expressions;
    expressions.reserve(columns.size());
    for (int column : columns)
        expressions.push_back(iDataSource->Column(column)->WidthExpression);
    const std::vector<qint64> split = computePlainSplit(expressions, width);
    return std::vector<int>(split.begin(), split.end());
}

double tbTabulonInternals::Calculate_ColumnMinWidth(int column, int width)
{
    const std::shared_ptr<ListColumn> col = iDataSource->Column(column);
    if (col->Hidden)
        return 0;
    double minimum = resolveMinimumWidth(col->MinWidthExpression, width);
    if (col->AutoExpandWidth) {
        // Fit to the widest cell text of the rows in view, from one above the top edge to 100 pixels
        // below the bottom one; with a row there, the maximum (or 10000) caps the minimum too.
        int publicColumn = column;
        mapColumnGet(publicColumn);
        const double cap = col->MaxWidthActual < 1 ? 10000 : double(col->MaxWidthActual);
        const double zoom = zoomOr1(lZoom);
        const int first = std::max(
            0, RowFromY(truncateToInteger(ScrollPositionY() / zoom - iHeadingHeight() / zoom), false) - 1);
        const int last
            = std::min(RowFromY(truncateToInteger(ScrollPositionY() / zoom + Height() / zoom + 100), false),
                iDataSource->Count() - 1);
        for (int row = first; row <= last; ++row)
            minimum = std::min(cap, std::max(minimum, double(iCellTextWidth(row, publicColumn))));
    }
    col->MinWidthActual = truncateToInteger(minimum);
    return minimum;
}

double tbTabulonInternals::Calculate_ColumnMaxWidth(int column, int width)
{
    const std::shared_ptr<ListColumn> col = iDataSource->Column(column);
    if (col->Hidden)
        return 0;
    const std::optional<double> maximum = resolveMaximumWidth(col->MaxWidthExpression, width);
    if (!maximum)
        return NoMaximumWidth;
    col->MaxWidthActual = truncateToInteger(*maximum);
    return *maximum;
}

std::vector<int> tbTabulonInternals::ColumnWidths()
{
    if (layoutCache.CachedColumnWidths.size() != std::size_t(iColumnCount()))
        return Calculate_ColumnWidths();
    return layoutCache.CachedColumnWidths;
}

int tbTabulonInternals::mColumnWidth(int column)
{
    if (column == -1)
        return 0;
    // Every grid that shows the table writes its own layout into the columns: another grid, of another
    // width, may have written them last.
    const std::vector<int>& widths = layoutCache.CachedColumnWidths;
    if (column >= 0 && std::size_t(column) < widths.size() && widths.size() == std::size_t(iColumnCount()))
        return widths[std::size_t(column)];
    return int(iDataSource->Column(column)->WidthActual);
}

int tbTabulonInternals::calculate_lockedColumnsWidth()
{
    // Locked positions past the last column add nothing, however large the stored count.
    const int locked = std::min(settings.mLockedColumnCount, iColumnCount());
    if (locked <= 0)
        return 0;
    // The band holds the left inset and the locked columns, out to the first view pixel that the hit test
    // no longer gives to them (a view x is locked while x / zoom lies left of the band's edge).
    qint64 edge = iInset();
    for (int p = 0; p < locked; ++p)
        edge += mColumnWidth(p);
    return int(truncateToInteger(std::ceil(double(edge) * lZoom)));
}

QString tbTabulonInternals::iColumnWidths()
{
    const Columns& columns = iDataSource->Columns();
    const std::vector<int> positions
        = settings.iAccessColumnsByInsertionOrder ? positionsByIndex(columns) : std::vector<int> {};
    if (positions.empty())
        return joinedExpressions(columns);
    QStringList expressions;
    for (int p : positions)
        expressions.append(columns[std::size_t(p)]->WidthExpression);
    return expressions.join(u',');
}

void tbTabulonInternals::iColumnWidths(const QString& text)
{
    settings.inspectorColumnWidths = text;
    const int count = iDataSource->ColumnCount();
    QStringList items = readColumnWidthsText(text, std::max(count, MaxColumnsFromWidthsText));
    if (items.size() > count)
        iDataSource->ColumnCount(int(items.size()));
    // Every column gets an item; an item without a column has nowhere to go.
    const Columns columns = iDataSource->Columns();
    while (items.size() < qsizetype(columns.size()))
        items.append(QStringLiteral("*"));
    items.resize(qsizetype(columns.size()));
    const bool byIndex = settings.iAccessColumnsByInsertionOrder && !positionsByIndex(columns).empty();
    writeColumnsHere([&] {
        for (std::size_t p = 0; p < columns.size(); ++p) {
            ListColumn& column = *columns[p];
            const QString& item = items[byIndex ? qsizetype(column.Index) : qsizetype(p)];
            column.WidthExpression = item;
            column.MinWidthExpression = minimumForAssignedWidth(column.MinWidthExpression, item);
        }
    });
    Calculate_ColumnWidths();
    AdjustScrollingLayerSize();
    columnsRearranged();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    iRedraw();
}

QString tbTabulonInternals::iDefaultColumnWidth()
{
    return iColumnDefaults()->WidthExpression;
}

void tbTabulonInternals::iDefaultColumnWidth(const QString& expression)
{
    // Once the widths were given as a list, the default no longer rewrites them.
    assignDefault(
        *this, &ListColumn::WidthExpression, expression, !isOpen && settings.inspectorColumnWidths.isEmpty());
}

QString tbTabulonInternals::iDefaultMaxColumnWidth()
{
    return iColumnDefaults()->MaxWidthExpression;
}

void tbTabulonInternals::iDefaultMaxColumnWidth(const QString& expression)
{
    assignDefault(*this, &ListColumn::MaxWidthExpression, expression, !isOpen);
}

QString tbTabulonInternals::iDefaultMinColumnWidth()
{
    return iColumnDefaults()->MinWidthExpression;
}

void tbTabulonInternals::iDefaultMinColumnWidth(const QString& expression)
{
    assignDefault(*this, &ListColumn::MinWidthExpression, expression, !isOpen);
}
