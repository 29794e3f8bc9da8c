// User column resizing: drags of a heading's right edge in each user-resizing mode, the expressions
// written back, the two rules that undo a step, and the temporary data source of a resize with how a
// resize that never sees its release ends.
#include "EngineFixture.h"
#include "ListColumn.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Modes = tbTabulonInternals::ColumnUserResizingModes;
using Expressions = std::vector<QString>;

// An engine that is not shown, laid out exactly (no fill, no overflow reduction) unless a test says
// otherwise; ColumnResize is recorded.
struct ColumnResize : ::testing::Test {
    ColumnResize()
    {
        grid.AllowAutoHideScrollbars(true);
        grid.settings.mAllowsUnderflow = true;
        grid.settings.mAllowsOverflow = true;
        grid.ColumnResize = [this](int column) { raised.push_back(column); };
    }
    // One column per expression, minimums of 0; the control viewWidth wide.
    void columns(std::initializer_list<const char*> widths, int viewWidth = 400)
    {
        grid.resize(viewWidth, 300);
        grid.iDataSource->ColumnCount(int(widths.size()));
        int p = 0;
        for (const char* w : widths) {
            column(p).MinWidthExpression = QStringLiteral("0");
            column(p++).WidthExpression = QString::fromUtf8(w);
        }
        grid.layoutCache.CachedColumnWidths.clear();
        grid.Calculate_ColumnWidths();
    }
    TarvoTabulon::ListColumn& column(int p) { return *grid.iDataSource->Columns().at(std::size_t(p)); }
    Expressions expressions()
    {
        Expressions all;
        for (const auto& c : grid.iDataSource->Columns())
            all.push_back(c->WidthExpression);
        return all;
    }
    void drag(int column, int x)
    {
        raised.clear();
        grid.Calculate_ColumnWidthsDrag(column, x);
        EXPECT_EQ(raised, std::vector<int> { column }) << "ColumnResize once per step";
    }

    tbTabulonInternals grid;
    std::vector<int> raised;
};

TEST_F(ColumnResize, ALoneColumnIsHeldWithinItsBoundsFromItsOwnLeftEdge)
{
    struct Case {
        const char* minimum;
        const char* maximum;
        int x;
        const char* written;
    };
    // The column starts at 300: its width is x - 300, held within 50 ... 400; a minimum above the
    // maximum yields to it.
    const Case cases[] = {
        { "50", "400", 320, "50" },
        { "50", "400", 900, "400" },
        { "50", "400", 500, "200" },
        { "450", "400", 500, "400" },
        { "50", "400", -1000, "50" },
    };
    for (const Case& c : cases) {
        columns({ "300", "25%" });
        column(1).MinWidthExpression = QString::fromUtf8(c.minimum);
        column(1).MaxWidthExpression = QString::fromUtf8(c.maximum);
        drag(1, c.x);
        EXPECT_EQ(column(1).WidthExpression, QString::fromUtf8(c.written)) << c.x;
        EXPECT_EQ(column(0).WidthExpression, "300");
        EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, c.x);
    }

    // Followed only by hidden columns, a column is the last one.
    columns({ "300", "100", "80" });
    column(2).Hidden = true;
    drag(1, 420);
    EXPECT_EQ(expressions(), (Expressions { "300", "120", "80" }));
}

TEST_F(ColumnResize, ShareModeKeepsThePairsTotalAndWritesEachForm)
{
    struct Case {
        std::initializer_list<const char*> before;
        int viewWidth;
        int x; // the first column's edge
        Expressions after;
    };
    const Case cases[] = {
        // Pixels stay pixels.
        { { "100", "200", "100" }, 400, 150, { "150", "150", "100" } },
        // Shares are rewritten relative to the narrowest share column.
        { { "*", "2*", "*" }, 400, 150, { "1.50*", "1.50*", "1.00*" } },
        { { "*", "*", "*", "*" }, 400, 80, { "1.00*", "1.50*", "1.25*", "1.25*" } },
        // Percentages of the view stay percentages, with up to twelve decimals.
        { { "20%", "200", "*" }, 800, 200, { "25.00%", "160", "*" } },
        { { "20%", "200", "*" }, 900, 300, { "33.333333333333%", "80", "*" } },
        { { "20%", "200", "*" }, 800, 4, { ".50%", "356", "*" } },
        // A column without an expression takes a share.
        { { "100", "100", "", "*" }, 400, 120, { "120", "80", "*", "*" } },
    };
    for (const Case& c : cases) {
        columns(c.before, c.viewWidth);
        const std::vector<int> before = grid.ColumnWidths();
        drag(0, c.x);
        EXPECT_EQ(expressions(), c.after) << c.x;
        const std::vector<int> after = grid.ColumnWidths();
        EXPECT_EQ(after[0], c.x);
        EXPECT_EQ(after[0] + after[1], before[0] + before[1]);
    }
}

