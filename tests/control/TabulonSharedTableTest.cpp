// One table shown by two grids. The second grid changes it (sorts it, removes or inserts rows, reverses the
// columns, removes a column, deletes every row) while the user works in the first, shown in its window
// with a heading, two locked rows, a locked column, a footer row and an inset, scrolled a little. After
// the change the first grid's pixels are what a whole repaint draws; an editor, a date chooser or a live
// container opened in it before the change stands over its own cell where that is now, or has closed
// where its row has gone, and stores into that cell; a click on a row and typing store into the row shown
// there. Rows are found by their tags, columns by their headings. The ratio-2 run (control_dpr2) checks
// it all again.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "CustomDataSource.h"
#include "FieldBox.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"
#include "TaggedCells.h"
#include "editing/CellContainer.h"
#include "editing/TarvoDatePicker.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

// A namespace of its own: the control's tests are built as one unit.
namespace sharedtable {

using CellTypes = Tabulon::CellTypes;
using TarvoTabulon::CellContainer;
const QStringList kHeadings { "#", "Code", "Name", "Amount", "Date", "Note" };
constexpr int kRows = 24;

using namespace taggedcells;

QDateTime dateOfRow(int row)
{
    return QDateTime(QDate(2001, 1, 1).addDays(row), QTime(0, 0));
}

// The first grid, shown in the test's window, and the second, shown in a window of its own, bound to the
// first one's table: 24 rows tagged "r0" ... "r23" under six columns 90 points wide, Name editable, Date
// date choosers, Note text fields (live containers), Amount numbers falling from row to row. The first
// window is the active one, and the first grid scrolled by a row.
struct SharedGrids {
    SharedGrids()
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("90"));
        g.AllowsUnderflow(true);
        g.Inset(3);
        for (const QString& heading : kHeadings)
            g.AddColumn(heading, QString());
        for (int r = 0; r < kRows; ++r) {
            g.AddRow(QVariantList { QStringLiteral("# %1").arg(r), QStringLiteral("Code %1").arg(r),
                QStringLiteral("Name %1").arg(r), (kRows - r) * 10, dateOfRow(r),
                QStringLiteral("Note %1").arg(r) });
            g.RowTagAt(r, QStringLiteral("r%1").arg(r));
        }
        g.ColumnTypeAt(column(QStringLiteral("Name")), CellTypes::Editable);
        g.ColumnTypeAt(column(QStringLiteral("Date")), CellTypes::DateChooser);
        g.LockedRowCount(2);
        g.LockedColumnCount(1);
        g.FooterRowCount(1);
        // A text field as the template of Note's live container, its cells drawn with it.
        fields = new FieldBox(&w.window);
        fields->hide();
        const std::shared_ptr<TarvoTabulon::ListColumn> note
            = g.ColumnAttributesAt(column(QStringLiteral("Note")));
        note->CellContainer = fields;
        g.ColumnAttributesAt(column(QStringLiteral("Note")), note);
        // Narrower, its columns filling it: each grid lays the columns out for itself.
        second.resize(500, 300);
        other.setGeometry(0, 0, 500, 300);
        other.HasHeading(true);
        other.DataSource(g.DataSource());
        second.show();
        w.settle();
        w.window.activateWindow();
        processEventsUntil([this] { return w.window.isActiveWindow(); });
        g.ScrollPositionY(g.ScrollPositionY() + 20);
        w.pass(200);
    }
    ~SharedGrids()
    {
        while (TarvoDatePicker::CurrentPicker())
            TarvoDatePicker::Cancel();
        w.pass(400);
    }

    QWindow* window() { return w.window.windowHandle(); }
    int column(const QString& heading) { return g.ColumnByTitle(heading); }
    // The row with the tag, -1 when none has it.
    int row(const QString& tag) { return rowTagged(g, tag); }
    Cells cells() { return cellsByTag(g); }
    // A point of the cell in the window: dx points from its left edge, at its middle.
    QPoint at(int row, int column, int dx = 20)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + dx, int(cell.Top() + cell.Height() / 2)));
    }
    void click(QPoint p)
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, p);
        w.pass(50);
    }

    GridWindow w { 620, 400 };
    Tabulon& g = *w.grid;
    // After the first window: its grid's timers run on the first window's clock.
    DesktopWindow second;
    Tabulon& other = *new Tabulon(&second);
    QPointer<CellContainer> fields;
    const ChooserWindowKeptActive keptActive { &w.window };
};

// The cell a gesture is opened on, by its row's tag and its column's heading.
struct Own {
    QString tag;
    QString heading;
};

// A change the second grid makes, and whether the gesture's row or column goes with it.
struct Change {
    const char* name;
    std::function<void(SharedGrids&)> make;
    bool ownGoes = false;
};

void PrintTo(const Change& change, std::ostream* os)
{
    *os << change.name;
}

