// Gestures on a grid sorted by a heading click while the host appends rows, which the grid merges into
// their places a share at a time: each gesture arrives while a share still waits, and each of its actions
// lands on the row the user aimed at on the screen, found again by its ID. The rows' state is driven by
// the merge's own state (a share merged, another waiting), never by time.
//
// Then what stops a remembered sort from merging (the sort column's format string set, a cell's own option
// list edited in place): the waiting rows come into order under the sort mark all the same.
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "TimerTVK.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace mergegestures {

using CellTypes = Tabulon::CellTypes;
constexpr int kShare = Tabulon::kMergedAtOnce;
constexpr int kFirstRows = 1500;
enum Column { IDColumn, KeyColumn, NoteColumn };

// The keys spread the rows appended later all over the rows already shown.
qint64 keyOf(int id)
{
    return qint64(id) * 7919 % 1000003;
}

QString noteOf(int id)
{
    return QStringLiteral("Note %1").arg(id);
}

struct Setup {
    double zoom = 1;
    int lockedRows = 0;
    int lockedColumns = 0;
    bool scrolled = true;
};

// A shown grid of rows "ID" (the row's own number, which tells it apart), "Key" (sorted by a heading
// click, ascending) and "Note" (editable), multiple selection, at a zoom, with locked rows and columns,
// scrolled into the middle of its rows.
struct MergingGrid {
    explicit MergingGrid(const Setup& setup)
        : w(640, 420)
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("120"));
        g.AllowsUnderflow(true);
        g.AddColumn(QStringLiteral("ID"), QStringLiteral("id"));
        g.AddColumn(QStringLiteral("Key"), QStringLiteral("key"));
        g.AddColumn(QStringLiteral("Note"), QStringLiteral("note"));
        g.ColumnTypeAt(NoteColumn, CellTypes::Editable);
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        append(kFirstRows);
        g.LockedRowCount(setup.lockedRows);
        g.LockedColumnCount(setup.lockedColumns);
        w.settle();
        g.Zoom(setup.zoom);
        w.passAll();
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, onHeading(KeyColumn));
        w.passAll();
        if (setup.scrolled) {
            g.ScrollPositionY(g.ScrollingLayerHeight() * setup.zoom / 2);
            w.passAll();
        }
    }
    ~MergingGrid() { setMenuPresenter(previousMenus); }

    tbDataSource& source() { return *g.iDataSource; }
    QWindow* window() { return w.window.windowHandle(); }
    int row(int id)
    {
        for (int r = 0; r < g.RowCount(); ++r) {
            if (idAt(r) == id)
                return r;
        }
        return -1;
    }
    int idAt(int row) { return g.CellValueAt(row, IDColumn, QVariant()).toInt(); }
    std::vector<int> ids()
    {
        std::vector<int> all;
        for (int r = 0; r < g.RowCount(); ++r)
            all.push_back(idAt(r));
        return all;
    }
    std::set<int> selectedIDs()
    {
        std::set<int> selected;
        for (const int r : g.SelectedRows())
            selected.insert(idAt(r));
        return selected;
    }
    int focusedID()
    {
        const std::optional<Pair> focused = g.FocusedCell();
        return focused && focused->Left >= 0 ? idAt(int(focused->Left)) : -1;
    }

    // Rows as the host adds them, with IDs going on from the last; keys spread, or all the same.
    void append(int count, std::optional<qint64> key = std::nullopt)
    {
        QVariantList rows;
        for (int i = 0; i < count; ++i) {
            const int id = ++lastID;
            rows << QVariant(QVariantList { id, key.value_or(keyOf(id)), noteOf(id) });
        }
        g.AddRows(rows, {});
    }
    qint64 keyAt(int row) { return g.CellValueAt(row, KeyColumn, QVariant()).toLongLong(); }
    // The host appends a share of rows and more, and the window takes turns until they are in place and
    // painted: what the user looks at next.
    void hostLoads()
    {
        append(kShare + 100);
        for (int turn = 0;
             turn < 1000 && (source().appendedRowsToMerge() > 100 || g.RefreshTimer->Mode() != 0); ++turn)
            w.pass(1);
        QCoreApplication::processEvents();
    }
    // The host appends again, after the user aimed: these rows wait while the gesture comes. Given a row,
    // they take its key, and land right below it, or a key just below its own, and land right above it.
    void hostAppendsMore(int besideID = -1, bool above = false)
    {
        append(200,
            besideID >= 0 ? std::optional<qint64>(keyAt(row(besideID)) - (above ? 1 : 0)) : std::nullopt);
        ASSERT_GT(source().appendedRowsToMerge(), 0) << "no share waits";
    }
    // Lets every share in.
    void mergeAll()
    {
        w.passAll();
        ASSERT_EQ(source().appendedRowsToMerge(), 0);
    }

    // The middle of the cell in the window, as the screen shows it now.
    QPoint at(int row, int column)
    {
        const QRectF cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert().toQRectF();
        return g.mapTo(&w.window, cell.center().toPoint());
    }
    // The row the user aims at: the one shown at that part of the rows' band's height.
    int aimedID(double part = 0.4)
    {
        const int top = int(g.Calculate_HeadingSpace(true) + g.Calculate_LockedRowSpace(true));
        return shownID(top + int((g.height() - top) * part));
    }
    // The scrolling row shown at that height of the grid.
    int shownID(int y)
    {
        const int x = int(
            g.Calculate_RectFromCell(0, IDColumn, false, true).Operator_Convert().toQRectF().center().x());
        const std::optional<Pair> cell = g.Find_CellFromXYDisplay(x, y);
        if (!cell || cell->Left < g.LockedRowCount()) {
            ADD_FAILURE() << "no row shown at " << y;
            return -1;
        }
        return idAt(int(cell->Left));
    }
    QPoint onHeading(int column)
    {
        const QRectF cell = g.Calculate_RectFromCell(0, column, false, true).Operator_Convert().toQRectF();
        return g.mapTo(&w.window, QPoint(int(cell.center().x()), int(g.Calculate_HeadingSpace(true) / 2)));
    }
    void click(int id, int column = IDColumn, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QTest::mouseClick(window(), Qt::LeftButton, held, at(row(id), column));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, held);
    }
    // Every row holds its own ID's note but for the row of own, which holds note, and the rows stand in
    // the order of their keys.
    void expectNotesAndOrder(int own, const QString& note)
    {
        const int count = g.RowCount();
        int wrong = 0;
        for (int r = 0; r < count; ++r) {
            const int id = idAt(r);
            const QString expected = id == own ? note : noteOf(id);
            if (g.CellTextAt(r, NoteColumn) != expected && ++wrong <= 3)
                ADD_FAILURE() << "row " << id << " holds " << g.CellTextAt(r, NoteColumn).toStdString();
        }
        EXPECT_EQ(wrong, 0);
        std::vector<qint64> keys;
        for (int r = g.LockedRowCount(); r < count; ++r)
            keys.push_back(keyAt(r));
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }

    GridWindow w;
    Tabulon& g = *w.grid;
    int lastID = 0;
    MenuPresenter previousMenus = setMenuPresenter(nullptr);
};

