// The selection as text, copy and cut: the text format in both selection modes, per cell type, the
// payload beside it, and what cut takes out of the table through the engine's row removal.
#include "ExchangeFixture.h"
#include "ListColumn.h"
#include "Variant.h"
#include "exchange/ExchangePayload.h"

#include <QDate>
#include <QDateTime>
#include <functional>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;
using Copy = ExchangeGrid;

// Each case starts from an empty selection, and its expected text is checked twice: as
// iSelectionAsText returns it, and as iCopy puts it on the clipboard.
TEST_F(Copy, TextOfTheSelectionInBothModes)
{
    struct Case {
        const char* name;
        bool cells;
        std::function<void()> select;
        QString text;
    };
    const std::vector<Case> cases {
        { "nothing, rows", false, [] {}, "" },
        { "nothing, cells", true, [] {}, "" },
        { "rows 2 and 5, hidden column written", false,
            [&] {
                // Column 1 is hidden, yet its fields 2,1 and 5,1 are expected: hiding a column
                // does not take it out of a row copy.
                g.iColumnHiddenAssign(1, true);
                // Selected as 5 then 2 but expected as 2 then 5: the text follows the order of the
                // table, not that of the selecting.
                selectRows({ 5, 2 });
            },
            "2,0\t2,1\t2,2\r\n5,0\t5,1\t5,2" },
        { "cells (1,1) and (3,2): their box", true, [&] { selectCells({ { 1, 1 }, { 3, 2 } }); },
            "1,1\t\r\n\t\r\n\t3,2" },
        { "a hidden row in the box is a line of empty fields", true,
            [&] {
                // The selected cells span rows 1 to 3 and columns 0 to 1. Row 2 has no selected
                // cell and is then hidden, but still gives its line, a single tab between two
                // empty fields, so row 3 keeps its distance from row 1.
                selectCells({ { 1, 0 }, { 1, 1 }, { 3, 0 }, { 3, 1 } });
                g.iRowHidden(2, true);
            },
            "1,0\t1,1\r\n\t\r\n3,0\t3,1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g.iSelectionAsText(), QString()) << "the last case cleaned up";
        // The mode is set before the case selects, as the cases select rows or cells to suit it.
        g.iCellSelectionMode(c.cells);
        c.select();
        EXPECT_EQ(g.iSelectionAsText(), c.text);
        g.iCopy();
        EXPECT_EQ(clipboardText(), c.text);
        // The cleanup undoes what any of the cases may have changed, so a case that hides a column
        // or a row need not restore it. The check at the top of the loop relies on the selection
        // being cleared here.
        g.iClearSelections(false);
        g.iCellSelectionMode(false);
        g.iColumnHiddenAssign(1, false);
        g.iRowHidden(2, false);
    }
}

TEST_F(Copy, FieldsByCellTypeInEachMode)
{
    // Column 0 of row 1 takes each kind of cell in turn; rows 1 and cell (1, 0) are selected.
    struct Case {
        const char* name;
        std::function<void()> make;
        QString rowField;
        QString cellField;
    };
    // The time of day tells the two modes apart: the row field carries 14:30:00, the cell field
    // the date alone.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30));
    // The order of the cases matters. They share cell (1, 0), and type, value and state carry over
    // from one to the next: the checked and unchecked boxes without text need the check box type
    // and the empty value left by the mixed box, and the last two cases need the Normal type set
    // by the tab case.
    const std::vector<Case> cases {
        { "date without a value", [&] { g.iCellType(1, 0, CellTypes::DateChooser); ds().CellValueAssign(1, 0, {}); },
            "null", "" },
        { "date", [&] { g.iCellType(1, 0, CellTypes::DateChooser); ds().CellValueAssign(1, 0, when); },
            "2024-03-05 14:30:00", "2024-03-05" },
        { "checked box", [&] {
             g.iCellType(1, 0, CellTypes::CheckBox);
             ds().CellValueAssign(1, 0, QStringLiteral("Paid"));
             ds().CellState(1, 0, CheckboxStates::Checked);
         },
            "Paid", "Paid" },
        { "mixed box without text", [&] {
             g.iCellType(1, 0, CellTypes::CheckBox);
             ds().CellValueAssign(1, 0, {});
             ds().CellState(1, 0, CheckboxStates::Mixed);
         },
            "", "" },
        { "checked box without text", [&] { ds().CellState(1, 0, CheckboxStates::Checked); }, "True", "True" },
        { "unchecked box without text", [&] { ds().CellState(1, 0, CheckboxStates::Unchecked); }, "False",
            "False" },
        { "a box made so over a Boolean shows the Boolean's text", [&] {
             // The value true is stored while the cell is still Normal, and no state is set after
             // the type changes, so the expected True comes from the stored Boolean.
             g.iCellType(1, 0, CellTypes::Normal);
             ds().CellValueAssign(1, 0, true);
             g.iCellType(1, 0, CellTypes::CheckBox);
         },
            "True", "True" },
        { "popup", [&] {
             g.iCellType(1, 0, CellTypes::PopupMenu);
             g.iCellOptionList(1, 0, options({ "low", "mid", "high" }, 1));
             // The value 1 is written as mid, the second text of the list, not as the number.
             ds().CellValueAssign(1, 0, 1);
         },
            "mid", "mid" },
        { "popup without a list", [&] {
             g.iCellType(1, 0, CellTypes::PopupMenu);
             // With no list to look the value up in, the value itself is written.
             ds().CellOptionList(1, 0, nullptr);
             ds().CellValueAssign(1, 0, QStringLiteral("x"));
         },
            "x", "x" },
        { "formatted number", [&] {
             g.iCellType(1, 0, CellTypes::Normal);
             ds().CellValueAssign(1, 0, 1234.5);
             // Only cell selection applies the format: 1234.5 becomes 1,234.50 there, while row
             // selection writes the plain number.
             g.iCellFormatString(1, 0, QStringLiteral("#,##0.00"));
         },
            "1234.5", "1,234.50" },
        { "password", [&] {
             g.iCellType(1, 0, CellTypes::Password);
             ds().CellValueAssign(1, 0, QStringLiteral("secret"));
         },
            "secret", "secret" },
        { "a tab and quotes are quoted as spreadsheets do", [&] {
             g.iCellType(1, 0, CellTypes::Normal);
             // The field is wrapped in quotes and each quote inside it doubled, so the five
             // characters a, tab, quote, b, quote become nine.
             ds().CellValueAssign(1, 0, QStringLiteral("a\t\"b\""));
         },
            "\"a\t\"\"b\"\"\"", "\"a\t\"\"b\"\"\"" },
        { "a leading quote", [&] { ds().CellValueAssign(1, 0, QStringLiteral("\"x")); }, "\"\"\"x\"",
            "\"\"\"x\"" },
        { "a line feed", [&] { ds().CellValueAssign(1, 0, QStringLiteral("a\nb")); }, "\"a\nb\"", "\"a\nb\"" },
    };
    // The expected 1234.5 and 1,234.50 hold only with a decimal point and a grouping comma, so the
    // locale is fixed for the whole loop.
    const LocaleScope english { QLocale(QLocale::English, QLocale::UnitedStates) };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the number format of one case would still be on the cell in the cases
        // after it.
        ds().CellFormatString(1, 0, QString());
        c.make();
        g.iCellSelectionMode(false);
        g.iSelected(1, true);
        EXPECT_EQ(g.iSelectionAsText(), c.rowField + "\t1,1\t1,2");
        // Row 1 was selected just before in row mode. The text expected below is the one field
        // alone, so that row must add nothing once the grid selects by cells.
        g.iCellSelectionMode(true);
        g.iSelected(1, 0, true);
        EXPECT_EQ(g.iSelectionAsText(), c.cellField);
        g.iClearSelections(false);
    }
}

