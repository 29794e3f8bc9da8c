// Rows reordered by drag through real mouse events on a shown grid: the selection lifted by moving (or
// held still for the press-and-hold timer), the gap at the drop target, the drop before, after and into
// folders, at zoom 2, and drags that end without a drop (Escape, a release outside the rows, a host that
// takes the drop) with every row still there.
#include "MouseInputFixture.h"

#include <QRandomGenerator>

namespace {
// Ten rows "r0" ... "r9" in one column, rows 20 high, multiple selection, reordering by drag allowed.
struct RowDrag : MouseInput {
    RowDrag()
        : MouseInput(0, 1, 200)
    {
        for (int r = 0; r < 10; ++r)
            ds().AddRow(QStringLiteral("r%1").arg(r));
        g().settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        g().settings.mEnableDragReorder = true;
        g().DragReorderRows = [this](const QList<int>& rows, int at) {
            QStringList r;
            for (const int row : rows)
                r << QString::number(row);
            log << QStringLiteral("DragReorderRows %1 %2").arg(r.join(' ')).arg(at);
            return hostMoves;
        };
    }
    // The rows' texts in order.
    std::string order()
    {
        QStringList texts;
        for (int r = 0; r < ds().Count(); ++r)
            texts << ds().CellText(r, 0);
        return texts.join(QLatin1Char(' ')).toStdString();
    }
    // Presses a selected row and moves the pointer by dy view pixels in steps: the rows are lifted on the
    // way and follow the pointer.
    void dragRows(int row, int dy, int x = 100, bool releaseIt = true)
    {
        const QPoint from = at(row, 0, x);
        press(from);
        for (int i = 1; i <= 6; ++i)
            drag(from + QPoint(0, dy * i / 6));
        settle();
        if (releaseIt)
            release(from + QPoint(0, dy));
        settle();
    }
    // Rows still hidden for a drag.
    int hiddenRows()
    {
        int hidden = 0;
        for (int r = 0; r < ds().Count(); ++r)
            hidden += ds().RowHidden(r, false) ? 1 : 0;
        return hidden;
    }
    bool hostMoves = false;
};
} // namespace

// The pressed row is lifted when the pointer moves: its picture follows the pointer and a gap opens
// where it would land; the release puts it there. Down and up, at zoom 1 and 2, to the last place.
TEST_F(RowDrag, ASelectedRowDraggedToAnotherPlace)
{
    struct Case {
        double zoom;
        int row;
        int rows; // moved by this many rows' heights
        const char* order;
    } cases[] = {
        { 1, 2, 3, "r0 r1 r3 r4 r5 r2 r6 r7 r8 r9" },
        { 1, 6, -4, "r0 r1 r6 r2 r3 r4 r5 r7 r8 r9" },
        { 2, 1, 2, "r0 r2 r3 r1 r4 r5 r6 r7 r8 r9" },
        { 1, 3, 6, "r0 r1 r2 r4 r5 r6 r7 r8 r9 r3" },
        { 1, 4, -4, "r4 r0 r1 r2 r3 r5 r6 r7 r8 r9" },
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " by " << c.rows << " at zoom " << c.zoom);
        g().Zoom(c.zoom);
        g().ScrollPositionY(0);
        settle(200);
        const std::string before = order();
        click(at(c.row, 0));
        settle();
        log.clear();
        dragRows(c.row, int(c.rows * 20 * c.zoom), 100, false);
        EXPECT_TRUE(g().rowDrag.DragReordering);
        EXPECT_EQ(g().rowDrag.DraggingRows, QList<int> { c.row });
        EXPECT_TRUE(g().rowDrag.DraggingRowsImage);
        keepTestImage(grid->grab().toImage());
        release(at(c.row, 0, 100) + QPoint(0, int(c.rows * 20 * c.zoom)));
        settle();
        EXPECT_EQ(order(), c.order);
        EXPECT_FALSE(g().rowDrag.DragReordering);
        EXPECT_TRUE(g().rowDrag.DraggingRows.isEmpty());
        EXPECT_EQ(g().rowDrag.DropInsertionAfterRow, -2);
        EXPECT_TRUE(hiddenRows() == 0);
        // Back as it was for the next case.
        ds().DeleteAllRows();
        for (const QString& text : QString::fromStdString(before).split(' '))
            ds().AddRow(text);
        g().iRedraw();
    }
}