TEST_F(ColumnResize, ShareModeHoldsTheNeighbourWithinItsBounds)
{
    // The neighbour keeps its minimum of 80: the edge stops at 120.
    columns({ "100", "100", "*" });
    column(1).MinWidthExpression = QStringLiteral("80");
    drag(0, 190);
    EXPECT_EQ(expressions(), (Expressions { "120", "80", "*" }));
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 190);

    // It keeps its maximum of 150 too: the edge stops at 50.
    columns({ "100", "100", "*" });
    column(1).MaxWidthExpression = QStringLiteral("150");
    drag(0, 10);
    EXPECT_EQ(expressions(), (Expressions { "50", "150", "*" }));

    // Maximums of 50 each cannot share a pair of 200: the step is refused, so that no width above a
    // maximum is written.
    columns({ "100", "100", "*" });
    column(0).MaxWidthExpression = QStringLiteral("50");
    column(1).MaxWidthExpression = QStringLiteral("50");
    grid.columnDrag.ColumnResizeLastAcceptedX = 7;
    drag(0, 150);
    EXPECT_EQ(expressions(), (Expressions { "100", "100", "*" }));
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 7);
}

TEST_F(ColumnResize, PushModeMovesTheColumnsToTheRightAndTurnsSharesIntoPixels)
{
    grid.settings.mColumnUserResizingMode = Modes::Push;
    columns({ "*", "*", "*", "*" }, 300);
    column(3).Hidden = true;
    const std::vector<int> before = grid.ColumnWidths();
    drag(0, 150);
    EXPECT_EQ(
        expressions(), (Expressions { "150", QString::number(before[1]), QString::number(before[2]), "*" }));
    EXPECT_EQ(grid.ColumnWidths()[2], before[2]);

    // A percentage neighbour keeps its width, written against the view.
    columns({ "100", "25%", "100" }, 400);
    drag(0, 60);
    EXPECT_EQ(expressions(), (Expressions { "60", "25.00%", "100" }));
}

TEST_F(ColumnResize, AStepThatMovesAnotherColumnByMoreThanAPixelIsUndone)
{
    // Percentages are written against the whole control but laid out within the inset, so the pair's
    // total drifts as the first column's percentage grows, and the share column beside it follows.
    columns({ "20%", "100", "*" }, 500);
    grid.settings.miInset = 10;
    grid.layoutCache.CachedColumnWidths.clear();
    grid.Calculate_ColumnWidths();
    grid.columnDrag.ColumnResizeLastAcceptedX = 7;
    const Expressions before = expressions();
    const int third = grid.ColumnWidths()[2];

    // 25 pixels come to 24 within the inset: the third column gains 1, which is accepted.
    drag(0, 25);
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 25);
    EXPECT_EQ(grid.ColumnWidths()[2], third + 1);

    // 60 pixels come to 57: the third column would gain 3, and the step is undone.
    const Expressions accepted = expressions();
    drag(0, 60);
    EXPECT_EQ(expressions(), accepted);
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 25);
    EXPECT_EQ(grid.ColumnWidths()[2], third + 1);
    EXPECT_NE(accepted, before);
}

TEST_F(ColumnResize, PushWithoutUnderflowRefusesToLeaveTheViewUnfilled)
{
    grid.settings.mColumnUserResizingMode = Modes::Push;
    grid.settings.mAllowsUnderflow = false;
    grid.settings.mColumnResizingMode = tbTabulonInternals::ColumnResizingModes::Distributed;
    columns({ "100", "100", "100" }, 300);
    grid.ColumnResizingIndex(0);
    drag(0, 80);
    EXPECT_EQ(expressions(), (Expressions { "100", "100", "100" }));
    // The refused x stands as the last accepted one.
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 80);

    // Widening overflows, and the reduction takes from the columns beyond the pair: undone too, by the
    // other rule, which puts the last accepted x back.
    drag(0, 130);
    EXPECT_EQ(expressions(), (Expressions { "100", "100", "100" }));
    EXPECT_EQ(grid.columnDrag.ColumnResizeLastAcceptedX, 80);
    grid.ColumnResizingIndex(-1);
}