TEST_F(Copy, DelimitersAsSetAfterOpening)
{
    g.settings.mCopyDelimiter = QStringLiteral(";");
    g.settings.mCopyLineBreak = QStringLiteral("\n");
    // This value holds the delimiter now in force and is therefore quoted. Its neighbours such as
    // 0,2 hold a comma, which delimits nothing here, and stay bare.
    ds().CellValueAssign(0, 1, QStringLiteral("a;b"));
    selectRows({ 0, 1 });
    EXPECT_EQ(g.iSelectionAsText(), "0,0;\"a;b\";0,2\n1,0;1,1;1,2");
}

// Beside the plain text, the grid's own text: tabs and CR LF whatever the delimiters, a check box with
// its state.
TEST_F(Copy, TheGridsOwnTextKeepsTabsAndCheckStates)
{
    g.settings.mCopyDelimiter = QStringLiteral(",");
    g.settings.mCopyLineBreak = QStringLiteral("\n");
    g.iColumnType(1, CellTypes::CheckBox);
    ds().CellState(1, 1, CheckboxStates::Checked);
    ds().CellState(2, 1, CheckboxStates::Mixed);
    // Emptying the text of the mixed box leaves its state as the only content: nothing between the
    // commas in the plain text, and :2 in the grid's own text.
    ds().CellValueAssign(2, 1, {});
    selectRows({ 1, 2 });
    g.iCopy();
    EXPECT_EQ(clipboardText(), "\"1,0\",\"1,1\",\"1,2\"\n\"2,0\",,\"2,2\"");
    EXPECT_EQ(QString::fromUtf8(Clipboard().RawData(tbTabulonInternals::kGridTextType)),
        "1,0\t1,1:1\t1,2\r\n2,0\t:2\t2,2");
}

