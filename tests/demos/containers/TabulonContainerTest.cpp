// The nested grid in a cell, on a shown outer grid: the sample table of a cell never left, the round trip
// of a cell's table, zoom, scroll and selection through the live container worked by mouse and keys (at
// zoom 1 and 2), cells that keep their own tables through many crossings, drawings that never show the
// previous cell's table, the print height, the printed page, and tags of the wrong shape.
#include "TabulonContainer.h"

#include "DesktopWindow.h"
#include "ListColumn.h"
#include "Picture.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "TimerTVK.h"
#include "VariantPair.h"

#include <QApplication>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QTest>
#include <QVariantHash>
#include <algorithm>
#include <gtest/gtest.h>

using TarvoTabulon::Tabulon;
using TarvoTabulon::TabulonContainer;

namespace {

constexpr int kNestedColumn = 1;
constexpr int kRowHeight = 160;

QStringList rowTexts(Tabulon& grid)
{
    QStringList texts;
    for (int r = 0; r < grid.RowCount(); ++r)
        texts << grid.Cell(r, 0);
    return texts;
}

// The table a cell's tag holds, with its selection and view, as a person would check it.
struct NestedState {
    QStringList rows;
    QList<int> selected;
    double zoom = 1, x = 0, y = 0;
    bool firstChecked = false;

    friend bool operator==(const NestedState&, const NestedState&) = default;
};

std::ostream& operator<<(std::ostream& out, const NestedState& s)
{
    QStringList selected;
    for (int r : s.selected)
        selected << QString::number(r);
    return out << qPrintable(s.rows.join('|')) << " sel " << qPrintable(selected.join(',')) << " zoom "
               << s.zoom << " at " << s.x << "," << s.y << (s.firstChecked ? " checked" : "");
}

NestedState stateOf(Tabulon& grid)
{
    return { rowTexts(grid), grid.SelectedRows(), grid.Zoom(), grid.ScrollPositionX(), grid.ScrollPositionY(),
        grid.RowCount() > 0 && grid.CellCheckBoxStateAt(0, 0) == Tabulon::CheckboxStates::Checked };
}

// What a tag holds, read through a scratch grid of the same design.
NestedState stateOfTag(const QVariant& tag)
{
    const auto pair = tag.value<VariantPair>();
    const QVariantHash d = pair.Left.toHash();
    TabulonContainer scratch;
    Tabulon& t = *scratch.Tabulon1();
    t.LoadFromXML(pair.Right.value<QDomDocument>(), -1);
    return { rowTexts(t), d.value("SelectedRows").value<QList<int>>(), d.value("Zoom").toDouble(),
        d.value("XPos").toDouble(), d.value("YPos").toDouble(),
        t.RowCount() > 0 && t.CellCheckBoxStateAt(0, 0) == Tabulon::CheckboxStates::Checked };
}

struct NestedGrids : testing::Test {
    NestedGrids()
    {
        window.Width(900);
        window.Height(700);
        outer = new Tabulon(&window);
        outer->setGeometry(0, 0, 900, 700);
        outer->HasHeader(false);
        outer->ColumnCount(2);
        outer->ColumnWidths(QStringLiteral("120,*"));
        outer->DefaultRowHeight(kRowHeight);
        for (int r = 0; r < 4; ++r)
            outer->AddRow(QStringLiteral("row %1").arg(r));
        nested = new TabulonContainer;
        outer->ColumnAttributesAt(kNestedColumn)->CellContainer = nested;
        window.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, patienceMilliseconds));
        settle();
    }

    // Until every grid in the window has run the work it deferred (repaints, the Change, rows and
    // columns to complete, the zoom's re-rendering).
    void settle()
    {
        const auto idle = [](const Tabulon& grid) {
            const auto off
                = [](const std::unique_ptr<TimerTVK>& timer) { return !timer || timer->Mode() == 0; };
            const auto& t = grid.timers;
            return off(grid.RefreshTimer) && off(grid.PostResizeTimer) && off(grid.ReRenderZoomTimer)
                && off(t.AddRowCompleteTimer) && off(t.AddColumnCompleteTimer) && off(t.ChangeTimer)
                && off(t.SortTimer) && off(t.RowInvalidateTimer) && off(t.zoomRerenderTimer)
                && off(t.CellWidthFitTimer);
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<Tabulon*> grids = window.findChildren<Tabulon*>();
                return std::all_of(grids.begin(), grids.end(), [&](const Tabulon* g) { return idle(*g); });
            },
            patienceMilliseconds));
    }
    // A click near the cell's top left corner, as a person clicks it: over a container cell the grid
    // places its live container there, and the click goes on to the container's margin, not to the
    // nested grid; elsewhere the grid takes the live container away.
    void clickCell(int row, int column)
    {
        const Rect r = outer->CalculateRectForCellAt(row, column);
        QTest::mouseClick(outer, Qt::LeftButton, Qt::NoModifier, QPoint(int(r.Left()) + 8, int(r.Top()) + 8));
        settle();
    }
    TabulonContainer* live()
    {
        return qobject_cast<TabulonContainer*>(outer->liveContainerOf(nested).data());
    }
    // The instance the grid fills for each cell it draws.
    TabulonContainer* drawn()
    {
        for (TabulonContainer* c : outer->findChildren<TabulonContainer*>()) {
            if (c != live())
                return c;
        }
        return nullptr;
    }
    QImage picture(int row, int column) { return outer->RenderCellAsPictureAt(row, column, true)->image(); }

    // A row of the inner grid as the user clicks it, in the inner grid's own coordinates.
    static QPoint rowPoint(Tabulon& inner, int row, int x = 60)
    {
        const Rect r = inner.CalculateViewRectForCellAt(row, 0);
        return QPoint(int(r.Left() + x), int(r.Top() + r.Height() / 2));
    }

    ExceptionReports reports;
    DesktopWindow window;
    Tabulon* outer = nullptr;
    TabulonContainer* nested = nullptr;
};

