// The gestures of the column headings through real mouse events on a shown grid: a click that sorts
// (HeaderPressed, the direction flip, the indicator, the focused row kept in view), a heading dragged from
// each column to each other (locked and hidden columns, the sort column following its column, a drop
// where it began), a column edge dragged in each kind of width (pixels, percent, share; the minimum and
// the maximum) at zoom 1 and 2, the check-all box where it is drawn, and a gesture that loses its release
// (the focus leaving, Escape) or is released while its columns still slide.
#include "MouseInputFixture.h"

#include "EngineMaps.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

namespace {
using SortDirections = tbTabulonInternals::SortDirections;
using SortTypes = tbTabulonInternals::SortTypes;

// Five columns 90 wide under a heading 20 high, in a view of 300 x 200: wider than the view, so that it
// scrolls sideways. Column 1 holds texts that sort in the reverse order of the rows.
struct HeaderInput : MouseInput {
    HeaderInput()
        : MouseInput(30, 5, 90)
    {
        g().iHasHeading(true);
        g().iHeadingHeight(20);
        g().settings.mColumnsResizable = true;
        g().settings.iAllowColumnReorder = true;
        for (int r = 0; r < 30; ++r)
            ds().CellValueAssign(r, 1, QStringLiteral("k%1").arg(99 - r));
        MouseGrid& e = g();
        e.HeaderPressed = [this](int c) {
            log << QStringLiteral("HeaderPressed %1").arg(c);
            return refuseHeader;
        };
        e.ColumnReorder = [this](int from, int to) { log << QStringLiteral("ColumnReorder %1 %2").arg(from).arg(to); };
        e.ColumnDragTo = [this](int c, int to) {
            log << QStringLiteral("ColumnDragTo %1 %2").arg(c).arg(to);
            return false;
        };
    }
    // A point of a column's heading in view pixels: dx from its left edge as painted (its middle for -1).
    QPoint heading(int column, int dx = -1)
    {
        const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(0, column, false, true);
        const int y = int(g().iHeadingHeight() * g().Zoom() / 2);
        return QPoint(int(r.left()) + (dx < 0 ? int(r.width()) / 2 : dx), y);
    }
    // The right edge of a column's heading as painted.
    QPoint edge(int column)
    {
        const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(0, column, false, true);
        return QPoint(int(std::lround(r.left() + r.width())), int(g().iHeadingHeight() * g().Zoom() / 2));
    }
    // A press, a drag in steps and a release, as a hand makes them.
    void dragFromTo(QPoint from, QPoint to, bool releaseIt = true)
    {
        press(from);
        for (int i = 1; i <= 4; ++i)
            drag(from + (to - from) * i / 4);
        if (releaseIt)
            release(to);
        settle();
    }
    // The columns' headings in display order.
    std::string order()
    {
        QStringList headings;
        for (int c = 0; c < ds().ColumnCount(); ++c)
            headings << ds().Column(c)->Heading;
        return headings.join(QLatin1Char(' ')).toStdString();
    }
    // The first rows' texts of display column 1.
    std::string column1(int rows = 3)
    {
        QStringList texts;
        for (int r = 0; r < rows; ++r)
            texts << ds().CellText(r, 1);
        return texts.join(QLatin1Char(' ')).toStdString();
    }
    bool refuseHeader = false;
};

// The texts of the headings in the order they are painted from left to right along the heading band.
std::string paintedOrder(HeaderInput& t)
{
    QStringList order;
    for (int c = 0; c < t.ds().ColumnCount(); ++c) {
        if (!t.ds().Column(c)->Hidden)
            order << t.ds().Column(c)->Heading;
    }
    return order.join(QLatin1Char(' ')).toStdString();
}
} // namespace

