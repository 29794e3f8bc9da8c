// Gestures held on a shown grid while the program changes the grid through its public members. Each
// gesture is opened with real clicks and keys, the grid changed in code, the gesture finished, and every
// cell read back: what the user typed or chose goes to the cell the gesture was opened on, or nowhere once
// that cell's row or column has gone, and no other cell changes. The edit, the date chooser and the popup
// menu of a cell, a heading and a column edge dragged, a drag selection, rows lifted for dragging, and an
// edit in a folder's child, which a folder opened or folded ends, storing it; each table of changes starts
// with the case where nothing changes. The editor's place is checked too, which the ratio-2 run
// (control_dpr2) checks again.
//
// Then the same gestures, a live cell container and rows dragged out to another grid, whose own events'
// handlers change the grid, each gesture a suite of its own: each event a gesture raises, and the time
// between the user's steps, times a handler that reverses the columns, inserts a row, sorts, replaces the
// table (by one of two columns, by none), deletes its rows on the table itself (redrawing or not, and
// adding others), or only reads the gesture's own cell and row through every getter, which must change
// nothing the gesture holds. The value lands in its own cell of its own table or nowhere, no other cell of
// any table changes, every event names the gesture's cell, the editor or container stands over its cell or
// is parked, and the focus stays on the gesture's cell.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "EngineMaps.h"
#include "FieldBox.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "ScriptedDrag.h"
#include "TaggedCells.h"
#include "editing/CellContainer.h"
#include "editing/TarvoDatePicker.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string_view>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace heldgestures {

using CellTypes = Tabulon::CellTypes;
using TarvoTabulon::CellContainer;
const QStringList kHeadings { "#", "Code", "Name", "Kind", "Amount", "Date", "Note" };
constexpr int kRows = 40;

using namespace taggedcells;

QDateTime dateOfRow(int row)
{
    return QDateTime(QDate(2001, 1, 1).addDays(row), QTime(0, 0));
}

// A shown grid whose rows are told apart by their tags. Time is the clock's.
struct TaggedGrid {
    TaggedGrid(int width, int height)
        : w(width, height)
    {
    }
    // The row with the tag, -1 when none has it.
    int row(const QString& tag) { return rowTagged(g, tag); }
    Cells cells() { return cellsByTag(g); }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// A shown grid of seven columns 90 points wide under a heading, and 40 rows tagged "r0" ... "r39": Name
// and Note editable, Kind a popup menu of three options (each cell at the first), Amount numbers falling
// from row to row, Date date choosers, the others texts naming their row. Locked: the first two rows and
// the first column stay in place.
struct HeldGrid : TaggedGrid {
    explicit HeldGrid(bool locked)
        : TaggedGrid(700, 420)
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("90"));
        // The columns keep their widths short of the view's.
        g.AllowsUnderflow(true);
        for (const QString& heading : kHeadings)
            g.AddColumn(heading, QString());
        for (int r = 0; r < kRows; ++r) {
            g.AddRow(QVariantList { QStringLiteral("# %1").arg(r), QStringLiteral("Code %1").arg(r),
                QStringLiteral("Name %1").arg(r), qint64(0), (kRows - r) * 10, dateOfRow(r),
                QStringLiteral("Note %1").arg(r) });
            g.RowTagAt(r, QStringLiteral("r%1").arg(r));
        }
        g.ColumnTypeAt(2, CellTypes::Editable);
        g.ColumnTypeAt(6, CellTypes::Editable);
        auto kinds = std::make_shared<TarvoTabulon::OptionList>();
        kinds->Options = std::make_shared<QVariantList>(QVariantList { "alpha", "beta", "gamma" });
        g.ColumnOptionListAt(3, kinds);
        g.ColumnTypeAt(3, CellTypes::PopupMenu);
        g.ColumnTypeAt(5, CellTypes::DateChooser);
        if (locked) {
            g.LockedRowCount(2);
            g.LockedColumnCount(1);
        }
        w.settle();
    }
    ~HeldGrid()
    {
        setPopupMenuPresenter(nullptr);
        while (TarvoDatePicker::CurrentPicker())
            TarvoDatePicker::Cancel();
        w.pass(400);
    }

    QWindow* window() { return w.window.windowHandle(); }
    int column(const QString& heading) { return g.ColumnByTitle(heading); }
    int rowHeight()
    {
        return int(g.Calculate_RectFromCell(11, 0, false, true).top()
            - g.Calculate_RectFromCell(10, 0, false, true).top());
    }
    QString headings()
    {
        QStringList texts;
        for (int c = 0; c < g.ColumnCount(); ++c)
            texts << g.HeaderAt(c);
        return texts.join(QLatin1Char(' '));
    }
    // A point of the cell in the window: dx points from its left edge, at its middle.
    QPoint at(int row, int column, int dx = 30)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + dx, int(cell.Top() + cell.Height() / 2)));
    }
    // The heading of the column in the window: its middle, or its right edge.
    QPoint onHeading(int column, bool edge)
    {
        const Rect cell
            = g.Calculate_RectFromCell(row(QStringLiteral("r10")), column, false, true).Operator_Convert();
        const int x = int(edge ? cell.Left() + cell.Width() - 1 : cell.Left() + cell.Width() / 2);
        return g.mapTo(&w.window, QPoint(x, int(g.Calculate_HeadingSpace(true) / 2)));
    }
    void click(QPoint p)
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, p);
        w.pass(50);
    }
    // Pressed at from and moved to to in steps of about ten points, each given its time; held there.
    void pressAndMove(QPoint from, QPoint to)
    {
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        w.pass(20);
        moveTo(from, to);
    }
    void moveTo(QPoint from, QPoint to)
    {
        const int steps = std::max(1, (to - from).manhattanLength() / 10);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window(), from + (to - from) * i / steps);
            w.pass(20);
        }
    }
    void release(QPoint p)
    {
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, p);
        w.pass(500);
    }

    const ChooserWindowKeptActive keptActive { &w.window };
};

// The cell a gesture is opened on, by its row's tag and its column's heading.
struct Own {
    QString tag;
    QString heading;
};

// A change the program makes while a gesture is held.
struct Change {
    const char* name;
    std::function<void(HeldGrid&, const Own&)> make;
    bool ownGoes = false; // the gesture's row or column goes with it
};

// The column at place from moved to place to, as a program restoring a saved order does.
void moveColumn(Tabulon& g, int from, int to)
{
    QStringList order = g.ColumnIndexes().split(QLatin1Char(','));
    order.move(from, to);
    g.ColumnIndexes(order.join(QLatin1Char(',')));
}

// Every change the tables make, by name; "its" row or column is the gesture's own.
const std::vector<Change>& changeCatalogue()
{
    static const std::vector<Change> all {
        { "nothing changed", [](HeldGrid&, const Own&) {} },
        { "its column moved last",
            [](HeldGrid& t, const Own& own) {
                moveColumn(t.g, t.column(own.heading), t.g.ColumnCount() - 1);
            } },
        { "Kind moved last",
            [](HeldGrid& t, const Own&) { moveColumn(t.g, t.column(QStringLiteral("Kind")), 6); } },
        { "the order reversed",
            [](HeldGrid& t, const Own&) {
                QStringList order = t.g.ColumnIndexes().split(QLatin1Char(','));
                std::reverse(order.begin(), order.end());
                t.g.ColumnIndexes(order.join(QLatin1Char(',')));
            } },
        { "a column inserted first",
            [](HeldGrid& t, const Own&) { t.g.InsertColumn(-1, QStringLiteral("new")); } },
        { "a column inserted before it",
            [](HeldGrid& t, const Own& own) {
                t.g.InsertColumn(t.column(own.heading) - 1, QStringLiteral("new"));
            } },
        { "# removed", [](HeldGrid& t, const Own&) { t.g.RemoveColumn(t.column(QStringLiteral("#"))); } },
        { "# removed, a column inserted first",
            [](HeldGrid& t, const Own&) {
                t.g.RemoveColumn(t.column(QStringLiteral("#")));
                t.g.InsertColumn(-1, QStringLiteral("new"));
            } },
        { "a column appended",
            [](HeldGrid& t, const Own&) { t.g.AddColumn(QStringLiteral("new"), QString()); } },
        { "the column before it hidden",
            [](HeldGrid& t, const Own& own) { t.g.ColumnHiddenAt(t.column(own.heading) - 1, true); } },
        { "the widths changed",
            [](HeldGrid& t, const Own&) { t.g.ColumnWidths(QStringLiteral("60,70,80,100,110,90,100")); } },
        { "its column's record assigned",
            [](HeldGrid& t, const Own& own) {
                const int c = t.column(own.heading);
                t.g.ColumnAttributesAt(c, t.g.ColumnAttributesAt(c)->Clone());
            } },
        { "Kind removed",
            [](HeldGrid& t, const Own&) { t.g.RemoveColumn(t.column(QStringLiteral("Kind"))); } },
        { "its column removed", [](HeldGrid& t, const Own& own) { t.g.RemoveColumn(t.column(own.heading)); },
            true },
        // A gesture on rows alone goes on without it.
        { "the pressed column removed",
            [](HeldGrid& t, const Own& own) { t.g.RemoveColumn(t.column(own.heading)); } },
        { "a row inserted at the top",
            [](HeldGrid& t, const Own&) {
                t.g.InsertRow(0, QStringList { "new" }, 0);
                t.g.RowTagAt(0, QStringLiteral("new"));
            } },
        { "two rows above removed",
            [](HeldGrid& t, const Own&) {
                t.g.RemoveRow(0);
                t.g.RemoveRow(0);
            } },
        { "the rows sorted by Amount",
            [](HeldGrid& t, const Own&) {
                t.g.SortColumn(t.column(QStringLiteral("Amount")));
                t.g.Sort();
            } },
        { "scrolled in code", [](HeldGrid& t, const Own&) { t.g.ScrollPositionY(5 * t.rowHeight()); } },
        { "its row removed", [](HeldGrid& t, const Own& own) { t.g.RemoveRow(t.row(own.tag)); }, true },
    };
    return all;
}

// The changes named, in that order.
std::vector<Change> changes(std::initializer_list<std::string_view> names)
{
    std::vector<Change> picked;
    for (const std::string_view name : names) {
        for (const Change& change : changeCatalogue()) {
            if (name == change.name)
                picked.push_back(change);
        }
    }
    EXPECT_EQ(picked.size(), names.size());
    return picked;
}