// A tag made in code: rows of texts, the selection and the view.
QVariant tagOf(const QStringList& rows, const QList<int>& selected, double zoom, double x, double y)
{
    TabulonContainer scratch;
    Tabulon& t = *scratch.Tabulon1();
    t.RemoveAllRows();
    for (const QString& text : rows)
        t.AddRow(text);
    QVariant tag = TabulonContainer::savedState(t);
    auto pair = tag.value<VariantPair>();
    QVariantHash d = pair.Left.toHash();
    d["SelectedRows"] = QVariant::fromValue(selected);
    d["Zoom"] = zoom;
    d["XPos"] = x;
    d["YPos"] = y;
    pair.Left = d;
    return QVariant::fromValue(pair);
}

// Where two pictures differ: "" when they are the same.
std::string difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (!count)
        return {};
    return QStringLiteral("%1 pixels in %2,%3 %4x%5")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .toStdString();
}

QStringList numbered(const QString& prefix, int n)
{
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return rows;
}

TEST_F(NestedGrids, ACellNeverLeftShowsTheSampleTableAndKeepsItsNilTag)
{
    clickCell(1, kNestedColumn);
    TabulonContainer* c = live();
    ASSERT_TRUE(c);
    Tabulon& t = *c->Tabulon1();
    EXPECT_EQ(rowTexts(t), QStringList({ "This", "is", "a", "test" }));
    EXPECT_EQ(t.ColumnCount(), 1);
    EXPECT_EQ(t.CellTypeAt(0, 0), Tabulon::CellTypes::CheckBox);
    EXPECT_EQ(t.Zoom(), 1);
    EXPECT_TRUE(t.SelectedRows().isEmpty());
    // Drawn only, a cell keeps no state.
    picture(2, kNestedColumn);
    EXPECT_FALSE(outer->CellTagAt(2, kNestedColumn).isValid());
    EXPECT_TRUE(reports.reports().isEmpty()) << qPrintable(reports.reports().join('\n'));
}

