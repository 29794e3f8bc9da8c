// The host's code may do anything where the grid calls it, and the grid goes on with what survived: the
// contextual menu's grid or window deleted or closed while the menu is open, the table replaced and the old
// one dropped from the events of an edit's Return and of a folder's click, the grid or its window deleted at
// a loop point of a cooperative thread while a PDF is written, the grid or its window closed from the
// handler that draws lifted rows, and a cell's picture asked from the drawing of a cell container. Each
// ends as a cancel would: nothing freed is read (the sanitizers' run tells), no row is left hidden, no file
// half written, every cell drawn with its own value, and a new window takes clicks. The ratio-2 run
// (control_dpr2) runs them again.
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "HeldDeletion.h"
#include "Picture.h"
#include "Thread.h"
#include "editing/CellContainer.h"
#include "exchange/PDF_Info_TVK.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

// A namespace of its own: the control's tests are built as one unit.
namespace hostcalls {

using helddeletion::Deletion;
using helddeletion::hiddenRows;
using helddeletion::kDeletions;
using helddeletion::nameOf;
using helddeletion::remove;
using helddeletion::waitGone;
using helddeletion::Windowed;

// After a case: a new window's grid takes a click, which selects the row clicked.
void expectANewWindowTakesClicks()
{
    Windowed w(10);
    w.click(w.inWindow(*w.grid, 4, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.grid->RowSelected(4); }, patienceMilliseconds));
}

// ---- The contextual menu ----

// A right click on a cell opens the platform's menu (the host builds it in CellConstructContextualMenu);
// a timer deletes or closes the grid or its window while the menu's loop runs, which Qt delivers the
// click's own press in. The menu ends as no choice and nothing freed is read.
TEST(TabulonHeldHostCalls, TheContextualMenusGridOrWindowGoesWhileItIsOpen)
{
    const MenuPresenter previous = setMenuPresenter(nullptr);
    for (const bool window : { true, false }) {
        for (const Deletion how : kDeletions) {
            SCOPED_TRACE(nameOf(how) + (window ? " of the window" : " of the grid"));
            Windowed w(10);
            int built = 0, chosen = 0;
            w.grid->CellConstructContextualMenu
                = [&](const std::shared_ptr<DesktopMenuItem>& base, int, int, int, int) {
                      ++built;
                      base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Copy")));
                      return true;
                  };
            w.grid->CellContextualMenuAction = [&](const std::shared_ptr<DesktopMenuItem>&, int, int) {
                ++chosen;
                return true;
            };
            const QPointer<QWidget> deleted
                = window ? static_cast<QWidget*>(w.window) : static_cast<QWidget*>(w.grid);
            bool done = false;
            QTimer turn;
            QObject::connect(&turn, &QTimer::timeout, [&] {
                QWidget* menu = QApplication::activePopupWidget();
                if (!menu)
                    return;
                if (!done) {
                    done = true;
                    remove(deleted, how);
                    return;
                }
                menu->close();
            });
            turn.start(0);
            w.click(w.inWindow(*w.grid, 2, 1), Qt::RightButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, patienceMilliseconds)) << "the menu showed";
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, patienceMilliseconds));
            turn.stop();
            EXPECT_EQ(built, 1);
            EXPECT_EQ(chosen, 0);
            waitGone(deleted);
            expectANewWindowTakesClicks();
        }
    }
    setMenuPresenter(previous);
}

// ---- The table replaced from an operation's events ----