// The changes of columns and rows made under an edit, a date chooser and a popup menu.
std::vector<Change> changesOfTheGrid()
{
    return changes(
        { "nothing changed", "its column moved last", "the order reversed", "a column inserted first",
            "a column inserted before it", "# removed", "# removed, a column inserted first",
            "a column appended", "the column before it hidden", "the widths changed",
            "its column's record assigned", "its column removed", "a row inserted at the top",
            "two rows above removed", "the rows sorted by Amount", "scrolled in code", "its row removed" });
}

// The editor stands over its cell where the cell shows among the scrolling rows, and outside the grid's
// view where the heading or the locked rows cover it.
void expectEditorOver(HeldGrid& t, int row, int column)
{
    tbCellEdit* editor = t.g.editing.Edit;
    ASSERT_TRUE(editor);
    const QRect placed(editor->mapTo(&t.w.window, QPoint(0, 0)), editor->size());
    const Rect cell = t.g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
    const QRect shown(t.g.mapTo(&t.w.window, QPoint(int(cell.Left()), int(cell.Top()))),
        QSize(int(cell.Width()), int(cell.Height())));
    const int bodyTop = int(t.g.Calculate_HeadingSpace(true) + t.g.Calculate_LockedRowSpace(true));
    const bool inBody = shown.top() >= bodyTop && shown.bottom() < t.g.height();
    if (!inBody) {
        EXPECT_FALSE(placed.intersects(t.g.geometry())) << "parked";
        return;
    }
    EXPECT_LE(std::abs(placed.left() - shown.left()), 1);
    EXPECT_LE(std::abs(placed.top() - shown.top()), 1);
    EXPECT_LE(std::abs(placed.width() - shown.width()), 1);
    EXPECT_LE(std::abs(placed.height() - shown.height()), 1);
}

// Row 12's Name clicked open and "zq" typed; the change; the editor over its cell, then Return: "zq" in
// row 12's Name, or nowhere once that cell has gone.
TEST(TabulonHeldEditor, AnEditKeepsItsCell)
{
    const Own own { QStringLiteral("r12"), QStringLiteral("Name") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheGrid()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            t.click(t.at(12, t.column(own.heading)));
            if (!t.g.editingCell()) {
                ADD_FAILURE() << "the editor did not open";
                continue;
            }
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
            change.make(t, own);
            t.w.pass(100);
            const Cells before = t.cells();
            if (change.ownGoes) {
                EXPECT_FALSE(t.g.editingCell());
            } else {
                if (!t.g.editingCell()) {
                    ADD_FAILURE() << "the edit ended";
                    continue;
                }
                EXPECT_EQ(*t.g.editingCell(), (Pair { t.row(own.tag), t.column(own.heading) }));
                expectEditorOver(t, t.row(own.tag), t.column(own.heading));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            t.w.pass(100);
            EXPECT_FALSE(t.g.editingCell());
            expectOnlyOwnCellChanged(before, t.cells(), own.tag + u'/' + own.heading,
                change.ownGoes ? std::nullopt : std::optional<QVariant>(QStringLiteral("zq")));
        }
    }
}

// Row 12's date chooser opened by a click; the change; a day later chosen with the keys: that date in row
// 12's Date, or nowhere once that cell has gone (the chooser closed with its column).
TEST(TabulonHeldPickers, ADateChooserKeepsItsCell)
{
    const Own own { QStringLiteral("r12"), QStringLiteral("Date") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheGrid()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            t.click(t.at(12, t.column(own.heading)));
            if (!t.g.editing.dateChooserCell) {
                ADD_FAILURE() << "the chooser did not open";
                continue;
            }
            change.make(t, own);
            t.w.pass(100);
            const Cells before = t.cells();
            for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Return })
                QTest::keyClick(t.window(), key);
            t.w.pass(100);
            EXPECT_FALSE(t.g.editing.dateChooserCell);
            EXPECT_FALSE(t.g.editingCell());
            expectOnlyOwnCellChanged(before, t.cells(), own.tag + u'/' + own.heading,
                change.ownGoes ? std::nullopt : std::optional<QVariant>(dateOfRow(13)));
        }
    }
}

// Row 13's Kind clicked: its menu opens, the program changes the grid while it is open, and the third
// option is chosen: its index in row 13's Kind, or nowhere once that cell has gone.
TEST(TabulonHeldPickers, APopupMenuKeepsItsCell)
{
    const Own own { QStringLiteral("r13"), QStringLiteral("Kind") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheGrid()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            Cells before;
            int shown = 0;
            setPopupMenuPresenter([&](const PopupMenuRequest&) {
                ++shown;
                change.make(t, own);
                before = t.cells();
                return 2;
            });
            t.click(t.at(13, t.column(own.heading)));
            EXPECT_EQ(shown, 1);
            t.w.pass(100);
            expectOnlyOwnCellChanged(before, t.cells(), own.tag + u'/' + own.heading,
                change.ownGoes ? std::nullopt : std::optional<QVariant>(qint64(2)));
        }
    }
}

// The changes of columns made while a heading or a column edge is held.
std::vector<Change> changesOfTheColumns()
{
    return changes({ "nothing changed", "# removed", "the order reversed", "a column inserted first",
        "a column appended", "the column before it hidden", "the widths changed", "Kind removed",
        "its column removed" });
}

// Name's heading dragged right past Amount's middle and held; the change; the release where the pointer
// stayed: Name lands at the target under the pointer in the columns as they are then, its own place
// (nothing moves) when it lies under the pointer itself, and nowhere once it has gone. Nothing is sorted
// either way.
TEST(TabulonHeldHeadings, ADraggedHeadingKeepsItsColumn)
{
    const Own own { QString(), QStringLiteral("Name") };
    const std::map<std::string, QString> landed {
        { "nothing changed", "# Code Kind Amount Name Date Note" },
        { "# removed", "Code Kind Amount Date Name Note" },
        { "the order reversed", "Note Date Amount Kind Name Code #" },
        { "a column inserted first", "new # Code Kind Name Amount Date Note" },
        { "a column appended", "# Code Kind Amount Name Date Note new" },
        { "the column before it hidden", "# Code Kind Amount Date Name Note" },
        { "the widths changed", "# Code Kind Amount Date Name Note" },
        { "Kind removed", "# Code Amount Date Name Note" },
        { "its column removed", "# Code Kind Amount Date Note" },
    };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheColumns()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            t.g.AllowColumnReorder(true);
            int sorted = 0, reordered = 0;
            t.g.ColumnSorted = [&](int) {
                ++sorted;
                return false;
            };
            t.g.ColumnReorder = [&](int, int) { ++reordered; };
            const QPoint from = t.onHeading(t.column(own.heading), false);
            const QPoint to = from + QPoint(190, 0);
            t.pressAndMove(from, to);
            change.make(t, own);
            t.w.pass(100);
            const Cells before = t.cells();
            t.release(to);
            EXPECT_EQ(t.headings(), landed.at(change.name));
            EXPECT_EQ(reordered, change.ownGoes || std::string(change.name) == "the order reversed" ? 0 : 1);
            EXPECT_EQ(sorted, 0);
            EXPECT_EQ(t.g.SortColumn(), -1);
            expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
        }
    }
}

// A host whose ColumnReorder opens an editor on the moved column's cell names it in the new order: the
// editor stays on that cell once the drop is over.
TEST(TabulonHeldHeadings, AnEditTheHostOpensOnADroppedColumnStaysOnIt)
{
    HeldGrid t(false);
    t.g.AllowColumnReorder(true);
    t.g.ColumnReorder = [&](int, int to) { t.g.EditCellAt(12, to); };
    const QPoint from = t.onHeading(t.column(QStringLiteral("Name")), false);
    t.pressAndMove(from, from + QPoint(100, 0));
    t.release(from + QPoint(100, 0));
    EXPECT_EQ(t.headings(), QStringLiteral("# Code Kind Name Amount Date Note"));
    ASSERT_TRUE(t.g.editingCell());
    EXPECT_EQ(*t.g.editingCell(), (Pair { 12, t.column(QStringLiteral("Name")) }));
}

// The columns' widths by heading.
QMap<QString, qint64> widthsOf(HeldGrid& t)
{
    QMap<QString, qint64> widths;
    for (int c = 0; c < t.g.ColumnCount(); ++c)
        widths[t.g.HeaderAt(c)] = t.g.ColumnAttributesAt(c)->WidthActual;
    return widths;
}

// Name's right edge dragged 60 points and held (its neighbour giving what it takes); the change; the
// release: every column keeps the width it showed while held, Name the one the drag gave it unless the
// program gave every column a width; once Name has gone every column has its own width back.
TEST(TabulonHeldHeadings, AResizedColumnKeepsItsEdge)
{
    const Own own { QString(), QStringLiteral("Name") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheColumns()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            t.g.AllowResizableColumns(true);
            const QPoint from = t.onHeading(t.column(own.heading), true);
            const QPoint to = from + QPoint(60, 0);
            t.pressAndMove(from, to);
            const qint64 dragged = widthsOf(t).value(own.heading);
            EXPECT_EQ(dragged, 149);
            change.make(t, own);
            t.w.pass(100);
            QMap<QString, qint64> expected = widthsOf(t);
            if (change.ownGoes) {
                for (int c = 0; c < t.g.ColumnCount(); ++c)
                    expected[t.g.HeaderAt(c)] = t.g.ColumnHiddenAt(c) ? 0 : 90;
            } else if (std::string(change.name) != "the widths changed") {
                EXPECT_EQ(expected.value(own.heading), dragged);
            }
            const Cells before = t.cells();
            t.release(to);
            EXPECT_EQ(widthsOf(t), expected);
            expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
        }
    }
}