// The user works the live nested grid by mouse at zoom 1 and 2 and scrolls it; leaving the cell saves all
// of it in the cell's tag and leaves the instance neutral; coming back shows it all again.
TEST_F(NestedGrids, WhatTheUserDidInTheNestedGridSurvivesLeavingTheCell)
{
    clickCell(1, kNestedColumn);
    TabulonContainer* c = live();
    ASSERT_TRUE(c);
    Tabulon& t = *c->Tabulon1();
    ASSERT_EQ(t.RowCount(), 4);
    QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, rowPoint(t, 1));
    QTest::mouseClick(&t, Qt::LeftButton, Qt::ControlModifier, rowPoint(t, 3));
    settle();
    EXPECT_EQ(t.SelectedRows(), QList<int>({ 1, 3 }));
    // The check box sits at the start of the first row's cell.
    QTest::mouseClick(&t, Qt::LeftButton, Qt::ControlModifier, rowPoint(t, 0, 12));
    settle();
    EXPECT_EQ(t.CellCheckBoxStateAt(0, 0), Tabulon::CheckboxStates::Checked);

    t.Zoom(2);
    settle();
    QTest::mouseClick(&t, Qt::LeftButton, Qt::ControlModifier, rowPoint(t, 2, 120));
    settle();
    EXPECT_EQ(t.SelectedRows(), QList<int>({ 1, 2, 3 }));
    t.ScrollPositionY(40);
    t.ScrollPositionX(10);
    settle();
    const NestedState worked = stateOf(t);
    EXPECT_EQ(worked.zoom, 2);
    EXPECT_GT(worked.y, 0);

    clickCell(1, 0);
    EXPECT_EQ(stateOfTag(outer->CellTagAt(1, kNestedColumn)), worked);
    EXPECT_TRUE(t.SelectedRows().isEmpty());
    EXPECT_EQ(t.Zoom(), 1);

    clickCell(1, kNestedColumn);
    ASSERT_EQ(live(), c);
    EXPECT_EQ(stateOf(t), worked);
    EXPECT_TRUE(reports.reports().isEmpty()) << qPrintable(reports.reports().join('\n'));
}

// Three cells with tables of their own and a never-left one; the user clicks them in a random order many
// times, now and then changing the selection of the cell the live container is in. Each cell keeps its
// own table, and the live instance always shows the table of the cell it stands over.
TEST_F(NestedGrids, CellsKeepTheirOwnTablesThroughManyCrossings)
{
    std::map<int, NestedState> expected;
    for (int r = 0; r < 3; ++r) {
        const QStringList rows = numbered(QStringLiteral("cell %1 row").arg(r), 3 + 4 * r);
        outer->CellTagAt(r, kNestedColumn, tagOf(rows, { r }, 1, 0, 0));
        expected[r] = { rows, { r }, 1, 0, 0, false };
    }
    expected[3] = { { "This", "is", "a", "test" }, {}, 1, 0, 0, false };

    QRandomGenerator random(76);
    for (int step = 0; step < 40; ++step) {
        const int r = random.bounded(4);
        // A click on the cell the live container covers goes to the nested grid.
        if (!live() || live()->Row != r)
            clickCell(r, kNestedColumn);
        TabulonContainer* c = live();
        ASSERT_TRUE(c);
        Tabulon& t = *c->Tabulon1();
        EXPECT_EQ(stateOf(t), expected[r]) << "step " << step << " row " << r;
        if (random.bounded(2)) {
            // Rows in view: four fit in the nested grid.
            const int clicked = random.bounded(std::min(t.RowCount(), 4));
            QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, rowPoint(t, clicked));
            settle();
            expected[r].selected = { clicked };
        }
        // Every row of the outer grid is drawn meanwhile, by the grid's other instance.
        outer->Refresh(true);
        settle();
    }
    clickCell(0, 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(stateOfTag(outer->CellTagAt(r, kNestedColumn)), expected[r]) << "row " << r;
    EXPECT_TRUE(reports.reports().isEmpty()) << qPrintable(reports.reports().join('\n'));
}

