// The engine cell key, and the cells that column spans and tall cells cover: the cases at the edges
// (hidden rows and columns, spans past the last column, cells reaching past the last row, two tall
// cells over one cell), and random changes of spans and cell heights after which the maps kept cell by
// cell equal a full rebuild.
#include "EngineFixture.h"
#include "ListColumn.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using SpanKeys = std::map<std::pair<int, int>, std::pair<int, int>>;

// A grid of rows 20 high in the given number of columns, not shown.
struct Spans {
    Spans(int rows, int columns)
    {
        window.resize(500, 400);
        grid = new ProbeGrid(&window);
        grid->setGeometry(0, 0, 500, 400);
        ds().ColumnCount(columns);
        fillRows(ds(), rows);
        grid->reset_rowtops(0);
    }
    tbDataSource& ds() { return *grid->iDataSource; }
    EngineMaps& maps() { return *grid->maps; }
    void columnSpan(int row, int column, int span)
    {
        ds().ColumnSpan(row, column, span);
        grid->FindSpannedCellsForCell(row, column, true);
        grid->FindOverlapsForCell(row, column, true);
    }
    void rowSpan(int row, int column, int span)
    {
        ds().RowSpan(row, column, span);
        grid->FindSpannedCellsForCell(row, column, true);
        grid->FindOverlapsForCell(row, column, true);
    }
    void cellHeight(int row, int column, int height)
    {
        ds().CellHeight(row, column, height);
        grid->FindOverlapsForCell(row, column, true);
    }
    static SpanKeys cells(const absl::flat_hash_map<quint64, quint64>& map)
    {
        SpanKeys keys;
        for (const auto& [covered, origin] : map)
            keys[{ rowOfCellKey(covered), columnOfCellKey(covered) }]
                = { rowOfCellKey(origin), columnOfCellKey(origin) };
        return keys;
    }
    std::map<qint64, qint64> overlappedRows()
    {
        return { maps().OverlappedRows.begin(), maps().OverlappedRows.end() };
    }

    FakeClock clock;
    DesktopWindow window;
    ProbeGrid* grid = nullptr;
};

TEST(Spans, CellKeys)
{
    Spans s(3, 3);
    EXPECT_EQ(s.grid->Make_cellKey(5, 2, false, false), 8589934597);
    EXPECT_EQ(s.grid->Make_cellKey(-1, 0, false, false), 4294967295);
    EXPECT_EQ(s.grid->Make_cellKey(0, -1, false, false), -4294967296);
    EXPECT_EQ(quint64(s.grid->Make_cellKey(5, 2, false, false)), plainCellKey(5, 2));
    // By row ID; and with the public column mapped (insertion order, columns shown C, A, B).
    EXPECT_EQ(s.grid->Make_cellKey(1, 0, false, true), qint64(s.ds().RowID(1)));
    s.ds().MoveColumn(2, 0);
    s.grid->settings.iAccessColumnsByInsertionOrder = true;
    EXPECT_EQ(s.grid->Make_cellKey(0, 2, true, false), qint64(plainCellKey(0, 0)));
}

