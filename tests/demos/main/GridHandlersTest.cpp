// The main demo's handlers of its grid, driven by real clicks, moves and drags on the shown window: the
// cell menu and its actions, the custom painting probed in the window's pixels, the zoom label, dragging
// a tall cell's lower edge at zoom 1 and 2, and "RemoveSelected" following the selection.
#include "DemoFixture.h"
#include "DesktopMenuItem.h"
#include "Geometry.h"
#include "OptionList.h"
#include "Graphics.h"
#include "Picture.h"
#include "System.h"

#include <QPainter>
#include <QWindow>

namespace {
using MenuItem = std::shared_ptr<DesktopMenuItem>;

// Lists one level only, in the menu's order. A submenu has to be passed on its own.
QStringList textsOf(const DesktopMenuItem& menu)
{
    QStringList texts;
    for (int i = 0; i < menu.Count(); ++i)
        texts << menu.MenuAt(i)->Text();
    return texts;
}

// Within a few steps of each channel.
bool near(QColor a, QColor b, int tolerance = 3)
{
    // The limit itself still counts: with the default of 3, a channel of 170 matches 167 to 173.
    // Alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}
// Uses the program's own HSV conversion, so the expected colours are rounded the same way as
// colours made with it.
QColor hsv(double h, double s, double v)
{
    return Color::HSV(h, s, v).toQColor();
}

// Fixture for tests that work the shown window as a user would. Mouse input is sent to the window
// itself, menus are caught by a presenter instead of popping up, and painting is judged from a
// grab of the grid.
struct GridHandlers : DemoTest {
    GridHandlers()
    {
        previousPresenter = setMenuPresenter([this](const MenuItem& base, QWidget*, QPoint) -> MenuItem {
            shownMenu = base;
            return choose ? choose(*base) : nullptr;
        });
    }
    // The replacement holds this fixture's address, so it must not outlive it.
    ~GridHandlers() override { setMenuPresenter(previousPresenter); }

    OptionPane& pane() { return *window->OptionWindow->OptionPane1(); }
    // Ticks a painting box and redraws the grid, as the panel does.
    void tick(DesktopCheckBox* box)
    {
        // Setting the box by code is followed by an explicit Redraw, so that the grid draws again
        // with the new setting.
        box->Value(true);
        grid().Redraw();
        pass(50);
    }
    // A point of the cell, in the grid's view pixels: dx, dy from its top-left corner, or its middle.
    QPoint at(int row, int column, int dx = -1, int dy = -1)
    {
        // The cell is measured at each call, so a point stays right after scrolling, zooming or a
        // change of width. A negative dx or dy means the middle in that direction alone: at(row,
        // 5, 147, -1) is 147 from the left, halfway down.
        const Rect r = grid().CalculateViewRectForCellAt(row, column);
        return QPoint(int(r.Left()) + (dx < 0 ? int(r.Width()) / 2 : dx),
            int(r.Top()) + (dy < 0 ? int(r.Height()) / 2 : dy));
    }
    QPoint inWindow(QPoint p) { return grid().mapTo(window.data(), p); }
    // Events sent to the window's handle are routed by Qt to the widget under the point. That is
    // why points pass through inWindow() first.
    QWindow* handle() { return window->windowHandle(); }
    void rightClick(QPoint p)
    {
        QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, inWindow(p));
        pass();
    }
    void hover(QPoint p)
    {
        QTest::mouseMove(handle(), inWindow(p));
        pass();
    }
    // Press, move and release are separate calls so that a test can check the grid's state in
    // between.
    void press(QPoint p)
    {
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(p));
        pass();
    }
    void dragTo(QPoint p)
    {
        // The same call as in hover(); the button held since press() makes it a drag.
        QTest::mouseMove(handle(), inWindow(p));
        pass();
    }
    void release(QPoint p)
    {
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(p));
        pass();
    }
    // The grid's cursor may be unset, and comparing an empty optional with a cursor gives false,
    // so this needs no check of its own.
    bool splitter() { return grid().MouseCursor() == System::Cursors::SplitterNorthSouth; }
    // The grid as it shows now, in its own view pixels.
    QImage shot()
    {
        pass(50);
        QImage image = keepTestImage(grid().grab().toImage());
        // A grab on a dense screen carries that screen's pixel ratio. Set to 1, the image is
        // addressed in its real pixels, and pixel() does the scaling.
        image.setDevicePixelRatio(1);
        return image;
    }
    // With a ratio of 2, the view's point 10, 5 is read at 20, 10 of the image.
    QColor pixel(const QImage& image, QPoint p) { return image.pixelColor(p * grid().devicePixelRatioF()); }

    MenuPresenter previousPresenter;
    // The menu shown last. Tests set it to null before a click, so that a menu from an earlier
    // click cannot pass for a new one.
    MenuItem shownMenu;
    // Receives the menu and answers the entry to choose, or null for none.
    std::function<MenuItem(DesktopMenuItem&)> choose;
};

