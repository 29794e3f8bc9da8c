// The cell background: the caller's colour over the cell and its row band, the host's paint event in its
// place, and the platform's list colours while the grid takes its colours from the system.
#include "CellPaintFixture.h"

#include <QColor>

namespace {
struct CellBackground : CellPaint {
    // Paints the background of (row, column) into a 60 x 60 picture on paper: a cell of 40 x height at
    // 10, 10 in a row band of rowHeight.
    QImage paint(int row, int column, int height, int rowHeight, Color color, bool printing = false)
    {
        Picture picture(60, 60);
        Graphics& paper = picture.Graphics();
        paper.DrawingColor(kPaper);
        paper.FillRectangle(0, 0, 60, 60);
        g.Render_CellBG(paper, 10, 10, row, column, 40, height, rowHeight, color, printing);
        return keepTestImage(picture.image());
    }
    // The platform colours made distinct, and switched on.
    void platformColours()
    {
        ColourSettings& c = g.colours;
        c.mUsesSystemColors = true;
        c.mojaveControlBackgroundColor = QColor(10, 20, 30);
        c.mojaveAlternatingContentColor = { QColor(40, 50, 60), QColor(70, 80, 90) };
        c.MojaveSelectedRowColor = QColor(100, 110, 120);
        c.MojaveSelectedRowColorDisabled = QColor(130, 140, 150);
    }
};

QRgb rgb(const QColor& c)
{
    return c.rgb();
}
} // namespace

TEST_F(CellBackground, CallersColourCoversTheCellAndTheRowBand)
{
    // Probes at y 12 (in both), 25 (below a row band of 10) and 35 (below a cell of 20, in a band of 30);
    // the red's coverage shows as the green taken from the paper.
    struct Case {
        const char* name;
        int height, rowHeight;
        Color color;
        int at12, at25, at35;
    } cases[] = {
        { "cell taller than its row", 20, 10, kRed, 255, 255, 0 },
        { "cell shorter than its row", 20, 30, kRed, 255, 255, 255 },
        { "fully transparent colour", 20, 10, Color(0xFFFF0000u), 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paint(0, 0, c.height, c.rowHeight, c.color);
        const auto coverage = [&](int y) { return 255 - qGreen(image.pixel(30, y)); };
        EXPECT_EQ(coverage(12), c.at12);
        EXPECT_EQ(coverage(25), c.at25);
        EXPECT_EQ(coverage(35), c.at35);
    }

    // A translucent colour over a cell taller than its band lies twice in the band.
    const QImage twice = paint(0, 0, 20, 10, Color(0x80FF0000u), false);
    const int inBand = 255 - qGreen(twice.pixel(30, 12)), belowBand = 255 - qGreen(twice.pixel(30, 25));
    EXPECT_GT(belowBand, 100);
    EXPECT_GT(inBand, belowBand + 30);
}

TEST_F(CellBackground, WidthZeroDoesNothingAtAll)
{
    int raised = 0;
    g.CellBackgroundPaint = [&](Graphics&, int, int) { return ++raised, false; };
    Picture picture(20, 20);
    Graphics& paper = picture.Graphics();
    paper.DrawingColor(kText);
    g.Render_CellBG(paper, 0, 0, 0, 0, 0, 20, 20, kRed, false);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(paper.DrawingColor(), kText);
    EXPECT_EQ(qAlpha(picture.image().pixel(0, 0)), 0);
}

TEST_F(CellBackground, HostPaintsInPlaceOfTheFillOnAClipOfTheCell)
{
    // Columns by insertion order, the second shown first: the host hears the public column.
    source().MoveColumn(1, 0);
    g.settings.iAccessColumnsByInsertionOrder = true;
    std::vector<std::pair<int, int>> heard;
    bool painted = true;
    g.CellBackgroundPaint = [&](Graphics& clip, int row, int column) {
        heard.emplace_back(row, column);
        EXPECT_FALSE(clip.AntiAliased());
        EXPECT_EQ(clip.Width(), 40);
        clip.DrawingColor(kHighlight);
        clip.FillRectangle(0, 0, 5, 5);
        return painted;
    };
    Picture picture(60, 60);
    Graphics& paper = picture.Graphics();
    g.Render_CellBG(paper, 10, 10, 2, 0, 40, 20, 20, kRed, false);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>> { { 2, 1 } }));
    EXPECT_EQ(paper.DrawingColor(), kRed);
    const QImage handled = picture.image();
    EXPECT_EQ(handled.pixel(10, 10), rgb(QColor(0, 0, 255)));
    EXPECT_EQ(qAlpha(handled.pixel(30, 20)), 0) << "nothing else is filled";

    painted = false;
    EXPECT_EQ(paint(2, 0, 20, 20, kRed).pixel(30, 20), rgb(QColor(255, 0, 0)));
}

TEST_F(CellBackground, PlatformColoursWhileTheGridTakesTheSystemsColours)
{
    platformColours();
    const QRgb control = rgb(QColor(10, 20, 30)), first = rgb(QColor(40, 50, 60)), second = rgb(QColor(70, 80, 90));
    const QRgb selectedFocused = rgb(QColor(100, 110, 120)), selectedUnfocused = rgb(QColor(130, 140, 150));
    const QRgb caller = rgb(QColor(255, 0, 0));
    struct Case {
        const char* name;
        int row;
        bool selected, themeHighlight, alternating, active, ownColour, printing;
        QRgb expected;
    } cases[] = {
        { "plain", 1, false, false, false, true, false, false, control },
        { "alternating, first colour", 2, false, false, true, true, false, false, first },
        { "alternating, second colour", 1, false, false, true, true, false, false, second },
        { "selected, focused", 0, true, true, false, true, false, false, selectedFocused },
        { "selected, not focused", 0, true, true, false, false, false, false, selectedUnfocused },
        { "selected without the theme's highlight", 0, true, false, false, true, false, false, caller },
        { "own background colour", 3, false, false, false, true, true, false, caller },
        { "printing", 1, false, false, false, true, false, true, caller },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source().ClearSelections(false);
        source().Selected(c.row, c.selected);
        g.colours.mUsesThemeHighlightColor = c.themeHighlight;
        g.settings.miUsesAlternatingRowColors = c.alternating;
        if (c.active)
            g.isActive(true);
        else
            deactivate();
        if (c.ownColour)
            source().CellBackgroundColor(c.row, 0, Color(0x00123456u));
        const QImage image = paint(c.row, 0, 20, 30, kRed, c.printing);
        EXPECT_EQ(image.pixel(30, 20), c.expected);
        // The platform's colour fills the cell alone, the caller's the row band too.
        EXPECT_EQ(qGreen(image.pixel(30, 35)) == 255, c.expected != caller);
    }
}
