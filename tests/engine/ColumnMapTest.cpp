// Public and data-source column numbers as inverses of each other in every column order, the column
// count grown from the template column and cut, and what the inset and locked-column settings re-lay
// out.
#include "EngineFixture.h"
#include "Exceptions.h"
#include "ListColumn.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct OrderedColumns {
    // Columns A, B, C, D with Index 0 ... 3, moved by the given header drags (from, to).
    explicit OrderedColumns(std::vector<std::pair<int, int>> moves)
    {
        tbDataSource& ds = *grid->iDataSource;
        for (const char* heading : { "A", "B", "C", "D" })
            ds.AddColumn(QString::fromLatin1(heading));
        for (const auto& [from, to] : moves)
            ds.MoveColumn(from, to);
    }
    int in(int column)
    {
        grid->mapColumn(column);
        return column;
    }
    int out(int column)
    {
        grid->mapColumnGet(column);
        return column;
    }
    QString headingAt(int position) { return grid->iDataSource->Column(position)->Heading; }

    FakeClock clock;
    WindowedGrid view;
    ProbeGrid* grid = view.grid;
};

TEST(ColumnMap, PublicNumbersAreInsertionPlacesOnlyWhenAskedFor)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        const char* shown; // the headings in display order
    } cases[] = {
        { "no move", {}, "ABCD" },
        { "two exchanged", { { 2, 1 } }, "ACBD" },
        { "first dragged to the end", { { 0, 3 } }, "BCDA" },
        { "a cycle of three", { { 0, 2 }, { 3, 1 } }, "BDCA" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderedColumns columns(c.moves);
        QString shown;
        for (int p = 0; p < 4; ++p)
            shown += columns.headingAt(p);
        ASSERT_EQ(shown, QString::fromLatin1(c.shown));

        // Off: positions both ways, whatever the order.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(columns.in(k), k);
            EXPECT_EQ(columns.out(k), k);
        }
        // On: public k is the column inserted k-th, wherever it stands, and back.
        columns.grid->settings.iAccessColumnsByInsertionOrder = true;
        for (int k = 0; k < 4; ++k) {
            const int position = columns.in(k);
            EXPECT_EQ(columns.headingAt(position), QString(QChar('A' + k))) << "public " << k;
            EXPECT_EQ(columns.out(position), k);
            EXPECT_EQ(columns.in(columns.out(k)), k);
        }
        // -1 and numbers past the last column pass unchanged.
        for (int k : { -1, -7, 4, 50 }) {
            EXPECT_EQ(columns.in(k), k);
            EXPECT_EQ(columns.out(k), k);
        }
    }
}

TEST(ColumnMap, ColumnCountGrowsFromTheTemplateAndCutsFromTheEnd)
{
    OrderedColumns columns({ { 0, 3 } }); // B C D A
    ProbeGrid& grid = *columns.grid;
    grid.settings.miColumnDefaults = TarvoTabulon::ListColumn::defaults()->Clone();
    grid.settings.miColumnDefaults->WidthExpression = QStringLiteral("77");
    grid.layoutCache.CachedColumnWidths = { 1, 2, 3, 4 };
    grid.resetProbes();

    grid.iColumnCount(6);
    ASSERT_EQ(grid.iColumnCount(), 6);
    std::set<quint32> ids;
    for (int p = 0; p < 6; ++p)
        ids.insert(grid.iDataSource->Column(p)->ID);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(grid.iDataSource->Column(4)->WidthExpression, QStringLiteral("77"));
    EXPECT_EQ(grid.iDataSource->Column(5)->WidthExpression, QStringLiteral("77"));
    EXPECT_NE(grid.iDataSource->Column(4), grid.settings.miColumnDefaults);
    EXPECT_TRUE(grid.layoutCache.CachedColumnWidths.empty());

    grid.iColumnCount(2);
    EXPECT_EQ(columns.headingAt(0) + columns.headingAt(1), QStringLiteral("BC"));
    EXPECT_EQ(grid.iColumnCount(), 2);

    // The same count again still re-lays out.
    grid.layoutCache.CachedColumnWidths = { 1, 2 };
    grid.resetProbes();
    grid.iColumnCount(2);
    EXPECT_TRUE(grid.layoutCache.CachedColumnWidths.empty());
    EXPECT_GE(grid.refreshes, 1);
}

TEST(ColumnMap, CloneColumnIsADetachedCopy)
{
    OrderedColumns columns({});
    const auto column = columns.grid->iDataSource->Column(1);
    const auto copy = columns.grid->CloneColumn(column);
    EXPECT_NE(copy, column);
    EXPECT_EQ(copy->Heading, QStringLiteral("B"));
    EXPECT_EQ(copy->ID, column->ID);
    EXPECT_THROW(columns.grid->CloneColumn(nullptr), NilObjectException);
}

TEST(ColumnMap, InsetAndLockedColumns)
{
    OrderedColumns columns({});
    ProbeGrid& grid = *columns.grid;
    fillRows(*grid.iDataSource, 3);
    grid.iLockedRowCount(1);
    EXPECT_EQ(grid.Calculate_LockedRowSpace(false), 20);

    // The same inset again still re-lays out; a new one moves row 0 and the locked band.
    grid.layoutCache.CachedColumnWidths = { 1 };
    grid.iInset(0);
    EXPECT_TRUE(grid.layoutCache.CachedColumnWidths.empty());
    grid.iInset(10);
    EXPECT_EQ(grid.RowTop(0, true), 10);
    EXPECT_EQ(grid.RowTop(1, true), 30);
    EXPECT_EQ(grid.Calculate_LockedRowSpace(false), 30);

    // The same locked-column count: nothing. A new one drops only the locked-column pictures.
    grid.maps->mRenderedRows[1];
    grid.maps->mRenderedLockedColumnRows[1];
    grid.maps->mRenderedLockedColumnRowsInactive[1];
    grid.layoutCache.CachedColumnWidths = { 1 };
    grid.iLockedColumnCount(0);
    EXPECT_EQ(grid.layoutCache.CachedColumnWidths.size(), 1u);
    EXPECT_EQ(grid.maps->mRenderedLockedColumnRows.size(), 1u);
    grid.iLockedColumnCount(2);
    EXPECT_EQ(grid.iLockedColumnCount(), 2);
    EXPECT_TRUE(grid.layoutCache.CachedColumnWidths.empty());
    EXPECT_TRUE(grid.maps->mRenderedLockedColumnRows.empty());
    EXPECT_TRUE(grid.maps->mRenderedLockedColumnRowsInactive.empty());
    EXPECT_EQ(grid.maps->mRenderedRows.size(), 1u);
    EXPECT_EQ(grid.PostResizeTimer->Mode(), 1);
}

} // namespace