// Finds an entry by its path of texts.
MenuItem entry(DesktopMenuItem& menu, const QStringList& path)
{
    DesktopMenuItem* level = &menu;
    MenuItem found;
    // Each text is looked for among the entries of the one found before it. A text that is missing
    // on its level ends the search with null, and an empty path gives null as well.
    for (const QString& text : path) {
        found = nullptr;
        for (int i = 0; i < level->Count(); ++i) {
            if (level->MenuAt(i)->Text() == text)
                found = level->MenuAt(i);
        }
        if (!found)
            return nullptr;
        // A plain pointer is enough: found is reset in the next round, but the menu above still
        // holds the item.
        level = found.get();
    }
    return found;
}
} // namespace

// The check-box entry appears for a cell shown as a check box, whether the type comes from its
// column or from the cell itself, and its text follows whether the box is enabled.
TEST_F(GridHandlers, TheCellMenuHasTenOrElevenEntries)
{
    const QStringList ten { "Set Cell Type", "Row", "Alignment", "Wrapping", "Remove Column", "Insert Column",
        "Increase ColumnSpan", "Increase RowSpan", "Hide Row", "Unhide All Rows" };
    auto withCheck = [&](const char* text) {
        QStringList eleven = ten;
        // Position 6 lies between "Insert Column" and "Increase ColumnSpan".
        eleven.insert(6, QString::fromLatin1(text));
        return eleven;
    };
    struct Case {
        const char* name;
        int row, column;
        std::function<void(Tabulon&)> setUp;
        QStringList expected;
    } cases[] = {
        { "plain cell", 2, 3, nullptr, ten },
        { "check-box column", 2, 0, nullptr, withCheck("Disable CellCheck") },
        { "check box switched off", 2, 0, [](Tabulon& g) { g.CellCheckBoxEnabledAt(2, 0, false); },
            withCheck("Enable CellCheck") },
        { "cell of its own type CheckBox", 2, 3,
            [](Tabulon& g) { g.CellTypeAt(2, 3, Tabulon::CellTypes::CheckBox); }, withCheck("Disable CellCheck") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setUp)
            c.setUp(grid());
        // Reset so that the ASSERT below proves that this click opened a menu.
        shownMenu = nullptr;
        rightClick(at(c.row, c.column));
        ASSERT_TRUE(shownMenu);
        EXPECT_EQ(textsOf(*shownMenu), c.expected);
    }
    // This is still the menu of the last case, the one with the check-box entry, which the lookup
    // of "Disable CellCheck" below depends on.
    const MenuItem types = entry(*shownMenu, { "Set Cell Type" });
    EXPECT_EQ(textsOf(*types),
        (QStringList { "Default", "Normal", "CheckBox", "Editable", "Progress", "PopupMenu", "Password" }));
    // The codes follow the order of the texts above but are not consecutive: "Password" is 8
    // straight after 5 for "PopupMenu", so a code cannot be derived from an entry's position.
    const QList<qint64> codes { 0, 1, 2, 3, 4, 5, 8 };
    for (int i = 0; i < types->Count(); ++i) {
        // The stored type is checked separately because toLongLong() would convert a plain int or
        // a numeric text as well.
        EXPECT_EQ(types->MenuAt(i)->Tag().typeId(), QMetaType::LongLong);
        EXPECT_EQ(types->MenuAt(i)->Tag().toLongLong(), codes[i]);
    }
    EXPECT_EQ(textsOf(*entry(*shownMenu, { "Row" })),
        (QStringList { "Make Folder", "Make Group", "Change Colors", "Change Font" }));
    EXPECT_EQ(entry(*shownMenu, { "Disable CellCheck" })->Tag().toString(), "CellCheck");

    // Over no cell: below the rows.
    grid().RemoveAllRows();
    // Three rows leave an empty area below them in which to click.
    for (int i = 0; i < 3; ++i)
        grid().AddRow(QStringLiteral("%1").arg(i));
    pass(50);
    shownMenu = nullptr;
    // Between the rows and the footer row at the foot of the view.
    rightClick(at(1, 3, 10, 5) + QPoint(0, 80));
    ASSERT_TRUE(shownMenu);
    EXPECT_EQ(textsOf(*shownMenu), QStringList { "No Selection" });
}

