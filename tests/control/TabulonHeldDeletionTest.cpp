// What an operation holds may be deleted while the event loop turns inside it, as any program does with
// deleteLater, a delete from a timer or a close of a window that deletes itself: the window or the grid
// of a PDF under way, the source grid, the target grid, the window or the table of a row drag, the grid or
// the window under a cell's popup menu or a message box. Each is deleted in each of those ways at turns of
// each loop; the operation ends as a cancel would: no freed memory read (the sanitizers' run tells), no
// file half written (the old one stays), and rows lifted for a move in exactly one place. The ratio-2 run
// (control_dpr2) runs them again.
#include "ControlFixture.h"
#include "HeldDeletion.h"
#include "MessageBox.h"
#include "OptionList.h"
#include "ScriptedDrag.h"
#include "exchange/PDF_Info_TVK.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace helddeletion {

// ---- Save PDF ----

// The window or the grid of a PDF under way, deleted at a turn of its output: while the single page's rows
// are measured, while the page's rows are placed and while its cells are drawn, with the progress not shown
// yet (the loop runs all but the user's input) and shown. The output ends as a close of its window would:
// False, Cancelled, the file that was there kept and no other left; the window closes, or the deleted goes,
// once it has returned. A close of the grid alone may come after the output: the document is then whole.
TEST(TabulonHeldDeletion, ThePdfsWindowOrGridAtATurnOfItsOutput)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.pdf"));
    for (const bool shown : { false, true }) {
        for (const int turn : { 1, 250, 500 }) {
            for (const bool window : { true, false }) {
                for (const Deletion how : kDeletions) {
                    SCOPED_TRACE(nameOf(how) + (window ? " of the window" : " of the grid") + " at turn "
                        + std::to_string(turn) + (shown ? ", the progress shown" : ""));
                    {
                        QFile before(path);
                        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
                        before.write("what was there");
                    }
                    std::optional<ProgressTurnsEveryStep> hidden;
                    int showAfter = 0, interval = 0;
                    if (shown) {
                        showAfter = ProgressDialog::setShowAfter(0);
                        interval = ProgressDialog::setStepInterval(0);
                    } else {
                        hidden.emplace();
                    }
                    Windowed w(200);
                    const QPointer<QWidget> deleted
                        = window ? static_cast<QWidget*>(w.window) : static_cast<QWidget*>(w.grid);
                    int turns = 0;
                    QTimer turning;
                    QObject::connect(&turning, &QTimer::timeout, [&] {
                        if (++turns == turn)
                            remove(deleted, how);
                    });
                    turning.start(0);
                    auto info = std::make_shared<PDF_Info_TVK>();
                    Tabulon* grid = w.grid;
                    const bool saved = grid->SaveAsPDF(path, info);
                    turning.stop();
                    if (shown) {
                        ProgressDialog::setShowAfter(showAfter);
                        ProgressDialog::setStepInterval(interval);
                    }
                    ASSERT_GE(turns, turn) << "the output turned the loop as often";
                    QFile after(path);
                    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                    const QByteArray bytes = after.readAll();
                    if (window || how != Deletion::CloseDeleting) {
                        EXPECT_FALSE(saved) << "ended as a cancel";
                    }
                    if (saved) {
                        EXPECT_TRUE(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"));
                    } else {
                        EXPECT_TRUE(info->Cancelled) << info->Failure.toStdString();
                        EXPECT_EQ(bytes, QByteArray("what was there"));
                    }
                    if (how != Deletion::CloseDeleting) {
                        EXPECT_TRUE(info->Failure.contains(QLatin1String("deleted")))
                            << info->Failure.toStdString();
                    }
                    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                        QStringList { "grid.pdf" });
                    waitGone(deleted);
                }
            }
        }
    }
}

// ---- The row drag ----

// The rows of a table named like the dragged one, hidden ones too.
int rowsNamed(tbDataSource& table, const QString& name)
{
    int count = 0;
    for (int r = 0; r < table.Count(); ++r)
        count += table.CellText(r, 0) == name ? 1 : 0;
    return count;
}

