// Header segments: which cells a stretch of the heading shows and where, the filler after the last
// column, the flat heading's border line, the picture's height limits; the hover column's help tag.
#include "HeaderFixture.h"

#include <gtest/gtest.h>

namespace {
// Columns 0, 1 and 2 in red, green and blue, without captions; the filler keeps the heading's white.
void colourColumns(HeaderGrid& h)
{
    // Pure colours that colourAt can match exactly. The captions are emptied so that no letter
    // lies under a probed pixel.
    const Color colours[] = { Color(0xFF0000u), Color(0x00FF00u), Color(0x0000FFu) };
    for (int i = 0; i < 3; ++i) {
        h.column(i)->HeadingBGColor(colours[i]);
        h.column(i)->Heading = QString();
    }
}

// Names the colour of one pixel in row 10, well above the bottom row where a border line may run.
// A shaded or blended pixel gives '?', which no probe expects, so it fails instead of passing for
// a near colour.
char colourAt(const QImage& image, int x)
{
    const QColor c = image.pixelColor(x, 10);
    if (c == QColor(Qt::red))
        return 'r';
    if (c == QColor(Qt::green))
        return 'g';
    if (c == QColor(Qt::blue))
        return 'b';
    if (c == QColor(Qt::white))
        return 'w';
    return '?';
}
} // namespace

TEST(HeaderSegment, StretchShowsTheCellsThatMeetItAndAFillerAfterTheLast)
{
    // Probes count from the left of the picture, so a place in the heading is found at its x less
    // the start. With a start of 50, column 1 begins at 100 - 50 = 50; with a start of 250, the
    // columns end at 300 - 250 = 50 and the filler follows.
    struct Case {
        const char* name;
        double start, width;
        std::vector<std::pair<int, char>> probes; // x in the picture, colour
    } cases[] = {
        { "the whole heading", 0, 300,
            { { 0, 'r' }, { 99, 'r' }, { 100, 'g' }, { 250, 'b' }, { 299, 'b' } } },
        { "a column starting left of the stretch", 50, 100,
            { { 0, 'r' }, { 49, 'r' }, { 50, 'g' }, { 99, 'g' } } },
        { "past the last column", 250, 100, { { 0, 'b' }, { 49, 'b' }, { 50, 'w' }, { 99, 'w' } } },
        { "entirely right of the columns", 400, 100, { { 0, 'w' }, { 99, 'w' } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderGrid h;
        colourColumns(h);
        const auto picture = h.grid->Render_HeaderSeg(c.start, c.width);
        EXPECT_EQ(picture->Width(), int(c.width));
        EXPECT_EQ(picture->Height(), 24);
        for (const auto& [x, colour] : c.probes)
            EXPECT_EQ(colourAt(picture->image(), x), colour) << "at " << x;
    }
}

TEST(HeaderSegment, HiddenColumnsAndNoColumns)
{
    {
        // A hidden column draws nothing; the filler starts after the last column met.
        HeaderGrid h;
        colourColumns(h);
        h.grid->iColumnHiddenAssign(2, true);
        // The columns' places are computed again after the hiding, since colx is read below.
        h.grid->Calculate_ColumnWidths();
        const QImage image = h.grid->Render_HeaderSeg(0, 400)->image();
        // Where column 2 would begin, which is where column 1 ends. The pixels 5 to either side
        // must be green before it and filler after it.
        const double end = h.grid->layoutCache.colx[2];
        for (int x = 0; x < 400; x += 10)
            EXPECT_NE(colourAt(image, x), 'b') << x;
        EXPECT_EQ(colourAt(image, int(end) + 5), 'w');
        EXPECT_EQ(colourAt(image, int(end) - 5), 'g');
    }
    // Without columns there is no last column to start from, and the filler covers the whole
    // stretch.
    HeaderGrid empty(300, 200, 0);
    empty.grid->Calculate_ColumnWidths();
    const QImage image = empty.grid->Render_HeaderSeg(0, 300)->image();
    EXPECT_EQ(colourAt(image, 0), 'w');
    EXPECT_EQ(colourAt(image, 299), 'w');
}

TEST(HeaderSegment, FlatHeadingInABorderedControlEndsWithTheBorderLine)
{
    HeaderGrid h;
    // No column has a colour of its own here, so green in the picture can come from the border
    // alone.
    h.grid->BorderColor(Color(0x00FF00u));
    for (bool flat : { true, false }) {
        for (bool border : { true, false }) {
            SCOPED_TRACE(testing::Message() << "flat " << flat << " border " << border);
            h.grid->header.miFlatHeader = flat;
            h.grid->HasBorder(border);
            const QImage image = h.grid->Render_HeaderSeg(0, 300)->image();
            // Row 23 is the last of the 24. All four combinations are tried, and the line must
            // appear in just one of them.
            EXPECT_EQ(image.pixelColor(150, 23) == QColor(Qt::green), flat && border);
        }
    }
}

TEST(HeaderSegment, PictureHeightHeldBetweenOneAnd32000)
{
    HeaderGrid h;
    h.grid->header.miHeadingHeight = 40000;
    // The measured heading space is cached. As the height is set directly in the field, -1 is
    // needed to have it measured again; otherwise the earlier height would be used.
    h.grid->layoutCache.headingspace = -1;
    // A stretch 4 wide keeps this very tall picture small in memory.
    EXPECT_EQ(h.grid->Render_HeaderSeg(0, 4)->Height(), 32000);
    h.grid->header.miHeadingHeight = 0;
    h.grid->layoutCache.headingspace = -1;
    EXPECT_EQ(h.grid->Render_HeaderSeg(0, 4)->Height(), 1);
    // A width of 0.5 would truncate to 0; it is held at 1 like the height.
    EXPECT_EQ(h.grid->Render_HeaderSeg(0, 0.5)->Width(), 1);
}

TEST(HeaderSegment, HoverColumnShowsItsHelpTag)
{
    HeaderGrid h;
    h.column(1)->HeadingHelpTag = QStringLiteral("Second");
    EXPECT_EQ(h.grid->HeaderHoverColumn(), -1);
    h.grid->HeaderHoverColumn(1);
    EXPECT_EQ(h.grid->HeaderHoverColumn(), 1);
    EXPECT_EQ(h.grid->toolTip(), QStringLiteral("Second"));
    // The same column again changes nothing, even a tool tip set since.
    h.grid->setToolTip(QStringLiteral("cell"));
    h.grid->HeaderHoverColumn(1);
    EXPECT_EQ(h.grid->toolTip(), QStringLiteral("cell"));
    // Columns run from 0 to 2, so 3 is the first index past the end, 7 lies far beyond it, and -1
    // means no column.
    for (int outside : { 3, 7, -1 }) {
        // Going back to column 1 first makes each outside value a real change, since a column that
        // is already current is ignored. On the first round column 1 is still current and sets no
        // tool tip, which is why the next line puts the text there by hand.
        h.grid->HeaderHoverColumn(1);
        h.grid->setToolTip(QStringLiteral("Second"));
        h.grid->HeaderHoverColumn(outside);
        EXPECT_EQ(h.grid->toolTip(), QString()) << outside;
    }
}
