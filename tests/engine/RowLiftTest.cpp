// Rows reordered by drag through real mouse events on a shown grid: the selection lifted by moving (or
// held still for the press-and-hold timer), the gap at the drop target, the drop before, after and into
// folders, at zoom 2, and drags that end without a drop (Escape, a release outside the rows, a host that
// takes the drop) with every row still there.
#include "MouseInputFixture.h"

#include <QLineEdit>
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

namespace {
// The same rows under a heading 20 high, which the pointer's place in the picture must count in the
// view's unit at every zoom; a view 400 high, so that drags of a few rows at zoom 2 stay clear of the edge
// where the view scrolls.
struct HeadedRowDrag : RowDrag {
    HeadedRowDrag()
    {
        window.resize(300, 400);
        grid->setGeometry(0, 0, 300, 400);
        g().iHasHeading(true);
        g().iHeadingHeight(20);
    }
    void setUp(double zoom, int inset, int offset)
    {
        g().Zoom(zoom);
        g().iInset(inset);
        g().iHeaderOffset(offset);
        g().ScrollPositionY(0);
        settle(200);
    }
    void restore(const std::string& texts)
    {
        ds().DeleteAllRows();
        for (const QString& text : QString::fromStdString(texts).split(' '))
            ds().AddRow(text);
        g().iRedraw();
        settle();
    }
};
} // namespace

// Under a heading, with an inset and a header offset, at zoom 0.75, 1 and 2: rows dragged k rows land k
// rows away, where the gap showed under their picture; a press held still and released moves nothing.
TEST_F(HeadedRowDrag, RowsLandWhereTheirPictureShowsAtAnyZoom)
{
    struct Case {
        double zoom;
        int inset;
        int offset;
    } cases[] = { { 1, 0, 0 }, { 2, 0, 0 }, { 0.75, 0, 0 }, { 2, 6, 10 }, { 0.75, 6, 10 }, { 1, 6, 10 } };
    show();
    const std::string before = order();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " inset " << c.inset << " offset " << c.offset);
        setUp(c.zoom, c.inset, c.offset);
        const double rowHeight = 20 * c.zoom;

        // Two rows down, then one up, by whole rows' heights from the press.
        click(at(1, 0));
        settle();
        dragRows(1, int(std::lround(2 * rowHeight)), 100, false);
        ASSERT_TRUE(g().rowDrag.DragReordering);
        keepTestImage(grid->grab().toImage());
        EXPECT_EQ(g().rowDrag.DropInsertionAfterRow, 3) << "the gap under the picture, after r3";
        release(at(1, 0, 100) + QPoint(0, int(std::lround(2 * rowHeight))));
        settle();
        EXPECT_EQ(order(), "r0 r2 r3 r1 r4 r5 r6 r7 r8 r9");
        restore(before);

        click(at(4, 0));
        settle();
        dragRows(4, -int(std::lround(rowHeight)));
        EXPECT_EQ(order(), "r0 r1 r2 r4 r3 r5 r6 r7 r8 r9");
        restore(before);

        // Held still until the rows lift, released where pressed: nothing moves.
        click(at(2, 0));
        settle();
        press(at(2, 0, 100));
        clock.advance(1000);
        QCoreApplication::processEvents();
        ASSERT_TRUE(g().rowDrag.DragReordering);
        settle();
        release(at(2, 0, 100));
        settle();
        EXPECT_EQ(order(), before);
        EXPECT_EQ(hiddenRows(), 0);
    }
}

namespace {
// The rightmost ink of a row as painted: on a group row under the pointer, the end of its show/hide link.
int rightmostInk(const QImage& image, int top, int bottom)
{
    const QRgb background = image.pixel(image.width() / 2, (top + bottom) / 2);
    // Left of the overlay scroller.
    for (int x = image.width() - 20; x >= 0; --x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < qGray(background) - 80)
                return x;
        }
    }
    return -1;
}
} // namespace

// A group row folds and unfolds by its show/hide link alone, where the link is drawn; pressed anywhere
// else it is lifted with its rows by a drag and lands where its picture shows, open as it was.
TEST_F(HeadedRowDrag, AGroupRowTogglesByItsLinkAndIsDraggedByTheRest)
{
    tbDataSource& source = ds();
    source.iHierarchical(true);
    source.ChildrenPersist = true;
    source.isGroup(1, true);
    source.AddChildRow(1, QStringList { QStringLiteral("c1") });
    source.AddChildRow(1, QStringList { QStringLiteral("c2") });
    source.RowExpanded(1, true);
    show();
    ASSERT_EQ(order(), "r0 r1 c1 c2 r2 r3 r4 r5 r6 r7 r8 r9");
    const std::string before = order();
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        setUp(zoom, 0, 0);
        const double rowHeight = 20 * zoom;
        log.clear();

        // A click on the heading's text, left of the link, toggles nothing.
        drag(at(1, 0, 20));
        settle();
        click(at(1, 0, 20));
        settle();
        EXPECT_TRUE(source.RowExpanded(1));
        EXPECT_EQ(events().find("CollapseRow"), std::string::npos) << events();

        // The link, where it is drawn at the row's right end, folds the group and unfolds it again.
        const TarvoGeometry::DoubleRect r = g().Calculate_RectFromCell(1, 0, false, true);
        const QImage painted = keepTestImage(grid->grab().toImage());
        const int linkEnd = rightmostInk(painted, int(r.top()), int(r.top() + r.height()));
        ASSERT_GT(linkEnd, int(r.width() / 2));
        const QPoint link(linkEnd - 3, int(r.top() + r.height() / 2));
        click(link);
        settle(1000);
        EXPECT_FALSE(source.RowExpanded(1));
        EXPECT_NE(events().find("CollapseRow 1"), std::string::npos) << events();
        click(link);
        settle(1000);
        EXPECT_TRUE(source.RowExpanded(1));

        // Dragged by its heading one row's height down, it lands after r2 with its rows, open.
        const QPoint from = at(1, 0, 20);
        press(from);
        for (int i = 1; i <= 6; ++i)
            drag(from + QPoint(0, int(std::lround(rowHeight)) * i / 6));
        settle();
        ASSERT_TRUE(g().rowDrag.DragReordering);
        EXPECT_EQ(g().rowDrag.DraggingRows, QList<int> { 1 });
        release(from + QPoint(0, int(std::lround(rowHeight))));
        settle();
        EXPECT_EQ(order(), "r0 r2 r1 c1 c2 r3 r4 r5 r6 r7 r8 r9");
        EXPECT_TRUE(source.RowExpanded(2));
        EXPECT_EQ(hiddenRows(), 0);
        // Back for the next zoom.
        const QPoint back = at(2, 0, 20);
        press(back);
        for (int i = 1; i <= 6; ++i)
            drag(back - QPoint(0, int(std::lround(rowHeight)) * i / 6));
        release(back - QPoint(0, int(std::lround(rowHeight))));
        settle();
        ASSERT_EQ(order(), before);
    }
}

