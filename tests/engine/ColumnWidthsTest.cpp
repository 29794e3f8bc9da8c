// The engine's column widths: the layout against the control, the canvas and the settings, its cache,
// what it writes into the columns, each column's minimum and maximum, the plain split, and the
// ColumnWidths and default-expression settings.
#include "EngineFixture.h"
#include "ListColumn.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Widths = std::vector<int>;

// An engine that is not shown: its width is what the test gives it, and nothing runs behind its back.
struct ColumnWidths : ::testing::Test {
    ColumnWidths()
    {
        grid.resize(500, 300);
        grid.AllowAutoHideScrollbars(true);
    }

    // One column per expression, minimums of 5.
    void columns(std::initializer_list<const char*> widths)
    {
        grid.iDataSource->ColumnCount(int(widths.size()));
        int p = 0;
        for (const char* w : widths)
            column(p++).WidthExpression = QString::fromUtf8(w);
    }
    TarvoTabulon::ListColumn& column(int p) { return *grid.iDataSource->Columns().at(std::size_t(p)); }
    Widths layOut()
    {
        grid.layoutCache.CachedColumnWidths.clear();
        return grid.Calculate_ColumnWidths();
    }

    tbTabulonInternals grid;
};

TEST_F(ColumnWidths, LaysOutAgainstTheControl)
{
    columns({ "100", "25%", "*" });
    EXPECT_EQ(layOut(), (Widths { 100, 125, 275 }));

    // The inset narrows the room on both sides and moves the left edges, but not LeftActual.
    grid.settings.miInset = 10;
    EXPECT_EQ(layOut(), (Widths { 100, 120, 260 }));
    EXPECT_EQ(grid.layoutCache.colx, (std::vector<double> { 10, 110, 230, 490 }));
    EXPECT_EQ(column(2).LeftActual, 220);
    EXPECT_EQ(column(2).LeftScaled, 230);
    EXPECT_EQ(column(2).WidthActual, 260);

    // A scroller that takes room narrows it too; on the left, the first column makes up for it.
    grid.settings.miInset = 0;
    grid.AllowAutoHideScrollbars(false);
    grid.CanScrollVertical(true);
    const int bar = grid.ScrollbarSpace();
    ASSERT_GT(bar, 0);
    const int room = 500 - bar;
    const int percent = room / 4;
    EXPECT_EQ(layOut(), (Widths { 100, percent, room - 100 - percent }));
    grid.ScrollerOnLeft(true);
    EXPECT_EQ(layOut(), (Widths { 100 + bar, percent, room - 100 - percent }));

    // Applied zoom: the scaled copies and the left edges follow lZoom.
    grid.ScrollerOnLeft(false);
    grid.AllowAutoHideScrollbars(true);
    grid.lZoom = 2;
    layOut();
    EXPECT_EQ(grid.layoutCache.ScaledColumnWidths, (std::vector<double> { 200, 250, 550 }));
    EXPECT_EQ(column(1).WidthScaled, 250);
    EXPECT_EQ(column(2).LeftScaled, 450);
}

TEST_F(ColumnWidths, ReductionWidthCountsTheBorderAndTheResize)
{
    columns({ "100", "100" });
    grid.resize(301, 300);
    EXPECT_EQ(layOut(), (Widths { 151, 150 }));
    grid.HasBorder(true);
    EXPECT_EQ(layOut(), (Widths { 150, 149 }));
    grid.columnDrag.mColumnResizingIndex = 0;
    EXPECT_EQ(layOut(), (Widths { 100, 100 }));
    grid.columnDrag.mColumnResizingIndex = -1;

    grid.settings.mColumnResizingMode = TarvoTabulon::TabulonEnumerations::ColumnResizingModes::Distributed;
    columns({ "200", "200" });
    column(0).MinWidthExpression = column(1).MinWidthExpression = QStringLiteral("50");
    grid.HasBorder(false);
    grid.resize(300, 300);
    EXPECT_EQ(layOut(), (Widths { 150, 150 }));
}

