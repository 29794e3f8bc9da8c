// Cell appearance through the engine: each getter's fall-back chain from the cell to the grid's
// default, what each setter redraws, and the column the fall-backs read when columns are reordered.
#include "ListColumn.h"
#include "ModelFixture.h"

namespace {

using CellAppearance = ModelGrid;
using Alignments = tbTabulonInternals::Alignments;
using TextWrapModes = tbTabulonInternals::TextWrapModes;
using CellTypes = tbTabulonInternals::CellTypes;

// Levels are set from the grid inwards and read back after every step, so a getter that skipped a
// level or let an outer one win fails at that step.
TEST_F(CellAppearance, AlignmentsFallBackToTheColumnThenTheGrid)
{
    EXPECT_EQ(g.iCellAlignment(0, 0), Alignments::Left);
    ds().Column(0)->Alignment = Alignments::Right;
    EXPECT_EQ(g.iCellAlignment(0, 0), Alignments::Right);
    g.iCellAlignment(0, 0, Alignments::Center);
    EXPECT_EQ(g.iCellAlignment(0, 0), Alignments::Center);
    // Row 1 has no alignment of its own, so it still follows the column; the write to row 0 stayed
    // in its cell.
    EXPECT_EQ(g.iCellAlignment(1, 0), Alignments::Right);

    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Middle);
    // Default at grid level is not handed on: the vertical getter turns it into Middle, unlike the
    // wrap mode getter, which returns it as it is.
    g.settings.mVerticalAlignment = Alignments::Default;
    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Middle);
    g.settings.mVerticalAlignment = Alignments::Bottom;
    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Bottom);
    ds().Column(1)->VerticalAlignment = Alignments::Top;
    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Top);
    // Middle is also the answer when nothing is set, but the column now says Top, so here it can
    // only come from the cell.
    g.iCellVerticalAlignment(0, 1, Alignments::Middle);
    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Middle);
}

TEST_F(CellAppearance, WrapModeAndTypeFallBackToTheColumn)
{
    EXPECT_EQ(g.iCellTextWrapMode(0, 0), TextWrapModes::Truncate);
    g.settings.miTextWrapMode = TextWrapModes::Default; // answered unchanged
    EXPECT_EQ(g.iCellTextWrapMode(0, 0), TextWrapModes::Default);
    ds().Column(0)->TextWrapMode = TextWrapModes::Wrap;
    EXPECT_EQ(g.iCellTextWrapMode(0, 0), TextWrapModes::Wrap);
    g.iCellTextWrapMode(0, 0, TextWrapModes::Character);
    EXPECT_EQ(g.iCellTextWrapMode(0, 0), TextWrapModes::Character);

    EXPECT_EQ(g.iCellType(0, 2), CellTypes::Default);
    ds().ColumnType(2, CellTypes::Editable);
    EXPECT_EQ(g.iCellType(0, 2), CellTypes::Editable);
    g.iCellType(0, 2, CellTypes::Password);
    EXPECT_EQ(g.iCellType(0, 2), CellTypes::Password);
    // Row 1 shows that typing one cell left the column's type alone; the effective type follows
    // the same chain for both rows.
    EXPECT_EQ(g.iCellType(1, 2), CellTypes::Editable);
    EXPECT_EQ(g.EffectiveCellType(0, 2), CellTypes::Password);
    EXPECT_EQ(g.EffectiveCellType(1, 2), CellTypes::Editable);
}

