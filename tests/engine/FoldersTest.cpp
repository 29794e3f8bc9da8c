// Folder expansion and collapse through the engine: children the host adds lazily in ExpandRow, sorted
// into place, in both persistence modes; the focused and edited cells and CurrentParent around the
// change; showing every hidden row.
#include "ModelFixture.h"

#include <QCoreApplication>

namespace {

// Top-level rows "a", folder "b", "c", folder "d", sorted by column A. Expanding "b" adds "b3", "b1"
// and the folder "b2" (in that order); expanding "b2" adds "b2y" and "b2x". Children that persist are
// not added again.
struct Folders : ModelGrid {
    Folders()
        : ModelGrid(0, 2)
    {
        for (const char* name : { "a", "b", "c", "d" })
            ds().AddRow(QStringList { name, {} });
        ds().iHierarchical(true);
        ds().isFolder(1, true);
        ds().isFolder(3, true);
        g.iSortColumn(0);
        g.iColumnSortDirection(-1, tbTabulonInternals::SortDirections::Ascending);
        g.ExpandRow = [this](int row) {
            expanded << ds().CellText(row, 0);
            EXPECT_EQ(ds().CurrentParent, row);
            if (ds().ChildCount(row) > 0)
                return;
            const QString name = ds().CellText(row, 0);
            const QStringList children = name == "b" ? QStringList { "b3", "b1", "b2" }
                : name == "b2"                       ? QStringList { "b2y", "b2x" }
                                                     : QStringList {};
            for (const QString& child : children) {
                g.iAddRow(QStringList { child, {} });
                if (child == "b2")
                    ds().isFolder(ds().LastIndex, true);
            }
        };
        g.CollapseRow = [this](int row) { collapsed << ds().CellText(row, 0); };
        w.clock.advance(10);
        g.resetProbes();
    }

    // The names of the rows shown, in order.
    QStringList shown()
    {
        QStringList names;
        for (int r = 0; r < ds().Count(); ++r)
            if (!ds().RowHidden(r, false))
                names << ds().CellText(r, 0);
        return names;
    }
    int rowNamed(const QString& name)
    {
        for (int r = 0; r < ds().Count(); ++r)
            if (ds().CellText(r, 0) == name)
                return r;
        return -1;
    }

