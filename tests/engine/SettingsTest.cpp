// Grid-wide settings: the value each reads back, and exactly the redraw each assignment asks for.
#include "DataSource.h"
#include "ListColumn.h"
#include "RedrawEffects.h"
#include "TextShaping.h"

#include <gtest/gtest.h>

namespace {

using Grid = tbTabulonInternals;

// Each case makes one assignment, reads the setting back through the same grid and names the
// redraw expected of it, so a setter that stores its value but asks for too much or too little
// drawing fails as well.
TEST_F(RedrawEffects, GeneralSettings)
{
    // The readers return whether the value is the expected one, not the value itself, so that
    // flags, numbers, enumerations and names fit one table. A setting that is switched off is
    // therefore read negated, as with iColumnsResizable.
    const SettingCase cases[] = {
        { "iAutomaticCheckBoxes", [](ProbeGrid& g) { g.iAutomaticCheckBoxes(true); },
            [](ProbeGrid& g) { return g.iAutomaticCheckBoxes(); }, Redraw::Nothing },
        { "iCellPadding", [](ProbeGrid& g) { g.iCellPadding(5); },
            [](ProbeGrid& g) { return g.iCellPadding() == 5; }, Redraw::Rerender },
        { "iColumnsResizable", [](ProbeGrid& g) { g.iColumnsResizable(false); },
            [](ProbeGrid& g) { return !g.iColumnsResizable(); }, Redraw::Nothing },
        { "iDragDelay", [](ProbeGrid& g) { g.iDragDelay(1.5); },
            [](ProbeGrid& g) { return g.iDragDelay() == 1.5; }, Redraw::Nothing },
        { "iEraseBackground", [](ProbeGrid& g) { g.iEraseBackground(true); },
            [](ProbeGrid& g) { return g.iEraseBackground(); }, Redraw::Refresh },
        { "iFontSize", [](ProbeGrid& g) { g.iFontSize(15); },
            [](ProbeGrid& g) { return g.iFontSize() == 15; }, Redraw::Rerender },
        { "iGridLinesHorizontal",
            [](ProbeGrid& g) { g.iGridLinesHorizontal(Grid::BorderStyles::ThinDotted); },
            [](ProbeGrid& g) { return g.iGridLinesHorizontal() == Grid::BorderStyles::ThinDotted; },
            Redraw::GridH },
        { "iGridLinesVertical", [](ProbeGrid& g) { g.iGridLinesVertical(Grid::BorderStyles::None); },
            [](ProbeGrid& g) { return g.iGridLinesVertical() == Grid::BorderStyles::None; }, Redraw::GridV },
        // The rows have no folder: the request disagrees with them, repaints, and still reads False.
        { "iHierarchical True", [](ProbeGrid& g) { g.iHierarchical(true); },
            [](ProbeGrid& g) { return !g.iHierarchical(); }, Redraw::Everything },
        { "iHierarchical False", [](ProbeGrid& g) { g.iHierarchical(false); },
            [](ProbeGrid& g) { return !g.iHierarchical(); }, Redraw::Nothing },
        { "iPaintEmptyRows", [](ProbeGrid& g) { g.iPaintEmptyRows(true); },
            [](ProbeGrid& g) { return g.iPaintEmptyRows(); }, Redraw::Refresh },
        { "iTextBold", [](ProbeGrid& g) { g.iTextBold(true); }, [](ProbeGrid& g) { return g.iTextBold(); },
            Redraw::AllCells },
        { "iTextFont", [](ProbeGrid& g) { g.iTextFont(QStringLiteral("DejaVu Serif")); },
            [](ProbeGrid& g) { return g.iTextFont() == QStringLiteral("DejaVu Serif"); }, Redraw::AllCells },
        // The empty name stands for the platform font.
        { "iTextFont empty", [](ProbeGrid& g) { g.iTextFont(QString()); },
            [](ProbeGrid& g) { return g.iTextFont() == QStringLiteral("System"); }, Redraw::AllCells },
        { "iTextItalic", [](ProbeGrid& g) { g.iTextItalic(true); },
            [](ProbeGrid& g) { return g.iTextItalic(); }, Redraw::AllCells },
        { "iTextWrapMode", [](ProbeGrid& g) { g.iTextWrapMode(Grid::TextWrapModes::Wrap); },
            [](ProbeGrid& g) { return g.iTextWrapMode() == Grid::TextWrapModes::Wrap; }, Redraw::AllCells },
        { "iUsesAlternatingRowColors", [](ProbeGrid& g) { g.iUsesAlternatingRowColors(true); },
            [](ProbeGrid& g) { return g.iUsesAlternatingRowColors(); }, Redraw::AllCells },
        { "iVerticalAlignment", [](ProbeGrid& g) { g.iVerticalAlignment(Grid::Alignments::Top); },
            [](ProbeGrid& g) { return g.iVerticalAlignment() == Grid::Alignments::Top; }, Redraw::AllCells },
        { "SystemFont", [](ProbeGrid& g) { g.SystemFont(QStringLiteral("DejaVu Sans Mono")); },
            [](ProbeGrid& g) { return g.SystemFont() == QStringLiteral("DejaVu Sans Mono"); },
            Redraw::Nothing },
    };
    for (const SettingCase& c : cases)
        check(c);
}

// The grid here stands alone without a window, so the defaults have to be readable before anything
// is opened.
TEST(Settings, DefaultsStandForThePlatformFontAndSize)
{
    tbTabulonInternals grid;
    // The platform size is cut to a whole number before it is compared: 10.5 would count as 10,
    // both for SystemFontSize and for the grid's default.
    const int systemSize = int(systemFontSize());
    EXPECT_EQ(tbTabulonInternals::SystemFontSize(), systemSize);
    EXPECT_EQ(grid.iFontSize(), double(systemSize));
    EXPECT_EQ(grid.iTextFont(), QStringLiteral("System"));
    // Before opening nothing is redrawn and nothing fails.
    grid.iFontSize(18.5);
    // An assigned size keeps its fraction, unlike the default, which is a whole number.
    EXPECT_EQ(grid.iFontSize(), 18.5);
}

// Delays are given in seconds and the timers count milliseconds: 1.5 becomes 1500 and 0.25 becomes
// 250. The drag delay goes to HoldingTimer, the edit delay to HoveringTimer.
TEST(Settings, DelaysBecomeTimerPeriods)
{
    tbTabulonInternals grid;
    // Only this timer is started, and before the delays are set, so that one running and one
    // stopped timer each receive a new period.
    grid.timers.HoldingTimer->Mode(1);
    grid.iDragDelay(1.5);
    grid.iEditDelay(0.25);
    EXPECT_EQ(grid.timers.HoldingTimer->Period(), 1500.0);
    EXPECT_EQ(grid.timers.HoveringTimer->Period(), 250.0);
    // A running timer keeps running with its new period; a stopped one stays stopped.
    EXPECT_EQ(grid.timers.HoldingTimer->Mode(), 1);
    EXPECT_EQ(grid.timers.HoveringTimer->Mode(), 0);
}

TEST(Settings, SwitchingTheSelectionModeClearsTheSelectionOnce)
{
    tbTabulonInternals grid;
    fillRows(*grid.iDataSource, 4);
    int changes = 0;
    grid.SelectionChanged = [&changes] { ++changes; };
    // Selected directly in the data source. The counter is reset afterwards so that it holds only
    // what the mode assignments raise.
    grid.iDataSource->Selected(1, true);
    changes = 0;

    // The grid starts with row selection, so this assigns the mode it already has: row 1 must stay
    // selected and nothing may be notified.
    grid.iCellSelectionMode(false);
    EXPECT_EQ(grid.iDataSource->SelectedRows(false), QList<int> { 1 });
    EXPECT_EQ(changes, 0);

    grid.iCellSelectionMode(true);
    EXPECT_TRUE(grid.iCellSelectionMode());
    EXPECT_TRUE(grid.iDataSource->SelectedRows(false).isEmpty());
    EXPECT_EQ(changes, 1);

    // The way back starts from a selected cell instead of a row, because a selection of either
    // kind has to go when the mode changes.
    grid.iDataSource->Selected(2, 0, true);
    changes = 0;
    grid.iCellSelectionMode(false);
    EXPECT_TRUE(grid.iDataSource->SelectedCells().isEmpty());
    EXPECT_EQ(changes, 1);
}

// The comparisons are by identity: repeated reads give the same column, while another grid and the
// library-wide defaults each have a different one.
TEST(Settings, TheTemplateColumnIsTheGridsOwn)
{
    tbTabulonInternals grid, other;
    const auto first = grid.iColumnDefaults();
    EXPECT_EQ(grid.iColumnDefaults(), first);
    EXPECT_NE(other.iColumnDefaults(), first);
    EXPECT_NE(TarvoTabulon::ListColumn::defaults(), first);

    grid.iColumnDefaults(nullptr);
    const auto fresh = grid.iColumnDefaults();
    // Checked before the inequality, since a null result would differ from the first column too
    // and pass it.
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
}

// The column count grows in two steps around the assignment: column 0 exists before it and keeps
// True, column 1 is made after it and gets False.
TEST(Settings, ResizableReachesOnlyColumnsMadeAfterwards)
{
    tbTabulonInternals grid;
    grid.iColumnCount(1);
    grid.iColumnsResizable(false);
    grid.iColumnCount(2);
    const auto& columns = grid.iDataSource->Columns();
    EXPECT_TRUE(columns[0]->UserResizable);
    EXPECT_FALSE(columns[1]->UserResizable);
    // The library-wide defaults stay resizable, so the assignment has not reached beyond this
    // grid's own template.
    EXPECT_TRUE(TarvoTabulon::ListColumn::defaults()->UserResizable);
}

TEST(Settings, GridsSharingADataSourceShareAutomaticCheckBoxes)
{
    tbTabulonInternals a, b;
    // The source is shared before the assignment. The second grid is given no value of its own, so
    // what it reads can only have come by way of the first.
    b.iSetDataSource(a.iDataSource);
    a.iAutomaticCheckBoxes(true);
    EXPECT_TRUE(b.iAutomaticCheckBoxes());
}

TEST(Settings, ParentForDragRedrawsTheRowsThatGainAndLoseTheHighlight)
{
    GridWindow w;
    ProbeGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 10);
    grid.ParentForDrag(5);
    EXPECT_EQ(grid.ParentForDrag(), -1); // not open: not even stored

    w.settle();
    // All ten rows are cached first, so that a queue of two shows that the other eight were left
    // alone.
    for (int row = 0; row < 10; ++row)
        grid.cacheRow(row);
    // From -1, no row, to 5 only row 5 gains the highlight; from 5 to 7 row 5 loses it and row 7
    // gains it. Row 5 is affected twice but queued once, which leaves two entries.
    grid.ParentForDrag(5);
    grid.ParentForDrag(7);
    EXPECT_EQ(grid.ParentForDrag(), 7);
    const auto& queued = grid.maps->InvalidRows;
    EXPECT_EQ(queued.size(), 2u);
    // The queue holds row IDs and not row indexes, so each index is translated before the lookup.
    EXPECT_TRUE(queued.contains(grid.iDataSource->RowID(5)));
    EXPECT_TRUE(queued.contains(grid.iDataSource->RowID(7)));
}

} // namespace