struct Gesture {
    const char* name;
    Setup setup;
    std::function<void(MergingGrid&)> run;
};

void clickRow(MergingGrid& t)
{
    t.hostLoads();
    const int aimed = t.aimedID();
    const QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore();
    QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
    t.mergeAll();
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
}

// A double click on a row: at once, or with turns of the window between its two clicks, its frames
// painted, while a share waits, the second click late in the double-click interval. Both clicks and the
// double click act on the row the first aimed at; the share comes in after.
void doubleClickRow(MergingGrid& t, bool turnsBetween)
{
    std::vector<int> heard;
    t.g.CellDoubleClick = [&](int row, int) {
        heard.push_back(t.idAt(row));
        return false;
    };
    t.hostLoads();
    const int aimed = t.aimedID();
    const QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore();
    if (turnsBetween) {
        QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
        const int gap = QGuiApplication::styleHints()->mouseDoubleClickInterval() * 3 / 4;
        for (int passed = 0; passed < gap; passed += 5)
            t.w.pass(5);
        // The events' own clock: the second press comes that long after the first (QTest puts a click's
        // events a double-click interval apart from the next).
        QTest::lastMouseTimestamp += gap - QTest::mouseDoubleClickInterval;
        QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        QTest::mouseDClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_EQ(heard, std::vector<int> { aimed });
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
    t.mergeAll();
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
}

// A row near the top clicked, then its Note clicked open, "edit0" typed and Return, the host appending all
// along, rows that land right above it waiting at each step.
void editNoteAndReturn(MergingGrid& t)
{
    t.hostLoads();
    const int aimed = t.aimedID(0.1);
    QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore(aimed, true);
    QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    t.hostLoads();
    at = t.at(t.row(aimed), NoteColumn);
    t.hostAppendsMore(aimed, true);
    QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    const std::optional<Pair> edited = t.g.editingCell();
    ASSERT_TRUE(edited) << "no editor opened";
    EXPECT_EQ(t.idAt(int(edited->Left)), aimed);
    EXPECT_EQ(edited->Right, NoteColumn);
    EXPECT_EQ(t.focusedID(), aimed);
    t.hostLoads();
    t.hostAppendsMore(aimed, true);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("edit0"));
    t.hostLoads();
    t.hostAppendsMore(aimed, true);
    t.key(Qt::Key_Return);
    EXPECT_FALSE(t.g.editingCell());
    EXPECT_EQ(t.focusedID(), aimed);
    t.mergeAll();
    t.expectNotesAndOrder(aimed, QStringLiteral("edit0"));
}

