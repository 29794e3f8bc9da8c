// What a host reads of a grid's geometry right after the rows of its table changed, through a grid or on
// the table itself: the scroll range, whether the grid scrolls, and the end a scroll reaches are the
// table's as it is now, before the grid's deferred work has run, as a fresh grid bound to it answers.
#include "ControlFixture.h"

#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <string>

namespace geometryasitis {

constexpr int kRows = 20;

// Two grids side by side over one table of kRows rows, and the place of a fresh grid.
struct TwoGrids {
    TwoGrids()
    {
        a.setGeometry(0, 0, 200, 300);
        b.setGeometry(200, 0, 200, 300);
        a.HasHeading(true);
        b.HasHeading(true);
        a.AddColumn(QStringLiteral("Name"), QString());
        for (int r = 0; r < kRows; ++r)
            a.AddRow(QStringList { QStringLiteral("row %1").arg(r) });
        table = a.DataSource();
        b.DataSource(table);
        w.settle();
    }
    // What a fresh grid in B's place answers once it has settled, scrolled as far down as it goes first
    // when asked to.
    struct Answer {
        int height = 0;
        bool scrolls = false;
        double top = 0;
    };
    Answer fresh(bool scrolledToEnd)
    {
        Tabulon f(&w.window);
        f.setGeometry(400, 0, 200, 300);
        f.HasHeading(true);
        f.DataSource(table);
        f.show();
        processEventsUntil([&] { return f.isOpen; });
        for (int i = 0; i < 100 && f.hasDeferredWork(); ++i)
            w.pass(20);
        if (scrolledToEnd)
            f.ScrollPositionY(1e7);
        return { f.ScrollingLayerHeight(), f.CanScrollVertical(), f.ScrollPositionY() };
    }

    GridWindow w { 600, 300 };
    Tabulon& a = *w.grid;
    Tabulon& b = *new Tabulon(&w.window);
    std::shared_ptr<tbDataSource> table;
};

struct Change {
    const char* name;
    std::function<void(TwoGrids&)> make;
};

QVariantList rowsOfTexts(int count)
{
    QVariantList rows;
    for (int r = 0; r < count; ++r)
        rows << QVariant(QVariantList { QStringLiteral("added %1").arg(r) });
    return rows;
}

const Change kChanges[] = {
    { "30_rows_added_through_A",
        [](TwoGrids& t) {
            for (int r = 0; r < 30; ++r)
                t.a.AddRow(QStringList { QStringLiteral("added %1").arg(r) });
        } },
    { "200_rows_added_through_A", [](TwoGrids& t) { t.a.AddRows(rowsOfTexts(200), {}); } },
    { "200_rows_added_on_the_table", [](TwoGrids& t) { t.table->AddRows(rowsOfTexts(200), {}); } },
    { "rows_removed_through_A",
        [](TwoGrids& t) {
            for (int r = 0; r < 12; ++r)
                t.a.RemoveRowAt(0);
        } },
    { "rows_removed_on_the_table",
        [](TwoGrids& t) {
            for (int r = 0; r < 12; ++r)
                t.table->RemoveRow(0);
        } },
    { "rows_hidden_by_B",
        [](TwoGrids& t) {
            for (int r = 0; r < 12; ++r)
                t.b.RowHiddenAt(r, true);
        } },
    { "a_row_taken_out_of_RowIDs", [](TwoGrids& t) { t.table->RowIDs.remove(3); } },
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

class TabulonGeometryAsItIs : public ::testing::TestWithParam<Change> { };

// Right after the change, with no turn of the loop: each grid's scroll range and whether it scrolls are a
// fresh grid's.
TEST_P(TabulonGeometryAsItIs, TheRangeIsTheTablesAsItIsNow)
{
    TwoGrids t;
    GetParam().make(t);
    const int heights[] = { t.a.ScrollingLayerHeight(), t.b.ScrollingLayerHeight() };
    const bool scrolls[] = { t.a.CanScrollVertical(), t.b.CanScrollVertical() };
    const TwoGrids::Answer fresh = t.fresh(false);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(heights[g], fresh.height) << "grid " << "AB"[g];
        EXPECT_EQ(scrolls[g], fresh.scrolls) << "grid " << "AB"[g];
    }
}

// Right after the change, each grid scrolled past the end: it stops at the end a fresh grid reaches, and
// stays there once its deferred work has run.
TEST_P(TabulonGeometryAsItIs, AScrollPastTheEndReachesTheNewEnd)
{
    TwoGrids t;
    GetParam().make(t);
    t.a.ScrollPositionY(1e7);
    t.b.ScrollPositionY(1e7);
    const double right[] = { t.a.ScrollPositionY(), t.b.ScrollPositionY() };
    const TwoGrids::Answer fresh = t.fresh(true);
    const double settled[] = { t.a.ScrollPositionY(), t.b.ScrollPositionY() };
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(right[g], fresh.top) << "grid " << "AB"[g] << " at once";
        EXPECT_EQ(settled[g], fresh.top) << "grid " << "AB"[g] << " once settled";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TabulonGeometryAsItIs, ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace geometryasitis