TEST_F(GridHandlers, ChosenEntriesChangeTheCell)
{
    Tabulon& g = grid();
    // Chooses an entry for one right click and then clears choose, so that later clicks dismiss
    // their menus. The path is copied into the lambda because choose outlives the reference.
    const auto pick = [&](int row, int column, const QStringList& path) {
        choose = [path](DesktopMenuItem& base) { return entry(base, path); };
        rightClick(at(row, column));
        choose = nullptr;
    };
    pick(2, 3, { "Row", "Make Folder" });
    EXPECT_TRUE(g.RowExpandableAt(2));
    pick(3, 3, { "Set Cell Type", "Progress" });
    EXPECT_EQ(g.CellTypeAt(3, 3), Tabulon::CellTypes::Progress);
    pick(3, 3, { "Set Cell Type", "PopupMenu" });
    EXPECT_EQ(g.CellTypeAt(3, 3), Tabulon::CellTypes::PopupMenu);
    // Turning the cell into a popup menu must also give it options, or it would have nothing to
    // offer. Which one is selected is left open within 0 to 9.
    const auto options = g.CellOptionListAt(3, 3);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Options->size(), 11);
    EXPECT_GE(options->Index, 0);
    EXPECT_LE(options->Index, 9);
    // The column's type again.
    pick(3, 3, { "Set Cell Type", "Default" });
    EXPECT_EQ(g.CellTypeAt(3, 3), g.ColumnTypeAt(3));
    pick(4, 0, { "Disable CellCheck" });
    EXPECT_FALSE(g.CellCheckBoxEnabledAt(4, 0));
    // The entry's text has changed with the state, so the way back is chosen under the other name.
    pick(4, 0, { "Enable CellCheck" });
    EXPECT_TRUE(g.CellCheckBoxEnabledAt(4, 0));
    // The new column goes to the right of the clicked one: a click in column 2 puts it at 3 and
    // makes seven columns of six. The removal below takes that same column out again.
    pick(1, 2, { "Insert Column" });
    EXPECT_EQ(g.ColumnCount(), 7);
    EXPECT_EQ(g.HeaderAt(3), "New Column");
    pick(1, 3, { "Remove Column" });
    EXPECT_EQ(g.ColumnCount(), 6);
    pick(7, 1, { "Hide Row" });
    EXPECT_TRUE(g.RowHiddenAt(7));
}