// Random drags in both modes over columns of every form: no expression is ever infinite or undefined,
// no written pixel width passes its column's maximum, and no column outside the pair moves by more
// than a pixel.
TEST_F(ColumnResize, RandomDragsKeepEveryInvariant)
{
    QRandomGenerator random(34);
    const char* forms[] = { "*", "2*", "0*", "", "80", "0", "15%", "0%", "1.5*" };
    for (int round = 0; round < 40; ++round) {
        grid.settings.mColumnUserResizingMode = round % 2 ? Modes::Push : Modes::Share;
        const int count = 2 + random.bounded(4);
        columns({}, 100 + random.bounded(600));
        grid.iDataSource->ColumnCount(count);
        for (int p = 0; p < count; ++p) {
            column(p).WidthExpression = QString::fromUtf8(forms[random.bounded(int(std::size(forms)))]);
            column(p).MinWidthExpression = QString::number(random.bounded(40));
            column(p).MaxWidthExpression
                = random.bounded(3) ? QString() : QString::number(random.bounded(200));
            column(p).Hidden = p > 0 && random.bounded(5) == 0;
        }
        grid.layoutCache.CachedColumnWidths.clear();
        grid.Calculate_ColumnWidths();
        for (int step = 0; step < 8; ++step) {
            const int dragged = random.bounded(count);
            if (column(dragged).Hidden)
                continue;
            const int neighbour = grid.find_nextVisibleColumn(dragged);
            // A lone last column moves the share columns before it; only a pair holds the others.
            const bool pair = neighbour != dragged && dragged != count - 1;
            std::vector<qint64> before;
            for (const auto& c : grid.iDataSource->Columns())
                before.push_back(c->WidthActual);
            const QString draggedBefore = column(dragged).WidthExpression;
            drag(dragged, random.bounded(-100, 900));
            for (int p = 0; p < count; ++p) {
                const QString& expression = column(p).WidthExpression;
                EXPECT_FALSE(expression.contains(u"inf", Qt::CaseInsensitive)) << expression.toStdString();
                EXPECT_FALSE(expression.contains(u"nan", Qt::CaseInsensitive)) << expression.toStdString();
                if (p == dragged && expression != draggedBefore && !expression.contains(u'%')
                    && !expression.contains(u'*') && column(p).MaxWidthExpression->toInt() > 0) {
                    EXPECT_LE(expression.toInt(), column(p).MaxWidthExpression->toInt());
                }
                if (pair && p != dragged && p != neighbour && !column(p).Hidden) {
                    EXPECT_LE(std::abs(column(p).WidthActual - before[std::size_t(p)]), 1);
                }
            }
        }
    }
}

// An engine whose cells measure what the test says.
struct MeasuredGrid : tbTabulonInternals {
    int measured = 0;
    int iCellTextWidth(int, int) override { return measured; }
};

TEST(ColumnFit, AColumnWidensToItsCellButNeverNarrows)
{
    struct Case {
        bool autoExpand;
        qint64 maxActual;
        qint64 widthActual;
        int measured;
        const char* written; // the expression afterwards, "*" when untouched
    };
    const Case cases[] = {
        { true, 0, 100, 250, "250" }, // no maximum
        { true, 200, 150, 250, "250" }, // the maximum decides, the measure is written
        { true, 0, 260, 250, "*" }, // fits already: never narrowed
        { true, 200, 200, 250, "*" }, // at its maximum
        { false, 0, 100, 250, "*" },
    };
    for (const Case& c : cases) {
        MeasuredGrid grid;
        grid.iDataSource->ColumnCount(2);
        TarvoTabulon::ListColumn& column = *grid.iDataSource->Column(1);
        column.AutoExpandWidth = c.autoExpand;
        column.MaxWidthActual = c.maxActual;
        column.WidthActual = c.widthActual;
        column.WidthExpression = QStringLiteral("*");
        grid.measured = c.measured;
        grid.adjustColumnForCellWidth(0, 1);
        EXPECT_EQ(column.WidthExpression, QString::fromUtf8(c.written))
            << c.maxActual << " " << c.widthActual;
    }
}