// A row clicked, then Down, or Shift+Down: the row shown under it. Down from the last row shown scrolls.
void arrowDown(MergingGrid& t, bool extend)
{
    const int aimed = t.aimedID(extend ? 0.4 : 0.9);
    t.click(aimed);
    t.hostLoads();
    const int below = t.idAt(t.row(aimed) + 1);
    t.hostAppendsMore(aimed);
    t.key(Qt::Key_Down, extend ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(t.focusedID(), below);
    EXPECT_EQ(t.selectedIDs(), (extend ? std::set<int> { aimed, below } : std::set<int> { below }));
    t.mergeAll();
    EXPECT_EQ(t.focusedID(), below);
}

// Page Down scrolls from the rows as shown: none of them moves inside the key, the host goes on appending
// while the page scrolls, and the row at the page's bottom edge is the top row of its last step. The
// shares come in after and move the view no more; the focus stays on its row, out of view.
void pageDown(MergingGrid& t)
{
    const int aimed = t.aimedID();
    t.click(aimed);
    t.hostLoads();
    const std::vector<int> shown = t.ids();
    const int atBottom = t.shownID(t.g.height() - 1);
    // The top row and the scroll position of each step of the view.
    int topRow = -1;
    double scrolledTo = -1;
    t.g.Scrolled = [&](int, int) {
        topRow = t.aimedID(0);
        scrolledTo = t.g.ScrollPositionY();
    };
    t.hostAppendsMore();
    t.key(Qt::Key_PageDown);
    std::vector<int> kept = t.ids();
    kept.resize(shown.size());
    EXPECT_EQ(kept, shown);
    ASSERT_TRUE(t.g.ScrollTargetRect()) << "no page scroll";
    for (int turn = 0; turn < 1000 && t.g.ScrollTargetRect(); ++turn) {
        if (turn % 10 == 0)
            t.append(200);
        t.w.pass(5);
    }
    ASSERT_FALSE(t.g.ScrollTargetRect()) << "the page never landed";
    t.mergeAll();
    EXPECT_EQ(topRow, atBottom);
    EXPECT_EQ(t.g.ScrollPositionY(), scrolledTo);
    EXPECT_EQ(t.focusedID(), aimed);
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
}

// Not a gesture but the host's own: it scrolls the grid away from the focused row while shares wait, then
// back to half of it, the rest under the band above; rows that land below it wait. The shares come in and
// leave the view where the host put it.
void hostScrollsAway(MergingGrid& t)
{
    const int aimed = t.aimedID();
    t.click(aimed);
    t.hostLoads();
    t.hostAppendsMore();
    const double away = t.g.ScrollPositionY() + 20 * t.g.height();
    t.g.ScrollPositionY(away);
    ASSERT_EQ(t.g.ScrollPositionY(), away);
    t.hostLoads();
    t.mergeAll();
    EXPECT_EQ(t.g.ScrollPositionY(), away);
    const QRectF shown
        = t.g.Calculate_RectFromCell(t.row(aimed), IDColumn, false, true).Operator_Convert().toQRectF();
    const double band = t.g.Calculate_HeadingSpace(true) + t.g.Calculate_LockedRowSpace(true);
    const double halfShown = std::round(t.g.ScrollPositionY() + shown.center().y() - band);
    t.g.ScrollPositionY(halfShown);
    ASSERT_EQ(t.g.ScrollPositionY(), halfShown);
    t.hostAppendsMore(aimed);
    t.mergeAll();
    EXPECT_EQ(t.g.ScrollPositionY(), halfShown);
    EXPECT_EQ(t.focusedID(), aimed);
}

// Ctrl+A selects the rows shown; the host's Delete removes the selected rows: those, and no row appended
// after them.
void selectAllAndDelete(MergingGrid& t)
{
    t.g.KeyDown = [&t](const QString& key) {
        if (key != QString(QChar(KeyCode::Delete)))
            return false;
        const QList<int> selected = t.g.SelectedRows();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            t.g.RemoveRowAt(*it);
        return true;
    };
    t.hostLoads();
    t.click(t.aimedID());
    t.hostAppendsMore();
    t.key(Qt::Key_A, Qt::ControlModifier);
    const int firstKept = t.lastID + 1;
    EXPECT_EQ(int(t.selectedIDs().size()), t.g.RowCount());
    t.hostLoads();
    t.hostAppendsMore();
    t.key(Qt::Key_Delete);
    t.mergeAll();
    std::vector<int> left = t.ids();
    std::sort(left.begin(), left.end());
    std::vector<int> expected(std::size_t(t.lastID - firstKept + 1));
    std::iota(expected.begin(), expected.end(), firstKept);
    EXPECT_EQ(left, expected);
}

// A press held still lifts its row for dragging while the host appends and the window takes its turns.
// Released where it was, the row goes back: nothing changes.
void liftByHeldPress(MergingGrid& t)
{
    t.g.EnableDragReorder(true);
    t.g.DragDelay(0.5);
    t.hostLoads();
    const int aimed = t.aimedID();
    const QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore();
    QTest::mousePress(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    t.hostLoads();
    t.w.pass(550);
    ASSERT_EQ(t.g.rowDrag.DraggingRows.size(), 1) << "nothing lifted";
    EXPECT_EQ(t.idAt(t.g.rowDrag.DraggingRows.first()), aimed);
    QTest::mouseRelease(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(t.g.rowDrag.DraggingRows.isEmpty());
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    t.mergeAll();
    EXPECT_EQ(t.g.RowCount(), t.lastID);
    t.expectNotesAndOrder(-1, QString());
}

// A right click: the cell's menu is built for the row aimed at, and the choice, made while the host
// appends and the window takes its turns, reaches that row.
void contextualMenu(MergingGrid& t)
{
    std::vector<int> built, chosen;
    t.g.CellConstructContextualMenu
        = [&](const std::shared_ptr<DesktopMenuItem>& base, int row, int, int, int) {
              built.push_back(row >= 0 ? t.idAt(row) : -1);
              base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Item")));
              return true;
          };
    t.g.CellContextualMenuAction = [&](const std::shared_ptr<DesktopMenuItem>&, int row, int) {
        chosen.push_back(row >= 0 ? t.idAt(row) : -1);
        return true;
    };
    setMenuPresenter([&t](const std::shared_ptr<DesktopMenuItem>& base, QWidget*, QPoint) {
        t.hostLoads();
        t.hostAppendsMore();
        return base->MenuAt(0);
    });
    t.hostLoads();
    const int aimed = t.aimedID();
    const QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore();
    QTest::mouseClick(t.window(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(built, std::vector<int> { aimed });
    EXPECT_EQ(chosen, std::vector<int> { aimed });
}

// The rows from one ID to the other in the order shown now, both included.
std::set<int> rowsBetween(MergingGrid& t, int from, int to)
{
    const int a = t.row(from), b = t.row(to);
    std::set<int> between;
    for (int r = std::min(a, b); r <= std::max(a, b) && r >= 0; ++r)
        between.insert(t.idAt(r));
    return between;
}

// The contextual menu asked for with the keyboard's Menu key, as the window hands it on (Qt places it
// in the middle of the focused widget): the focused cell's menu, at that cell as it shows, scrolled into
// view where the host had scrolled it away; the choice reaches that cell while the host appends.
void keyboardMenu(MergingGrid& t, bool scrolledAway)
{
    std::vector<std::pair<int, int>> built, chosen;
    t.g.CellConstructContextualMenu
        = [&](const std::shared_ptr<DesktopMenuItem>& base, int row, int column, int, int) {
              built.emplace_back(row >= 0 ? t.idAt(row) : -1, column);
              base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Item")));
              return true;
          };
    t.g.CellContextualMenuAction = [&](const std::shared_ptr<DesktopMenuItem>&, int row, int column) {
        chosen.emplace_back(row >= 0 ? t.idAt(row) : -1, column);
        return true;
    };
    std::optional<QPoint> shownAt;
    std::optional<QRect> cellAtMenu;
    int focusedAtMenu = -1;
    setMenuPresenter([&](const std::shared_ptr<DesktopMenuItem>& base, QWidget*, QPoint at) {
        shownAt = at;
        focusedAtMenu = t.focusedID();
        const QRectF cell = t.g.Calculate_RectFromCell(t.row(focusedAtMenu), IDColumn, false, true)
                                .Operator_Convert()
                                .toQRectF();
        cellAtMenu = QRect(t.g.mapToGlobal(cell.topLeft().toPoint()), cell.size().toSize());
        t.hostLoads();
        t.hostAppendsMore();
        return base->MenuAt(0);
    });
    t.hostLoads();
    const int aimed = t.aimedID(0.7);
    t.click(aimed);
    if (scrolledAway) {
        t.g.ScrollPositionY(t.g.ScrollPositionY() + 5 * t.g.height());
        t.w.passAll();
    }
    t.hostAppendsMore();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(t.window(), &menuKey);
    const std::vector<std::pair<int, int>> expected { { aimed, IDColumn } };
    EXPECT_EQ(built, expected);
    EXPECT_EQ(chosen, expected);
    EXPECT_EQ(focusedAtMenu, aimed);
    ASSERT_TRUE(shownAt && cellAtMenu) << "no menu shown";
    EXPECT_TRUE(cellAtMenu->contains(*shownAt)) << "menu at " << shownAt->x() << "," << shownAt->y();
    EXPECT_TRUE(t.g.rowShownInScrollerArea(t.row(aimed)) || !scrolledAway);
}

// A range made by a Shift key while a share waits to land right beside the anchor: it runs from the
// anchor to the new focused row with every row between selected, in the order the frame of the key
// shows, which is painted before the rows are looked at, the clock standing; the shares come in at the
// turns after, the focus staying on its row. The host lets the window take its turns while the key
// scrolls the view.
struct ShiftKey {
    Qt::Key key;
    Qt::KeyboardModifiers held;
    double aimedAt; // the anchor's height in the rows' band
    bool waitAbove; // the rows waiting land right above the anchor
    // The focused row after the key, from the anchor and the rows as shown before it.
    std::function<int(MergingGrid&, int)> expected;
};

void shiftRange(MergingGrid& t, const ShiftKey& k)
{
    const int aimed = t.aimedID(k.aimedAt);
    t.click(aimed);
    ASSERT_EQ(t.focusedID(), aimed);
    t.hostLoads();
    // Past the double-click interval: the click holds the rows' order no more.
    t.w.pass(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    t.hostLoads();
    t.hostAppendsMore(aimed, k.waitAbove);
    const int expected = k.expected(t, aimed);
    t.g.Scrolled = [&t](int, int) { t.w.pass(20); };
    t.key(k.key, k.held | Qt::ShiftModifier);
    t.g.Scrolled = [](int, int) {};
    // The key's frame lands: what it shows is what the key did.
    for (int turn = 0; turn < 100 && !t.g.awaitingPaint.isEmpty(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(t.g.awaitingPaint.isEmpty()) << "the key's frame never painted";
    EXPECT_EQ(t.focusedID(), expected);
    EXPECT_EQ(t.selectedIDs(), rowsBetween(t, aimed, expected));
    t.mergeAll();
    EXPECT_EQ(t.focusedID(), expected);
}

const ShiftKey kShiftKeys[] = {
    { Qt::Key_Down, Qt::NoModifier, 0.4, false, [](MergingGrid& t, int id) { return t.idAt(t.row(id) + 1); } },
    { Qt::Key_Down, Qt::NoModifier, 0.9, false,
        [](MergingGrid& t, int id) { return t.idAt(t.row(id) + 1); } },
    { Qt::Key_Up, Qt::NoModifier, 0.03, true, [](MergingGrid& t, int id) { return t.idAt(t.row(id) - 1); } },
    { Qt::Key_Down, Qt::ControlModifier, 0.5, false,
        [](MergingGrid& t, int) { return t.idAt(t.g.RowCount() - 1); } },
    { Qt::Key_Up, Qt::ControlModifier, 0.5, true,
        [](MergingGrid& t, int) { return t.idAt(0); } },
    // Page Down and End scroll and leave the selection and the focus.
    { Qt::Key_PageDown, Qt::NoModifier, 0.5, false, [](MergingGrid&, int id) { return id; } },
    { Qt::Key_End, Qt::NoModifier, 0.5, false, [](MergingGrid&, int id) { return id; } },
};

// A Note opened near the top of a grid at its first rows, then typed into a letter a turn while shares
// land above its row: the view follows the row, the editor staying over its cell in view, and the text
// lands in that row.
void editWhileSharesLandAbove(MergingGrid& t)
{
    t.hostLoads();
    const int aimed = t.aimedID(0.3);
    t.click(aimed);
    t.click(aimed, NoteColumn);
    ASSERT_TRUE(t.g.editingCell()) << "no editor opened";
    const QString typed = QStringLiteral("typed");
    for (const QChar letter : typed) {
        t.append(kShare / 2, t.keyAt(t.row(aimed)) - 1);
        t.hostLoads();
        QTest::keyClicks(QApplication::focusWidget(), QString(letter));
        // The view's scroll to the row lands.
        for (int turn = 0; turn < 1000 && t.g.ScrollTargetRect(); ++turn)
            t.w.pass(5);
        ASSERT_TRUE(t.g.editingCell());
        EXPECT_EQ(t.idAt(int(t.g.editingCell()->Left)), aimed);
        EXPECT_TRUE(t.g.rowShownInScrollerArea(t.row(aimed))) << "row " << t.row(aimed) << " out of view";
        const QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != &t.g);
        const QRect shown(editor->mapTo(&t.w.window, QPoint()), editor->size());
        EXPECT_TRUE(shown.contains(t.at(t.row(aimed), NoteColumn))) << "editor away from its cell";
    }
    t.key(Qt::Key_Return);
    t.mergeAll();
    t.expectNotesAndOrder(aimed, typed);
}

// A press held on a row while the host appends and the window takes its turns, then released where it
// was: a click on that row, whatever came in meanwhile.
void pressHeldAcrossShares(MergingGrid& t)
{
    t.hostLoads();
    const int aimed = t.aimedID();
    const QPoint at = t.at(t.row(aimed), IDColumn);
    t.hostAppendsMore();
    QTest::mousePress(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    for (int turn = 0; turn < 4; ++turn) {
        t.append(kShare + 100);
        for (int pass = 0; pass < 5; ++pass)
            t.w.pass(20);
        EXPECT_EQ(t.shownID(at.y() - t.g.mapTo(&t.w.window, QPoint()).y()), aimed) << "turn " << turn;
    }
    QTest::mouseRelease(t.window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
    t.mergeAll();
    EXPECT_EQ(t.selectedIDs(), std::set<int> { aimed });
    EXPECT_EQ(t.focusedID(), aimed);
    t.expectNotesAndOrder(-1, QString());
}

const Gesture kGestures[] = {
    { "Click", { 1, 2, 0, true }, clickRow },
    { "DoubleClick", { 2, 0, 1, true }, [](MergingGrid& t) { doubleClickRow(t, false); } },
    { "DoubleClickWithTurnsBetween", { 1.5, 2, 1, true }, [](MergingGrid& t) { doubleClickRow(t, true); } },
    { "EditAndReturn", { 1.5, 0, 1, false }, editNoteAndReturn },
    { "Down", { 0.75, 0, 0, true }, [](MergingGrid& t) { arrowDown(t, false); } },
    { "ShiftDown", { 3, 2, 1, true }, [](MergingGrid& t) { arrowDown(t, true); } },
    { "PageDown", { 1, 2, 0, true }, pageDown },
    { "SelectAllAndDelete", { 0.75, 0, 0, false }, selectAllAndDelete },
    { "HeldPressLifts", { 2, 0, 0, true }, liftByHeldPress },
    { "ContextualMenu", { 3, 0, 1, true }, contextualMenu },
    { "HostScrollsAway", { 1.25, 1, 0, true }, hostScrollsAway },
    { "MenuKey", { 1, 0, 1, true }, [](MergingGrid& t) { keyboardMenu(t, false); } },
    { "MenuKeyFocusScrolledAway", { 2, 2, 0, true }, [](MergingGrid& t) { keyboardMenu(t, true); } },
    { "ShiftDown_Middle", { 1, 0, 0, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[0]); } },
    { "ShiftDown_LastShown", { 1.5, 2, 1, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[1]); } },
    { "ShiftUp_FirstShown", { 1, 2, 0, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[2]); } },
    { "ShiftCtrlDown", { 0.75, 0, 0, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[3]); } },
    { "ShiftCtrlUp", { 1, 2, 1, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[4]); } },
    { "ShiftPageDown", { 1, 0, 0, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[5]); } },
    { "ShiftEnd", { 1.25, 2, 0, true }, [](MergingGrid& t) { shiftRange(t, kShiftKeys[6]); } },
    { "EditTypedWhileSharesLandAbove", { 1, 0, 0, false }, editWhileSharesLandAbove },
    { "PressHeldAcrossShares", { 1.5, 0, 1, true }, pressHeldAcrossShares },
};

class TabulonMergeGestures : public testing::TestWithParam<int> { };

TEST_P(TabulonMergeGestures, ActsOnTheRowAimedAt)
{
    const Gesture& gesture = kGestures[GetParam()];
    MergingGrid t(gesture.setup);
    gesture.run(t);
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonMergeGestures,
    testing::Range(0, int(std::size(kGestures))),
    [](const testing::TestParamInfo<int>& info) { return std::string(kGestures[info.param].name); });

// A grid sorted by Name by a heading click while the host appends rows; then what Name's keys are read by
// changes under the merge: the rows come into Name's order all the same, under its sort mark. Name's format
// string set while a share waits (the host adds nothing more), and a cell's own option list, which it had
// before the sort, edited in place while the host goes on appending.
TEST(TabulonMergeStops, RowsComeIntoOrderWhateverStopsTheMerge)
{
    const struct {
        const char* name;
        bool ownList; // a cell of Name has an option list of its own from the start
        bool sharesWait; // a share waits when the change comes
        std::function<void(Tabulon&, int)> change; // given the row of the cell with its own list
        bool appendsAfter;
    } changes[] = {
        { "Name's format string set", false, true,
            [](Tabulon& g, int) { g.ColumnFormatStringAt(1, QStringLiteral(">")); }, false },
        { "a cell's own option list edited in place", true, false,
            [](Tabulon& g, int row) {
                g.CellOptionListAt(row, 1)->Options
                    = std::make_shared<QVariantList>(QVariantList { QStringLiteral("!first") });
            },
            true },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        GridWindow w(500, 300);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.AddColumn(QStringLiteral("ID"), QStringLiteral("id"));
        g.AddColumn(QStringLiteral("Name"), QStringLiteral("name"));
        int lastID = 0;
        const auto append = [&](int count) {
            QVariantList rows;
            for (int i = 0; i < count; ++i) {
                ++lastID;
                rows << QVariant(QVariantList { lastID, QStringLiteral("name %1").arg(keyOf(lastID)) });
            }
            g.AddRows(rows, {});
        };
        const auto rowOf = [&](int id) {
            for (int r = 0; r < g.RowCount(); ++r) {
                if (g.CellValueAt(r, 0, QVariant()).toInt() == id)
                    return r;
            }
            return -1;
        };
        append(5000);
        constexpr int kOwn = 2500;
        if (c.ownList) {
            // The cell shows its list's choice, "name 5".
            auto own
                = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { QStringLiteral("name 5") });
            g.CellOptionListAt(rowOf(kOwn), 1, own);
            g.CellValueAtAssign(rowOf(kOwn), 1, QVariant());
        }
        w.settle();
        const QRectF heading = g.Calculate_RectFromCell(0, 1, false, true).Operator_Convert().toQRectF();
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            g.mapTo(&w.window, QPoint(int(heading.center().x()), int(g.Calculate_HeadingSpace(true) / 2))));
        w.passAll();
        ASSERT_EQ(g.SortColumn(), 1);
        append(kShare + 1808);
        // One turn of the completion, as its timer takes it.
        g.finishPendingRows();
        if (c.sharesWait) {
            ASSERT_EQ(g.iDataSource->appendedRowsToMerge(), 1808);
        }
        c.change(g, rowOf(kOwn));
        if (c.appendsAfter)
            append(100);
        w.passAll();
        EXPECT_EQ(g.SortColumn(), 1);
        EXPECT_FALSE(g.sorting.orderLost);
        QStringList texts;
        for (int r = 0; r < g.RowCount(); ++r)
            texts << g.CellTextAt(r, 1).toUpper();
        EXPECT_EQ(texts.size(), lastID);
        int outOfOrder = 0;
        for (int r = 1; r < texts.size(); ++r)
            outOfOrder += texts[r] < texts[r - 1] ? 1 : 0;
        EXPECT_EQ(outOfOrder, 0);
        if (c.ownList) {
            EXPECT_EQ(texts.first(), QStringLiteral("!FIRST"));
        }
    }
}

} // namespace mergegestures
