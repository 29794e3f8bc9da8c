// Text measures and cell content sizes: fonts by name, the zoom applied and taken back, and the room a
// cell's content needs by cell type, with its check box, row picture, indentation and padding.
#include "DataSource.h"
#include "EngineFixture.h"
#include "FormatDictionary.h"
#include "ListColumn.h"
#include "Picture.h"
#include "TextLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

const QString kSystem = QStringLiteral("System");

// The unzoomed measures of the layout, as the engine's measures must answer them at zoom 1.
int heightAt(const QString& text, double width, double size = 13, bool bold = false)
{
    const auto font = TextLayout::textFont(QString(), size, bold, false);
    return int(std::ceil(TextLayout::suggestFrameSize(text, font, width, 9e8).height()));
}
int widthOf(const QString& text, double size = 13, const QString& family = QString(), bool bold = false)
{
    const auto font = TextLayout::textFont(family, size, bold, false);
    return int(std::ceil(TextLayout::suggestFrameSize(text, font, 9e8, 9e8).width()));
}

// A grid 400 wide with column A 200 wide (data column 0) and B, and one row of texts.
struct CellSizes : ::testing::Test {
    CellSizes()
    {
        source.AddColumn(QStringLiteral("A"));
        source.AddColumn(QStringLiteral("B"));
        source.Column(0)->WidthExpression = QStringLiteral("200");
        source.AddRow(QStringList { QStringLiteral("Alpha"), QStringLiteral("Beta") });
        w.settle();
        grid.Calculate_ColumnWidths();
        grid.settings.miCellPadding = 2;
        grid.settings.mFontSize = 13;
        grid.layoutCache.CBSize = 14;
    }
    GridWindow w { 400, 200 };
    ProbeGrid& grid = *w.grid;
    tbDataSource& source = *grid.iDataSource;
};
} // namespace

TEST(TextMeasure, FontsSizesAndTheZoom)
{
    ProbeGrid grid;
    const QString text = QStringLiteral("Some words that wrap at a narrow width");
    // The system font's names measure alike; size 0 is the system size.
    for (const char* name : { "System", "system", "", "SmallSystem" }) {
        EXPECT_EQ(grid.Calculate_CellTextHeight(text, 80, QString::fromLatin1(name), false, false, 13),
            heightAt(text, 80))
            << name;
        EXPECT_EQ(
            grid.Calculate_CellTextWidth(text, QString::fromLatin1(name), false, false, 13), widthOf(text))
            << name;
    }
    EXPECT_EQ(
        grid.Calculate_CellTextWidth(text, kSystem, false, false, 0), widthOf(text, int(systemFontSize())));
    EXPECT_GT(grid.Calculate_CellTextHeight(text, 80, kSystem, false, false, 13),
        2 * heightAt(QStringLiteral("x"), 80));
    EXPECT_GT(grid.Calculate_CellTextWidth(text, kSystem, true, false, 13), widthOf(text));
    // An unknown family measures as the system font of that size, as it draws.
    EXPECT_EQ(grid.Calculate_CellTextWidth(text, QStringLiteral("No Such Family"), false, false, 13),
        widthOf(text));
    // Characters beyond the Basic Multilingual Plane are measured whole.
    const QString wide = QString::fromUtf8("𝒜𝒜𝒜𝒜");
    EXPECT_GE(grid.Calculate_CellTextWidth(wide, kSystem, false, false, 13),
        4 * grid.Calculate_CellTextWidth(QString::fromUtf8("𝒜"), kSystem, false, false, 13) - 4);

    // At zoom 2, width and size are doubled and the answer halved, truncated.
    grid.lZoom = 2;
    EXPECT_EQ(
        grid.Calculate_CellTextHeight(text, 80, kSystem, false, false, 13), heightAt(text, 160, 26) / 2);
    EXPECT_EQ(grid.Calculate_CellTextWidth(text, kSystem, false, false, 13), widthOf(text, 26) / 2);
    grid.lZoom = 1.5;
    EXPECT_EQ(grid.Calculate_CellTextWidth(text, kSystem, false, false, 13), int(widthOf(text, 19) / 1.5));

    EXPECT_EQ(grid.Calculate_CellTextHeight(QString(), 80, kSystem, false, false, 13), 0);
    EXPECT_EQ(grid.Calculate_CellTextWidth(QString(), kSystem, false, false, 13), 0);
    EXPECT_EQ(grid.Calculate_CellTextFittingRange(text, 10, 10, kSystem, false, false, 12), 0);
    EXPECT_EQ(grid.Calculate_LineTextFittingRange(text, 10, 10, kSystem, false, false, 12), 0);
}