// A shown grid of 100 rows in two columns, 20 high, scrolled so that rows 30 ... 39 show, resizing on a
// temporary data source.
struct TemporarySource : ::testing::Test {
    TemporarySource()
    {
        real->AddColumn(QStringLiteral("A"));
        real->AddColumn(QStringLiteral("B"));
        for (int i = 0; i < 100; ++i)
            real->AddRow(QStringList { QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i) });
        real->Column(0)->WidthExpression = QStringLiteral("100");
        g.iSetDataSource(real);
        g.iDefaultRowHeight(20);
        g.settings.mUseTempDataSourceForColumnResize = true;
        w.settle();
        g.ScrollPositionY(600);
        QCoreApplication::processEvents();
    }
    void start()
    {
        g.ColumnResizingIndex(0);
        g.columnDrag.ColumnResizeLastAcceptedX = -1;
    }

    GridWindow w { 300, 200 };
    ProbeGrid& g = *w.grid;
    std::shared_ptr<tbDataSource> real = std::make_shared<tbDataSource>();
};

TEST_F(TemporarySource, HoldsTheRowsInViewAndGivesTheWidthsAndCellsBack)
{
    const auto heldColumn = real->Column(0);
    start();
    ASSERT_NE(g.iDataSource, real);
    EXPECT_EQ(g.columnDrag.DataSourceTempStorageForResizing, real);
    tbDataSource& standIn = *g.iDataSource;
    EXPECT_EQ(standIn.Count(), 100);
    EXPECT_EQ(standIn.CellText(29, 0), "a29"); // one row above the view
    EXPECT_EQ(standIn.CellText(39, 1), "b39");
    EXPECT_EQ(standIn.CellText(20, 0), "");
    EXPECT_EQ(standIn.CellText(80, 0), "");
    // The host's reads through the grid reach its own table, far from the view too.
    EXPECT_EQ(g.iCell(80, 0), "a80");
    EXPECT_EQ(g.iCellValue(20, 1, QVariant()), QVariant(QStringLiteral("b20")));
    EXPECT_NE(g.iDataSource, real) << "reads leave the stand-in bound";

    g.Calculate_ColumnWidthsDrag(0, 140);
    EXPECT_EQ(real->Column(0)->WidthExpression, "140");

    // Cells written through the grid meanwhile, in view and far from it, and one the host wrote into
    // its own data source, which the stand-in's stale copy must not overwrite.
    g.iCell(32, 1, true, QStringLiteral("written in view"));
    g.iCell(90, 0, true, QStringLiteral("written far away"));
    real->CellValueAssign(33, 0, QStringLiteral("the host's own"));
    g.ColumnResizingIndex(-1);

    EXPECT_EQ(g.iDataSource, real);
    EXPECT_EQ(g.columnDrag.DataSourceTempStorageForResizing, nullptr);
    EXPECT_EQ(g.ColumnResizingIndex(), -1);
    EXPECT_EQ(real->CellText(32, 1), "written in view");
    EXPECT_EQ(real->CellText(90, 0), "written far away");
    EXPECT_EQ(real->CellText(33, 0), "the host's own");
    EXPECT_EQ(real->CellText(31, 0), "a31");
    EXPECT_EQ(real->CellText(50, 1), "b50");
    // The columns are the ones the host held, with the new width.
    EXPECT_EQ(real->Column(0), heldColumn);
    EXPECT_EQ(heldColumn->WidthExpression, "140");
    EXPECT_EQ(real->Columns().size(), 2u);
}

TEST_F(TemporarySource, AResizeWithoutItsReleaseEndsCleanly)
{
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        { "focus lost", [&] { g.Event_FocusLost(); } },
        { "new press", [&] { g.Event_MouseDown(5, 5); } },
        { "window closed",
            [&] {
                w.view.window.close();
                QCoreApplication::processEvents();
            } },
    };
    for (const Case& c : cases) {
        start();
        g.Calculate_ColumnWidthsDrag(0, 130);
        g.iCell(35, 0, true, QString::fromUtf8(c.what));
        c.interrupt();
        EXPECT_EQ(g.iDataSource, real) << c.what;
        EXPECT_EQ(g.ColumnResizingIndex(), -1) << c.what;
        EXPECT_EQ(g.columnDrag.DataSourceTempStorageForResizing, nullptr) << c.what;
        EXPECT_EQ(real->Column(0)->WidthExpression, "130") << c.what;
        EXPECT_EQ(real->CellText(35, 0), c.what);
        real->Column(0)->WidthExpression = QStringLiteral("100");
    }
}