const std::vector<Change>& changes()
{
    static const std::vector<Change> all {
        // By text: "Code 10" ... "Code 19", "Code 2", "Code 20" ...; row 12 moves up to 4.
        { "sorted by Code",
            [](SharedGrids& t) {
                t.other.SortColumn(t.other.ColumnByTitle(QStringLiteral("Code")));
                t.other.Sort();
            } },
        { "rows removed",
            [](SharedGrids& t) {
                t.other.RemoveRow(9);
                t.other.RemoveRow(4);
                t.other.RemoveRow(3);
            } },
        { "rows inserted",
            [](SharedGrids& t) {
                for (int k = 0; k < 3; ++k) {
                    t.other.InsertRow(4, QStringList { QStringLiteral("new %1").arg(k) }, 0);
                    t.other.RowTagAt(4, QStringLiteral("n%1").arg(k));
                }
            } },
        { "columns reversed",
            [](SharedGrids& t) {
                QStringList order = t.other.ColumnIndexes().split(QLatin1Char(','));
                std::reverse(order.begin(), order.end());
                t.other.ColumnIndexes(order.join(QLatin1Char(',')));
            } },
        { "Code removed",
            [](SharedGrids& t) { t.other.RemoveColumn(t.other.ColumnByTitle(QStringLiteral("Code"))); } },
        { "every row deleted", [](SharedGrids& t) { t.other.DeleteAllRows(); }, true },
    };
    return all;
}

// The first grid's pixels are what it draws whole once everything it keeps of the table is dropped (the
// row tops, the column widths, the row and heading pictures): a picture kept from before the change would
// show in a plain repaint too.
void expectWholeFrame(SharedGrids& t)
{
    const QImage shown = keepTestImage(gridOnScreen(t.w));
    t.g.reset_rowtops(0);
    t.g.iRedraw();
    t.w.pass(20);
    EXPECT_EQ(pixelsDiffer(shown, keepTestImage(gridRepainted(t.w))), "");
}

// The row the table now holds at 12 (the user sees it there once the screen shows the table): its Name
// clicked open, "ab" typed and Return: "ab" goes to that row's Name alone.
void expectTypedIntoRowShown(SharedGrids& t)
{
    if (t.g.RowCount() <= 12)
        return;
    const QString tag = t.g.RowTagAt(12).toString();
    const Cells before = t.cells();
    t.click(t.at(12, t.column(QStringLiteral("Name"))));
    ASSERT_TRUE(t.g.editingCell()) << "the editor did not open";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    t.w.pass(100);
    expectOnlyOwnCellChanged(
        before, t.cells(), tag + QStringLiteral("/Name"), QVariant(QStringLiteral("ab")));
}

// Where the gesture's cell is now, (-1, -1) once its row or column has gone.
Pair whereIs(SharedGrids& t, const Own& own)
{
    return Pair { t.row(own.tag), t.column(own.heading) };
}

// The editor stands over its cell where the cell shows among the scrolling rows, and outside the grid's
// view where the heading, the locked rows or the footer cover it.
void expectEditorOver(SharedGrids& t, const Pair& own)
{
    tbCellEdit* editor = t.g.editing.Edit;
    ASSERT_TRUE(editor);
    const QRect placed(editor->mapTo(&t.g, QPoint(0, 0)), editor->size());
    const Rect cell
        = t.g.Calculate_RectFromCell(int(own.Left), int(own.Right), false, true).Operator_Convert();
    const QRect shown(int(cell.Left()), int(cell.Top()), int(cell.Width()), int(cell.Height()));
    const int bodyTop = int(t.g.Calculate_HeadingSpace(true) + t.g.Calculate_LockedRowSpace(true));
    const int bodyBottom = t.g.height() - int(t.g.Calculate_FooterRowSpace(true));
    if (shown.top() < bodyTop || shown.bottom() >= bodyBottom) {
        EXPECT_FALSE(placed.intersects(t.g.rect())) << "parked";
        return;
    }
    EXPECT_LE(std::abs(placed.left() - shown.left()), 1);
    EXPECT_LE(std::abs(placed.top() - shown.top()), 1);
    EXPECT_LE(std::abs(placed.width() - shown.width()), 1);
    EXPECT_LE(std::abs(placed.height() - shown.height()), 1);
}

// The date chooser points into its own cell.
void expectChooserAt(SharedGrids& t, const Pair& own)
{
    const std::shared_ptr<TarvoDatePicker> picker = t.g.editing.dateChooser.lock();
    ASSERT_TRUE(picker && picker->popover());
    const QWidget& popover = *picker->popover();
    const QPoint anchor = t.g.mapFromGlobal(QPoint(popover.x() + popover.width() / 2, popover.y()));
    const Rect cell
        = t.g.Calculate_RectFromCell(int(own.Left), int(own.Right), false, true).Operator_Convert();
    EXPECT_TRUE(anchor.x() >= int(cell.Left()) && anchor.x() <= int(cell.Left() + cell.Width())
        && anchor.y() >= int(cell.Top()) && anchor.y() <= int(cell.Top() + cell.Height()))
        << "the chooser points at " << anchor.x() << ", " << anchor.y() << ", its cell at " << cell.Left()
        << ", " << cell.Top();
}