// Calls the action handler directly with made-up items. Its answer says nothing about whether the
// entry did anything: many entries change the cell and still answer False.
TEST_F(GridHandlers, TheActionsAnswerTrueOnlyAfterFiveEntries)
{
    Tabulon& g = grid();
    struct Case {
        const char* text;
        // The cell types carry their code here, as they do in the menu; the other entries have no
        // tag.
        QVariant tag;
        bool answer;
        std::function<bool(Tabulon&)> done;
    } cases[] = {
        { "Make Folder", {}, true, [](Tabulon& g) { return g.RowExpandableAt(1); } },
        { "Make Group", {}, true, [](Tabulon& g) { return g.RowIsGroupAt(1); } },
        { "Change Colors", {}, true, [](Tabulon& g) { return g.RowBackgroundColorAt(1) != Colors::Unset; } },
        { "Insert Column", {}, true, [](Tabulon& g) { return g.ColumnCount() == 7; } },
        { "Remove Column", {}, true, [](Tabulon& g) { return g.ColumnCount() == 6; } },
        { "Change Font", {}, false, nullptr },
        { "Progress", qint64(4), false,
            [](Tabulon& g) { return g.CellTypeAt(2, 3) == Tabulon::CellTypes::Progress; } },
        { "PopupMenu", qint64(5), false, [](Tabulon& g) { return g.CellOptionListAt(2, 3) != nullptr; } },
        { "Increase ColumnSpan", {}, false, [](Tabulon& g) { return g.CellColumnSpanAt(2, 3) == 2; } },
        { "Increase RowSpan", {}, false, [](Tabulon& g) { return g.CellRowSpanAt(2, 3) == 2; } },
        { "Align Right", {}, false,
            [](Tabulon& g) { return g.CellAlignmentAt(2, 3) == Tabulon::Alignments::Right; } },
        { "Align Bottom", {}, false,
            [](Tabulon& g) { return g.CellVerticalAlignmentAt(2, 3) == Tabulon::Alignments::Bottom; } },
        { "Character Wrap", {}, false,
            [](Tabulon& g) { return g.CellTextWrapModeAt(2, 3) == Tabulon::TextWrapModes::Character; } },
        { "Password", qint64(8), false,
            [](Tabulon& g) { return g.CellTypeAt(2, 3) == Tabulon::CellTypes::Password; } },
        { "Normal", qint64(1), false, [](Tabulon& g) { return g.CellTypeAt(2, 3) == Tabulon::CellTypes::Normal; } },
        { "Hide Row", {}, false, [](Tabulon& g) { return g.RowHiddenAt(2); } },
        { "Unhide All Rows", {}, false, [](Tabulon& g) { return !g.RowHiddenAt(2); } },
        { "No Selection", {}, false, nullptr },
    };
    // The cases share one grid and their order matters: "Insert Column" makes seven columns before
    // "Remove Column" brings them back to six, and "Unhide All Rows" shows the row hidden just
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The entries that make a folder or a group or colour a row go to row 1, which keeps row 2
        // an ordinary row for the cell entries.
        const int row = QByteArray(c.text).startsWith("Make") || QByteArray(c.text) == "Change Colors" ? 1 : 2;
        const auto item = std::make_shared<DesktopMenuItem>(QString::fromLatin1(c.text), c.tag);
        EXPECT_EQ(window->Tabulon1_CellContextualMenuAction(item, row, 3), c.answer);
        if (c.done) {
            EXPECT_TRUE(c.done(g));
        }
    }
}

TEST_F(GridHandlers, SpansRaisedPastTheTableStillPaintAndHitTest)
{
    // Set up before anything is clicked. An exception in a handler or while painting shows up in
    // this list, which has to be empty at the end.
    ExceptionReports reports;
    const auto pick = [&](int row, int column, const char* text) {
        choose = [text](DesktopMenuItem& base) { return entry(base, { QString::fromLatin1(text) }); };
        rightClick(at(row, column));
        choose = nullptr;
    };
    // Narrow columns keep the last one in sight, so that it can be clicked.
    grid().ColumnWidths(QStringLiteral("60,60,60,60,60,60"));
    grid().ScrollPosition(grid().RowCount());
    pass(100);
    const int last = grid().RowCount() - 1;
    // Column 5 and the last row have nothing beyond them, so the very first step already reaches
    // past the table. The cell one row up and one column to the left grows down over the last row
    // as well.
    for (int i = 0; i < 4; ++i) {
        pick(last, 5, "Increase ColumnSpan");
        pick(last, 5, "Increase RowSpan");
        pick(last - 1, 4, "Increase RowSpan");
    }
    // The picture itself is not used; grabbing it forces the grid to paint the oversized spans.
    shot();
    hover(at(last, 5));
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(at(last, 5)));
    pass();
    // This cell lies beneath the span that comes down from the row above, so the pointer has to be
    // matched to a covered cell.
    hover(at(last, 4, 5, 5));
    grid().Zoom(2);
    shot();
    EXPECT_TRUE(reports.reports().isEmpty()) << reports.reports().join('\n').toStdString();
}

