// Pointer gestures on a shown grid, made with real events: a wheel the host takes inside a scrolling page,
// a click on a group row that shows no link, a locked column's heading dragged in a view scrolled
// sideways, a heading dropped beside a locked column, and Escape during a press.
#include "ControlFixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// A wheel notch down over a point of the grid, delivered as the window system delivers it: spontaneous,
// so that Qt passes it on to the widgets around the grid when the grid leaves it.
void turnWheelDown(Tabulon& g, QPoint at)
{
    QWheelEvent event(QPointF(at), g.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&g, &event);
}

// A grid of 200 rows inside a page three times its height, in a scroll area.
struct GridInPage {
    GridInPage()
    {
        area.resize(320, 300);
        area.setWidget(page);
        page->resize(300, 900);
        grid = new Tabulon(page);
        grid->setGeometry(0, 300, 300, 200);
        fillGrid(*grid, 200, 2);
        area.show();
        processEventsUntil([this] { return grid->isOpen; });
        clock.advance(200);
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    QScrollArea area;
    QWidget* page = new QWidget;
    Tabulon* grid = nullptr;
};

// The host's wheel handler decides: a wheel it takes without scrolling the grid goes on to the page; one
// it leaves scrolls the grid alone; one it takes after scrolling the grid itself is used up there.
TEST(TabulonPointerGestures, AWheelTheHostTakesScrollsThePage)
{
    enum class Host { Takes, Leaves, ScrollsAndTakes };
    struct Case {
        const char* name;
        Host host;
        bool pageScrolls;
        bool gridScrolls;
    };
    const Case cases[] = {
        { "taken", Host::Takes, true, false },
        { "left", Host::Leaves, false, true },
        { "taken after scrolling the grid", Host::ScrollsAndTakes, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridInPage t;
        Tabulon& g = *t.grid;
        int heard = 0;
        g.MouseWheel = [&](int, int, double&, double&) {
            ++heard;
            if (c.host == Host::ScrollsAndTakes)
                g.ScrollPositionY(g.ScrollPositionY() + 40);
            return c.host != Host::Leaves;
        };
        t.area.verticalScrollBar()->setValue(100);
        const int page = t.area.verticalScrollBar()->value();
        turnWheelDown(g, QPoint(150, 100));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(t.area.verticalScrollBar()->value() > page, c.pageScrolls);
        EXPECT_EQ(g.ScrollPositionY() > 0, c.gridScrolls);
    }
}

// Three groups of three rows under a heading; the first shows no "Show" or "Hide" link.
struct GroupGrid : FilledGrid<0, 2> {
    GroupGrid()
    {
        g.HasHeading(true);
        g.ChildrenPersist(true);
        for (int group = 0; group < 3; ++group) {
            g.AddGroup(QStringLiteral("Group %1").arg(group), true, QVariant(), group == 0);
            const int groupRow = g.LastAddedRowIndex();
            for (int row = 0; row < 3; ++row)
                g.AddChildRow(
                    groupRow, QStringList { QStringLiteral("item %1").arg(row), QStringLiteral("v") });
        }
        w.pass(100);
    }
    void clickRow(int row, int x)
    {
        const Rect cell = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            g.mapTo(&w.window, QPoint(x, int(cell.Top() + cell.Height() / 2))));
        w.pass(500);
    }
};

// Where a group row draws no link, a click anywhere on it folds or unfolds the group; where it draws one,
// a click beside the link does not.
TEST_F(GroupGrid, AGroupRowWithoutItsLinkFoldsWhereverItIsClicked)
{
    ASSERT_TRUE(g.GroupSuppressShowHideText(0));
    ASSERT_TRUE(g.RowExpandedAt(0));
    for (const int x : { 20, 150 }) {
        SCOPED_TRACE(x);
        clickRow(0, x);
        EXPECT_FALSE(g.RowExpandedAt(0));
        clickRow(0, x);
        EXPECT_TRUE(g.RowExpandedAt(0));
    }
    const int second = 4;
    ASSERT_FALSE(g.GroupSuppressShowHideText(second));
    clickRow(second, 20);
    EXPECT_TRUE(g.RowExpandedAt(second));
}

// The headings in display order, a space between.
QString headingOrder(Tabulon& g)
{
    QStringList texts;
    for (int c = 0; c < g.iColumnCount(); ++c)
        texts << g.HeaderAt(c);
    return texts.join(QLatin1Char(' '));
}

// A locked column's heading dragged lands where the view shows it going, whatever is scrolled under the
// locked column: the columns' middles count where they are seen.
TEST(TabulonPointerGestures, ALockedHeadingDraggedLandsByWhatTheViewShows)
{
    struct Case {
        int scrolled; // points to the right
        int dragged;
        const char* order;
    };
    const Case cases[] = {
        { 0, 40, "A B C D E" },
        { 30, 40, "A B C D E" }, // B is partly under A, its middle still past A's picture
        { 30, 80, "B A C D E" }, // A's picture reaches past B's middle as shown
        { 0, 80, "B A C D E" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scrolled " << c.scrolled << ", dragged " << c.dragged);
        GridWindow w(300, 200);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AllowColumnReorder(true);
        g.DefaultColumnWidth(QStringLiteral("100"));
        fillGrid(g, 20, 5);
        g.LockedColumnCount(1);
        w.settle();
        g.ScrollPositionX(c.scrolled);
        w.pass(50);
        ASSERT_EQ(g.ScrollPositionX(), c.scrolled);
        QWindow* window = w.window.windowHandle();
        const int y = g.HeaderHeight() / 2;
        const auto at = [&](int x) { return g.mapTo(&w.window, QPoint(x, y)); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(50));
        for (int step = 10; step <= c.dragged; step += 10) {
            QTest::mouseMove(window, at(50 + step));
            w.pass(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(50 + c.dragged));
        w.pass(500);
        EXPECT_EQ(headingOrder(g), QString::fromLatin1(c.order));
    }
}

// A heading let go over the headings that scroll lands among them, whatever part of its picture reaches
// over the locked ones: Note, grabbed anywhere on its heading, dropped on Code's heading in a grid whose
// Name column is locked, landed before Name where its picture's left edge lay left of Name's middle. A
// heading partly under the locked ones aims at the middle of the part that shows. Let go over the locked
// heading, it lands among the locked columns.
TEST(TabulonPointerGestures, AHeadingDroppedLandsAmongTheHeadingsUnderThePointer)
{
    struct Case {
        double zoom;
        int scrolled; // points to the right
        double grab; // where Note's heading is pressed, a share of its width
        double drop; // where the release is, a share of the part of Code's heading that shows; -1: on Name's
        const char* order;
    };
    const Case cases[] = {
        { 1, 0, 0.5, 0.05, "Name Note Code Kind" },
        { 0.75, 30, 0.9, 0.5, "Name Note Code Kind" },
        { 1.5, 0, 0.6, 0.3, "Name Note Code Kind" },
        { 2, 90, 0.5, 0.5, "Name Note Code Kind" },
        { 3, 90, 0.1, 0.5, "Name Note Code Kind" }, // a sliver of Code shows
        { 1.5, 60, 0.1, 0.5, "Name Note Code Kind" }, // Code's middle is under Name, the part that shows is not
        { 1, 60, 0.1, 0.95, "Name Code Note Kind" }, // the picture's left edge past the middle that shows
        { 1, 0, 0.1, 0.95, "Name Code Note Kind" },
        { 1, 60, 0.5, -1, "Note Name Code Kind" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scrolled " << c.scrolled << ", grabbed at "
                                        << c.grab << ", dropped at " << c.drop);
        GridWindow w(500, 200);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AllowColumnReorder(true);
        for (const char* title : { "Name", "Code", "Note", "Kind", "Size", "Place", "Owner" })
            g.AddColumn(QString::fromLatin1(title), QString());
        fillGrid(g, 20, 7);
        g.ColumnWidths(QStringLiteral("100,100,150,100,100,100,100"));
        g.AllowsOverflow(true);
        g.AllowsUnderflow(true);
        g.LockedColumnCount(1);
        w.settle();
        g.Zoom(c.zoom);
        w.pass(500);
        g.ScrollPositionX(int(c.scrolled * c.zoom));
        w.pass(50);
        ASSERT_EQ(g.ScrollPositionX(), int(c.scrolled * c.zoom));
        // View pixels: Note's heading, the part of Code's that shows right of Name's.
        const double origin = g.mbounds.left(), name = 100 * c.zoom;
        const double press = origin + (200 + c.grab * 150) * c.zoom;
        const double codeLeft = std::max(origin + 100 * c.zoom, name), codeRight = origin + 200 * c.zoom;
        ASSERT_LT(codeLeft, codeRight);
        ASSERT_LT(press, g.width());
        const double drop = c.drop < 0 ? name / 2 : codeLeft + c.drop * (codeRight - codeLeft);
        QWindow* window = w.window.windowHandle();
        const int y = int(g.HeaderHeight() * c.zoom / 2);
        const auto at = [&](double x) { return g.mapTo(&w.window, QPoint(int(x), y)); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(press));
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, at(press + (drop - press) * step / 10));
            w.pass(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(drop));
        w.pass(500);
        EXPECT_TRUE(headingOrder(g).startsWith(QString::fromLatin1(c.order))) << headingOrder(g).toStdString();
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
    }
}

// Escape during a press ends it with nothing changed: the release then sorts nothing, moves no column,
// checks no box and opens no editor.
TEST(TabulonPointerGestures, EscapeEndsAPressWithNothingChanged)
{
    struct Case {
        const char* name;
        bool onHeading;
        int column;
        int moved; // points right before Escape
    };
    const Case cases[] = {
        { "heading pressed, moved 7", true, 1, 7 },
        { "heading pressed, moved -4", true, 1, -4 },
        { "heading dragged", true, 1, 120 },
        { "check box pressed", false, 2, 0 },
        { "editable cell pressed", false, 0, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(400, 300);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AllowColumnReorder(true);
        g.DefaultColumnWidth(QStringLiteral("100"));
        fillGrid(g, 20, 3);
        g.ColumnTypeAt(0, Tabulon::CellTypes::Editable);
        g.ColumnTypeAt(2, Tabulon::CellTypes::CheckBox);
        for (int r = 0; r < 20; ++r)
            g.CellTextAt(r, 1, QString::number(20 - r));
        int sorted = 0, reordered = 0;
        g.ColumnSorted = [&](int) {
            ++sorted;
            return false;
        };
        g.ColumnReorder = [&](int, int) { ++reordered; };
        w.settle();
        const QImage before = gridOnScreen(w);
        QWindow* window = w.window.windowHandle();
        const Rect cell = g.Calculate_RectFromCell(2, c.column, false, true).Operator_Convert();
        int x = c.column * 100 + 50;
        int y = c.onHeading ? g.HeaderHeight() / 2 : int(cell.Top() + cell.Height() / 2);
        if (const std::optional<Rect> box = g.CellCheckboxBoundsAt(2, c.column); box && !c.onHeading) {
            x = int(cell.Left() + box->Left() + box->Width() / 2);
            y = int(cell.Top() + box->Top() + box->Height() / 2);
        }
        const auto at = [&](int dx) { return g.mapTo(&w.window, QPoint(x + dx, y)); };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(0));
        w.pass(20);
        for (int step = 1; step <= std::abs(c.moved); ++step) {
            QTest::mouseMove(window, at(c.moved > 0 ? step : -step));
            w.pass(5);
        }
        QTest::keyClick(window, Qt::Key_Escape);
        w.pass(20);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(c.moved));
        w.pass(500);
        EXPECT_EQ(sorted, 0);
        EXPECT_EQ(reordered, 0);
        EXPECT_EQ(g.SortColumn(), -1);
        EXPECT_EQ(headingOrder(g), QStringLiteral("A B C"));
        EXPECT_EQ(g.CellTextAt(0, 1), QStringLiteral("20"));
        EXPECT_FALSE(g.CellCheckBoxValueAt(2, 2));
        EXPECT_EQ(g.ActiveTextControl(), nullptr);
        if (c.onHeading) {
            // The heading is drawn as it rests again.
            EXPECT_EQ(gridOnScreen(w), before);
        }
    }
}

} // namespace
