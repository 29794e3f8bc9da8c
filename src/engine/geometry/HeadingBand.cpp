// The heading band: the heading's height (fixed, the default, or measured from the heading texts), the
// header offset, the cached space above the rows, and the place of the translucent header view.
//
// The band is the heading plus the header offset above it. Its height in content pixels is cached in
// headingspace (-1: stale); in view pixels it is that height times the zoom, truncated, like every view
// position of the grid (LockedRows.cpp). Rows begin right under it.
//
// The pointer finds headings where the overlay layer draws them (StaticHeader.cpp), so that a press, a
// hover and a contextual click agree with the picture: the heading's top at staticHeaderTop, its height
// the heading height times the zoom, the locked columns' headings at the view's left edge while the
// content is scrolled sideways, the others moving with it.
//
// Reads and writes: miHeadingHeight, miHeaderOffset, miDynHeadingHeight, headingspace, lockedrowspace,
// ScrollerBounds, DraggingColumnImages; the translucent header's views.
#include "Convert.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "NativeVisualEffectView.h"
#include "ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// The heading height that -1 stands for.
constexpr int kDefaultHeadingHeight = 20;

// What follows a new heading height, in this order: the scrollers' area under it, the translucent
// header over it, the scrollers, the layer's height, the header drawn afresh.
void relayOutHeading(tbTabulonInternals& grid)
{
    grid.layoutCache.headingspace = -1;
    grid.layoutCache.ScrollerBounds = grid.Calculate_ScrollerBounds();
    grid.AdjustVibrantHeader();
    grid.AdjustNSScrollers();
    grid.AdjustScrollingLayerSize();
    grid.iInvalidateHeader();
}
} // namespace

int tbTabulonInternals::Calculate_HeadingSpace(bool zoomed)
{
    int& space = layoutCache.headingspace;
    if (space == -1)
        space = header.miHasHeading ? iHeadingHeight() + header.miHeaderOffset : header.miHeaderOffset;
    return zoomed ? int(truncateToInteger(space * Zoom())) : space;
}

int tbTabulonInternals::iHeadingHeight()
{
    if (!header.miHasHeading)
        return 0;
    if (layoutCache.headingMeasureDue && isOpen && iDataSource) {
        layoutCache.headingMeasureDue = false;
        AdjustHeadingHeight();
        AdjustVibrantHeader();
    }
    const int base = header.miHeadingHeight == -1 ? kDefaultHeadingHeight : header.miHeadingHeight;
    return header.miAutomaticHeaderHeight ? std::max(base, layoutCache.miDynHeadingHeight) : base;
}

void tbTabulonInternals::iHeadingHeight(int value)
{
    if (value == header.miHeadingHeight)
        return;
    header.miHeadingHeight = value;
    layoutCache.lockedrowspace = -1;
    relayOutHeading(*this);
    if (isOpen)
        Invalidate();
}

void tbTabulonInternals::iHeaderOffset(int value)
{
    header.miHeaderOffset = value;
    layoutCache.headingspace = -1;
    AdjustScrollingLayerSize();
    Refresh(false);
}