TEST(Spans, ColumnSpans)
{
    Spans s(4, 4);
    s.columnSpan(0, 0, 1);
    s.columnSpan(0, 1, 0);
    EXPECT_TRUE(s.maps().SpannedCells.empty()) << "spans of 1 and below cover nothing";

    // A hidden column inside a span counts but is not covered.
    s.ds().Column(2)->Hidden = true;
    s.columnSpan(1, 1, 3);
    EXPECT_EQ(Spans::cells(s.maps().SpannedCells), (SpanKeys { { { 1, 3 }, { 1, 1 } } }));
    // Shown again, it is covered once the spans are found again: with the next span written on the table.
    s.ds().Column(2)->Hidden = false;

    // Past the last column: up to the free area right of the columns, no further.
    s.columnSpan(2, 2, 1000);
    EXPECT_EQ(Spans::cells(s.maps().SpannedCells),
        (SpanKeys { { { 1, 2 }, { 1, 1 } }, { { 1, 3 }, { 1, 1 } }, { { 2, 3 }, { 2, 2 } },
            { { 2, 4 }, { 2, 2 } } }));

    // A smaller span gives the columns it leaves back; span 1 gives all.
    s.columnSpan(2, 2, 2);
    EXPECT_EQ(Spans::cells(s.maps().SpannedCells),
        (SpanKeys { { { 1, 2 }, { 1, 1 } }, { { 1, 3 }, { 1, 1 } }, { { 2, 3 }, { 2, 2 } } }));
    s.columnSpan(2, 2, 1);
    s.columnSpan(1, 1, 1);
    EXPECT_TRUE(s.maps().SpannedCells.empty());

    // An origin in a hidden row or column covers nothing.
    s.ds().RowHiddenAssign(3, true);
    s.columnSpan(3, 0, 3);
    s.ds().Column(0)->Hidden = true;
    s.columnSpan(0, 0, 3);
    EXPECT_TRUE(s.maps().SpannedCells.empty());
    s.ds().Column(0)->Hidden = false;

    // Two spans over one cell: the leftmost holds it; cleared, it hands the cell to the other.
    s.columnSpan(0, 1, 3);
    s.columnSpan(0, 0, 3);
    EXPECT_EQ(Spans::cells(s.maps().SpannedCells),
        (SpanKeys { { { 0, 1 }, { 0, 0 } }, { { 0, 2 }, { 0, 0 } }, { { 0, 3 }, { 0, 1 } } }));
    s.columnSpan(0, 0, 1);
    EXPECT_EQ(Spans::cells(s.maps().SpannedCells), (SpanKeys { { { 0, 2 }, { 0, 1 } }, { { 0, 3 }, { 0, 1 } } }));
}

TEST(Spans, TallCells)
{
    Spans s(8, 3);
    EngineMaps& m = s.maps();

    // As tall as its row: nothing.
    s.cellHeight(1, 0, 20);
    EXPECT_TRUE(m.OverlappingCells.empty());

    // Two tall cells in one column reaching row 5: the nearer above holds the cell, the topmost is the
    // row's first origin; taking them away hands the cell on, then empties every map.
    s.cellHeight(2, 1, 80); // rows 3, 4, 5
    s.cellHeight(4, 1, 40); // row 5
    EXPECT_EQ(Spans::cells(m.OverlappedCells),
        (SpanKeys { { { 3, 1 }, { 2, 1 } }, { { 4, 1 }, { 2, 1 } }, { { 5, 1 }, { 4, 1 } } }));
    EXPECT_EQ(s.overlappedRows(), (std::map<qint64, qint64> { { 3, 2 }, { 4, 2 }, { 5, 2 } }));
    EXPECT_EQ(m.OverlappingCells.at(plainCellKey(2, 1)).size(), 3u) << "every cell it reaches";
    s.cellHeight(4, 1, 0);
    EXPECT_EQ(Spans::cells(m.OverlappedCells).at({ 5, 1 }), std::make_pair(2, 1));
    s.cellHeight(4, 1, 40);
    s.cellHeight(2, 1, 0);
    EXPECT_EQ(Spans::cells(m.OverlappedCells), (SpanKeys { { { 5, 1 }, { 4, 1 } } }));
    EXPECT_EQ(s.overlappedRows(), (std::map<qint64, qint64> { { 5, 4 } }));
    s.cellHeight(4, 1, 0);
    EXPECT_TRUE(m.OverlappedCells.empty() && m.OverlappingCells.empty() && m.OverlappedRows.empty()
        && m.OverlapOrigins.empty() && m.OverlappedRowOrigins.empty());

    // A hidden row below counts among the rows reached but has no covered cells.
    s.ds().RowHiddenAssign(3, true);
    s.grid->reset_rowtops(3);
    s.rowSpan(2, 0, 3); // 60 high with the hidden row's height: rows 3, 4 and 5 lie within
    EXPECT_EQ(Spans::cells(m.OverlappedCells), (SpanKeys { { { 4, 0 }, { 2, 0 } }, { { 5, 0 }, { 2, 0 } } }));
    EXPECT_EQ(s.overlappedRows(), (std::map<qint64, qint64> { { 3, 2 }, { 4, 2 }, { 5, 2 } }));
    s.rowSpan(2, 0, 1);
    s.ds().RowHiddenAssign(3, false);
    s.grid->reset_rowtops(3);

    // Past the last row: the row one past it is reached, no further.
    s.cellHeight(7, 2, 100);
    EXPECT_EQ(Spans::cells(m.OverlappedCells), (SpanKeys { { { 8, 2 }, { 7, 2 } } }));
    s.cellHeight(7, 2, 0);

    // A tall cell whose span is below 1 claims no cells, but reaches its rows.
    s.ds().Column(1)->DefaultColumnSpan = 0;
    s.cellHeight(0, 1, 30);
    EXPECT_TRUE(m.OverlappedCells.empty());
    EXPECT_TRUE(m.OverlappingCells.at(plainCellKey(0, 1)).empty());
    EXPECT_EQ(s.overlappedRows(), (std::map<qint64, qint64> { { 1, 0 } }));

    // Once the last tall cell is gone, a rebuild leaves nothing behind.
    s.ds().CellHeight(0, 1, 0);
    s.grid->FindAllCellOverlaps();
    EXPECT_TRUE(m.OverlappingCells.empty() && m.OverlappedRows.empty());
}

