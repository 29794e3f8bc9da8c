// What the shown control paints again after a gesture: no more of the window than the gesture changed, and
// what the screen then shows is what a whole repaint draws.
#include "ControlFixture.h"
#include "EngineMaps.h"
#include "TimerTVK.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// A grid with a heading and grid lines, rows 20 high, multiple row selection, in a shown 400 x 300 window.
struct RepaintGrid {
    RepaintGrid()
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        fillGrid(g, 100, 3);
        w.settle();
        g.installEventFilter(&recorder);
    }
    QPoint inWindow(int row, int column = 1)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + 10, int(cell.Top() + cell.Height() / 2)));
    }
    // The clock stands still: the frame must not wait for a timer.
    void click(int row, Qt::KeyboardModifiers keys = Qt::NoModifier, int column = 1)
    {
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, keys, inWindow(row, column));
        QCoreApplication::processEvents();
    }
    QImage onScreen() { return gridOnScreen(w); }
    QImage repainted() { return gridRepainted(w); }

    GridWindow w;
    Tabulon& g = *w.grid;
    RepaintRecorder recorder;
};

// A click taking the selection from one row to another paints those two rows again, not the window, and
// at once, with no timer to wait for; a click after Select All paints every row that loses the selection.
// Each time the screen then matches a whole repaint.
TEST(TabulonRepaint, AClickPaintsTheRowsWhoseSelectionChanged)
{
    RepaintGrid t;
    t.click(2);
    ASSERT_TRUE(t.g.Selected(2));
    const int band = 20 + 6;
    struct Case {
        const char* gesture;
        std::function<void()> act;
        int rowsPainted; // at most
    };
    const Case cases[] = {
        { "click", [&] { t.click(5); }, 2 },
        { "Select All", [&] {
             QTest::keyClick(t.w.window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
             QCoreApplication::processEvents();
         },
            100 },
        { "click after Select All", [&] { t.click(3); }, 100 },
        { "click again", [&] { t.click(9); }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        t.recorder.painted = {};
        c.act();
        const QRect bounds = t.recorder.painted.boundingRect();
        ASSERT_FALSE(t.recorder.painted.isEmpty());
        if (c.rowsPainted < 10) {
            int area = 0;
            for (const QRect& r : t.recorder.painted)
                area += r.width() * r.height();
            EXPECT_LE(area, c.rowsPainted * band * t.g.width()) << "painted " << bounds.height() << " high";
        }
        EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted());
    }
    EXPECT_TRUE(t.g.Selected(9));
    EXPECT_FALSE(t.g.Selected(3));
}

// Ctrl+click adding a row to the selection or taking one out, and Shift+click extending it by a few rows
// either way, paint the rows whose selection changed (and the focused row), not the window, at once and
// after the timers they arm have run; the screen matches a whole repaint each time.
TEST(TabulonRepaint, CtrlAndShiftClicksPaintTheRowsWhoseSelectionChanged)
{
    RepaintGrid t;
    t.click(2);
    ASSERT_TRUE(t.g.Selected(2));
    t.w.pass(200); // what showing the window left to timers
    const int band = 20 + 6;
    struct Case {
        const char* gesture;
        int row;
        Qt::KeyboardModifiers keys;
        int rowsPainted; // at most
    };
    const Case cases[] = {
        { "Ctrl+click adding a row", 6, Qt::ControlModifier, 2 },
        { "Ctrl+click taking it out again", 6, Qt::ControlModifier, 2 },
        { "Ctrl+click taking out the first row", 2, Qt::ControlModifier, 2 },
        { "Ctrl+click adding it back", 2, Qt::ControlModifier, 2 },
        { "Shift+click extending by three rows", 5, Qt::ShiftModifier, 5 },
        { "Shift+click extending upwards by two rows", 0, Qt::ShiftModifier, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        t.recorder.painted = {};
        t.click(c.row, c.keys);
        QRegion painted = t.recorder.painted;
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "at once";
        // What the gesture left to timers (the Change event) paints nothing more.
        t.recorder.painted = {};
        t.w.pass(200);
        painted += t.recorder.painted;
        int area = 0;
        for (const QRect& r : painted)
            area += r.width() * r.height();
        EXPECT_LE(area, c.rowsPainted * band * t.g.width())
            << "painted " << painted.boundingRect().height() << " high";
        EXPECT_EQ(t.onScreen(), t.repainted()) << "after the timers";
    }
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(t.g.Selected(row), row <= 5) << row;

    // The host adding a row to the selection, or taking it out, takes the focus rectangle off the focused
    // row or puts it back, as the gestures do.
    t.click(8);
    t.w.pass(200);
    for (const bool selected : { true, false }) {
        SCOPED_TRACE(selected ? "Selected(9, true)" : "Selected(9, false)");
        t.g.Selected(9, selected);
        t.w.pass(200);
        EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted());
    }
}

// The Down arrow walking the current row from the top of the view past its bottom: while the row stays in
// view a key paints the two rows it changes; past the bottom the view moves by the row at once (no
// animation, the clock stands still), its pixels moving, and only the entering strip and the two rows
// are painted. Shift+Down paints the rows it adds. The screen matches a whole repaint after each key. In
// the first column the cell meets the view's left edge, where a scroll that moves nothing must paint
// nothing either.
TEST(TabulonRepaint, TheDownArrowPaintsTheRowsItChangesAndScrollsByTheRow)
{
    for (const int column : { 1, 0 }) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        RepaintGrid t;
        t.click(0, Qt::NoModifier, column);
        t.w.pass(200);
        const int band = 20 + 6;
        const auto key = [&](Qt::KeyboardModifiers keys = Qt::NoModifier) {
            t.recorder.painted = {};
            QTest::keyClick(t.w.window.windowHandle(), Qt::Key_Down, keys);
            QCoreApplication::processEvents();
        };
        const auto area = [](const QRegion& region) {
            int sum = 0;
            for (const QRect& r : region)
                sum += r.width() * r.height();
            return sum;
        };
        int scrolled = 0;
        for (int row = 1; row <= 20; ++row) {
            SCOPED_TRACE(testing::Message() << "Down to row " << row);
            const double before = t.g.ScrollPositionY();
            key();
            const std::optional<Pair> focus = t.g.FocusedCell();
            ASSERT_TRUE(focus && focus->Left == row && focus->Right == column);
            ASSERT_TRUE(t.g.Selected(row));
            ASSERT_FALSE(t.g.Selected(row - 1));
            EXPECT_FALSE(t.g.ScrollToTimer()) << "no animation";
            const bool moved = t.g.ScrollPositionY() != before;
            scrolled += moved;
            // A scroll adds its entering strip (and the heading's edge) to the two rows.
            EXPECT_LE(area(t.recorder.painted), (moved ? 3 : 2) * band * t.g.width())
                << "painted " << t.recorder.painted.boundingRect().height() << " high";
            if (moved) {
                EXPECT_FALSE(t.recorder.painted.contains(QPoint(t.g.width() / 2, t.g.height() / 2)));
            }
            EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted());
        }
        EXPECT_GE(scrolled, 5);
        EXPECT_LE(t.g.ScrollPositionY(), 20 * 20 + 20);

        key(Qt::ShiftModifier);
        EXPECT_TRUE(t.g.Selected(20) && t.g.Selected(21));
        EXPECT_LE(area(t.recorder.painted), 3 * band * t.g.width());
        EXPECT_EQ(t.onScreen(), t.repainted());
    }
}