TEST_F(CellAppearance, TextStyleFallsBackToTheRowThenTheGrid)
{
    // Unset at every level, and a grid colour that is unset too: black.
    g.colours.SystemColorsDict.insert(QStringLiteral("TextColor"), Colors::Unset);
    EXPECT_EQ(g.iCellTextColor(0, 0), Colors::Black);
    g.colours.SystemColorsDict.insert(QStringLiteral("TextColor"), Color(0x00112233u));
    EXPECT_EQ(g.iCellTextColor(0, 0), Color(0x00112233u));
    // For the text colour the level between cell and grid is the row, not the column.
    ds().RowTextColor(0, Color(0x00AA0000u));
    EXPECT_EQ(g.iCellTextColor(0, 0), Color(0x00AA0000u));
    g.iCellTextColor(0, 0, Color(0x0000BB00u));
    EXPECT_EQ(g.iCellTextColor(0, 0), Color(0x0000BB00u));

    EXPECT_EQ(g.iCellFont(0, 0), QStringLiteral("System"));
    g.iCellFont(0, 0, QStringLiteral("Courier"));
    EXPECT_EQ(g.iCellFont(0, 0), QStringLiteral("Courier"));

    // The grid's size has a fraction and the getter cuts it off: 12.9 reads as 12, not 13.
    g.settings.mFontSize = 12.9;
    EXPECT_EQ(g.iCellFontSize(0, 0), 12);
    g.iCellFontSize(0, 0, 20);
    EXPECT_EQ(g.iCellFontSize(0, 0), 20);
}

TEST_F(CellAppearance, TheGridsBoldAndItalicWinOverTheCells)
{
    // Bold goes to column 0 and italic to column 1, so that a getter reading the wrong flag or the
    // wrong cell shows up.
    g.iCellBold(0, 0, true);
    g.iCellItalic(0, 1, true);
    EXPECT_TRUE(g.iCellBold(0, 0));
    EXPECT_FALSE(g.iCellBold(0, 1));
    EXPECT_TRUE(g.iCellItalic(0, 1));
    g.settings.mTextBold = true;
    g.settings.mTextItalic = true;
    // The cells are set back to false first; left at true, the two checks below would pass without
    // the grid's flags.
    g.iCellBold(0, 0, false);
    g.iCellItalic(0, 1, false);
    EXPECT_TRUE(g.iCellBold(0, 0));
    EXPECT_TRUE(g.iCellItalic(0, 1));
}

TEST_F(CellAppearance, BackgroundFallsBackToTheRowsAndHighlightsTheDropFolder)
{
    EXPECT_EQ(g.iCellBackgroundColor(2, 0), g.RowBGColor(2));
    ds().RowBackgroundColor(2, Color(0x00010203u));
    // Read in column 1, which gets no colour of its own, while column 0 is given one next.
    EXPECT_EQ(g.iCellBackgroundColor(2, 1), Color(0x00010203u));
    g.iCellBackgroundColor(2, 0, Color(0x00FF0000u));
    EXPECT_EQ(g.iCellBackgroundColor(2, 0), Color(0x00FF0000u));

    // While a drag would drop into row 2, its cells show the highlight, whatever their own colours.
    g.ParentForDrag(2);
    EXPECT_EQ(g.iCellBackgroundColor(2, 0), g.iListHighlightColor());
    EXPECT_EQ(g.iCellBackgroundColor(2, 1), g.iListHighlightColor());
    EXPECT_EQ(g.iCellBackgroundColor(3, 0), g.RowBGColor(3));
    // Ending the drop brings the cell's red back: the highlight is chosen when the colour is read
    // and never written over the stored one.
    g.ParentForDrag(-1);
    EXPECT_EQ(g.iCellBackgroundColor(2, 0), Color(0x00FF0000u));
    // No cell lies in row -1; the getter still answers, with whatever the row colour function
    // gives for that row.
    EXPECT_EQ(g.iCellBackgroundColor(-1, 0), g.RowBGColor(-1));
}

