// Cell format attributes: their fall-backs to the row and the column, the format dictionary they share,
// and what happens outside the table.
#include "DataSourceTestSupport.h"
#include "ListColumn.h"

#include <gtest/gtest.h>

namespace {
using Enums = TarvoTabulon::TabulonEnumerations;
using TarvoTabulon::ListColumn;

// One attribute, set on cell (0, 0), on row 0 and on column 0 with three different values, and read
// back from cell (0, 0).
struct FallBackCase {
    // Printed in failure messages only; no attribute is looked up by this name.
    const char* attribute;
    // setRow is null for the two alignments. Calling an empty std::function throws
    // std::bad_function_call, so the test checks it before the call.
    std::function<void(tbDataSource&)> setCell, setRow;
    std::function<void(ListColumn&)> setColumn;
    // Answers a QVariant so that one comparison serves every attribute. The alignments are cast to
    // int and the colours go through colour(), and the expected values have to be written in the
    // same form.
    std::function<QVariant(tbDataSource&)> read;
    // What the cell answers with nothing set, only the column, only the row, both, and all three.
    QVariant none, column, row, rowAndColumn, all;
};

// Where an attribute has more than two values, each level gets a different one, so the answer
// tells which level gave it: a font size of 10 comes from the column, 12 from the row and 14 from
// the cell. The last five entries of a case follow the order of the fields: none, column, row, row
// and column, all.
std::vector<FallBackCase> fallBackCases()
{
    using A = Enums::Alignments;
    // The alignments do not fall back. With Center set on the column the cell still answers 0, and
    // only its own Right or Bottom makes it answer 3.
    return {
        { "Alignment", [](auto& ds) { ds.CellAlignment(0, 0, A::Right); }, nullptr,
            [](ListColumn& c) { c.Alignment = A::Center; },
            [](auto& ds) { return QVariant(int(ds.CellAlignment(0, 0))); }, 0, 0, 0, 0, 3 },
        { "VerticalAlignment", [](auto& ds) { ds.CellVerticalAlignment(0, 0, A::Bottom); }, nullptr,
            [](ListColumn& c) { c.VerticalAlignment = A::Middle; },
            [](auto& ds) { return QVariant(int(ds.CellVerticalAlignment(0, 0))); }, 0, 0, 0, 0, 3 },
        { "BackgroundColor", [](auto& ds) { ds.CellBackgroundColor(0, 0, kRed); },
            [](auto& ds) { ds.RowBackgroundColor(0, kGreen); }, [](ListColumn& c) { c.BGColor(kBlue); },
            [](auto& ds) { return colour(ds.CellBackgroundColor(0, 0)); }, colour(Colors::Unset),
            colour(kBlue), colour(kGreen), colour(kGreen), colour(kRed) },
        { "TextColor", [](auto& ds) { ds.CellTextColor(0, 0, kRed); },
            [](auto& ds) { ds.RowTextColor(0, kGreen); }, [](ListColumn& c) { c.TextColor(kBlue); },
            [](auto& ds) { return colour(ds.CellTextColor(0, 0)); }, colour(Colors::Unset), colour(kBlue),
            colour(kGreen), colour(kGreen), colour(kRed) },
        { "Font", [](auto& ds) { ds.CellFont(0, 0, QStringLiteral("Cell")); },
            [](auto& ds) { ds.RowFont(0, QStringLiteral("Row")); },
            [](ListColumn& c) { c.TextFont = QStringLiteral("Column"); },
            [](auto& ds) { return QVariant(ds.CellFont(0, 0)); }, QString(), QStringLiteral("Column"),
            QStringLiteral("Row"), QStringLiteral("Row"), QStringLiteral("Cell") },
        { "FontSize", [](auto& ds) { ds.CellFontSize(0, 0, 14); }, [](auto& ds) { ds.RowFontSize(0, 12); },
            [](ListColumn& c) { c.FontSize = 10; }, [](auto& ds) { return QVariant(ds.CellFontSize(0, 0)); },
            0, 10, 12, 12, 14 },
        // Bold and italic: any of the three says True; a False of the cell's own is the next test.
        { "Bold", [](auto& ds) { ds.CellBold(0, 0, true); }, [](auto& ds) { ds.RowBold(0, true); },
            [](ListColumn& c) { c.TextBold = true; }, [](auto& ds) { return QVariant(ds.CellBold(0, 0)); },
            false, true, true, true, true },
        { "Italic", [](auto& ds) { ds.CellItalic(0, 0, true); }, [](auto& ds) { ds.RowItalic(0, true); },
            [](ListColumn& c) { c.TextItalic = true; },
            [](auto& ds) { return QVariant(ds.CellItalic(0, 0)); }, false, true, true, true, true },
    };
}
} // namespace