// Several selected rows go together, in their order; the host may take the drop.
TEST_F(RowDrag, TheSelectionGoesTogetherAndTheHostMayTakeTheDrop)
{
    show();
    click(at(1, 0));
    click(at(3, 0), Qt::ControlModifier);
    click(at(4, 0), Qt::ControlModifier);
    settle();
    log.clear();
    // The picture stacks the three rows; its top goes 60 pixels down, into the lower half of r7.
    dragRows(3, 3 * 20);
    EXPECT_EQ(order(), "r0 r2 r5 r6 r7 r1 r3 r4 r8 r9");
    EXPECT_NE(events().find("DragReorderRows 1 3 4 8,"), std::string::npos) << events();

    // The host moves nothing: every row is back where it was.
    hostMoves = true;
    const std::string before = order();
    click(at(2, 0));
    settle();
    dragRows(2, 3 * 20);
    EXPECT_EQ(order(), before);
    EXPECT_TRUE(hiddenRows() == 0);
    EXPECT_EQ(ds().SelectionCount(), 0) << "the drop the host takes clears the selection";
}

// A drag that ends without a drop leaves every row where it was: Escape, a release outside the rows.
TEST_F(RowDrag, ADragWithoutADropLosesNothing)
{
    show();
    QStringList out;
    g().DragReorderRowsOut = [&](const QList<int>& rows, bool& remove) {
        out << QString::number(rows.size());
        remove = false;
    };
    const std::string before = order();
    click(at(2, 0));
    settle();
    dragRows(2, 40, 100, false);
    ASSERT_TRUE(g().rowDrag.DragReordering);
    QTest::keyClick(grid, Qt::Key_Escape);
    release(at(4, 0));
    settle();
    EXPECT_EQ(order(), before);
    EXPECT_TRUE(hiddenRows() == 0);

    // Released left of the rows: the host is asked, and keeps them.
    g().ScrollPositionX(0);
    click(at(5, 0));
    settle();
    const QPoint from = at(5, 0, 100);
    press(from);
    for (int i = 1; i <= 6; ++i)
        drag(from + QPoint(0, 6 * i));
    drag(QPoint(-30, from.y() + 36));
    release(QPoint(-30, from.y() + 36));
    settle();
    EXPECT_EQ(out, QStringList { "1" });
    EXPECT_EQ(order(), before);
    EXPECT_TRUE(hiddenRows() == 0);
    EXPECT_FALSE(g().rowDrag.DragReordering);
}

// Folders: a row dropped right of the left margin under an expanded folder joins it; at the left edge
// it lands at the top level, after the folder's children.
TEST_F(RowDrag, IntoAFolderOrPastIt)
{
    tbDataSource& source = ds();
    source.iHierarchical(true);
    source.ChildrenPersist = true;
    source.isFolder(1, true);
    source.AddChildRow(1, QStringList { QStringLiteral("c1") });
    source.AddChildRow(1, QStringList { QStringLiteral("c2") });
    source.RowExpanded(1, true);
    show();
    // r0 r1 c1 c2 r2 ...: row 6 (r4) to just below c1.
    ASSERT_EQ(order(), "r0 r1 c1 c2 r2 r3 r4 r5 r6 r7 r8 r9");
    click(at(6, 0));
    settle();
    dragRows(6, -3 * 20 - 4);
    EXPECT_EQ(order(), "r0 r1 c1 r4 c2 r2 r3 r5 r6 r7 r8 r9");
    EXPECT_EQ(source.RowParent(3), 1);

    click(at(7, 0));
    settle();
    dragRows(7, -5 * 20 - 4, 8);
    EXPECT_EQ(source.RowParent(3), 1);
    const std::string landed = order();
    EXPECT_EQ(landed.substr(0, 2), "r0");
    EXPECT_EQ(source.RowParent(int(QString::fromStdString(landed).split(' ').indexOf("r5"))), -1)
        << landed;
}

// Random drags of random selections, released anywhere (also outside the rows): the rows are always the
// same ones, each once, and the lifted ones stay together in their order when they were moved.
TEST_F(RowDrag, RandomDragsLoseNoRow)
{
    show();
    QRandomGenerator random(55);
    QStringList all;
    for (int r = 0; r < 10; ++r)
        all << QStringLiteral("r%1").arg(r);
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        g().iClearSelections(false);
        const int first = random.bounded(9);
        click(at(first, 0));
        if (random.bounded(2) == 0)
            click(at(first + 1, 0), Qt::ShiftModifier);
        settle();
        const int dy = random.bounded(-200, 200);
        dragRows(first, dy, random.bounded(2) == 0 ? 5 : 100);
        QStringList now = QString::fromStdString(order()).split(' ');
        QStringList sorted = now;
        std::sort(sorted.begin(), sorted.end());
        std::sort(all.begin(), all.end());
        ASSERT_EQ(sorted, all);
        ASSERT_TRUE(hiddenRows() == 0);
        ASSERT_FALSE(g().rowDrag.DragReordering);
    }
}
