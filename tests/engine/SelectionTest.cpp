// Selection through the engine: a table of operations per selection type and mode with the selection
// they leave and the SelectionChanged and Change events they raise, the deferred Change of a burst, the
// selected row index, the cell forms' range tests and column mapping, and the pictures a clearing drops.
#include "ListColumn.h"
#include "ModelFixture.h"

#include <functional>

namespace {

struct Selection : ModelGrid {
    using Types = tbTabulonInternals::RowSelectionTypes;

    Selection()
    {
        g.SelectionChanged = [this] { ++selectionChanged; };
        g.Change = [this] { ++changes; };
    }
    // A new table like the fixture's, nothing selected, bound to the grid; no Change pending.
    void freshTable(Types type, bool cellMode)
    {
        auto source = std::make_shared<tbDataSource>();
        for (const char* heading : { "A", "B", "C" })
            source->AddColumn(QString::fromLatin1(heading));
        for (int r = 0; r < 6; ++r)
            source->AddRow(QStringList { QStringLiteral("%1,0").arg(r) });
        g.iSetDataSource(source);
        g.settings.mSelectionType = type;
        g.settings.mCellSelectionMode = cellMode;
        w.clock.advance(20);
        selectionChanged = changes = 0;
    }
    // The selected cells, each as row * 10 + data-source column, ascending.
    std::vector<int> cells()
    {
        std::vector<int> keys;
        for (const Pair& cell : g.iSelectedCells())
            keys.push_back(int(cell.Left * 10 + cell.Right));
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    int selectionChanged = 0;
    int changes = 0;
};

TEST_F(Selection, EachTypeAndModeSelectsExtendsTogglesClearsAndSelectsAll)
{
    using T = Selection::Types;
    struct Case {
        const char* name;
        T type;
        bool cellMode;
        std::function<void()> steps;
        QList<int> rows;
        std::vector<int> cells;
        int selectionChanged;
        int changes;
    };
    const std::vector<Case> cases {
        { "single: select", T::Single, false, [&] { g.iSelected(1, true); }, { 1 }, {}, 1, 1 },
        // The clearing before the second selection does not notify.
        { "single: another", T::Single, false,
            [&] {
                g.iSelected(1, true);
                g.iSelected(3, true);
            },
            { 3 }, {}, 2, 1 },
        // The deselection notifies though the silent clearing took the row already.
        { "single: toggle", T::Single, false,
            [&] {
                g.iSelected(2, true);
                g.iSelected(2, false);
            },
            {}, {}, 2, 1 },
        { "single: the state it has", T::Single, false,
            [&] {
                g.iSelected(2, true);
                g.iSelected(2, true);
                g.iSelected(4, false);
            },
            { 2 }, {}, 1, 1 },
        { "single: select all does nothing", T::Single, false, [&] { g.iSelectAll(); }, {}, {}, 0, 0 },
        { "multiple: extend", T::Multiple, false,
            [&] {
                g.iSelected(1, true);
                g.iSelected(2, true);
                g.iSelected(3, true);
            },
            { 1, 2, 3 }, {}, 3, 1 },
        { "multiple: toggle", T::Multiple, false,
            [&] {
                g.iSelected(1, true);
                g.iSelected(4, true);
                g.iSelected(1, false);
            },
            { 4 }, {}, 3, 1 },
        { "multiple: clear", T::Multiple, false,
            [&] {
                g.iSelected(1, true);
                g.iSelected(4, true);
                g.iClearSelections(true);
                g.iClearSelections(true); // nothing left: no notification
                g.iSelected(5, true);
                g.iClearSelections(false);
            },
            {}, {}, 4, 1 },
        { "multiple: select all skips hidden rows", T::Multiple, false,
            [&] {
                ds().RowHiddenAssign(2, true);
                g.iSelectAll();
            },
            { 0, 1, 3, 4, 5 }, {}, 1, 1 },
        { "single cell: select", T::Single, true,
            [&] {
                g.iSelected(1, 1, true);
                g.iSelected(2, 0, true);
            },
            {}, { 20 }, 2, 1 },
        // Deselecting the one selected cell notifies nothing: the silent clearing took it.
        { "single cell: toggle", T::Single, true,
            [&] {
                g.iSelected(1, 1, true);
                g.iSelected(1, 1, false);
            },
            {}, {}, 1, 1 },
        { "multiple cell: extend and toggle", T::Multiple, true,
            [&] {
                g.iSelected(1, 1, true);
                g.iSelected(2, 2, true);
                g.iSelected(3, 0, true);
                g.iSelected(2, 2, false);
            },
            {}, { 11, 30 }, 4, 1 },
        { "multiple cell: select all skips hidden rows and columns", T::Multiple, true,
            [&] {
                ds().RowHiddenAssign(2, true);
                ds().Column(1)->Hidden = true;
                g.iSelectAll();
            },
            {}, { 0, 2, 10, 12, 30, 32, 40, 42, 50, 52 }, 10, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshTable(c.type, c.cellMode);
        c.steps();
        EXPECT_EQ(changes, 0); // not yet: 10 ms after the first change
        w.clock.advance(10);
        EXPECT_EQ(g.iSelectedRows(), c.rows);
        EXPECT_EQ(cells(), c.cells);
        EXPECT_EQ(selectionChanged, c.selectionChanged);
        EXPECT_EQ(changes, c.changes);
    }
}

// Select All takes the rows in one range call: the selection that the assignment row by row leaves
// (a group, an unselectable and a hidden row as they were, the hidden row's stored mark kept), with one
// notification and one Change, the last row selected as the last clicked cell. With nothing left to
// select it raises nothing.
TEST_F(Selection, SelectAllLeavesWhatRowByRowLeavesAndNotifiesOnce)
{
    const auto arrange = [this] {
        freshTable(Types::Multiple, false);
        g.iSelected(1, true);
        g.iSelected(4, true);
        g.iRowIsGroup(2, true);
        ds().Selectable(3, false);
        ds().RowHiddenAssign(4, true);
        w.clock.advance(20);
        selectionChanged = changes = 0;
    };
    arrange();
    for (int row = 0; row <= g.iListCount() - 1; ++row)
        g.iSelected(row, !g.iRowHidden(row));
    const QList<int> rowByRow = g.iSelectedRows();
    ds().RowHiddenAssign(4, false);
    const bool hiddenKeptRowByRow = g.iSelected(4);

    arrange();
    g.iSelectAll();
    w.clock.advance(10);
    EXPECT_EQ(g.iSelectedRows(), rowByRow);
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 0, 1, 5 }));
    EXPECT_EQ(selectionChanged, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.pointer.LastClickedCell, (Pair { 5, 0 }));
    ds().RowHiddenAssign(4, false);
    EXPECT_EQ(g.iSelected(4), hiddenKeptRowByRow);
    EXPECT_TRUE(hiddenKeptRowByRow);