// Runs every attribute through five combinations of levels, each with and without a format on
// another cell: 8 x 5 x 2 = 80 tables. The row wins over the column, and the cell wins over both.
TEST(CellFormats, FallBackFromTheCellToTheRowAndTheColumn)
{
    for (const FallBackCase& c : fallBackCases()) {
        struct Config {
            const char* name;
            bool cell, row, column;
            QVariant expected;
        };
        // Pairs the levels to set with the answer expected. For the alignments, which have no row
        // setter, "row" sets nothing and "row and column" sets the column alone, so both expect 0.
        const Config configs[] = { { "none", false, false, false, c.none },
            { "column", false, false, true, c.column }, { "row", false, true, false, c.row },
            { "row and column", false, true, true, c.rowAndColumn }, { "all", true, true, true, c.all } };
        for (const Config& config : configs) {
            // Once with no other cell formatted (the text attributes' short cut), once with another.
            for (bool otherCellFormatted : { false, true }) {
                // A new table for each run, since a format left from an earlier combination would
                // answer in place of the level under test.
                tbDataSource ds;
                fillTable(ds, 2, 2);
                // Cell (1, 1) shares neither row nor column with (0, 0). The table then has cell
                // formats while (0, 0) may have none, so the getter has to miss on its own cell
                // and still fall back. An answer of 30 would mean that the wrong cell was read.
                if (otherCellFormatted)
                    ds.CellFontSize(1, 1, 30);
                // The cell is set first and the column last. In "all" the cell must still win,
                // which shows that precedence goes by level and not by the latest assignment.
                if (config.cell)
                    c.setCell(ds);
                if (config.row && c.setRow)
                    c.setRow(ds);
                if (config.column)
                    c.setColumn(*ds.Columns()[0]);
                EXPECT_EQ(c.read(ds), config.expected) << c.attribute << ", set on " << config.name
                                                       << ", other cell formatted " << otherCellFormatted;
            }
        }
    }
}

