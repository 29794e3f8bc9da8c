// The press on the grid through real mouse events: selection by the selection type and the keys
// (Command is Ctrl here), the focused cell and the host's events in order; the press outside every
// cell; CellClick taking the press; the press-and-hold timer; the double-click guard; a press landing on
// the cell painted under it wherever the view stands; and a press handed to a live cell container.
#include "MouseInputFixture.h"
#include "editing/CellContainer.h"

#include <QPushButton>
#include <QSignalSpy>
#include <random>

namespace {

using Types = tbTabulonInternals::RowSelectionTypes;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCommand = Qt::ControlModifier;

struct Click {
    int row;
    int column;
    Qt::KeyboardModifiers keys = kNone;
};

struct PressCase {
    const char* what;
    bool multiple;
    bool cells;
    std::vector<Click> before; // clicks (press and release) first
    Click press; // row -1: below the rows; column -1: right of the columns
    const char* selection;
    const char* focus;
    bool claimed;
    const char* events; // raised by the press, then the deferred Change
    bool requiresSelection = false;
};

const PressCase kPressCases[] = {
    { "single: a row", false, false, {}, { 2, 1 }, "2", "2:1", true,
        "SelectionChanged, CellGotFocus 2 1, Change" },
    { "single: the keys count for nothing", false, false, { { 1, 0 } }, { 4, 2, kShift | kCommand }, "4",
        "4:2", true, "SelectionChanged, CellLostFocus 1 0, CellGotFocus 4 2, Change" },
    { "multiple: Shift extends from the last press", true, false, { { 1, 0 } }, { 4, 1, kShift }, "1 2 3 4",
        "4:1", true, "SelectionChanged, CellLostFocus 1 0, CellGotFocus 4 1, Change" },
    { "multiple: Shift upwards keeps what was selected", true, false, { { 1, 0 }, { 7, 0, kCommand } },
        { 3, 0, kShift }, "1 3 4 5 6 7", "3:0", true,
        "SelectionChanged, CellLostFocus 1 0, CellGotFocus 3 0, Change" },
    { "multiple: Shift without an anchor is a plain press", true, false, {}, { 3, 0, kShift }, "3",
        "3:0", true, "SelectionChanged, CellGotFocus 3 0, Change" },
    { "multiple: Command adds a row, the focus stays", true, false, { { 1, 0 } }, { 3, 0, kCommand }, "1 3",
        "1:0", true, "SelectionChanged, Change" },
    { "multiple: Command takes a row away and lets the press go", true, false,
        { { 1, 0 }, { 3, 0, kCommand } }, { 1, 0, kCommand }, "3", "1:0", false, "SelectionChanged, Change" },
    { "multiple: a press inside the selection keeps it", true, false, { { 1, 0 }, { 2, 0, kCommand } },
        { 2, 1 }, "1 2", "2:1", true, "CellLostFocus 1 0, CellGotFocus 2 1, Change" },
    { "multiple: a plain press elsewhere starts afresh", true, false, { { 1, 0 }, { 2, 0, kCommand } },
        { 5, 2 }, "5", "5:2", true, "SelectionChanged, CellLostFocus 1 0, CellGotFocus 5 2, Change" },
    { "cells: Shift selects the rectangle", true, true, { { 1, 0 } }, { 2, 2, kShift },
        "1:0 1:1 1:2 2:0 2:1 2:2", "2:2", true,
        "SelectionChanged, SelectionChanged, SelectionChanged, SelectionChanged, SelectionChanged, "
        "CellLostFocus 1 0, CellGotFocus 2 2, Change" },
    { "cells: Command toggles a cell off", true, true, { { 1, 0 }, { 2, 1, kCommand } }, { 1, 0, kCommand },
        "2:1", "1:0", false, "SelectionChanged, Change" },
    { "cells, single: a press selects one cell", false, true, { { 1, 0 } }, { 2, 2, kCommand }, "2:2", "2:2",
        true, "SelectionChanged, CellLostFocus 1 0, CellGotFocus 2 2, Change" },
    { "outside every cell: nothing selected, no focus", true, false, { { 1, 0 } }, { -1, 0 }, "", "none",
        false, "SelectionChanged, CellLostFocus 1 0, Change" },
    { "right of the columns: the same", true, false, { { 1, 0 } }, { 2, -1 }, "", "none", false,
        "SelectionChanged, CellLostFocus 1 0, Change" },
    { "outside with a selection required: kept", true, false, { { 1, 0 } }, { -1, 0 }, "1", "1:0", false,
        "Change", true },
};

TEST_F(MouseInput, PressTable)
{
    show();
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.what);
        g().iClearSelections(false);
        g().FocusedCell(std::nullopt);
        g().pointer.LastClickedCell.reset();
        g().selectionAnchor(std::nullopt);
        g().settings.mSelectionType = c.multiple ? Types::Multiple : Types::Single;
        g().settings.mCellSelectionMode = c.cells;
        g().settings.IRequiresSelection = c.requiresSelection;
        for (const Click& b : c.before)
            click(at(b.row, b.column), b.keys);
        settle();
        log.clear();