// The live container over its cell, or parked.
void expectContainerOver(SharedGrids& t, CellContainer* container, const Pair& own)
{
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Row, own.Left);
    EXPECT_EQ(container->Column, own.Right);
    const Rect place = t.g.containerPlacement(int(own.Left), int(own.Right), *container);
    EXPECT_EQ(container->geometry(),
        QRect(int(place.Left()), int(place.Top()), int(place.Width()), int(place.Height())));
}

class TabulonSharedTable : public ::testing::TestWithParam<Change> { };

// Nothing held: the change, the frame, then a click on row 12's Name and typing.
TEST_P(TabulonSharedTable, TheFirstGridShowsTheChange)
{
    SharedGrids t;
    GetParam().make(t);
    t.w.pass(100);
    expectWholeFrame(t);
    expectTypedIntoRowShown(t);
}

// Row 12's Name clicked open and "zq" typed; the change: the editor over its cell where that stands now, or
// closed with its row; Return: "zq" in row 12's Name, or nowhere.
TEST_P(TabulonSharedTable, AnEditFollowsItsRow)
{
    const Change& change = GetParam();
    const Own own { QStringLiteral("r12"), QStringLiteral("Name") };
    SharedGrids t;
    t.click(t.at(12, t.column(own.heading)));
    ASSERT_TRUE(t.g.editingCell()) << "the editor did not open";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
    change.make(t);
    t.w.pass(100);
    const Cells before = t.cells();
    if (change.ownGoes) {
        EXPECT_FALSE(t.g.editingCell());
        EXPECT_FALSE(t.g.editing.Edit && t.g.editing.Edit->isVisible()) << "the editor stays";
    } else {
        ASSERT_TRUE(t.g.editingCell()) << "the edit ended";
        EXPECT_EQ(*t.g.editingCell(), whereIs(t, own));
        expectEditorOver(t, whereIs(t, own));
    }
    expectWholeFrame(t);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    t.w.pass(100);
    EXPECT_FALSE(t.g.editingCell());
    expectOnlyOwnCellChanged(before, t.cells(), own.tag + QStringLiteral("/Name"),
        change.ownGoes ? std::nullopt : std::optional<QVariant>(QStringLiteral("zq")));
}

// Row 12's date chooser opened by a click; the change: the chooser points at its cell where that stands
// now, or has closed with its row; a day later chosen with the keys: that date in row 12's Date, or
// nowhere.
TEST_P(TabulonSharedTable, ADateChooserFollowsItsRow)
{
    const Change& change = GetParam();
    const Own own { QStringLiteral("r12"), QStringLiteral("Date") };
    SharedGrids t;
    t.click(t.at(12, t.column(own.heading)));
    ASSERT_TRUE(t.g.editing.dateChooserCell) << "the chooser did not open";
    change.make(t);
    t.w.pass(100);
    const Cells before = t.cells();
    if (change.ownGoes) {
        const std::shared_ptr<TarvoDatePicker> picker = t.g.editing.dateChooser.lock();
        EXPECT_FALSE(t.g.editing.dateChooserCell);
        EXPECT_FALSE(picker && picker->IsOpen()) << "the chooser stays";
    } else {
        expectChooserAt(t, whereIs(t, own));
    }
    expectWholeFrame(t);
    for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Return })
        QTest::keyClick(t.window(), key);
    t.w.pass(100);
    EXPECT_FALSE(t.g.editing.dateChooserCell);
    expectOnlyOwnCellChanged(before, t.cells(), own.tag + QStringLiteral("/Date"),
        change.ownGoes ? std::nullopt : std::optional<QVariant>(dateOfRow(13)));
}

// Row 12's Note, a text field, clicked and "zq" typed into it; the change: the container over its cell
// where that stands now, or parked with its row gone; a press on another cell: "zq" in row 12's Note, or
// nowhere.
TEST_P(TabulonSharedTable, ALiveContainerFollowsItsRow)
{
    const Change& change = GetParam();
    const Own own { QStringLiteral("r12"), QStringLiteral("Note") };
    SharedGrids t;
    t.click(t.at(12, t.column(own.heading)));
    const QPointer<CellContainer> live = t.g.liveContainerOf(t.fields);
    ASSERT_TRUE(live && live->Row == 12) << "the container did not go live";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
    change.make(t);
    t.w.pass(100);
    const Cells before = t.cells();
    if (change.ownGoes) {
        EXPECT_LT(live->Row, 0);
        EXPECT_FALSE(live->geometry().intersects(t.g.rect())) << "the container stays";
    } else {
        expectContainerOver(t, live, whereIs(t, own));
    }
    expectWholeFrame(t);
    // A press on row 0's "#", or below the rows once none is left.
    t.click(t.g.RowCount() > 0 ? t.at(0, t.column(QStringLiteral("#")))
                               : t.g.mapTo(&t.w.window, QPoint(20, t.g.height() / 2)));
    EXPECT_LT(live->Row, 0);
    expectOnlyOwnCellChanged(before, t.cells(), own.tag + QStringLiteral("/Note"),
        change.ownGoes ? std::nullopt : std::optional<QVariant>(QStringLiteral("zq")));
}

