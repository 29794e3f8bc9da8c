// Cell containers on a shown grid at widths that leave their controls next to no room: a column of notes
// squeezed by a heading's edge settles, the live note over a squeezed cell too, and at every width the
// screen shows what a whole repaint draws, whichever cell was drawn before. A note in a footer row that the
// locked band partly covers goes live over the part that shows.
#include "ControlFixture.h"
#include "HorizontalBarRoom.h"
#include "editing/CellContainer.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the control's tests are built as one unit.
namespace containerframe {

using TarvoTabulon::CellContainer;

// A note filling its container: a text area whose vertical bar shows where its lines overflow, filled
// from its cell and storing into it what was typed.
class NoteBox : public CellContainer {
public:
    explicit NoteBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(60, 20);
        note = new QPlainTextEdit(this);
        note->setFrameShape(QFrame::NoFrame);
        note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One line fits a 20-point row whatever the font; three do not.
        QFont font = note->font();
        font.setPixelSize(8);
        note->setFont(font);
        note->document()->setDocumentMargin(1);
        PopulateValues.implement([this] {
            note->setPlainText(View->iCell(Row, Column));
            return false;
        });
        // What the user typed goes back to the cell.
        DepopulateValues.implement([this] {
            if (note->toPlainText() != View->iCell(Row, Column))
                View->iCell(Row, Column, true, note->toPlainText());
        });
    }
    CellContainer* newInstance() const override { return new NoteBox; }

    QPlainTextEdit* note = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        CellContainer::resizeEvent(event);
        note->setGeometry(rect());
    }
};

// Counts what Qt posts to place the controls of cell containers (a layout's request, a queued call such
// as a scroll area's choice of its bars) as it delivers them during a step. Past the limit it swallows
// them: a container that never settles ends the step at once and fails the test, instead of holding the
// event loop until ctest's limit.
class SettlingGuard : public QObject {
public:
    SettlingGuard() { QCoreApplication::instance()->installEventFilter(this); }
    ~SettlingGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Two hundred times what a screenful of notes posts as it is drawn.
    static constexpr int kLimit = 20000;
    int delivered = 0; // this step
    bool tripped = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall && event->type() != QEvent::LayoutRequest)
            return false;
        for (QObject* o = watched; o; o = o->parent()) {
            if (qobject_cast<CellContainer*>(o)) {
                tripped = tripped || ++delivered > kLimit;
                return tripped;
            }
        }
        return false;
    }
};

enum Columns { Name, Note, Code, Kind, Date };

// Folders under a heading with grid lines, the first locked, in a window narrower than their columns
// (Name 150, Note 120, Code 112, Kind and Date 200), scrolled down and sideways. Every Code cell holds a
// note: one line ("20"), or three in every fourth row.
struct NotesGrid {
    NotesGrid()
        : w(600, 300)
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.AllowResizableColumns(true);
        for (const char* heading : { "Name", "Note", "Code", "Kind", "Date" })
            g.AddColumn(QString::fromLatin1(heading), QString());
        g.ColumnWidths(QStringLiteral("150,120,112,200,200"));
        auto* notes = new NoteBox;
        for (int r = 0; r < 60; ++r) {
            const QString code = r % 4 == 2 ? QStringLiteral("%1\nsecond\nthird").arg(r) : QString::number(r);
            g.AddFolder(QStringLiteral("row %1").arg(r), QStringLiteral("note %1").arg(r), code,
                QStringLiteral("kind"), QStringLiteral("date"));
            g.CellContainerAt(r, Code, notes);
        }
        g.LockedRowCount(1);
        w.settle();
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        g.ScrollPositionY(400);
        g.ScrollPositionX(60);
        settle();
    }

    // Lets every timer run out and the paints they ask for land, then delivers what Qt posts to place
    // the containers' controls until a turn of the event loop brings none: a container that never
    // settles keeps posting, and trips the guard.
    void settle()
    {
        guard.delivered = 0;
        QCoreApplication::processEvents();
        for (int i = 0; i < 300 && w.clock.pendingTimers() > 0 && !guard.tripped; ++i)
            w.pass(20);
        w.pass(20);
        for (int before = -1; before != guard.delivered && !guard.tripped;) {
            before = guard.delivered;
            QCoreApplication::processEvents();
        }
    }

    QWindow* window() { return w.window.windowHandle(); }
    QPoint inWindow(QPoint p) const { return g.mapTo(&w.window, p); }
    int width(int column) { return g.ColumnWidths().split(QLatin1Char(',')).value(column).toInt(); }
    // A view point one point inside the column's right edge, in the heading.
    QPoint rightEdge(int column)
    {
        const QRectF cell = g.CalculateRectForCellAt(0, column).toQRectF();
        return QPoint(int(cell.right() - 1), int(g.Calculate_HeadingSpace(true) / 2));
    }
    // Pressed at from, moved sideways by dx in four steps, let go.
    void dragHeading(QPoint from, int dx)
    {
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, inWindow(from));
        w.pass(20);
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(window(), inWindow(from + QPoint(dx * i / 4, 0)));
            w.pass(20);
        }
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, inWindow(from + QPoint(dx, 0)));
        settle();
    }
    // One notch down at a view point.
    void wheelNotch(QPoint at)
    {
        QTest::mouseMove(window(), inWindow(at));
        const QPointF point(at);
        QWheelEvent event(point, g.mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&g, &event);
        settle();
    }
    void expectWholeFrame() { EXPECT_EQ(pixelsDiffer(keepTestImage(gridOnScreen(w)), gridRepainted(w)), ""); }

    SettlingGuard guard;
    GridWindow w;
    Tabulon& g = *w.grid;
};