TEST_F(CellAppearance, EachSetterAsksForItsOwnRedraw)
{
    // Row means the row is put in the InvalidRows queue; All means every cached row is dropped at
    // once, with nothing queued.
    enum class Redraw { None, Row, All };
    struct Case {
        const char* name;
        std::function<void()> assign;
        Redraw redraw;
    };
    // The cases share one grid and run in order: each "same" case repeats the value written by an
    // earlier one, so it must stay behind it. The "no" cases write Default to row 2, which has
    // nothing set, so nothing changes.
    const std::vector<Case> cases {
        { "alignment", [&] { g.iCellAlignment(1, 0, Alignments::Right); }, Redraw::All },
        { "vertical alignment", [&] { g.iCellVerticalAlignment(1, 0, Alignments::Top); }, Redraw::Row },
        { "same vertical alignment", [&] { g.iCellVerticalAlignment(1, 0, Alignments::Top); }, Redraw::None },
        { "no vertical alignment", [&] { g.iCellVerticalAlignment(2, 0, Alignments::Default); },
            Redraw::None },
        { "wrap mode", [&] { g.iCellTextWrapMode(1, 0, TextWrapModes::Wrap); }, Redraw::Row },
        { "same wrap mode", [&] { g.iCellTextWrapMode(1, 0, TextWrapModes::Wrap); }, Redraw::None },
        { "no wrap mode", [&] { g.iCellTextWrapMode(2, 0, TextWrapModes::Default); }, Redraw::None },
        { "type", [&] { g.iCellType(1, 0, CellTypes::Normal); }, Redraw::Row },
        { "background", [&] { g.iCellBackgroundColor(1, 0, Color(0x00123456u)); }, Redraw::Row },
        { "text colour", [&] { g.iCellTextColor(1, 0, Color(0x00123456u)); }, Redraw::Row },
        { "bold", [&] { g.iCellBold(1, 0, true); }, Redraw::Row },
        { "italic", [&] { g.iCellItalic(1, 0, true); }, Redraw::Row },
        { "font", [&] { g.iCellFont(1, 0, QStringLiteral("Courier")); }, Redraw::Row },
        { "font size", [&] { g.iCellFontSize(1, 0, 30); }, Redraw::Row },
        // A negative column is refused by the alignment setters themselves.
        { "alignment of column -1", [&] { g.iCellAlignment(1, -1, Alignments::Right); }, Redraw::None },
        { "vertical alignment of column -1", [&] { g.iCellVerticalAlignment(1, -1, Alignments::Top); },
            Redraw::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caches are refilled and the queue emptied before every case. Otherwise the rows dropped
        // by the alignment case would still be missing in the next one and make it look like All.
        cacheAll();
        g.maps->InvalidRows.clear();
        c.assign();
        EXPECT_EQ(allDropped(), c.redraw == Redraw::All);
        EXPECT_EQ(queued(1), c.redraw == Redraw::Row);
        // The check before this looks at row 1 alone; the count also rules out that other rows
        // were queued with it.
        EXPECT_EQ(queuedCount(), c.redraw == Redraw::Row ? 1 : 0);
    }
}

// What a person sees: each setter's change shows on the next paint, from the cell's cached row picture
// dropped at once, while the rows around it keep theirs.
TEST(CellAppearanceOnScreen, EachSetterRedrawsItsCellAtOnce)
{
    GridWindow w(300, 260);
    ProbeGrid& g = *w.grid;
    tbDataSource& source = *g.iDataSource;
    source.AddColumn(QStringLiteral("A"));
    source.AddColumn(QStringLiteral("B"));
    for (int row = 0; row < 10; ++row)
        source.AddRow(QStringList { QStringLiteral("Wide text %1").arg(row), QStringLiteral("b") });
    g.iDefaultRowHeight(22);
    w.settle();
    const Color red(0x00FF0000u);
    struct Case {
        const char* name;
        std::function<void(int row)> assign;
    };
    const std::vector<Case> cases {
        { "text colour", [&](int row) { g.iCellTextColor(row, 0, red); } },
        { "bold", [&](int row) { g.iCellBold(row, 0, true); } },
        { "italic", [&](int row) { g.iCellItalic(row, 0, true); } },
        { "font", [&](int row) { g.iCellFont(row, 0, QStringLiteral("DejaVu Serif")); } },
        { "font size", [&](int row) { g.iCellFontSize(row, 0, 20); } },
        { "background", [&](int row) { g.iCellBackgroundColor(row, 0, red); } },
        { "alignment", [&](int row) { g.iCellAlignment(row, 0, Alignments::Right); } },
        { "border", [&](int row) { g.iCellBorderColorAt(row, 0, red); } },
    };
    // The rectangle is in logical units but the grabbed picture in device pixels, so it is scaled
    // first: at a ratio of 2 a row 22 high covers 44 pixels. Rounding outwards keeps partly
    // covered edge pixels in the copy.
    const auto cellImage = [&](const QImage& shot, int row, int column) {
        const TarvoGeometry::DoubleRect r = g.Calculate_RectFromCell(row, column, false, true);
        const qreal ratio = shot.devicePixelRatio();
        return shot.copy(QRectF(r.left() * ratio, r.top() * ratio, r.width() * ratio, r.height() * ratio)
                             .toAlignedRect());
    };
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[std::size_t(i)].name);
        // Every case gets a fresh row, so no earlier change can hide its effect. Eight cases use
        // rows 1 to 8 and the last compares with row 9, the final one; a further case needs a
        // further row in the source.
        const int row = i + 1;
        w.pass();
        const QImage before = g.grab().toImage();
        cases[std::size_t(i)].assign(row);
        // No refresh pass is run between the setter and this grab, so the change has to show
        // through the setter's own invalidation.
        const QImage after = keepTestImage(g.grab().toImage());
        EXPECT_NE(cellImage(before, row, 0), cellImage(after, row, 0));
        // The row below is compared in column 1, which no case writes to.
        EXPECT_EQ(cellImage(before, row + 1, 1), cellImage(after, row + 1, 1));
    }
}