INSTANTIATE_TEST_SUITE_P(
    , TabulonSharedTable, ::testing::ValuesIn(changes()), [](const ::testing::TestParamInfo<Change>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// ---- What the rows show: values, heights and hidden marks changed through the second grid or on the
// table itself, while the first grid, zoomed, has nothing, an edit, a live container or a date chooser
// open on row 8.

constexpr double kZoom = 1.5;

// What the first grid has open on row 12 when the change comes, and how the user ends it.
enum class Open { Nothing, Edit, LiveContainer, DateChooser };

const char* nameOf(Open open)
{
    switch (open) {
    case Open::Nothing:
        return "nothing_open";
    case Open::Edit:
        return "an_edit";
    case Open::LiveContainer:
        return "a_live_container";
    case Open::DateChooser:
        return "a_date_chooser";
    }
    return "";
}

struct RowChange {
    const char* name;
    std::function<void(SharedGrids&)> make;
};

const std::vector<RowChange>& rowChanges()
{
    static const auto table = [](SharedGrids& t) -> tbDataSource& { return *t.g.DataSource(); };
    static const std::vector<RowChange> all {
        { "row 5 made 44 high by the second grid", [](SharedGrids& t) { t.other.RowHeightAt(5, 44); } },
        { "row 5 made 44 high on the table", [](SharedGrids& t) { table(t).RowHeight(5, 44); } },
        { "row 5 hidden by the second grid", [](SharedGrids& t) { t.other.RowHiddenAt(5, true); } },
        { "row 5 hidden on the table", [](SharedGrids& t) { table(t).RowHiddenAssign(5, true); } },
        { "row 10 written by the second grid",
            [](SharedGrids& t) {
                t.other.CellValueAtAssign(10, t.other.ColumnByTitle(QStringLiteral("Code")), QStringLiteral("Wxyz"));
            } },
        { "row 10 written on the table",
            [](SharedGrids& t) { table(t).CellValueAssign(10, t.column(QStringLiteral("Code")), QStringLiteral("Wxyz")); } },
        { "row 10 bold on the table", [](SharedGrids& t) { table(t).RowBold(10, true); } },
    };
    return all;
}

struct RowCase {
    RowChange change;
    Open open;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.change.name << ", " << nameOf(c.open);
}

std::vector<RowCase> rowCases()
{
    std::vector<RowCase> cases;
    for (const RowChange& change : rowChanges()) {
        for (const Open open : { Open::Nothing, Open::Edit, Open::LiveContainer, Open::DateChooser })
            cases.push_back({ change, open });
    }
    return cases;
}

// The scroll range a grid set up as the first one is, shown at its size and zoom, gives the table now.
double freshScrollHeight(SharedGrids& t)
{
    DesktopWindow window;
    window.resize(t.w.window.size());
    auto* fresh = new Tabulon(&window);
    fresh->setGeometry(t.g.geometry());
    fresh->HasHeading(true);
    fresh->DefaultColumnWidth(QStringLiteral("90"));
    fresh->AllowsUnderflow(true);
    fresh->Inset(3);
    fresh->DataSource(t.g.DataSource());
    fresh->LockedRowCount(2);
    fresh->LockedColumnCount(1);
    fresh->FooterRowCount(1);
    // The first window stays the active one, its editor focused.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    processEventsUntil([fresh] { return fresh->isOpen; });
    fresh->Zoom(kZoom);
    for (int i = 0; i < 100 && fresh->hasDeferredWork(); ++i)
        t.w.pass(20);
    const double height = fresh->ScrollingLayerSize().Height();
    window.hide();
    return height;
}

// The first grid's pixels are its whole repaint's, and its scroll range a fresh grid's.
void expectShowsTheTable(SharedGrids& t)
{
    expectWholeFrame(t);
    EXPECT_EQ(t.g.ScrollingLayerSize().Height(), freshScrollHeight(t)) << "the scroll range";
}

class TabulonSharedTableRows : public ::testing::TestWithParam<RowCase> { };

// The change, then the frame and the scroll range, and what is open over its own cell; then the gesture
// ended as a user ends it, and the frame and the range again.
TEST_P(TabulonSharedTableRows, TheFirstGridFollowsAtOnce)
{
    const RowCase& c = GetParam();
    const QString heading = c.open == Open::Edit ? QStringLiteral("Name")
        : c.open == Open::DateChooser                 ? QStringLiteral("Date")
                                                      : QStringLiteral("Note");
    const Own own { QStringLiteral("r8"), heading };
    SharedGrids t;
    t.g.Zoom(kZoom);
    for (int i = 0; i < 100 && t.g.hasDeferredWork(); ++i)
        t.w.pass(20);
    QPointer<CellContainer> live;
    // Note, the last column, scrolled into view.
    if (c.open == Open::LiveContainer) {
        t.g.ScrollPositionX(t.g.ScrollPositionX() + 200);
        t.w.pass(100);
    }
    if (c.open != Open::Nothing)
        t.click(t.at(8, t.column(own.heading)));
    if (c.open == Open::Edit) {
        ASSERT_TRUE(t.g.editingCell()) << "the editor did not open";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
    } else if (c.open == Open::LiveContainer) {
        live = t.g.liveContainerOf(t.fields);
        ASSERT_TRUE(live && live->Row == 8) << "the container did not go live";
    } else if (c.open == Open::DateChooser) {
        ASSERT_TRUE(t.g.editing.dateChooserCell) << "the chooser did not open";
    }
    c.change.make(t);
    t.w.pass(100);
    {
        SCOPED_TRACE("right after the change");
        if (c.open == Open::Edit)
            expectEditorOver(t, whereIs(t, own));
        else if (c.open == Open::LiveContainer)
            expectContainerOver(t, live, whereIs(t, own));
        else if (c.open == Open::DateChooser)
            expectChooserAt(t, whereIs(t, own));
        expectShowsTheTable(t);
    }
    if (c.open == Open::Edit)
        QTest::keyClick(t.window(), Qt::Key_Return);
    else if (c.open == Open::LiveContainer)
        t.click(t.at(0, t.column(QStringLiteral("#"))));
    else if (c.open == Open::DateChooser)
        QTest::keyClick(t.window(), Qt::Key_Escape);
    t.w.pass(100);
    SCOPED_TRACE("after the gesture ended");
    expectShowsTheTable(t);
}

INSTANTIATE_TEST_SUITE_P(, TabulonSharedTableRows, ::testing::ValuesIn(rowCases()),
    [](const ::testing::TestParamInfo<RowCase>& info) {
        QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(info.param.change.name),
            QString::fromLatin1(nameOf(info.param.open)));
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace sharedtable

namespace sharedtable {

// A table whose host sorts a grid from inside its handler of the count notice, before the grids hear
// it, and counts the data notices.
class HostSortingTable : public TarvoTabulon::CustomDataSource {
public:
    std::function<void()> onCount;
    int dataNotices = 0;

protected:
    void raiseCountChanged() override
    {
        if (const std::function<void()> handler = std::exchange(onCount, nullptr))
            handler();
        CustomDataSource::raiseCountChanged();
    }
    void raiseDataChanged() override
    {
        ++dataNotices;
        CustomDataSource::raiseDataChanged();
    }
};

// Two grids on that table, the first sorted by Code. A row added on the table, the host sorting the
// first grid in its handler: one sort, one data notice; the rows in Code's order. Then the second grid
// sorts by Amount: the first shows no mark of Code, and a row added later leaves the rows in Amount's
// order, with one data notice, the second grid's.
TEST(TabulonSharedTableSort, AGridSortedInANoticeHandlerSortsOnce)
{
    const auto table = std::make_shared<HostSortingTable>();
    for (const char* heading : { "Code", "Amount" })
        table->AddColumn(QString::fromLatin1(heading));
    for (const int r : { 3, 1, 4, 5, 9, 2, 6 })
        table->AddRow(QVariantList { QStringLiteral("Code %1").arg(r), 100 - r });
    GridWindow w { 400, 300 };
    Tabulon& first = *w.grid;
    first.DataSource(table);
    DesktopWindow window;
    auto& second = *new Tabulon(&window);
    second.setGeometry(0, 0, 400, 300);
    second.DataSource(table);
    window.show();
    w.settle();
    first.SortColumn(0);
    first.Sort();
    w.passAll();
    const auto codes = [&] {
        QStringList texts;
        for (int r = 0; r < table->Count(); ++r)
            texts << table->CellText(r, 0);
        return texts;
    };

    table->dataNotices = 0;
    table->onCount = [&] { first.Sort(); };
    table->AddRow(QVariantList { QStringLiteral("Code 0"), 50 });
    w.passAll();
    EXPECT_EQ(table->dataNotices, 1);
    QStringList sorted = codes();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codes(), sorted);

    second.SortColumn(1);
    second.Sort();
    w.passAll();
    EXPECT_TRUE(first.sorting.orderLost) << "the first grid keeps its mark of Code";
    table->dataNotices = 0;
    table->AddRow(QVariantList { QStringLiteral("Code 7"), 1 });
    w.passAll();
    EXPECT_EQ(table->dataNotices, 1);
    EXPECT_EQ(table->CellText(0, 0), QStringLiteral("Code 7"));
}

} // namespace sharedtable

namespace sharedtable {

// ---- What a grid keeps of the table it shows (row pictures, row tops, the scroll range, spans, the
// column layout) follows every change of the table, whoever made it and whether or not anyone told the
// grid: once the change is made and the loop has turned with no input, each grid shows what a grid bound
// to the table afresh shows (at its size, settings, zoom and scroll), and what it draws whole.

// How the first and the second grid are set up, for a fresh grid set up alike.
void likeTheFirst(Tabulon& grid)
{
    grid.HasHeading(true);
    grid.AllowsUnderflow(true);
    grid.Inset(3);
    grid.LockedColumnCount(1);
}
void likeTheSecond(Tabulon& grid)
{
    grid.HasHeading(true);
}

// A grid set up by like and bound to the table that beside shows, in a window of its own (the first window
// the active one again), at beside's size, zoom and scroll, laid out and drawn.
struct FreshGrid {
    FreshGrid(SharedGrids& t, Tabulon& beside, const std::function<void(Tabulon&)>& like)
    {
        window.resize(beside.size());
        grid = new Tabulon(&window);
        grid->setGeometry(0, 0, beside.width(), beside.height());
        like(*grid);
        grid->DataSource(beside.DataSource());
        window.show();
        processEventsUntil([this] { return grid->isOpen; });
        // Drawn as the grid beside it is, in a window that is not the active one.
        t.w.window.activateWindow();
        processEventsUntil([&t] { return QApplication::activeWindow() == &t.w.window; });
        grid->Zoom(beside.Zoom());
        settle(t);
        grid->ScrollPositionX(beside.ScrollPositionX());
        grid->ScrollPositionY(beside.ScrollPositionY());
        settle(t);
    }
    void settle(SharedGrids& t)
    {
        for (int i = 0; i < 100 && grid->hasDeferredWork(); ++i)
            t.w.pass(20);
        t.w.pass(20);
    }
    DesktopWindow window;
    Tabulon* grid = nullptr;
};

// The view points where the two grids find other cells, or nothing when they find the same everywhere.
std::string hitsDiffer(Tabulon& grid, Tabulon& fresh)
{
    std::ostringstream wrong;
    int count = 0;
    for (int y = 1; y < grid.height(); y += 5) {
        for (int x = 1; x < grid.width(); x += 17) {
            const std::optional<Pair> found = grid.Find_CellFromXYDisplay(x, y);
            const std::optional<Pair> expected = fresh.Find_CellFromXYDisplay(x, y);
            if (found == expected || ++count > 1)
                continue;
            wrong << "at " << x << "," << y << " " << (found ? found->Left : -9) << ","
                  << (found ? found->Right : -9) << " for " << (expected ? expected->Left : -9) << ","
                  << (expected ? expected->Right : -9);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " points differ, first " + wrong.str();
}

// The grid in window shows the table as a fresh grid set up by like does: its scroll range, the cells a
// click finds, and with pixels its pixels on screen (the first grid, in the active window, holds the
// focus and the selection's colour, which a grid in another window does not show); and its pixels are what
// it draws whole once it has dropped everything it keeps.
void expectAsAFreshGrid(
    SharedGrids& t, QWidget& window, Tabulon& grid, const std::function<void(Tabulon&)>& like, bool pixels)
{
    const QImage shown = gridOnScreen(window, grid).copy();
    const Size range = grid.ScrollingLayerSize();
    FreshGrid fresh(t, grid, like);
    EXPECT_EQ(range.Height(), fresh.grid->ScrollingLayerSize().Height()) << "the vertical range";
    EXPECT_EQ(range.Width(), fresh.grid->ScrollingLayerSize().Width()) << "the horizontal range";
    EXPECT_EQ(hitsDiffer(grid, *fresh.grid), "") << "what a click finds";
    if (pixels)
        EXPECT_EQ(pixelsDiffer(shown, gridRepainted(*fresh.grid)), "") << "against a fresh grid";
    fresh.window.hide();
    grid.reset_rowtops(0);
    grid.iRedraw();
    t.w.pass(20);
    EXPECT_EQ(pixelsDiffer(shown, gridRepainted(grid)), "") << "against its whole repaint";
}

void expectBothAsFreshGrids(SharedGrids& t)
{
    {
        SCOPED_TRACE("the second grid");
        expectAsAFreshGrid(t, t.second, t.other, likeTheSecond, true);
    }
    SCOPED_TRACE("the first grid");
    expectAsAFreshGrid(t, t.w.window, t.g, likeTheFirst, false);
}

// Turns of the loop with no input, each running the timers due.
void passWithNoInput(SharedGrids& t)
{
    for (int i = 0; i < 10; ++i)
        t.w.pass(20);
}

// The right edge of a column's heading in the first grid dragged by dx points with the mouse, the columns
// resizable there.
void dragEdge(SharedGrids& t, const QString& heading, int dx)
{
    t.g.AllowResizableColumns(true);
    const Rect cell = t.g.Calculate_RectFromCell(t.row(QStringLiteral("r10")), t.column(heading), false, true)
                          .Operator_Convert();
    const QPoint from = t.g.mapTo(
        &t.w.window, QPoint(int(cell.Left() + cell.Width() - 1), int(t.g.Calculate_HeadingSpace(true) / 2)));
    QTest::mousePress(t.window(), Qt::LeftButton, Qt::NoModifier, from);
    t.w.pass(20);
    const int steps = std::max(1, std::abs(dx) / 10);
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(t.window(), from + QPoint(dx * i / steps, 0));
        t.w.pass(20);
    }
    QTest::mouseRelease(t.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

tbDataSource& tableOf(SharedGrids& t)
{
    return *t.g.DataSource();
}

// Something the table holds written first, through both grids' own redraw, so that only the change that
// follows is under test.
void beforehand(SharedGrids& t, const std::function<void(tbDataSource&)>& write)
{
    write(tableOf(t));
    t.g.iRedraw();
    t.other.iRedraw();
    passWithNoInput(t);
}

struct KeptCase {
    const char* name;
    std::function<void(SharedGrids&)> make;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const char* name)
{
    std::string text;
    for (const char* c = name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            text += *c;
        else if (*c == ' ')
            text += '_';
    }
    return text;
}

const std::vector<KeptCase>& keptCases()
{
    static const auto row = [](SharedGrids& t, const char* tag) { return t.row(QString::fromLatin1(tag)); };
    static const auto column
        = [](SharedGrids& t, const char* heading) { return t.column(QString::fromLatin1(heading)); };
    static const std::vector<KeptCase> all {
        // Dragged with the mouse in the first grid: the widths reach the second through the columns.
        { "Name's edge dragged 60 wider", [](SharedGrids& t) { dragEdge(t, QStringLiteral("Name"), 60); } },
        { "Amount's edge dragged 40 narrower",
            [](SharedGrids& t) { dragEdge(t, QStringLiteral("Amount"), -40); } },
        // Spans and heights of cells, on the table.
        { "a column span on the table",
            [](SharedGrids& t) { tableOf(t).ColumnSpan(row(t, "r10"), column(t, "Code"), 2); } },
        { "a row span on the table",
            [](SharedGrids& t) { tableOf(t).RowSpan(row(t, "r9"), column(t, "Name"), 3); } },
        { "a cell height on the table",
            [](SharedGrids& t) { tableOf(t).CellHeight(row(t, "r11"), column(t, "Amount"), 50); } },
        // What a cell or a row shows, on the table.
        { "a check state on the table",
            [](SharedGrids& t) {
                beforehand(t, [&](tbDataSource& table) {
                    table.CellType(row(t, "r10"), column(t, "Code"), Tabulon::CellTypes::CheckBox);
                });
                tableOf(t).CellState(row(t, "r10"), column(t, "Code"), Tabulon::CheckboxStates::Checked);
            } },
        { "a border on the table",
            [](SharedGrids& t) {
                tableOf(t).CellBorderBottom(
                    row(t, "r10"), column(t, "Code"), Tabulon::BorderStyles::ThickSolid);
            } },
        { "a cell type on the table",
            [](SharedGrids& t) {
                tableOf(t).CellType(row(t, "r10"), column(t, "Code"), Tabulon::CellTypes::CheckBox);
            } },
        { "a cell picture on the table",
            [](SharedGrids& t) {
                auto picture = std::make_shared<Picture>(12, 12);
                picture->Graphics().DrawingColor(Color(0x00C02020));
                picture->Graphics().FillRectangle(0, 0, 12, 12);
                tableOf(t).CellPicture(row(t, "r10"), column(t, "Name"), picture);
            } },
        { "an option list on the table",
            [](SharedGrids& t) {
                tableOf(t).CellOptionList(row(t, "r10"), column(t, "Code"),
                    std::make_shared<TarvoTabulon::OptionList>(1, QStringList { "One", "Two" }));
            } },
        // An empty editable cell shows its cue.
        { "a cue text on the table",
            [](SharedGrids& t) {
                beforehand(t, [&](tbDataSource& table) {
                    table.CellValueAssign(row(t, "r10"), column(t, "Name"), QVariant());
                });
                tableOf(t).CellCueText(row(t, "r10"), column(t, "Name"), QStringLiteral("cue"));
            } },
        // A mask shows a number of a fraction.
        { "a format string on the table",
            [](SharedGrids& t) {
                beforehand(t, [&](tbDataSource& table) {
                    table.CellValueAssign(row(t, "r10"), column(t, "Amount"), 12.5);
                });
                tableOf(t).CellFormatString(row(t, "r10"), column(t, "Amount"), QStringLiteral("0.00"));
            } },
        // A folder makes the grids hierarchical: the first column indents a row by its depth.
        { "a depth on the table",
            [](SharedGrids& t) {
                beforehand(t, [&](tbDataSource& table) { table.isFolder(row(t, "r9"), true); });
                tableOf(t).RowDepth(row(t, "r10"), 2);
            } },
        { "a group mark on the table", [](SharedGrids& t) { tableOf(t).isGroup(row(t, "r10"), true); } },
        // The bands' counts are the table's.
        { "a row more locked in the first grid", [](SharedGrids& t) { t.g.LockedRowCount(3); } },
        { "a footer row more in the first grid", [](SharedGrids& t) { t.g.FooterRowCount(2); } },
    };
    return all;
}

class TabulonSharedTableKept : public ::testing::TestWithParam<KeptCase> { };

// The second grid wide enough for every column: a width changed elsewhere changes neither grid's layer.
TEST_P(TabulonSharedTableKept, EachGridShowsTheTableAsAFreshGrid)
{
    SharedGrids t;
    t.second.resize(800, 300);
    t.other.setGeometry(0, 0, 800, 300);
    passWithNoInput(t);
    GetParam().make(t);
    passWithNoInput(t);
    expectBothAsFreshGrids(t);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonSharedTableKept,
    ::testing::ValuesIn(keptCases()),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return caseName(info.param.name); });

// The first grid holds a row lifted for a drag (row 8 selected, pressed and dragged down six rows) while
// the second grid or the host changes the table; then the row is let go.
const std::vector<KeptCase>& changesUnderARowDrag()
{
    static const std::vector<KeptCase> all {
        { "sorted by Amount in the second grid",
            [](SharedGrids& t) {
                t.other.SortColumn(t.other.ColumnByTitle(QStringLiteral("Amount")));
                t.other.Sort();
            } },
        { "a row made taller in the second grid",
            [](SharedGrids& t) { t.other.RowHeightAt(t.row(QStringLiteral("r5")), 44); } },
        { "a row hidden in the second grid",
            [](SharedGrids& t) { t.other.RowHiddenAt(t.row(QStringLiteral("r5")), true); } },
        { "rows removed on the table",
            [](SharedGrids& t) {
                tableOf(t).RemoveRow(t.row(QStringLiteral("r15")));
                tableOf(t).RemoveRow(t.row(QStringLiteral("r3")));
            } },
        { "rows appended on the table",
            [](SharedGrids& t) {
                for (int k = 0; k < 3; ++k)
                    tableOf(t).AddRow(QStringList { QStringLiteral("added %1").arg(k) });
            } },
    };
    return all;
}

class TabulonSharedTableRowDrag : public ::testing::TestWithParam<KeptCase> { };

TEST_P(TabulonSharedTableRowDrag, TheSecondGridFollowsTheDrop)
{
    SharedGrids t;
    t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    t.g.AllowRowReordering(true);
    const int code = t.column(QStringLiteral("Code"));
    const QPoint from = t.at(8, code);
    const QPoint to = from + QPoint(0, 6 * int(t.g.RowHeightAt(8)));
    t.click(from);
    QTest::mousePress(t.window(), Qt::LeftButton, Qt::NoModifier, from);
    t.w.pass(20);
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(t.window(), from + (to - from) * i / 12);
        t.w.pass(20);
    }
    ASSERT_TRUE(t.g.rowDrag.DragReordering) << "the row was not lifted";
    GetParam().make(t);
    passWithNoInput(t);
    QTest::mouseRelease(t.window(), Qt::LeftButton, Qt::NoModifier, to);
    t.w.pass(500);
    passWithNoInput(t);
    expectBothAsFreshGrids(t);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonSharedTableRowDrag,
    ::testing::ValuesIn(changesUnderARowDrag()),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return caseName(info.param.name); });

// A host's own view of the table that changes the table again the first time it hears of a row altered,
// as a host keeping a sum row or a filter may.
class ChangingHostView : public QObject, public HostView {
public:
    ChangingHostView(tbDataSource& table, std::function<void()> change)
        : table(table)
        , change(std::move(change))
    {
        table.AddHost(this);
    }
    ~ChangingHostView() override { table.removeHost(this); }
    tbDataSource* boundDataSource() const override { return &table; }
    void HandeDataSource_CellChanged(int, int, bool) override { }
    void HandeDataSource_ColumnAdded(int) override { }
    void HandeDataSource_CountChanged() override { }
    void HandeDataSource_DataChanged() override { }
    void HandeDataSource_RowChanged(int, bool) override { }
    void HandeDataSource_SelectionChanged() override { }
    void HandeDataSource_RowAltered(int) override
    {
        if (const std::function<void()> now = std::exchange(change, nullptr))
            now();
    }
    void HandeDataSource_HeightsChanged(int) override { }

private:
    tbDataSource& table;
    std::function<void()> change;
};

// What the host's view changes when the first grid writes a cell.
const std::vector<KeptCase>& changesInAHostsHandler()
{
    static const std::vector<KeptCase> all {
        { "a row made taller",
            [](SharedGrids& t) { tableOf(t).RowHeight(t.row(QStringLiteral("r5")), 44); } },
        { "a row hidden",
            [](SharedGrids& t) { tableOf(t).RowHiddenAssign(t.row(QStringLiteral("r5")), true); } },
        { "rows removed",
            [](SharedGrids& t) {
                tableOf(t).RemoveRow(t.row(QStringLiteral("r15")));
                tableOf(t).RemoveRow(t.row(QStringLiteral("r3")));
            } },
        { "every row deleted", [](SharedGrids& t) { tableOf(t).DeleteAllRows(); } },
        { "a column moved through the second grid",
            [](SharedGrids& t) {
                QStringList order = t.other.ColumnIndexes().split(QLatin1Char(','));
                order.move(1, order.size() - 1);
                t.other.ColumnIndexes(order.join(QLatin1Char(',')));
            } },
    };
    return all;
}

class TabulonSharedTableNested : public ::testing::TestWithParam<KeptCase> { };

// The first grid writes row 10's Code; the host's view changes the table again as it hears of it: both
// grids show the table as it is then.
TEST_P(TabulonSharedTableNested, AGridHearsWhatAHandlerChangesDuringItsOwnWrite)
{
    SharedGrids t;
    const KeptCase& c = GetParam();
    ChangingHostView host(tableOf(t), [&] { c.make(t); });
    t.g.CellTextAt(t.row(QStringLiteral("r10")), t.column(QStringLiteral("Code")), QStringLiteral("Wxyz"));
    passWithNoInput(t);
    expectBothAsFreshGrids(t);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonSharedTableNested,
    ::testing::ValuesIn(changesInAHostsHandler()),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return caseName(info.param.name); });

} // namespace sharedtable