// The worked example: padding 2, check box 14, data column 0 of a hierarchical grid, a check-box cell of
// a row at depth 1 without a picture. The text keeps its margin of 3 on each side, more than the padding.
TEST_F(CellSizes, TheWorkedExample)
{
    ASSERT_EQ(source.Column(0)->WidthActual, 200);
    source.isFolder(0, true); // a folder makes the grid hierarchical
    ASSERT_TRUE(source.iHierarchical());
    source.RowDepth(0, 1);
    source.CellType(0, 0, CellTypes::CheckBox);
    // extra 6 (the margins) + 21 + 24 = 51, then the text, then 2p + 1.
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 51 + widthOf(QStringLiteral("Alpha")) + 5);
    // 194 less 21 for the check box and 30 for the indentation leaves 143 for the text.
    EXPECT_EQ(grid.iCellTextHeight(0, 0, -1), heightAt(QStringLiteral("Alpha"), 143) + 5);

    // The width taken away is exact: a word that fits 143 units and not 142 shows it.
    QString word = QStringLiteral("W");
    while (widthOf(word + QStringLiteral("W")) <= 143)
        word += QStringLiteral("W");
    const int fits = heightAt(word, 143), tooNarrow = heightAt(word, widthOf(word) - 1);
    ASSERT_GT(tooNarrow, fits);
    grid.iDataSource->CellValueAssign(0, 0, word);
    const int exact = widthOf(word) + 21 + 30 + 4;
    EXPECT_EQ(grid.iCellTextHeight(0, 0, exact - 4), fits + 5); // a given width loses no padding
    EXPECT_EQ(grid.iCellTextHeight(0, 0, exact - 5), tooNarrow + 5);

    // At depth 2 the indentation is 45 for the height and 36 for the width.
    source.RowDepth(0, 2);
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 6 + 21 + 36 + widthOf(word) + 5);
    EXPECT_EQ(grid.iCellTextHeight(0, 0, widthOf(word) + 21 + 45), fits + 5);
    EXPECT_EQ(grid.iCellTextHeight(0, 0, widthOf(word) + 21 + 44), tooNarrow + 5);
}