// Rows added, inserted and removed and cells written through the grid while resizes run, each often
// the first change on a fresh stand-in, against a plain list of the rows' texts.
TEST_F(TemporarySource, RowsAndCellsChangedDuringResizesReachTheRealDataSource)
{
    std::vector<QStringList> reference;
    for (int i = 0; i < 100; ++i)
        reference.push_back({ QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i) });
    const auto check = [&](int step) {
        ASSERT_EQ(g.iDataSource, real) << step;
        ASSERT_EQ(real->Count(), int(reference.size())) << step;
        for (int row = 0; row < int(reference.size()); ++row) {
            for (int column = 0; column < 2; ++column) {
                ASSERT_EQ(real->CellText(row, column), reference[std::size_t(row)][column])
                    << "step " << step << " row " << row << " column " << column;
            }
        }
    };
    QRandomGenerator random(34);
    for (int step = 0; step < 300; ++step) {
        if (g.ColumnResizingIndex() < 0 || random.bounded(2) == 0) {
            g.ColumnResizingIndex(-1);
            start();
        }
        if (random.bounded(4) == 0)
            g.Calculate_ColumnWidthsDrag(0, 60 + random.bounded(120));
        const int count = int(reference.size());
        const QString text = QStringLiteral("s%1").arg(step);
        switch (random.bounded(count > 0 ? 5 : 2)) {
        case 0:
            g.iAddRow(QStringList { text, text + u'b' });
            reference.push_back({ text, text + u'b' });
            break;
        case 1: {
            const int row = random.bounded(count + 1);
            g.iInsertRow(row, QStringList { text, text + u'b' }, 0);
            reference.insert(reference.begin() + row, QStringList { text, text + u'b' });
            break;
        }
        case 2: {
            const int row = random.bounded(count);
            g.iRemoveRow(row);
            reference.erase(reference.begin() + row);
            break;
        }
        default: {
            // Rows in view and far from it alike.
            const int row = random.bounded(count);
            const int column = random.bounded(2);
            g.iCell(row, column, true, text);
            reference[std::size_t(row)][column] = text;
        }
        }
        if (random.bounded(8) == 0) {
            g.endColumnResize();
            check(step);
        }
    }
    g.endColumnResize();
    check(300);
    g.iDeleteAllRows();
    start();
    g.iAddRow(QStringList { QStringLiteral("x"), QStringLiteral("y") });
    g.endColumnResize();
    reference = { { QStringLiteral("x"), QStringLiteral("y") } };
    check(301);
}

