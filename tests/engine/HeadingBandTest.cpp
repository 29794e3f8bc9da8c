// The heading band: its height and space in content and view pixels, what assigning the height and the
// offset re-lays out, the measured height's floor, and the translucent header's place.
#include "EngineFixture.h"
#include "NativeVisualEffectView.h"

#include <gtest/gtest.h>

namespace {

struct Heading {
    Heading()
    {
        fillRows(*grid->iDataSource, 3);
        grid->resetProbes();
    }
    void zoom(double z)
    {
        grid->zoomState.mZoom = z;
        grid->lZoom = z;
    }

    FakeClock clock;
    WindowedGrid view;
    ProbeGrid* grid = view.grid;
};

TEST(HeadingBand, HeightAndSpace)
{
    struct Case {
        const char* name;
        bool hasHeading;
        int height; // -1: the default
        int offset;
        bool automatic;
        int measured; // miDynHeadingHeight
        double zoom;
        int headingHeight, space, zoomedSpace;
    } cases[] = {
        { "no heading, an offset", false, 30, 5, false, 0, 1, 0, 5, 5 },
        { "the default height", true, -1, 0, false, 0, 1.5, 20, 20, 30 },
        { "zoom truncated", true, 22, 0, false, 0, 1.1, 22, 22, 24 },
        { "offset above the heading", true, 22, 4, false, 0, 2, 22, 26, 52 },
        { "measured taller", true, 20, 0, true, 32, 1, 32, 32, 32 },
        { "measured lower: the host's height", true, 20, 0, true, 18, 1, 20, 20, 20 },
        { "measured, automatic off", true, 20, 0, false, 32, 1, 20, 20, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heading h;
        ProbeGrid& grid = *h.grid;
        grid.header.miHasHeading = c.hasHeading;
        grid.header.miAutomaticHeaderHeight = c.automatic;
        grid.layoutCache.miDynHeadingHeight = c.measured;
        grid.iHeadingHeight(c.height);
        grid.iHeaderOffset(c.offset);
        h.zoom(c.zoom);
        EXPECT_EQ(grid.iHeadingHeight(), c.headingHeight);
        EXPECT_EQ(grid.Calculate_HeadingSpace(false), c.space);
        EXPECT_EQ(grid.Calculate_HeadingSpace(true), c.zoomedSpace);
    }
}

TEST(HeadingBand, AssigningTheHeightAndTheOffset)
{
    Heading h;
    ProbeGrid& grid = *h.grid;
    grid.header.miHasHeading = true;
    grid.iHeadingHeight(24);
    EXPECT_EQ(grid.Calculate_HeadingSpace(false), 24);
    grid.iLockedRowCount(1);
    EXPECT_EQ(grid.Calculate_LockedRowSpace(false), 20);

    // The same height again: nothing re-laid out, nothing made stale.
    grid.resetProbes();
    grid.iHeadingHeight(24);
    EXPECT_EQ(grid.refreshes, 0);
    EXPECT_EQ(grid.layoutCache.headingspace, 24);
    EXPECT_EQ(grid.layoutCache.lockedrowspace, 20);

    grid.iHeadingHeight(30);
    EXPECT_EQ(grid.Calculate_HeadingSpace(false), 30);
    EXPECT_EQ(grid.layoutCache.lockedrowspace, -1);
    // The offset reaches the band at once, and rows in the view move down with it.
    const int before = grid.RowTopDisplay(2);
    grid.iHeaderOffset(6);
    EXPECT_EQ(grid.Calculate_HeadingSpace(false), 36);
    EXPECT_EQ(grid.RowTopDisplay(2), before + 6);
}

TEST(HeadingBand, MeasuredHeightNeverFallsBelowTheHostsAndHoldsThePadding)
{
    Heading h;
    ProbeGrid& grid = *h.grid;
    grid.header.miHasHeading = true;
    grid.header.miAutomaticHeaderHeight = true;
    grid.iHeadingHeight(20);
    grid.header.mHeadingTextPadding = -1;
    grid.settings.miCellPadding = 12;
    grid.AdjustHeadingHeight();
    // Whatever the texts need, the padding lies on both sides of them.
    EXPECT_GE(grid.layoutCache.miDynHeadingHeight, 24);
    EXPECT_EQ(grid.iHeadingHeight(), grid.layoutCache.miDynHeadingHeight);
    EXPECT_EQ(grid.Calculate_HeadingSpace(false), grid.iHeadingHeight());

    // Nothing is measured while the automatic height or the heading is off.
    grid.layoutCache.miDynHeadingHeight = 0;
    grid.header.miAutomaticHeaderHeight = false;
    grid.AdjustHeadingHeight();
    EXPECT_EQ(grid.layoutCache.miDynHeadingHeight, 0);
}

TEST(HeadingBand, TranslucentHeaderCoversTheHeadingUnderTheOffset)
{
    Heading h;
    ProbeGrid& grid = *h.grid;
    auto* effect = new NativeVisualEffectView(Rect(0, 0, 1, 1));
    effect->setParent(&grid);
    grid.windowState.MyVibrantView = effect;
    grid.header.miHasHeading = true;
    grid.header.iStaticHeader = true;
    grid.mbounds = TarvoGeometry::DoubleRect(0, -40, 250, 5000);
    grid.iHeadingHeight(20);
    grid.iHeaderOffset(5);

    grid.AdjustVibrantHeader();
    EXPECT_EQ(effect->frame(), Rect(0, 5, 250, 20));
    h.zoom(2);
    grid.AdjustVibrantHeader();
    EXPECT_EQ(effect->frame(), Rect(0, 10, 250, 40));
    // Hidden while a column is dragged, back afterwards.
    grid.columnDrag.ColumnDraggingIndex = 1;
    grid.AdjustVibrantHeader();
    EXPECT_EQ(effect->frame().Height(), 0);
    grid.columnDrag.ColumnDraggingIndex = -1;
    grid.AdjustVibrantHeader();
    EXPECT_EQ(effect->frame().Height(), 40);
}

} // namespace