// The drawing instance is filled for one cell after another and sized after it is filled: each picture
// is the one the cell gives when it is drawn first, never what the cell drawn before left.
TEST_F(NestedGrids, ADrawnCellNeverShowsThePreviousCellsTable)
{
    // Cell 0 is scrolled further than its inner grid could be at the container's designed size.
    outer->CellTagAt(0, kNestedColumn, tagOf(numbered("far", 40), { 30, 31 }, 1, 0, 700));
    outer->CellTagAt(1, kNestedColumn, tagOf(numbered("near", 6), { 0 }, 2, 0, 0));
    const QImage first0 = picture(0, kNestedColumn);
    const QImage first1 = picture(1, kNestedColumn);
    const QImage first2 = picture(2, kNestedColumn);
    ASSERT_FALSE(first0.isNull());
    EXPECT_NE(first0, first1);
    EXPECT_NE(first1, first2);
    EXPECT_EQ(drawn()->Tabulon1()->ScrollPositionY(), 0);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(difference(picture(0, kNestedColumn), first0), "") << round;
        EXPECT_EQ(drawn()->Tabulon1()->ScrollPositionY(), 700);
        EXPECT_EQ(difference(picture(2, kNestedColumn), first2), "") << round;
        EXPECT_EQ(difference(picture(1, kNestedColumn), first1), "") << round;
        EXPECT_EQ(difference(picture(2, kNestedColumn), first2), "") << round;
        EXPECT_EQ(difference(picture(0, kNestedColumn), first0), "") << round;
    }
    keepTestImage(first0);
    keepTestImage(first1);
    keepTestImage(first2);
}

// The height the inner grid needs when its rows are fitted to their content at a width: wrapped text
// needs more at 172 than at the designed width, and the height passed in makes no difference.
TEST_F(NestedGrids, ThePrintHeightIsTheInnerGridsFittedHeightAtTheWidth)
{
    const QString longText = QStringLiteral("a line long enough to wrap more than once in a narrow cell");
    outer->CellTagAt(0, kNestedColumn, tagOf({ "short", longText, "end" }, {}, 1, 0, 0));
    TabulonContainer probe;
    probe.EmbedWithin(&window, -1000, -1000);
    probe.View = outer;
    probe.Row = 0;
    probe.Column = kNestedColumn;
    probe.Populate();
    Tabulon& t = *probe.Tabulon1();
    const int at172 = t.CalculatePrintHeight(true, {}, 172);
    for (const int incoming : { 0, 5, 5000 }) {
        int height = incoming;
        probe.getPrintHeight(height, 172);
        EXPECT_EQ(height, at172) << incoming;
    }
    int wide = 0;
    probe.getPrintHeight(wide, 346);
    EXPECT_GT(at172, wide);
    EXPECT_GE(wide, 3 * 22);
    // The sample table: four rows of one word each.
    probe.Row = 1;
    probe.Populate();
    int sample = 0;
    probe.getPrintHeight(sample, 172);
    EXPECT_EQ(sample, t.CalculatePrintHeight(true, {}, 172));
    EXPECT_GE(sample, 4 * 22);

    // Fitting the outer grid's rows to their content makes the nested row as high as its inner grid.
    const int outerFitted = outer->CalculatePrintHeight(true, { kNestedColumn }, 172 + 120);
    EXPECT_GE(outerFitted, at172 + 3 * kRowHeight);
    EXPECT_TRUE(reports.reports().isEmpty()) << qPrintable(reports.reports().join('\n'));
}

