// Drag and drop of rows and cells between two grids of one window, on the same grid, and from other
// programs, through real mouse events (press and hold lifts the selection) and the platform's drag
// played by a script (ScriptedDrag): what moves, what stays when the drag ends without a drop, and
// hostile payloads that must leave the receiving grid as it was.
#include "DragItem.h"
#include "MouseInputFixture.h"
#include "ScriptedDrag.h"

#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>

namespace {
using RowSelection = tbTabulonInternals::RowSelectionTypes;

// Two grids side by side in one window, "L" on the left and "R" on the right, each eight rows of three
// columns holding "L<row>,<column>" or "R<row>,<column>", rows 20 high; rows may be dragged out.
struct TwoGrids : ::testing::Test {
    TwoGrids()
    {
        window.resize(620, 220);
        left = makeGrid(0, QStringLiteral("L"));
        right = makeGrid(310, QStringLiteral("R"));
    }
    ~TwoGrids() override
    {
        delete left.data();
        delete right.data();
    }

    MouseGrid* makeGrid(int x, const QString& name)
    {
        auto* grid = new MouseGrid(&window);
        grid->setGeometry(x, 0, 300, 200);
        grid->settings.mAllowsUnderflow = true;
        grid->settings.mAllowsOverflow = true;
        grid->settings.mSelectionType = RowSelection::Multiple;
        grid->settings.mEnableDrag = true;
        tbDataSource& source = *grid->iDataSource;
        for (int c = 0; c < 3; ++c) {
            source.AddColumn(QString(QChar('A' + c)));
            source.Column(c)->MinWidthExpression = QStringLiteral("0");
            source.Column(c)->WidthExpression = QStringLiteral("70");
        }
        for (int r = 0; r < 8; ++r)
            source.AddRow(QStringList { QStringLiteral("%1%2,0").arg(name).arg(r), QStringLiteral("%1%2,1").arg(name).arg(r),
                QStringLiteral("%1%2,2").arg(name).arg(r) });
        grid->DragRows = [this, name](const std::shared_ptr<DragItem>&, const QList<int>& rows, bool& takeOut) {
            QStringList r;
            for (const int row : rows)
                r << QString::number(row);
            log << QStringLiteral("%1 DragRows %2").arg(name, r.join(' '));
            takeOut = takeRowsOut;
            return true;
        };
        grid->DragCells = [this, name](const std::shared_ptr<DragItem>&, const QList<Pair>& cells) {
            log << QStringLiteral("%1 DragCells %2").arg(name).arg(cells.size());
            return true;
        };
        grid->DragAccepted
            = [this, name](const std::shared_ptr<DragItem>&, tbTabulonInternals* target, DragItem::Types, bool& takeOut) {
                  log << QStringLiteral("%1 DragAccepted %2").arg(name, target == left ? "L" : "R");
                  if (!ownDropMoves)
                      takeOut = false;
                  return false;
              };
        grid->DropObject = [this, name](const std::shared_ptr<DragItem>& item, DragItem::Types) {
            log << QStringLiteral("%1 DropObject %2").arg(name, item->Text());
        };
        return grid;
    }