TEST_F(HeaderInput, AClickSortsByTheHeadingAndASecondReversesIt)
{
    int sorts = 0;
    g().SortColumn = [&](int) {
        ++sorts;
        return false;
    };
    show();
    click(heading(1));
    settle();
    EXPECT_EQ(events(), "HeaderPressed 1");
    EXPECT_EQ(sorts, 1) << "one sort a click";
    EXPECT_EQ(g().sorting.mSortColumn.value, 1);
    EXPECT_EQ(ds().Column(1)->SortDirection, SortDirections::Ascending);
    EXPECT_EQ(column1(), "k70 k71 k72");
    const QImage ascending = grid->grab().toImage();

    log.clear();
    click(heading(1));
    settle();
    EXPECT_EQ(events(), "HeaderPressed 1");
    EXPECT_TRUE(g().mSortDesending());
    EXPECT_EQ(column1(), "k99 k98 k97");
    // The indicator turns over: the heading of the sort column is painted anew, the others are not.
    const QImage descending = grid->grab().toImage();
    const auto differs = [&](int column) {
        const QPoint c = heading(column);
        for (int x = c.x() - 40; x < c.x() + 44; ++x)
            for (int y = 1; y < 19; ++y)
                if (ascending.pixel(x, y) != descending.pixel(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(1));
    EXPECT_FALSE(differs(2));
    keepTestImage(descending);

    // Another column that had a direction keeps it; one that had none sorts ascending.
    ds().Column(0)->SortDirection = SortDirections::Descending;
    click(heading(0));
    settle();
    EXPECT_EQ(g().sorting.mSortColumn.value, 0);
    EXPECT_EQ(ds().Column(0)->SortDirection, SortDirections::Descending);
    EXPECT_EQ(ds().CellText(0, 0), "9,0");
    click(heading(2));
    settle();
    EXPECT_EQ(ds().Column(2)->SortDirection, SortDirections::Ascending);
    EXPECT_EQ(ds().CellText(0, 2), "0,2");
}

TEST_F(HeaderInput, AClickThatSortsNot)
{
    show();
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> gesture;
        const char* heard;
    } cases[] = {
        { "the host takes the click", [&] { refuseHeader = true; }, [&] { click(heading(1)); }, "HeaderPressed 1" },
        { "a column that is not sortable", [&] { ds().Column(1)->HeadingType = SortTypes::NotSortable; },
            [&] { click(heading(1)); }, "HeaderPressed 1" },
        { "pressed on one heading, released on another", [] {},
            [&] {
                // Not dragged: the release falls on another heading.
                g().settings.iAllowColumnReorder = false;
                press(heading(1));
                release(heading(2));
            },
            "" },
        { "the edge of a column that may not be resized", [&] { ds().Column(0)->UserResizable = false; },
            [&] { click(edge(0) + QPoint(1, 0)); }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        log.clear();
        c.gesture();
        settle();
        EXPECT_EQ(events(), c.heard);
        EXPECT_EQ(g().sorting.mSortColumn.value, -1);
        EXPECT_EQ(column1(), "k99 k98 k97");
        EXPECT_EQ(g().columnDrag.LastHeadingColumnMouseDown, -1);
        refuseHeader = false;
        ds().Column(1)->HeadingType = SortTypes::Sortable;
        ds().Column(0)->UserResizable = true;
        g().settings.iAllowColumnReorder = true;
    }
}

// Sorted, the focused row is brought into view wherever it went, in the sort column; with insertion-order
// access the column reported is the public one, the column scrolled to the one clicked.
TEST_F(HeaderInput, SortingKeepsTheFocusedRowInView)
{
    show();
    g().settings.iAccessColumnsByInsertionOrder = true;
    ds().MoveColumn(1, 3);
    g().iRedraw();
    settle();
    click(at(2, 0));
    settle();
    ASSERT_EQ(focus(), "2:0");
    log.clear();
    click(heading(3));
    settle(600);
    EXPECT_EQ(events(), "HeaderPressed 1");
    // Row "k97" went from the top to the bottom.
    const std::optional<Pair> f = g().FocusedCell();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Left, 27);
    EXPECT_EQ(ds().CellText(27, 3), "k97");
    // In view in the sort column, which stood partly out of view on the right.
    const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(27, 3, false, true);
    EXPECT_GE(r.top(), 20);
    EXPECT_LE(r.top() + r.height(), 200);
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.left() + r.width(), 300);
}

