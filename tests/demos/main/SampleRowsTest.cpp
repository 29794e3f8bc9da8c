/*
 * Checks what the demo's row generators write and the settings the grid has after opening. Much of
 * the generated data varies, so a table gives the kind of value expected in each column, and a
 * helper tests a cell by its type and range instead of an exact value. The same table runs both
 * generators with the on-demand box off and on. Further tests cover generating without data, a
 * column added while the thread runs, and the designer settings.
 */
#include "DemoFixture.h"
#include "ListColumn.h"

#include <QDateTime>

namespace {
enum class Kind { Running, Fraction, Choice, Number, Date, DateText, Colour, None };

// Whether the value is what a generated cell of that kind holds.
bool holds(const QVariant& value, Kind kind, int runningNumber)
{
    // Types are compared as well as values because QVariant converts freely: a text "3" would also
    // pass toInt() and the range check.
    switch (kind) {
    case Kind::Running:
        return value == runningNumber;
    // The range is half open: 0 is allowed, 1 is not.
    case Kind::Fraction:
        return value.metaType() == QMetaType::fromType<double>() && value.toDouble() >= 0
            && value.toDouble() < 1;
    case Kind::Choice:
        return value.metaType() == QMetaType::fromType<int>() && value.toInt() >= 0 && value.toInt() <= 3;
    case Kind::Number:
        return value.metaType() == QMetaType::fromType<int>() && value.toInt() >= 0 && value.toInt() < 10000;
    case Kind::Date: {
        // Seconds from the value to now, so a date in the future gives a negative age and fails.
        const qint64 age = value.toDateTime().secsTo(QDateTime::currentDateTime());
        return value.metaType() == QMetaType::fromType<QDateTime>() && age >= 0 && age <= 100001;
    }
    case Kind::DateText:
        // QDate rejects text that is not an ISO date as well as impossible days such as a 30
        // February.
        return value.metaType() == QMetaType::fromType<QString>()
            && QDate::fromString(value.toString(), Qt::ISODate).isValid();
    case Kind::Colour:
        return value.metaType() == QMetaType::fromType<Color>() && value.value<Color>().Value() == 1
            && value.value<Color>().Saturation() >= 0.49;
    case Kind::None:
        return !value.isValid();
    }
    return false;
}
} // namespace

TEST_F(DemoTest, GeneratedValuesFollowTheColumnTypesAndTheColourHeading)
{
    // Column 3 headed "color" in lower case gets colours too.
    grid().ColumnAttributesAt(3)->Heading = QStringLiteral("color");
    // The generators are held as member pointers, so one loop can call either of them. The kinds
    // are listed in column order.
    struct Case {
        const char* name;
        void (DemoWindow::*generate)(int, bool);
        bool onDemand;
        std::array<Kind, 6> kinds;
    } cases[] = {
        { "rows", &DemoWindow::AddRows, false,
            { Kind::Running, Kind::Fraction, Kind::Choice, Kind::Colour, Kind::Date, Kind::Colour } },
        { "arrays", &DemoWindow::AddRowsArray, false,
            { Kind::Running, Kind::Fraction, Kind::Choice, Kind::Colour, Kind::DateText, Kind::Colour } },
        // On demand, rows come from the data source: AddRows only raises the count.
        { "rows on demand", &DemoWindow::AddRows, true,
            { Kind::None, Kind::None, Kind::None, Kind::None, Kind::None, Kind::None } },
        { "arrays on demand", &DemoWindow::AddRowsArray, true,
            { Kind::Running, Kind::Fraction, Kind::Choice, Kind::Colour, Kind::DateText, Kind::Colour } },
    };
    // Column 5 is headed with a capital and column 3 in lower case, so the Colour entries at both
    // places show that case does not matter.
    grid().ColumnAttributesAt(5)->Heading = QStringLiteral("Color");
    // The generators read the box; the source it swaps in is the panel's business (tested there).
    window->OptionWindow->OptionPane1()->onDemandCheckbox->ValueChanged = nullptr;
    for (const Case& c : cases) {
        // Emptying the grid makes rows 0 to 5 exactly those of the two calls below.
        window->PushButton4->Press();
        window->OptionWindow->OptionPane1()->onDemandCheckbox->Value(c.onDemand);
        // The running number restarts at 1 with every call.
        for (int call = 0; call < 2; ++call)
            (window->*c.generate)(3, true);
        ASSERT_EQ(rows(), 6) << c.name;
        for (int row = 0; row < 6; ++row) {
            // With 3 rows per call, rows 0 to 2 expect running numbers 1 to 3, and row 3 expects 3
            // % 3 + 1 = 1 again.
            for (int column = 0; column < 6; ++column)
                EXPECT_TRUE(holds(grid().CellValueAt(row, column, {}), c.kinds[column], row % 3 + 1))
                    << c.name << " row " << row << " column " << column;
        }
    }
}

TEST_F(DemoTest, WithoutDataTheGeneratorsOnlyRaiseTheCountAndShowTheirProgress)
{
    // A count of zero adds no row but still reports the end.
    window->AddRows(0, true);
    EXPECT_EQ(window->Label8->Text(), "Done");
    window->AddRows(5, false);
    window->AddRowsArray(5, false);
    // The small "d" comes from AddRowsArray, so this also shows that the second call wrote the
    // label after the first.
    EXPECT_EQ(window->Label8->Text(), "done");
    EXPECT_EQ(rows(), 110);
    // Rows 100 to 104 come from AddRows and 105 to 109 from AddRowsArray, so this reads the first
    // row of the second batch.
    EXPECT_FALSE(grid().CellValueAt(105, 0, {}).isValid());
}

TEST_F(DemoTest, TheThreadsValueListFollowsColumnsAddedDuringItsRun)
{
    window->mCount = 2000;
    window->fromThreadCheckbox1->Value(true);
    window->PushButton2->Press();
    clock.advance(1);
    // The new column gets index 6 while the batch is under way. A value list still sized for six
    // columns would leave that cell without a value in the last row, 2099.
    grid().AddColumn(QStringLiteral("Extra"), QString());
    for (int ms = 0; ms < 10; ++ms)
        clock.advance(1);
    EXPECT_EQ(rows(), 2100);
    EXPECT_TRUE(grid().CellValueAt(2099, 6, {}).isValid());
}

TEST_F(DemoTest, TheDesignerSettingsLeaveThisState)
{
    Tabulon& g = grid();
    // The six designer columns are made at opening, after the column defaults: each is 150 wide.
    EXPECT_EQ(g.ColumnWidths(), "150,150,150,150,150,150");
    EXPECT_EQ(g.iDefaultColumnWidth(), "150");
    EXPECT_EQ(g.iDefaultMinColumnWidth(), "50");
    EXPECT_TRUE(g.settings.IRequiresSelection);
    EXPECT_TRUE(g.settings.iAccessColumnsByInsertionOrder);
    EXPECT_EQ(g.MinZoom, 0.5);
    EXPECT_EQ(g.MaxZoom, 2.0);
    EXPECT_EQ(g.ScrollwheelDuration, 0.2);
    EXPECT_FALSE(g.settings.mGridlinePaintEnabled);
    EXPECT_FALSE(g.UsesSystemColors());
    EXPECT_EQ(g.ListBackgroundColorB(), Color(0x00DDDDDDu));
    // Opening gave the empty separators their defaults.
    EXPECT_EQ(g.settings.mCopyDelimiter, "\t");
    EXPECT_EQ(g.settings.mCopyLineBreak, "\r\n");
}