TEST_F(GridHandlers, CellBackgroundsFollowDepthAndSelection)
{
    Tabulon& g = grid();
    // Column 3 is widened to 110 so that the probe at 100 still falls inside it.
    g.ColumnWidths(QStringLiteral("60,60,60,110,60,60"));
    g.RowExpandedAt(5, true);
    g.RowSelected(1, true);
    g.RowIsGroupAt(3, true);
    tick(pane().cellBGPaintCheckBox);
    const QImage image = shot();
    // Near the right end of the Doubles cells, clear of their left-aligned texts.
    const auto background = [&](int row) { return pixel(image, at(row, 3, 100, 3)); };
    // The saturation rises by 0.1 a level: row 0 at depth 0 has 0.1, and row 6, inside the opened
    // row 5, has 0.2. The selected row 1 takes a stronger blue of its own, 0.5 at a brightness of
    // 0.9.
    EXPECT_TRUE(near(background(0), hsv(0.55, 0.1, 0.95)));
    EXPECT_TRUE(near(background(6), hsv(0.55, 0.2, 0.95))) << background(6).name().toStdString();
    EXPECT_TRUE(near(background(1), hsv(0.55, 0.5, 0.9)));
    // A group row stands at depth -1: no blue at all.
    EXPECT_TRUE(near(background(3), hsv(0.55, 0, 0.95))) << background(3).name().toStdString();
    // Unticked, the grid paints its own.
    pane().cellBGPaintCheckBox->Value(false);
    g.Redraw();
    EXPECT_FALSE(near(pixel(shot(), at(0, 3, 100, 3)), hsv(0.55, 0.1, 0.95)));
}

TEST_F(GridHandlers, ColourCellsShowABarOfTheirColour)
{
    Tabulon& g = grid();
    // With a width of 150 the probe at 147 lies three pixels from the cell's right edge, where the
    // bar has to reach.
    g.ColumnWidths(QStringLiteral("40,40,40,40,40,150"));
    tick(pane().cellTextPaintCheckBox);
    const QImage image = shot();
    for (int row : { 0, 4 }) {
        // The expected colour is read from the cell, so the check does not depend on which colours
        // the demo puts there.
        const Color value = g.CellValueAt(row, 5, QVariant()).value<Color>();
        EXPECT_TRUE(near(pixel(image, at(row, 5, 147, -1)), value.toQColor())) << row;
    }
}