// Resizing on a temporary data source, which holds only the rows in view: Name's right edge dragged and
// held; the host reads cells in view, in a locked row and far below the view, in its ColumnResize handler
// and while the edge is held, and gets each cell's text and value. The rows are found by their tags
// before the press: a resize moves none.
TEST(TabulonHeldHeadings, CellsReadWhileAnEdgeIsHeldHoldTheirValues)
{
    for (const bool locked : { false, true }) {
        SCOPED_TRACE(locked ? "locked" : "");
        HeldGrid t(locked);
        t.g.AllowResizableColumns(true);
        t.g.UseTempDataSourceForColumnResize(true);
        struct Read {
            int row, column;
            QString cell, text;
            QVariant value;
        };
        std::vector<Read> reads;
        for (const QString tag : { "r0", "r12", "r39" }) {
            for (const QString heading : { "Code", "Amount", "Note" }) {
                const int row = t.row(tag), column = t.column(heading);
                reads.push_back({ row, column, tag + u'/' + heading, t.g.CellTextAt(row, column),
                    t.g.CellValueAt(row, column, QVariant()) });
            }
        }
        // Every read that does not answer the cell's text and value, by the place it was made.
        QStringList wrong;
        const auto readAll = [&](const QString& where) {
            for (const Read& read : reads) {
                if (t.g.CellTextAt(read.row, read.column) != read.text
                    || t.g.CellValueAt(read.row, read.column, QVariant()) != read.value)
                    wrong << where + u' ' + read.cell;
            }
        };
        int resized = 0;
        t.g.ColumnResize = [&](int) {
            ++resized;
            readAll(QStringLiteral("in ColumnResize"));
        };
        const QPoint from = t.onHeading(t.column(QStringLiteral("Name")), true);
        const QPoint to = from + QPoint(60, 0);
        t.pressAndMove(from, to);
        ASSERT_TRUE(t.g.columnDrag.DataSourceTempStorageForResizing) << "the resize runs on its stand-in";
        readAll(QStringLiteral("held"));
        t.release(to);
        EXPECT_GT(resized, 0);
        EXPECT_EQ(wrong, QStringList());
        EXPECT_EQ(widthsOf(t).value(QStringLiteral("Name")), 149);
    }
}

// The changes of rows (and of the pressed column) made while a drag selects rows or lifts them.
std::vector<Change> changesOfTheRows()
{
    return changes({ "nothing changed", "a row inserted at the top", "two rows above removed",
        "the rows sorted by Amount", "scrolled in code", "a column inserted first",
        "the pressed column removed", "its row removed" });
}

// The tags of the selected rows, in order.
QStringList selectedTags(HeldGrid& t)
{
    QStringList tags;
    for (const int row : t.g.SelectedRows())
        tags << t.g.RowTagAt(row).toString();
    return tags;
}

// The tags of rows first ... last (either order).
QStringList tagsOfRows(HeldGrid& t, int first, int last)
{
    QStringList tags;
    for (int row = std::min(first, last); row <= std::max(first, last); ++row)
        tags << t.g.RowTagAt(row).toString();
    return tags;
}

// Row 6's Code pressed and dragged down to row 10 and held; the change; dragged on to where row 12 showed
// and let go: the rows from the pressed row, wherever it stands now, to the row under the pointer are the
// selection, also once the pressed cell's column has gone. Once the pressed row has gone the drag selects
// nothing more.
TEST(TabulonHeldSelection, ADragSelectionRunsFromThePressedRow)
{
    const Own own { QStringLiteral("r6"), QStringLiteral("Code") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheRows()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
            const int code = t.column(own.heading);
            const QPoint from = t.at(6, code), held = t.at(10, code), to = t.at(12, code);
            t.pressAndMove(from, held);
            EXPECT_EQ(selectedTags(t), tagsOfRows(t, 6, 10));
            change.make(t, own);
            // A sort scrolls its focused row into view, which takes the animation's time.
            t.w.pass(1000);
            const QStringList selected = selectedTags(t);
            const Cells before = t.cells();
            t.moveTo(held, to);
            t.release(to);
            if (change.ownGoes) {
                EXPECT_EQ(selectedTags(t), selected);
            } else {
                const QPoint in = t.g.mapFrom(&t.w.window, to);
                EXPECT_EQ(
                    selectedTags(t), tagsOfRows(t, t.row(own.tag), t.g.RowFromXY(in.x(), in.y(), true)));
            }
            expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
        }
    }
}

// In cell selection, row 6's Name pressed and dragged to row 10's Amount and held; the columns changed;
// dragged on to where row 12's Amount showed and let go: the cells from the pressed cell, wherever its
// column stands now, to the cell under the pointer are the selection; once the pressed column has gone the
// drag selects nothing more.
TEST(TabulonHeldSelection, ACellDragSelectionRunsFromThePressedCell)
{
    const Own own { QStringLiteral("r6"), QStringLiteral("Name") };
    const auto cellsSelected = [](HeldGrid& t) {
        std::set<std::pair<QString, QString>> cells;
        for (const Pair& cell : t.g.SelectedCells())
            cells.emplace(t.g.RowTagAt(int(cell.Left)).toString(), t.g.HeaderAt(int(cell.Right)));
        return cells;
    };
    const std::vector<Change> cases = changes({ "nothing changed", "# removed", "Kind moved last",
        "a column inserted first", "a row inserted at the top", "its column removed" });
    for (const Change& change : cases) {
        SCOPED_TRACE(change.name);
        HeldGrid t(false);
        t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        t.g.CellSelectionMode(true);
        const int amount = t.column(QStringLiteral("Amount"));
        const QPoint from = t.at(6, t.column(own.heading)), held = t.at(10, amount), to = t.at(12, amount);
        t.pressAndMove(from, held);
        EXPECT_EQ(t.g.SelectedCells().size(), 5 * 3);
        change.make(t, own);
        t.w.pass(100);
        const auto selected = cellsSelected(t);
        t.moveTo(held, to);
        t.release(to);
        if (change.ownGoes) {
            EXPECT_EQ(cellsSelected(t), selected);
            continue;
        }
        const QPoint in = t.g.mapFrom(&t.w.window, to);
        const int row = t.g.RowFromXY(in.x(), in.y(), true), column = t.g.ColumnFromXY(in.x(), in.y(), true);
        const int pressedRow = t.row(own.tag), pressedColumn = t.column(own.heading);
        std::set<std::pair<QString, QString>> expected;
        for (int r = std::min(row, pressedRow); r <= std::max(row, pressedRow); ++r) {
            for (int c = std::min(column, pressedColumn); c <= std::max(column, pressedColumn); ++c)
                expected.emplace(t.g.RowTagAt(r).toString(), t.g.HeaderAt(c));
        }
        EXPECT_EQ(cellsSelected(t), expected);
    }
}

// The rows' tags in order.
QStringList order(HeldGrid& t)
{
    return tagsOfRows(t, 0, t.g.RowCount() - 1);
}

// Row 8 selected, pressed, dragged down six rows (lifted on the way) and held; the change; the release
// where the pointer is: row 8 lands where the pointer shows it now (in a view scrolled three rows down, three
// rows further), every other row keeps its order, and a sort made meanwhile is shown no more.
TEST(TabulonHeldSelection, LiftedRowsLandUnderThePointer)
{
    const Own own { QStringLiteral("r8"), QStringLiteral("Code") };
    for (const Change& change : changesOfTheRows()) {
        if (change.ownGoes)
            continue;
        SCOPED_TRACE(change.name);
        HeldGrid t(false);
        t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        t.g.AllowRowReordering(true);
        const int code = t.column(own.heading);
        const int height = t.rowHeight();
        t.click(t.at(8, code));
        const QPoint from = t.at(8, code), to = from + QPoint(0, 6 * height);
        t.pressAndMove(from, to);
        if (!t.g.rowDrag.DragReordering) {
            ADD_FAILURE() << "the rows were not lifted";
            continue;
        }
        change.make(t, own);
        t.w.pass(1000);
        QStringList others = order(t);
        others.removeAll(own.tag);
        const int scrolledRows = t.g.ScrollPositionY() / height;
        const Cells before = t.cells();
        t.release(to);
        QStringList landed = order(t);
        EXPECT_EQ(landed.indexOf(own.tag), 14 + scrolledRows) << landed.join(' ').toStdString();
        landed.removeAll(own.tag);
        EXPECT_EQ(landed, others);
        EXPECT_EQ(t.g.SortColumn(), -1);
        expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
    }
}

// On a grid sorted by a click on Amount's heading, row 8 selected, pressed and dragged down six rows
// (lifted on the way), then put back: Escape and the release, or dragged back to where it was and let go
// there. Every row is where it was and the grid is still sorted by Amount, so the next click on that
// heading turns the order round.
TEST(TabulonHeldSelection, LiftedRowsPutBackKeepTheSort)
{
    for (const bool escape : { true, false }) {
        SCOPED_TRACE(escape ? "Escape" : "let go where it was");
        HeldGrid t(false);
        t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        t.g.AllowRowReordering(true);
        const int amount = t.column(QStringLiteral("Amount"));
        t.click(t.onHeading(amount, false));
        ASSERT_EQ(t.g.SortColumn(), amount);
        const QStringList sorted = order(t);
        ASSERT_EQ(sorted.first(), QStringLiteral("r39"));
        const Cells before = t.cells();
        const int code = t.column(QStringLiteral("Code"));
        t.click(t.at(8, code));
        const QPoint from = t.at(8, code), to = from + QPoint(0, 6 * t.rowHeight());
        t.pressAndMove(from, to);
        ASSERT_TRUE(t.g.rowDrag.DragReordering) << "the rows were not lifted";
        if (escape) {
            QTest::keyClick(t.window(), Qt::Key_Escape);
            t.release(to);
        } else {
            t.moveTo(to, from);
            t.release(from);
        }
        EXPECT_FALSE(t.g.rowDrag.DragReordering);
        EXPECT_EQ(order(t), sorted);
        EXPECT_EQ(t.g.SortColumn(), amount);
        expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
        t.click(t.onHeading(amount, false));
        QStringList reversed = sorted;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(order(t), reversed);
    }
}

