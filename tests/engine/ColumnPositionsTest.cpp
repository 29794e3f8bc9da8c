// Column positions: the column at every x of random layouts against a plain walk over the widths, the
// edges of the layer and of the columns, view positions, whether a column is in view, and the targets of
// the column slides while a heading is dragged.
#include "EngineFixture.h"
#include "ListColumn.h"
#include "System.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A grid of the given column widths, laid out exactly, in a control of the given width; open but not
// shown, so that the layer keeps the width the layout gives it.
struct LaidOutColumns {
    explicit LaidOutColumns(const std::vector<int>& widths, int controlWidth = 400)
    {
        window.resize(controlWidth, 300);
        grid = new ProbeGrid(&window);
        grid->setGeometry(0, 0, controlWidth, 300);
        grid->isOpen = true;
        grid->settings.mAllowsUnderflow = true;
        grid->settings.mAllowsOverflow = true;
        layOut(widths);
    }
    ~LaidOutColumns() { grid->isOpen = false; }
    void layOut(const std::vector<int>& widths)
    {
        tbDataSource& ds = *grid->iDataSource;
        ds.ColumnCount(int(widths.size()));
        for (std::size_t p = 0; p < widths.size(); ++p) {
            ds.Column(int(p))->MinWidthExpression = QStringLiteral("0");
            ds.Column(int(p))->WidthExpression = QString::number(widths[p]);
        }
        grid->layoutCache.CachedColumnWidths.clear();
        grid->Calculate_ColumnWidths();
    }
    int at(int x, bool clampToEnds = false, bool allowPastEnd = true)
    {
        return grid->Calculate_ColumnFromXY(x, 0, clampToEnds, allowPastEnd);
    }

    FakeClock clock;
    DesktopWindow window;
    ProbeGrid* grid = nullptr;
};

// The column at x by walking the widths from the inset: what the layout means, without bisection.
int walkedColumn(const std::vector<int>& widths, int inset, int layerWidth, int x, bool clamp, bool pastEnd)
{
    const int count = int(widths.size());
    const int past = clamp ? count - 1 : pastEnd ? count : -1;
    if (x - inset < 0)
        return clamp ? 0 : -1;
    if (x > layerWidth)
        return past;
    int left = inset;
    for (int i = 0; i < count; ++i) {
        if (x >= left && x < left + widths[std::size_t(i)])
            return i;
        left += widths[std::size_t(i)];
    }
    return past;
}

TEST(ColumnPositions, ColumnAtAnX)
{
    LaidOutColumns c({ 100, 0, 50 });
    struct Case {
        int x;
        int hit; // hit testing: -1 left, the count right
        int clamped; // the first column of a region to draw
        int paging; // neither: -1 outside
    };
    const Case cases[] = {
        { -1, -1, 0, -1 }, { 0, 0, 0, 0 }, { 99, 0, 0, 0 },
        { 100, 2, 2, 2 }, // the column of width 0 is passed; a boundary belongs to the right
        { 149, 2, 2, 2 }, { 150, 3, 2, -1 }, { 400, 3, 2, -1 }, { 401, 3, 2, -1 }, // past the layer's width
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.x);
        EXPECT_EQ(c.at(e.x), e.hit);
        EXPECT_EQ(c.at(e.x, true, false), e.clamped);
        EXPECT_EQ(c.at(e.x, false, false), e.paging);
    }

    // Past the layer's width is past the end even where the columns reach further.
    c.layOut({ 300, 300 });
    ASSERT_EQ(c.grid->ScrollingLayerWidth(), 600);
    EXPECT_EQ(c.at(500), 1);
    c.grid->ScrollingLayerWidth(450);
    EXPECT_EQ(c.at(451), 2);
    EXPECT_EQ(c.at(450), 1);

    // No columns: everything at or right of 0 is past the end.
    c.layOut({});
    EXPECT_EQ(c.at(10), 0);
    EXPECT_EQ(c.at(10, false, false), -1);
    EXPECT_EQ(c.at(10, true, false), -1);
}

TEST(ColumnPositions, EveryBoundaryOfRandomLayouts)
{
    QRandomGenerator random(110);
    for (int round = 0; round < 30; ++round) {
        std::vector<int> widths(std::size_t(random.bounded(8)));
        for (int& w : widths)
            w = random.bounded(4) == 0 ? 0 : 1 + random.bounded(120);
        LaidOutColumns c(widths, 300 + random.bounded(300));
        c.grid->iInset(random.bounded(6));
        c.grid->Calculate_ColumnWidths();
        const int inset = c.grid->iInset();
        const int layer = c.grid->ScrollingLayerWidth();
        for (int x = -2; x <= layer + 2; ++x) {
            for (const auto& [clamp, pastEnd] :
                { std::pair { false, true }, { true, false }, { false, false } }) {
                ASSERT_EQ(c.at(x, clamp, pastEnd), walkedColumn(widths, inset, layer, x, clamp, pastEnd))
                    << "round " << round << " x " << x << " clamp " << clamp << " past end " << pastEnd;
            }
        }
    }
}