int tbTabulonInternals::measureHeadingTexts(const std::vector<int>& columns,
    const std::vector<double>& widths,
    double inset,
    bool wrappingOnly,
    bool onScreen)
{
    tbDataSource& source = requireDataSource();
    const int padding
        = header.mHeadingTextPadding == -1 ? settings.miCellPadding : header.mHeadingTextPadding;

    // The columns laid out once for all the headings: each measure would look at every column again, in
    // time by the square of the columns.
    if (!layoutCache.columnWidthsHeld)
        Calculate_ColumnWidths();
    const QScopedValueRollback<bool> holdWidths(layoutCache.columnWidthsHeld, true);
    // Titles are measured as they are drawn at the zoom, in view pixels: in the font the heading draws
    // them in (its size times the zoom, which may be fractional, and its weight), wrapped at the width
    // they are drawn in. The answer is brought back to grid pixels rounded up, so that the zoomed height
    // holds every line.
    const double scale = zoomOr1(lZoom);
    // A title is drawn inside the margin, half of it above and half below, which the first line may
    // overlap but no line after it: a wrapped title measured with only a padding narrower than that lost
    // its last line, and the line above it was drawn shortened instead.
    const int margin = int(std::ceil(inset));
    const double drawnInset = double(truncateToInteger(inset * scale));
    int measured = 0;
    for (std::size_t j = 0; j < columns.size() && j < widths.size(); ++j) {
        const int i = columns[j];
        const std::shared_ptr<ListColumn> column = source.Column(i);
        if (!column)
            throw NilObjectException(QStringLiteral("The data source has no column %1").arg(i));
        // A hidden column shows no heading: laid out at no width, its text would wrap letter by letter.
        if (column->Hidden)
            continue;
        if (wrappingOnly && column->HeadingTextWrapMode < TextWrapModes::Wrap)
            continue;
        // The width the title is drawn in, inside its margins.
        const double room = headingTitleWidth(*column, i, int(std::floor(widths[j] * scale)), scale) - 2 * drawnInset;
        const HeadingTextLook look = headingTextLook(*column, scale);
        const TextWrapModes wrap = std::max(column->HeadingTextWrapMode.get(), TextWrapModes::Wrap);
        const WrappedTextHeight text = measureWrappedText(
            column->Heading, std::max(room, 0.0), look.fontName, look.bold, look.italic, look.fontSize, wrap);
        const double lines = std::ceil(text.lines - 1e-6);
        const int needed = int(std::ceil(lines / scale - 1e-9));
        int height = needed + 2 * padding;
        if (margin > 2 * padding && lines > std::ceil(text.line - 1e-6))
            height = std::max(height, needed + margin);
        // On screen the lines are cut to the frame the heading leaves them, the zoomed height less the
        // inset but at least the font's bounding box: the height is raised until every line fits it.
        if (onScreen) {
            const auto frame = [&](int h) {
                return std::max(text.box, double(truncateToInteger(h * scale)) - drawnInset);
            };
            while (frame(height) < text.lines - 1e-6)
                ++height;
        }
        measured = std::max(measured, height);
    }
    return measured;
}

int tbTabulonInternals::measureHeadingHeight(const std::vector<double>& widths)
{
    const int padding
        = header.mHeadingTextPadding == -1 ? settings.miCellPadding : header.mHeadingTextPadding;
    std::vector<int> columns(widths.size());
    std::iota(columns.begin(), columns.end(), 0);
    const int base = header.miHeadingHeight == -1 ? kDefaultHeadingHeight : header.miHeadingHeight;
    return std::max(base, measureHeadingTexts(columns, widths, enginestate::textInset(padding), false, true));
}

void tbTabulonInternals::AdjustHeadingHeight()
{
    layoutCache.headingMeasureDue = false;
    if (!header.miAutomaticHeaderHeight || !header.miHasHeading)
        return;
    ++layoutCache.headingMeasures;
    tbDataSource& source = requireDataSource();
    std::vector<double> widths;
    for (int column = 0, n = source.ColumnCount(); column < n; ++column)
        widths.push_back(double(mColumnWidth(column)));
    const int measured = measureHeadingHeight(widths);
    if (measured == layoutCache.miDynHeadingHeight)
        return;
    layoutCache.miDynHeadingHeight = measured;
    relayOutHeading(*this);
    columnDrag.DraggingColumnImages.clear();
    if (isOpen) {
        if (editingCell())
            Adjust_EditCell();
        Refresh(false);
    }
}