TEST_F(CellSizes, CellTypesRowsAndEmptyCells)
{
    const int defaultHeight = source.DefaultRowHeight();
    const int beta = widthOf(QStringLiteral("Beta"));
    struct Case {
        const char* what;
        CellTypes type;
        int row;
        const char* text;
        int height, width;
    } cases[] = {
        { "progress", CellTypes::Progress, 0, "Beta", defaultHeight, -1 },
        { "popup", CellTypes::PopupMenu, 0, "Beta", defaultHeight, beta + 20 + 11 },
        { "date", CellTypes::DateChooser, 0, "Beta",
            heightAt(QStringLiteral("Beta"), source.Column(1)->WidthActual - 6) + 5, beta + 30 + 11 },
        { "popup past the end", CellTypes::PopupMenu, 1, "", defaultHeight, -1 },
        { "plain past the end", CellTypes::Default, 1, "", -1, -1 },
        { "plain, empty", CellTypes::Default, 0, "", -1, -1 },
        { "check box, empty", CellTypes::CheckBox, 0, "", 5, 10 + 14 + 7 + 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.Column(1)->Type = c.type;
        grid.iDataSource->CellValueAssign(0, 1, QString::fromUtf8(c.text));
        EXPECT_EQ(grid.iCellTextHeight(c.row, 1, -1), c.height);
        EXPECT_EQ(grid.iCellTextWidth(c.row, 1), c.width);
    }
    // A group row has nothing to measure.
    source.Column(1)->Type = CellTypes::Default;
    grid.iDataSource->CellValueAssign(0, 1, QStringLiteral("Beta"));
    source.isGroup(0, true);
    EXPECT_EQ(grid.iCellTextHeight(0, 1, -1), -1);
    EXPECT_EQ(grid.iCellTextWidth(0, 1), -1);
}

TEST_F(CellSizes, FormatsPicturesAndTheColumnsMaximum)
{
    // The cell's format names the font and its bold, whatever the grid's defaults say.
    auto format = source.CellFormat(0, 1, true);
    format->Value(QStringLiteral("Font"), QStringLiteral("DejaVu Serif"));
    format->Value(QStringLiteral("Bold"), true);
    EXPECT_EQ(grid.iCellTextWidth(0, 1),
        widthOf(QStringLiteral("Beta"), 13, QStringLiteral("DejaVu Serif"), true) + 11);
    format->Value(QStringLiteral("Bold"), false);
    grid.settings.mTextBold = true;
    EXPECT_EQ(
        grid.iCellTextWidth(0, 1), widthOf(QStringLiteral("Beta"), 13, QStringLiteral("DejaVu Serif")) + 11);
    grid.settings.mTextBold = false;

    // The row picture, in data column 0, takes its width scaled to the cell's height less 2.
    source.RowPicture(0, std::make_shared<Picture>(30, 10));
    const int cellHeight = source.CellHeight(0, 0);
    const int room = int(30 * ((cellHeight - 2) / 10.0));
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 6 + room + widthOf(QStringLiteral("Alpha")) + 5);
    EXPECT_EQ(
        grid.iCellTextWidth(0, 1), widthOf(QStringLiteral("Beta"), 13, QStringLiteral("DejaVu Serif")) + 11);

    // The column's maximum width bounds the width; a hidden column's is 0.
    source.Column(0)->MaxWidthExpression = QStringLiteral("50");
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 50);
    source.Column(0)->Hidden = true;
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 0);
}

TEST_F(CellSizes, TheMaximumIsTheMeasuredColumnsWhenColumnsAreReachedByInsertionOrder)
{
    // Column A moves behind B; by insertion order public 0 is still A, now data column 1.
    source.MoveColumn(0, 1);
    grid.settings.iAccessColumnsByInsertionOrder = true;
    int dataColumn = 0;
    grid.mapColumn(dataColumn);
    ASSERT_EQ(dataColumn, 1);
    source.Column(dataColumn)->MaxWidthExpression = QStringLiteral("20");
    EXPECT_EQ(grid.iCellTextWidth(0, 0), 20);
    EXPECT_GT(grid.iCellTextWidth(0, 1), 20);
}

TEST_F(CellSizes, ZoomIsAppliedTwiceAndTakenBackTwice)
{
    grid.settings.miCellPadding = 0;
    grid.lZoom = 2;
    // Width: the text at four times the size, divided by 2 and by 2 again, and the margins of 3 at the
    // zoom, taken back once.
    EXPECT_EQ(
        grid.iCellTextWidth(0, 1), int(double(2 * 3 * 2 + widthOf(QStringLiteral("Beta"), 52) / 2) / 2 + 1));
    EXPECT_EQ(
        grid.iCellTextHeight(0, 1, 100), int(double(heightAt(QStringLiteral("Beta"), 400, 52) / 2) / 2 + 1));
}