    void show()
    {
        window.show();
        processEventsUntil([this] { return left->isOpen && right->isOpen && right->lastWidth > 0; });
        settle();
        log.clear();
    }
    void settle(int milliseconds = 20)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
        clock.advance(5);
        QCoreApplication::processEvents();
    }
    QPoint at(MouseGrid* grid, int row, int column)
    {
        const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(row, column, false, true);
        return QPoint(int(r.left() + r.width() / 2), int(r.top() + r.height() / 2));
    }
    void click(MouseGrid* grid, QPoint p, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(grid, Qt::LeftButton, keys, p);
        QTest::mouseRelease(grid, Qt::LeftButton, keys, p);
        settle();
    }
    // Presses a cell of the grid and holds still until the selection lifts; the drag runs by the
    // script, and the button comes up afterwards.
    void pressAndHold(MouseGrid* grid, QPoint p)
    {
        QTest::mousePress(grid, Qt::LeftButton, {}, p);
        settle(900);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, p);
        settle();
    }
    // The drag goes to the cell of the target grid (view pixels of that grid).
    void dragTo(MouseGrid* grid, QPoint p)
    {
        script.target = grid;
        script.path = { p - QPoint(0, 7), p };
    }

    // The texts of a column, rows apart by spaces; hidden rows in brackets.
    static std::string column(MouseGrid* grid, int c = 0)
    {
        tbDataSource& source = *grid->iDataSource;
        QStringList texts;
        for (int r = 0; r < source.Count(); ++r) {
            const QString text = source.CellText(r, c);
            texts << (source.RowHidden(r, false) ? QStringLiteral("[%1]").arg(text) : text);
        }
        return texts.join(QLatin1Char(' ')).toStdString();
    }
    static std::string selection(MouseGrid* grid)
    {
        QStringList rows;
        for (const int row : grid->iDataSource->SelectedRows(false))
            rows << QString::number(row);
        return rows.join(QLatin1Char(' ')).toStdString();
    }
    // Everything of the grid's table, to tell that it did not change.
    static QByteArray table(MouseGrid* grid) { return grid->iDataSource->toXMLText({}, true, true, true, true); }
    std::string events() const { return log.join(QStringLiteral(", ")).toStdString(); }

    // The left grid's table becomes an open folder "F" holding the children given, then a row "z".
    tbDataSource& folderOnTheLeft(const QStringList& children)
    {
        tbDataSource& source = *left->iDataSource;
        source.DeleteAllRows();
        source.iHierarchical(true);
        source.ChildrenPersist = true;
        source.AddRow(QStringLiteral("F"));
        source.AddRow(QStringLiteral("z"));
        source.isFolder(0, true);
        for (const QString& child : children)
            source.AddChildRow(0, QStringList { child, child + QStringLiteral(",1") });
        source.RowExpanded(0, true);
        return source;
    }

    // Offers data from another program: its drag, dropped on the grid at p.
    Qt::DropAction dropFromOutside(
        MouseGrid* grid, QPoint p, const std::function<void(DragItem&)>& fill, bool thenSettle = true)
    {
        DragItem item(&outside, 0, 0, 10, 10);
        fill(item);
        dragTo(grid, p);
        item.Drag();
        if (thenSettle)
            settle();
        return script.result;
    }
    QWidget outside;

    FakeClock clock;
    DesktopWindow window;
    QPointer<MouseGrid> left;
    QPointer<MouseGrid> right;
    ScriptedDrag script;
    QStringList log;
    bool takeRowsOut = true;
    bool ownDropMoves = true;
};

const char* const kLeftRows = "L0,0 L1,0 L2,0 L3,0 L4,0 L5,0 L6,0 L7,0";
const char* const kRightRows = "R0,0 R1,0 R2,0 R3,0 R4,0 R5,0 R6,0 R7,0";
} // namespace