// Each column to the place of each other on a grid with a locked column and a hidden one: the painted
// order is the list's move, ColumnReorder carries the positions, the sort column follows its column.
TEST_F(HeaderInput, AHeadingDraggedToEachPlace)
{
    g().iLockedColumnCount(1);
    ds().Column(3)->Hidden = true;
    for (int c = 0; c < 5; ++c)
        ds().Column(c)->WidthExpression = QStringLiteral("60");
    show();
    const QStringList start { "A", "B", "C", "E" };
    for (int fromShown = 0; fromShown < 4; ++fromShown) {
        for (int toShown = 0; toShown < 4; ++toShown) {
            SCOPED_TRACE(testing::Message() << "from " << fromShown << " to " << toShown);
            // Back to A B C D E, sorted by B.
            for (int c = 0; c < 5; ++c) {
                const QString name(QChar(u'A' + c));
                for (int p = 0; p < 5; ++p)
                    if (ds().Column(p)->Heading == name)
                        ds().MoveColumn(p, c);
            }
            g().sorting.mSortColumn = SourceColumn(1);
            g().iRedraw();
            settle();
            ASSERT_EQ(order(), "A B C D E");
            const auto display = [](int shown) { return shown < 3 ? shown : 4; };
            log.clear();
            if (fromShown == toShown) {
                // Dragged past the drag distance and back.
                press(heading(display(fromShown)));
                drag(heading(display(fromShown)) + QPoint(QApplication::startDragDistance() + 2, 0));
                drag(heading(display(fromShown)));
                release(heading(display(fromShown)));
                settle();
            } else {
                dragFromTo(heading(display(fromShown)), heading(display(toShown)));
            }
            QStringList expected = start;
            expected.move(fromShown, toShown);
            EXPECT_EQ(paintedOrder(*this), expected.join(QLatin1Char(' ')).toStdString());
            if (fromShown == toShown) {
                EXPECT_EQ(events().find("ColumnReorder"), std::string::npos) << "no move";
                EXPECT_EQ(events().find("HeaderPressed"), std::string::npos) << "no click";
            } else {
                EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const QString& e) { return e.startsWith("ColumnReorder"); }), 1);
                EXPECT_TRUE(log.last().startsWith(QStringLiteral("ColumnReorder %1 ").arg(display(fromShown))))
                    << events();
                EXPECT_EQ(ds().Column(g().sorting.mSortColumn.value)->Heading, "B");
            }
            EXPECT_EQ(g().columnDrag.ColumnDraggingIndex, -1);
            EXPECT_FALSE(g().columnDrag.ColumnDragImage);
        }
    }
}

