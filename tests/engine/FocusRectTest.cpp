// The focus rectangle: its colour from the platform's focus colour or the inactive selection colour, the
// rectangle the host is offered (whole pixels, offsets, the shift below a folder animation), the pen,
// the host drawing it instead, and the outline's pixels two units outside the cell.
#include "EngineFixture.h"
#include "Graphics.h"
#include "Picture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
using DoubleRect = TarvoGeometry::DoubleRect;

// A grid whose every cell lies at cellRect in view coordinates.
class FocusGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;
    // Fractional on purpose: it spans x 10.5 to 110.5 and y 20.4 to 42.4, so the whole pixels
    // covering it run from 10 to 111 and from 20 to 43. That is the Rect(10, 20, 101, 23) the
    // tests expect.
    DoubleRect cellRect { 10.5, 20.4, 100, 22 };
    // The last cell whose rectangle was requested. Empty means no request since the last reset,
    // which is how a test shows that nothing was measured.
    std::optional<Pair> askedFor;
    // Replaces the row geometry of ProbeGrid: the answer doesn't depend on the cell, so a
    // difference in the offered rectangle comes from the arguments or the animation. Each request
    // must also be for unscaled view coordinates.
    DoubleRect Calculate_RectFromCell(int row, int column, bool scaled, bool view) override
    {
        EXPECT_FALSE(scaled);
        EXPECT_TRUE(view);
        askedFor = Pair { row, column };
        return cellRect;
    }
};

// What the DrawCellRect handler saw. Colour and pen are read inside the handler because the
// Graphics has its earlier state back once the draw returns.
struct Offered {
    int calls = 0;
    Rect rect;
    int row = -1, column = -1;
    Color color;
    double pen = 0;
};

// The grid is never shown or focused here, so the outline takes the inactive selection colour.
// With the theme highlight off, that colour is kInactive, passed through invertcolor and
// computeFocusColor.
struct FocusRect : ::testing::Test {
    FocusRect()
    {
        fillRows(ds(), 10);
        ds().ColumnCount(3);
        grid.colours.mUsesThemeHighlightColor = false;
        grid.colours.miListDisabledHighlightColor = kInactive;
        grid.DrawCellRect = [this](Graphics& g, const Rect& r, int row, int column) {
            offered = { offered.calls + 1, r, row, column, g.DrawingColor(), g.PenSize() };
            return handled;
        };
    }
    tbDataSource& ds() { return *grid.iDataSource; }
    void focus(int row, int column) { grid.FocusedCell(Pair { row, column }); }

    static constexpr Color kInactive { 0x00336699u };
    FocusGrid grid;
    Offered offered;
    // The handler's answer: true tells the engine that the host drew the rectangle, false lets the
    // engine draw the outline itself.
    bool handled = true;
};
} // namespace

TEST(FocusColour, ValuePulledIntoTheUpperMiddleHueAndSaturationKeptOpaque)
{
    // The expected values fit 0.5 + 0.7 * |value - 0.5|: 0.25 gives 0.5 + 0.7 * 0.25 = 0.675, and
    // both 0 and 1 give 0.85. Dark and light bases thus meet in the upper half.
    struct Case {
        double value, expected;
    } cases[] = { { 0, 0.85 }, { 1, 0.85 }, { 0.25, 0.675 }, { 0.75, 0.675 }, { 0.5, 0.5 } };
    for (const Case& c : cases) {
        // The base gets a non-zero alpha so that the check for 0, which is opaque in this Color,
        // can fail if the alpha is carried over.
        const Color base = Color::HSV(0.6, 0.8, c.value, 0x80);
        const Color focus = tbTabulonInternals::computeFocusColor(base);
        EXPECT_NEAR(focus.Value(), c.expected, 0.005) << c.value;
        EXPECT_EQ(focus.Alpha(), 0) << c.value;
        if (c.value > 0) { // black has no hue
            EXPECT_NEAR(focus.Hue(), 0.6, 0.01) << c.value;
            EXPECT_NEAR(focus.Saturation(), 0.8, 0.01) << c.value;
        }
    }
}

