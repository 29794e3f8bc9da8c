// Shared by the tests of the engine's model operations: an open grid with a small table whose every
// row picture is cached, so that what an operation queues for re-rendering or drops at once shows in
// the caches, and whose CellTextChange events are recorded.
#pragma once

#include "EngineFixture.h"
#include "OptionList.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// A list of text options, the one at index chosen.
inline std::shared_ptr<TarvoTabulon::OptionList> options(const QStringList& texts, qint64 index = -1)
{
    return std::make_shared<TarvoTabulon::OptionList>(index, texts);
}

// The headings in the data source's order.
inline QStringList headings(tbDataSource& source)
{
    QStringList texts;
    for (int c = 0; c < source.ColumnCount(); ++c)
        texts << source.ColumnHeading(c);
    return texts;
}

struct ModelGrid : ::testing::Test {
    // rows x columns; the columns are headed "A", "B" ..., the cells hold "r,c".
    explicit ModelGrid(int rows = 6, int columns = 3)
    {
        tbDataSource& source = ds();
        for (int c = 0; c < columns; ++c)
            source.AddColumn(QString(QChar('A' + c)));
        for (int r = 0; r < rows; ++r) {
            QStringList texts;
            for (int c = 0; c < columns; ++c)
                texts << QStringLiteral("%1,%2").arg(r).arg(c);
            source.AddRow(texts);
        }
        w.settle();
        g.CellTextChange = [this](int row, int column) { textChanges.emplace_back(row, column); };
        cacheAll();
    }

    tbDataSource& ds() { return *g.iDataSource; }
    void cacheAll()
    {
        for (int r = 0; r < ds().Count(); ++r)
            g.cacheRow(r);
    }
    // The row is waiting for the drain, by its ID.
    bool queued(int row) { return g.maps->InvalidRows.contains(ds().RowID(row)); }
    int queuedCount() const { return int(g.maps->InvalidRows.size()); }
    // Every row picture was dropped at once.
    bool allDropped() const { return g.maps->mRenderedRows.empty(); }
    // Nothing was queued, dropped, refreshed or invalidated since the last resetProbes.
    bool untouched()
    {
        return queuedCount() == 0 && !allDropped() && g.refreshes == 0 && g.invalidations == 0;
    }
    // Moves the second-added column to the first place, and numbers public columns by insertion order
    // when byInsertion: then public 1 is that column, shown first (data-source column 0).
    void showSecondFirst(bool byInsertion)
    {
        ds().MoveColumn(1, 0);
        g.settings.iAccessColumnsByInsertionOrder = byInsertion;
    }

    GridWindow w;
    ProbeGrid& g = *w.grid;
    std::vector<std::pair<int, int>> textChanges;
};