// Scrolled sideways: a column dragged among the scrolled ones (onto one partly under the locked column,
// where it shows), and the locked column dragged out of its strip; at zoom 2 too.
TEST_F(HeaderInput, AHeadingDraggedInAScrolledView)
{
    g().iLockedColumnCount(1);
    show();
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        g().Zoom(zoom);
        settle(200);
        g().ScrollPositionX(60 * zoom);
        settle();
        ASSERT_GT(g().ScrollPositionX(), 0);
        log.clear();
        const std::string before = order();
        // Onto the part of column 1 that shows beside the locked column: its middle lies under it.
        const TarvoGeometry::DoubleRect shown = grid->Calculate_RectFromCell(0, 1, false, true);
        const int lockedRight = g().calculate_lockedColumnsWidth();
        ASSERT_LT(shown.left() + shown.width() / 2, lockedRight);
        dragFromTo(heading(2), QPoint((lockedRight + int(shown.left() + shown.width())) / 2, heading(1).y()));
        EXPECT_EQ(events(), "ColumnDragTo 2 1, ColumnReorder 2 1");
        QStringList expected = QString::fromStdString(before).split(' ');
        expected.move(2, 1);
        EXPECT_EQ(order(), expected.join(' ').toStdString());
        log.clear();
        g().ScrollPositionX(60 * zoom);
        settle();
        dragFromTo(heading(0), heading(2));
        // On its way it passes the part of column 1 that shows.
        EXPECT_EQ(events(), "ColumnDragTo 0 1, ColumnDragTo 0 2, ColumnReorder 0 2");
        expected.move(0, 2);
        EXPECT_EQ(order(), expected.join(' ').toStdString());
        // A click on the locked heading sorts by it, as the press and the release measure alike.
        g().ScrollPositionX(60 * zoom);
        settle();
        log.clear();
        click(heading(0));
        settle();
        EXPECT_EQ(events(), "HeaderPressed 0");
        EXPECT_EQ(g().sorting.mSortColumn.value, 0);
        g().sorting.mSortColumn = SourceColumn(-1);
    }
}

TEST_F(HeaderInput, TheHostMayRefuseAColumnDrag)
{
    show();
    int asked = 0;
    g().ColumnDrag = [&](int) { return ++asked < 3; };
    g().ColumnDragTo = [&](int, int to) { return to == 2; };
    press(heading(0));
    drag(heading(0, 60));
    drag(heading(0, 70));
    EXPECT_EQ(g().columnDrag.ColumnDraggingIndex, -1) << "refused twice";
    drag(heading(0, 80));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(g().columnDrag.ColumnDraggingIndex, 0);
    drag(heading(1, 60));
    EXPECT_EQ(g().ColumnDragNewIndex(), 1);
    drag(heading(2, 20));
    EXPECT_EQ(g().ColumnDragNewIndex(), 1) << "column 2 refused as the target";
    drag(heading(3, 5));
    EXPECT_EQ(g().ColumnDragNewIndex(), 3);
    release(heading(3, 5));
    settle();
    EXPECT_EQ(order(), "B C D A E");
}

// A resize ends with each column's own kind of width: pixels, percent and share at zoom 1 and 2, within
// the column's minimum and maximum, the edge where the pointer left it; the column objects stay.
TEST_F(HeaderInput, AColumnEdgeDraggedInEachKindOfWidth)
{
    struct Case {
        const char* first; // column 0's expression; column 1 is of the same kind
        double zoom;
        int dx; // view pixels
        int width; // column 0 afterwards, content pixels; -1: moved by dx
        const char* suffix;
    } cases[] = {
        { "90", 1, 30, -1, "" },
        { "90", 2, 30, -1, "" },
        { "30%", 1, -20, -1, "%" },
        { "30%", 2, 40, -1, "%" },
        { "1*", 1, 30, -1, "*" },
        { "1*", 2, -40, -1, "*" },
        { "90", 1, 200, 130, "" }, // the maximum
        { "90", 2, -200, 40, "" }, // the minimum
    };
    for (int k = 2; k < 5; ++k)
        ds().Column(k)->WidthExpression = QStringLiteral("60");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " at zoom " << c.zoom << " by " << c.dx);
        const QString kind = QString::fromLatin1(c.first);
        for (int k = 0; k < 2; ++k)
            ds().Column(k)->WidthExpression = kind;
        ds().Column(0)->MinWidthExpression = QStringLiteral("40");
        ds().Column(0)->MaxWidthExpression = QStringLiteral("130");
        g().Zoom(c.zoom);
        g().iRedraw();
        if (!window.isVisible())
            show();
        settle(200);
        const int before = g().mColumnWidth(0);
        const std::shared_ptr<TarvoTabulon::ListColumn> held = ds().Column(0);
        const QPoint from = edge(0);
        log.clear();
        dragFromTo(from, from + QPoint(c.dx, 0));
        EXPECT_EQ(g().ColumnResizingIndex(), -1);
        EXPECT_TRUE(g().columnDrag.DragResizeColumnOrigins.isEmpty());
        EXPECT_EQ(ds().Column(0), held);
        EXPECT_TRUE(ds().Column(0)->WidthExpression->endsWith(QLatin1String(c.suffix)))
            << ds().Column(0)->WidthExpression->toStdString();
        if (QLatin1String(c.suffix).isEmpty()) {
            EXPECT_FALSE(ds().Column(0)->WidthExpression->contains(QRegularExpression("[%*]")));
        }
        const double expected = c.width < 0 ? std::clamp(before + c.dx / c.zoom, 40.0, 130.0) : c.width;
        EXPECT_NEAR(g().mColumnWidth(0), expected, 1) << before;
        // The relative columns keep their kind; a column beyond the pair its expression.
        EXPECT_TRUE(ds().Column(1)->WidthExpression->endsWith(QLatin1String(c.suffix)));
        EXPECT_EQ(ds().Column(3)->WidthExpression, "60");
        EXPECT_EQ(events(), "") << "no heading click";
        EXPECT_EQ(g().sorting.mSortColumn.value, -1);
    }
}

