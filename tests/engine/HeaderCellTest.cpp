// Header cells: where the caption goes and how much room it has, the sort indicator in each direction
// and at each zoom, the pressed look, the background looks at the smallest heights, the paint events.
#include "HeaderFixture.h"
#include "Input.h"

#include <gtest/gtest.h>

namespace {
using Alignments = tbTabulonInternals::Alignments;
using SortDirections = tbTabulonInternals::SortDirections;
using SortTypes = tbTabulonInternals::SortTypes;
using CellTypes = tbTabulonInternals::CellTypes;

// Widths of an inked box's top and bottom rows.
std::pair<int, int> topAndBottomWidths(const QImage& image, QRect box)
{
    // Measures a strip one pixel high, from its leftmost dark pixel to its rightmost, so gaps
    // between them count and a row without dark pixels gives 0. A triangle pointing up has a
    // smaller width at the top than at the bottom.
    auto rowWidth
        = [&](int y) { return inkWhere(image, darkInk, QRect(box.left(), y, box.width(), 1)).width(); };
    return { rowWidth(box.top()), rowWidth(box.bottom()) };
}
} // namespace

TEST(HeaderCell, CaptionRoomAndPlaceAsTheTextEventSeesThem)
{
    // The expected width with a check-all box is 78 and not the 76 that 100 - 24 would give: the
    // room is not simply what the caption's start leaves over.
    struct Case {
        const char* name;
        bool sortColumn;
        bool checkAll;
        double scale;
        double x, width; // unscaled, as the event sees them
    } cases[] = {
        { "plain", false, false, 1, 0, 100 },
        { "sort column: 20 pixels less", true, false, 1, 0, 80 },
        // The indicator's room is at the scale, as the heading's height measures it unzoomed.
        { "sort column at zoom 2: 20 points at the zoom", true, false, 2, 0, 80 },
        // textPad = trunc(2 + 2) = 4, CBSize 18: the caption starts at 4 + 18 + 2.
        { "check-all box", false, true, 1, 24, 78 },
        { "check-all box at zoom 2", false, true, 2, 24, 78 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case, so neither a sort column nor a cached size carries over from
        // the case before.
        HeaderGrid h;
        auto col = h.column(1);
        if (c.sortColumn) {
            h.grid->sorting.mSortColumn = SourceColumn(1);
            col->SortDirection = SortDirections::Ascending;
        }
        col->Type = c.checkAll ? CellTypes::CheckBox : CellTypes::Default;
        col->HasCheckAllCheckBox = c.checkAll;
        // Values no case expects, so the checks below fail if the event is not raised at all.
        double seenX = -1, seenWidth = -1;
        int seenColumn = -1;
        h.grid->HeadingTextPaint = [&](Graphics&, int column, double& x, double, double& width) {
            seenColumn = column;
            seenX = x;
            seenWidth = width;
            // False leaves the drawing of the caption to the grid; the handler just records what
            // it was offered.
            return false;
        };
        // The cell is drawn at its scaled size while the event's numbers stay unscaled: at zoom 2
        // the picture is 200 by 48, yet the sort column's caption still has 80 to itself.
        h.cell(1, int(100 * c.scale), int(24 * c.scale), c.scale, QStringLiteral("M"));
        EXPECT_EQ(seenColumn, 1);
        EXPECT_DOUBLE_EQ(seenX, c.x);
        EXPECT_DOUBLE_EQ(seenWidth, c.width);
        // The box size is kept at the scale, 18 at zoom 1 and 36 at zoom 2, also for the columns
        // without a check box.
        EXPECT_EQ(h.grid->layoutCache.CBSize, int(18 * c.scale));
    }
}

TEST(HeaderCell, CaptionFollowsItsAlignmentsAndTheTextEvent)
{
    HeaderGrid h;
    // Ranges for the middle of the caption in a cell 200 wide; they are wide enough not to depend
    // on the exact width of the font's letters.
    struct Case {
        Alignments alignment;
        int minCentre, maxCentre;
    } cases[] = {
        { Alignments::Default, 0, 50 }, { Alignments::Left, 0, 50 }, { Alignments::Center, 90, 110 },
        { Alignments::Right, 150, 200 }, { Alignments::Decimal, 0, 50 }, // taken as Default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        h.column(0)->HeadingAlignment = c.alignment;
        const QRect ink = inkWhere(h.cell(0, 200, 30, 1, QStringLiteral("MMM"))->image(), darkInk);
        // Without ink the box is null and its centre lies about 0, which the ranges starting at 0
        // could accept.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.center().x(), c.minCentre);
        EXPECT_LE(ink.center().x(), c.maxCentre);
    }
    // Vertically: Default and Decimal are Middle, between Top and Bottom.
    auto verticalCentre = [&](Alignments vertical) {
        h.column(0)->HeadingVerticalAlignment = vertical;
        return inkWhere(h.cell(0, 200, 40, 1, QStringLiteral("MMM"))->image(), darkInk).center().y();
    };
    // The explicit Middle is the reference for the others, so no pixel position that depends on
    // the font is written down. Top and Bottom must each lie more than 5 pixels from it in a cell
    // 40 high.
    const int middle = verticalCentre(Alignments::Middle);
    EXPECT_EQ(verticalCentre(Alignments::Default), middle);
    EXPECT_EQ(verticalCentre(Alignments::Decimal), middle);
    EXPECT_LT(verticalCentre(Alignments::Top), middle - 5);
    EXPECT_GT(verticalCentre(Alignments::Bottom), middle + 5);
    h.column(0)->HeadingVerticalAlignment = Alignments::Default;

    // A handler that moves the caption and returns False moves the default caption; True draws none.
    h.column(0)->HeadingAlignment = Alignments::Left;
    // x arrives by reference and is read back after the handler returns False. Left alignment
    // would otherwise put the ink near the left edge, so ink starting at 100 or later shows that
    // the new x was used.
    h.grid->HeadingTextPaint = [](Graphics&, int, double& x, double, double&) {
        x = 100;
        return false;
    };
    EXPECT_GE(inkWhere(h.cell(0, 200, 30, 1, QStringLiteral("MMM"))->image(), darkInk).left(), 100);
    h.grid->HeadingTextPaint = [](Graphics&, int, double&, double, double&) { return true; };
    // Column 0 is not the sort column here and its background is white, so the caption is the one
    // thing that could leave dark ink.
    EXPECT_TRUE(inkWhere(h.cell(0, 200, 30, 1, QStringLiteral("MMM"))->image(), darkInk).isEmpty());
}

TEST(HeaderCell, SortTriangleAtEachDirectionAndZoom)
{
    struct Case {
        SortDirections direction;
        double zoom;
        bool pointsUp;
    } cases[] = {
        { SortDirections::Ascending, 1, true },
        { SortDirections::Descending, 1, false },
        // No direction of its own: the rows are sorted ascending, and so says the heading.
        { SortDirections::None, 1, true },
        { SortDirections::Ascending, 2, true },
        { SortDirections::Descending, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " at " << c.zoom);
        HeaderGrid h;
        // The grid's own zoom is set as well as the scale handed to the cell below, so both agree
        // on the size of the triangle.
        h.zoom(c.zoom);
        h.grid->sorting.mSortColumn = SourceColumn(0);
        h.column(0)->SortDirection = c.direction;
        const int width = int(100 * c.zoom), height = int(24 * c.zoom);
        // The caption is left empty, which makes the triangle the cell's sole dark ink and its box
        // the box of the triangle.
        const QImage image = h.cell(0, width, height, c.zoom)->image();
        const QRect ink = inkWhere(image, darkInk);
        // s = 5 x zoom: 1.2 s wide, s high, its left corner 2 s from the right edge, centred.
        const double s = 5 * c.zoom;
        ASSERT_FALSE(ink.isEmpty());
        // At zoom 1, s is 5 and the triangle starts at 100 - 10 = 90, 6 wide and 5 high; at zoom
        // 2, s is 10 and it starts at 200 - 20 = 180, 12 wide and 10 high. The tolerances allow
        // for partly covered edge pixels.
        EXPECT_NEAR(ink.left(), width - 2 * s, 1);
        EXPECT_NEAR(ink.width(), 1.2 * s, 1.5);
        EXPECT_NEAR(ink.height(), s, 1.5);
        EXPECT_NEAR(ink.center().y(), height / 2.0, 1.5);
        const auto [top, bottom] = topAndBottomWidths(image, ink);
        // Narrow at the top means pointing up. Comparing the two widths holds at both zooms, where
        // the exact widths differ.
        EXPECT_EQ(top < bottom, c.pointsUp);
    }
}

TEST(HeaderCell, NoTriangleForAnUnsortableColumnOrWithThePlatformIndicators)
{
    HeaderGrid h;
    h.grid->sorting.mSortColumn = SourceColumn(0);
    h.column(0)->SortDirection = SortDirections::Ascending;
    int raised = 0;
    // Counts the calls and answers False, so a triangle that was about to be drawn would still
    // appear and be found by the ink check.
    h.grid->SortIndicatorPaint = [&](Graphics&, Rect&, int, bool&) { return ++raised, false; };

    // The column stays the sort column with a direction set; its heading type alone must keep both
    // the triangle and the event away.
    h.column(0)->HeadingType = SortTypes::NotSortable;
    EXPECT_TRUE(inkWhere(h.cell(0, 100, 24)->image(), darkInk).isEmpty());
    h.column(0)->HeadingType = SortTypes::Sortable;
    EXPECT_EQ(raised, 0);

    // The platform's indicator: drawn with the background, no event, no rectangle; it points each way.
    h.grid->header.mUsesSystemSortIndicators = true;
    Picture scratch(10, 10);
    // Called directly with a usable rectangle and an ascending order, it still answers false,
    // because the platform's indicators are on.
    EXPECT_FALSE(h.grid->Render_SortTriangle(scratch.Graphics(), true, Rect(0, 0, 10, 10), 0));
    const QImage up = h.cell(0, 100, 24)->image();
    h.column(0)->SortDirection = SortDirections::Descending;
    const QImage down = h.cell(0, 100, 24)->image();
    EXPECT_EQ(raised, 0);
    // A looser test than darkInk, which wants lightness below 100: the platform's style picks this
    // indicator's colour, and it may be paler.
    const QRect ink = inkWhere(up, [](QColor c) { return c.alpha() > 100 && c.lightness() < 200; });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), 50);
    // The two pictures differ in nothing but the sort direction, so a difference between them is
    // the indicator turning round.
    EXPECT_NE(up, down);
}