    QStringList expanded;
    QStringList collapsed;
};

TEST_F(Folders, LazyChildrenInBothPersistenceModes)
{
    for (const bool persist : { false, true }) {
        SCOPED_TRACE(persist ? "children persist" : "children removed");
        g.iChildrenPersist(persist);
        EXPECT_EQ(ds().ChildrenPersist, persist);
        expanded.clear();

        g.doExpandRow(rowNamed("b"));
        g.doExpandRow(rowNamed("b2"));
        EXPECT_EQ(shown(), QStringList({ "a", "b", "b1", "b2", "b2x", "b2y", "b3", "c", "d" }));
        EXPECT_EQ(ds().RowParent(rowNamed("b2x")), rowNamed("b2"));
        EXPECT_EQ(ds().RowParent(rowNamed("b3")), rowNamed("b"));
        EXPECT_EQ(ds().CurrentParent, -1);

        g.iCollapseRow(rowNamed("b"));
        EXPECT_EQ(collapsed.back(), "b");
        EXPECT_EQ(shown(), QStringList({ "a", "b", "c", "d" }));
        EXPECT_EQ(ds().Count(), persist ? 9 : 4);

        // Kept children come back with their own folder open; removed ones are made anew.
        g.doExpandRow(rowNamed("b"));
        EXPECT_EQ(shown(),
            persist ? QStringList({ "a", "b", "b1", "b2", "b2x", "b2y", "b3", "c", "d" })
                    : QStringList({ "a", "b", "b1", "b2", "b3", "c", "d" }));
        EXPECT_EQ(expanded, QStringList({ "b", "b2", "b" }));

        // Leave the table as it began.
        g.iCollapseRow(rowNamed("b"));
        g.iChildrenPersist(false);
        g.doExpandRow(rowNamed("b"));
        g.iCollapseRow(rowNamed("b"));
        ASSERT_EQ(ds().Count(), 4);
    }
}

TEST_F(Folders, ExpandingAnOpenFolderMakesItsChildrenAnew)
{
    g.doExpandRow(1);
    ds().CellValueAssign(rowNamed("b1"), 1, QStringLiteral("edited"));
    g.doExpandRow(1);
    EXPECT_EQ(expanded, QStringList({ "b", "b" }));
    EXPECT_EQ(shown(), QStringList({ "a", "b", "b1", "b2", "b3", "c", "d" }));
    EXPECT_EQ(ds().CellText(rowNamed("b1"), 1), "");

    // Without a handler the folder stays empty.
    g.ExpandRow = nullptr;
    g.iCollapseRow(1);
    g.doExpandRow(1);
    EXPECT_EQ(shown(), QStringList({ "a", "b", "c", "d" }));
}

TEST_F(Folders, FocusLeavesACollapsedFolderAndFollowsRowsBelow)
{
    g.doExpandRow(rowNamed("b"));
    g.doExpandRow(rowNamed("b2"));

    g.FocusedCell(Pair { rowNamed("b2x"), 1 });
    g.iCollapseRow(rowNamed("b"));
    EXPECT_EQ(g.FocusedCell(), std::nullopt);

    g.FocusedCell(Pair { rowNamed("c"), 1 });
    g.doExpandRow(rowNamed("b"));
    EXPECT_EQ(g.FocusedCell(), (Pair { 5, 1 }));
    g.iCollapseRow(rowNamed("b"));
    EXPECT_EQ(g.FocusedCell(), (Pair { 2, 1 }));
}

TEST_F(Folders, EditAndClickedCellStayOnTheirRowsUnlessTheirRowGoes)
{
    g.editing.meditingCell = Pair { rowNamed("c"), 1 };
    g.editing.editTarget = g.holdCell(rowNamed("c"), 1);
    g.pointer.LastClickedCell = Pair { rowNamed("d"), 0 };
    g.doExpandRow(rowNamed("b"));
    EXPECT_EQ(g.editingCell(), (Pair { rowNamed("c"), 1 }));
    EXPECT_EQ(g.pointer.LastClickedCell, (Pair { rowNamed("d"), 0 }));

    // An edit inside a folder ends when the folder closes, whether its row is removed or hidden.
    for (const bool persist : { false, true }) {
        g.iChildrenPersist(persist);
        g.doExpandRow(rowNamed("b"));
        g.editing.meditingCell = Pair { rowNamed("b3"), 1 };
        g.editing.editTarget = g.holdCell(rowNamed("b3"), 1);
        g.iCollapseRow(rowNamed("b"));
        EXPECT_EQ(g.editingCell(), std::nullopt) << persist;
        EXPECT_EQ(g.pointer.LastClickedCell, (Pair { rowNamed("d"), 0 })) << persist;
    }
}

TEST_F(Folders, CurrentParentNamesTheSameRowAfterTheExpansion)
{
    ds().CurrentParent = rowNamed("d");
    g.doExpandRow(rowNamed("b"));
    EXPECT_EQ(ds().CurrentParent, rowNamed("d"));
    EXPECT_EQ(ds().CurrentParent, 6);
    ds().CurrentParent = -5;
    g.doExpandRow(rowNamed("d"));
    EXPECT_EQ(ds().CurrentParent, -1);

    // A handler that fails leaves CurrentParent as it was, too.
    ds().CurrentParent = rowNamed("c");
    g.ExpandRow = [](int) { throw std::runtime_error("host failure"); };
    EXPECT_THROW(g.doExpandRow(rowNamed("a")), std::runtime_error);
    EXPECT_EQ(ds().CurrentParent, rowNamed("c"));
}

TEST_F(Folders, SortedExpansionNeverScrolls)
{
    for (int i = 0; i < 40; ++i)
        ds().AddRow(QStringList { QStringLiteral("z%1").arg(i, 2, 10, QChar('0')), {} });
    w.clock.advance(10);
    g.settings.iScrollToFocusOnSort = true;
    g.FocusedCell(Pair { rowNamed("z39"), 0 });
    int sorts = 0;
    g.SortColumn = [&](int) {
        ++sorts;
        return false;
    };
    g.doExpandRow(rowNamed("b"));
    w.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(g.ScrollPositionY(), 0);
    EXPECT_EQ(shown().mid(0, 6), QStringList({ "a", "b", "b1", "b2", "b3", "c" }));
}

TEST_F(Folders, UnhidingEveryRowLaysOutOnceLater)
{
    ds().RowHiddenAssign(0, true);
    ds().RowHiddenAssign(2, true);
    g.iUnhideAllRows();
    EXPECT_EQ(shown(), QStringList({ "a", "b", "c", "d" }));
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    w.clock.advance(5);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0);
    EXPECT_GT(g.refreshes, 0);
}

} // namespace