// Row 8 of the left grid pressed, held and dragged to the right grid's row 3, the drop taken as a move, the
// drag running a loop of its own as the platform's does: the source grid, the target grid, their window or
// the source's table deleted (the table: the grid given another and the host's hold let go), from the
// source's DragRows handler (a deferred delete only, which runs in the drag's loop), at the drag's first
// turns or after the drop, still inside the drag. The two grids show a table each, or one table both. The
// row ends in exactly one place: moved, or back where it was, no row left hidden; where its only place went
// with the deletion, nowhere.
TEST(TabulonHeldDeletion, RowsDraggedBetweenGridsEndInOnePlace)
{
    enum class Held { Nothing, Source, Target, Window, Table };
    enum class When { InDragRows, FirstTurn, SecondTurn, AfterDrop };
    const std::pair<Held, const char*> helds[] = { { Held::Nothing, "nothing" },
        { Held::Source, "the source grid" }, { Held::Target, "the target grid" },
        { Held::Window, "the window" }, { Held::Table, "the table" } };
    const std::pair<When, const char*> whens[]
        = { { When::InDragRows, "in DragRows" }, { When::FirstTurn, "at the drag's first turn" },
              { When::SecondTurn, "at its second turn" }, { When::AfterDrop, "after the drop" } };
    for (const bool shared : { false, true }) {
        for (const auto& heldCase : helds) {
            // Named apart: a lambda captures no structured binding before C++20.
            const Held held = heldCase.first;
            const char* heldName = heldCase.second;
            for (const auto& whenCase : whens) {
                const When when = whenCase.first;
                const char* whenName = whenCase.second;
                for (const Deletion how : kDeletions) {
                    // A table is let go, whatever the way; the handler defers its delete.
                    if ((held == Held::Nothing || held == Held::Table || when == When::InDragRows)
                        && how != Deletion::DeleteLater)
                        continue;
                    SCOPED_TRACE(std::string(heldName) + " " + (held == Held::Table ? "let go" : nameOf(how))
                        + " " + whenName + (shared ? ", one table in both grids" : ", a table each"));
                    FakeClock clock;
                    Windowed w(20, true);
                    Tabulon& source = *w.grid;
                    Tabulon& target = *w.other;
                    if (shared)
                        target.DataSource(source.DataSource());
                    std::shared_ptr<tbDataSource> lifted = source.DataSource();
                    std::shared_ptr<tbDataSource> landing = target.DataSource();
                    const int total = lifted->Count() + (shared ? 0 : landing->Count());
                    source.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
                    source.AllowRowDragging(true);
                    source.AllowRowReordering(true);
                    const auto removeHeld = [&] {
                        switch (held) {
                        case Held::Nothing:
                            break;
                        case Held::Source:
                            remove(w.grid, how);
                            break;
                        case Held::Target:
                            remove(w.other, how);
                            break;
                        case Held::Window:
                            remove(w.window, how);
                            break;
                        case Held::Table:
                            if (w.grid)
                                w.grid->DataSource(std::make_shared<tbDataSource>());
                            if (!shared)
                                lifted.reset();
                            break;
                        }
                    };
                    source.DragRows
                        = [&](const std::shared_ptr<DragItem>&, const QList<int>&, bool& takeOut) {
                              takeOut = true;
                              if (when == When::InDragRows)
                                  removeHeld();
                              return true;
                          };
                    ScriptedDrag drag;
                    drag.turnsLoop = true;
                    drag.target = w.other.data();
                    const QPoint onto = target.mapFrom(w.window, w.inWindow(target, 3, 0));
                    drag.path = { onto - QPoint(0, 7), onto };
                    drag.beforeStep = [&](int step) {
                        if ((when == When::FirstTurn && step == 0) || (when == When::SecondTurn && step == 1))
                            removeHeld();
                    };
                    drag.afterDrop = [&] {
                        if (when == When::AfterDrop)
                            removeHeld();
                    };
                    const QPoint pressed = w.inWindow(source, 8, 0);
                    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
                    clock.advance(50);
                    QCoreApplication::processEvents();
                    QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
                    for (int i = 0; i < 100 && drag.runs == 0; ++i) {
                        clock.advance(20);
                        QCoreApplication::processEvents();
                    }
                    ASSERT_EQ(drag.runs, 1) << "the drag began";
                    if (w.window)
                        QTest::mouseRelease(
                            w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
                    clock.advance(500);
                    QCoreApplication::processEvents();

                    // Every table still held, once each.
                    std::vector<tbDataSource*> tables;
                    if (lifted)
                        tables.push_back(lifted.get());
                    if (landing && landing != lifted)
                        tables.push_back(landing.get());
                    int placed = 0, rows = 0;
                    for (tbDataSource* table : tables) {
                        placed += rowsNamed(*table, QStringLiteral("row 8"));
                        rows += table->Count();
                        EXPECT_EQ(hiddenRows(*table), 0) << "no row left lifted";
                    }
                    const bool moved = drag.result == Qt::MoveAction;
                    // The row's place went with a table let go when it did not move out of it.
                    const bool placeWent = held == Held::Table && !shared && !moved;
                    EXPECT_EQ(placed, placeWent ? 0 : 1) << "dropped as a move: " << moved;
                    if (held != Held::Table) {
                        EXPECT_EQ(rows, total) << "no row doubled or lost";
                    }
                }
            }
        }
    }
}

// ---- The cell's popup menu and a message box ----

// Runs at each turn of the loop of the popup or modal box that shows: the deletion once, at the first turn
// that finds it; then, should it still show (the deletion deferred past its loop), Escape closes it.
class WhileShown {
public:
    explicit WhileShown(std::function<void()> deletion)
    {
        QObject::connect(&mTurn, &QTimer::timeout, [this, deletion = std::move(deletion)] {
            QWidget* shown = QApplication::activePopupWidget();
            if (!shown)
                shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            if (!mDone) {
                mDone = true;
                deletion();
                return;
            }
            shown->close();
        });
        mTurn.start(0);
    }
    bool done() const { return mDone; }

private:
    QTimer mTurn;
    bool mDone = false;
};

// A popup-menu cell clicked, its menu (the platform's, not a test's) open: the grid or its window deleted
// while the menu's loop runs ends the menu as no choice; nothing is chosen and nothing freed is read.
TEST(TabulonHeldDeletion, ThePopupMenusGridOrWindowWhileItIsOpen)
{
    for (const bool window : { true, false }) {
        for (const Deletion how : kDeletions) {
            SCOPED_TRACE(nameOf(how) + (window ? " of the window" : " of the grid"));
            Windowed w(10);
            Tabulon& g = *w.grid;
            auto kinds = std::make_shared<TarvoTabulon::OptionList>();
            kinds->Options = std::make_shared<QVariantList>(QVariantList { "alpha", "beta", "gamma" });
            g.ColumnOptionListAt(1, kinds);
            g.ColumnTypeAt(1, Tabulon::CellTypes::PopupMenu);
            int chosen = 0;
            g.CellPopupMenuAction = [&](const std::shared_ptr<TarvoTabulon::OptionList>&, int, int) {
                ++chosen;
                return false;
            };
            const QPointer<QWidget> deleted
                = window ? static_cast<QWidget*>(w.window) : static_cast<QWidget*>(w.grid);
            const WhileShown whileShown([&] { remove(deleted, how); });
            const QPoint cell = w.inWindow(g, 2, 1);
            QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell);
            if (w.window)
                QTest::mouseRelease(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell);
            EXPECT_TRUE(QTest::qWaitFor([&] { return whileShown.done(); }, patienceMilliseconds))
                << "the menu showed";
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, patienceMilliseconds));
            EXPECT_EQ(chosen, 0);
            waitGone(deleted);
        }
    }
}

// A message box of the application's, shown over the grid's window: the window deleted while the box's
// loop runs takes the box, its child, with it, and the box returns as closed.
TEST(TabulonHeldDeletion, AMessageBoxsWindowWhileItShows)
{
    const MessageBoxSink previous = setMessageBoxSink(nullptr);
    for (const Deletion how : kDeletions) {
        SCOPED_TRACE(nameOf(how) + " of the window");
        Windowed w(10);
        w.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window, patienceMilliseconds));
        const QPointer<QWidget> deleted = w.window.data();
        const WhileShown whileShown([&] { remove(deleted, how); });
        MessageBox(QStringLiteral("Saved"));
        EXPECT_TRUE(whileShown.done()) << "the box showed";
        waitGone(deleted);
    }
    setMessageBoxSink(previous);
}

} // namespace helddeletion