int tbTabulonInternals::printedHeadingHeight(
    const std::vector<int>& columns, const std::vector<int>& widths, double scale)
{
    if (!header.miHasHeading)
        return 0;
    // The margins are points on paper: in grid pixels they widen as the page's scale shrinks the rest.
    const int padding
        = header.mHeadingTextPadding == -1 ? settings.miCellPadding : header.mHeadingTextPadding;
    const double inset = enginestate::textInset(padding) / std::max(scale, 1e-3);
    const std::vector<double> room(widths.begin(), widths.end());
    return std::max(
        iHeadingHeight(), measureHeadingTexts(columns, room, inset, !header.miAutomaticHeaderHeight, false));
}

void tbTabulonInternals::AdjustVibrantHeader()
{
    NativeVisualEffectView* view = windowState.MyVibrantView;
    if (!view)
        return;
    // The view covers the heading, whose bottom edge meets the rows: the header offset lies above it. A
    // heading that does not stay put follows content pulled down past its top.
    const int headingHeight = int(std::ceil(iHeadingHeight() * Zoom()));
    int top = Calculate_HeadingSpace(true) - headingHeight;
    if (!header.iStaticHeader)
        top += int(std::max<qint64>(0, truncateToInteger(mbounds.top())));
    const int width = std::min(int(truncateToInteger(mbounds.width())), Width());
    // Hidden while a column is dragged: the dragged column's picture is drawn over the heading.
    const int height = columnDrag.ColumnDraggingIndex > -1 ? 0 : headingHeight;
    view->setFrame(Rect(0, top, width, height));
    if (windowState.MyHeaderView)
        windowState.MyHeaderView->update();
}

namespace {
// Where the heading of a display column is drawn, as a layer x (the first column at the inset) and the
// view x of that layer x's origin: the locked headings stay put while the content is scrolled sideways.
double headingOrigin(tbTabulonInternals& grid, int column)
{
    const double left = grid.mbounds.left();
    return column < grid.settings.mLockedColumnCount && left < 0 ? 0 : left;
}
} // namespace

bool tbTabulonInternals::liesInHeadingBand(int y)
{
    if (!header.miHasHeading)
        return false;
    const int top = staticHeaderTop(false);
    return y >= top && y < top + truncateToInt(iHeadingHeight() * Zoom());
}

bool tbTabulonInternals::isOnHeading(int x, int y, int slack)
{
    if (!liesInHeadingBand(y) || x < 0)
        return false;
    const std::vector<qint64>& lefts = columnLefts();
    const int last = int(lefts.size()) - 2;
    const double right = headingOrigin(*this, last) + double(iInset() + lefts.back()) * lZoom;
    return x < right + slack;
}

int tbTabulonInternals::locateHeadingColumn(int x)
{
    const double z = lZoom;
    const bool lockedInView = settings.mLockedColumnCount > 0 && mbounds.left() < 0
        && x < calculate_lockedColumnsWidth();
    const double layerX = lockedInView ? x / z : (x - mbounds.left()) / z;
    return Calculate_ColumnFromXY(truncateToInt(std::floor(layerX)), 0, false, true);
}

double tbTabulonInternals::locateHeadingLeft(int column)
{
    const std::vector<qint64>& lefts = columnLefts();
    const std::size_t k = std::size_t(std::clamp(column, 0, int(lefts.size()) - 1));
    return headingOrigin(*this, column) + double(iInset() + lefts[k]) * lZoom;
}

int tbTabulonInternals::locateHeadingEdge(int x)
{
    constexpr double reach = 3; // view pixels, at any zoom
    const std::vector<qint64>& lefts = columnLefts();
    const int count = int(lefts.size()) - 1;
    const bool scrolled = mbounds.left() < 0;
    const int lockedWidth = calculate_lockedColumnsWidth();
    for (int column = 0; column < count; ++column) {
        const double edge
            = headingOrigin(*this, column) + double(iInset() + lefts[std::size_t(column) + 1]) * lZoom;
        // A scrolled heading's edge under the locked headings cannot be reached.
        if (scrolled && column >= settings.mLockedColumnCount && edge < lockedWidth)
            continue;
        if (edge - reach < x && x < edge + reach)
            return column;
    }
    return -1;
}