// The host gives the grid another table and drops the old one from the events of an edit's Return
// (CellFocusLost, CellFocusReceived) and of a folder's triangle clicked open or shut (RowExpandedEvent,
// RowCollapsed). The grid shows the new table, which takes clicks.
TEST(TabulonHeldHostCalls, TheTableReplacedFromAReturnsOrAFoldersEvents)
{
    enum class Gesture { Return, Expand, Collapse };
    struct Case {
        const char* event;
        Gesture gesture;
    };
    const Case cases[] = { { "CellFocusLost", Gesture::Return }, { "CellFocusReceived", Gesture::Return },
        { "RowExpandedEvent", Gesture::Expand }, { "RowCollapsed", Gesture::Collapse } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.event);
        FakeClock clock;
        Windowed w(0);
        Tabulon& g = *w.grid;
        for (int r = 0; r < 6; ++r) {
            g.AddFolder(QStringLiteral("folder %1").arg(r), QString::number(r));
            for (int c = 0; c < 3; ++c)
                g.AddChildRow(
                    g.LastIndex(), QStringList { QStringLiteral("child %1.%2").arg(r).arg(c), QString() });
        }
        g.ChildrenPersist(true);
        g.ColumnTypeAt(1, Tabulon::CellTypes::Editable);
        // Folder 2 is row 8: each folder holds three children, shut.
        if (k.gesture == Gesture::Collapse)
            g.RowExpandedAt(8, true);
        clock.advance(100);
        QCoreApplication::processEvents();
        // The new table: one row; the old one is the grid's alone, and goes with the replacement.
        auto replacement = std::make_shared<tbDataSource>();
        bool armed = false; // by the gesture's last step
        const auto replace = [&] {
            if (!armed || !replacement)
                return;
            replacement->AddColumn(QStringLiteral("Name"));
            replacement->AddRow(QStringList { QStringLiteral("new") });
            g.DataSource(std::exchange(replacement, nullptr));
        };
        const QString event = QString::fromLatin1(k.event);
        g.CellFocusLost = [&](int, int) {
            if (event == u"CellFocusLost")
                replace();
        };
        g.CellFocusReceived = [&](int, int) {
            if (event == u"CellFocusReceived")
                replace();
        };
        g.RowExpandedEvent = [&](int) { replace(); };
        g.RowCollapsed = [&](int) { replace(); };
        const QPoint triangle = w.inWindow(*w.grid, 8, 0, int(9 * g.Zoom()));
        switch (k.gesture) {
        case Gesture::Return:
            w.click(w.inWindow(*w.grid, 8, 1));
            clock.advance(100);
            QCoreApplication::processEvents();
            ASSERT_TRUE(g.editingCell());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zq"));
            armed = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Gesture::Expand:
        case Gesture::Collapse:
            armed = true;
            w.click(triangle);
            break;
        }
        clock.advance(1000);
        QCoreApplication::processEvents();
        EXPECT_FALSE(replacement) << "the table was replaced";
        ASSERT_EQ(g.RowCount(), 1);
        EXPECT_EQ(g.CellTextAt(0, 0), QStringLiteral("new"));
        EXPECT_FALSE(g.editingCell());
        w.click(w.inWindow(*w.grid, 0, 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return g.RowSelected(0); }, patienceMilliseconds));
    }
}

// ---- A cooperative thread at a loop point of Save PDF ----

// The application's own thread deletes or closes the grid or its window at its first or third turn, which
// the output's loop points give it (the progress lets the loop turn never, so that only they do): those of
// the single page's measure, or of the rows placed on letter pages. The output ends as a close of its
// window would, or, where the deletion waits for the loop, whole: False and the file that was there kept,
// or True and a whole document; nothing freed is read.
TEST(TabulonHeldHostCalls, ACooperativeThreadDeletesAtALoopPointOfSavePdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grid.pdf"));
    const int showAfter = ProgressDialog::setShowAfter(std::numeric_limits<int>::max());
    const int interval = ProgressDialog::setStepInterval(std::numeric_limits<int>::max());
    const std::pair<bool, int> outputs[] = { { true, 1 }, { false, 1 }, { false, 3 } };
    for (const auto& [single, turn] : outputs) {
        for (const bool window : { true, false }) {
            for (const Deletion how : kDeletions) {
                SCOPED_TRACE(nameOf(how) + (window ? " of the window" : " of the grid") + " at turn "
                    + std::to_string(turn) + (single ? " of the single page" : " of letter pages"));
                {
                    QFile before(path);
                    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
                    before.write("what was there");
                }
                // Time passes as the cells' texts are read for drawing: each page gives the thread a turn
                // at the next page's first loop point.
                Windowed w(300);
                w.grid->FormatCellText = [](int, int, const QVariant&, QString&) {
                    QElapsedTimer reading;
                    reading.start();
                    while (reading.nsecsElapsed() < 100000) { }
                    return false;
                };
                const QPointer<QWidget> deleted
                    = window ? static_cast<QWidget*>(w.window) : static_cast<QWidget*>(w.grid);
                int turns = 0;
                Thread deleting;
                deleting.Run = [&, turn = turn] {
                    for (;;) {
                        if (++turns == turn)
                            remove(deleted, how);
                        Thread::YieldToNext();
                    }
                };
                deleting.Start();
                // The main thread's slice is used up before the output starts: its first loop point gives
                // the thread its first turn.
                QThread::msleep(6);
                auto info = std::make_shared<PDF_Info_TVK>();
                info->ExposeAllText = true;
                info->SinglePage = single;
                const bool saved = w.grid->SaveAsPDF(path, info);
                deleting.Stop();
                ASSERT_GE(turns, turn) << "the thread took its turns at the output's loop points";
                QFile after(path);
                ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                const QByteArray bytes = after.readAll();
                if (how == Deletion::Delete) {
                    EXPECT_FALSE(saved) << "ended as a cancel";
                    EXPECT_TRUE(info->Failure.contains(QLatin1String("deleted")))
                        << info->Failure.toStdString();
                }
                if (saved)
                    EXPECT_TRUE(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"));
                else
                    EXPECT_EQ(bytes, QByteArray("what was there"));
                EXPECT_EQ(
                    QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "grid.pdf" });
                waitGone(deleted);
            }
        }
    }
    ProgressDialog::setShowAfter(showAfter);
    ProgressDialog::setStepInterval(interval);
    expectANewWindowTakesClicks();
}