// Selected rows held still lift into a drag that carries them to the other grid: they land before the
// row under the pointer, in their order, and leave their grid only then. The target zoomed or
// scrolled; past the last row they go to the end.
TEST_F(TwoGrids, SelectedRowsMoveToTheOtherGrid)
{
    struct Case {
        double zoom;
        int scrollY;
        int targetRow; // -1: below the last row
        const char* right;
    } cases[] = {
        { 1, 0, 3, "R0,0 R1,0 R2,0 L1,0 L2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
        { 2, 0, 1, "R0,0 L1,0 L2,0 R1,0 R2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
        { 1, 40, 6, "R0,0 R1,0 R2,0 R3,0 R4,0 R5,0 L1,0 L2,0 R6,0 R7,0" },
        { 1, 0, -1, "R0,0 R1,0 R2,0 R3,0 R4,0 R5,0 R6,0 R7,0 L1,0 L2,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scrolled " << c.scrollY << " row " << c.targetRow);
        show();
        right->Zoom(c.zoom);
        right->ScrollPositionY(c.scrollY);
        settle(200);
        click(left, at(left, 1, 0));
        click(left, at(left, 2, 0), Qt::ControlModifier);
        log.clear();
        dragTo(right, c.targetRow >= 0 ? at(right, c.targetRow, 1) : QPoint(100, 195));
        pressAndHold(left, at(left, 2, 0));

        EXPECT_EQ(script.runs, 1);
        EXPECT_EQ(events(), "L DragRows 1 2");
        EXPECT_TRUE(script.formats.contains(DragItem::mimeTypeFor(QStringLiteral("rows"))));
        EXPECT_EQ(script.text, QStringLiteral("L1,0\tL1,1\tL1,2\rL2,0\tL2,1\tL2,2").replace('\r', left->settings.mCopyLineBreak));
        EXPECT_EQ(script.result, Qt::MoveAction);
        EXPECT_EQ(column(right), c.right);
        EXPECT_EQ(column(right, 2).find("L1,2 L2,2") != std::string::npos, true) << column(right, 2);
        EXPECT_EQ(column(left), "L0,0 L3,0 L4,0 L5,0 L6,0 L7,0");
        // Neither grid keeps a drop target or a gap.
        for (MouseGrid* grid : { left.data(), right.data() }) {
            EXPECT_TRUE(grid->rowDrag.DraggingRows.isEmpty());
            EXPECT_FALSE(grid->rowDrag.DraggingRowsImage);
            EXPECT_EQ(grid->rowDrag.DropInsertionAfterRow, -2);
            EXPECT_EQ(grid->ParentForDrag(), -1);
        }
        EXPECT_TRUE(tbTabulonInternals::inProgressDragItem.expired());
        keepTestImage(window.grab().toImage());

        // The next case starts afresh.
        for (MouseGrid* grid : { left.data(), right.data() }) {
            const QString name = grid == left ? QStringLiteral("L") : QStringLiteral("R");
            grid->iDataSource->DeleteAllRows();
            for (int r = 0; r < 8; ++r)
                grid->iDataSource->AddRow(QStringList { QStringLiteral("%1%2,0").arg(name).arg(r),
                    QStringLiteral("%1%2,1").arg(name).arg(r), QStringLiteral("%1%2,2").arg(name).arg(r) });
            grid->Zoom(1);
            grid->ScrollPositionY(0);
            grid->iRedraw();
        }
        script.runs = 0;
    }
}

// Rows leave only when a target took the drop as a move: a cancelled drag, a target that refuses, a
// program that takes no drops, a copy, and a host that keeps the rows leave the source as it was, its
// selection included; the target keeps no gap.
TEST_F(TwoGrids, NothingIsLostWhenTheRowsAreNotMoved)
{
    QWidget noDrops;
    struct Case {
        const char* name;
        std::function<void(TwoGrids&)> arrange;
        const char* right;
    } cases[] = {
        { "cancelled", [](TwoGrids& t) { t.script.path.clear(); }, kRightRows },
        { "left the target without a drop", [](TwoGrids& t) { t.script.drop = false; }, kRightRows },
        { "refused by the target's host",
            [](TwoGrids& t) {
                t.right->DragOver = [](int row, int, const std::shared_ptr<DragItem>&, DragItem::Types) { return row == 3; };
            },
            kRightRows },
        { "dropped on a program that takes no drops", [&noDrops](TwoGrids& t) { t.script.target = &noDrops; }, kRightRows },
        { "copied (Ctrl)", [](TwoGrids& t) { t.script.modifiers = Qt::ControlModifier; },
            "R0,0 R1,0 R2,0 L1,0 L2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
        { "kept by the host", [](TwoGrids& t) { t.takeRowsOut = false; },
            "R0,0 R1,0 R2,0 L1,0 L2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(left, at(left, 1, 0));
        click(left, at(left, 2, 0), Qt::ControlModifier);
        const QByteArray before = table(left);
        dragTo(right, at(right, 3, 0));
        script.drop = true;
        script.modifiers = Qt::NoModifier;
        takeRowsOut = true;
        right->DragOver = nullptr;
        c.arrange(*this);
        pressAndHold(left, at(left, 1, 0));

        EXPECT_EQ(column(left), kLeftRows);
        EXPECT_EQ(table(left), before);
        EXPECT_EQ(selection(left), "1 2");
        EXPECT_EQ(column(right), c.right);
        EXPECT_TRUE(right->rowDrag.DraggingRows.isEmpty());
        EXPECT_EQ(right->rowDrag.DropInsertionAfterRow, -2);
        EXPECT_EQ(right->ParentForDrag(), -1);

        right->iDataSource->DeleteAllRows();
        for (int r = 0; r < 8; ++r)
            right->iDataSource->AddRow(QStringList { QStringLiteral("R%1,0").arg(r), QStringLiteral("R%1,1").arg(r),
                QStringLiteral("R%1,2").arg(r) });
        right->iRedraw();
    }
}

// A host that binds another table to the source grid while its rows are out on a drag: the drag ends
// on the table it took them from, which loses them when the target took them as a move and else gets them
// back; the table bound meanwhile does not change.
TEST_F(TwoGrids, RowsDraggedOutWhileTheirTableIsReplaced)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool drop;
        const char* own;
        const char* right;
    } cases[] = {
        { "moved", Qt::NoModifier, true, "L0,0 L3,0 L4,0 L5,0 L6,0 L7,0",
            "R0,0 R1,0 R2,0 L1,0 L2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
        { "copied (Ctrl)", Qt::ControlModifier, true, kLeftRows, "R0,0 R1,0 R2,0 L1,0 L2,0 R3,0 R4,0 R5,0 R6,0 R7,0" },
        { "not dropped", Qt::NoModifier, false, kLeftRows, kRightRows },
    };
    const auto rowsOf = [](const QString& name, int columns) {
        auto table = std::make_shared<tbDataSource>();
        for (int c = 0; c < columns; ++c) {
            table->AddColumn(QString(QChar('A' + c)));
            table->Column(c)->WidthExpression = QStringLiteral("70");
        }
        for (int r = 0; r < 8; ++r) {
            QStringList texts;
            for (int c = 0; c < columns; ++c)
                texts << QStringLiteral("%1%2,%3").arg(name).arg(r).arg(c);
            table->AddRow(texts);
        }
        return table;
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<tbDataSource> own = rowsOf(QStringLiteral("L"), 3);
        const std::shared_ptr<tbDataSource> other = rowsOf(QStringLiteral("N"), 1);
        right->iSetDataSource(rowsOf(QStringLiteral("R"), 3));
        left->iSetDataSource(own);
        settle();
        const QByteArray otherBefore = other->toXMLText({}, true, true, true, true);
        click(left, at(left, 1, 0));
        click(left, at(left, 2, 0), Qt::ControlModifier);
        dragTo(right, at(right, 3, 0));
        script.modifiers = c.modifiers;
        script.drop = c.drop;
        right->DragOver = [this, other](int, int, const std::shared_ptr<DragItem>&, DragItem::Types) {
            if (left->iDataSource != other)
                left->iSetDataSource(other);
            return false;
        };
        pressAndHold(left, at(left, 1, 0));

        ASSERT_EQ(left->iDataSource, other);
        EXPECT_EQ(other->toXMLText({}, true, true, true, true), otherBefore);
        QStringList texts;
        for (int r = 0; r < own->Count(); ++r)
            texts << (own->RowHidden(r, false) ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(own->CellText(r, 0));
        EXPECT_EQ(texts.join(QLatin1Char(' ')).toStdString(), c.own);
        EXPECT_EQ(column(right), c.right);
        right->DragOver = nullptr;
    }
}

// A folder dragged out takes its children; its rows stay hidden, not gone, until the drop.
TEST_F(TwoGrids, AFolderGoesWithItsChildrenAndComesBackExpanded)
{
    tbDataSource& source = folderOnTheLeft({ "a", "b" });
    ASSERT_EQ(column(left), "F a b z");
    show();
    click(left, at(left, 0, 1));
    // Cancelled: all back, the folder open.
    script.path.clear();
    script.target = right;
    pressAndHold(left, at(left, 0, 1));
    EXPECT_EQ(column(left), "F a b z");
    EXPECT_TRUE(source.RowExpanded(0));

    dragTo(right, at(right, 2, 0));
    script.afterDrop = [this] { EXPECT_EQ(column(left), "[F] [a] [b] z"); };
    pressAndHold(left, at(left, 0, 1));
    EXPECT_EQ(column(left), "z");
    EXPECT_EQ(column(right), "R0,0 R1,0 F a b R2,0 R3,0 R4,0 R5,0 R6,0 R7,0");
}

// Rows dropped from another grid before a child of an open folder join that folder, at the depth that
// follows from it: two children of a folder dragged to the other grid (where they stand at the top
// level) and back leave the table as it was; a folder dropped there with its child takes the child one
// level deeper.
TEST_F(TwoGrids, RowsDroppedInsideAFolderJoinIt)
{
    const auto depths = [](MouseGrid* grid) {
        tbDataSource& source = *grid->iDataSource;
        QStringList texts;
        for (int r = 0; r < source.Count(); ++r)
            texts << QStringLiteral("%1:%2").arg(source.CellText(r, 0)).arg(source.RowDepth(r));
        return texts.join(QLatin1Char(' ')).toStdString();
    };
    tbDataSource& source = folderOnTheLeft({ "a", "b", "c" });
    ASSERT_EQ(depths(left), "F:0 a:1 b:1 c:1 z:0");
    show();
    const QByteArray before = table(left);

    click(left, at(left, 1, 0));
    click(left, at(left, 2, 0), Qt::ControlModifier);
    dragTo(right, at(right, 3, 0));
    pressAndHold(left, at(left, 1, 0));
    ASSERT_EQ(depths(left), "F:0 c:1 z:0");
    ASSERT_EQ(column(right), "R0,0 R1,0 R2,0 a b R3,0 R4,0 R5,0 R6,0 R7,0");
    EXPECT_EQ(right->iDataSource->RowDepth(3), 0);

    click(right, at(right, 3, 0));
    click(right, at(right, 4, 0), Qt::ControlModifier);
    dragTo(left, at(left, 1, 0));
    pressAndHold(right, at(right, 3, 0));
    EXPECT_EQ(depths(left), "F:0 a:1 b:1 c:1 z:0");
    EXPECT_EQ(source.RowParent(1), 0);
    EXPECT_EQ(source.RowParent(2), 0);
    EXPECT_EQ(table(left), before);
    EXPECT_EQ(column(right), kRightRows);

    // A folder with its child, offered by another program whose payload links them, before the last
    // child: the child goes one level deeper than the folder.
    tbDataSource& other = *right->iDataSource;
    other.iHierarchical(true);
    other.isFolder(1, true);
    other.AddChildRow(1, QStringList { QStringLiteral("g") });
    ASSERT_EQ(other.CellText(2, 0).toStdString(), "g");
    const QByteArray linked = other.toXMLText({ 1, 2 }, false, true, true, false);
    dropFromOutside(
        left, at(left, 3, 0), [&](DragItem& item) { item.PrivateRawData(QStringLiteral("rows"), linked); });
    EXPECT_EQ(depths(left), "F:0 a:1 b:1 R1,0:1 g:2 c:1 z:0");
    EXPECT_EQ(source.RowParent(3), 0);
    EXPECT_EQ(source.RowParent(4), 3);
}

// A drag that comes back to its own grid asks DragAccepted first; the rows move there, once, or are
// copied when the host keeps them.
TEST_F(TwoGrids, RowsDroppedOnTheirOwnGrid)
{
    show();
    click(left, at(left, 1, 0));
    dragTo(left, at(left, 5, 0));
    pressAndHold(left, at(left, 1, 0));
    // The lifted row hides as the drag starts: the point of row 5 shows row 6 then.
    EXPECT_EQ(events(), "L DragRows 1, L DragAccepted L");
    EXPECT_EQ(column(left), "L0,0 L2,0 L3,0 L4,0 L5,0 L1,0 L6,0 L7,0");

    ownDropMoves = false;
    click(left, at(left, 0, 0));
    pressAndHold(left, at(left, 0, 0));
    EXPECT_EQ(column(left), "L0,0 L2,0 L3,0 L4,0 L5,0 L1,0 L0,0 L6,0 L7,0");
}

// Without a DragRows handler nothing starts: the rows stay, no drag runs.
TEST_F(TwoGrids, NoDragWithoutTheHostsConsent)
{
    left->DragRows = nullptr;
    show();
    click(left, at(left, 1, 0));
    dragTo(right, at(right, 3, 0));
    pressAndHold(left, at(left, 1, 0));
    EXPECT_EQ(script.runs, 0);
    EXPECT_FALSE(left->rowDrag.CurrentDragItem);
    EXPECT_EQ(column(left), kLeftRows);
    EXPECT_EQ(column(right), kRightRows);
}

// Rows being reordered that leave the grid go on as the platform's drag; a host that takes the focus
// as that drag starts (a window opening) ends nothing: the rows land on the other grid and leave their
// own, once.
TEST_F(TwoGrids, RowsDraggedOutWhileTheHostTakesTheFocus)
{
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 205, 10, 10);
    left->settings.mEnableDragReorder = true;
    left->DragOut = [&](const QList<int>&, const std::shared_ptr<DragItem>&, bool&) {
        log << QStringLiteral("L DragOut");
        elsewhere.setFocus();
        QCoreApplication::processEvents();
        return true;
    };
    show();
    left->setFocus();
    click(left, at(left, 1, 0));
    dragTo(right, at(right, 3, 0));
    const QPoint from = at(left, 1, 0);
    QTest::mousePress(left, Qt::LeftButton, {}, from);
    QTest::mouseMove(left, from + QPoint(0, 8));
    ASSERT_TRUE(left->rowDrag.DragReordering);
    QTest::mouseMove(left, QPoint(305, from.y() + 8));
    QTest::mouseRelease(left, Qt::LeftButton, {}, QPoint(305, from.y() + 8));
    settle();
    EXPECT_EQ(events(), "L DragOut");
    EXPECT_TRUE(elsewhere.hasFocus());
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(column(left), "L0,0 L2,0 L3,0 L4,0 L5,0 L6,0 L7,0");
    EXPECT_EQ(column(right), "R0,0 R1,0 R2,0 L1,0 R3,0 R4,0 R5,0 R6,0 R7,0");
}

// Cells: the first dragged cell lands on the cell under the pointer of the other grid, which alone
// changes; on its own grid it swaps with that cell, and the selection it came from stays.
TEST_F(TwoGrids, CellsDroppedOnTheOtherGridAndOnTheirOwn)
{
    left->settings.mCellSelectionMode = true;
    right->settings.mCellSelectionMode = true;
    show();
    click(left, at(left, 2, 1));
    const QByteArray leftBefore = table(left);
    dragTo(right, at(right, 5, 2));
    pressAndHold(left, at(left, 2, 1));
    EXPECT_EQ(events(), "L DragCells 1");
    EXPECT_TRUE(script.formats.contains(DragItem::mimeTypeFor(QStringLiteral("cels"))));
    EXPECT_EQ(right->iDataSource->CellText(5, 2), QStringLiteral("L2,1"));
    EXPECT_EQ(right->iDataSource->CellText(2, 1), QStringLiteral("R2,1"));
    EXPECT_EQ(table(left), leftBefore);
    EXPECT_EQ(column(right, 1), "R0,1 R1,1 R2,1 R3,1 R4,1 R5,1 R6,1 R7,1");
    EXPECT_EQ(right->FocusedCell(), std::nullopt);

    // Over its own grid the selection stays while the focus follows the pointer.
    click(left, at(left, 3, 0));
    dragTo(left, at(left, 6, 2));
    script.afterDrop = nullptr;
    QList<Pair> selectedDuringDrag;
    left->DragOver = [&](int, int, const std::shared_ptr<DragItem>&, DragItem::Types) {
        selectedDuringDrag = left->iDataSource->SelectedCells();
        return false;
    };
    pressAndHold(left, at(left, 3, 0));
    EXPECT_EQ(selectedDuringDrag.size(), 1);
    EXPECT_EQ(left->iDataSource->CellText(6, 2), QStringLiteral("L3,0"));
    EXPECT_EQ(left->iDataSource->CellText(3, 0), QStringLiteral("L6,2"));
    EXPECT_EQ(left->iDataSource->Count(), 8);
}

// From other programs: text and files go to the host (CellDropObject first, then DropObject).
TEST_F(TwoGrids, TextFromAnotherProgramGoesToTheHost)
{
    show();
    right->CellDropObject = [this](int row, int column, const std::shared_ptr<DragItem>&, DragItem::Types) {
        log << QStringLiteral("R CellDropObject %1 %2").arg(row).arg(column);
        return false;
    };
    const QByteArray before = table(right);
    EXPECT_EQ(dropFromOutside(right, at(right, 4, 1), [](DragItem& item) { item.Text(QStringLiteral("hello")); }),
        Qt::MoveAction);
    EXPECT_EQ(events(), "R CellDropObject 4 1, R DropObject hello");
    EXPECT_EQ(table(right), before);
}

namespace {
// A payload that reads, and what became of the hostile ones.
QByteArray manyRows(int n)
{
    QByteArray rows;
    for (int i = 0; i < n; ++i)
        rows += "<Row><Cell><Value><String>x</String></Value></Cell></Row>";
    return "<TableData><Rows>" + rows + "</Rows></TableData>";
}
QByteArray nested(int depth)
{
    return "<TableData><Rows><Row><Cell>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "</Cell></Row></Rows></TableData>";
}
} // namespace

// Payloads that another program may offer under the grid's own types: the ones that do not read are
// refused whole, and the grid stays as it was; the drag's source learns that nothing was dropped.
TEST_F(TwoGrids, HostilePayloadsLeaveTheGridAsItWas)
{
    show();
    const QByteArray valid = left->rowsPayload({ 1, 2 });
    struct Case {
        const char* name;
        const char* type;
        QByteArray payload;
    } cases[] = {
        { "rows cut short", "rows", valid.left(valid.size() / 2) },
        { "rows nested too deep", "rows", nested(200) },
        { "rows with a value of the wrong type", "rows",
            "<TableData><Rows><Row><Cell><Value><Int64>z</Int64></Value></Cell></Row></Rows></TableData>" },
        { "rows not XML at all", "rows", QByteArray("\xff\xfe\x00garbage", 11) },
        { "huge rows", "rows", manyRows(1).leftJustified(tbTabulonInternals::kLargestDropPayload + 1, ' ') },
        { "cells with no root", "cels", "<Row/>" },
        { "cells cut short", "cels", "<Cell><Cell row=\"1\" column=\"1\"><Value><Str" },
        { "cells with a negative row", "cels", "<Cell><Cell row=\"-1\" column=\"0\"/></Cell>" },
        { "cells with a row past int", "cels", "<Cell><Cell row=\"99999999999\" column=\"0\"/></Cell>" },
        { "cells with no cell", "cels", "<Cell/>" },
        { "cells with a value that does not read", "cels",
            "<Cell><Cell row=\"1\" column=\"0\"><Value><Int64>z</Int64></Value></Cell></Cell>" },
        { "huge cells", "cels", QByteArray("<Cell/>").leftJustified(tbTabulonInternals::kLargestDropPayload + 1, ' ') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = table(right);
        log.clear();
        const Qt::DropAction action = dropFromOutside(right, at(right, 2, 0), [&](DragItem& item) {
            item.PrivateRawData(QString::fromLatin1(c.type), c.payload);
            item.Text(QStringLiteral("t"));
        });
        EXPECT_EQ(action, Qt::IgnoreAction);
        EXPECT_EQ(table(right), before);
        EXPECT_EQ(right->iDataSource->CurrentParent, -1);
        EXPECT_TRUE(right->rowDrag.DraggingRows.isEmpty());
        EXPECT_EQ(events(), "");
    }

    // A host that moves the drop out of the grid: refused as well.
    right->DropCells = [](int& row, int&, const std::shared_ptr<DragItem>&) {
        row = 100;
        return false;
    };
    const QByteArray before = table(right);
    EXPECT_EQ(dropFromOutside(right, at(right, 2, 0),
                  [&](DragItem& item) { item.PrivateRawData(QStringLiteral("cels"), left->cellsPayload({ { 1, 1 } })); }),
        Qt::IgnoreAction);
    EXPECT_EQ(table(right), before);
}

// Thousands of corrupted copies of valid payloads dropped through the platform's drop path: each is
// refused with the grid unchanged, or read whole; nothing else happens to the grid, and it stays sound.
TEST_F(TwoGrids, CorruptedPayloadsAreRefusedOrReadWhole)
{
    show();
    tbDataSource& target = *right->iDataSource;
    left->iDataSource->CellValueAssign(3, 1, 42);
    left->iDataSource->RowTag(4, QStringLiteral("tag"));
    const QByteArray payloads[] = { left->rowsPayload({ 2, 3, 4 }), left->cellsPayload({ { 3, 1 }, { 4, 2 } }) };
    const char* const types[] = { "rows", "cels" };
    QRandomGenerator random(55);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const int kind = i % 2;
        QByteArray payload = payloads[kind];
        for (int k = random.bounded(1, 4); k > 0; --k) {
            const int at = random.bounded(int(payload.size()));
            switch (random.bounded(4)) {
            case 0:
                payload[at] = char(random.bounded(256));
                break;
            case 1:
                payload.truncate(at);
                break;
            case 2:
                payload.remove(at, random.bounded(1, 12));
                break;
            default:
                payload.insert(at, payload.mid(random.bounded(int(payload.size())), random.bounded(1, 30)));
                break;
            }
            if (payload.isEmpty())
                payload = "<";
        }
        const int count = target.Count();
        const QByteArray before = table(right);
        log.clear();
        const Qt::DropAction action = dropFromOutside(right, at(right, 1, 1), [&](DragItem& item) {
            item.PrivateRawData(QString::fromLatin1(types[kind]), payload);
        }, false);
        if (action == Qt::IgnoreAction) {
            ++refused;
            ASSERT_EQ(table(right), before) << payload.toStdString();
        } else if (kind == 0) {
            ASSERT_GE(target.Count(), count);
        } else {
            ASSERT_EQ(target.Count(), count);
        }
        ASSERT_EQ(target.CurrentParent, -1);
        if (target.Count() > 40) {
            target.DeleteAllRows();
            for (int r = 0; r < 8; ++r)
                target.AddRow(QStringLiteral("R%1,0").arg(r));
            right->iRedraw();
        }
    }
    // Both outcomes happened.
    EXPECT_GT(refused, 100);
    EXPECT_LT(refused, 3000);
}