// Under folder "F", the child "X" right after the last child of the sub folder "S", lifted by a drag down
// three rows, brought back to where it was and let go there: it stays F's child, at depth 1, and nothing
// else changes.
TEST(TabulonHeldSelection, ARowLetGoWhereItWasStaysInItsFolder)
{
    TaggedGrid t(400, 300);
    Tabulon& g = t.g;
    g.HasHeading(true);
    g.DefaultColumnWidth(QStringLiteral("150"));
    g.AddColumn(QStringLiteral("Name"), QString());
    g.AddColumn(QStringLiteral("Note"), QString());
    g.ChildrenPersist(true);
    g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    g.AllowRowReordering(true);
    const auto add = [&g](int parent, const char* name) {
        if (parent < 0)
            g.AddRow(QStringList { QString::fromLatin1(name) });
        else
            g.AddChildRow(parent, QStringList { QString::fromLatin1(name) });
        g.RowTagAt(g.LastAddedRowIndex(), QString::fromLatin1(name));
        return g.LastAddedRowIndex();
    };
    g.AddFolder(QStringLiteral("F"));
    g.RowTagAt(g.LastAddedRowIndex(), QStringLiteral("F"));
    add(add(0, "S"), "s0");
    add(t.row(QStringLiteral("S")), "s1");
    add(t.row(QStringLiteral("F")), "X");
    add(t.row(QStringLiteral("F")), "Y");
    add(-1, "Z");
    for (const char* folder : { "F", "S" })
        g.RowExpandedAt(t.row(QString::fromLatin1(folder)), true);
    t.w.settle();
    const auto shape = [&t] {
        QStringList rows;
        for (int r = 0; r < t.g.RowCount(); ++r)
            rows << QStringLiteral("%1:%2").arg(t.g.RowTagAt(r).toString()).arg(t.g.RowDepthAt(r));
        return rows.join(u' ');
    };
    ASSERT_EQ(shape(), QStringLiteral("F:0 S:1 s0:2 s1:2 X:1 Y:1 Z:0"));
    const Cells before = t.cells();

    const Rect cell = g.Calculate_RectFromCell(t.row(QStringLiteral("X")), 0, false, true).Operator_Convert();
    const QPoint at
        = g.mapTo(&t.w.window, QPoint(int(cell.Left()) + 30, int(cell.Top() + cell.Height() / 2)));
    QWindow* window = t.w.window.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    t.w.pass(50);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    t.w.pass(20);
    // Down three rows in steps, lifted on the way, and back.
    for (const int step : { 1, 2, 3, 2, 1, 0 }) {
        QTest::mouseMove(window, at + QPoint(0, step * int(cell.Height())));
        t.w.pass(20);
    }
    EXPECT_TRUE(g.rowDrag.DragReordering) << "the row was not lifted";
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    t.w.pass(500);

    EXPECT_FALSE(g.rowDrag.DragReordering);
    EXPECT_EQ(shape(), QStringLiteral("F:0 S:1 s0:2 s1:2 X:1 Y:1 Z:0"));
    EXPECT_EQ(g.RowParentAt(t.row(QStringLiteral("X"))), t.row(QStringLiteral("F")));
    expectOnlyOwnCellChanged(before, t.cells(), QString(), std::nullopt);
}

// Folders "A" (closed, its nine children added by the host as it opens) and "B" (children b0 ... b4 shown)
// above "C" (children c0 ... c4 shown), in two columns: Name, editable, and Note. Tags name the rows.
struct FolderGrid : TaggedGrid {
    explicit FolderGrid(bool childrenPersist)
        : TaggedGrid(400, 420)
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("150"));
        g.AddColumn(QStringLiteral("Name"), QString());
        g.AddColumn(QStringLiteral("Note"), QString());
        g.ChildrenPersist(childrenPersist);
        for (const char* folder : { "A", "B", "C" }) {
            g.AddFolder(QString::fromLatin1(folder), QStringLiteral("folder"));
            const int row = g.LastAddedRowIndex();
            g.RowTagAt(row, QString::fromLatin1(folder));
            if (QString::fromLatin1(folder) == "A")
                continue;
            for (int k = 0; k < 5; ++k) {
                const QString name = QString::fromLatin1(folder).toLower() + QString::number(k);
                g.AddChildRow(row, QStringList { name, QStringLiteral("note ") + name });
                g.RowTagAt(g.LastAddedRowIndex(), name);
            }
            // Opening a folder whose children do not persist drops them: they show as added.
            if (childrenPersist)
                g.RowExpandedAt(row, true);
        }
        g.RowExpandedEvent = [this, childrenPersist](int row) {
            if (g.RowTagAt(row).toString() != "A" || childrenOfA)
                return;
            for (int k = 0; k < 9; ++k) {
                const QString name = QStringLiteral("a%1").arg(k);
                g.AddRow(QStringList { name, QStringLiteral("note ") + name });
                g.RowTagAt(g.LastAddedRowIndex(), name);
            }
            childrenOfA = childrenPersist;
        };
        g.ColumnTypeAt(0, CellTypes::Editable);
        w.settle();
    }

    bool childrenOfA = false;
};