// ---- Rows lifted while their picture is drawn ----

// A press held still on row 5 lifts it for a reorder; the host's RenderDraggedRows, asked for the lifted
// row's picture, closes the grid or its window (which deletes it) or gives it deleteLater. The row goes back:
// none is left hidden in the table the host keeps.
TEST(TabulonHeldHostCalls, TheGridOrItsWindowClosedWhileLiftedRowsAreDrawn)
{
    for (const bool window : { true, false }) {
        for (const Deletion how : { Deletion::CloseDeleting, Deletion::DeleteLater }) {
            SCOPED_TRACE(nameOf(how) + (window ? " of the window" : " of the grid"));
            FakeClock clock;
            Windowed w(20);
            Tabulon& g = *w.grid;
            g.AllowRowReordering(true);
            const std::shared_ptr<tbDataSource> kept = g.DataSource();
            const QPointer<QWidget> deleted
                = window ? static_cast<QWidget*>(w.window) : static_cast<QWidget*>(w.grid);
            int drawn = 0;
            g.RenderDraggedRows = [&](const QList<int>&) {
                if (++drawn == 1)
                    remove(deleted, how);
                return std::shared_ptr<Picture>();
            };
            // Clicked first, as a user picks the row, then pressed again and held still.
            const QPoint pressed = w.inWindow(*w.grid, 5, 0);
            w.click(pressed);
            clock.advance(50);
            QCoreApplication::processEvents();
            QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
            for (int i = 0; i < 100 && drawn == 0; ++i) {
                clock.advance(20);
                QCoreApplication::processEvents();
            }
            ASSERT_GE(drawn, 1) << "the row was lifted";
            waitGone(deleted);
            EXPECT_EQ(hiddenRows(*kept), 0) << "no row left lifted";
            EXPECT_EQ(kept->Count(), 20);
        }
    }
    expectANewWindowTakesClicks();
}

// ---- A cell's picture asked while a cell is drawn ----

// A cell container showing its cell's text in a label.
class TextBox : public TarvoTabulon::CellContainer {
public:
    explicit TextBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(100, 20);
        label = new QLabel(this);
        label->setGeometry(0, 0, 100, 20);
        PopulateValues.implement([this] {
            label->setText(View->iCell(Row, Column));
            return false;
        });
    }
    CellContainer* newInstance() const override { return new TextBox; }
    QLabel* label = nullptr;
};

// Amount's cells hold containers; the host's PopulateCell asks for the picture of row 7's Amount as each
// cell is filled. Every cell is drawn with its own value, as without the question, and the picture answered
// shows row 7's.
TEST(TabulonHeldHostCalls, ACellsPictureAskedWhileACellIsDrawnDrawsWithItsOwnState)
{
    GridWindow w;
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.DefaultColumnWidth(QStringLiteral("120"));
    g.AddColumn(QStringLiteral("Name"), QString());
    g.AddColumn(QStringLiteral("Amount"), QString());
    auto* box = new TextBox;
    for (int r = 0; r < 10; ++r) {
        g.AddRow(QStringList { QStringLiteral("row %1").arg(r), QStringLiteral("amount %1").arg(r) });
        g.CellContainerAt(r, 1, box);
    }
    w.settle();
    w.passAll();
    const QImage alone = gridRepainted(w).copy();
    const std::shared_ptr<Picture> seventh = g.RenderCellAsPictureAt(7, 1, true);
    ASSERT_TRUE(seventh);

    std::shared_ptr<Picture> asked;
    int asks = 0;
    g.PopulateCell = [&](TarvoTabulon::CellContainer*) {
        ++asks;
        if (std::shared_ptr<Picture> picture = g.RenderCellAsPictureAt(7, 1, true))
            asked = picture;
    };
    g.InvalidateAllCells();
    w.passAll();
    EXPECT_GT(asks, 0);
    EXPECT_EQ(pixelsDiffer(gridRepainted(w), alone), "");
    EXPECT_EQ(pixelsDiffer(gridOnScreen(w), alone), "");
    ASSERT_TRUE(asked);
    EXPECT_EQ(pixelsDiffer(asked->image(), seventh->image()), "");
}

} // namespace hostcalls