    selectionChanged = changes = 0;
    g.iSelectAll();
    w.clock.advance(10);
    EXPECT_EQ(selectionChanged, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(Selection, ABurstRaisesChangeOnce10MsAfterItsFirstChange)
{
    freshTable(Types::Multiple, false);
    for (int row = 1; row <= 3; ++row) {
        g.iSelected(row, true);
        w.clock.advance(3);
    }
    w.clock.advance(0.9);
    EXPECT_EQ(changes, 0);
    w.clock.advance(0.1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selectionChanged, 3);
    // The next change starts a burst of its own.
    g.iSelected(5, true);
    w.clock.advance(10);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(g.pointer.LastClickedCell, (Pair { 5, 0 }));
}

TEST_F(Selection, TheListIndexIsTheLowestSelectedRow)
{
    freshTable(Types::Multiple, false);
    EXPECT_EQ(g.iListIndex(), -1);
    g.iSelected(4, true);
    g.iSelected(2, true);
    EXPECT_EQ(g.iListIndex(), 2);
    ds().RowHiddenAssign(2, true);
    EXPECT_EQ(g.iListIndex(), 4);
    g.iSelected(1, true); // among the first rows as many as are selected
    EXPECT_EQ(g.iListIndex(), 1);
    ds().RowHiddenAssign(1, true);
    EXPECT_EQ(g.iListIndex(), 4);
    // Selected cells are no selected row.
    freshTable(Types::Multiple, true);
    for (int row = 0; row < 6; ++row)
        g.iSelected(row, 1, true);
    EXPECT_EQ(g.iListIndex(), -1);
}

TEST_F(Selection, SettingTheListIndexSelectsOneRowAndMovesTheFocus)
{
    struct Case {
        const char* name;
        QList<int> selected; // before
        std::optional<Pair> focused; // before, public column
        int index;
        QList<int> rows;
        int selectionChanged;
        int changes;
        std::optional<Pair> focusAfter;
    };
    const std::vector<Case> cases {
        { "none with rows selected", { 1, 3 }, Pair { 1, 2 }, -1, {}, 1, 1, std::nullopt },
        { "past the rows", { 1 }, Pair { 1, 2 }, 6, {}, 0, 1, std::nullopt },
        { "past the rows, nothing selected", {}, std::nullopt, 9, {}, 0, 0, std::nullopt },
        // Stored again after the silent clearing; the lowest selected row stays.
        { "the only selected row", { 2 }, Pair { 2, 1 }, 2, { 2 }, 1, 0, Pair { 2, 1 } },
        { "selected with a lower one", { 1, 3 }, std::nullopt, 3, { 3 }, 1, 1, Pair { 3, 0 } },
        { "the focus keeps its column", {}, Pair { 0, 2 }, 5, { 5 }, 1, 1, Pair { 5, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshTable(Types::Multiple, false);
        for (int row : c.selected)
            ds().Selected(row, true);
        g.iFocusedCell(c.focused);
        g.pointer.LastClickedCell = Pair { 0, 1 };
        selectionChanged = changes = 0;
        g.iListIndex(c.index);
        EXPECT_EQ(changes, c.changes); // at once
        EXPECT_EQ(g.iSelectedRows(), c.rows);
        EXPECT_EQ(selectionChanged, c.selectionChanged);
        EXPECT_EQ(g.iFocusedCell(), c.focusAfter);
        EXPECT_EQ(g.pointer.LastClickedCell, (Pair { c.index, 1 }));
        w.clock.advance(20);
        EXPECT_EQ(changes, c.changes); // and nothing deferred
    }
}

TEST_F(Selection, CellFormsTestTheRangeAndMapTheColumn)
{
    freshTable(Types::Multiple, true);
    showSecondFirst(true); // public 1 is data-source column 0
    g.iSelected(2, 1, true);
    EXPECT_TRUE(ds().Selected(2, 0));
    EXPECT_TRUE(g.iSelected(2, 1));
    EXPECT_EQ(g.pointer.LastClickedCell, (Pair { 2, 0 }));
    EXPECT_TRUE(g.isCellSelected(2, 0)); // a data-source column
    EXPECT_FALSE(g.isCellSelected(2, 1));
    const std::pair<int, int> outside[] = { { -1, 1 }, { 6, 1 }, { 2, -1 } };
    for (const auto& [row, column] : outside)
        EXPECT_FALSE(g.iSelected(row, column)) << row << "," << column;

    // A row has a selection when any of its cells has, the last one too.
    EXPECT_FALSE(g.RowHasSelection(4));
    ds().Selected(4, 2, true);
    EXPECT_TRUE(g.RowHasSelection(4));
    // In row selection a cell looks as its row.
    g.settings.mCellSelectionMode = false;
    EXPECT_FALSE(g.isCellSelected(4, 2));
    EXPECT_FALSE(g.RowHasSelection(4));
    ds().Selected(4, true);
    EXPECT_TRUE(g.isCellSelected(4, 0));
    EXPECT_TRUE(g.RowHasSelection(4));
}

TEST_F(Selection, WhatIsNotSelectableStaysUnselected)
{
    freshTable(Types::Multiple, false);
    g.iSelectable(1, false);
    EXPECT_FALSE(g.iSelectable(1));
    g.iSelected(1, true);
    EXPECT_FALSE(g.iSelected(1));
    EXPECT_EQ(selectionChanged, 0);
    g.iSelectable(1, true);
    g.iSelected(1, true);
    EXPECT_TRUE(g.iSelected(1));

    g.settings.mCellSelectionMode = true;
    g.iSelectable(3, 2, false);
    EXPECT_FALSE(g.iSelectable(3, 2));
    EXPECT_TRUE(g.iSelectable(3, 1));
    g.iSelected(3, 2, true);
    EXPECT_FALSE(g.iSelected(3, 2));
    const std::pair<int, int> outside[] = { { -1, 0 }, { 6, 0 }, { 0, -1 } };
    for (const auto& [row, column] : outside)
        EXPECT_FALSE(g.iSelectable(row, column)) << row << "," << column;
}

TEST_F(Selection, ClearingDropsThePicturesOfTheSelectedRowsOnly)
{
    for (const bool cellMode : { false, true }) {
        SCOPED_TRACE(cellMode ? "cells" : "rows");
        freshTable(Types::Multiple, cellMode);
        if (cellMode) {
            ds().Selected(1, 2, true);
            ds().Selected(3, 0, true);
        } else {
            ds().Selected(1, true);
            ds().Selected(3, true);
        }
        cacheAll();
        g.resetProbes();
        selectionChanged = 0;
        g.iClearSelections(false);
        EXPECT_EQ(g.iSelCount(), 0);
        EXPECT_EQ(selectionChanged, 0);
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(g.rowCached(row), row != 1 && row != 3) << row;
        // The rows' bands are painted again, not the whole view.
        EXPECT_EQ(g.refreshes + g.invalidations, 0);
    }
}

TEST_F(Selection, ReceiversHearOfAChangeBeforeTheEvent)
{
    struct Receiver : listSelectionNotificationReceiver {
        std::vector<QString>* log = nullptr;
        void SelectionChanged() override { log->push_back(QStringLiteral("receiver changed")); }
        void SelectionChanging() override { log->push_back(QStringLiteral("receiver changing")); }
    };
    std::vector<QString> log;
    auto receiver = std::make_shared<Receiver>();
    receiver->log = &log;
    g.AddListSelectionNotificationReceiver(receiver);
    g.SelectionChanged = [&] { log.push_back(QStringLiteral("event")); };
    g.iSelected(1, true);
    EXPECT_EQ(log, (std::vector<QString> { "receiver changing", "event" }));
}

} // namespace
