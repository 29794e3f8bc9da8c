// The frame after a scroll: where only the offset changed, the window's pixels move and only what enters
// is painted; what the screen then shows is what a whole repaint draws, with the heading, locked rows,
// footers and locked columns in place.
#include "ControlFixture.h"
#include "SequenceWatchdog.h"
#include "TarvoScrollerClass.h"
#include "TimerTVK.h"

#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A grid with a heading, grid lines and, with fixed bands, two locked rows, two footer rows and a locked
// column, wider and taller than its 500 x 400 window, shown at a zoom and scrolled into the middle of its
// rows and, with fixed bands, sideways.
struct ScrollFrameGrid {
    explicit ScrollFrameGrid(double zoom, bool fixedBands = true)
        : w(500, 400)
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.DefaultColumnWidth(QStringLiteral("90"));
        fillGrid(g, 300, 10);
        g.CellTextAt(150, 2, QStringLiteral("a longer text of several words that runs past its cell"));
        if (fixedBands) {
            g.LockedRowCount(2);
            g.FooterRowCount(2);
            g.LockedColumnCount(1);
        }
        w.settle();
        g.Zoom(zoom);
        w.pass(200);
        g.ScrollPositionY(140 * 20 * zoom);
        if (fixedBands)
            g.ScrollPositionX(100 * zoom);
        w.pass(200);
        g.installEventFilter(&paints);
    }
    QImage onScreen() { return gridOnScreen(w); }
    QImage repainted() { return gridRepainted(w); }
    // The screen shows what a whole repaint draws, and the frame was whole at once: no second repaint
    // waits for the refresh timer, and nothing is left for a timer to paint differently.
    void expectWholeFrameAtOnce()
    {
        EXPECT_EQ(keepTestImage(onScreen()), repainted());
        EXPECT_TRUE(g.InvalidRegions.empty());
        EXPECT_EQ(g.RefreshTimer->Mode(), 0);
        w.pass(50);
        EXPECT_EQ(onScreen(), repainted());
    }
    // Turns the wheel over the middle of the grid by notches (down when positive).
    void wheel(int notchesDown)
    {
        const QPointF at(g.width() / 2.0, g.height() / 2.0);
        QWheelEvent event(at, g.mapToGlobal(at), QPoint(), QPoint(0, -120 * notchesDown), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&g, &event);
    }

    GridWindow w;
    Tabulon& g = *w.grid;
    RepaintRecorder paints;
};

// Each scroll, by a row or a page, up or down, by the wheel, or sideways past the locked column, at zoom 1
// and 2: the frame follows at once (the clock stands still) and matches a whole repaint; after a scroll
// by less than the body's height the middle of the view was not painted again (its pixels moved).
TEST(TabulonScrollFrame, AScrollShowsWhatAWholeRepaintDraws)
{
    struct Case {
        const char* name;
        int rowsDown; // 0: sideways
        int pointsRight;
        int wheelDown; // wheel notches instead
        bool moved; // the middle of the view keeps its pixels
    };
    const Case cases[] = {
        { "one row down", 1, 0, 0, true },
        { "one row up", -1, 0, 0, true },
        { "two rows down", 2, 0, 0, true },
        { "a page down", 15, 0, 0, false },
        { "a page up", -15, 0, 0, false },
        { "the wheel down", 0, 0, 1, true },
        { "the wheel up", 0, 0, -1, true },
        { "sideways right", 0, 30, 0, true },
        { "sideways left", 0, -30, 0, true },
    };
    for (const double zoom : { 1.0, 2.0 }) {
        ScrollFrameGrid t(zoom);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
            const double y = t.g.ScrollPositionY(), x = t.g.ScrollPositionX();
            const QRect thumbBefore = t.g.ScrollV->ThumbBounds().toQRectF().toAlignedRect();
            t.paints.painted = {};
            if (c.wheelDown != 0) {
                t.wheel(c.wheelDown);
            } else if (c.rowsDown != 0) {
                t.g.ScrollPositionY(y + c.rowsDown * 20 * zoom);
            } else {
                t.g.ScrollPositionX(x + c.pointsRight * zoom);
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(t.g.ScrollPositionY() != y || t.g.ScrollPositionX() != x);
            ASSERT_FALSE(t.paints.painted.isEmpty());
            if (c.moved) {
                const QPoint middle(t.g.width() / 2, t.g.height() / 2);
                const QRect b = t.paints.painted.boundingRect();
                EXPECT_FALSE(t.paints.painted.contains(middle))
                    << "painted " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
            }
            if (c.moved && c.pointsRight == 0) {
                // The vertical bar draws only its thumb: its column moved with the rows, and only the
                // old thumb's pixels, where they went, and the new thumb are painted.
                ASSERT_TRUE(t.g.ScrollV->Visible());
                const QRect thumbs = thumbBefore.translated(0, int(y - t.g.ScrollPositionY()))
                    | t.g.ScrollV->ThumbBounds().toQRectF().toAlignedRect();
                const int column = int(t.g.ScrollV->Left + t.g.ScrollV->Width / 2);
                int looked = 0;
                for (int at = 0; at < t.g.height(); ++at) {
                    // Rows painted across the view (what entered, the bands' edges) take the column too.
                    if ((at >= thumbs.top() - 1 && at <= thumbs.bottom() + 1)
                        || t.paints.painted.contains(QPoint(t.g.width() / 2, at)))
                        continue;
                    ++looked;
                    EXPECT_FALSE(t.paints.painted.contains(QPoint(column, at))) << "bar column at " << at;
                }
                EXPECT_GT(looked, 0);
            }
            t.expectWholeFrameAtOnce();
        }
    }
}