// Each write through the grid during a resize lands in the real data source at once, and the resize goes
// on there.
TEST_F(TemporarySource, MarksWrittenDuringAResizeReachTheRealDataSource)
{
    real->RowHeight(35, 30);
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> landed;
    };
    const Color red = Color(0x00FF0000);
    const Case cases[] = {
        { "row height", [&] { g.iRowHeight(90, 44); }, [&] { return real->RowHeight(90) == 44; } },
        { "row selected", [&] { g.iSelected(90, true); }, [&] { return real->Selected(90); } },
        { "row hidden", [&] { g.iRowHidden(35, true); }, [&] { return real->RowHidden(35, false); } },
        { "row colour, far from the view", [&] { g.iRowBackgroundColor(95, red); },
            [&] { return real->RowBackgroundColor(95) == red; } },
        { "row tag", [&] { g.iRowTag(34, 7); }, [&] { return real->RowTag(34) == QVariant(7); } },
        { "cell colour", [&] { g.iCellBackgroundColor(90, 1, red); },
            [&] { return real->CellBackgroundColor(90, 1) == red; } },
        { "cell border", [&] { g.iCellBorderTop(90, 1, tbTabulonInternals::BorderStyles::ThickSolid); },
            [&] { return real->CellBorderTop(90, 1) == tbTabulonInternals::BorderStyles::ThickSolid; } },
        { "cell frame colour", [&] { g.iCellBorderColorAt(33, 0, red); },
            [&] { return real->CellBorderColorAt(33, 0, Colors::Unset) == red; } },
        { "borders cleared",
            [&] {
                real->CellBorderLeft(34, 0, tbTabulonInternals::BorderStyles::ThinSolid);
                g.iClearBorders();
            },
            [&] { return !real->HasCellBorders(); } },
        { "cell bold", [&] { g.iCellBold(33, 1, true); }, [&] { return real->CellBold(33, 1); } },
        { "cell font", [&] { g.iCellFont(91, 1, QStringLiteral("Serif")); },
            [&] { return real->CellFont(91, 1) == "Serif"; } },
        { "cell height", [&] { g.iCellHeight(33, 0, false, 61); },
            [&] { return real->CellHeight(33, 0) == 61; } },
        { "cell cleared", [&] { g.iCell(32, 0, true, QVariant()); },
            [&] { return real->CellText(32, 0).isEmpty(); } },
        { "focused cell",
            [&] {
                g.FocusedCell(Pair { 91, 1 });
            },
            [&] {
                return g.FocusedCell() == std::optional<Pair>(Pair { 91, 1 });
            } },
        { "folder", [&] { g.iRowIsFolder(36, true); }, [&] { return real->isFolder(36); } },
        { "sort",
            [&] {
                g.iSortColumn(1);
                g.iColumnSortDirection(1, tbTabulonInternals::SortDirections::Descending);
                g.iSort();
            },
            [&] { return real->CellText(0, 1) == "b99"; } },
        { "locked rows", [&] { g.iLockedRowCount(2); }, [&] { return real->LockedRowCount == 2; } },
    };
    for (const Case& c : cases) {
        start();
        ASSERT_NE(g.iDataSource, real) << c.what;
        c.write();
        EXPECT_TRUE(c.landed()) << c.what;
        EXPECT_EQ(g.ColumnResizingIndex(), 0) << c.what << ": the resize goes on";
        EXPECT_EQ(g.columnDrag.DataSourceTempStorageForResizing, nullptr) << c.what;
        g.Calculate_ColumnWidthsDrag(0, 120);
        g.ColumnResizingIndex(-1);
        EXPECT_TRUE(c.landed()) << c.what;
        EXPECT_EQ(real->Column(0)->WidthExpression, "120") << c.what;
        real->Column(0)->WidthExpression = QStringLiteral("100");
    }
}

// The row tops summed from the stand-in's blank rows, and those the real data source dropped meanwhile,
// are summed again from the real rows once it is bound again.
TEST_F(TemporarySource, RowTopsAreTheRealRowsAfterAResize)
{
    for (int i = 100; i < 3000; ++i)
        real->AddRow(QStringLiteral("a%1").arg(i));
    for (int row = 1000; row < 3000; ++row)
        real->RowHeight(row, 50);
    g.iRowHidden(5, true);
    const auto realTop = [&](int row) {
        qint64 top = g.RowTop(0, true);
        for (int r = 0; r < row; ++r)
            top += real->RowHidden(r, false) ? 0 : real->RowHeight(r);
        return top;
    };
    g.reset_rowtops(1);
    start();
    EXPECT_NE(g.RowTop(2900, true), realTop(2900)) << "summed from the stand-in's rows";
    g.ColumnResizingIndex(-1);
    EXPECT_EQ(g.RowTop(2900, true), realTop(2900));

    // The host shows its hidden row meanwhile, straight in its own data source.
    start();
    real->UnhideAllRows();
    g.ColumnResizingIndex(-1);
    EXPECT_EQ(g.RowTop(2900, true), realTop(2900));
}

TEST_F(TemporarySource, ADataSourceBoundDuringTheResizeStays)
{
    start();
    auto other = std::make_shared<tbDataSource>();
    g.iSetDataSource(other);
    g.ColumnResizingIndex(-1);
    EXPECT_EQ(g.iDataSource, other);
    EXPECT_EQ(g.columnDrag.DataSourceTempStorageForResizing, nullptr);

    // Without the setting, or with a stand-in already bound, a start only stores the column.
    g.settings.mUseTempDataSourceForColumnResize = false;
    g.ColumnResizingIndex(1);
    EXPECT_EQ(g.iDataSource, other);
    EXPECT_EQ(g.ColumnResizingIndex(), 1);
    g.ColumnResizingIndex(-1);
}

} // namespace