// c2's Name clicked open and "zq" typed; a folder above it opened or folded in code: the edit ends there,
// storing what was typed as a loss of focus does, in c2's Name wherever the change moved it. With nothing
// changed Return stores it. No other cell that was there changes.
TEST(TabulonHeldFolders, AFolderOpenedOrFoldedEndsTheEditInItsOwnCell)
{
    struct Case {
        const char* name;
        bool childrenPersist;
        std::function<void(FolderGrid&)> act;
    };
    const Case cases[] = {
        { "nothing changed", false, {} },
        { "a closed folder above opened, its children added", false,
            [](FolderGrid& t) { t.g.RowExpandedAt(t.row(QStringLiteral("A")), true); } },
        { "a closed folder above opened, its children kept", true,
            [](FolderGrid& t) {
                t.g.RowExpandedAt(t.row(QStringLiteral("A")), true);
                t.g.RowExpandedAt(t.row(QStringLiteral("A")), false);
                t.g.RowExpandedAt(t.row(QStringLiteral("A")), true);
            } },
        { "an open folder above folded", false,
            [](FolderGrid& t) { t.g.RowExpandedAt(t.row(QStringLiteral("B")), false); } },
        { "an open folder above folded, its children kept", true,
            [](FolderGrid& t) { t.g.RowExpandedAt(t.row(QStringLiteral("B")), false); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderGrid t(c.childrenPersist);
        const Rect cell
            = t.g.Calculate_RectFromCell(t.row(QStringLiteral("c2")), 0, false, true).Operator_Convert();
        QTest::mouseClick(t.w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            t.g.mapTo(&t.w.window,
                QPoint(int(cell.Left() + cell.Width() / 2), int(cell.Top() + cell.Height() / 2))));
        t.w.pass(50);
        if (!t.g.editingCell()) {
            ADD_FAILURE() << "the editor did not open";
            continue;
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
        const Cells before = t.cells();
        if (c.act) {
            c.act(t);
            t.w.pass(100);
            EXPECT_FALSE(t.g.editingCell());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            t.w.pass(100);
        }
        EXPECT_FALSE(t.g.editingCell());
        // Rows the change added or dropped aside, only c2's Name differs.
        Cells kept = t.cells();
        for (auto it = kept.begin(); it != kept.end();)
            it = before.contains(it.key()) ? std::next(it) : kept.erase(it);
        Cells expected = before;
        for (auto it = expected.begin(); it != expected.end();)
            it = kept.contains(it.key()) ? std::next(it) : expected.erase(it);
        expectOnlyOwnCellChanged(expected, kept, QStringLiteral("c2/Name"), QVariant(QStringLiteral("zq")));
        EXPECT_EQ(t.g.CellValueAt(t.row(QStringLiteral("c2")), 0, QVariant()), QVariant(QStringLiteral("zq")));
    }
}

// ---------------------------------------------------------------------------------------------
// The host's handlers of a gesture's own events

// Every cell of a table by its row's tag and its column's heading.
Cells cellsOf(tbDataSource& table)
{
    Cells values;
    for (int r = 0; r < table.Count(); ++r) {
        for (int c = 0; c < table.ColumnCount(); ++c)
            values[table.RowTag(r).toString() + u'/' + table.ColumnHeading(c)]
                = table.CellValue(r, c, QVariant());
    }
    return values;
}

// A table's headings and its rows' tags, in order, and whether any row is hidden (rows lifted and left).
QString shapeOf(tbDataSource& table)
{
    QStringList parts;
    for (int c = 0; c < table.ColumnCount(); ++c)
        parts << table.ColumnHeading(c);
    parts << QStringLiteral("|");
    for (int r = 0; r < table.Count(); ++r)
        parts << table.RowTag(r).toString()
                + (table.RowHidden(r, false) ? QStringLiteral("(hidden)") : QString());
    return parts.join(u' ');
}

QStringList widthsOf(tbDataSource& table)
{
    QStringList widths;
    for (int c = 0; c < table.ColumnCount(); ++c)
        widths << table.Column(c)->WidthExpression;
    return widths;
}

// A table of the first columns of the grid's headings and 40 rows tagged "o0" ... of texts: a table a
// host binds in the grid's place.
std::shared_ptr<tbDataSource> otherTable(int columns)
{
    auto table = std::make_shared<tbDataSource>();
    for (int c = 0; c < columns; ++c)
        table->AddColumn(kHeadings[c]);
    for (int r = 0; r < kRows; ++r) {
        QVariantList values;
        for (int c = 0; c < columns; ++c)
            values << QStringLiteral("other %1,%2").arg(r).arg(c);
        table->AddRow(values);
        table->RowTag(r, QStringLiteral("o%1").arg(r));
    }
    return table;
}

// What a change does to the gesture's table: the gesture keeps its cell, the table goes (replaced), or
// its rows go (deleted on the table itself).
enum class Effect { Keeps, TableGoes, RowsGo };

struct EventCase;

struct HostChange {
    const char* name;
    Effect effect;
    std::function<void(EventCase&)> make;
};

// One case: a gesture on a fresh grid, the change made by the handler of one of its events, or between
// the user's steps ("while held").
struct EventCase {
    EventCase(const HostChange& change, std::string_view event)
        : change(change)
        , event(event)
    {
    }
    // The change, once, when the gesture reaches point.
    void at(std::string_view point)
    {
        if (changed || point != event)
            return;
        changed = true;
        // A table that goes is seen as it was before the gesture ends on it.
        if (change.effect == Effect::TableGoes)
            ownBefore = cellsOf(*own);
        change.make(*this);
        if (change.effect != Effect::TableGoes)
            ownBefore = cellsOf(*own);
        ownShapeAtChange = shapeOf(*own);
    }
    // An event of the gesture names cell (row, public column) of the grid: the gesture's own cell, and
    // in the gesture's own table.
    void named(const char* what, int row, int column)
    {
        const bool own = t.g.DataSource() == this->own && row >= 0 && row < t.g.RowCount() && column >= 0
            && column < t.g.ColumnCount() && t.g.RowTagAt(row).toString() == ownCell.tag
            && t.g.HeaderAt(column) == ownCell.heading;
        if (!own)
            misnamed << QStringLiteral("%1(%2, %3)").arg(QString::fromLatin1(what)).arg(row).arg(column);
    }
    bool goes() const { return changed && change.effect != Effect::Keeps; }

    const HostChange& change;
    std::string_view event;
    HeldGrid t { false };
    Own ownCell;
    std::shared_ptr<tbDataSource> own = t.g.DataSource();
    std::shared_ptr<tbDataSource> other; // bound by the change
    Cells ownBefore, otherBefore;
    QString ownShapeAtChange, ownShapeAtPress, otherShape;
    QStringList ownWidths, otherWidths; // every column's width expression: at the press, and as bound
    QPoint pointer; // where the user holds the button, in the window
    QPointer<CellContainer> container; // the template of the gesture's column, if any
    QPointer<Tabulon> target; // a grid that rows are dragged out to, if any
    std::unique_ptr<ScriptedDrag> drag; // the platform's drag, played to the target
    bool changed = false;
    QStringList misnamed;
};

void bindOther(EventCase& c, std::shared_ptr<tbDataSource> table)
{
    c.other = std::move(table);
    c.otherBefore = cellsOf(*c.other);
    c.otherShape = shapeOf(*c.other);
    c.otherWidths = widthsOf(*c.other);
    c.t.g.DataSource(c.other);
}

// The cell of a tag and a heading where it stands now, (-1, -1) when gone.
Pair whereIs(EventCase& c)
{
    return Pair { c.t.row(c.ownCell.tag), c.t.column(c.ownCell.heading) };
}

// Every getter a host may call on the gesture's own cell and row (row 12 for a gesture on a column
// alone), through the grid and through its table, as a handler that logs them does. None may change
// what the gesture holds.
void readOwnCellAndRow(EventCase& c)
{
    Tabulon& g = c.t.g;
    const Pair own = whereIs(c);
    const int row = c.ownCell.tag.isEmpty() ? c.t.row(QStringLiteral("r12")) : int(own.Left);
    const int column = int(own.Right);
    if (row < 0 || column < 0) {
        ADD_FAILURE() << "no cell to read";
        return;
    }
    int stored = column;
    g.mapColumn(stored);
    // What the gesture holds, as text: the edit, the chooser, the press, lifted rows, a dragged heading or
    // edge, the focus and the selection, the cell's chosen option and the live containers' cells.
    const auto held = [&g, row, stored] {
        QStringList parts;
        const auto cell = [](const std::optional<Pair>& at) {
            return at ? QStringLiteral("%1,%2").arg(at->Left).arg(at->Right) : QStringLiteral("-");
        };
        const auto& p = g.pointer;
        const auto& d = g.rowDrag;
        const auto& h = g.columnDrag;
        parts << cell(g.editingCell()) << (g.editing.Edit ? g.editing.Edit->Editor()->Text() : QString())
              << cell(g.editing.dateChooserCell) << cell(p.LastClickedCell) << QString::number(p.pressedRowID)
              << cell(p.LastClickedPopup) << QString::number(d.DragReordering) << QString::number(d.DragIsOut)
              << QString::number(d.DropInsertionAfterRow) << QString::number(h.ColumnDraggingIndex)
              << QString::number(h.mColumnDragNewIndex) << QString::number(h.mColumnResizingIndex)
              << h.DragResizeColumnOrigins.join(u',') << cell(g.FocusedCell())
              << cell(g.editing.ActiveContainerCell);
        for (const int r : d.DraggingRows)
            parts << QString::number(r);
        for (const int r : g.SelectedRows())
            parts << QString::number(r);
        if (const auto options = g.DataSource()->CellOptionList(row, stored))
            parts << QString::number(options->Index);
        // The live ones: a drawing copy stands wherever it last drew.
        for (const auto& pair : g.maps->CellContainerClones) {
            if (pair.container)
                parts << QStringLiteral("%1,%2").arg(pair.container->Row).arg(pair.container->Column);
        }
        return parts.join(u' ');
    };
    const QString before = held();
    // Each answer is taken and dropped.
    const auto read = [](const auto&...) {};
    read(g.CellTextAt(row, column), g.Cell(row, column), g.CellTextAt(row, -1), g.CellTextAt(-1, column));
    read(g.CellValueAt(row, column, QVariant()), g.CellValue(row, column, QVariant()),
        g.CellTagAt(row, column));
    read(g.CellHelpTagAt(row, column), g.CellCueTextAt(row, column), g.CellFormatStringAt(row, column));
    read(g.CellFontNameAt(row, column), g.CellFontSizeAt(row, column), g.CellBoldAt(row, column));
    read(g.CellItalicAt(row, column), g.CellTextColorAt(row, column), g.CellAlignmentAt(row, column));
    read(g.CellVerticalAlignmentAt(row, column), g.CellTextWrapModeAt(row, column));
    read(g.CellBackgroundColorAt(row, column), g.CellBorderColorTopAt(row, column),
        g.CellBorderTopAt(row, column));
    read(g.CellTypeAt(row, column), g.CellCheckBoxValueAt(row, column), g.CellCheckBoxEnabledAt(row, column));
    read(g.CellCheckBoxStateAt(row, column), g.CellCheckboxBoundsAt(row, column),
        g.CellOptionListAt(row, column));
    read(g.CellPictureAt(row, column), g.CellContainerAt(row, column), g.CellColumnSpanAt(row, column));
    read(g.CellRowSpanAt(row, column), g.CalculateCellTextWidthAt(row, column),
        g.CellIsVisibleAt(row, column));
    read(g.CellHeightAt(row, column), g.CalculateCellTextHeightAt(row, column, 90));
    read(g.CalculateRectForCellAt(row, column), g.CalculateViewRectForCellAt(row, column));
    read(g.RenderCellAsPictureAt(row, column, true), g.CellSelected(row, column),
        g.CellSelectable(row, column));
    read(g.RowExpandedAt(row), g.RowExpandableAt(row), g.RowIsGroupAt(row), g.RowDepthAt(row),
        g.RowHiddenAt(row));
    read(g.RowBackgroundColorAt(row), g.RowBoldAt(row), g.RowItalicAt(row), g.RowFontNameAt(row));
    read(g.RowFontSizeAt(row), g.RowTextColorAt(row), g.RowPictureAt(row), g.RowTagAt(row),
        g.RowIdentifierAt(row));
    read(g.RowHeightAt(row), g.RowSelectable(row), g.RowSelected(row), g.RowIsVisibleAt(row),
        g.RowParentAt(row));
    read(g.List(row), g.GroupHasShowHideTextAt(row));
    read(g.HeaderAt(column), g.ColumnTypeAt(column), g.ColumnOptionListAt(column), g.ColumnHiddenAt(column));
    read(g.ColumnFormatStringAt(column), g.ColumnDataAt(column));
    read(g.SelectedRows(), g.SelectedCells(), g.SelCount(), g.SelectionAsText(), g.FocusedCell());
    tbDataSource& table = *g.DataSource();
    read(table.CellText(row, stored), table.CellValue(row, stored, QVariant()),
        table.CellOptionList(row, stored));
    read(table.CellType(row, stored), table.RowTag(row), table.RowID(row), table.SelectedRows(false));
    EXPECT_EQ(held(), before) << "a getter changed what the gesture holds";
}

const std::vector<HostChange>& hostChanges()
{
    static const std::vector<HostChange> all {
        { "nothing changed", Effect::Keeps, [](EventCase&) {} },
        { "the columns reversed", Effect::Keeps,
            [](EventCase& c) {
                QStringList order = c.t.g.ColumnIndexes().split(QLatin1Char(','));
                std::reverse(order.begin(), order.end());
                c.t.g.ColumnIndexes(order.join(QLatin1Char(',')));
            } },
        { "a row inserted at the top", Effect::Keeps,
            [](EventCase& c) {
                c.t.g.InsertRow(0, QStringList { "new" }, 0);
                c.t.g.RowTagAt(0, QStringLiteral("new"));
            } },
        { "the rows sorted by Amount", Effect::Keeps,
            [](EventCase& c) {
                c.t.g.SortColumn(c.t.column(QStringLiteral("Amount")));
                c.t.g.Sort();
            } },
        { "the table replaced", Effect::TableGoes, [](EventCase& c) { bindOther(c, otherTable(7)); } },
        { "a table of two columns", Effect::TableGoes, [](EventCase& c) { bindOther(c, otherTable(2)); } },
        { "no table", Effect::TableGoes,
            [](EventCase& c) {
                c.t.g.DataSource(nullptr);
                c.other = c.t.g.DataSource();
                c.otherShape = shapeOf(*c.other);
                c.otherWidths = widthsOf(*c.other);
            } },
        { "a handler that reads its cell and row", Effect::Keeps, readOwnCellAndRow },
        // On the table itself, the host redrawing or not.
        { "its rows deleted", Effect::RowsGo,
            [](EventCase& c) {
                c.own->DeleteAllRows();
                c.t.g.Refresh(false);
            } },
        { "its rows deleted, not redrawn", Effect::RowsGo, [](EventCase& c) { c.own->DeleteAllRows(); } },
        { "its rows deleted and others added", Effect::RowsGo,
            [](EventCase& c) {
                c.own->DeleteAllRows();
                for (int r = 0; r < kRows; ++r) {
                    c.own->AddRow(QVariantList { QStringLiteral("n%1").arg(r) });
                    c.own->RowTag(r, QStringLiteral("n%1").arg(r));
                }
                c.t.g.Refresh(false);
            } },
    };
    return all;
}

// A point of a gesture at which a change may be made: an event it raises, or "while held", and whether
// a value goes into its own cell when its table is replaced there (the gesture ending as the focus
// leaving ends it stores what it holds; a value already stored stays).
struct Point {
    const char* name;
    bool storesWhenTableGoes = false;
    // A change the gesture does not outlive here: a sort parks every live container, handing back what
    // it holds, so one parked while it is filled has nothing yet.
    const char* endedBy = nullptr;
};

// A gesture the user makes in steps, with the grid set up for it, the handlers of its events installed
// (each records the cell it names and makes the change at its point), and what the case expects at each
// step.
struct HeldGesture {
    Own own;
    std::vector<Point> points;
    std::optional<QVariant> value; // what the gesture stores in its own cell
    std::function<void(EventCase&)> listen;
    std::function<void(EventCase&)> open;
    std::function<void(EventCase&)> hold = [](EventCase&) {};
    // By default the button held since the opening is let go where it is.
    std::function<void(EventCase&)> finish = [](EventCase& c) { c.t.release(c.pointer); };
    // Placed over its cell, or parked: after the opening and while held.
    std::function<void(EventCase&)> expectPlaced = [](EventCase&) {};
    // When it has ended.
    std::function<void(EventCase&)> expectEnded = [](EventCase&) {};
};

// The focused cell is the gesture's own, or none for a gesture that moves no focus. Once its table or
// its rows have gone, the user's next keys act on what the grid shows instead.
void expectFocusOnOwnCell(EventCase& c, bool moved)
{
    if (c.goes())
        return;
    const std::optional<Pair> focused = c.t.g.FocusedCell();
    if (!focused) {
        EXPECT_FALSE(moved) << "no focused cell";
        return;
    }
    EXPECT_EQ(*focused, whereIs(c));
}

// Runs every point of the gesture times every change, each on a fresh grid: the user opens the
// gesture, holds it, finishes it; then the tables, the events and the gesture's state are checked.
void runEventCases(const HeldGesture& gesture)
{
    for (const Point& point : gesture.points) {
        for (const HostChange& change : hostChanges()) {
            SCOPED_TRACE(testing::Message() << point.name << " / " << change.name);
            EventCase c(change, point.name);
            c.ownCell = gesture.own;
            gesture.listen(c);
            gesture.open(c);
            gesture.expectPlaced(c);
            gesture.hold(c);
            c.at("while held");
            c.t.w.pass(100);
            gesture.expectPlaced(c);
            gesture.finish(c);
            c.t.w.pass(100);
            EXPECT_TRUE(c.changed) << "the point was not reached";
            EXPECT_TRUE(c.misnamed.isEmpty()) << c.misnamed.join(u' ').toStdString();
            gesture.expectEnded(c);
            // The value in its own cell of its own table, or nowhere; no other cell of any table changed.
            const bool kept = change.effect == Effect::Keeps
                && (!point.endedBy || std::string_view(point.endedBy) != change.name);
            const bool stores = gesture.value
                && (kept || (change.effect == Effect::TableGoes && point.storesWhenTableGoes));
            expectOnlyOwnCellChanged(c.ownBefore, cellsOf(*c.own), c.ownCell.tag + u'/' + c.ownCell.heading,
                stores ? gesture.value : std::nullopt);
            if (c.other) {
                EXPECT_EQ(c.t.g.DataSource(), c.other);
                expectOnlyOwnCellChanged(c.otherBefore, cellsOf(*c.other), QString(), std::nullopt);
                EXPECT_EQ(shapeOf(*c.other), c.otherShape);
            }
        }
    }
}

// The editor over its cell, or closed once its cell has gone.
void expectEditorPlaced(EventCase& c)
{
    c.t.w.pass(20);
    if (c.goes()) {
        EXPECT_FALSE(c.t.g.editingCell());
        EXPECT_FALSE(c.t.g.editing.Edit && c.t.g.editing.Edit->isVisible()) << "the editor stays";
        return;
    }
    if (!c.t.g.editingCell())
        return;
    EXPECT_EQ(*c.t.g.editingCell(), whereIs(c));
    expectEditorOver(c.t, int(whereIs(c).Left), int(whereIs(c).Right));
}

// Row 12's Note clicked open, "zq" typed and Return.
TEST(TabulonHeldEventsEdit, EachChangeAtEachPoint)
{
    HeldGesture edit;
    edit.own = { QStringLiteral("r12"), QStringLiteral("Note") };
    edit.points = { { "while held", true }, { "CellWillEdit" }, { "CellDidEdit", true },
        { "CellTextChanged", true }, { "CellAction", true } };
    edit.value = QStringLiteral("zq");
    edit.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.CellWillEdit = [&c](int row, int column, const QVariant&, QString&) {
            c.named("CellWillEdit", row, column);
            c.at("CellWillEdit");
            return false;
        };
        g.CellDidEdit
            = [&c](int row, int column, Tabulon::EditorActions, const QString&, QVariant&, bool&, bool&) {
                  c.named("CellDidEdit", row, column);
                  c.at("CellDidEdit");
                  return false;
              };
        g.CellTextChanged = [&c](int row, int column) {
            c.named("CellTextChanged", row, column);
            c.at("CellTextChanged");
        };
        g.CellAction = [&c](int row, int column) {
            c.named("CellAction", row, column);
            c.at("CellAction");
        };
    };
    edit.open = [](EventCase& c) { c.t.click(c.t.at(12, c.t.column(c.ownCell.heading))); };
    edit.hold = [](EventCase& c) {
        if (c.t.g.editingCell())
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
    };
    edit.finish = [](EventCase&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    edit.expectPlaced = expectEditorPlaced;
    edit.expectEnded = [](EventCase& c) {
        EXPECT_FALSE(c.t.g.editingCell());
        EXPECT_FALSE(c.t.g.editing.Edit && c.t.g.editing.Edit->isVisible());
        expectFocusOnOwnCell(c, true);
    };
    runEventCases(edit);
}

// Row 12's date chooser opened by a click, and a day later chosen with the keys.
// The open chooser points into its own cell where that stands now, its arrow kept inside the grid.
void expectChooserAtOwnCell(EventCase& c)
{
    const std::shared_ptr<TarvoDatePicker> picker = c.t.g.editing.dateChooser.lock();
    ASSERT_TRUE(picker && picker->popover());
    const QWidget& popover = *picker->popover();
    const QPoint anchor = c.t.g.mapFromGlobal(QPoint(popover.x() + popover.width() / 2, popover.y()));
    const Pair own = whereIs(c);
    const Rect cell = c.t.g.Calculate_RectFromCell(int(own.Left), int(own.Right), false, true).Operator_Convert();
    const auto inside = [](int v, int extent) { return std::clamp(v, 0, extent - 1); };
    const int top = int(cell.Top()), height = c.t.g.height(), width = c.t.g.width();
    EXPECT_TRUE(anchor.x() >= inside(int(cell.Left()), width)
        && anchor.x() <= inside(int(cell.Left() + cell.Width()), width) && anchor.y() >= inside(top, height)
        && anchor.y() <= inside(top + int(cell.Height()), height))
        << "the chooser points at " << anchor.x() << ", " << anchor.y() << ", its cell at " << cell.Left()
        << ", " << top;
}

TEST(TabulonHeldEventsDateChooser, EachChangeAtEachPoint)
{
    HeldGesture date;
    date.own = { QStringLiteral("r12"), QStringLiteral("Date") };
    date.points
        = { { "while held" }, { "PrepareDatePicker" }, { "CellAction", true }, { "CellTextChanged", true } };
    date.value = dateOfRow(13);
    date.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.PrepareDatePicker = [&c](int row, int column, QDateTime&, QDateTime&, bool&) {
            c.named("PrepareDatePicker", row, column);
            c.at("PrepareDatePicker");
        };
        g.CellAction = [&c](int row, int column) {
            c.named("CellAction", row, column);
            c.at("CellAction");
        };
        g.CellTextChanged = [&c](int row, int column) {
            c.named("CellTextChanged", row, column);
            c.at("CellTextChanged");
        };
    };
    date.open = [](EventCase& c) {
        c.t.click(c.t.at(12, c.t.column(c.ownCell.heading)));
        if (c.goes()) {
            const std::shared_ptr<TarvoDatePicker> picker = c.t.g.editing.dateChooser.lock();
            EXPECT_FALSE(c.t.g.editing.dateChooserCell);
            EXPECT_FALSE(picker && picker->IsOpen()) << "the chooser stays";
            return;
        }
        // Opened, the chooser points into its own cell, wherever the handler moved it.
        expectChooserAtOwnCell(c);
    };
    date.finish = [](EventCase& c) {
        for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Return })
            QTest::keyClick(c.t.window(), key);
    };
    date.expectPlaced = [](EventCase& c) {
        c.t.w.pass(20);
        if (!c.goes()) {
            expectChooserAtOwnCell(c);
            return;
        }
        const std::shared_ptr<TarvoDatePicker> picker = c.t.g.editing.dateChooser.lock();
        EXPECT_FALSE(c.t.g.editing.dateChooserCell);
        EXPECT_FALSE(picker && picker->IsOpen()) << "the chooser stays";
    };
    date.expectEnded = [](EventCase& c) {
        EXPECT_FALSE(c.t.g.editing.dateChooserCell);
        expectFocusOnOwnCell(c, false);
    };
    runEventCases(date);
}