        const QPoint where = c.press.row < 0 ? QPoint(10, 190)
            : c.press.column < 0             ? QPoint(250, at(c.press.row, 0).y())
                                             : at(c.press.row, c.press.column);
        press(where, c.press.keys);
        EXPECT_EQ(claimed(), c.claimed);
        settle();
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(events(), c.events);
        release(where, c.press.keys);
    }
}

// A handled CellClick takes the press: nothing is selected, the drags are reported as CellMouseDrag with
// the pointer's offset from the cell, and the release completes nothing.
TEST_F(MouseInput, CellClickTakesThePress)
{
    QStringList clicks;
    g().CellClick = [&](int row, int column, int x, int y) {
        clicks << QStringLiteral("%1 %2 %3 %4").arg(row).arg(column).arg(x).arg(y);
        return row == 2;
    };
    show();
    g().Zoom(2);
    settle();
    // At zoom 2 the point in the cell is unzoomed, the drag's offset is in view pixels.
    press(at(2, 1, 11, 7));
    EXPECT_TRUE(claimed());
    EXPECT_EQ(clicks.join(", ").toStdString(), "2 1 5 3");
    EXPECT_EQ(selection(), "");
    drag(at(2, 1, 31, 9));
    release(at(2, 1, 31, 9));
    settle();
    EXPECT_EQ(events(), "CellMouseDrag 2 1 31 9");
    EXPECT_EQ(selection(), "");

    // A handler that answers False lets the press select.
    press(at(1, 0));
    EXPECT_EQ(clicks.last().toStdString(), "1 0 35 10");
    EXPECT_EQ(selection(), "1");
    release(at(1, 0));
}

// The press-and-hold timer runs after a press only where rows may be lifted.
TEST_F(MouseInput, PressAndHoldTimerWhereRowsMayBeLifted)
{
    show();
    const struct {
        bool drag, reorder, multiple, cells, armed;
    } cases[] = {
        { false, false, true, false, false },
        { true, false, false, false, false }, // rows dragged out of a single selection: not from a press
        { true, false, true, false, true },
        { true, false, false, true, true },
        { false, true, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag << c.reorder << c.multiple << c.cells);
        g().settings.mEnableDrag = c.drag;
        g().settings.mEnableDragReorder = c.reorder;
        g().settings.mSelectionType = c.multiple ? Types::Multiple : Types::Single;
        g().settings.mCellSelectionMode = c.cells;
        press(at(3, 1));
        EXPECT_EQ(g().timers.HoldingTimer->Mode(), c.armed ? 1 : 0);
        release(at(3, 1));
        EXPECT_EQ(g().timers.HoldingTimer->Mode(), 0) << "every release stops it";
    }
}

// The press after a handled double click only clears the flag.
TEST_F(MouseInput, ThePressAfterADoubleClickDoesNothingElse)
{
    show();
    click(at(1, 0));
    settle();
    g().pointer.inDoubleClick = true;
    log.clear();
    press(at(4, 0));
    EXPECT_FALSE(claimed());
    EXPECT_FALSE(g().pointer.inDoubleClick);
    settle();
    EXPECT_EQ(selection(), "1");
    EXPECT_EQ(events(), "");
    release(at(4, 0));
}