// A number in row selection is written as the locale writes it, which is how paste reads it back.
TEST_F(Copy, NumbersInTheLocalesForm)
{
    const LocaleScope german { QLocale(QLocale::German, QLocale::Germany) };
    ds().CellValueAssign(0, 0, 1.234);
    // Currency counts in ten-thousandths, so -12345 is written as -1,2345 with the German decimal
    // comma. The integer below gets no grouping points.
    ds().CellValueAssign(0, 1, QVariant::fromValue(Currency { -12345 }));
    ds().CellValueAssign(0, 2, qint64(1234567));
    selectRows({ 0 });
    EXPECT_EQ(g.iSelectionAsText(), "1,234\t-1,2345\t1234567");
}

TEST_F(Copy, PutsThePayloadOfTheSameRowsOrCells)
{
    selectRows({ 4, 1 });
    g.iCopy();
    ASSERT_TRUE(Clipboard().RawDataAvailable(tbTabulonInternals::kRowsPayloadType));
    const auto rows = readRowsPayload(Clipboard().RawData(tbTabulonInternals::kRowsPayloadType), 3);
    ASSERT_EQ(rows->Count(), 2);
    // Payload row 0 is table row 1 and payload row 1 is table row 4, though 4 was selected first.
    EXPECT_EQ(rows->CellText(0, 2), "1,2");
    EXPECT_EQ(rows->CellText(1, 0), "4,0");

    g.iClearSelections(false);
    selectCells({ { 2, 1 }, { 3, 2 } });
    g.iCopy();
    // The second copy must not leave the rows payload of the first one beside its cells.
    EXPECT_FALSE(Clipboard().RawDataAvailable(tbTabulonInternals::kRowsPayloadType));
    // The bounds are the last valid indexes, not counts: 5 and 2 for a table of six rows and three
    // columns.
    const CellsPayload cells = readCellsPayload(Clipboard().RawData(tbTabulonInternals::kCellsPayloadType), 5, 2);
    std::vector<std::pair<int, int>> positions;
    for (const PayloadCell& cell : cells.cells)
        positions.emplace_back(cell.row, cell.column);
    // Sorted so that the test does not depend on the order in which the payload lists its cells.
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>> { { 2, 1 }, { 3, 2 } }));

    // Nothing selected: empty text, no payload.
    g.iClearSelections(false);
    g.iCopy();
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_FALSE(Clipboard().RawDataAvailable(tbTabulonInternals::kCellsPayloadType));
}