// Row 13's Code, a popup menu here (Kind stays in place when the columns are reversed), clicked: its
// menu opens, and the third option is chosen.
TEST(TabulonHeldEventsPopupMenu, EachChangeAtEachPoint)
{
    HeldGesture popup;
    popup.own = { QStringLiteral("r13"), QStringLiteral("Code") };
    popup.points = { { "while held", true }, { "CellPopupMenuAction", true }, { "CellTextChanged", true },
        { "CellAction", true } };
    popup.value = qint64(2);
    popup.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        const int code = c.t.column(c.ownCell.heading);
        g.ColumnOptionListAt(code, g.ColumnOptionListAt(c.t.column(QStringLiteral("Kind"))));
        g.ColumnTypeAt(code, CellTypes::PopupMenu);
        // While the menu is open.
        setPopupMenuPresenter([&c](const PopupMenuRequest&) {
            c.at("while held");
            return 2;
        });
        g.CellPopupMenuAction = [&c](const std::shared_ptr<TarvoTabulon::OptionList>&, int row, int column) {
            c.named("CellPopupMenuAction", row, column);
            c.at("CellPopupMenuAction");
            return false;
        };
        g.CellTextChanged = [&c](int row, int column) {
            c.named("CellTextChanged", row, column);
            c.at("CellTextChanged");
        };
        g.CellAction = [&c](int row, int column) {
            c.named("CellAction", row, column);
            c.at("CellAction");
        };
    };
    popup.open = [](EventCase& c) { c.t.click(c.t.at(13, c.t.column(c.ownCell.heading))); };
    popup.finish = [](EventCase&) {};
    popup.expectEnded = [](EventCase& c) { expectFocusOnOwnCell(c, false); };
    runEventCases(popup);
}

// A text field as the template of the column's live container, its cells drawn with it (which makes the
// live container).
QPointer<CellContainer> giveFieldBoxes(HeldGrid& t, const QString& heading)
{
    const QPointer<CellContainer> box = new FieldBox(&t.w.window);
    box->hide();
    const int column = t.column(heading);
    const std::shared_ptr<TarvoTabulon::ListColumn> record = t.g.ColumnAttributesAt(column);
    record->CellContainer = box;
    t.g.ColumnAttributesAt(column, record);
    t.w.pass(100);
    return box;
}

