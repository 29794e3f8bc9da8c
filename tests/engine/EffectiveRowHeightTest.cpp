// The height a row really needs: stored heights raised to the cells' own, and, when fitting for
// printing, the height of its texts and containers in the given widths, spans included.
#include "EngineFixture.h"
#include "ListColumn.h"
#include "editing/CellContainer.h"

#include <gtest/gtest.h>

namespace {

using Ints = std::vector<int>;

// An engine that is not shown, 300 wide, over three columns and four rows.
struct EffectiveRowHeight : ::testing::Test {
    EffectiveRowHeight()
    {
        grid.resize(300, 200);
        ds().ColumnCount(3);
        for (int row = 0; row < 4; ++row)
            ds().AddRow(QStringList { "a", "b", "c" });
    }
    tbDataSource& ds() { return *grid.iDataSource; }
    int stored(int row) { return grid.EffectiveRowHeight(row, false, {}, {}, -1); }
    int fitted(int row, const Ints& columns, const Ints& widths, int width = -1)
    {
        return grid.EffectiveRowHeight(row, true, columns, widths, width);
    }
    // A text that wraps over several lines in a narrow cell.
    void longText(int row, int column)
    {
        ds().CellValueAssign(row, column, QStringLiteral("one two three four five six seven eight nine ten"));
        ds().CellTextWrapMode(row, column, tbTabulonInternals::TextWrapModes::Wrap);
    }

    tbTabulonInternals grid;
};

TEST_F(EffectiveRowHeight, WithoutFittingTheStoredHeightsAnswer)
{
    ds().isGroup(3, true);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(stored(row), ds().DefaultRowHeight()) << row;

    ds().RowHeight(0, 40);
    ds().RowHeight(1, 40);
    ds().CellHeight(0, 0, 30);
    ds().CellHeight(0, 2, 55);
    ds().CellHeight(1, 0, 30);
    ds().CellHeight(1, 1, 35);
    EXPECT_EQ(stored(0), 55);
    EXPECT_EQ(stored(1), 40);
    // A row without cell heights of its own answers its own height.
    ds().RowHeight(2, 33);
    EXPECT_EQ(stored(2), 33);
}

TEST_F(EffectiveRowHeight, FittingMeasuresContentFromTheDefaultHeight)
{
    // Control cells need 15, or the default height when that is more.
    ds().CellType(0, 1, tbTabulonInternals::CellTypes::Progress);
    ds().DefaultRowHeight(10);
    EXPECT_EQ(fitted(0, { 1 }, { 100 }), 15);
    ds().DefaultRowHeight(22);
    EXPECT_EQ(fitted(0, { 1 }, { 100 }), 22);

    // A short text in a row whose own height is 60: the row's own height is no floor.
    ds().RowHeight(1, 60);
    EXPECT_EQ(fitted(1, { 0, 1, 2 }, { 100, 100, 100 }), 22);

    // A wrapped text needs more in a narrower cell.
    longText(2, 0);
    const int wide = fitted(2, { 0 }, { 280 });
    const int narrow = fitted(2, { 0 }, { 60 });
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(narrow, grid.iCellTextHeight(2, 0, 60 - 2 * enginestate::textInset(grid.iCellPadding())));
}

TEST_F(EffectiveRowHeight, ASpanningCellIsMeasuredInTheWidthsItCovers)
{
    longText(0, 0);
    ds().ColumnSpan(0, 0, 3);
    const int padding = enginestate::textInset(grid.iCellPadding()); // as on paper
    EXPECT_EQ(fitted(0, { 0, 1, 2 }, { 40, 40, 40 }), grid.iCellTextHeight(0, 0, 120 - 2 * padding));
    // The span reaches past the widths given: only those that exist count.
    EXPECT_EQ(fitted(0, { 0, 1 }, { 40, 40 }), grid.iCellTextHeight(0, 0, 80 - 2 * padding));
    // No columns and no widths: every column, in the plain split of the control's width.
    ds().ColumnSpan(0, 0, 1);
    const Ints split = grid.Calculate_ColumnWidths(Ints { 0, 1, 2 }, 300);
    EXPECT_EQ(fitted(0, {}, {}), fitted(0, { 0, 1, 2 }, split));
    EXPECT_EQ(
        fitted(0, {}, {}, 120), fitted(0, { 0, 1, 2 }, grid.Calculate_ColumnWidths(Ints { 0, 1, 2 }, 120)));
    EXPECT_GT(fitted(0, {}, {}, 120), fitted(0, {}, {}));
}

// A container with a print height, serving another cell at another width (live, or shared by its
// column): measured for the cell, it is filled for it, given the cell's width and asked through
// SetPrintHeight; afterwards it serves its own cell at its own width again, also when a handler throws.
TEST_F(EffectiveRowHeight, AContainerIsAskedForItsPrintHeightAndGetsItsCellBack)
{
    const auto container = std::make_unique<TarvoTabulon::CellContainer>();
    container->HasPrintHeight = true;
    container->Row = 3;
    container->Column = 2;
    container->Width(77);
    ds().CellContainer(1, 1, container.get());
    longText(1, 1);
    struct Seen {
        int row = -1, column = -1, width = -1, passed = -1, populated = 0;
        bool populating = false;
    } seen;
    grid.PopulateCell = [&](TarvoTabulon::CellContainer* c) {
        seen.row = c->Row;
        seen.column = c->Column;
        seen.populating = grid.editing.PopulatingContainer;
    };
    container->PopulateValues = [&] { return ++seen.populated, false; };
    int answer = 64;
    container->SetPrintHeight = [&](int& height, int width) {
        seen.width = container->Width();
        seen.passed = height;
        if (width != seen.width)
            throw std::logic_error("asked at another width than its own");
        if (answer < 0)
            throw std::runtime_error("the handler failed");
        height = answer;
    };
    const auto expectRestored = [&](const char* what) {
        EXPECT_EQ(container->Row, 3) << what;
        EXPECT_EQ(container->Column, 2) << what;
        EXPECT_EQ(container->Width(), 77) << what;
        EXPECT_FALSE(grid.editing.PopulatingContainer) << what;
    };

    EXPECT_EQ(fitted(1, { 0, 1, 2 }, { 50, 60, 70 }), 64);
    EXPECT_EQ(seen.row, 1);
    EXPECT_EQ(seen.column, 1);
    EXPECT_TRUE(seen.populating);
    EXPECT_EQ(seen.populated, 1);
    EXPECT_EQ(seen.width, 60);
    EXPECT_EQ(seen.passed, ds().DefaultRowHeight()) << "the height found so far";
    expectRestored("measured");

    // Less than the other cells need leaves the row at their height; the cell's text is not measured.
    answer = 5;
    EXPECT_EQ(fitted(1, { 0, 1, 2 }, { 50, 60, 70 }), ds().DefaultRowHeight());

    answer = -1;
    EXPECT_THROW(fitted(1, { 0, 1, 2 }, { 50, 60, 70 }), std::runtime_error);
    expectRestored("a handler threw");

    // Without a print height the container adds nothing and is not filled.
    container->HasPrintHeight = false;
    seen = {};
    EXPECT_EQ(fitted(1, { 0, 1, 2 }, { 50, 60, 70 }), ds().DefaultRowHeight());
    EXPECT_EQ(seen.populated, 0);
    EXPECT_EQ(seen.row, -1);
}

} // namespace
