// The animation frames on the test clock: the easing curves, a cell growing to a new height (also when
// it changes course half way), the gap of dragged rows and a folder's rows sliding, each ending in the
// state the change reaches without animation.
#include "ModelFixture.h"

#include <QCoreApplication>

namespace {

TEST(Easing, CurvesAtTheirKnownPoints)
{
    struct Case {
        double t;
        double quartic;
        double quadratic;
    };
    const Case cases[] {
        { 0, 0, 0 },
        { 0.25, 0.03125, 0.125 },
        { 0.5, 0.5, 0.5 },
        { 0.75, 0.96875, 0.875 },
        { 1, 1, 1 },
        { 1.25, 0.96875, 0.875 }, // past the end the curves turn back ...
        { 1.5, 0.5, 0.5 },
        { 1.6, 1, 0.28 }, // ... until they leave 0 ... 1
        { 1.8, 1, 1 },
        { -1, 8, 2 }, // the first half is not limited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(tbTabulonInternals::Calculate_EaseInOut(c.t, 1), c.quartic, 1e-12);
        EXPECT_NEAR(tbTabulonInternals::Calculate_EaseInOutShort(c.t, 1), c.quadratic, 1e-12);
    }
    // Units cancel: microseconds as well as seconds.
    EXPECT_DOUBLE_EQ(tbTabulonInternals::Calculate_EaseInOut(250000, 1000000), 0.03125);
}

struct Animations : ModelGrid {
    Animations()
        : ModelGrid(40, 2)
    {
        g.iCellHeight(1, 0, false, 20);
        g.iCellHeight(3, 1, false, 20);
        g.iCellHeight(5, 0, false, 20);
        w.clock.advance(10);
        QCoreApplication::processEvents();
        g.resetProbes();
    }
    // Moves the test clock to t microseconds after start, letting the refresh passes due meanwhile run.
    // Their frames may come first: a frame at a given time sets the same progress whatever ran before,
    // and a test steps an animation itself only while it is still running.
    void at(double start, double t)
    {
        w.clock.advanceMicroseconds(start + t - w.clock.microseconds());
        QCoreApplication::processEvents();
    }
    // One cell-height frame at t, with the rows it queued.
    int heightAt(double start, double t, int row, int column)
    {
        at(start, t);
        g.maps->InvalidRows.clear();
        cacheAll();
        g.HandleTimer_CellHeightAnimation();
        return ds().CellHeight(row, column);
    }
    // Starts the folder animation as a click on the disclosure triangle of row 1 does.
    double startFolder(double seconds)
    {
        g.settings.mFolderAnimationDuration = seconds;
        auto& a = g.animation;
        a.FolderAnimationRow = 1;
        a.FolderAnimationStartRow = 2;
        a.FolderAnimationEndRow = 4;
        a.FolderAnimationExpanding = true;
        a.FolderAnimationMax = 60;
        a.FolderAnimationpercent = 0;
        a.FolderAnimationStartTime = w.clock.microseconds();
        a.FolderAnimationTimer = true;
        return a.FolderAnimationStartTime;
    }
};

TEST_F(Animations, CellHeightEasesToItsDestination)
{
    const double start = w.clock.microseconds();
    g.iCellHeight(1, 0, true, 60);
    EXPECT_TRUE(g.animation.CellHeightAnimationTimer);
    EXPECT_EQ(ds().CellHeight(1, 0), 20);
    struct Frame {
        double t;
        int height;
    };
    // 20 + Trunc(40 x eased progress).
    const Frame frames[] { { 0, 20 }, { 30000, 21 }, { 50000, 25 }, { 100000, 40 }, { 150000, 55 },
        { 199000, 59 } };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.t);
        EXPECT_EQ(heightAt(start, f.t, 1, 0), f.height);
        EXPECT_TRUE(queued(1));
    }
    // The frame that ends the record does not clear the flag yet; the next one does, and then no
    // further frame is asked for.
    g.maps->CellHeightAnimatingDict.begin()->second.StartTime -= 2000;
    g.HandleTimer_CellHeightAnimation();
    EXPECT_EQ(ds().CellHeight(1, 0), 60);
    EXPECT_TRUE(g.maps->CellHeightAnimatingDict.empty());
    EXPECT_TRUE(g.animation.CellHeightAnimationTimer);
    EXPECT_FALSE(g.Event_doPreRender());
    EXPECT_FALSE(g.animation.CellHeightAnimationTimer);

    // The end state is that of the same change made at once.
    g.iCellHeight(5, 0, false, 60);
    EXPECT_EQ(g.iCellHeight(1, 0), g.iCellHeight(5, 0));
    EXPECT_EQ(g.Calculate_RectFromCell(1, 0, false, false).height(),
        g.Calculate_RectFromCell(5, 0, false, false).height());
}