// The Code column squeezed to a few points by Note's right edge dragged right, or by its own dragged left
// (the view then scrolled to its bottom, where a wheel notch over a note scrolls nothing and makes that
// note live): every step settles, and the screen shows what a whole repaint draws.
TEST(TabulonContainerFrame, ANoteColumnSqueezedByAnEdgeDragSettles)
{
    const struct {
        const char* name;
        std::function<void(NotesGrid&)> squeeze;
        std::function<void(NotesGrid&)> after;
    } cases[] = {
        { "Note's right edge 107 points right", [](NotesGrid& t) { t.dragHeading(t.rightEdge(Note), 107); },
            [](NotesGrid&) {} },
        { "Code's right edge 104 points left, a wheel notch over a note",
            [](NotesGrid& t) { t.dragHeading(t.rightEdge(Code), -104); },
            [](NotesGrid& t) {
                t.g.ScrollPositionY(1e6);
                t.settle();
                const double top = t.g.ScrollPositionY();
                const QRectF cell = t.g.CalculateViewRectForCellAt(53, Code).toQRectF();
                t.wheelNotch(cell.center().toPoint());
                EXPECT_EQ(t.g.ScrollPositionY(), top) << "the notch scrolled";
                const QPointer<CellContainer> live = t.g.liveContainerOf(t.g.CellContainerAt(53, Code));
                ASSERT_TRUE(live);
                EXPECT_EQ(live->Row, 53) << "the note under the pointer is live";
                EXPECT_EQ(live->width(), t.width(Code));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotesGrid t;
        c.squeeze(t);
        EXPECT_FALSE(t.guard.tripped) << "the squeeze never settled";
        if (t.guard.tripped)
            continue;
        EXPECT_LE(t.width(Code), 15);
        c.after(t);
        EXPECT_FALSE(t.guard.tripped) << "never settled";
        if (!t.guard.tripped)
            t.expectWholeFrame();
    }
}

// Code given every width from 90 points down to 2, the view then scrolled by a row (down and up in turn):
// each frame, which draws again the notes of one line and of three, or only the row scrolled into view,
// shows what a whole repaint draws.
TEST(TabulonContainerFrame, NotesAtEveryWidthDrawAsAWholeRepaint)
{
    NotesGrid t;
    QStringList differ;
    for (int width = 90; width >= 2 && !t.guard.tripped; --width) {
        const auto check = [&](const QString& step) {
            t.settle();
            if (t.guard.tripped)
                differ << step + QStringLiteral(": never settled");
            else if (const std::string d = pixelsDiffer(gridOnScreen(t.w), gridRepainted(t.w)); !d.empty())
                differ << step + QStringLiteral(": ") + QString::fromStdString(d);
        };
        t.g.ColumnWidths(QStringLiteral("150,120,%1,200,200").arg(width));
        check(QString::number(width));
        t.g.ScrollPositionY(t.g.ScrollPositionY() + (width % 2 ? 20 : -20));
        check(QStringLiteral("%1, scrolled").arg(width));
    }
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QLatin1Char('\n')).toStdString();
}

// A note in a footer row: two locked and two footer rows in a view shorter than the heading, both bands
// and a row between them, where the footer rows scroll after the others. Scrolled into view, a click on
// the note makes it live over its cell, and what is typed there goes into that cell. At every step the
// screen shows what a whole repaint draws.
TEST(TabulonContainerFrame, ANoteInAFooterRowOfAViewTooShortForBothBandsIsLiveInView)
{
    // The view as tall as the heading and both bands with room for part of a row between them (room, a
    // fraction of a row's height).
    const struct {
        double zoom;
        double room;
    } cases[] = { { 2, 0.5 }, { 2, 0 }, { 1.5, 0.75 }, { 1, 0.5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", room for " << c.room << " of a row");
        NotesGrid t;
        t.g.ColumnWidths(QStringLiteral("40,40,112,100,100"));
        t.g.ScrollPositionX(0);
        t.g.LockedRowCount(2);
        t.g.FooterRowCount(2);
        t.g.Zoom(c.zoom);
        t.settle();
        const int row = t.g.RowCount() - 2;
        const int lockedBottom = t.g.Calculate_HeadingSpace(true) + t.g.Calculate_LockedRowSpace(true);
        const int footers = int(t.g.Calculate_RectFromCell(row + 1, Code, false, true).bottom()
            - t.g.Calculate_RectFromCell(row, Code, false, true).top());
        const int height = lockedBottom + footers + horizontalBarRoom(t.g) + int(c.room * 20 * c.zoom);
        t.w.window.resize(t.g.width(), height);
        t.g.setGeometry(0, 0, t.g.width(), height);
        t.settle();
        ASSERT_EQ(t.g.footerRowsInUse(), 0) << "the footer rows scroll in a view " << height << " high";
        t.g.ScrollRowIntoView(row);
        t.settle();
        const auto shownAt = t.g.Calculate_RectFromCell(row, Code, false, true);
        const QRectF cell(shownAt.left(), shownAt.top(), shownAt.width(), shownAt.height());
        ASSERT_GE(cell.top(), lockedBottom) << "the footer row shows below the locked rows";
        ASSERT_LE(cell.bottom(), t.g.height() - horizontalBarRoom(t.g)) << "the footer row shows whole";
        const quint32 id = t.g.iDataSource->RowID(row);
        QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.inWindow(cell.center().toPoint()));
        t.settle();
        const QPointer<CellContainer> live = t.g.liveContainerOf(t.g.CellContainerAt(row, Code));
        ASSERT_TRUE(live);
        EXPECT_EQ(live->Row, row);
        EXPECT_TRUE(live->isVisible());
        const Rect place = t.g.containerPlacement(row, Code, *live);
        EXPECT_EQ(live->geometry(),
            QRect(int(place.Left()), int(place.Top()), int(place.Width()), int(place.Height())));
        t.expectWholeFrame();
        auto* note = static_cast<NoteBox*>(live.data())->note;
        const QString before = t.g.CellTextAt(row, Code);
        note->setFocus();
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, QStringLiteral(" typed"));
        t.settle();
        t.expectWholeFrame();
        // A click on a plain cell of a locked row: the note leaves its cell.
        const QRectF name = t.g.CalculateViewRectForCellAt(0, Name).toQRectF();
        QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.inWindow(name.center().toPoint()));
        t.settle();
        EXPECT_EQ(t.g.CellTextAt(t.g.iDataSource->RowByID(id), Code), before + QStringLiteral(" typed"));
        t.expectWholeFrame();
    }
}

} // namespace containerframe