TEST_F(GridHandlers, HeadingsTakeTheSortLookOrThePlainOne)
{
    Tabulon& g = grid();
    g.ColumnWidths(QStringLiteral("60,60,60,60,60,60"));
    tick(pane().HeadingBGPaintCheckBox);
    const int h = g.HeaderHeight();
    // No sort column: the plain look on the columns, the sort look right of the last one.
    QImage image = shot();
    // The six columns end at 360. The point 90 is the middle of column 1, and 500 lies to the
    // right of the last column.
    EXPECT_TRUE(near(pixel(image, QPoint(30 + 60, 3)), QColor(0xAA, 0xAA, 0xAA), 6));
    // The plain look darkens towards the bottom, to below 150 from 170 near the top.
    EXPECT_LT(pixel(image, QPoint(90, h - 2)).red(), 0xAA - 20);
    // The wider tolerance is there because the probes sit two pixels inside the gradient's ends,
    // where it has already moved on a little.
    EXPECT_TRUE(near(pixel(image, QPoint(500, 2)), hsv(0, 0, 0.5), 12));
    EXPECT_TRUE(near(pixel(image, QPoint(500, h - 2)), hsv(0, 0, 0.7), 12));
    // The sort column: a gradient from dark at the top to light at the bottom.
    g.SortingColumn(1);
    g.Redraw();
    image = shot();
    // The same spot as before in column 1, which now has the look that the area right of the
    // columns had from the start.
    EXPECT_TRUE(near(pixel(image, QPoint(90, 2)), hsv(0, 0, 0.5), 12));
    EXPECT_TRUE(near(pixel(image, QPoint(90, h - 2)), hsv(0, 0, 0.7), 12));
}

TEST_F(GridHandlers, GridLinesGetAnInsetFrame)
{
    Tabulon& g = grid();
    g.ColumnWidths(QStringLiteral("60,60,60,110,60,60"));
    // One pixel in from the left edge, where the frame is drawn later; the colour before it is
    // kept for comparison.
    const QColor before = pixel(shot(), at(0, 3, 1, 10));
    // The grid's own switch and the panel's box are both turned on before the frame is looked for.
    g.GridlinePaintEnabled(true);
    tick(pane().GridlinePaintCheckBox);
    EXPECT_NE(pixel(shot(), at(0, 3, 1, 10)), before);
}

TEST_F(GridHandlers, OverlayBoxesMarkEveryFifthRow)
{
    grid().ColumnWidths(QStringLiteral("100,100,100,100,100,100"));
    tick(pane().OverlayPaintCheckBox);
    grid().Invalidate();
    QImage image = shot();
    // A flat colour, so it is compared exactly and not with near().
    const QColor box(255, 255, 170);
    EXPECT_EQ(pixel(image, at(0, 4)), box);
    EXPECT_NE(pixel(image, at(1, 4)), box);
    EXPECT_EQ(pixel(image, at(5, 4)), box);
    // Scrolled down: the rows in sight, the footer rows at the foot of the view included.
    grid().AddRow(QStringLiteral("100"));
    grid().ScrollRowIntoView(60);
    pass(500);
    grid().Invalidate();
    image = shot();
    EXPECT_EQ(pixel(image, at(60, 4)), box);
    EXPECT_NE(pixel(image, at(59, 4)), box);
    // The row added above became row 100, a multiple of five. Its neighbour 99 stays unmarked, so
    // the footer follows the row number and not the position on the screen.
    EXPECT_EQ(pixel(image, at(100, 4)), box);
    EXPECT_NE(pixel(image, at(99, 4)), box);
    // Fewer than six columns: nothing to mark.
    grid().RemoveColumnAt(5);
    grid().Invalidate();
    image = shot();
    // Column 4 is still there, so the probe hits the same cell that carried a box at row 60
    // before.
    EXPECT_NE(pixel(image, at(60, 4)), box);
}

