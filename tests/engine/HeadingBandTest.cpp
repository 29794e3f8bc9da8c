// The heading band: its height and space in content and view pixels, what assigning the height and the
// offset re-lays out, the measured height's floor, and the translucent header's place.
#include "EngineFixture.h"
#include "ListColumn.h"
#include "NativeVisualEffectView.h"
#include "TextShaping.h"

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

// One column whose heading wraps when narrow, laid out at the widths a test gives it.
struct MeasuredHeading : Heading {
    MeasuredHeading()
    {
        grid->header.miHasHeading = true;
        grid->header.miAutomaticHeaderHeight = true;
        grid->header.mHeadingTextPadding = 2;
        grid->settings.mAllowsUnderflow = true;
        grid->iHeadingHeight(20);
        column()->Heading = text;
        textWidth = grid->Calculate_CellTextWidth(text, QStringLiteral("System"), false, false, size);
        oneLine = grid->Calculate_CellTextHeight(text, 10000, QStringLiteral("System"), false, false, size);
    }
    std::shared_ptr<TarvoTabulon::ListColumn> column() { return grid->iDataSource->Column(0); }
    // The heading's height once the column is width pixels wide: the new widths measure it again.
    int heightAt(int width)
    {
        column()->WidthExpression = QString::number(width);
        grid->layoutCache.CachedColumnWidths.clear();
        grid->Calculate_ColumnWidths();
        EXPECT_EQ(column()->WidthActual, width);
        return grid->iHeadingHeight();
    }

    const QString text = QStringLiteral("Quarterly revenue by region");
    const int size = int(systemFontSize());
    int textWidth = 0;
    int oneLine = 0;
};

TEST(HeadingBand, MeasuredHeightFollowsWrappedHeadingTexts)
{
    MeasuredHeading h;
    // Room for the text and its padding on both sides: one line.
    const int roomy = h.textWidth + 2 * 2 + 10;
    const int oneLine = std::max(20, h.oneLine + 4);
    EXPECT_EQ(h.heightAt(roomy), oneLine);
    // Wrapped in a narrow column it grows; widened again it shrinks back.
    const int wrapped = h.heightAt(h.textWidth / 2);
    EXPECT_GT(wrapped, oneLine);
    EXPECT_EQ(h.grid->Calculate_HeadingSpace(false), wrapped);
    EXPECT_EQ(h.heightAt(roomy), oneLine);
    // Never below the host's height.
    h.grid->iHeadingHeight(wrapped + 10);
    EXPECT_EQ(h.heightAt(h.textWidth / 2), wrapped + 10);
}

// A hidden column shows no heading, so its text, which has no width to go in, makes the band no taller.
TEST(HeadingBand, AHiddenColumnsHeadingIsNotMeasured)
{
    MeasuredHeading h;
    const int oneLine = h.heightAt(h.textWidth + 2 * 2 + 10);
    h.column()->Hidden = true;
    h.grid->layoutCache.CachedColumnWidths.clear();
    h.grid->Calculate_ColumnWidths();
    ASSERT_EQ(h.column()->WidthActual, 0);
    h.grid->AdjustHeadingHeight();
    EXPECT_LE(h.grid->iHeadingHeight(), oneLine);
    h.column()->Hidden = false;
    EXPECT_GT(h.heightAt(h.textWidth / 2), oneLine) << "shown again and narrow, it wraps";
}

TEST(HeadingBand, SortIndicatorAndCheckAllBoxTakeRoomFromTheHeading)
{
    using Enums = TarvoTabulon::TabulonEnumerations;
    struct Case {
        const char* name;
        bool sorted;
        Enums::SortTypes sorting;
        bool checkAll;
        bool wraps;
    } cases[] = {
        { "plain", false, Enums::SortTypes::Sortable, false, false },
        { "sort column", true, Enums::SortTypes::Sortable, false, true },
        { "sort column that is not sortable", true, Enums::SortTypes::NotSortable, false, false },
        { "check-all box", false, Enums::SortTypes::Sortable, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredHeading h;
        h.grid->sorting.mSortColumn = SourceColumn(c.sorted ? 0 : -1);
        h.column()->HeadingType = c.sorting;
        h.column()->Type = c.checkAll ? Enums::CellTypes::CheckBox : Enums::CellTypes::Default;
        h.column()->HasCheckAllCheckBox = c.checkAll;
        h.grid->layoutCache.CBSize = 14; // the box takes 14 + the padding + 2 at zoom 1
        // 10 pixels to spare: less than either takes.
        const int height = h.heightAt(h.textWidth + 2 * 2 + 10);
        EXPECT_EQ(height > std::max(20, h.oneLine + 4), c.wraps);
    }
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