TEST(HeaderCell, SortIndicatorEventMayFlipMoveOrReplaceTheTriangle)
{
    HeaderGrid h;
    h.grid->sorting.mSortColumn = SourceColumn(0);
    h.column(0)->SortDirection = SortDirections::Ascending;
    int column = -1;
    // The rectangle and the direction are references. With False returned, the grid draws its own
    // triangle from whatever the handler left in them, here 12 by 10 at (10, 4), far from its
    // usual place at the right edge.
    h.grid->SortIndicatorPaint = [&](Graphics&, Rect& r, int c, bool& ascending) {
        column = c;
        ascending = false;
        r = Rect(10, 4, 12, 10);
        return false;
    };
    const QImage image = h.cell(0, 100, 24)->image();
    EXPECT_EQ(column, 0);
    const QRect ink = inkWhere(image, darkInk);
    EXPECT_NEAR(ink.left(), 10, 1);
    EXPECT_NEAR(ink.top(), 4, 1);
    EXPECT_NEAR(ink.width(), 12, 1.5);
    const auto [top, bottom] = topAndBottomWidths(image, ink);
    EXPECT_GT(top, bottom); // flipped: pointing down

    // True says the handler has done the drawing, so the grid adds no triangle of its own.
    h.grid->SortIndicatorPaint = [](Graphics&, Rect&, int, bool&) { return true; };
    EXPECT_TRUE(inkWhere(h.cell(0, 100, 24)->image(), darkInk).isEmpty());
}