// A grid that counts the row pictures it renders.
class CountingGrid : public Tabulon {
public:
    using Tabulon::Tabulon;
    std::vector<int> rendered;
    std::shared_ptr<Picture> Render_RowSeg(int row, int x, int width, int height, bool opaque, int firstColumn,
        int lastColumn, double zoom, bool backgrounds, std::shared_ptr<Picture> target, bool unselected) override
    {
        rendered.push_back(row);
        return Tabulon::Render_RowSeg(
            row, x, width, height, opaque, firstColumn, lastColumn, zoom, backgrounds, target, unselected);
    }
};

// The window's grid replaced by a counting one, 400 x 300 with a heading and rows 20 high.
CountingGrid& countingGridIn(GridWindow& w)
{
    delete w.grid;
    auto* grid = new CountingGrid(&w.window);
    w.grid = grid;
    grid->setGeometry(0, 0, 400, 300);
    grid->HasHeading(true);
    grid->DefaultRowHeight(20);
    return *grid;
}

// Rows appended at the end of a grid of alternating colours leave every row above its colour: the
// completion renders the new rows alone and paints the view from the first of them down, whether they
// show (a short grid) or lie below the view (a long one); the screen then matches a whole repaint.
TEST(TabulonRepaint, RowsAppendedAtTheEndDrawOnlyTheNewRows)
{
    struct Case {
        int rowsBefore;
        int added;
    };
    for (const Case c : { Case { 5, 3 }, Case { 6, 1 }, Case { 100, 4 } }) {
        SCOPED_TRACE(c.rowsBefore);
        GridWindow w;
        CountingGrid* grid = &countingGridIn(w);
        Tabulon& g = *grid;
        g.UsesAlternatingBackgroundColors(true);
        fillGrid(g, c.rowsBefore, 3);
        w.settle();
        // Painted three times, the rows above keep their pictures.
        g.repaint();
        g.repaint();
        RepaintRecorder recorder;
        g.installEventFilter(&recorder);
        w.pass(1000);
        recorder.painted = {};
        grid->rendered.clear();
        for (int k = 0; k < c.added; ++k)
            g.AddRow(QStringList { "new", QString::number(k) });
        w.pass(100);
        const int inView = std::min(c.rowsBefore + c.added, (300 - 20) / 20 + 1);
        for (const int row : grid->rendered)
            EXPECT_GE(row, c.rowsBefore) << "row " << row << " rendered again";
        EXPECT_LE(int(grid->rendered.size()), std::max(0, inView - c.rowsBefore));
        const QRect below(0, g.Calculate_RectFromCell(c.rowsBefore, 0, false, true).Operator_Convert().Top() - 2,
            g.width(), g.height());
        // The bars' thumbs may change above; no row there is painted across.
        const int wide = (recorder.painted - below).boundingRect().width();
        EXPECT_LT(wide, g.width() / 2) << "painted above the new rows";
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
    }
}