TEST_F(ColumnWidths, CacheAnswersUntilItsKeyChangesOrItIsEmptied)
{
    columns({ "100", "*" });
    const Widths first = layOut();
    EXPECT_EQ(first, (Widths { 100, 400 }));
    // A cached answer writes nothing.
    column(1).WidthActual = 7;
    EXPECT_EQ(grid.Calculate_ColumnWidths(), first);
    EXPECT_EQ(column(1).WidthActual, 7);

    // An expression written on the column is told, as its setter tells it: laid out afresh.
    column(0).MinWidthExpression = QStringLiteral("300");
    EXPECT_EQ(grid.Calculate_ColumnWidths(), (Widths { 300, 200 }));
    column(1).WidthExpression = QStringLiteral("2*");
    EXPECT_EQ(grid.Calculate_ColumnWidths(), (Widths { 300, 200 }));
    column(1).WidthExpression = QStringLiteral("*");
    EXPECT_EQ(grid.Calculate_ColumnWidths(), (Widths { 300, 200 }));
    // The control's width is part of the key (which the cheap reader does not look at), and an emptied
    // cache lays out afresh.
    grid.resize(600, 300);
    EXPECT_EQ(grid.ColumnWidths(), (Widths { 300, 200 }));
    const Widths held = grid.Calculate_ColumnWidths();
    EXPECT_EQ(held, (Widths { 300, 300 }));
    column(0).MinWidthExpression = QStringLiteral("5");
    grid.layoutCache.CachedColumnWidths.clear();
    EXPECT_EQ(grid.ColumnWidths(), (Widths { 100, 500 }));
    EXPECT_EQ(held, (Widths { 300, 300 })); // the caller's list is its own
    EXPECT_EQ(grid.mColumnWidth(1), 500);
    EXPECT_EQ(grid.mColumnWidth(-1), 0);
}

TEST_F(ColumnWidths, EdgesOfTheControlAndTheColumns)
{
    // No width: a 0 per column, and nothing else changes.
    columns({ "100", "*", "*" });
    layOut();
    grid.resize(0, 300);
    EXPECT_EQ(layOut(), (Widths { 0, 0, 0 }));
    EXPECT_EQ(column(1).WidthActual, 200);

    // No columns: nothing is cached, and colx holds the left edge alone.
    grid.resize(500, 300);
    grid.settings.miInset = 4;
    grid.iDataSource->ColumnCount(0);
    EXPECT_EQ(layOut(), Widths {});
    EXPECT_TRUE(grid.layoutCache.CachedColumnWidths.empty());
    EXPECT_EQ(grid.layoutCache.colx, std::vector<double> { 4 });

    // Hidden columns stay 0 and take no share.
    columns({ "*", "*", "100" });
    column(0).Hidden = true;
    EXPECT_EQ(layOut(), (Widths { 0, 392, 100 }));
}

TEST(ColumnWidthLayer, FollowsTheColumnsAndReentryFindsTheLayoutDone)
{
    GridWindow w(500, 300);
    w.settle();
    tbTabulonInternals& grid = *w.grid;
    grid.AllowAutoHideScrollbars(true);
    grid.settings.mAllowsOverflow = true;
    grid.iDataSource->ColumnCount(2);
    for (const auto& c : grid.iDataSource->Columns())
        c->WidthExpression = QStringLiteral("400");
    int reentries = 0;
    Widths inner;
    std::vector<double> innerEdges;
    grid.ScrollingLayerSizeChanged = [&] {
        ++reentries;
        inner = grid.Calculate_ColumnWidths();
        innerEdges = grid.layoutCache.colx;
    };
    grid.layoutCache.CachedColumnWidths.clear();
    const Widths outer = grid.Calculate_ColumnWidths();
    EXPECT_EQ(outer, (Widths { 400, 400 }));
    EXPECT_EQ(grid.ScrollingLayerWidth(), 800);
    ASSERT_GT(reentries, 0);
    EXPECT_EQ(inner, outer);
    EXPECT_EQ(innerEdges, (std::vector<double> { 0, 400, 800 }));

    // Never narrower than the view.
    grid.iDataSource->Column(1)->WidthExpression = QStringLiteral("50");
    grid.Calculate_ColumnWidths();
    EXPECT_EQ(grid.ScrollingLayerWidth(), 500);
}