TEST(Spans, RandomChangesEqualAFullRebuild)
{
    struct Snapshot {
        SpanKeys spanned, overlapped;
        std::map<quint64, std::vector<quint64>> overlapping, origins;
        std::map<qint64, qint64> rows;
        std::map<qint64, std::vector<quint64>> rowOrigins;
        bool operator==(const Snapshot&) const = default;
    };
    const auto sorted = [](std::vector<quint64> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto snapshot = [&](EngineMaps& m) {
        Snapshot s { Spans::cells(m.SpannedCells), Spans::cells(m.OverlappedCells), {}, {}, {}, {} };
        for (const auto& [origin, cells] : m.OverlappingCells)
            s.overlapping[origin] = cells;
        for (const auto& [cell, origins] : m.OverlapOrigins)
            s.origins[cell] = sorted(origins);
        s.rows = { m.OverlappedRows.begin(), m.OverlappedRows.end() };
        for (const auto& [row, origins] : m.OverlappedRowOrigins)
            s.rowOrigins[row] = sorted(origins);
        return s;
    };

    QRandomGenerator random(32);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int rows = 12;
        const int columns = 5;
        Spans s(rows, columns);
        for (int row = 0; row < rows; ++row)
            s.ds().RowHeight(row, 10 + random.bounded(30));
        s.ds().RowHiddenAssign(random.bounded(rows), true);
        s.ds().Column(random.bounded(columns))->Hidden = true;
        s.grid->reset_rowtops(0);

        for (int step = 0; step < 60; ++step) {
            const int row = random.bounded(rows);
            const int column = random.bounded(columns);
            switch (random.bounded(3)) {
            case 0:
                s.columnSpan(row, column, random.bounded(4));
                break;
            case 1:
                s.rowSpan(row, column, random.bounded(4));
                break;
            default:
                s.cellHeight(row, column, random.bounded(100));
            }
            const Snapshot kept = snapshot(s.maps());
            s.grid->FindAllSpannedCells();
            s.grid->FindAllCellOverlaps();
            ASSERT_EQ(kept, snapshot(s.maps())) << "step " << step;
        }

        // Every span and height taken away again, cell by cell: nothing stays behind.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                s.columnSpan(row, column, 1);
                s.rowSpan(row, column, 1);
                s.cellHeight(row, column, 0);
            }
        }
        EXPECT_EQ(snapshot(s.maps()), Snapshot {});
    }
}

} // namespace