// Calls the painter directly for each state of the bar and probes three spots: the track, the
// thumb and the dot in the thumb's middle.
TEST_F(GridHandlers, ScrollersInTheDemosStyle)
{
    struct Case {
        bool hovered, dragging;
        double value;
        int thumb;
        // The dot goes from white to black as the bar moves: 255 at value 0, 128 at 50 of 100, and
        // 0 at 100.
        int dot;
    } cases[] = {
        { false, false, 0, 119, 255 },
        { true, false, 50, 85, 128 },
        { false, true, 100, 51, 0 },
        { true, true, 100, 51, 0 },
    };
    grid().AutoHideScrollers(false);
    // With the box unticked the handler must answer False for the same states, which leaves the
    // bar to the grid.
    for (const Case& c : cases) {
        Picture picture(100, 20);
        Graphics& g = picture.Graphics();
        EXPECT_FALSE(window->Tabulon1_PaintScroller(
            g, false, Rect(0, 0, 100, 20), Rect(40, 4, 20, 12), 100, c.value, c.hovered, c.dragging));
    }
    tick(pane().customScrollersCheck);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumb);
        Picture picture(100, 20);
        // The thumb covers 40 to 60 across and 4 to 16 down. So 10, 10 is bare track, 43, 7 is
        // thumb beside the dot, and 50, 10 is the dot's centre. While dragging, the thumb has the
        // same grey whether hovered or not.
        EXPECT_TRUE(window->Tabulon1_PaintScroller(picture.Graphics(), false, Rect(0, 0, 100, 20),
            Rect(40, 4, 20, 12), 100, c.value, c.hovered, c.dragging));
        const QImage& image = picture.image();
        EXPECT_TRUE(near(image.pixelColor(10, 10), QColor(170, 170, 170)));
        EXPECT_TRUE(near(image.pixelColor(43, 7), QColor(c.thumb, c.thumb, c.thumb)));
        EXPECT_TRUE(near(image.pixelColor(50, 10), QColor(c.dot, c.dot, c.dot), 4));
    }
    // A bar with nothing to scroll: a white dot, no failure.
    Picture picture(100, 20);
    // The maximum is 0 here, so the position cannot be worked out as value divided by maximum; the
    // dot is drawn as at the start.
    window->Tabulon1_PaintScroller(picture.Graphics(), false, Rect(0, 0, 100, 20), Rect(40, 4, 20, 12), 0, 0, false,
        false);
    EXPECT_TRUE(near(picture.image().pixelColor(50, 10), Qt::white, 4));
}

TEST_F(GridHandlers, DegenerateSizesDrawWithoutFailing)
{
    tick(pane().HeadingBGPaintCheckBox);
    tick(pane().cellBGPaintCheckBox);
    QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A heading of height 0, so the gradient has no distance to run over.
    Graphics flat(painter, 40, 0);
    EXPECT_TRUE(window->Tabulon1_PaintHeaderBackGround(flat, 0, 0, 40));
    // Passing the grid's own sort column makes the two equal, which selects the sort look whether
    // or not a column is sorted.
    EXPECT_TRUE(window->Tabulon1_PaintHeaderBackGround(flat, grid().SortingColumn(), 0, 40));
    // Twelve levels deep: as saturated as a colour can be.
    Tabulon& g = grid();
    int parent = 5;
    // Each opened row puts its children right below it, so the next row down is one level deeper.
    // After twelve rounds parent is row 17 at depth 12, where 0.1 a level would give a saturation
    // of 1.3.
    for (int depth = 1; depth <= 12; ++depth) {
        g.RowExpandableAt(parent, true);
        g.RowExpandedAt(parent, true);
        parent += 1;
    }
    Graphics cell(painter, 40, 10);
    EXPECT_TRUE(window->Tabulon1_PaintCellBackground(cell, parent, 3));
}

TEST_F(GridHandlers, TheZoomLabelShowsWholePercentages)
{
    // 1.1 times 100 is not exactly 110 in floating point, so this case shows that no stray
    // decimals reach the label.
    const std::pair<double, const char*> cases[] = { { 1.5, "150%" }, { 1.1, "110%" }, { 0.5, "50%" }, { 1, "100%" } };
    for (const auto& [zoom, label] : cases) {
        grid().Zoom(zoom);
        pass(500);
        EXPECT_EQ(pane().Label3->Text(), QString::fromLatin1(label));
    }
    // The text is also checked without the window, straight from the function that makes it.
    EXPECT_EQ(DemoWindow::zoomLabel(1.1), "110%");
}