// Each attribute is tried at four addresses outside a 2 x 2 table, once with its rows stored and
// once under a virtual count. Reading must give the fixed value, and writing must leave no
// dictionary behind.
TEST(CellFormats, OutsideTheTableGettersAnswerTheirFixedValuesAndSettersChangeNothing)
{
    // rowOutside is the answer when the row is not in the table, columnOutside when the row is
    // there but the column is not. They differ for the background colour only: Unset against the
    // row's green.
    struct Attribute {
        const char* name;
        std::function<void(tbDataSource&, int, int)> set;
        std::function<QVariant(tbDataSource&, int, int)> read;
        QVariant rowOutside, columnOutside;
    };
    const Attribute attributes[] = {
        { "Alignment", [](auto& ds, int r, int c) { ds.CellAlignment(r, c, Enums::Alignments::Left); },
            [](auto& ds, int r, int c) { return QVariant(int(ds.CellAlignment(r, c))); }, 0, 0 },
        { "VerticalAlignment",
            [](auto& ds, int r, int c) { ds.CellVerticalAlignment(r, c, Enums::Alignments::Top); },
            [](auto& ds, int r, int c) { return QVariant(int(ds.CellVerticalAlignment(r, c))); }, 0, 0 },
        // A column outside still has its row: the row's colour.
        { "BackgroundColor", [](auto& ds, int r, int c) { ds.CellBackgroundColor(r, c, kRed); },
            [](auto& ds, int r, int c) { return colour(ds.CellBackgroundColor(r, c)); },
            colour(Colors::Unset), colour(kGreen) },
        { "TextColor", [](auto& ds, int r, int c) { ds.CellTextColor(r, c, kRed); },
            [](auto& ds, int r, int c) { return colour(ds.CellTextColor(r, c)); }, colour(Colors::Unset),
            colour(Colors::Unset) },
        { "Bold", [](auto& ds, int r, int c) { ds.CellBold(r, c, true); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellBold(r, c)); }, false, false },
        { "Italic", [](auto& ds, int r, int c) { ds.CellItalic(r, c, true); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellItalic(r, c)); }, false, false },
        { "Font", [](auto& ds, int r, int c) { ds.CellFont(r, c, QStringLiteral("X")); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellFont(r, c)); }, QString(), QString() },
        { "FontSize", [](auto& ds, int r, int c) { ds.CellFontSize(r, c, 9); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellFontSize(r, c)); }, 0, 0 },
    };
    // rowOutside tells which of the two indexes is out of range, and with it which fixed value to
    // expect.
    struct Address {
        int row, column;
        bool rowOutside;
    };
    // Valid indexes are 0 and 1, so -1 and 2 lie just beyond either end. One index at a time is
    // out of range, which keeps the row case and the column case apart.
    const Address addresses[] = { { -1, 0, true }, { 2, 0, true }, { 0, -1, false }, { 0, 2, false } };

    for (const Attribute& a : attributes) {
        for (bool virtualCount : { false, true }) {
            // Every row and column carries formats, so that a getter that fell back would show it.
            tbDataSource ds;
            fillTable(ds, 2, 2);
            for (int row = 0; row < 2; ++row) {
                ds.RowBackgroundColor(row, kGreen);
                ds.RowTextColor(row, kGreen);
                ds.RowBold(row, true);
                ds.RowItalic(row, true);
                ds.RowFont(row, QStringLiteral("Row"));
                ds.RowFontSize(row, 12);
            }
            for (const auto& column : ds.Columns()) {
                column->BGColor(kBlue);
                column->TextColor(kBlue);
                column->TextBold = column->TextItalic = true;
                column->TextFont = QStringLiteral("Column");
                column->FontSize = 10;
            }
            // The count changes only after the formats are set, while both rows are still inside
            // the table.
            if (virtualCount)
                ds.Count(false, 10);
            for (const Address& at : addresses) {
                // Under a virtual count no row is inside the table.
                const bool rowOutside = at.rowOutside || virtualCount;
                // For the background colour at (0, -1) this gives green with stored rows, but
                // Unset under the virtual count, where row 0 is outside as well.
                const QVariant expected = rowOutside ? a.rowOutside : a.columnOutside;
                const char* what = virtualCount ? "virtual count" : "stored rows";
                EXPECT_EQ(a.read(ds, at.row, at.column), expected)
                    << a.name << " at " << at.row << ',' << at.column << ", " << what;
                // Written after the read, so that the read sees row and column formats only.
                // HasCellFormats covers the whole table, so a value stored under some other cell
                // would show too. As it must be False each time, the next address starts without
                // cell formats.
                a.set(ds, at.row, at.column);
                EXPECT_FALSE(ds.HasCellFormats())
                    << a.name << " at " << at.row << ',' << at.column << ", " << what;
                // Passing True makes a missing dictionary for a cell inside the table. Outside it
                // the answer has to stay null, even on request.
                EXPECT_EQ(ds.CellFormat(at.row, at.column, true), nullptr);
            }
            if (virtualCount) {
                // Rows counted but not stored: (0, 0) is outside too.
                EXPECT_EQ(a.read(ds, 0, 0), a.rowOutside) << a.name;
                a.set(ds, 0, 0);
                EXPECT_FALSE(ds.HasCellFormats()) << a.name;
            }
        }
    }
}