TEST_F(ColumnWidths, LockedColumnsWidthAtTheAppliedZoom)
{
    columns({ "100", "51", "*" });
    layOut();
    grid.lZoom = 1.5;
    EXPECT_EQ(grid.calculate_lockedColumnsWidth(), 0);
    // Up to the first view pixel whose left edge lies past the band: 151 × 1.5 = 226.5.
    grid.settings.mLockedColumnCount = 2;
    EXPECT_EQ(grid.calculate_lockedColumnsWidth(), 227);
    grid.settings.mLockedColumnCount = 1000000000;
    EXPECT_EQ(grid.calculate_lockedColumnsWidth(), 750); // 500 × 1.5
    grid.settings.miInset = 3;
    EXPECT_EQ(grid.calculate_lockedColumnsWidth(), 755); // the inset is part of the band
}

TEST_F(ColumnWidths, MinimumAndMaximumOfAColumn)
{
    columns({ "*", "*" });
    TarvoTabulon::ListColumn& c = column(0);
    struct Case {
        const char* maximum;
        double expected;
        qint64 stored;
    } maxima[] = {
        { "-1", 10000000, 33 },
        { "0", 10000000, 33 },
        { "", 10000000, 33 },
        { "auto", 10000000, 33 },
        { "50%", 200, 200 },
        { "120", 120, 120 },
    };
    for (const Case& m : maxima) {
        c.MaxWidthActual = 33;
        c.MaxWidthExpression = QString::fromUtf8(m.maximum);
        EXPECT_EQ(grid.Calculate_ColumnMaxWidth(0, 400), m.expected) << m.maximum;
        EXPECT_EQ(c.MaxWidthActual, m.stored) << m.maximum;
    }
    c.MinWidthExpression = QStringLiteral("25%");
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 400), 100);
    EXPECT_EQ(c.MinWidthActual, 100);
    c.MinWidthExpression = QStringLiteral("-30");
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 400), 0);

    // A hidden column has neither, and keeps what it had.
    c.Hidden = true;
    c.MinWidthActual = c.MaxWidthActual = 9;
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 400), 0);
    EXPECT_EQ(grid.Calculate_ColumnMaxWidth(0, 400), 0);
    EXPECT_EQ(c.MinWidthActual, 9);
    EXPECT_EQ(c.MaxWidthActual, 9);
}

TEST_F(ColumnWidths, FittingColumnMeasuresTheRowsInView)
{
    columns({ "*", "*" });
    TarvoTabulon::ListColumn& c = column(0);
    c.AutoExpandWidth = true;
    c.MinWidthExpression = QStringLiteral("300");
    // No row in view: the expression stands, above the cap too.
    c.MaxWidthActual = 40;
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 500), 300);

    for (int row = 0; row < 200; ++row)
        grid.iDataSource->AddRow(
            row == 3 ? QStringLiteral("a rather long text that needs room") : QStringLiteral("x"));
    grid.iDataSource->CellValueAssign(150, 0, QString(400, u'W')); // far below the view: not measured
    // A row in view: the cap wins over a larger minimum expression.
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 500), 40);
    EXPECT_EQ(c.MinWidthActual, 40);

    c.MaxWidthActual = 0;
    c.MinWidthExpression = QStringLiteral("5");
    const int longest = grid.iCellTextWidth(3, 0);
    ASSERT_GT(longest, grid.iCellTextWidth(0, 0));
    EXPECT_EQ(grid.Calculate_ColumnMinWidth(0, 500), longest);
    EXPECT_LT(longest, 10000);
}

