// A batch of columns (a count set, columns removed) through a grid or on the table shown by two grids:
// each grid measures its heading a few times for the batch, however many columns it holds (where the
// heading is next read, as its completion and the new width read it), not once a column.
#include "ControlFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace columnbatch {

struct Batch {
    const char* name;
    std::function<void(Tabulon& a, tbDataSource& table)> make;
};

void PrintTo(const Batch& b, std::ostream* os)
{
    *os << b.name;
}

const Batch kBatches[] = {
    { "300_columns_counted_on_the_table", [](Tabulon&, tbDataSource& table) { table.ColumnCount(303); } },
    { "300_columns_counted_through_A", [](Tabulon& a, tbDataSource&) { a.ColumnCount(303); } },
    { "300_columns_added_on_the_table",
        [](Tabulon&, tbDataSource& table) {
            for (int c = 0; c < 300; ++c)
                table.AddColumn(QStringLiteral("Added %1").arg(c));
        } },
    { "columns_removed_on_the_table",
        [](Tabulon&, tbDataSource& table) {
            table.ColumnCount(303);
            table.ColumnCount(3);
        } },
};

class TabulonColumnBatch : public ::testing::TestWithParam<Batch> { };

TEST_P(TabulonColumnBatch, EachGridMeasuresItsHeadingAFewTimesNotOnceAColumn)
{
    GridWindow w(600, 300);
    Tabulon& a = *w.grid;
    Tabulon& b = *new Tabulon(&w.window);
    a.setGeometry(0, 0, 300, 300);
    b.setGeometry(300, 0, 300, 300);
    for (Tabulon* g : { &a, &b }) {
        g->HasHeading(true);
        g->AutomaticHeaderHeight(true);
    }
    for (const char* heading : { "One", "Two", "Three" })
        a.AddColumn(QString::fromLatin1(heading), QString());
    for (int r = 0; r < 5; ++r)
        a.AddRow(QStringList { QStringLiteral("row %1").arg(r) });
    const std::shared_ptr<tbDataSource> table = a.DataSource();
    b.DataSource(table);
    w.settle();
    const int before[] = { a.layoutCache.headingMeasures, b.layoutCache.headingMeasures };
    GetParam().make(a, *table);
    w.passAll();
    EXPECT_LE(a.layoutCache.headingMeasures - before[0], 10) << "grid A";
    EXPECT_LE(b.layoutCache.headingMeasures - before[1], 10) << "grid B";
    EXPECT_EQ(b.ColumnCount(), table->ColumnCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, TabulonColumnBatch, ::testing::ValuesIn(kBatches),
    [](const ::testing::TestParamInfo<Batch>& info) { return std::string(info.param.name); });

} // namespace columnbatch