// Printing the outer grid draws each nested cell as a page of its inner grid, without heading: the first
// row's red cell at the cell's top left, the rows below it in their order.
TEST_F(NestedGrids, APrintedNestedCellIsAPageOfItsInnerGrid)
{
    {
        TabulonContainer scratch;
        Tabulon& t = *scratch.Tabulon1();
        t.RemoveAllRows();
        for (const char* text : { "first", "second", "third" })
            t.AddRow(QString::fromLatin1(text));
        t.CellBackgroundColorAt(0, 0, Color(0x00FF0000u));
        outer->CellTagAt(0, kNestedColumn, TabulonContainer::savedState(t));
    }
    Picture page(900, 700);
    page.Graphics().DrawingColor(Color(0x00FFFFFFu));
    page.Graphics().FillRectangle(0, 0, 900, 700);
    outer->PrintPage(page.Graphics(), 0, {}, {}, false, true, false, 0, 0, 900, 700, 1, 0, 0);
    const QImage image = keepTestImage(page.image());
    const auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    // Column 0 is 120 wide; the nested cell of row 0 starts right of it at the page's top.
    EXPECT_TRUE(isRed(image.pixel(130, 6))) << std::hex << image.pixel(130, 6);
    EXPECT_TRUE(isRed(image.pixel(800, 16))) << std::hex << image.pixel(800, 16);
    EXPECT_FALSE(isRed(image.pixel(130, 30))) << "the second row has no colour";
    EXPECT_FALSE(isRed(image.pixel(60, 6))) << "column 0 is not the nested cell";
    // Printed, the nested grid is hidden again; drawn for the screen, it shows.
    EXPECT_FALSE(drawn()->Tabulon1()->isVisibleTo(drawn()));
    picture(0, kNestedColumn);
    EXPECT_TRUE(drawn()->Tabulon1()->isVisibleTo(drawn()));
    EXPECT_TRUE(reports.reports().isEmpty()) << qPrintable(reports.reports().join('\n'));
}