TEST_F(FocusRect, RectangleShiftAndPenOfferedToTheHost)
{
    // The pen is rounded up to a whole number and held at 2 or more: 2.2 gives 3, 0 gives 2. The
    // shift of 30 moves the top from 20 to 50 for rows at or after endRow. An endRow of -1 means
    // no animation, so row 7 stays at 20 although 7 is greater than -1.
    struct Case {
        const char* name;
        double dx, dy, shift, pen;
        int endRow, row;
        Rect expected;
        double expectedPen;
    } cases[] = {
        { "whole pixels covering the cell", 0, 0, 0, 1, -1, 2, Rect(10, 20, 101, 23), 2 },
        { "offsets added after", 0.5, 0.3, 0, 2.2, -1, 2, Rect(10.5, 20.3, 101, 23), 3 },
        { "pen never below 2", 0, 0, 0, 0, -1, 2, Rect(10, 20, 101, 23), 2 },
        { "at the animation's end row", 0, 0, 30, 1, 5, 5, Rect(10, 50, 101, 23), 2 },
        { "below it", 0, 0, 30, 1, 5, 7, Rect(10, 50, 101, 23), 2 },
        { "above it", 0, 0, 30, 1, 5, 4, Rect(10, 20, 101, 23), 2 },
        { "no animation", 0, 0, 30, 1, -1, 7, Rect(10, 20, 101, 23), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.animation.FolderAnimationEndRow = c.endRow;
        focus(c.row, 1);
        // Clears the count as well, so each case must raise the event exactly once.
        offered = {};
        Picture p(10, 10);
        grid.Draw_CellRect(p.Graphics(), c.dx, c.dy, c.shift, c.pen);
        EXPECT_EQ(offered.calls, 1);
        EXPECT_EQ(offered.rect, c.expected);
        EXPECT_EQ(offered.row, c.row);
        EXPECT_EQ(offered.column, 1);
        EXPECT_EQ(offered.pen, c.expectedPen);
        EXPECT_EQ(offered.color, tbTabulonInternals::computeFocusColor(grid.invertcolor(kInactive)));
    }
}

TEST_F(FocusRect, TheOutlineLiesTwoPixelsOutsideTheCell)
{
    // A cell covering x 10 ... 39, y 20 ... 29.
    grid.cellRect = DoubleRect(10, 20, 30, 10);
    // The host is still asked, but declines, so the engine's own drawing reaches the picture.
    handled = false;
    focus(2, 0);
    Picture p(60, 50);
    grid.Draw_CellRect(p.Graphics(), 0, 0, 0, 1);
    ASSERT_EQ(offered.calls, 1);
    const QImage image = p.image();
    const QRgb ink = (tbTabulonInternals::computeFocusColor(grid.invertcolor(kInactive)).toQColor()).rgba();
    // Each side is probed across its width: one pixel beyond, the two inked, and the first inside
    // the cell. On the left, 8 and 9 are inked while 7 and 10 stay transparent.
    struct Probe {
        int x, y;
        bool on;
    } probes[] = {
        { 7, 25, false }, { 8, 25, true }, { 9, 25, true }, { 10, 25, false }, // left
        { 39, 25, false }, { 40, 25, true }, { 41, 25, true }, { 42, 25, false }, // right
        { 25, 17, false }, { 25, 18, true }, { 25, 19, true }, { 25, 20, false }, // top
        { 25, 29, false }, { 25, 30, true }, { 25, 31, true }, { 25, 32, false }, // bottom
        { 8, 18, true }, { 41, 31, true }, // corners
    };
    for (const Probe& pr : probes) {
        const QRgb pixel = image.pixel(pr.x, pr.y);
        if (pr.on)
            EXPECT_EQ(pixel, ink) << pr.x << "," << pr.y;
        else
            EXPECT_EQ(qAlpha(pixel), 0) << pr.x << "," << pr.y;
    }
}

TEST_F(FocusRect, TheHostDrawsItInsteadOrThereIsNothingToDraw)
{
    grid.cellRect = DoubleRect(10, 20, 30, 10);
    focus(2, 0);
    Picture p(60, 50);
    grid.Draw_CellRect(p.Graphics(), 0, 0, 0, 1);
    EXPECT_EQ(offered.calls, 1);
    // This pixel is inked when the host declines, so its transparency shows that the engine drew
    // nothing.
    EXPECT_EQ(qAlpha(p.image().pixel(8, 25)), 0);
    // The focus colour and pen were the handler's only: what is drawn next finds the Graphics as it was.
    EXPECT_EQ(offered.pen, 2);
    EXPECT_EQ(p.Graphics().PenSize(), 1);
    EXPECT_NE(p.Graphics().DrawingColor(), offered.color);

    // No focused cell: no event, no rectangle asked for.
    grid.FocusedCell(std::nullopt);
    // The draw above left a cell here; without the reset the check below would fail.
    grid.askedFor.reset();
    grid.Draw_CellRect(p.Graphics(), 0, 0, 0, 1);
    EXPECT_EQ(offered.calls, 1);
    EXPECT_FALSE(grid.askedFor);
}

TEST_F(FocusRect, TheHostSeesItsOwnColumnNumberTheRectangleIsTheDisplayPosition)
{
    ds().MoveColumn(2, 0); // inserted A, B, C; shown C, A, B
    // Only the column number given to the host changes: display position 0 holds C, which was
    // inserted as column 2, while the geometry is still asked for position 0.
    grid.settings.iAccessColumnsByInsertionOrder = true;
    focus(3, 0);
    Picture p(10, 10);
    grid.Draw_CellRect(p.Graphics(), 0, 0, 0, 1);
    ASSERT_TRUE(grid.askedFor);
    EXPECT_EQ(grid.askedFor->Right, 0);
    EXPECT_EQ(offered.column, 2);
}

TEST(FocusRectColour, FocusedInAnActiveWindowTheSystemFocusColour)
{
    GridWindow w;
    fillRows(*w.grid->iDataSource, 3);
    w.settle();
    w.view.window.activateWindow();
    w.grid->setFocus();
    // Focus arrives through the event loop, and the cases below rely on the grid holding it
    // throughout.
    ASSERT_TRUE(processEventsUntil([&] { return w.grid->FocusIsChild(); }));
    w.grid->colours.mUsesThemeHighlightColor = false;
    w.grid->colours.miListDisabledHighlightColor = Color(0x00336699u);
    w.grid->FocusedCell(Pair { 1, 0 });
    Color seen;
    w.grid->DrawCellRect = [&](Graphics& g, const Rect&, int, int) {
        seen = g.DrawingColor();
        return true;
    };
    Picture p(10, 10);
    // The expected colours are worked out here, before the loop changes the active state or the
    // colour table.
    struct Case {
        const char* name;
        bool active;
        bool focusColourKnown;
        Color expected;
    } cases[] = {
        { "focused and active", true, true,
            tbTabulonInternals::computeFocusColor(Color::HSV(0.3, 0.5, 1.0)) },
        { "inactive window", false, true,
            tbTabulonInternals::computeFocusColor(w.grid->invertcolor(Color(0x00336699u))) },
        // A table without the focus colour still paints: the highlight stands in.
        { "no focus colour known", true, false,
            tbTabulonInternals::computeFocusColor(w.grid->iListHighlightColor()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table outlives each case, so the entry left by the one before must go first;
        // otherwise the last case would still find a focus colour.
        w.grid->colours.SystemColorsDict.remove(QStringLiteral("FocusColor"));
        if (c.focusColourKnown)
            w.grid->colours.SystemColorsDict.insert(QStringLiteral("FocusColor"), Color::HSV(0.3, 0.5, 1.0));
        // Sets the engine's active state directly; the window itself isn't deactivated, so the
        // keyboard focus stays where it is.
        w.grid->isActive(c.active);
        w.grid->Draw_CellRect(p.Graphics(), 0, 0, 0, 1);
        EXPECT_EQ(seen, c.expected);
    }
}