// A dictionary lives only as long as a setter leaves a key in it. HasCellFormats turning False is
// the sign that the last key took the dictionary with it.
TEST(CellFormats, AssigningTheUnsetValueRemovesTheKeyAndTheLastKeyTheDictionary)
{
    tbDataSource ds;
    fillTable(ds, 2, 2);
    ds.CellAlignment(0, 0, Enums::Alignments::Center);
    EXPECT_TRUE(ds.HasCellFormats());
    ds.CellAlignment(0, 0, Enums::Alignments::Default);
    EXPECT_FALSE(ds.HasCellFormats());

    // The unset background colour on a cell without one changes nothing, twice.
    ds.CellBackgroundColor(0, 1, Colors::Unset);
    ds.CellBackgroundColor(0, 1, Colors::Unset);
    EXPECT_FALSE(ds.HasCellFormats());
    // Two keys in one dictionary: removing the colour must leave Bold, and the dictionary, in
    // place.
    ds.CellBackgroundColor(0, 1, kRed);
    ds.CellBold(0, 1, true);
    EXPECT_TRUE(ds.CellHasBackgroundColor(0, 1));
    ds.CellBackgroundColor(0, 1, Colors::Unset);
    EXPECT_FALSE(ds.CellHasBackgroundColor(0, 1));
    // Passing False looks the dictionary up without making one. The check is an ASSERT because the
    // next line dereferences the pointer.
    ASSERT_NE(ds.CellFormat(0, 1, false), nullptr);
    EXPECT_EQ(ds.CellFormat(0, 1, false)->Keys(), QStringList { QStringLiteral("Bold") });
    // Takes away the last key of (0, 1). The pairs that follow each set a value and unset it
    // again, and the single check at the end fails if any of them leaves a key.
    ds.CellBold(0, 1, false);
    ds.CellFont(1, 0, QStringLiteral("Serif"));
    ds.CellFont(1, 0, QString());
    ds.CellFontSize(1, 1, 12);
    // A size below zero counts as unset, so -3 removes the 12.
    ds.CellFontSize(1, 1, -3);
    ds.CellItalic(1, 1, true);
    ds.CellItalic(1, 1, false);
    ds.CellVerticalAlignment(1, 1, Enums::Alignments::Top);
    ds.CellVerticalAlignment(1, 1, Enums::Alignments::Default);
    EXPECT_FALSE(ds.HasCellFormats());
}

// Unlike the background colour, Unset is kept here as a value of the cell's own. Had it removed
// the key, the cell would answer the row's green.
TEST(CellFormats, TheUnsetTextColourIsStoredAndHidesTheRowsAndTheColumns)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.RowTextColor(0, kGreen);
    ds.Columns()[0]->TextColor(kBlue);
    ds.CellTextColor(0, 0, Colors::Unset);
    EXPECT_EQ(ds.CellTextColor(0, 0), Colors::Unset);
    EXPECT_TRUE(ds.HasCellFormats());
}

// CellBold with False leaves no key, so the True of the row and the column shows through. A
// dictionary that holds Bold as False does have the key, and the cell's own entry then decides.
TEST(CellFormats, FalseOfTheCellsOwnWinsOnlyWhenAssignedWhole)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.RowBold(0, true);
    ds.Columns()[0]->TextBold = true;
    // The setter never stores False: the cell stays bold.
    ds.CellBold(0, 0, false);
    EXPECT_TRUE(ds.CellBold(0, 0));
    auto format = std::make_shared<FormatDictionary>();
    format->Value(FormatKeys::Bold, false);
    ds.CellFormat(0, 0, format);
    EXPECT_FALSE(ds.CellBold(0, 0));
}

// Values are converted when read, not when stored. The row's size of 12 and its green are there to
// show up if a getter fell back instead of using the cell's entry.
TEST(CellFormats, ValuesOfOtherTypesInADictionaryAssignedWhole)
{
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.RowFontSize(0, 12);
    ds.RowBackgroundColor(0, kGreen);
    auto format = std::make_shared<FormatDictionary>();
    // Keys match without regard to case: "fontsize" is what CellFontSize reads, and the text "15"
    // converts to 15.
    format->Value(QStringLiteral("fontsize"), QStringLiteral("15"));
    format->Value(FormatKeys::BackgroundColor, QStringLiteral("&h00FF0000"));
    format->Value(FormatKeys::Italic, QStringLiteral("true"));
    // The fraction is cut off, not rounded: 3.7 reads as 3, which is Right.
    format->Value(FormatKeys::Alignment, 3.7);
    format->Value(QStringLiteral("Shadow"), 1); // kept, read by no getter
    ds.CellFormat(0, 0, format);
    EXPECT_EQ(ds.CellFontSize(0, 0), 15);
    EXPECT_EQ(ds.CellBackgroundColor(0, 0), kRed);
    EXPECT_TRUE(ds.CellItalic(0, 0));
    EXPECT_EQ(ds.CellAlignment(0, 0), Enums::Alignments::Right);
    // An entry that does not convert still wins: it reads as the unset value, not as the row's.
    format->Value(FormatKeys::FontSize, QStringLiteral("large"));
    // The key stays although its value is invalid. CellHasBackgroundColor asks for the key, so it
    // answers True while the colour reads as Unset.
    format->Value(FormatKeys::BackgroundColor, QVariant());
    EXPECT_EQ(ds.CellFontSize(0, 0), 0);
    EXPECT_EQ(ds.CellBackgroundColor(0, 0), Colors::Unset);
    EXPECT_TRUE(ds.CellHasBackgroundColor(0, 0));
}