// A check-all box is hit where it is drawn, at zoom 1 and 2 and scrolled; a press beside it presses
// the heading.
TEST_F(HeaderInput, TheCheckAllBoxIsHitWhereItIsDrawn)
{
    ds().ColumnType(2, tbTabulonInternals::CellTypes::CheckBox);
    ds().Column(2)->HasCheckAllCheckBox = true;
    ds().AutomaticCheckboxes = true;
    QStringList heard;
    g().CheckAllChecked = [&](int column, tbTabulonInternals::CheckboxStates& state) {
        heard << QStringLiteral("%1 %2").arg(column).arg(int(state));
        return false;
    };
    show();
    for (const double zoom : { 1.0, 2.0 }) {
        for (const int scroll : { 0, 50 }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", scrolled " << scroll);
            g().Zoom(zoom);
            settle(200);
            g().ScrollPositionX(scroll * zoom);
            settle();
            heard.clear();
            const std::optional<Rect> box = g().Calculate_CheckAllBoxViewRect(2);
            ASSERT_TRUE(box);
            const QPoint inBox(int(box->Left() + box->Width() / 2), int(box->Top() + box->Height() / 2));
            click(inBox);
            settle();
            EXPECT_EQ(heard.join(", ").toStdString(), "2 1");
            EXPECT_EQ(ds().Column(2)->CheckAllCheckBoxState, tbTabulonInternals::CheckboxStates::Checked);
            EXPECT_EQ(ds().CellState(5, 2), tbTabulonInternals::CheckboxStates::Checked);
            click(inBox);
            settle();
            EXPECT_EQ(ds().Column(2)->CheckAllCheckBoxState, tbTabulonInternals::CheckboxStates::Unchecked);
            // Beside the box the heading is pressed: it sorts.
            log.clear();
            click(QPoint(int(box->Left() + box->Width()) + 6, inBox.y()));
            settle();
            EXPECT_EQ(events(), "HeaderPressed 2");
            EXPECT_EQ(heard.size(), 2);
        }
    }
}