TEST_F(Animations, ChangesInTheMiddleOfAnAnimation)
{
    // Turned back half way: the new animation starts from the height reached.
    double start = w.clock.microseconds();
    g.iCellHeight(1, 0, true, 60);
    EXPECT_EQ(heightAt(start, 100000, 1, 0), 40);
    start = w.clock.microseconds();
    g.iCellHeight(1, 0, true, 30);
    EXPECT_EQ(heightAt(start, 50000, 1, 0), 38); // Trunc(40 - 10 x 0.125)
    EXPECT_EQ(heightAt(start, 100000, 1, 0), 35);
    EXPECT_EQ(heightAt(start, 200001, 1, 0), 30);

    // A height set at once half way, even the height the cell shows then, is where the cell stays.
    for (const int set : { 50, 40 }) {
        SCOPED_TRACE(set);
        start = w.clock.microseconds();
        g.iCellHeight(1, 0, false, 20);
        g.iCellHeight(1, 0, true, 60);
        EXPECT_EQ(heightAt(start, 100000, 1, 0), 40);
        g.iCellHeight(1, 0, false, set);
        at(start, 400000);
        EXPECT_EQ(ds().CellHeight(1, 0), set);
        EXPECT_TRUE(g.maps->CellHeightAnimatingDict.empty());
    }
}

TEST_F(Animations, TwoCellsRunSideBySideAndEndApart)
{
    const double start = w.clock.microseconds();
    g.iCellHeight(1, 0, true, 60);
    at(start, 100000);
    g.iCellHeight(3, 1, true, 40);
    EXPECT_EQ(heightAt(start, 150000, 1, 0), 55);
    EXPECT_TRUE(queued(1));
    EXPECT_TRUE(queued(3));
    EXPECT_EQ(ds().CellHeight(3, 1), 22); // Trunc(20 + 20 x 0.125)
    heightAt(start, 200001, 1, 0);
    EXPECT_EQ(ds().CellHeight(1, 0), 60);
    EXPECT_EQ(g.maps->CellHeightAnimatingDict.size(), 1u);
    EXPECT_EQ(heightAt(start, 300001, 3, 1), 40);
    EXPECT_TRUE(g.maps->CellHeightAnimatingDict.empty());
}

TEST_F(Animations, RefreshPassesStepTheFramesUntilTheEnd)
{
    g.iCellHeight(1, 0, true, 60);
    for (int i = 0; i < 100 && g.animation.CellHeightAnimationTimer; ++i)
        w.pass();
    EXPECT_FALSE(g.animation.CellHeightAnimationTimer);
    EXPECT_EQ(ds().CellHeight(1, 0), 60);
    // No frame is asked for once the animation is over.
    w.pass();
    const int before = g.refreshes + g.invalidations;
    w.clock.advance(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.refreshes + g.invalidations, before);
}

