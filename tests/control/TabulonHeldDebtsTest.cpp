// What a gesture owes is settled on every way out of it, whatever the host's handlers do meanwhile: a drop
// that lands its rows in no table is refused (its source keeps them), rows lifted for a reorder come back
// when the grid's window closes or goes under the lift, and a row pressed for a drag is not left hidden when
// the grid moves to another window, and an open group folded for its lift opens again when it lands nowhere.
// The ratio-2 run (control_dpr2) runs them again.
#include "ControlFixture.h"
#include "HeldDeletion.h"
#include "ListColumn.h"
#include "Picture.h"
#include "ScriptedDrag.h"
#include "TaggedCells.h"
#include "VariantValues.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace helddebts {

using helddeletion::Deletion;
using helddeletion::hiddenRows;
using helddeletion::nameOf;
using helddeletion::remove;
using helddeletion::waitGone;
using helddeletion::Windowed;

int rowsNamed(tbDataSource& table, const QString& name)
{
    int count = 0;
    for (int r = 0; r < table.Count(); ++r)
        count += table.CellText(r, 0) == name ? 1 : 0;
    return count;
}

// Row 8 of the left grid pressed, held and dragged onto the right grid's row 3 as a move; the right grid's
// CellFocusLost, CellDropObject or DropRows handler gives it another table, the old one kept by the host or
// let go. The drop lands in no table: it is refused and the row stays in the left grid, shown; it is in
// exactly one table.
TEST(TabulonHeldDebts, ADropWhoseTableIsReplacedUnderItIsRefused)
{
    for (const char* event : { "CellFocusLost", "CellDropObject", "DropRows" }) {
        for (const bool keep : { true, false }) {
            SCOPED_TRACE(std::string(event) + (keep ? ", the old table kept" : ", the old table let go"));
            FakeClock clock;
            Windowed w(20, true);
            Tabulon& source = *w.grid;
            Tabulon& target = *w.other;
            const std::shared_ptr<tbDataSource> lifted = source.DataSource();
            std::shared_ptr<tbDataSource> old = target.DataSource();
            auto replacement = std::make_shared<tbDataSource>();
            replacement->AddColumn(QStringLiteral("Name"));
            replacement->AddColumn(QStringLiteral("Amount"));
            source.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
            source.AllowRowDragging(true);
            source.AllowRowReordering(true);
            source.DragRows = [](const std::shared_ptr<DragItem>&, const QList<int>&, bool& takeOut) {
                takeOut = true;
                return true;
            };
            bool armed = false;
            const QString named = QString::fromLatin1(event);
            const auto replace = [&](const char* from) {
                if (!armed || named != QLatin1String(from) || !replacement)
                    return;
                target.DataSource(std::exchange(replacement, nullptr));
                if (!keep)
                    old.reset();
            };
            target.CellFocusLost = [&](int, int) { replace("CellFocusLost"); };
            target.CellDropObject = [&](int, int, const std::shared_ptr<DragItem>&, DragItem::Types) {
                replace("CellDropObject");
                return false;
            };
            target.DropRows = [&](int&, const std::shared_ptr<DragItem>&) {
                replace("DropRows");
                return false;
            };
            // The right grid's focused cell, which the drop takes away.
            w.click(w.inWindow(target, 1, 0));
            ASSERT_TRUE(QTest::qWaitFor([&] { return target.RowSelected(1); }, patienceMilliseconds));
            armed = true;

            ScriptedDrag drag;
            drag.target = w.other.data();
            const QPoint onto = target.mapFrom(w.window, w.inWindow(target, 3, 0));
            drag.path = { onto - QPoint(0, 7), onto };
            const QPoint pressed = w.inWindow(source, 8, 0);
            w.click(pressed);
            clock.advance(50);
            QCoreApplication::processEvents();
            QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
            for (int i = 0; i < 100 && drag.runs == 0; ++i) {
                clock.advance(20);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(drag.runs, 1) << "the drag began";
            QTest::mouseRelease(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
            clock.advance(500);
            QCoreApplication::processEvents();

            EXPECT_FALSE(replacement) << "the table was replaced";
            EXPECT_NE(drag.result, Qt::MoveAction) << "the drop was refused";
            int placed = rowsNamed(*lifted, QStringLiteral("row 8"))
                + rowsNamed(*target.DataSource(), QStringLiteral("row 8"));
            if (old)
                placed += rowsNamed(*old, QStringLiteral("row 8"));
            EXPECT_EQ(placed, 1) << "in exactly one table";
            EXPECT_EQ(rowsNamed(*lifted, QStringLiteral("row 8")), 1) << "kept by its source";
            EXPECT_EQ(hiddenRows(*lifted), 0);
            EXPECT_EQ(lifted->Count(), 20);
        }
    }
}

// A grid of rows "row 0" ... in a shown window of the host's own, a plain widget or the framework's window.
struct HostWindow {
    explicit HostWindow(bool framework)
    {
        window = framework ? new DesktopWindow : new QWidget;
        window->resize(400, 300);
        grid = new Tabulon(window);
        grid->setGeometry(0, 0, 400, 300);
        Windowed::fill(*grid, 20, QStringLiteral("row %1"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, patienceMilliseconds));
        processEventsUntil([this] { return grid->isOpen; });
    }
    ~HostWindow() { delete window.data(); }
    QPoint at(int row)
    {
        const Rect cell = grid->Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        return grid->mapTo(window, QPoint(int(cell.Left() + 20), int(cell.Top() + cell.Height() / 2)));
    }
    QPointer<QWidget> window;
    QPointer<Tabulon> grid;
};

// A row lifted for a reorder by a held press on row 5; the host's RenderDraggedRows (asked for its picture)
// or DragReorderRows (at the release three rows down) closes the grid's window (a plain widget or the
// framework's), which may delete itself, or gives it deleteLater, also from a loop of its own that the
// handler runs. The row goes back: none is left hidden in the table the host keeps, and every row is there.
TEST(TabulonHeldDebts, RowsLiftedComeBackWhenTheWindowGoesUnderTheLift)
{
    enum class Away { Close, CloseDeleting, DeleteLater };
    const std::pair<Away, const char*> aways[] = { { Away::Close, "closed" },
        { Away::CloseDeleting, "closed, deleting itself" }, { Away::DeleteLater, "given deleteLater" } };
    for (const char* event : { "RenderDraggedRows", "DragReorderRows" }) {
        for (const bool framework : { false, true }) {
            for (const bool loop : { false, true }) {
                for (const auto& [away, awayName] : aways) {
                    SCOPED_TRACE(std::string(event) + ", the " + (framework ? "framework's" : "plain")
                        + " window " + awayName + (loop ? " while the handler's loop runs" : ""));
                    FakeClock clock;
                    HostWindow w(framework);
                    Tabulon& g = *w.grid;
                    g.AllowRowReordering(true);
                    const std::shared_ptr<tbDataSource> kept = g.DataSource();
                    const QPointer<QWidget> window = w.window;
                    int raised = 0;
                    const auto takeAway = [&, away = away] {
                        if (away == Away::Close)
                            window->close();
                        else
                            remove(window,
                                away == Away::DeleteLater ? Deletion::DeleteLater : Deletion::CloseDeleting);
                    };
                    const auto handle = [&] {
                        if (++raised != 1)
                            return;
                        if (!loop) {
                            takeAway();
                            return;
                        }
                        QEventLoop wait;
                        QTimer::singleShot(0, takeAway);
                        QTimer::singleShot(0, &wait, &QEventLoop::quit);
                        wait.exec();
                    };
                    const bool onRelease = std::string(event) == "DragReorderRows";
                    g.RenderDraggedRows = [&](const QList<int>&) {
                        if (!onRelease)
                            handle();
                        return std::shared_ptr<Picture>();
                    };
                    g.DragReorderRows = [&](const QList<int>&, int) {
                        handle();
                        return false;
                    };
                    const QPoint pressed = w.at(5), down = w.at(8);
                    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
                    clock.advance(50);
                    QCoreApplication::processEvents();
                    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
                    for (int i = 0; i < 100 && hiddenRows(*kept) == 0 && raised == 0; ++i) {
                        clock.advance(20);
                        QCoreApplication::processEvents();
                    }
                    ASSERT_TRUE(hiddenRows(*kept) > 0 || raised > 0) << "the row was lifted";
                    if (window && window->isVisible()) {
                        QTest::mouseMove(window->windowHandle(), down);
                        clock.advance(20);
                        QCoreApplication::processEvents();
                    }
                    if (window && window->windowHandle())
                        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, down);
                    if (onRelease)
                        EXPECT_EQ(raised, 1) << "the release raised DragReorderRows";
                    if (away != Away::Close)
                        waitGone(window);
                    clock.advance(500);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(hiddenRows(*kept), 0) << "no row left lifted";
                    EXPECT_EQ(kept->Count(), 20);
                }
            }
        }
    }
}

// A row clicked, then another row pressed: the grid's CellFocusLost moves the grid into another window,
// and the press is held there until the hold's time has passed and released. No row is left hidden, and
// the grid takes clicks in its new window.
TEST(TabulonHeldDebts, AGridMovedToAnotherWindowUnderAPressLeavesNoRowHidden)
{
    for (const bool reorder : { true, false }) {
        SCOPED_TRACE(reorder ? "rows reordered" : "rows dragged out");
        FakeClock clock;
        Windowed w(20);
        Tabulon& g = *w.grid;
        g.AllowRowReordering(reorder);
        g.AllowRowDragging(!reorder);
        const std::shared_ptr<tbDataSource> kept = g.DataSource();
        DesktopWindow other;
        other.resize(400, 300);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, patienceMilliseconds));
        bool moved = false;
        g.CellFocusLost = [&](int, int) {
            if (moved)
                return;
            moved = true;
            g.setParent(&other);
            g.setGeometry(0, 0, 400, 300);
            g.show();
        };
        const QPoint first = w.inWindow(g, 2, 0), second = w.inWindow(g, 6, 0);
        w.click(first);
        clock.advance(500);
        QCoreApplication::processEvents();
        QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, second);
        ASSERT_TRUE(moved) << "the press moved the focus";
        for (int i = 0; i < 50; ++i) {
            clock.advance(20);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, second);
        clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_EQ(hiddenRows(*kept), 0) << "no row left lifted";
        EXPECT_EQ(kept->Count(), 20);
        const Rect cell = g.Calculate_RectFromCell(4, 0, false, true).Operator_Convert();
        const QPoint at = g.mapTo(&other, QPoint(int(cell.Left() + 20), int(cell.Top() + cell.Height() / 2)));
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return g.RowSelected(4); }, patienceMilliseconds));
    }
}