TEST_F(ColumnWidths, PlainSplitReadsTheGivenColumns)
{
    columns({ "100", "25%", "*", "2*" });
    column(2).Hidden = true; // not consulted
    EXPECT_EQ(
        grid.Calculate_ColumnWidths(std::vector<int> { 0, 1, 2, 3 }, 500), (Widths { 100, 125, 91, 183 }));
    EXPECT_EQ(grid.Calculate_ColumnWidths(std::vector<int> { 3, 0 }, 300), (Widths { 200, 100 }));
    // A column past the list reads the template: a share.
    EXPECT_EQ(grid.Calculate_ColumnWidths(std::vector<int> { 0, 9 }, 300), (Widths { 100, 200 }));
    EXPECT_EQ(grid.Calculate_ColumnWidths(std::vector<int> {}, 300), Widths {});
}

TEST_F(ColumnWidths, ColumnWidthsTextIsStoredAndReadBack)
{
    columns({ "*", "*", "*", "*" });
    const QString text = QStringLiteral("100, 25%,,2*");
    grid.iColumnWidths(text);
    EXPECT_EQ(grid.settings.inspectorColumnWidths, text);
    EXPECT_EQ(grid.iColumnWidths(), QStringLiteral("100,25%,*,2*"));
    // Laid out at once (the redraw that follows empties the cache again).
    EXPECT_EQ(column(1).WidthActual, 125);
    EXPECT_EQ(column(3).WidthActual, 184);

    grid.iColumnWidths(QStringLiteral("100,200"));
    EXPECT_EQ(grid.iColumnWidths(), QStringLiteral("100,200,*,*"));

    // A text with more items adds columns, but thousands of items do not make thousands of columns.
    columns({ "*" });
    grid.iColumnWidths(QStringLiteral("50,50,50"));
    EXPECT_EQ(grid.iColumnCount(), 3);
    grid.iColumnWidths(QString(5000, u','));
    EXPECT_EQ(grid.iColumnCount(), 256);
    EXPECT_EQ(grid.iColumnWidths(), QStringList(256, QStringLiteral("*")).join(u','));
}

TEST_F(ColumnWidths, MalformedTextLaysOutWithinTheView)
{
    grid.settings.mColumnResizingMode = TarvoTabulon::TabulonEnumerations::ColumnResizingModes::Distributed;
    grid.iColumnWidths(QStringLiteral("auto,-1*,1e400%,0*,1e308,-50%,*x"));
    EXPECT_EQ(grid.iColumnWidths(), QStringLiteral("auto,-1*,1e400%,0*,1e308,-50%,*x"));
    const Widths widths = layOut();
    int total = 0;
    for (int w : widths) {
        EXPECT_GE(w, 0);
        total += w;
    }
    EXPECT_EQ(total, 500);
}

TEST_F(ColumnWidths, AssignedWidthsLowerLargerMinimums)
{
    columns({ "*", "*", "*", "*" });
    const char* minimums[] = { "80", "0", "", "80" };
    for (int p = 0; p < 4; ++p)
        column(p).MinWidthExpression = QString::fromUtf8(minimums[p]);
    grid.iColumnWidths(QStringLiteral("60,60,60,*"));
    EXPECT_EQ(column(0).MinWidthExpression, QStringLiteral("60"));
    EXPECT_EQ(column(1).MinWidthExpression, QStringLiteral("0"));
    EXPECT_EQ(column(2).MinWidthExpression, QString());
    EXPECT_EQ(column(3).MinWidthExpression, QStringLiteral("*")); // units play no part
}

TEST_F(ColumnWidths, InsertionOrderReadsAndAssignsByIndex)
{
    columns({ "10", "20", "30" }); // A, B, C
    grid.iDataSource->MoveColumn(2, 1); // shown A, C, B
    grid.settings.iAccessColumnsByInsertionOrder = true;
    EXPECT_EQ(grid.iColumnWidths(), QStringLiteral("10,20,30"));
    grid.iColumnWidths(QStringLiteral("11,22,33"));
    EXPECT_EQ(column(0).WidthExpression, QStringLiteral("11"));
    EXPECT_EQ(column(1).WidthExpression, QStringLiteral("33"));
    EXPECT_EQ(column(2).WidthExpression, QStringLiteral("22"));
    grid.settings.iAccessColumnsByInsertionOrder = false;
    EXPECT_EQ(grid.iColumnWidths(), QStringLiteral("11,33,22"));
}