// A press lands on the cell painted under it: every row and column painted in a colour of its own, the
// grid with locked rows, footer rows, locked columns and spans, zoomed and scrolled both ways; each press
// at a random pixel selects the cell whose colour that pixel shows.
struct PaintedCells : MouseInput {
    static constexpr int kRows = 40;
    static constexpr int kColumns = 6;
    PaintedCells()
        : MouseInput(kRows, kColumns, 90, false)
    {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c)
                ds().CellBackgroundColor(r, c, colourOf(r, c));
        }
        ds().RowHeight(6, 33);
        ds().ColumnSpan(8, 1, 3);
        ds().ColumnSpan(20, 0, 2);
        g().settings.mCellSelectionMode = true;
        g().settings.miGridLinesHorizontal = tbTabulonInternals::BorderStyles::None;
        g().settings.miGridLinesVertical = tbTabulonInternals::BorderStyles::None;
        g().iLockedRowCount(2);
        g().iFooterRowCount(2);
        g().iLockedColumnCount(1);
        g().header.miHasHeading = true;
    }
    static Color colourOf(int row, int column)
    {
        return Color(quint32((10 + 5 * row) << 16 | (20 + 30 * column) << 8 | 0x80));
    }
    // The cell whose colour the pixel shows, if any.
    static std::optional<Pair> cellOf(QRgb p)
    {
        if (qBlue(p) != 0x80 || (qRed(p) - 10) % 5 != 0 || (qGreen(p) - 20) % 30 != 0)
            return std::nullopt;
        const int row = (qRed(p) - 10) / 5, column = (qGreen(p) - 20) / 30;
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
            return std::nullopt;
        return Pair { row, column };
    }
};

TEST_F(PaintedCells, APressSelectsTheCellPaintedUnderIt)
{
    show();
    g().FindAllSpannedCells();
    std::mt19937 random(52);
    int pressed = 0;
    for (int view = 0; view < 12; ++view) {
        const double zoom = view % 2 == 0 ? 1.0 : 2.0;
        g().Zoom(zoom);
        settle(120);
        g().ScrollPositionX(std::uniform_int_distribution<int>(0, 200)(random));
        g().ScrollPositionY(std::uniform_int_distribution<int>(0, 400)(random));
        settle();
        for (int i = 0; i < 15; ++i) {
            g().iClearSelections(false);
            g().FocusedCell(std::nullopt);
            settle();
            const QImage shown = grid->grab().toImage();
            const QPoint p(std::uniform_int_distribution<int>(1, 280)(random),
                std::uniform_int_distribution<int>(1, 190)(random));
            const std::optional<Pair> painted = cellOf(shown.pixel(p));
            if (!painted)
                continue;
            SCOPED_TRACE(testing::Message()
                << "zoom " << zoom << ", scrolled " << g().ScrollPositionX() << "," << g().ScrollPositionY()
                << ", pressed at " << p.x() << "," << p.y());
            press(p);
            release(p);
            ++pressed;
            EXPECT_EQ(
                selection(), QStringLiteral("%1:%2").arg(painted->Left).arg(painted->Right).toStdString());
        }
    }
    keepTestImage(grid->grab().toImage());
    EXPECT_GT(pressed, 60);
}

// A press on a live cell container goes to the control under it, and so does its release; the grid
// hears neither.
TEST_F(MouseInput, APressOnALiveContainerReachesItsControl)
{
    show();
    auto* container = new TarvoTabulon::CellContainer;
    container->resize(60, 16);
    auto* button = new QPushButton(QStringLiteral("Go"), container);
    button->setGeometry(40, 0, 20, 16);
    const QPoint cell = at(1, 1, 0, 0);
    g().iCellContainer(1, 1, container);
    QSignalSpy clicked(button, &QPushButton::clicked);

    click(cell + QPoint(50, 8));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(selection(), "");
    EXPECT_FALSE(claimed());
}

} // namespace