TEST(HeaderCell, PressedWhileThePointerStaysOverTheHeading)
{
    HeaderGrid h;
    // Stands in for the real pointer. Drawing a cell looks up the pointer's position, so each case
    // sets it before it draws.
    FakeInput input;
    // With the background at this low alpha, the check for alpha 255 below shows that a pressed
    // flat cell is painted opaque all the same.
    h.grid->header.iHeadingBGAlpha = 30;
    auto pointAt
        = [&](int x, int y) { input.state.globalPosition = h.view.window.mapToGlobal(QPointF(x, y)); };
    // Draws column 1 without a caption and takes its middle pixel, which shows nothing but the
    // background.
    auto fill = [&] { return h.cell(1, 100, 24)->image().pixelColor(50, 12); };

    // Columns are 100 pixels wide and the heading 24 high, so column 1 covers x from 100 up to
    // 200: x = 100 belongs to it, while x = 250 is column 2 and y = 40 is among the rows.
    struct Case {
        const char* name;
        int x, y;
        bool pressed;
    } cases[] = {
        { "over the column", 150, 10, true },
        { "at its left edge", 100, 10, true },
        { "over another column", 250, 10, false },
        { "below the heading", 150, 40, false },
    };
    for (bool flat : { true, false }) {
        h.grid->header.miFlatHeader = flat;
        // With no heading held down, this gives the resting colour. It is taken anew for each
        // look, as flat and raised backgrounds differ.
        h.grid->columnDrag.LastHeadingColumnMouseDown = -1;
        const QColor rest = fill();
        // The button stays down on column 1 for all the cases; just the pointer moves, and the
        // pressed look must come and go with it.
        h.grid->columnDrag.LastHeadingColumnMouseDown = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (flat ? " flat" : " raised"));
            pointAt(c.x, c.y);
            const QColor seen = fill();
            if (!c.pressed) {
                EXPECT_EQ(seen, rest);
                continue;
            }
            // Both looks must darken by more than 0.05 in value. The flat one is held to a drop of
            // 0.2, so a resting value of 1.0 becomes 0.8.
            EXPECT_LT(seen.valueF(), rest.valueF() - 0.05);
            if (flat) {
                EXPECT_NEAR(seen.valueF(), rest.valueF() - 0.2, 0.01);
                EXPECT_EQ(seen.alpha(), 255);
            }
        }
    }
}

