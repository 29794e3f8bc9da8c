// What a shown grid draws after its columns change: an order, widths, a column or a span set through the
// public members draws as the same change made by a heading drag, or as a grid set up afresh with it; and
// while a press is held still on a heading's edge, a whole repaint draws what the screen shows.
#include "ControlFixture.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the control's tests are built as one unit.
namespace columnlayout {

// Seven columns 80 wide under a heading, with grid lines; the sixth, "Kind", spans three rows every
// thirteenth row. A 640 x 400 window shows every column.
struct LayoutGrid {
    explicit LayoutGrid(const std::shared_ptr<tbDataSource>& source = nullptr)
        : w(640, 400)
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.AllowResizableColumns(true);
        g.AllowColumnReorder(true);
        if (source) {
            g.DataSource(source);
        } else {
            g.DefaultColumnWidth(QStringLiteral("80"));
            fillGrid(g, 120, 7);
            g.Heading(5, QStringLiteral("Kind"));
            for (int row = 0; row < g.RowCount(); row += 13)
                g.RowSpan(row, 5, 3);
        }
        w.settle();
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        settle();
    }

    // Lets every timer run out and the paints they ask for land.
    void settle()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 300 && w.clock.pendingTimers() > 0; ++i)
            w.pass(20);
        w.pass(20);
    }

    QPoint inWindow(QPoint p) const { return g.mapTo(&w.window, p); }
    // A view point in the heading band: at the column's middle, or one point inside its right edge.
    QPoint onHeading(int column, bool edge)
    {
        const QRectF cell = g.CalculateRectForCellAt(0, column).toQRectF();
        const int x = int(edge ? cell.right() - 1 : cell.center().x());
        return QPoint(x, int(g.Calculate_HeadingSpace(true) / 2));
    }
    // Pressed at from, moved sideways by dx in four steps, let go.
    void dragHeading(QPoint from, int dx)
    {
        QWindow* window = w.window.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
        w.pass(20);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(window, inWindow(from + QPoint(dx * i / 4, 0)));
            w.pass(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(from + QPoint(dx, 0)));
        settle();
    }
    void scrollTo(double y)
    {
        g.ScrollPositionY(y);
        settle();
    }

    QImage onScreen() { return gridOnScreen(w); }
    QImage repainted() { return gridRepainted(w); }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// What a grid shows, at the top and scrolled to rows it has not drawn yet, and what a whole repaint draws
// there.
struct Frames {
    QImage top, topWhole, below, belowWhole;
};
Frames framesOf(LayoutGrid& t)
{
    Frames f;
    t.scrollTo(0);
    f.top = keepTestImage(t.onScreen());
    f.topWhole = t.repainted();
    t.scrollTo(60 * 20);
    f.below = keepTestImage(t.onScreen());
    f.belowWhole = t.repainted();
    return f;
}

void expectSameFrames(const Frames& got, const Frames& wanted)
{
    EXPECT_EQ(pixelsDiffer(got.top, wanted.top), "") << "at the top";
    EXPECT_EQ(pixelsDiffer(got.topWhole, wanted.top), "") << "at the top, a whole repaint";
    EXPECT_EQ(pixelsDiffer(got.below, wanted.below), "") << "rows scrolled into view";
    EXPECT_EQ(pixelsDiffer(got.belowWhole, wanted.below), "") << "rows scrolled into view, a whole repaint";
}