TEST(ColumnPositions, ColumnAtAViewPoint)
{
    LaidOutColumns c({ 100, 100, 100, 100 }, 300);
    c.grid->lZoom = 2;
    c.grid->mbounds = TarvoGeometry::DoubleRect(-250, 0, 800, 600);
    // View x 10 is content x 130, in the second column, whatever is locked.
    c.grid->iLockedColumnCount(1);
    EXPECT_EQ(c.grid->iColumnFromXY(10, 5, true), 1);
    EXPECT_EQ(c.grid->iColumnFromXY(130, 5, false), 1);
    EXPECT_EQ(c.grid->iColumnFromXY(-3, 5, false), -1);
    EXPECT_EQ(c.grid->iColumnFromXY(410, 5, false), 4);
    // Public columns in insertion order: the column shown second was inserted third.
    c.grid->iDataSource->MoveColumn(2, 1);
    c.grid->settings.iAccessColumnsByInsertionOrder = true;
    EXPECT_EQ(c.grid->iColumnFromXY(130, 5, false), 2);
    EXPECT_EQ(c.grid->iColumnFromXY(410, 5, false), 4);
}

TEST(ColumnPositions, ColumnInView)
{
    LaidOutColumns c({ 100, 100, 100 }, 200);
    const auto visible = [&](double scroll, int column) {
        c.grid->mbounds = TarvoGeometry::DoubleRect(-scroll, 0, 300, 300);
        return c.grid->Find_ColumnIsVisible(column);
    };
    EXPECT_FALSE(visible(100, 0)) << "a right edge on the view's left border is out of view";
    EXPECT_TRUE(visible(99, 0));
    EXPECT_TRUE(visible(0, 2)) << "a left edge on the view's right border is in view";
    EXPECT_FALSE(visible(0, 3)) << "one past the last: its left edge, 300, is right of the view";
    EXPECT_TRUE(visible(100, 3));
    EXPECT_FALSE(visible(0, 4));
    EXPECT_FALSE(visible(0, -1));
    // Zoomed, with the inset zoomed too.
    c.grid->iInset(10);
    c.grid->lZoom = 2;
    EXPECT_FALSE(visible(0, 1)) << "left edge 220";
    EXPECT_TRUE(visible(20, 1));
}

TEST(ColumnPositions, SlideTargetsWhileAHeadingIsDragged)
{
    LaidOutColumns c({ 100, 200, 300 }, 700);
    tbTabulonInternals::ColumnDragState& d = c.grid->columnDrag;
    const auto drag = [&](int from, int to) {
        d.ColumnDraggingIndex = from;
        c.grid->ColumnDragNewIndex(to);
        c.grid->Calculate_ColumnDragNewPos();
        return d.ColumnDragNewPositions;
    };
    using Lefts = std::vector<int>;
    // Natural places when the column stays where it is.
    EXPECT_EQ(drag(0, 0), (Lefts { 0, 100, 300 }));
    EXPECT_TRUE(d.ColDragAnimating);
    // The drag starts without a slide: every column is where it stands.
    d.ColumnDragCurrentPositions = d.ColumnDragDisplayPositions = d.ColumnDragNewPositions;
    d.ColumnDragStartTimes.assign(3, 0);

    c.clock.advance(10);
    const double first = System::Microseconds();
    EXPECT_EQ(drag(0, 2), (Lefts { 500, 0, 200 }));
    EXPECT_EQ(d.ColumnDragStartTimes, (std::vector<double> { first, first, first }));

    // Drawn halfway, then dropped one place further back: the columns whose target moved start again
    // from where they were drawn; the other slides on.
    d.ColumnDragDisplayPositions = { 300, 50, 250 };
    c.clock.advance(10);
    const double second = System::Microseconds();
    EXPECT_EQ(drag(0, 1), (Lefts { 200, 0, 300 }));
    EXPECT_EQ(d.ColumnDragStartTimes, (std::vector<double> { second, first, second }));
    EXPECT_EQ(d.ColumnDragCurrentPositions, (Lefts { 300, 100, 250 }));

    // Outside the columns nothing moves.
    EXPECT_EQ(drag(0, 3), (Lefts { 200, 0, 300 }));
    EXPECT_EQ(drag(-1, 0), (Lefts { 200, 0, 300 }));
}

} // namespace
