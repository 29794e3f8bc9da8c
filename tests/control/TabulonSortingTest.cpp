// Sorting as a user meets it, by clicks on the headings of a shown grid: equal rows keep their order in
// either direction, PressHeader is a click from code, and what is sorted, what the grid reports and
// what the heading shows agree when the columns change under the sort (a new load, a removed column).
#include "Database.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "TimerTVK.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TarvoTabulon::Tabulon;
using Directions = Tabulon::SortDirections;

class SortingGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(420, 300);
        grid.HasHeading(true);
    }
    void show()
    {
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, patienceMilliseconds));
    }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < grid.RowCount(); ++r)
            texts << grid.CellTextAt(r, c);
        return texts;
    }
    QPoint headingCentre(int c)
    {
        return { grid.CalculateRectForCellAt(0, c).toQRectF().center().toPoint().x(),
            grid.HeaderHeight() / 2 };
    }
    // QTest stamps each click a double-click interval after the one before, so two never make a double
    // click.
    void click(QPoint at) { QTest::mouseClick(&grid, Qt::LeftButton, {}, at); }
    // The completion of rows added or loaded (which sorts them) has run.
    bool completed()
    {
        return QTest::qWaitFor(
            [this] {
                return grid.timers.AddRowCompleteTimer->Mode() == 0
                    && grid.timers.AddColumnCompleteTimer->Mode() == 0;
            },
            patienceMilliseconds);
    }
    // The heading band as a whole repaint draws it.
    QImage heading() { return grid.grab().toImage().copy(0, 0, grid.width(), grid.HeaderHeight()); }

    Tabulon grid;
};

TEST_F(SortingGrid, HeadingClicksKeepEqualRowsInTheirOrderBothWays)
{
    grid.AddColumn("id", "id");
    grid.AddColumn("customer", "customer");
    const QStringList customers { "Bo", "Ann", "Ann", "Cy", "Ann", "Bo" };
    for (int i = 0; i < customers.size(); ++i)
        grid.AddRow(QString::number(i + 1), customers[i]);
    show();

    click(headingCentre(1));
    EXPECT_EQ(column(0), (QStringList { "2", "3", "5", "1", "6", "4" })) << "ascending";
    click(headingCentre(1));
    EXPECT_EQ(column(0), (QStringList { "4", "1", "6", "2", "3", "5" })) << "descending";
    // Sorted by id, descending, and then by customer again (in its direction), rows of one customer
    // stay in the order of their ids.
    click(headingCentre(0));
    click(headingCentre(0));
    click(headingCentre(1));
    EXPECT_EQ(column(0), (QStringList { "4", "6", "1", "5", "3", "2" }));
}

TEST_F(SortingGrid, PressHeaderIsAClickFromCode)
{
    // The same steps, clicked on one grid and pressed from code on another, sort both alike.
    Tabulon pressed;
    const QStringList customers { "Bo", "Ann", "Cy", "Ann" };
    for (Tabulon* g : { &grid, &pressed }) {
        g->HasHeading(true);
        g->AddColumn("id", "id");
        g->AddColumn("customer", "customer");
        g->AddColumn("note", "note");
        for (int i = 0; i < customers.size(); ++i)
            g->AddRow(QString::number(i + 1), customers[i], QString::number(i % 2));
        g->ColumnSortTypeAt(2, Tabulon::SortTypes::NotSortable);
    }
    pressed.resize(420, 300);
    pressed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pressed, patienceMilliseconds));
    show();
    QStringList heard;
    pressed.HeaderPressed = [&](int column) {
        heard << QString::number(column);
        return false;
    };

    // A column's first press sorts ascending, the next turns it; column 2 does not sort; a column given
    // a direction sorts that way.
    const std::pair<int, const char*> steps[] = { { 1, "2\n4\n1\n3" }, { 1, "3\n1\n2\n4" },
        { 0, "1\n2\n3\n4" }, { 2, "1\n2\n3\n4" }, { 1, "3\n1\n2\n4" } };
    for (const auto& [c, ids] : steps) {
        SCOPED_TRACE(c);
        click(headingCentre(c));
        pressed.PressHeader(c);
        EXPECT_EQ(pressed.CellTextAt(-1, 0), ids);
        EXPECT_EQ(grid.CellTextAt(-1, 0), ids);
        EXPECT_EQ(pressed.SortColumn(), grid.SortColumn());
        EXPECT_EQ(pressed.SortDesending(), grid.SortDesending());
    }
    EXPECT_EQ(heard, (QStringList { "1", "1", "0", "2", "1" }));

    // A handler that answers True keeps the press from sorting, as it keeps a click.
    pressed.HeaderPressed = [](int) { return true; };
    pressed.PressHeader(0);
    EXPECT_EQ(pressed.SortColumn(), 1);
    EXPECT_EQ(pressed.CellTextAt(-1, 0), "3\n1\n2\n4");
}