// Kind dragged by its heading to the right end (the rows sorted by no column, or by G, whose sort mark
// moves with it), and the same order given to ColumnIndexes; an edge dragged, and the widths it left given
// to ColumnWidths: each grid draws what the dragged one does.
TEST(TabulonColumnLayoutFrame, AnOrderOrWidthsSetInCodeDrawAsAHeadingDragLeavesThem)
{
    const auto moveKind = [](LayoutGrid& t) { t.dragHeading(t.onHeading(5, false), 70); };
    const auto sortByG = [](LayoutGrid& t) {
        QTest::mouseClick(t.w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, t.inWindow(t.onHeading(6, false)));
        t.settle();
    };
    const struct {
        const char* name;
        // Done to both grids first.
        std::function<void(LayoutGrid&)> before;
        std::function<void(LayoutGrid&)> drag;
        // What the dragged grid answers, given to the other in code.
        std::function<QString(Tabulon&)> read;
        std::function<void(Tabulon&, const QString&)> write;
    } cases[] = {
        { "Kind's heading to the right end", [](LayoutGrid&) {}, moveKind,
            [](Tabulon& g) { return g.ColumnIndexes(); },
            [](Tabulon& g, const QString& value) { g.ColumnIndexes(value); } },
        { "Kind's heading to the right end, sorted by G", sortByG, moveKind,
            [](Tabulon& g) { return g.ColumnIndexes(); },
            [](Tabulon& g, const QString& value) { g.ColumnIndexes(value); } },
        { "the edge between B and C", [](LayoutGrid&) {}, [](LayoutGrid& t) { t.dragHeading(t.onHeading(1, true), 37); },
            [](Tabulon& g) { return g.ColumnWidths(); },
            [](Tabulon& g, const QString& value) { g.ColumnWidths(value); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames dragged;
        QString value;
        // One grid at a time: each owns the clock.
        {
            LayoutGrid t;
            c.before(t);
            c.drag(t);
            value = c.read(t.g);
            dragged = framesOf(t);
        }
        LayoutGrid t;
        c.before(t);
        ASSERT_NE(c.read(t.g), value) << "the drag changed nothing";
        c.write(t.g, value);
        t.settle();
        EXPECT_EQ(c.read(t.g), value);
        expectSameFrames(framesOf(t), dragged);
    }
}

// Columns added, removed, hidden and shown again, spans set, each on a shown grid through a public
// member: the grid draws what one set up afresh with the result draws.
TEST(TabulonColumnLayoutFrame, AColumnOrSpanChangedInCodeDrawsAsAGridSetUpAfreshWithIt)
{
    const struct {
        const char* name;
        std::function<void(Tabulon&)> change;
    } cases[] = {
        { "a column inserted left of Kind", [](Tabulon& g) { g.InsertColumn(2, QStringLiteral("new")); } },
        { "a column added at the end", [](Tabulon& g) { g.AddColumn(QStringLiteral("new"), QString()); } },
        { "one more column by the count", [](Tabulon& g) { g.ColumnCount(8); } },
        { "a column left of Kind removed", [](Tabulon& g) { g.RemoveColumn(1); } },
        { "Kind and G removed by the count", [](Tabulon& g) { g.ColumnCount(5); } },
        { "Kind hidden", [](Tabulon& g) { g.ColumnHidden(5, true); } },
        { "Kind hidden and shown again",
            [](Tabulon& g) {
                g.ColumnHidden(5, true);
                g.RowSpan(26, 5, 2);
                g.ColumnHidden(5, false);
            } },
        { "row spans set and cleared",
            [](Tabulon& g) {
                g.RowSpan(40, 2, 4);
                g.RowSpan(65, 0, 2);
                g.RowSpan(13, 5, 1);
            } },
        { "column spans set", [](Tabulon& g) {
             g.ColumnSpan(8, 2, 3);
             g.ColumnSpan(62, 0, 2);
         } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames changed;
        std::shared_ptr<tbDataSource> source;
        // One grid at a time: each owns the clock.
        {
            LayoutGrid t;
            c.change(t.g);
            t.settle();
            changed = framesOf(t);
            source = t.g.DataSource();
        }
        LayoutGrid afresh(source);
        expectSameFrames(changed, framesOf(afresh));
    }
}

// A press held still on a heading's right edge, at the top and a page down, under a plain heading, with a
// locked column and under the translucent heading: whatever repaints the whole view meanwhile draws what
// the screen shows, the heading over the rows.
TEST(TabulonColumnLayoutFrame, APressHeldStillOnAHeadingsEdgeLeavesTheHeadingToAWholeRepaint)
{
    for (const int setUp : { 0, 1, 2 }) {
        for (const double scroll : { 0.0, 400.0 }) {
            SCOPED_TRACE(testing::Message() << (setUp == 0 ? "a plain heading" : setUp == 1 ? "a locked column" : "the translucent heading")
                                            << ", scrolled to " << scroll);
            LayoutGrid t;
            if (setUp == 1)
                t.g.LockedColumnCount(1);
            if (setUp == 2)
                t.g.EnableVibrantHeader();
            t.scrollTo(scroll);
            const QImage before = t.onScreen();
            const QPoint edge = t.onHeading(0, true);
            QTest::mousePress(t.w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, t.inWindow(edge));
            t.w.pass(20);
            const QImage held = keepTestImage(t.onScreen());
            const QImage whole = keepTestImage(t.repainted());
            EXPECT_EQ(pixelsDiffer(held, before), "") << "the press changed the screen";
            EXPECT_EQ(pixelsDiffer(whole, held), "") << "a whole repaint during the hold";
            QTest::mouseRelease(t.w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, t.inWindow(edge));
            t.settle();
            EXPECT_EQ(pixelsDiffer(t.onScreen(), before), "") << "after the release";
        }
    }
}

// A window 692 wide of twelve rows under titles that wrap one line more in the columns the vertical bar's
// room narrows, its heading measured from them, at a window height and a row height.
struct ShorterRowsGrid {
    ShorterRowsGrid(int height, int rowHeight)
        : w(692, height)
    {
        g.HasHeading(true);
        g.AutomaticHeaderHeight(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(rowHeight);
        for (const char* title : { "I746", "Name", "Probe", "I552", "I845", "C806", "I516", "C843" })
            g.AddColumn(QString::fromLatin1(title), QString());
        fillGridRows();
        g.ColumnWidths(QStringLiteral("*,110,50,30%,*,*,30%,2*"));
        w.settle();
        w.pass(200);
    }
    void fillGridRows()
    {
        for (int r = 0; r < 12; ++r)
            g.AddRow(QStringList { QStringLiteral("row %1").arg(r), QStringLiteral("name") });
    }
    // What the layout left: the columns' widths, the heading's height, whether the rows scroll.
    QString layout()
    {
        QStringList widths;
        for (const int width : g.layoutCache.CachedColumnWidths)
            widths << QString::number(width);
        return QStringLiteral("widths %1, heading %2, %3")
            .arg(widths.join(QLatin1Char(',')))
            .arg(g.iHeadingHeight())
            .arg(g.CanScrollVertical() ? "scrolls" : "fits");
    }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// The rows made shorter by the program (20 points to 16) at window heights where, at 20, they overflow
// and the columns give the vertical bar its room, and at 16 they fit: the columns take the whole width
// back, the heading its height in those columns, and the rows stop scrolling, as in a grid set up with
// 16-point rows; and the screen shows what a whole repaint draws.
TEST(TabulonColumnLayoutFrame, RowsMadeShorterLayOutTheColumnsAsAGridSetUpWithThem)
{
    int changed = 0;
    for (int height = 236; height <= 260; height += 3) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        QString afresh;
        QImage afreshShows;
        {
            ShorterRowsGrid twin(height, 16);
            afresh = twin.layout();
            afreshShows = gridOnScreen(twin.w);
        }
        ShorterRowsGrid t(height, 20);
        changed += t.layout() != afresh;
        t.g.DefaultRowHeight(16);
        t.w.pass(200);
        EXPECT_EQ(t.layout(), afresh);
        EXPECT_EQ(pixelsDiffer(keepTestImage(gridOnScreen(t.w)), gridRepainted(t.w)), "");
        EXPECT_EQ(pixelsDiffer(gridOnScreen(t.w), afreshShows), "") << "as the grid set up afresh";
    }
    EXPECT_GT(changed, 0) << "no height where the shorter rows change the layout";
}

} // namespace columnlayout