// Every row of the 300-point view under its heading was rendered, none twice.
void expectEachRowInViewDrawnOnce(const std::vector<int>& rendered)
{
    std::map<int, int> draws;
    for (const int row : rendered)
        ++draws[row];
    EXPECT_GE(int(draws.size()), (300 - 20) / 20);
    for (const auto& [row, times] : draws)
        EXPECT_EQ(times, 1) << "row " << row;
}

// A window's first show draws each row in view once and keeps no picture of it: the paint that learns
// the view's size paints it whole, and neither the repaint that size asked for nor the layout pass after
// it paints it again. One-row scrolls then move the rows' pixels: each draws the row that enters, keeping
// its picture, and only rows that a painted strip meets (the heading's edge, the overlay bar's thumb),
// never a row merely moved; the screen matches a whole repaint.
TEST(TabulonRepaint, TheFirstShowDrawsEachRowOnceAndAScrollOnlyTheRowsItPaints)
{
    GridWindow w;
    CountingGrid* grid = &countingGridIn(w);
    Tabulon& g = *grid;
    fillGrid(g, 100, 3);
    w.settle();
    w.pass(1000);
    expectEachRowInViewDrawnOnce(grid->rendered);
    const EngineMaps& m = *g.maps;
    EXPECT_TRUE(m.mRenderedRows.empty() && m.mRenderedRowsUnfocus.empty() && m.mRenderedRowsInactive.empty());

    RepaintRecorder recorder;
    g.installEventFilter(&recorder);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        grid->rendered.clear();
        recorder.painted = {};
        g.ScrollPositionY(g.ScrollPositionY() + 20);
        w.pass();
        const int entering = g.locateRowAtViewY(g.height() - 1);
        EXPECT_NE(std::find(grid->rendered.begin(), grid->rendered.end(), entering), grid->rendered.end());
        // Kept: the next scrolls move it on through the view, and the overlay bar's thumb meets it there.
        EXPECT_TRUE(m.rowPictureCached(g.cacheKeyOfRow(entering))) << "row " << entering;
        for (const int row : grid->rendered) {
            const Rect band = g.Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
            const QRect rowBand(0, int(band.Top()), g.width(), int(band.Height()));
            EXPECT_TRUE(recorder.painted.intersects(rowBand)) << "row " << row << " drawn, not painted";
        }
        // The first scroll draws the rows under the thumb too; later ones the row it newly meets.
        EXPECT_LE(grid->rendered.size(), step == 0 ? 6u : 3u);
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
    }
}