TEST_F(GridHandlers, ATallCellsLowerEdgeIsGrabbedAndDragged)
{
    // Both rounds use the same cell. The drag ends with the cell back at its row's height, so the
    // second round starts like the first.
    for (double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        Tabulon& g = grid();
        g.Zoom(zoom);
        pass(500);
        const int rowHeight = g.RowHeightAt(2);
        g.CellHeightAt(2, 1, false, rowHeight + 30);
        pass(50);
        const int h = g.CellHeightAt(2, 1);
        ASSERT_EQ(h, rowHeight + 30);
        // Heights are in points but the pointer is in view pixels: at zoom 2, 20 points further
        // down are 40 pixels.
        const auto y = [&](double points) { return int(points * zoom); };
        // Not at h - 5, from h - 4 down; a cell of its row's height never.
        hover(at(2, 1, 10, y(h - 5)));
        EXPECT_FALSE(splitter());
        hover(at(2, 1, 10, y(h - 4)));
        EXPECT_TRUE(splitter());
        // The neighbour has no height of its own, so the same place near its lower edge shows no
        // splitter.
        hover(at(3, 1, 10, y(rowHeight - 1)));
        EXPECT_FALSE(splitter());
        hover(at(2, 1, 10, y(h - 2)));
        EXPECT_TRUE(splitter());

        // The press there is claimed: the selection stays; the drag moves the edge 3 points below the pointer.
        g.SelectedRowIndex(0);
        pass(50);
        // Pressed 3 points above the edge, and that distance is kept through the drag: a pointer
        // at h + 20 gives a height of h + 23.
        press(at(2, 1, 10, y(h - 3)));
        EXPECT_EQ(g.SelectedRowIndex(), 0);
        dragTo(at(2, 1, 10, y(h + 20)));
        EXPECT_EQ(g.CellHeightAt(2, 1), h + 23);
        // Above the row's lower edge the cell loses its own height, and down again regains one.
        dragTo(at(2, 1, 10, y(rowHeight - 10)));
        // The pointer 10 above the row's edge would give a cell 7 shorter than its row; it takes
        // the row's height instead.
        EXPECT_EQ(g.CellHeightAt(2, 1), rowHeight);
        dragTo(at(2, 1, 10, y(rowHeight + 10)));
        EXPECT_EQ(g.CellHeightAt(2, 1), rowHeight + 13);
        // Let go where the cell would be one point shorter than its row, so it ends without a
        // height of its own and its edge can no longer be grabbed.
        dragTo(at(2, 1, 10, y(rowHeight - 4)));
        release(at(2, 1, 10, y(rowHeight - 4)));
        EXPECT_EQ(g.CellHeightAt(2, 1), rowHeight);
        hover(at(2, 1, 10, y(rowHeight - 2)));
        EXPECT_FALSE(splitter());
        // An ordinary press elsewhere selects as usual.
        press(at(4, 1));
        release(at(4, 1));
        EXPECT_EQ(g.SelectedRowIndex(), 4);
    }
}

TEST_F(GridHandlers, LeavingTheGridRestoresTheCursor)
{
    Tabulon& g = grid();
    g.CellHeightAt(2, 1, false, g.RowHeightAt(2) + 30);
    pass(50);
    hover(at(2, 1, 10, g.CellHeightAt(2, 1) - 2));
    ASSERT_TRUE(splitter());
    // A button outside the grid is just a place to move to; nothing is clicked.
    QTest::mouseMove(handle(), window->PushButton4->mapTo(window.data(), QPoint(5, 5)));
    pass();
    // The grid's cursor has to be unset again, not merely changed to an arrow.
    EXPECT_FALSE(g.MouseCursor().has_value());
}

// The button's state must follow the selection whether a click changes it or code does.
TEST_F(GridHandlers, RemoveSelectedFollowsTheSelectionAtChange)
{
    EXPECT_FALSE(window->PushButton9->Enabled());
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(at(3, 1)));
    pass(50);
    EXPECT_TRUE(window->PushButton9->Enabled());
    // Taking the only selected row out by code leaves nothing selected, which has to disable the
    // button again.
    grid().RowSelected(3, false);
    pass(50);
    EXPECT_FALSE(window->PushButton9->Enabled());
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(at(6, 1)));
    pass(50);
    EXPECT_TRUE(window->PushButton9->Enabled());
}