TEST_F(Animations, DragGapOpensAndWaitsWithoutATarget)
{
    g.settings.manimationDuration = 0.2;
    auto& a = g.animation;
    g.rowDrag.DragReordering = true;
    g.rowDrag.DropInsertionAfterRow = 3;
    const double start = w.clock.microseconds();
    a.DragRowAnimationStartTime = start;
    a.DragRowAnimationOffset = 1;
    a.DragRowAnimationPercent = 0;
    a.DragRowAnimationTimer = true;
    at(start, 50000);
    g.HandleTimer_DragRowAnimation();
    EXPECT_DOUBLE_EQ(a.DragRowAnimationPercent, 0.03125);
    at(start, 100000);
    g.HandleTimer_DragRowAnimation();
    EXPECT_DOUBLE_EQ(a.DragRowAnimationPercent, 0.5);
    at(start, 200000);
    g.HandleTimer_DragRowAnimation();
    EXPECT_FALSE(a.DragRowAnimationTimer);
    EXPECT_EQ(a.DragRowAnimationPercent, 1);

    // No drop target: complete, and the frames go on until the drag ends.
    a.DragRowAnimationTimer = true;
    a.DragRowAnimationPercent = 0;
    g.rowDrag.DropInsertionAfterRow = -2;
    for (int frame = 0; frame < 3; ++frame) {
        g.resetProbes();
        EXPECT_TRUE(g.Event_doPreRender());
        EXPECT_EQ(a.DragRowAnimationPercent, 1);
        EXPECT_EQ(g.invalidations, 1);
    }
    g.rowDrag.DragReordering = false;
    EXPECT_FALSE(g.Event_doPreRender());
}

TEST_F(Animations, FolderEndsPastNinetyNinePercentInItsIdleState)
{
    const double start = startFolder(1);
    struct Frame {
        double t;
        double percent;
    };
    const Frame frames[] { { 250000, 0.03125 }, { 500000, 0.5 }, { 750000, 0.96875 }, { 800000, 0.9872 } };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.t);
        at(start, f.t);
        g.HandleTimer_FolderAnimation();
        EXPECT_NEAR(g.animation.FolderAnimationpercent, f.percent, 1e-9);
        EXPECT_TRUE(g.animation.FolderAnimationTimer);
        EXPECT_EQ(g.animation.FolderAnimationStartRow, 2);
    }
    at(start, 820000);
    if (g.animation.FolderAnimationTimer)
        g.HandleTimer_FolderAnimation();
    const auto& a = g.animation;
    EXPECT_FALSE(a.FolderAnimationTimer);
    EXPECT_EQ(a.FolderAnimationpercent, 1);
    EXPECT_EQ(a.FolderAnimationStartTime, -1);
    EXPECT_EQ(a.FolderAnimationStartRow, -1);
    EXPECT_EQ(a.FolderAnimationEndRow, -1);
    EXPECT_EQ(a.FolderAnimationMax, 0);
    EXPECT_EQ(a.ChildRowsImage, nullptr);
    EXPECT_FALSE(g.Event_doPreRender());

    // A duration of 0 ends at the first frame.
    startFolder(0);
    g.HandleTimer_FolderAnimation();
    EXPECT_FALSE(a.FolderAnimationTimer);
}

TEST_F(Animations, FolderFramesBringTheFirstRowAfterTheFolderBack)
{
    for (const double t : { 100000.0, 2000000.0 }) { // stepping, then ending
        SCOPED_TRACE(t);
        g.animation.FolderAnimationTimer = false;
        g.AdjustScrollingLayerSize();
        g.ScrollPositionY(300);
        QCoreApplication::processEvents();
        ASSERT_GT(g.ScrollPositionY(), double(g.RowTop(2, true)));
        const double start = startFolder(1);
        at(start, t);
        if (g.animation.FolderAnimationTimer)
            g.HandleTimer_FolderAnimation();
        EXPECT_EQ(g.ScrollPositionY(), double(g.RowTop(2, true)));
    }
}

} // namespace