// What the focused field holds, all of it, replaced by "zq".
void typeIntoField()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
}

// A press on row 6's Amount (with no such cell, on the grid's first column): a live container leaves
// its cell.
void pressElsewhere(HeldGrid& t)
{
    const int amount = t.column(QStringLiteral("Amount"));
    t.click(amount >= 0 && t.g.RowCount() > 6
            ? t.at(6, amount)
            : t.g.mapTo(&t.w.window, QPoint(20, int(t.g.Calculate_HeadingSpace(true)) + 100)));
}

// The live container over its cell (own), which every case here leaves in view, or parked.
void expectContainerOver(HeldGrid& t, CellContainer* container, const Pair& own)
{
    ASSERT_TRUE(container);
    if (container->Row < 0) {
        EXPECT_FALSE(container->geometry().intersects(t.g.rect())) << "parked in view";
        return;
    }
    EXPECT_EQ(container->Row, own.Left);
    EXPECT_EQ(container->Column, own.Right);
    const Rect place = t.g.containerPlacement(int(own.Left), int(own.Right), *container);
    EXPECT_EQ(container->geometry(),
        QRect(int(place.Left()), int(place.Top()), int(place.Width()), int(place.Height())));
}

void expectContainerPlaced(EventCase& c, CellContainer* container)
{
    if (c.goes()) {
        ASSERT_TRUE(container);
        EXPECT_LT(container->Row, 0);
        EXPECT_FALSE(container->geometry().intersects(c.t.g.rect())) << "the container stays";
        return;
    }
    expectContainerOver(c.t, container, whereIs(c));
}

// Row 12's Code, a text field, clicked and "zq" typed into it; then another cell pressed.
TEST(TabulonHeldEventsLiveContainer, EachChangeAtEachPoint)
{
    HeldGesture field;
    field.own = { QStringLiteral("r12"), QStringLiteral("Code") };
    field.points = { { "while held", true }, { "PopulateCell", false, "the rows sorted by Amount" },
        { "DepopulateCell" }, { "CellTextChanged", true } };
    field.value = QStringLiteral("zq");
    const auto live = [](EventCase& c) { return c.t.g.liveContainerOf(c.container); };
    field.listen = [live](EventCase& c) {
        Tabulon& g = c.t.g;
        c.container = giveFieldBoxes(c.t, c.ownCell.heading);
        // The drawing copy is filled for every cell it draws: only the live one counts.
        g.PopulateCell = [&c, live](CellContainer* container) {
            if (container != live(c))
                return;
            c.named("PopulateCell", container->Row, container->Column);
            c.at("PopulateCell");
        };
        g.DepopulateCell = [&c, live](CellContainer* container) {
            if (container != live(c))
                return;
            c.named("DepopulateCell", container->Row, container->Column);
            c.at("DepopulateCell");
        };
        g.CellTextChanged = [&c](int row, int column) {
            c.named("CellTextChanged", row, column);
            c.at("CellTextChanged");
        };
    };
    field.open = [](EventCase& c) { c.t.click(c.t.at(12, c.t.column(c.ownCell.heading), 20)); };
    field.hold = [](EventCase&) { typeIntoField(); };
    field.finish = [](EventCase& c) { pressElsewhere(c.t); };
    // The focus is checked before the press elsewhere, which takes it.
    field.expectPlaced = [live](EventCase& c) {
        expectContainerPlaced(c, live(c));
        expectFocusOnOwnCell(c, false);
    };
    field.expectEnded = [live](EventCase& c) {
        CellContainer* container = live(c);
        ASSERT_TRUE(container);
        EXPECT_LT(container->Row, 0);
        EXPECT_FALSE(container->geometry().intersects(c.t.g.rect()));
    };
    runEventCases(field);
}

// Row 12's Code, a text field, clicked and "zq" typed into it; the program changes the grid: the container
// over its cell where that stands now, or parked once it has gone; another cell pressed: "zq" in row 12's
// Code, or nowhere once that cell has gone. Checked again at ratio 2 (control_dpr2).
TEST(TabulonHeldEditor, ALiveContainerKeepsItsCell)
{
    const Own own { QStringLiteral("r12"), QStringLiteral("Code") };
    for (const bool locked : { false, true }) {
        for (const Change& change : changesOfTheGrid()) {
            SCOPED_TRACE(testing::Message() << change.name << (locked ? ", locked" : ""));
            HeldGrid t(locked);
            const QPointer<CellContainer> box = giveFieldBoxes(t, own.heading);
            t.click(t.at(12, t.column(own.heading), 20));
            const QPointer<CellContainer> live = t.g.liveContainerOf(box);
            if (!live || live->Row != 12) {
                ADD_FAILURE() << "the container did not go live";
                continue;
            }
            typeIntoField();
            change.make(t, own);
            t.w.pass(100);
            // A sort or a scroll parks it, handing "zq" back already.
            const Cells before = t.cells();
            expectContainerOver(t, live, Pair { t.row(own.tag), t.column(own.heading) });
            if (change.ownGoes) {
                EXPECT_LT(live->Row, 0);
            }
            pressElsewhere(t);
            EXPECT_LT(live->Row, 0);
            expectOnlyOwnCellChanged(before, t.cells(), own.tag + u'/' + own.heading,
                change.ownGoes ? std::nullopt : std::optional<QVariant>(QStringLiteral("zq")));
        }
    }
}

// Row 12's Note edited ("zq" typed), its Date's chooser or its Code's live container opened, and the grid
// left alone until nothing is due; the host empties the table on the table itself and does not redraw:
// the editor, the chooser or the container goes with the frame that follows, not at the host's next
// redraw, and what the user finishes then stores nothing anywhere.
TEST(TabulonHeldEditor, AGestureGoesWithTheRowsOfItsTable)
{
    struct Case {
        const char* name;
        const char* heading;
        std::function<bool(HeldGrid&)> shown;
        std::function<void(HeldGrid&)> finish;
    };
    const auto editorShown = [](HeldGrid& t) {
        return t.g.editingCell().has_value() || (t.g.editing.Edit && t.g.editing.Edit->isVisible());
    };
    const auto chooserShown = [](HeldGrid& t) {
        const std::shared_ptr<TarvoDatePicker> picker = t.g.editing.dateChooser.lock();
        return t.g.editing.dateChooserCell.has_value() || (picker && picker->IsOpen());
    };
    // The live one: the drawing copy stands wherever it drew last.
    const auto containerShown = [](HeldGrid& t) {
        for (const auto& pair : t.g.maps->CellContainerClones) {
            const CellContainer* container = pair.container;
            if (container
                && (container->Row >= 0
                    || (container->isVisible() && container->geometry().intersects(t.g.rect()))))
                return true;
        }
        return false;
    };
    const Case cases[] = {
        { "an edit", "Note", editorShown,
            [](HeldGrid&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); } },
        { "a date chooser", "Date", chooserShown,
            [](HeldGrid& t) {
                for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Return })
                    QTest::keyClick(t.window(), key);
            } },
        { "a live container", "Code", containerShown, [](HeldGrid& t) { pressElsewhere(t); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldGrid t(false);
        const QString heading = QString::fromLatin1(c.heading);
        if (heading == "Code")
            giveFieldBoxes(t, heading);
        t.click(t.at(12, t.column(heading), 20));
        if (heading == "Note")
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
        else if (heading == "Code")
            typeIntoField();
        t.w.pass(1000);
        ASSERT_TRUE(c.shown(t)) << "the gesture did not open";
        const std::shared_ptr<tbDataSource> table = t.g.DataSource();
        table->DeleteAllRows();
        t.w.pass(20);
        EXPECT_FALSE(c.shown(t)) << "it stays over the rows that went";
        c.finish(t);
        t.w.pass(100);
        EXPECT_FALSE(c.shown(t));
        EXPECT_EQ(table->Count(), 0);
        EXPECT_EQ(t.g.DataSource(), table);
    }
}

// The drag's state once it has ended: no heading dragged or pressed, no edge held, no rows lifted.
void expectNoDragLeft(EventCase& c)
{
    const auto& d = c.t.g.columnDrag;
    EXPECT_EQ(d.ColumnDraggingIndex, -1);
    EXPECT_FALSE(d.ColumnDragImage);
    EXPECT_EQ(d.LastHeadingColumnMouseDown, -1);
    EXPECT_EQ(d.mColumnResizingIndex, -1);
    EXPECT_TRUE(d.DragResizeColumnOrigins.isEmpty());
    EXPECT_FALSE(d.DataSourceTempStorageForResizing);
    EXPECT_TRUE(c.t.g.rowDrag.DraggingRows.isEmpty());
    EXPECT_FALSE(c.t.g.rowDrag.DragReordering);
}

// Every heading once (any order), every row once and none left hidden.
void expectWhole(EventCase& c)
{
    tbDataSource& table = *c.t.g.DataSource();
    QStringList headings;
    for (int col = 0; col < table.ColumnCount(); ++col)
        headings << table.ColumnHeading(col);
    headings.sort();
    QStringList tags;
    for (int r = 0; r < table.Count(); ++r) {
        tags << table.RowTag(r).toString();
        EXPECT_FALSE(table.RowHidden(r, false)) << tags.back().toStdString() << " hidden";
    }
    EXPECT_EQ(tags.removeDuplicates(), 0);
    if (!c.other) {
        QStringList all = kHeadings;
        all.sort();
        EXPECT_EQ(headings, all);
    }
}