// The table holds the same object as the caller, so a change made on either side shows on the
// other.
TEST(CellFormats, TheDictionaryIsSharedNotCopied)
{
    tbDataSource ds;
    fillTable(ds, 2, 1);
    EXPECT_EQ(ds.CellFormat(0, 0, false), nullptr);
    EXPECT_FALSE(ds.HasCellFormats());
    // The dictionary made here is attached to the cell at once, which is why the second call
    // returns the same pointer.
    const auto made = ds.CellFormat(0, 0, true);
    EXPECT_EQ(ds.CellFormat(0, 0, true), made);
    // Made and left empty: the only way to keep an empty dictionary.
    EXPECT_TRUE(ds.HasCellFormats());
    // Assigning an empty dictionary takes the cell's entry away instead of storing it.
    ds.CellFormat(0, 0, std::make_shared<FormatDictionary>());
    EXPECT_FALSE(ds.HasCellFormats());

    auto mine = std::make_shared<FormatDictionary>();
    mine->Value(FormatKeys::Font, QStringLiteral("Mono"));
    ds.CellFormat(1, 0, mine);
    EXPECT_EQ(ds.CellFormat(1, 0, false), mine);
    // Changed after the assignment and without telling the table, yet the getter answers 20. In
    // the other direction, CellItalic writes its key into the caller's dictionary.
    mine->Value(FormatKeys::FontSize, 20);
    EXPECT_EQ(ds.CellFontSize(1, 0), 20);
    ds.CellItalic(1, 0, true);
    EXPECT_TRUE(mine->HasKey(FormatKeys::Italic));
    // Null detaches the dictionary from the cell. The object still holds "Mono", but the cell no
    // longer reads it.
    ds.CellFormat(1, 0, nullptr);
    EXPECT_FALSE(ds.HasCellFormats());
    EXPECT_EQ(ds.CellFont(1, 0), QString());
}

TEST(CellFormats, FormatsStayWithTheirCellWhenRowsAndColumnsMove)
{
    tbDataSource ds;
    fillTable(ds, 4, 3);
    ds.CellBackgroundColor(1, 2, kRed);
    ds.CellFont(1, 2, QStringLiteral("Mono"));
    // Taken before the rows move, because the index 1 will then belong to another row while the ID
    // still finds this one.
    const quint32 id = ds.RowID(1);
    insertRowAndReverse(ds);
    // The column at index 2 is now at index 0, so the formatted cell is read at column 0 from here
    // on.
    ds.MoveColumn(2, 0);
    const int row = ds.RowByID(id);
    // Had the row stayed at index 1, the checks below would not show that the format followed it.
    ASSERT_NE(row, 1);
    EXPECT_EQ(ds.CellBackgroundColor(row, 0), kRed);
    EXPECT_EQ(ds.CellFont(row, 0), QStringLiteral("Mono"));
    // Neither the old address nor the moved row at the old column index may have the colour.
    EXPECT_FALSE(ds.CellHasBackgroundColor(1, 2));
    EXPECT_FALSE(ds.CellHasBackgroundColor(row, 2));
}

// The cell getters have to call the virtual row getters. Reading the base class's stored row
// formats directly would miss the overrides.
TEST(CellFormats, FallBacksGoThroughTheRowGettersOfASubclass)
{
    // A data source that keeps its row formats elsewhere.
    struct RowsElsewhere : tbDataSource {
        QString RowFont(int) override { return QStringLiteral("Elsewhere"); }
        Color RowBackgroundColor(int) override { return kGreen; }
    } ds;
    // No row format is ever set, so these answers can come from the overrides alone.
    fillTable(ds, 1, 2);
    EXPECT_EQ(ds.CellFont(0, 1), QStringLiteral("Elsewhere"));
    EXPECT_EQ(ds.CellBackgroundColor(0, 1), kGreen);
    // Column 5 is outside a table of two columns; the background colour still comes from the row,
    // here too through the override.
    EXPECT_EQ(ds.CellBackgroundColor(0, 5), kGreen);
}