// A column drag or resize whose release does not come to the grid (the focus leaves, Escape) ends
// cleanly: the heading where it was, the widths as before, nothing of the overlay left.
TEST_F(HeaderInput, AGestureThatLosesItsRelease)
{
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 0, 1, 1);
    show();
    const QImage shown = grid->grab().toImage();
    struct Case {
        const char* what;
        bool resize;
        std::function<void()> interrupt;
    } cases[] = {
        { "drag, focus lost", false, [&] { elsewhere.setFocus(); } },
        { "drag, Escape", false, [&] { QTest::keyClick(grid, Qt::Key_Escape); } },
        { "resize, focus lost", true, [&] { elsewhere.setFocus(); } },
        { "resize, Escape", true, [&] { QTest::keyClick(grid, Qt::Key_Escape); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setFocus();
        settle();
        log.clear();
        if (c.resize)
            dragFromTo(edge(0), edge(0) + QPoint(40, 0), false);
        else
            dragFromTo(heading(0), heading(2), false);
        EXPECT_TRUE(c.resize ? g().ColumnResizingIndex() == 0 : g().columnDrag.ColumnDraggingIndex == 0);
        c.interrupt();
        settle();
        EXPECT_EQ(g().columnDrag.ColumnDraggingIndex, -1);
        EXPECT_EQ(g().ColumnResizingIndex(), -1);
        EXPECT_FALSE(g().columnDrag.ColumnDragImage);
        // The button comes up where the gesture left it: nothing more happens.
        release(c.resize ? edge(0) + QPoint(40, 0) : heading(2));
        settle(300);
        EXPECT_EQ(order(), "A B C D E");
        EXPECT_EQ(ds().Column(0)->WidthExpression, "90");
        EXPECT_EQ(g().mColumnWidth(0), 90);
        EXPECT_EQ(g().sorting.mSortColumn.value, -1);
        EXPECT_EQ(events().find("ColumnReorder"), std::string::npos);
        EXPECT_EQ(grid->grab().toImage(), shown) << "drawn as before";
    }
}

// Released while the neighbours still slide: the column lands at the target, the slide stops, the next
// frame shows the columns in their new order.
TEST_F(HeaderInput, AColumnDropDuringItsSlide)
{
    g().settings.manimationDuration = 1;
    show();
    press(heading(0));
    drag(heading(0, 60));
    drag(heading(1));
    settle(5);
    ASSERT_EQ(g().ColumnDragNewIndex(), 1);
    drag(heading(2));
    settle(5);
    ASSERT_EQ(g().ColumnDragNewIndex(), 2);
    ASSERT_TRUE(std::any_of(g().columnDrag.ColumnDragStartTimes.begin(), g().columnDrag.ColumnDragStartTimes.end(),
        [](double t) { return t > 0; }));
    release(heading(2));
    settle(5);
    EXPECT_EQ(order(), "B C A D E");
    EXPECT_FALSE(g().columnDrag.ColDragAnimating);
    EXPECT_FALSE(g().columnDrag.ColumnDragImage);
    keepTestImage(grid->grab().toImage());
}

// A click whose pointer moves a little on the way is a click: it sorts, with column reordering allowed,
// at zoom 1 and 2; only a move past the platform's drag distance drags the heading.
TEST_F(HeaderInput, AHeadingClickThatMovesALittleSorts)
{
    show();
    const int reach = QApplication::startDragDistance();
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        g().Zoom(zoom);
        settle(200);
        for (const int moved : { 1, reach - 1 }) {
            SCOPED_TRACE(testing::Message() << "moved " << moved);
            g().sorting.mSortColumn = SourceColumn(-1);
            log.clear();
            const QPoint from = heading(1);
            press(from);
            drag(from + QPoint(moved, 0));
            release(from + QPoint(moved, 0));
            settle();
            EXPECT_EQ(events(), "HeaderPressed 1");
            EXPECT_EQ(g().sorting.mSortColumn.value, 1);
            EXPECT_EQ(order(), "A B C D E");
        }
        log.clear();
        press(heading(1));
        drag(heading(1) + QPoint(reach + 1, 0));
        EXPECT_EQ(g().columnDrag.ColumnDraggingIndex, 1);
        release(heading(1) + QPoint(reach + 1, 0));
        settle();
        EXPECT_EQ(events().find("HeaderPressed"), std::string::npos) << events();
    }
}