// A grid with a heading and grid lines but no fixed rows or columns, as most are, wider than its window
// so that both bars show: each scroll by rows, at zoom 0.75, 1 and 2, matches a whole repaint.
TEST(TabulonScrollFrame, APlainGridsScrollShowsWhatAWholeRepaintDraws)
{
    for (const double zoom : { 0.75, 1.0, 2.0 }) {
        ScrollFrameGrid t(zoom, false);
        for (const int rows : { 1, 1, -1, 2, -2, 3 }) {
            SCOPED_TRACE(testing::Message() << rows << " rows at zoom " << zoom);
            t.paints.painted = {};
            t.g.ScrollPositionY(t.g.ScrollPositionY() + rows * 20 * zoom);
            QCoreApplication::processEvents();
            ASSERT_FALSE(t.paints.painted.isEmpty());
            EXPECT_FALSE(t.paints.painted.contains(QPoint(t.g.width() / 2, t.g.height() / 2)));
            EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted());
            t.w.pass(50);
        }
    }
}

// With snapping to row tops on, a scroll by whole rows (by the position or the wheel) moves the pixels
// as any other does; a scroll to within a row snaps on to the next row top and still shows what a whole
// repaint draws.
TEST(TabulonScrollFrame, ASnappedScrollByWholeRowsMovesThePixels)
{
    struct Case {
        const char* name;
        double rowsDown;
        int wheelDown;
        bool moved;
    };
    const Case cases[] = {
        { "one row down", 1, 0, true },
        { "one row up", -1, 0, true },
        { "two rows down", 2, 0, true },
        { "the wheel down", 0, 1, true },
        { "the wheel up", 0, -1, true },
        { "half a row down", 0.5, 0, false },
    };
    for (const double zoom : { 1.0, 2.0 }) {
        ScrollFrameGrid t(zoom);
        t.g.SnapToRowTops(true);
        t.w.pass(200);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
            const double y = t.g.ScrollPositionY();
            t.paints.painted = {};
            if (c.wheelDown != 0) {
                t.wheel(c.wheelDown);
            } else {
                t.g.ScrollPositionY(y + c.rowsDown * 20 * zoom);
            }
            QCoreApplication::processEvents();
            ASSERT_NE(t.g.ScrollPositionY(), y);
            EXPECT_EQ(std::fmod(t.g.ScrollPositionY(), 20 * zoom), 0) << t.g.ScrollPositionY();
            ASSERT_FALSE(t.paints.painted.isEmpty());
            // A notch scrolls six rows: at zoom 2 more than the body shows, so all of it is new.
            if (c.moved && (c.wheelDown == 0 || zoom == 1)) {
                EXPECT_FALSE(t.paints.painted.contains(QPoint(t.g.width() / 2, t.g.height() / 2)));
            }
            t.expectWholeFrameAtOnce();
        }
    }
}