TEST(HeaderCell, BackgroundLooksAtEveryHeight)
{
    HeaderGrid h;
    h.grid->header.miFlatHeader = false;
    h.grid->colours.miHeadingBGColor = Color(0x4080C0u);
    h.grid->colours.miHeadingSelectedBGColor = Color(0xC04040u);
    h.grid->header.mColorIzedHeader = true;
    h.grid->sorting.mSortColumn = SourceColumn(1);
    h.column(1)->SortDirection = SortDirections::Descending;
    // The smallest heights draw a band without dividing by their height.
    for (int height : { 0, 1, 2 }) {
        // Column 0 has the ordinary heading colour and column 1, the sort column, the selected
        // one, so each height is tried with both.
        for (int column : { 0, 1 }) {
            SCOPED_TRACE(testing::Message() << "height " << height << " column " << column);
            // The picture is 3 high whatever height the cell is given, so height 0 still has
            // something to draw into. There the call merely has to return; from height 1 on, the
            // top row must be painted.
            Picture picture(100, 3);
            h.grid->Render_HeaderCell(
                picture.Graphics(), QString(), column, 0, 100, height, 1, false, true, -1, false);
            if (height > 0) {
                EXPECT_GT(picture.image().pixelColor(50, 0).alpha(), 0);
            }
        }
    }

    // Raised, the sort column's own colour, flat: three looks.
    const QColor raised = h.cell(0, 100, 24)->image().pixelColor(50, 12);
    const QColor selected = h.cell(1, 100, 24)->image().pixelColor(50, 12);
    // For the raised cells it is enough which channel is stronger: red in 0xC04040, blue in
    // 0x4080C0. The flat cell further down must match its colour exactly.
    EXPECT_GT(selected.red(), selected.blue());
    EXPECT_GT(raised.blue(), raised.red());
    h.grid->header.miFlatHeader = true;
    EXPECT_EQ(h.cell(0, 100, 24)->image().pixelColor(50, 12), QColor(0x40, 0x80, 0xC0));

    // The last column of a raised heading also paints the stretch right of it; a flat one does not.
    auto stretch = [&] {
        // Column 2 is the last of three. Its cell ends at 100, so the pixel at 200 lies well
        // outside it and stays transparent unless the stretch is painted too.
        Picture picture(300, 24);
        h.grid->Render_HeaderCell(picture.Graphics(), QString(), 2, 0, 100, 24, 1, false, true, -1, false);
        return picture.image().pixelColor(200, 12).alpha();
    };
    EXPECT_EQ(stretch(), 0);
    h.grid->header.miFlatHeader = false;
    EXPECT_GT(stretch(), 0);
}