// Name's heading dragged right past Kind's middle, held, and let go.
TEST(TabulonHeldEventsHeading, EachChangeAtEachPoint)
{
    HeldGesture heading;
    heading.own = { QString(), QStringLiteral("Name") };
    heading.points = { { "while held" }, { "ColumnDrag" }, { "ColumnDragTo" }, { "ColumnReorder" } };
    heading.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.AllowColumnReorder(true);
        const auto named = [&c](const char* what, int column) {
            if (c.t.g.DataSource() != c.own || c.t.g.HeaderAt(column) != c.ownCell.heading)
                c.misnamed << QStringLiteral("%1(%2)").arg(QString::fromLatin1(what)).arg(column);
        };
        g.ColumnDrag = [&c, named](int column) {
            named("ColumnDrag", column);
            c.at("ColumnDrag");
            return false;
        };
        g.ColumnDragTo = [&c, named](int column, int) {
            named("ColumnDragTo", column);
            c.at("ColumnDragTo");
            return false;
        };
        g.ColumnReorder = [&c, named](int, int to) {
            named("ColumnReorder", to);
            c.at("ColumnReorder");
        };
    };
    heading.open = [](EventCase& c) {
        const QPoint from = c.t.onHeading(c.t.column(c.ownCell.heading), false);
        c.pointer = from + QPoint(100, 0);
        c.t.pressAndMove(from, c.pointer);
    };
    heading.expectEnded = [](EventCase& c) {
        expectNoDragLeft(c);
        expectWhole(c);
        // A table let go is left as the change found it: the heading went back.
        if (c.other) {
            EXPECT_EQ(shapeOf(*c.own), c.ownShapeAtChange);
        }
    };
    runEventCases(heading);
}

// Name's right edge dragged 60 points, held, and let go.
TEST(TabulonHeldEventsColumnEdge, EachChangeAtEachPoint)
{
    HeldGesture edge;
    edge.own = { QString(), QStringLiteral("Name") };
    edge.points = { { "while held" }, { "ColumnResize" } };
    edge.listen = [](EventCase& c) {
        c.t.g.AllowResizableColumns(true);
        c.t.g.ColumnResize = [&c](int column) {
            if (c.t.g.DataSource() != c.own || c.t.g.HeaderAt(column) != c.ownCell.heading)
                c.misnamed << QStringLiteral("ColumnResize(%1)").arg(column);
            c.at("ColumnResize");
        };
    };
    edge.open = [](EventCase& c) {
        c.ownWidths = widthsOf(*c.own);
        const QPoint from = c.t.onHeading(c.t.column(c.ownCell.heading), true);
        c.pointer = from + QPoint(60, 0);
        c.t.pressAndMove(from, c.pointer);
    };
    edge.expectEnded = [](EventCase& c) {
        expectNoDragLeft(c);
        expectWhole(c);
        // A table let go has every width back as it was at the press, the other every width it came with.
        if (c.other) {
            EXPECT_EQ(widthsOf(*c.own), c.ownWidths);
            EXPECT_EQ(widthsOf(*c.other), c.otherWidths);
        }
    };
    runEventCases(edge);
}

// Row 8 selected, pressed, dragged down six rows (lifted on the way), held, and let go.
TEST(TabulonHeldEventsLiftedRows, EachChangeAtEachPoint)
{
    HeldGesture lift;
    lift.own = { QStringLiteral("r8"), QStringLiteral("Code") };
    lift.points = { { "while held" }, { "RenderDraggedRows" }, { "DragReorderRows" } };
    lift.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        g.AllowRowReordering(true);
        const auto named = [&c](const char* what, const QList<int>& rows) {
            if (c.t.g.DataSource() != c.own || rows.size() != 1
                || c.t.g.RowTagAt(rows.front()) != c.ownCell.tag)
                c.misnamed << QString::fromLatin1(what);
        };
        g.RenderDraggedRows = [&c, named](const QList<int>& rows) {
            named("RenderDraggedRows", rows);
            c.at("RenderDraggedRows");
            return std::shared_ptr<Picture>();
        };
        g.DragReorderRows = [&c, named](const QList<int>& rows, int) {
            named("DragReorderRows", rows);
            c.at("DragReorderRows");
            return false;
        };
    };
    lift.open = [](EventCase& c) {
        const int code = c.t.column(c.ownCell.heading);
        c.t.click(c.t.at(8, code));
        c.ownShapeAtPress = shapeOf(*c.own);
        const QPoint from = c.t.at(8, code);
        c.pointer = from + QPoint(0, 6 * c.t.rowHeight());
        c.t.pressAndMove(from, c.pointer);
    };
    lift.expectEnded = [](EventCase& c) {
        expectNoDragLeft(c);
        expectWhole(c);
        // A table let go has its rows back where they were at the press.
        if (c.other) {
            EXPECT_EQ(shapeOf(*c.own), c.ownShapeAtPress);
        }
    };
    runEventCases(lift);
}

// The Code texts of a grid's rows, in order.
QStringList codesOf(Tabulon& g)
{
    QStringList codes;
    for (int r = 0; r < g.RowCount(); ++r)
        codes << g.CellTextAt(r, g.ColumnByTitle(QStringLiteral("Code")));
    return codes;
}

// Row 8 selected and dragged out to a grid beside its own, onto that grid's row 3, the drop taken as a
// move: pressed and held still, the drag begins as DragRows; pressed and dragged down, the row is lifted,
// and carried out of the grid it begins as DragOut. The row lands there and leaves the table it was
// lifted from, whatever the source grid shows by then.
TEST(TabulonHeldEventsRowsDraggedOut, EachChangeAtEachPoint)
{
    HeldGesture out;
    out.own = { QStringLiteral("r8"), QStringLiteral("Code") };
    out.points = { { "DragRows" }, { "DragOut" } };
    out.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        g.AllowRowDragging(true);
        g.AllowRowReordering(true);
        const auto named = [&c](const char* what, const QList<int>& rows) {
            if (c.t.g.DataSource() != c.own || rows.size() != 1
                || c.t.g.RowTagAt(rows.front()) != c.ownCell.tag)
                c.misnamed << QString::fromLatin1(what);
        };
        g.DragRows = [&c, named](const std::shared_ptr<DragItem>&, const QList<int>& rows, bool&) {
            named("DragRows", rows);
            c.at("DragRows");
            return true;
        };
        g.DragOut = [&c, named](const QList<int>& rows, const std::shared_ptr<DragItem>&, bool&) {
            named("DragOut", rows);
            c.at("DragOut");
            return true;
        };
        // The target: the same headings and eight rows, beside the grid.
        c.t.w.window.resize(1000, 420);
        c.target = new Tabulon(&c.t.w.window);
        Tabulon& target = *c.target;
        target.setGeometry(700, 0, 300, 420);
        target.HasHeading(true);
        target.DefaultColumnWidth(QStringLiteral("90"));
        for (const QString& heading : kHeadings)
            target.AddColumn(heading, QString());
        for (int r = 0; r < 8; ++r)
            target.AddRow(QStringList { QStringLiteral("# t%1").arg(r), QStringLiteral("Code t%1").arg(r) });
        target.show();
        c.t.w.pass(100);
        c.drag = std::make_unique<ScriptedDrag>();
        c.drag->target = c.target;
        const Rect cell = target.Calculate_RectFromCell(3, 1, false, true).Operator_Convert();
        const QPoint onto(int(cell.Left() + 30), int(cell.Top() + cell.Height() / 2));
        c.drag->path = { onto - QPoint(0, 7), onto };
    };
    out.open = [](EventCase& c) {
        const int code = c.t.column(c.ownCell.heading);
        c.t.click(c.t.at(8, code));
        c.pointer = c.t.at(8, code);
        if (c.event == "DragRows") {
            QTest::mousePress(c.t.window(), Qt::LeftButton, Qt::NoModifier, c.pointer);
            c.t.w.pass(1000);
            return;
        }
        // Lifted on the way down, then carried out to the right.
        const QPoint lifted = c.pointer + QPoint(0, 3 * c.t.rowHeight());
        c.t.pressAndMove(c.pointer, lifted);
        c.pointer = QPoint(760, lifted.y());
        c.t.moveTo(lifted, c.pointer);
    };
    out.expectEnded = [](EventCase& c) {
        EXPECT_EQ(c.drag->runs, 1);
        expectNoDragLeft(c);
        expectWhole(c);
        // Landed on the target's row 3, once.
        QStringList landed { "Code t0", "Code t1", "Code t2", "Code 8", "Code t3", "Code t4", "Code t5",
            "Code t6", "Code t7" };
        EXPECT_EQ(codesOf(*c.target), landed);
        // Gone from the table it was lifted from, which hides no row.
        QStringList tags;
        for (int r = 0; r < c.own->Count(); ++r) {
            tags << c.own->RowTag(r).toString();
            EXPECT_FALSE(c.own->RowHidden(r, false)) << tags.back().toStdString() << " hidden";
        }
        EXPECT_FALSE(tags.contains(c.ownCell.tag));
        for (auto it = c.ownBefore.begin(); it != c.ownBefore.end();)
            it = it.key().startsWith(c.ownCell.tag + u'/') ? c.ownBefore.erase(it) : std::next(it);
    };
    runEventCases(out);
}

// Row 6's Code pressed, dragged down to row 10, held, dragged on to where row 12 showed and let go: the
// rows from the pressed row, wherever it stands, to the row under the pointer are the selection; none
// once the pressed row or its table has gone.
TEST(TabulonHeldEventsDragSelection, EachChangeAtEachPoint)
{
    HeldGesture selection;
    selection.own = { QStringLiteral("r6"), QStringLiteral("Code") };
    selection.points = { { "while held" }, { "SelectionChanged" }, { "Change" } };
    selection.listen = [](EventCase& c) {
        Tabulon& g = c.t.g;
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        g.SelectionChanged = [&c] { c.at("SelectionChanged"); };
        g.Change = [&c] { c.at("Change"); };
    };
    selection.open = [](EventCase& c) {
        const int code = c.t.column(c.ownCell.heading);
        c.pointer = c.t.at(10, code);
        c.t.pressAndMove(c.t.at(6, code), c.pointer);
    };
    selection.finish = [](EventCase& c) {
        // A sort scrolls its focused row into view, which takes the animation's time.
        c.t.w.pass(1000);
        // Where row 12 showed at the press: the view may have scrolled since.
        const QPoint to = c.pointer + QPoint(0, 2 * c.t.rowHeight());
        c.t.moveTo(c.pointer, to);
        c.pointer = to;
        c.t.release(to);
    };
    selection.expectEnded = [](EventCase& c) {
        expectNoDragLeft(c);
        if (c.goes()) {
            EXPECT_TRUE(c.t.g.SelectedRows().isEmpty());
            return;
        }
        const QPoint in = c.t.g.mapFrom(&c.t.w.window, c.pointer);
        EXPECT_EQ(selectedTags(c.t),
            tagsOfRows(c.t, c.t.row(c.ownCell.tag), c.t.g.RowFromXY(in.x(), in.y(), true)));
    };
    runEventCases(selection);
}

} // namespace heldgestures