// Two tables of one SQLite file, as a viewer opens them one after another.
QString writeOrders(QTemporaryDir& folder)
{
    const QString file = folder.filePath("orders.sqlite");
    SQLiteDatabase db(file);
    db.CreateDatabase();
    db.ExecuteSQL("CREATE TABLE orders (id INTEGER, customer TEXT, quantity INTEGER)");
    const char* const names[] = { "Farah D.", "Bo", "Ann", "Eve", "Cy", "Dan" };
    for (int i = 0; i < 6; ++i)
        db.ExecuteSQL("INSERT INTO orders VALUES (?, ?, ?)", { i + 1, QString(names[i]), 10 - i });
    db.ExecuteSQL("CREATE TABLE products (id INTEGER, product TEXT)");
    for (int i = 0; i < 6; ++i)
        db.ExecuteSQL("INSERT INTO products VALUES (?, ?)", { i + 1, QString("Product %1").arg(6 - i) });
    return file;
}

TEST_F(SortingGrid, ANewLoadComesInItsOwnOrderUnderPlainHeadings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SQLiteDatabase db(writeOrders(folder));
    db.ReadOnly(true);
    db.Connect();
    const auto load = [&](const char* table) {
        grid.ColumnCount(0);
        grid.LoadFromDB(db.SelectSQL(QString("SELECT * FROM %1").arg(table)));
        // The rows' completion, which would sort them, runs once the load is done.
        ASSERT_TRUE(completed());
    };
    load("products");
    show();
    grid.setFocus();
    QTest::mouseMove(&grid, QPoint(200, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }, patienceMilliseconds));
    const QImage plain = heading();

    load("orders");
    click(headingCentre(1));
    ASSERT_EQ(grid.CellTextAt(-1, 0), "3\n2\n5\n6\n4\n1") << "sorted by customer";
    QTest::mouseMove(&grid, QPoint(200, 200));

    load("products");
    EXPECT_EQ(grid.CellTextAt(-1, 0), "1\n2\n3\n4\n5\n6") << "the rows in the order of the records";
    EXPECT_EQ(grid.SortColumn(), -1);
    EXPECT_FALSE(grid.SortDesending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return heading() == plain; }, patienceMilliseconds))
        << "the heading shows no sort";

    // Loaded again, the rows keep the order the records give them.
    load("orders");
    EXPECT_EQ(grid.CellTextAt(-1, 0), "1\n2\n3\n4\n5\n6");
}

TEST_F(SortingGrid, TheSortColumnFollowsItsColumnAndGoesWithIt)
{
    grid.AddColumn("id", "id");
    grid.AddColumn("customer", "customer");
    grid.AddColumn("quantity", "quantity");
    const QStringList customers { "Bo", "Ann", "Cy" };
    for (int i = 0; i < customers.size(); ++i)
        grid.AddRow(QString::number(i + 1), customers[i], QString::number(i));
    show();
    click(headingCentre(1));
    ASSERT_EQ(grid.SortColumn(), 1);

    grid.RemoveColumnAt(0);
    EXPECT_EQ(grid.SortColumn(), 0) << "the customer column moved to 0";
    grid.AddColumnAt(-1, "first");
    EXPECT_EQ(grid.SortColumn(), 1);
    grid.AddRow(QString(), "Al", "7");
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.CellTextAt(0, 1) == "Al"; }, patienceMilliseconds))
        << "added rows are sorted by the customer";

    grid.RemoveColumnAt(1);
    EXPECT_EQ(grid.SortColumn(), -1) << "its column is gone";
    grid.AddRow(QString(), "0");
    ASSERT_TRUE(completed());
    EXPECT_EQ(grid.CellTextAt(grid.RowCount() - 1, 1), "0") << "nothing sorts the rows now";
}

} // namespace