// A cell on the bounds (3, 1) is read. One step past either bound, a negative, an exponent, a
// leading blank, an empty attribute and a number too large for an int each throw, as do a document
// cut short and one with another root element.
TEST(CellsPayloadReader, RefusesCellsOutsideTheirBoundsOrWithoutPlainNumbers)
{
    const auto doc = [](const QString& row, const QString& column) {
        return QStringLiteral("<Cell><Cell row=\"%1\" column=\"%2\"><Value><String>x</String></Value></Cell></Cell>")
            .arg(row, column)
            .toUtf8();
    };
    EXPECT_EQ(readCellsPayload(doc("3", "1"), 3, 1).cells.size(), 1);
    for (const auto& [row, column] : std::vector<std::pair<QString, QString>> {
             { "4", "1" }, { "3", "2" }, { "-1", "0" }, { "1e3", "0" }, { " 1", "0" }, { "", "0" },
             { "99999999999", "0" } }) {
        SCOPED_TRACE((row + "," + column).toStdString());
        EXPECT_THROW(readCellsPayload(doc(row, column), 3, 1), XmlException);
    }
    EXPECT_THROW(readCellsPayload("<Cell><Cell row=\"0\"", 3, 1), XmlException);
    EXPECT_THROW(readCellsPayload("<TableData/>", 3, 1), XmlException);
}

using Cut = ExchangeGrid;

TEST_F(Cut, NothingToCopyCutsNothing)
{
    // A known text is put there first, to show that cut with no selection leaves the clipboard
    // alone, whereas copy with no selection empties it.
    setClipboardText(QStringLiteral("keep"));
    g.iCut();
    EXPECT_EQ(clipboardText(), "keep");
    EXPECT_EQ(ds().Count(), 6);
}

TEST_F(Cut, RowsGoThroughTheEnginesRemoval)
{
    // The focus is set on row 3, one of the rows to be cut, so that its loss can be checked
    // afterwards.
    g.FocusedCell(Pair { 3, 1 });
    selectRows({ 1, 3, 4 });
    g.iCut();
    EXPECT_EQ(clipboardText(), "1,0\t1,1\t1,2\r\n3,0\t3,1\t3,2\r\n4,0\t4,1\t4,2");
    EXPECT_EQ(column(0), (QStringList { "0,0", "2,0", "5,0" }));
    EXPECT_FALSE(g.FocusedCell()) << "the focused row went";
    EXPECT_TRUE(g.timers.AddRowCompleteTimer->Mode() == 1) << "the layout completes after the removal";
}

TEST_F(Cut, AFolderGoesWithItsChildrenWhileOnlyItsLineIsCopied)
{
    ds().isFolder(1, true);
    // Rows 2 and 3 become children of row 1. Selecting row 1 alone then removes three rows, while
    // the clipboard gets one line.
    ds().RowParent(2, 1);
    ds().RowParent(3, 1);
    g.iHierarchical(true);
    selectRows({ 1 });
    g.iCut();
    EXPECT_EQ(clipboardText(), "1,0\t1,1\t1,2");
    EXPECT_EQ(column(0), (QStringList { "0,0", "4,0", "5,0" }));
}

TEST_F(Cut, CellsAreEmptiedAndFullRowsRemoved)
{
    // Row 2 has all three of its cells selected and is removed; row 5 has one and only loses that
    // cell's value. The copied box spans rows 2 to 5, so rows 3 and 4 appear as lines of empty
    // fields.
    selectCells({ { 2, 0 }, { 2, 1 }, { 2, 2 }, { 5, 1 } });
    g.iCut();
    EXPECT_EQ(clipboardText(), "2,0\t2,1\t2,2\r\n\t\t\r\n\t\t\r\n\t5,1\t");
    EXPECT_EQ(column(0), (QStringList { "0,0", "1,0", "3,0", "4,0", "5,0" }));
    // The emptied cell was in row 5 and is now in row 4, since row 2 above it has gone.
    EXPECT_EQ(ds().CellValue(4, 1, QVariant(7)), QVariant(QString())) << "emptied to empty text, not nil";
    EXPECT_TRUE(g.iSelected(4, 1)) << "the emptied cell stays selected";

    // A hidden column keeps every row: its cells are never selected.
    g.iClearSelections(false);
    g.iColumnHiddenAssign(2, true);
    selectCells({ { 0, 0 }, { 0, 1 } });
    g.iCut();
    // Five is what the first cut left. Row 0 stays although both its visible cells were selected,
    // because its cell in column 2 was not.
    EXPECT_EQ(ds().Count(), 5);
}

} // namespace