// A tag of another shape, one that lacks a key, or one whose document does not load: the cell shows an
// empty nested grid, the failure is reported, and leaving the cell keeps its tag.
TEST_F(NestedGrids, ATagOfTheWrongShapeGivesAnEmptyGridAndStaysAsItWas)
{
    const QVariant good = tagOf(numbered("good", 5), { 1 }, 1, 0, 0);
    const auto withState = [&](const std::function<void(QVariantHash&)>& change) {
        auto pair = good.value<VariantPair>();
        QVariantHash d = pair.Left.toHash();
        change(d);
        pair.Left = d;
        return QVariant::fromValue(pair);
    };
    const auto withDocument = [&](const QString& text) {
        auto pair = good.value<VariantPair>();
        QDomDocument document;
        document.setContent(text);
        pair.Right = QVariant::fromValue(document);
        return QVariant::fromValue(pair);
    };
    const struct {
        const char* what;
        QVariant tag;
    } cases[] = {
        { "a number", 42 },
        { "a text", QStringLiteral("<TableData/>") },
        { "a pair of texts", QVariant::fromValue(VariantPair { QStringLiteral("a"), QStringLiteral("b") }) },
        { "a pair without a document",
            QVariant::fromValue(VariantPair { good.value<VariantPair>().Left, QVariant() }) },
        { "no Zoom", withState([](QVariantHash& d) { d.remove("Zoom"); }) },
        { "no YPos", withState([](QVariantHash& d) { d.remove("YPos"); }) },
        { "a Zoom that is no number", withState([](QVariantHash& d) { d["Zoom"] = QStringLiteral("big"); }) },
        { "selected rows that are no rows",
            withState([](QVariantHash& d) { d["SelectedRows"] = QStringList({ "x" }); }) },
        { "an empty document", withDocument(QString()) },
        { "another document", withDocument(QStringLiteral("<Table><Rows/></Table>")) },
        { "a value that does not convert",
            withDocument(QStringLiteral("<TableData><Rows><Row><Cell><Value><Integer>many</Integer></Value>"
                                        "</Cell></Row></Rows></TableData>")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The live instance comes from a cell with a table, so that an empty grid is not a leftover.
        const qsizetype before = reports.reports().size();
        outer->CellTagAt(0, kNestedColumn, good);
        outer->CellTagAt(1, kNestedColumn, c.tag);
        clickCell(0, kNestedColumn);
        ASSERT_TRUE(live());
        ASSERT_EQ(live()->Tabulon1()->RowCount(), 5);
        clickCell(1, kNestedColumn);
        Tabulon& t = *live()->Tabulon1();
        EXPECT_EQ(t.RowCount(), 0);
        EXPECT_TRUE(t.SelectedRows().isEmpty());
        EXPECT_EQ(t.Zoom(), 1);
        EXPECT_EQ(reports.reports().size(), before + 1);
        clickCell(1, 0);
        const QVariant after = outer->CellTagAt(1, kNestedColumn);
        EXPECT_EQ(after.metaType(), c.tag.metaType());
        if (after.metaType() == QMetaType::fromType<VariantPair>()) {
            const auto kept = after.value<VariantPair>(), given = c.tag.value<VariantPair>();
            EXPECT_EQ(kept.Left, given.Left);
            EXPECT_EQ(kept.Right.isValid(), given.Right.isValid());
        } else {
            EXPECT_EQ(after, c.tag);
        }
        // The next cell is filled as usual.
        clickCell(0, kNestedColumn);
        EXPECT_EQ(live()->Tabulon1()->RowCount(), 5);
    }
}

// The cell is filled again at every redraw of its row: a bad tag is reported once, not at each redraw (the
// application shows a message box per report); another bad tag in its place is reported again.
TEST_F(NestedGrids, ABadTagIsReportedOnceHoweverOftenItsRowIsDrawn)
{
    const qsizetype before = reports.reports().size();
    outer->CellTagAt(1, kNestedColumn, 42);
    for (int i = 0; i < 4; ++i) {
        picture(1, kNestedColumn);
        outer->Invalidate();
        settle();
    }
    EXPECT_EQ(reports.reports().size(), before + 1);

    outer->CellTagAt(1, kNestedColumn, QStringLiteral("no table"));
    picture(1, kNestedColumn);
    picture(1, kNestedColumn);
    EXPECT_EQ(reports.reports().size(), before + 2);

    // Once the cell holds a good table, the first bad tag counts as new again.
    outer->CellTagAt(1, kNestedColumn, tagOf(numbered("good", 2), {}, 1, 0, 0));
    picture(1, kNestedColumn);
    outer->CellTagAt(1, kNestedColumn, 42);
    picture(1, kNestedColumn);
    EXPECT_EQ(reports.reports().size(), before + 3);
}

// The outer grid fits its rows to their content while a nested cell is live: the live container is not
// filled for the cells measured, so the table the user has open stays, and goes back to its own cell.
TEST_F(NestedGrids, MeasuringRowsWhileACellIsLiveKeepsItsTable)
{
    outer->CellTagAt(0, kNestedColumn, tagOf(numbered("zero", 3), {}, 1, 0, 0));
    outer->CellTagAt(2, kNestedColumn, tagOf(numbered("two", 9), {}, 1, 0, 0));
    clickCell(0, kNestedColumn);
    ASSERT_TRUE(live());
    // Row 2's nine rows are still measured.
    EXPECT_GE(outer->CalculatePrintHeight(true, { kNestedColumn }, 600), 9 * 22 + 3 * kRowHeight);
    EXPECT_EQ(rowTexts(*live()->Tabulon1()), numbered("zero", 3));
    clickCell(0, 0);
    EXPECT_EQ(stateOfTag(outer->CellTagAt(0, kNestedColumn)).rows, numbered("zero", 3));
}

} // namespace