// A row's picture follows what it shows, not where it stands: after a first show that kept no picture
// and a one-row scroll, a whole repaint draws each row in view at most once, keeping its picture, and
// whole repaints after further scrolls render nothing: the moved rows come from their pictures, the row
// that enters kept its own. The screen matches a whole repaint each time.
TEST(TabulonRepaint, AWholeRepaintAfterAScrollKeepsTheRowsPictures)
{
    GridWindow w;
    CountingGrid* grid = &countingGridIn(w);
    Tabulon& g = *grid;
    fillGrid(g, 100, 3);
    w.settle();
    w.pass(1000);
    const EngineMaps& m = *g.maps;
    const int inView = (300 - 20) / 20;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        g.ScrollPositionY(g.ScrollPositionY() + 20);
        w.pass();
        grid->rendered.clear();
        g.repaint();
        if (step == 0) {
            std::vector<int> rows = grid->rendered;
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "a row rendered twice";
            int kept = 0;
            for (int row = 0; row < g.RowCount(); ++row)
                kept += m.rowPictureCached(g.cacheKeyOfRow(row)) ? 1 : 0;
            EXPECT_GE(kept, inView);
        } else {
            EXPECT_TRUE(grid->rendered.empty()) << grid->rendered.size() << " rows rendered";
        }
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
    }
}

// A window painted before the columns' completion is due (its timer waits 10 ms; a small window paints
// sooner) completes the columns before drawing: the completion then repaints nothing, and each row is
// drawn once.
TEST(TabulonRepaint, AFirstPaintBeforeTheColumnCompletionCompletesItAndDrawsEachRowOnce)
{
    GridWindow w;
    CountingGrid* grid = &countingGridIn(w);
    Tabulon& g = *grid;
    fillGrid(g, 100, 3);
    RepaintRecorder recorder;
    g.installEventFilter(&recorder);
    w.window.show();
    // The clock stands still: no timer of the grid runs before its first paint.
    ASSERT_TRUE(processEventsUntil([&] { return !recorder.painted.isEmpty(); }));
    EXPECT_EQ(g.timers.AddColumnCompleteTimer->Mode(), 0);
    w.pass(1000);
    expectEachRowInViewDrawnOnce(grid->rendered);
    EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
}

// Up and Down within the view, after a first show that kept no row picture: each key renders the two
// rows whose selection it changes and, at most, the one whose edge the new focus ring reaches; the row
// the last key changed, whose edge this key's repaint meets, is drawn from what that key rendered. A
// host's change to that row in between is drawn, not the picture from before it. The screen matches a
// whole repaint after every key.
TEST(TabulonRepaint, AKeyWithinTheViewRendersOnlyTheRowsItChangesAndTheRowTheRingReaches)
{
    GridWindow w;
    CountingGrid* grid = &countingGridIn(w);
    Tabulon& g = *grid;
    g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    fillGrid(g, 100, 3);
    w.settle();
    const auto point = [&](int row) {
        const Rect cell = g.Calculate_RectFromCell(row, 1, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + 10, int(cell.Top() + cell.Height() / 2)));
    };
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, point(1));
    w.pass();
    const auto key = [&](Qt::Key k) {
        grid->rendered.clear();
        QTest::keyClick(w.window.windowHandle(), k);
        QCoreApplication::processEvents();
    };
    struct Step {
        Qt::Key key;
        int focus; // the row focused after it
    };
    const Step steps[] = { { Qt::Key_Down, 2 }, { Qt::Key_Down, 3 }, { Qt::Key_Down, 4 }, { Qt::Key_Down, 5 },
        { Qt::Key_Up, 4 }, { Qt::Key_Up, 3 }, { Qt::Key_Up, 2 }, { Qt::Key_Down, 3 }, { Qt::Key_Down, 4 } };
    int previous = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to row " << s.focus);
        key(s.key);
        ASSERT_TRUE(g.Selected(s.focus) && !g.Selected(previous));
        EXPECT_LE(grid->rendered.size(), 3u);
        // The row this key left, rendered by it, and the row the one before left, rendered by that one.
        const int left = 2 * previous - s.focus;
        EXPECT_EQ(std::count(grid->rendered.begin(), grid->rendered.end(), left), 0) << "row " << left;
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
        previous = s.focus;
    }

    // The row the focus left, changed by the host: the next key's repaint meets its edge and draws it anew.
    key(Qt::Key_Down);
    ASSERT_TRUE(g.Selected(5));
    g.CellTextAt(3, 0, QStringLiteral("changed"));
    w.pass();
    key(Qt::Key_Down);
    EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
}

} // namespace