// Random scrolls mixed with what must not be moved as pixels: a click changing the selection just
// before a scroll (its rows not yet painted), two scrolls in one frame, an open editor. After each step
// the screen matches a whole repaint.
TEST(TabulonScrollFrame, ScrollsAmongOtherChangesShowWhatAWholeRepaintDraws)
{
    ScrollFrameGrid t(1.0);
    constexpr quint32 seed = 87;
    QRandomGenerator random(seed);
    SequenceWatchdog watchdog(seed);
    const auto clickRow = [&](int row) {
        const Rect cell = t.g.Calculate_RectFromCell(row, 2, false, true).Operator_Convert();
        QTest::mouseClick(&t.g, Qt::LeftButton, Qt::NoModifier,
            QPoint(int(cell.Left()) + 5, int(cell.Top() + cell.Height() / 2)));
    };
    // The first click gives the grid the focus, which changes more than the clicked rows.
    clickRow(t.g.iScrollPosition() + 4);
    t.w.pass(50);
    for (int step = 0; step < 60; ++step) {
        watchdog.tick(step);
        const int kind = random.bounded(5);
        const int rows = random.bounded(-3, 4);
        SCOPED_TRACE(testing::Message() << "step " << step << " kind " << kind << " rows " << rows);
        const int top = t.g.iScrollPosition();
        switch (kind) {
        case 0:
            t.g.ScrollPositionY(t.g.ScrollPositionY() + rows * 20);
            break;
        case 1:
            // The click's rows wait to be painted when the scroll comes: the refresh pass ran, the
            // paint has not.
            clickRow(top + 4 + random.bounded(4));
            t.w.clock.advance(20);
            t.g.ScrollPositionY(t.g.ScrollPositionY() + rows * 20);
            break;
        case 2:
            t.g.ScrollPositionY(t.g.ScrollPositionY() + rows * 20);
            t.g.ScrollPositionX(std::max(1.0, t.g.ScrollPositionX() + rows * 7));
            break;
        case 3:
            t.g.ScrollPositionX(std::max(1.0, t.g.ScrollPositionX() + rows * 11));
            break;
        case 4:
            t.g.EditCell(top + 5, 3);
            QCoreApplication::processEvents();
            t.g.ScrollPositionY(t.g.ScrollPositionY() + rows * 20);
            QCoreApplication::processEvents();
            t.g.endRunningEdit();
            break;
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(keepTestImage(t.onScreen()), t.repainted());
        t.w.pass(50);
    }
}

// Star columns, one of them locked, share the room a vertical bar that takes room leaves when it goes,
// rows removed down to what the view holds, and give it back when rows added bring the bar back: scrolled
// to the right end, the grid stands where one set up with those rows from the start stands, its layer as
// wide as its columns and both insets, and shows what that grid and a whole repaint show. Without the
// bar, the last column and the inset right of it end at the view's edge.
TEST(TabulonScrollFrame, TheRightEndFollowsTheColumnsWhenTheVerticalBarComesOrGoes)
{
    struct RightEnd {
        double position = 0;
        int layerWidth = 0;
        QImage shown;
    };
    // Shown with rows, then given as many as finalRows.
    const auto rightEnd = [](int inset, int rows, int finalRows) {
        GridWindow w(520, 641);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        fillGrid(g, rows, 8);
        g.ColumnWidths(QStringLiteral("*,110,50,*,51,*,90,48"));
        g.LockedColumnCount(1);
        g.Inset(inset);
        w.settle();
        g.Zoom(1.5);
        w.pass(200);
        EXPECT_EQ(g.CanScrollVertical(), rows > 10);
        while (g.RowCount() > finalRows)
            g.RemoveRow(g.RowCount() - 1);
        while (g.RowCount() < finalRows) {
            QStringList texts;
            for (int c = 0; c < 8; ++c)
                texts << QStringLiteral("%1,%2").arg(g.RowCount()).arg(c);
            g.AddRow(texts);
        }
        w.pass(200);
        EXPECT_EQ(g.CanScrollVertical(), finalRows > 10);
        g.ScrollPositionX(5000);
        w.pass(200);
        if (finalRows == 10) {
            qint64 columns = 0;
            for (const int width : g.layoutCache.CachedColumnWidths)
                columns += width;
            EXPECT_EQ(g.ScrollingLayerWidth(), columns + 2 * inset) << "no bar's room";
            EXPECT_EQ(g.ScrollPositionX() + g.width(), std::ceil(g.layoutCache.colx.back() + inset * 1.5));
        }
        RightEnd end { g.ScrollPositionX(), g.ScrollingLayerWidth(), keepTestImage(gridOnScreen(w)) };
        EXPECT_EQ(end.shown, gridRepainted(w));
        return end;
    };
    struct Case {
        const char* name;
        int rows, finalRows;
    };
    const Case cases[] = { { "the bar goes", 60, 10 }, { "the bar comes", 10, 60 } };
    for (const int inset : { 2, 0 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at inset " << inset);
            const RightEnd changed = rightEnd(inset, c.rows, c.finalRows);
            const RightEnd fresh = rightEnd(inset, c.finalRows, c.finalRows);
            EXPECT_EQ(changed.position, fresh.position);
            EXPECT_EQ(changed.layerWidth, fresh.layerWidth);
            EXPECT_EQ(changed.shown, fresh.shown);
        }
    }
}

} // namespace

// A grid right of its window's origin, scrolled sideways by half a pixel at a zoom (30 points at 0.75 and
// 2.25): its heading lies on the columns as a whole repaint draws it. The heading's tiles went to the
// painter at the half pixel, which it rounded away from zero from the window's origin, a pixel right of
// where the grid's own origin puts them. At ratio 2 the half point is a whole pixel; the titles' glyphs
// still differ there from a whole repaint's, which this placement does not explain.
TEST(TabulonScrollFrame, AHeadingScrolledByHalfAPixelLiesOnItsColumnsWhereverTheGridSits)
{
    if (qGuiApp->devicePixelRatio() != 1)
        GTEST_SKIP() << "at ratio 2 the titles' glyphs differ from a whole repaint's for a cause of their own";
    for (const double zoom : { 0.75, 2.25 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        GridWindow w(560, 240);
        w.grid->setGeometry(280, 0, 250, 240);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        fillGrid(g, 20, 6);
        g.ColumnWidths(QStringLiteral("90,110,100,80,120,100"));
        w.settle();
        g.Zoom(zoom);
        w.passAll();
        g.ScrollPositionX(30 * zoom);
        w.passAll();
        ASSERT_EQ(g.ScrollPositionX(), 30 * zoom);
        EXPECT_EQ(pixelsDiffer(keepTestImage(gridOnScreen(w.window, g)), keepTestImage(gridRepainted(g))), "");
    }
}