// Under a header offset, at zoom 0.75, 1 and 2: a click anywhere on the heading as it is drawn sorts,
// from its top pixel row to its bottom one; a click in the offset above it does not.
TEST_F(HeaderInput, TheHeadingIsClickedWhereItIsDrawn)
{
    g().iHeaderOffset(10);
    show();
    for (const double zoom : { 0.75, 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        g().Zoom(zoom);
        settle(200);
        const QImage painted = keepTestImage(grid->grab().toImage());
        const int x = heading(1).x();
        // The heading's pixel rows as painted: where the band differs from the grid's background.
        const QRgb above = painted.pixel(x, 2);
        int top = -1, bottom = -1;
        for (int y = 0; y < 30 * zoom + 10; ++y) {
            if (painted.pixel(x, y) != above) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        ASSERT_GE(top, 10) << "the heading lies under the offset";
        for (const int y : { top, (top + bottom) / 2, bottom - 1 }) {
            SCOPED_TRACE(testing::Message() << "y " << y);
            g().sorting.mSortColumn = SourceColumn(-1);
            log.clear();
            click(QPoint(x, y));
            settle();
            EXPECT_EQ(events(), "HeaderPressed 1");
            EXPECT_EQ(g().sorting.mSortColumn.value, 1);
        }
        g().sorting.mSortColumn = SourceColumn(-1);
        log.clear();
        click(QPoint(x, 4));
        settle();
        EXPECT_EQ(events().find("HeaderPressed"), std::string::npos) << events();
    }
}

// With an inset, at zoom 1 and 2: a heading dragged lands where its picture shows, the first column
// whose middle lies at or right of the picture's left edge; a few pixels either side of a middle decide.
TEST_F(HeaderInput, ADraggedHeadingLandsWhereItsPictureShowsWithAnInset)
{
    g().iInset(6);
    show();
    for (const double zoom : { 1.0, 2.0 }) {
        struct Case {
            int dx; // content pixels the heading of A moves right
            const char* order;
        } cases[] = { { 42, "A B C D E" }, { 48, "B A C D E" }, { 132, "B A C D E" }, { 138, "B C A D E" } };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " dx " << c.dx);
            g().Zoom(zoom);
            g().ScrollPositionX(0);
            settle(200);
            const QPoint from = heading(0, 10);
            const QPoint to = from + QPoint(int(std::lround(c.dx * zoom)), 0);
            dragFromTo(from, to, false);
            ASSERT_EQ(g().columnDrag.ColumnDraggingIndex, 0);
            keepTestImage(grid->grab().toImage());
            release(to);
            settle(1000);
            EXPECT_EQ(order(), c.order);
            // Back in the first order.
            for (int k = 0; k < 5; ++k) {
                if (ds().Column(k)->Heading == "A" && k > 0)
                    ds().MoveColumn(k, 0);
            }
            g().iRedraw();
        }
    }
}

// Scrolled sideways with a locked column, at zoom 1 and 2: each pixel near the locked column's edge that
// shows the resize cursor resizes it when pressed; the hover, the press and the drag agree.
TEST_F(HeaderInput, TheLockedColumnsEdgeIsPressedWhereTheCursorShows)
{
    g().iLockedColumnCount(1);
    show();
    for (const double zoom : { 1.0, 2.0 }) {
        for (const int dx : { -2, -1, 0, 1, 2 }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " dx " << dx);
            g().Zoom(zoom);
            // The neighbour gave the room: every column back at 90.
            for (int c = 0; c < 5; ++c)
                ds().Column(c)->WidthExpression = QStringLiteral("90");
            g().iRedraw();
            settle(200);
            g().ScrollPositionX(100 * zoom);
            settle();
            ASSERT_GT(g().ScrollPositionX(), 0);
            const QPoint at(int(std::lround(90 * zoom)) + dx, int(10 * zoom));
            drag(at);
            settle();
            ASSERT_EQ(grid->cursor().shape(), Qt::SplitHCursor);
            dragFromTo(at, at + QPoint(int(20 * zoom), 0));
            // The edge goes where the pointer left it.
            EXPECT_NEAR(g().mColumnWidth(0), 110 + dx / zoom, 1);
            EXPECT_EQ(order(), "A B C D E");
        }
    }
}
