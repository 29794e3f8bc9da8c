// Gestures held on a shown grid while the program changes the grid through its public members. Each
// gesture is opened with real clicks and keys, the grid changed in code, the gesture finished, and every
// cell read back: what the user typed or chose goes to the cell the gesture was opened on, or nowhere once
// that cell's row or column has gone, and no other cell changes. The edit, the date chooser and the popup
// menu of a cell, a heading and a column edge dragged, a drag selection, rows lifted for dragging, and an
// edit in a folder's child, which a folder opened or folded ends, storing it; each table of changes starts
// with the case where nothing changes. The editor's place is checked too, which the ratio-2 run
// (control_dpr2) checks again.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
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
const QStringList kHeadings { "#", "Code", "Name", "Kind", "Amount", "Date", "Note" };
constexpr int kRows = 40;

// The value of every cell by its row's tag and its column's heading.
using Cells = QMap<QString, QVariant>;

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
    int row(const QString& tag)
    {
        for (int r = 0; r < g.RowCount(); ++r) {
            if (g.RowTagAt(r).toString() == tag)
                return r;
        }
        return -1;
    }
    // Every cell's value by its row's tag and its column's heading, whatever their places.
    Cells cells()
    {
        Cells values;
        for (int r = 0; r < g.RowCount(); ++r) {
            for (int c = 0; c < g.ColumnCount(); ++c)
                values[g.RowTagAt(r).toString() + u'/' + g.HeaderAt(c)] = g.CellValueAt(r, c, QVariant());
        }
        return values;
    }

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

// Every cell as it was, but the gesture's own, which holds value now (none: unchanged).
void expectOnlyOwnCellChanged(
    const Cells& before, const Cells& after, const QString& own, const std::optional<QVariant>& value)
{
    Cells expected = before;
    if (value && expected.contains(own))
        expected[own] = *value;
    EXPECT_EQ(after.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant now = after.value(it.key());
        EXPECT_TRUE(now == it.value()) << it.key().toStdString() << " holds " << now.toString().toStdString()
                                       << " for " << it.value().toString().toStdString();
    }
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
// (lifted on the way), then Escape and the release: every row is where it was and the grid is still
// sorted by Amount, so the next click on that heading turns the order round.
TEST(TabulonHeldSelection, LiftedRowsPutBackKeepTheSort)
{
    HeldGrid t(false);
    t.g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    t.g.AllowRowReordering(true);
    const int amount = t.column(QStringLiteral("Amount"));
    t.click(t.onHeading(amount, false));
    ASSERT_EQ(t.g.SortColumn(), amount);
    const QStringList sorted = order(t);
    ASSERT_EQ(sorted.first(), QStringLiteral("r39"));
    const int code = t.column(QStringLiteral("Code"));
    t.click(t.at(8, code));
    const QPoint from = t.at(8, code), to = from + QPoint(0, 6 * t.rowHeight());
    t.pressAndMove(from, to);
    ASSERT_TRUE(t.g.rowDrag.DragReordering) << "the rows were not lifted";
    QTest::keyClick(t.window(), Qt::Key_Escape);
    t.release(to);
    EXPECT_FALSE(t.g.rowDrag.DragReordering);
    EXPECT_EQ(order(t), sorted);
    EXPECT_EQ(t.g.SortColumn(), amount);
    t.click(t.onHeading(amount, false));
    QStringList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(order(t), reversed);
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

} // namespace heldgestures