TEST_F(ColumnWidths, ColumnWidthsRoundTrips)
{
    const char* pool[] = { "*", "2*", "0.5*", "100", "25%", "33.333333333333%", "1.50*", "-1", "auto", "0" };
    QRandomGenerator random(118);
    for (int round = 0; round < 300; ++round) {
        const int n = random.bounded(1, 7);
        grid.iDataSource->ColumnCount(0);
        grid.iDataSource->ColumnCount(n);
        for (int moves = random.bounded(4); moves > 0; --moves)
            grid.iDataSource->MoveColumn(random.bounded(n), random.bounded(n));
        grid.settings.iAccessColumnsByInsertionOrder = random.bounded(2) == 1;
        QStringList items;
        for (int i = 0; i < n; ++i)
            items.append(QString::fromUtf8(pool[random.bounded(int(std::size(pool)))]));
        const QString text = items.join(u',');
        grid.iColumnWidths(text);
        ASSERT_EQ(grid.iColumnWidths(), text) << "round " << round;
        // Assigning what was read changes no column.
        QStringList before;
        for (int p = 0; p < n; ++p)
            before.append(column(p).WidthExpression);
        grid.iColumnWidths(grid.iColumnWidths());
        for (int p = 0; p < n; ++p)
            ASSERT_EQ(column(p).WidthExpression, before[p]) << "round " << round;
    }
}

TEST(ColumnWidthDefaults, ReachExistingColumnsOnlyBeforeOpening)
{
    GridWindow w;
    tbTabulonInternals& grid = *w.grid;
    grid.iDataSource->ColumnCount(2);
    auto expressions = [&](TarvoTabulon::ColumnField<QString> TarvoTabulon::ListColumn::*field) {
        QStringList all;
        for (const auto& c : grid.iDataSource->Columns())
            all.append((*c).*field);
        return all.join(u',');
    };
    using C = TarvoTabulon::ListColumn;

    grid.iDefaultColumnWidth(QStringLiteral("120"));
    grid.iDefaultMinColumnWidth(QStringLiteral("30"));
    grid.iDefaultMaxColumnWidth(QStringLiteral("50%"));
    EXPECT_EQ(expressions(&C::WidthExpression), QStringLiteral("120,120"));
    EXPECT_EQ(expressions(&C::MinWidthExpression), QStringLiteral("30,30"));
    EXPECT_EQ(expressions(&C::MaxWidthExpression), QStringLiteral("50%,50%"));
    EXPECT_EQ(grid.iDefaultColumnWidth(), QStringLiteral("120"));

    // Once the widths were given as a list, the default width leaves them; the others still reach.
    grid.iColumnWidths(QStringLiteral("100,200"));
    grid.iDefaultColumnWidth(QStringLiteral("80"));
    grid.iDefaultMinColumnWidth(QStringLiteral("40"));
    EXPECT_EQ(expressions(&C::WidthExpression), QStringLiteral("100,200"));
    EXPECT_EQ(expressions(&C::MinWidthExpression), QStringLiteral("40,40"));

    // Open: only the template changes, and nothing is laid out again.
    w.settle();
    const Widths before = grid.layoutCache.CachedColumnWidths;
    grid.iDefaultMinColumnWidth(QStringLiteral("90"));
    grid.iDefaultMaxColumnWidth(QStringLiteral("95"));
    EXPECT_EQ(expressions(&C::MinWidthExpression), QStringLiteral("40,40"));
    EXPECT_EQ(expressions(&C::MaxWidthExpression), QStringLiteral("50%,50%"));
    EXPECT_EQ(grid.iDefaultMinColumnWidth(), QStringLiteral("90"));
    EXPECT_EQ(grid.iDefaultMaxColumnWidth(), QStringLiteral("95"));
    EXPECT_EQ(grid.layoutCache.CachedColumnWidths, before);
}

} // namespace