TEST(HeaderCell, PaintEventsReplaceOnlyTheirOwnPart)
{
    HeaderGrid h;
    auto col = h.column(0);
    col->Type = CellTypes::CheckBox;
    col->HasCheckAllCheckBox = true;
    // Starts at -2 because -1 is a column the event really passes, for the stretch after the last
    // column.
    int backgroundColumn = -2, backgroundWidth = 0;
    h.grid->HeadingBackGroundPaint = [&](Graphics& g, int column, int, int width) {
        backgroundColumn = column;
        backgroundWidth = width;
        // A small red mark in the corner, then True. Its colour proves that the handler's drawing
        // reaches the picture, and the rest of the cell shows whether the grid painted a
        // background after all.
        g.DrawingColor(Color(0xFF0000u));
        g.FillRectangle(0, 0, 5, 5);
        return true;
    };
    h.grid->HeadingTextPaint = [](Graphics&, int, double&, double, double&) { return true; };
    const QImage image = h.cell(0, 100, 24, 1, QStringLiteral("MMM"))->image();
    EXPECT_EQ(backgroundColumn, 0);
    // One more than the cell's width of 100.
    EXPECT_EQ(backgroundWidth, 101);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 12).alpha(), 0); // no standard background
    // The caption is the handler's, the check-all box still the grid's.
    const Rect box = h.grid->Calculate_CheckAllBoxRect(0, 24, 1);
    // Looks for any fairly opaque pixel instead of dark ink, as the box may be drawn in light
    // colours. With the background suppressed, nothing else would fill this area.
    EXPECT_FALSE(inkWhere(
        image, [](QColor c) { return c.alpha() > 100; },
        QRect(int(box.Left()), int(box.Top()), int(box.Width()), int(box.Height())))
                     .isEmpty());
    // The strip starts at 30, right of the box and close to where the caption would begin at 24,
    // so the letters of a default caption would show in it.
    EXPECT_TRUE(inkWhere(image, darkInk, QRect(30, 0, 70, 24)).isEmpty());

    // The stretch right of the last column raises the event too, with column -1.
    h.cell(-1, 50, 24);
    // The variable still held 0 from the drawing above, so -1 can come from this last call alone.
    EXPECT_EQ(backgroundColumn, -1);
}