// A row drag whose release never comes to the grid (another window takes the focus, or the next press
// arrives first) puts the rows back where they were; the next click is an ordinary click.
TEST_F(HeadedRowDrag, ARowDragThatLosesItsRelease)
{
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 0, 1, 1);
    show();
    const std::string before = order();
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    } cases[] = {
        { "focus lost", [&] { elsewhere.setFocus(); } },
        { "a new press", [&] { press(at(6, 0)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setFocus();
        click(at(2, 0));
        settle();
        dragRows(2, 60, 100, false);
        ASSERT_TRUE(g().rowDrag.DragReordering);
        ASSERT_EQ(hiddenRows(), 1);
        c.interrupt();
        settle();
        EXPECT_FALSE(g().rowDrag.DragReordering);
        EXPECT_TRUE(g().rowDrag.DraggingRows.isEmpty());
        EXPECT_EQ(hiddenRows(), 0);
        EXPECT_EQ(order(), before);
        release(at(6, 0));
        settle();
        // The next click selects the row it lands on and moves nothing.
        grid->setFocus();
        click(at(5, 0));
        settle();
        EXPECT_EQ(order(), before);
        EXPECT_EQ(selection(), "5");
    }
}

// A selection far taller than the screen, lifted and dragged at zoom 1 and 2: its picture is no taller
// than the screen, fades out, counts the rows with a badge at the pointer, which the view shows, and
// keeps no picture of the rows it does not show; the gap is as tall as every lifted row, and the rows
// land together where the picture's top is.
TEST_F(HeadedRowDrag, ALargeSelectionDragsAScreenfulPicture)
{
    tbDataSource& source = ds();
    for (int r = 10; r < 3000; ++r)
        source.AddRow(QStringLiteral("r%1").arg(r));
    show();
    const int screen = grid->screen()->geometry().height();
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        setUp(zoom, 0, 0);
        source.SelectRows(1, 2997);
        settle();
        const QPoint from = at(1, 0, 100);
        dragRows(1, int(std::lround(20 * zoom)), 100, false);
        ASSERT_TRUE(g().rowDrag.DragReordering);
        ASSERT_EQ(g().rowDrag.DraggingRows.size(), 2997);
        const std::shared_ptr<Picture> picture = g().rowDrag.DraggingRowsImage;
        ASSERT_TRUE(picture);
        EXPECT_LE(picture->pointHeight(), screen + 10) << "a screenful and its shadow";
        EXPECT_LE(int(g().maps->rendered_DraggingRows.size()), screen / int(20 * zoom) + 1);
        EXPECT_EQ(g().rowDrag.DraggingRowsImageSpace, 2997 * 20);
        // The badge at the left, across the pointer's line in the picture; and in the view.
        const auto badgeRows = [](const QImage& image) {
            std::pair<int, int> rows { image.height(), -1 };
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width() / 4; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > 100 && c.red() > 150 && c.green() < 110 && c.blue() < 110) {
                        rows = { std::min(rows.first, y), y };
                        break;
                    }
                }
            }
            return rows;
        };
        const auto [top, bottom]
            = badgeRows(keepTestImage(picture->image().convertToFormat(QImage::Format_ARGB32)));
        EXPECT_LE(top, g().rowDrag.DragReorderYOffset);
        EXPECT_GE(bottom, g().rowDrag.DragReorderYOffset);
        EXPECT_GE(badgeRows(keepTestImage(grid->grab().toImage().convertToFormat(QImage::Format_ARGB32))).second, 0)
            << "the view shows the badge";
        release(from + QPoint(0, int(std::lround(20 * zoom))));
        settle();
        EXPECT_EQ(source.CellText(0, 0), "r0");
        EXPECT_EQ(source.CellText(1, 0), "r2998");
        EXPECT_EQ(source.CellText(2, 0), "r1");
        EXPECT_EQ(source.CellText(2998, 0), "r2997");
        EXPECT_EQ(source.CellText(2999, 0), "r2999");
        EXPECT_EQ(hiddenRows(), 0);
        // Back in the first order for the next zoom.
        source.ClearSelections(false);
        source.SelectRows(2, 2998);
        settle();
        dragRows(2, -int(std::lround(20 * zoom)));
        ASSERT_EQ(source.CellText(1, 0), "r1");
        source.ClearSelections(false);
    }
}