// Parameter: public columns are numbered by insertion order.
struct CellAppearanceMapping : ModelGrid, ::testing::WithParamInterface<bool> { };

TEST_P(CellAppearanceMapping, FallBacksReadTheCellsOwnColumn)
{
    showSecondFirst(GetParam());
    // With numbering by insertion order, public column 1 is the one moved to position 0; without
    // it, public numbers are positions and it is simply 1. A getter that forgot the translation
    // would pass the second run and fail the first.
    const int shown = GetParam() ? 0 : 1; // where public column 1 lies
    ds().Column(shown)->Alignment = Alignments::Decimal;
    ds().Column(shown)->VerticalAlignment = Alignments::Bottom;
    ds().Column(shown)->Type = CellTypes::Progress;
    EXPECT_EQ(g.iCellAlignment(0, 1), Alignments::Decimal);
    EXPECT_EQ(g.iCellVerticalAlignment(0, 1), Alignments::Bottom);
    EXPECT_EQ(g.iCellType(0, 1), CellTypes::Progress);
    // Setters must translate as well: written by public number, the flag is looked up in the data
    // source by position.
    g.iCellBold(0, 1, true);
    EXPECT_TRUE(ds().CellBold(0, shown));
    // The other public column keeps the grid's alignment, so the column setting was not applied
    // across the board.
    EXPECT_EQ(g.iCellAlignment(0, 0), Alignments::Left);
}

INSTANTIATE_TEST_SUITE_P(BothAccessModes, CellAppearanceMapping, ::testing::Bool());

TEST_F(CellAppearance, TheGridBackgroundIsThePlatformsWhileSystemColoursAreOn)
{
    // This stored colour stays hidden until the last check. The test counts on system colours
    // being on at its start, as it only switches them off.
    g.TarvoScrollingCanvas::iBackgroundColor(Color(0x00336699u));
    // A missing entry reads as Unset; the stored colour does not step in for it.
    g.colours.SystemColorsDict.remove(QStringLiteral("BackgroundColor"));
    EXPECT_EQ(g.iBackgroundColor(), Colors::Unset);
    g.colours.SystemColorsDict.insert(QStringLiteral("BackgroundColor"), Color(0x00EEEEEEu));
    EXPECT_EQ(g.iBackgroundColor(), Color(0x00EEEEEEu));
    g.colours.mUsesSystemColors = false;
    // The expected value goes through invertcolor too, so the check does not depend on a light or
    // dark appearance.
    EXPECT_EQ(g.iBackgroundColor(), g.invertcolor(Color(0x00336699u)));
}

} // namespace