// A grid sorted by its Date heading (dates tied and empty), its open group "G" of three kept children among
// tagged rows, with and without an open folder "F". The group is pressed and dragged down three rows, which
// folds it, and the drag ends with Escape. Every row stands where it stood, none is hidden, and the group is
// open again.
TEST(TabulonHeldDebts, AGroupFoldedForItsLiftOpensAgainWhenItLandsNowhere)
{
    for (const bool folder : { false, true }) {
        SCOPED_TRACE(folder ? "with a folder" : "no folder");
        GridWindow w(400, 400);
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("150"));
        g.AddColumn(QStringLiteral("Name"), QString());
        g.AddColumn(QStringLiteral("Date"), QString());
        g.ColumnAttributesAt(1)->VarType = qint64(ValueKind::Date);
        g.ChildrenPersist(true);
        g.AllowRowReordering(true);
        const auto add = [&g](const QString& tag, int day, int parent) {
            if (parent < 0)
                g.AddRow(QStringList { tag });
            else
                g.AddChildRow(parent, QStringList { tag });
            const int row = g.LastAddedRowIndex();
            g.RowTagAt(row, tag);
            if (day > 0)
                g.CellValueAtAssign(row, 1, QDate(2024, 1, day));
            return row;
        };
        for (const auto& [tag, day] :
            { std::pair { "a", 3 }, { "b", 1 }, { "c", 0 }, { "d", 3 }, { "e", 2 } })
            add(QString::fromLatin1(tag), day, -1);
        const int group = add(QStringLiteral("G"), 1, -1);
        g.RowIsGroupAt(group, true);
        for (const auto& [tag, day] : { std::pair { "g1", 2 }, { "g2", 0 }, { "g3", 2 } })
            add(QString::fromLatin1(tag), day, group);
        for (const auto& [tag, day] : { std::pair { "f", 1 }, { "h", 0 }, { "i", 2 } })
            add(QString::fromLatin1(tag), day, -1);
        if (folder) {
            const int row = add(QStringLiteral("F"), 2, -1);
            g.RowExpandableAt(row, true);
            add(QStringLiteral("f1"), 3, row);
            add(QStringLiteral("f2"), 0, row);
            g.RowExpandedAt(row, true);
        }
        g.RowExpandedAt(taggedcells::rowTagged(g, QStringLiteral("G")), true);
        w.settle();
        QWindow* window = w.window.windowHandle();
        const auto cellAt = [&g](int row, int column) {
            return g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        };
        const Rect dates = cellAt(0, 1);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
            g.mapTo(&w.window,
                QPoint(int(dates.Left() + dates.Width() / 2), int(g.Calculate_HeadingSpace(true) / 2))));
        w.passAll();
        const auto shown = [&g] {
            QStringList rows;
            for (int r = 0; r < g.RowCount(); ++r)
                rows << g.RowTagAt(r).toString() + (g.RowHiddenAt(r) ? QStringLiteral(" hidden") : QString());
            return rows.join(QStringLiteral(", "));
        };
        const QString before = shown();
        ASSERT_NE(taggedcells::rowTagged(g, QStringLiteral("b")), 1) << "sorted: " << before.toStdString();

        const Rect cell = cellAt(taggedcells::rowTagged(g, QStringLiteral("G")), 0);
        const QPoint at
            = g.mapTo(&w.window, QPoint(int(cell.Left()) + 30, int(cell.Top() + cell.Height() / 2)));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        w.pass(20);
        for (const int step : { 1, 2, 3 }) {
            QTest::mouseMove(window, at + QPoint(0, step * int(cell.Height())));
            w.pass(20);
        }
        ASSERT_TRUE(g.rowDrag.DragReordering) << "the group was lifted";
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 3 * int(cell.Height())));
        w.passAll();
        EXPECT_EQ(shown().toStdString(), before.toStdString());
        EXPECT_TRUE(g.RowExpandedAt(taggedcells::rowTagged(g, QStringLiteral("G"))));
    }
}

} // namespace helddebts
