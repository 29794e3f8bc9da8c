// Paste: reading the text (lines, fields, quotes, whatever it holds), where the block lands and what
// it selects, how each field becomes a value, and copy -> paste round trips between grids.
#include "ExchangeFixture.h"
#include "GridInput.h"
#include "ListColumn.h"
#include "exchange/PasteText.h"

#include <QDate>
#include <QApplication>
#include <QDateTime>
#include <functional>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;

// Reads until next() returns false and joins the fields of each line with a bar, so a tab that
// split two fields shows as "|" while a tab kept inside a quoted field stays a tab. A line holding
// one empty field and an empty line both come out as "".
QStringList readLines(const QString& text)
{
    QStringList lines;
    std::vector<QString> fields;
    pastetext::Reader reader(text);
    while (reader.next(fields))
        lines << QStringList(fields.begin(), fields.end()).join('|');
    return lines;
}

TEST(PasteText, LinesAndFieldsOfAnyText)
{
    // The lines member holds the expected result in the joined form readLines gives, so { "a|" }
    // means one line of two fields, the second empty.
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
    };
    // A quote opens a quoted field only at the start of a field and only when a later quote closes
    // it. In "1 LF "2 LF "3 the second quote closes the first, giving 1 LF 2 as one field, and the
    // third finds no partner, so it stays as a character. In the stray case no closing quote
    // exists anywhere, so the tab and the line end after it split as usual. The NUL case passes
    // the length 3, because fromUtf16 without a length would stop at the NUL.
    const std::vector<Case> cases {
        { "empty", "", {} },
        { "one field", "a", { "a" } },
        { "tabs and CR LF", "a\tb\r\nc", { "a|b", "c" } },
        { "CR CR ends one line", "a\r\rb", { "a", "b" } },
        { "LF LF leaves an empty line", "a\n\nb", { "a", "", "b" } },
        { "CR LF CR LF too", "a\r\n\r\nb", { "a", "", "b" } },
        { "a lone CR", "a\rb", { "a", "b" } },
        { "a line end at the end ends the last line", "a\tb\r\n", { "a|b" } },
        { "a tab at the end is an empty last field", "a\t", { "a|" } },
        { "ragged rows", "a\tb\tc\nd", { "a|b|c", "d" } },
        { "quoted tab", "\"x\ty\"\tz", { "x\ty|z" } },
        { "doubled quotes", "\"a\"\"b\"", { "a\"b" } },
        { "quoted line end", "\"multi\r\nline\"\tq\nnext", { "multi\r\nline|q", "next" } },
        { "text after the closing quote is kept", "\"q\"rest\tx", { "qrest|x" } },
        { "a quote inside a field", "ab\"c\td", { "ab\"c|d" } },
        { "a stray opening quote", "\"open\tb\nc", { "\"open|b", "c" } },
        { "a quote closes the next line's opening one", "\"1\n\"2\n\"3", { "1\n2", "\"3" } },
        { "a quote no other one closes", "x\t\"y\nz", { "x|\"y", "z" } },
        { "an empty quoted field", "\"\"\tx", { "|x" } },
        { "NUL", QString::fromUtf16(u"a\u0000b", 3), { QString::fromUtf16(u"a\u0000b", 3) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readLines(c.text), c.lines);
        // measure() has to count lines by the same rules as the reader, quoted line ends included:
        // the empty text gives 0, and a final line end adds no further line.
        const pastetext::Shape shape = pastetext::measure(c.text);
        EXPECT_EQ(shape.lines, c.lines.size());
    }
}

// A grid of three rows and three columns.
struct Paste : ExchangeGrid {
    Paste()
        : ExchangeGrid(3, 3)
    {
    }
    // Clears the recorded changes just before pasting, so textChanges afterwards holds what this
    // paste announced and nothing from the setup or an earlier paste.
    void paste(const QString& text)
    {
        setClipboardText(text);
        textChanges.clear();
        g.iPaste();
    }
    // The text as a grid's copy leaves it: the grid's own text beside a plain one.
    void pasteGridText(const QString& text)
    {
        // The two formats carry different texts on purpose: if the paste took the plain one, the
        // cell would receive "plain" and the comparison would fail.
        Clipboard clipboard;
        clipboard.AddRawData(tbTabulonInternals::kGridTextType, text.toUtf8());
        clipboard.Text(QStringLiteral("plain"));
        textChanges.clear();
        g.iPaste();
    }
    // Gives the selection as (row, column) pairs, sorted so that a test can compare it without
    // depending on the order in which the grid lists its cells.
    std::vector<std::pair<int, int>> selectedCells()
    {
        std::vector<std::pair<int, int>> cells;
        for (const Pair& cell : g.iSelectedCells())
            cells.emplace_back(int(cell.Left), int(cell.Right));
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

TEST_F(Paste, TwoLinesOverTheSelectedRowAppendOne)
{
    // Row 2 is the last of three, so the first line overwrites it and the second needs a new row
    // 3, which makes four rows.
    selectRows({ 2 });
    paste("a\tb\r\nc\td");
    ASSERT_EQ(ds().Count(), 4);
    EXPECT_EQ(column(0), (QStringList { "0,0", "1,0", "a", "c" }));
    EXPECT_EQ(column(1), (QStringList { "0,1", "1,1", "b", "d" }));
    // The block is two fields wide, so the third column keeps "2,2" in the overwritten row and
    // stays empty in the appended one.
    EXPECT_EQ(column(2), (QStringList { "0,2", "1,2", "2,2", "" }));
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 2, 3 }));
    // The vectors are compared in order, so this also fixes the sequence of announcements: row by
    // row, and left to right within a row.
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 2, 0 }, { 2, 1 }, { 3, 0 }, { 3, 1 } }));

    g.settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Single;
    g.iClearSelections(false);
    selectRows({ 0 });
    paste("x\ny");
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 1 })) << "single selection keeps the last written row";
}

// The text ends with a line end, which closes the second line and starts no third, so exactly rows
// 3 and 4 are added and selected.
TEST_F(Paste, NothingSelectedAppends)
{
    paste("a\tb\nc\td\n");
    EXPECT_EQ(column(0), (QStringList { "0,0", "1,0", "2,0", "a", "c" }));
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 3, 4 }));
}

TEST_F(Paste, SeveralSelectedRowsMaskTheBlock)
{
    // Now there are six rows, 3 to 5 blank. The block starts at the first selected row, 2, and its
    // lines run on over consecutive rows: a falls on 2, b on 3 and c on 4. Rows 3 and 4 are not
    // selected, so b and c are skipped rather than moved to row 5, and row 5 loses its selection
    // because nothing was written there.
    g.iAddRows(QVariantList(3), {});
    selectRows({ 2, 5 });
    paste("a\nb\nc");
    EXPECT_EQ(column(0), (QStringList { "0,0", "1,0", "a", "", "", "" }));
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 2 }));
    // Lines past the last row are dropped: no row is added.
    g.iClearSelections(false);
    // The lines fall on rows 4, 5 and 6. With several rows selected the selection is a mask, so
    // the line for the missing row 6 does not append one.
    selectRows({ 4, 5 });
    paste("p\nq\nr");
    EXPECT_EQ(column(0), (QStringList { "0,0", "1,0", "a", "", "p", "q" }));
    EXPECT_EQ(ds().Count(), 6);
}

TEST_F(Paste, CellSelectionMasksOrWritesFromOneCell)
{
    g.iAddRows(QVariantList(3), {});
    // The block starts at (4, 1), so d falls on (5, 2). That cell is outside the selection and
    // keeps its empty text, although it lies within the rectangle the selected cells span.
    selectCells({ { 4, 1 }, { 4, 2 }, { 5, 1 } });
    paste("a\tb\nc\td");
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 4, 1 }, { 4, 2 }, { 5, 1 } }));
    EXPECT_EQ(ds().CellText(5, 2), "");
    EXPECT_EQ(selectedCells(), (std::vector<std::pair<int, int>> { { 4, 1 }, { 4, 2 }, { 5, 1 } }));

    // One value with several cells selected goes to the anchor only, when the anchor is selected.
    g.iClearSelections(false);
    // The anchor combines the smallest selected row with the smallest selected column: rows 1 and
    // 2 and columns 2 and 1 give (1, 1), a cell that need not be selected itself.
    selectCells({ { 1, 2 }, { 2, 1 } });
    paste("v");
    EXPECT_TRUE(textChanges.empty()) << "the anchor (1, 1) is not selected";
    g.iSelected(1, 1, true);
    paste("v");
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 1, 1 } }));

    // One cell: the whole block from it, rows appended, fields past the last column dropped.
    g.iClearSelections(false);
    // Row 5 is the last and column 1 has one column after it: p and q fit, r would need column 3
    // and is dropped, and s goes to column 1 of an appended row 6.
    g.iSelected(5, 1, true);
    paste("p\tq\tr\ns");
    EXPECT_EQ(ds().Count(), 7);
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 5, 1 }, { 5, 2 }, { 6, 1 } }));
    EXPECT_EQ(selectedCells(), (std::vector<std::pair<int, int>> { { 5, 1 }, { 5, 2 }, { 6, 1 } }));

    // Nothing selected: nothing is written and the selection stays empty.
    g.iClearSelections(false);
    // Differs from row selection, where a paste with nothing selected appends rows.
    paste("z");
    EXPECT_TRUE(textChanges.empty());
    EXPECT_TRUE(g.iSelectedCells().isEmpty());
}

TEST_F(Paste, LineEndsCountAsCopyWritesThem)
{
    // CR CR counts as a single line end here, so two lines are added to the three existing rows.
    paste("a\r\rb");
    EXPECT_EQ(ds().Count(), 5);
    // A paste selects the rows it wrote. Without this the next text would go over rows 3 and 4
    // instead of being appended.
    g.iClearSelections(false);
    paste("c\n\nd");
    // Skips the three original rows and the two from the first paste. LF LF, unlike CR CR, leaves
    // a blank row between c and d.
    EXPECT_EQ(column(0).mid(5), (QStringList { "c", "", "d" }));
}

TEST_F(Paste, AGridWithoutColumnsStillTakesRows)
{
    // With no columns each field is past the last one and is dropped, yet each line still adds its
    // row: 3 + 2 = 5, with no cell change announced.
    g.iColumnCount(0);
    paste("a\nb");
    EXPECT_EQ(ds().Count(), 5);
    EXPECT_TRUE(textChanges.empty());
}

// Pastes one field at a time into cell (0, 0) under a given cell type, value type and locale. A
// field that cannot be converted is kept as text instead of being lost or rounded: 1e400 exceeds
// the range of a double, and 3000000000 in an Integer column becomes a 64-bit value. The Int64
// case 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come out wrong if it
// were parsed through one.
TEST_F(Paste, FieldsBecomeValuesByCellTypeAndValueType)
{
    struct Case {
        const char* name;
        CellTypes type;
        ValueKind varType;
        // An empty text has no lines and would paste nothing, so the empty-field cases use "\t":
        // two empty fields, of which the first reaches the tested cell.
        QString field;
        // Currency holds an integer of ten-thousandths: 12.3456 is 123456 and $1,234.50 is
        // 12345000. The text 922337203685477.5808 would need 2^63, one more than a signed 64-bit
        // integer holds, so it stays text.
        QVariant value;
        // Left empty when the case makes no claim about the check state, in which case the state
        // is not compared.
        std::optional<CheckboxStates> state = std::nullopt;
        QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
        bool gridText = false; // the field comes in the grid's own text
        bool optionList = true; // a popup column has a list
    };
    // In German a point followed by three digits groups thousands, so 1.500 is 1500, while 3.5 and
    // 1.5 cannot be grouping and are read with a decimal point. In English the same 1.500 is 1.5,
    // and 1,5 is no number at all because its comma groups nothing.
    const QLocale german(QLocale::German, QLocale::Germany);
    // An invalid variant, the expected value where the paste has to leave the cell without one.
    const QVariant nil;
    // Plain text in a check box sets the state only when it reads as true or false; other text
    // becomes the cell's text. The grid's own text may end in a colon and a state, split at the
    // last colon: a:b:0 gives the text a:b and Unchecked, while x:7 has no valid state and stays
    // whole. Two-digit years 00 to 29 fall in 2000 to 2029 and the others in the 1900s, so
    // 29.02.00 is a leap day and 29.02.01 is no date.
    const std::vector<Case> cases {
        { "text", CellTypes::Normal, ValueKind(-1), "abc", "abc" },
        { "NUL kept", CellTypes::Normal, ValueKind(-1), QString::fromUtf16(u"a\u0000b", 3),
            QString::fromUtf16(u"a\u0000b", 3) },
        { "Boolean TRUE", CellTypes::Normal, ValueKind::Boolean, "TRUE", true },
        { "Boolean Yes", CellTypes::Normal, ValueKind::Boolean, "Yes", true },
        { "Boolean 1", CellTypes::Normal, ValueKind::Boolean, "1", true },
        { "Boolean empty", CellTypes::Normal, ValueKind::Boolean, "\t", false },
        { "Boolean other", CellTypes::Normal, ValueKind::Boolean, "no", false },
        { "dollars and percent", CellTypes::Normal, ValueKind::Double, "$50%", 50.0 },
        { "too large a Double stays text", CellTypes::Normal, ValueKind::Double, "1e400", "1e400" },
        { "no number stays text", CellTypes::Normal, ValueKind::Double, "abc", "abc" },
        { "Int64 exact", CellTypes::Normal, ValueKind::Int64, "9007199254740993", qint64(9007199254740993) },
        { "Int64 too long stays text", CellTypes::Normal, ValueKind::Int64, "123456789012345678901234567890",
            "123456789012345678901234567890" },
        { "a fraction in an integer column", CellTypes::Normal, ValueKind::Int64, "3.7", 3.7 },
        { "Integer", CellTypes::Normal, ValueKind::Integer, "-42", -42 },
        { "Integer past 32 bits", CellTypes::Normal, ValueKind::Integer, "3000000000", qint64(3000000000) },
        { "Currency exact", CellTypes::Normal, ValueKind::Currency, "12.3456",
            QVariant::fromValue(Currency { 123456 }) },
        { "Currency grouped", CellTypes::Normal, ValueKind::Currency, "$1,234.50",
            QVariant::fromValue(Currency { 12345000 }) },
        { "Currency too large stays text", CellTypes::Normal, ValueKind::Currency, "922337203685477.5808",
            "922337203685477.5808" },
        { "plain number, English", CellTypes::Normal, ValueKind::Double, "3.5", 3.5 },
        { "plain number, German", CellTypes::Normal, ValueKind::Double, "3.5", 3.5, std::nullopt, german },
        { "German grouping", CellTypes::Normal, ValueKind::Double, "1.234,5", 1234.5, std::nullopt, german },
        { "German thousands", CellTypes::Normal, ValueKind::Double, "1.500", 1500.0, std::nullopt, german },
        { "German thousands, Int64", CellTypes::Normal, ValueKind::Int64, "9.007.199.254.740.993",
            qint64(9007199254740993), std::nullopt, german },
        { "German Currency", CellTypes::Normal, ValueKind::Currency, "1.234,5678",
            QVariant::fromValue(Currency { 12345678 }), std::nullopt, german },
        { "a point after one digit, German", CellTypes::Normal, ValueKind::Double, "1.5", 1.5, std::nullopt, german },
        { "English point", CellTypes::Normal, ValueKind::Double, "1.500", 1.5 },
        { "a comma that groups nothing, English", CellTypes::Normal, ValueKind::Double, "1,5", "1,5" },
        { "German decimal comma", CellTypes::Normal, ValueKind::Double, "1,5", 1.5, std::nullopt, german },
        { "English grouping", CellTypes::Normal, ValueKind::Double, "1,234.5", 1234.5 },
        { "exponent, German", CellTypes::Normal, ValueKind::Double, "2.5e3", 2500.0, std::nullopt, german },
        { "check box, its text", CellTypes::CheckBox, ValueKind(-1), "Paid", "Paid", CheckboxStates::Mixed },
        { "check box, TRUE", CellTypes::CheckBox, ValueKind(-1), "TRUE", nil, CheckboxStates::Checked },
        { "check box, false", CellTypes::CheckBox, ValueKind(-1), " false", nil, CheckboxStates::Unchecked },
        { "check box, a colon is text", CellTypes::CheckBox, ValueKind(-1), "10:2", "10:2", CheckboxStates::Mixed },
        { "grid text, check box checked", CellTypes::CheckBox, ValueKind(-1), "Paid:1", "Paid",
            CheckboxStates::Checked, QLocale(QLocale::English, QLocale::UnitedStates), true },
        { "grid text, check box without text", CellTypes::CheckBox, ValueKind(-1), ":0", nil,
            CheckboxStates::Unchecked, QLocale(QLocale::English, QLocale::UnitedStates), true },
        { "grid text, colon in its text", CellTypes::CheckBox, ValueKind(-1), "a:b:0", "a:b",
            CheckboxStates::Unchecked, QLocale(QLocale::English, QLocale::UnitedStates), true },
        { "grid text, no state after the colon", CellTypes::CheckBox, ValueKind(-1), "x:7", "x:7",
            CheckboxStates::Mixed, QLocale(QLocale::English, QLocale::UnitedStates), true },
        { "date and time", CellTypes::DateChooser, ValueKind(-1), "2024-03-05 14:30:00",
            QDateTime(QDate(2024, 3, 5), QTime(14, 30)) },
        { "date", CellTypes::DateChooser, ValueKind(-1), "2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
        { "German date", CellTypes::DateChooser, ValueKind(-1), "05.03.24", QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
            std::nullopt, german },
        { "two-digit year 29", CellTypes::DateChooser, ValueKind(-1), "12/31/29",
            QDateTime(QDate(2029, 12, 31), QTime(0, 0)) },
        { "two-digit year 30", CellTypes::DateChooser, ValueKind(-1), "1/2/30", QDateTime(QDate(1930, 1, 2), QTime(0, 0)) },
        { "two-digit year 99", CellTypes::DateChooser, ValueKind(-1), "1/2/99", QDateTime(QDate(1999, 1, 2), QTime(0, 0)) },
        { "the 29th of February 2000", CellTypes::DateChooser, ValueKind(-1), "29.02.00",
            QDateTime(QDate(2000, 2, 29), QTime(0, 0)), std::nullopt, german },
        { "no 29th of February 2001", CellTypes::DateChooser, ValueKind(-1), "29.02.01", "29.02.01", std::nullopt,
            german },
        { "two-digit year with a time", CellTypes::DateChooser, ValueKind(-1), "3/5/24 2:30 PM",
            QDateTime(QDate(2024, 3, 5), QTime(14, 30)) },
        { "four-digit year 1924", CellTypes::DateChooser, ValueKind(-1), "Wednesday, March 5, 1924",
            QDateTime(QDate(1924, 3, 5), QTime(0, 0)) },
        { "no date stays text", CellTypes::DateChooser, ValueKind(-1), "soon", "soon" },
        { "empty date", CellTypes::DateChooser, ValueKind(-1), "\t", nil },
        { "null date", CellTypes::DateChooser, ValueKind(-1), "null", nil },
        { "popup by text", CellTypes::PopupMenu, ValueKind(-1), "high", 2 },
        { "popup, unknown text keeps the choice", CellTypes::PopupMenu, ValueKind(-1), "nope", 1 },
        { "popup without a list keeps the text", CellTypes::PopupMenu, ValueKind(-1), "any words", "any words",
            std::nullopt, QLocale(QLocale::English, QLocale::UnitedStates), false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The locale has to be in force before the paste, since the same field gives different
        // values in English and German.
        const LocaleScope locale(c.locale);
        g.iColumnType(0, c.type);
        g.iColumn(0)->VarType = qint64(c.varType);
        // The cases share one grid, so the list set by an earlier popup case has to go; otherwise
        // "any words" would be looked up in low, mid and high instead of being kept as text.
        ds().Column(0)->OptionList = nullptr;
        if (c.type == CellTypes::PopupMenu && c.optionList)
            g.iColumnOptionList(0, options({ "low", "mid", "high" }, 1));
        if (c.type == CellTypes::PopupMenu)
            ds().CellOptionList(0, 0, nullptr);
        // The starting value differs from what a successful paste gives, so a cell that was not
        // written is noticed. For a popup it is choice 1: "high" has to change it to 2, and the
        // unknown "nope" has to leave it at 1.
        ds().CellValueAssign(0, 0, c.type == CellTypes::PopupMenu ? QVariant(1) : QVariant(QStringLiteral("old")));
        // Starts from Mixed so that Checked and Unchecked can come only from the paste, and so
        // that a field without a state can be seen to leave Mixed in place.
        ds().CellState(0, 0, CheckboxStates::Mixed);
        g.iClearSelections(false);
        // Exactly one selected row makes the paste start at row 0; with none selected it would
        // append and the tested cell would keep its old value.
        g.iSelected(0, true);
        if (c.gridText)
            pasteGridText(c.field);
        else
            paste(c.field);
        const QVariant value = ds().CellValue(0, 0, QVariant());
        // QVariant compares numbers across types, so an int 42 equals a double 42.0. Comparing the
        // kind as well catches a right number stored in the wrong type.
        EXPECT_EQ(valueKind(value), valueKind(c.value)) << value.typeName();
        EXPECT_EQ(value, c.value) << valueText(value).toStdString();
        if (c.state) {
            EXPECT_EQ(ds().CellState(0, 0), *c.state);
        }
    }
}

TEST_F(Paste, APopupWhoseListNamesNoSuchOptionTakesNothing)
{
    // The first line names option "high", stored as its index 1 and not as text. The second names
    // "nope": that cell is left alone and (1, 1) is missing from the announced changes, but its
    // neighbours d and f are still written.
    g.iColumnType(1, CellTypes::PopupMenu);
    g.iColumnOptionList(1, options({ "low", "high" }, 0));
    selectRows({ 0 });
    paste("a\thigh\tc\nd\tnope\tf");
    EXPECT_EQ(ds().CellValue(0, 1, {}), QVariant(1));
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 2 } }))
        << "the refused field is not announced";
}

TEST_F(Paste, MalformedTextsLoseNothing)
{
    // The fourth column exists for the long number in the third line, which does not fit an Int64
    // and has to arrive as text with its digits intact.
    g.iColumnCount(4);
    g.iColumn(3)->VarType = qint64(ValueKind::Int64);
    const QString nul = QString::fromUtf16(u"n\u0000l", 3);
    // Four lines follow the three existing rows. The quote in x"y is inside a field and the one
    // before unclosed has no partner, so both are ordinary characters; "q""z" is properly quoted
    // and becomes q"z.
    paste("a\tb\tc\n" + nul + "\tx\"y\n\"q\"\"z\"\t\t\t99999999999999999999999\n\"unclosed\tlast");
    ASSERT_EQ(ds().Count(), 7);
    // Joins the four cells of a row with bars. A cell without a value gives empty text, so the
    // expected "a|b|c|" means the fourth cell is blank.
    const auto row = [&](int r) {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << valueText(ds().CellValue(r, c, QVariant()));
        return texts.join('|');
    };
    EXPECT_EQ(row(3), "a|b|c|");
    EXPECT_EQ(row(4), nul + "|x\"y||");
    EXPECT_EQ(row(5), "q\"z|||99999999999999999999999");
    EXPECT_EQ(row(6), "\"unclosed|last||");
}

// The editor of a cell holding a date reads a two-digit year as paste does: 00-29 in this century.
TEST(TwoDigitYears, TheEditorOfADateReadsThemAsSpreadsheetsDo)
{
    const LocaleScope english { QLocale(QLocale::English, QLocale::UnitedStates) };
    InputGrid in { 3 };
    tbDataSource& ds = *in.g.iDataSource;
    ds.Column(1)->Type = CellTypes::Editable;
    in.show();
    const std::pair<const char*, QDate> typed[] = { { "3/5/24", QDate(2024, 3, 5) }, { "1/2/30", QDate(1930, 1, 2) } };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(typed[r].first);
        // The cell has to hold a date before editing starts, as that is the case under test. 2001
        // matches neither expected date, so an entry that was not taken shows up.
        ds.CellValueAssign(r, 1, QDate(2001, 1, 1));
        in.g.FocusedCell(Pair { r, 1 });
        in.g.setFocus();
        in.key(Qt::Key_Return);
        // Stops here if Return did not open the editor, because the keys below go to whichever
        // widget has the focus.
        ASSERT_TRUE(in.g.editingCell());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed[r].first));
        // The second Return commits the entry; the data source is read only after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The result is a QDate, the type the cell held before, whereas a paste into a date column
        // gives a QDateTime.
        EXPECT_EQ(ds.CellValue(r, 1, QVariant()), QVariant(typed[r].second));
        in.finish();
    }
}

// Two grids with a column of each kind; copying from one and pasting into the other gives the same
// values, with the payload and from the text alone, under an English and a German locale.
struct RoundTrip : ExchangeGrid {
    RoundTrip()
        : ExchangeGrid(0, 0)
    {
        other.settle(w.clock);
        other.grid->settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        // The casts bring both pointers to the common base type, so that the braced list has a
        // single element type. Both grids need identical columns, or a copied field would be
        // converted by a different rule on arrival.
        for (tbTabulonInternals* grid : { static_cast<tbTabulonInternals*>(&g), static_cast<tbTabulonInternals*>(other.grid) })
            makeColumns(*grid);
        // One value per column, in the order of makeColumns. 2^53 + 1 and 0.1 show any loss of
        // precision, and the time of day shows whether a date keeps its time.
        const QVariantList first { "text", qint64(9007199254740993), 2.5, QVariant::fromValue(Currency { 123456 }),
            true, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)), "Paid", 1, 0.1 };
        // The awkward values: text with a tab and quotes, which has to be quoted to stay one
        // field, a small number likely to need an exponent, a Currency of -0.0005, a missing date,
        // empty text and a very large number.
        const QVariantList second { "a\tb \"c\"", qint64(-7), -1e-7, QVariant::fromValue(Currency { -5 }), false,
            QVariant(), "", 2, 1e300 };
        g.iAddRows({ first, second }, {});
        // Check states are stored apart from the cell values, so adding the rows does not set
        // them. Neither state can be seen in plain text: the first box shows "Paid" instead, and
        // the second is Mixed.
        ds().CellState(0, 6, CheckboxStates::Checked);
        ds().CellState(1, 6, CheckboxStates::Mixed);
    }
    static void makeColumns(tbTabulonInternals& grid)
    {
        const std::vector<std::pair<CellTypes, ValueKind>> columns { { CellTypes::Normal, ValueKind(-1) },
            { CellTypes::Normal, ValueKind::Int64 }, { CellTypes::Normal, ValueKind::Double },
            { CellTypes::Normal, ValueKind::Currency }, { CellTypes::Normal, ValueKind::Boolean },
            { CellTypes::DateChooser, ValueKind(-1) }, { CellTypes::CheckBox, ValueKind(-1) },
            { CellTypes::PopupMenu, ValueKind(-1) }, { CellTypes::Normal, ValueKind::Double } };
        for (const auto& [type, kind] : columns) {
            grid.iAddColumn(QStringLiteral("c"), QString());
            // The new column is the last one, and its type and value kind are set through that
            // index.
            const int c = grid.iColumnCount() - 1;
            grid.iColumnType(c, type);
            grid.iColumn(c)->VarType = qint64(kind);
        }
        // Column 7 is the popup column. Both grids get the same options in the same order, so a
        // choice that travels as text comes back as the same index.
        grid.iColumnOptionList(7, options({ "low", "mid", "high" }));
    }
    WindowedGrid other;
};

// Runs the eight combinations of two locales, row or cell selection, and payload or plain text.
// The target is emptied each time, so a value left from an earlier pass cannot satisfy the checks.
TEST_F(RoundTrip, CopyThenPasteKeepsEveryValue)
{
    for (const QLocale& locale : { QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany) }) {
        for (const bool cells : { false, true }) {
            for (const bool payload : { true, false }) {
                SCOPED_TRACE((locale.name() + (cells ? " cells" : " rows") + (payload ? " payload" : " text")).toStdString());
                const LocaleScope scope(locale);
                tbTabulonInternals& target = *other.grid;
                target.iDeleteAllRows();
                target.iClearSelections(false);
                g.iCellSelectionMode(cells);
                target.iCellSelectionMode(cells);
                if (cells) {
                    for (int r = 0; r < 2; ++r)
                        for (int c = 0; c < 9; ++c)
                            g.iSelected(r, c, true);
                    // In cell selection a paste needs a selected cell to start from, so the empty
                    // target gets one row. The second copied row is then appended by the paste,
                    // giving the two rows checked below.
                    target.iAddRow();
                    target.iSelected(0, 0, true);
                } else {
                    g.iSelected(0, true);
                    g.iSelected(1, true);
                }
                g.iCopy();
                // Puts the clipboard's own text back as its sole content, which drops the payload
                // and makes the paste rely on the text.
                if (!payload)
                    setClipboardText(clipboardText());
                target.iPaste();
                tbDataSource& to = *target.iDataSource;
                ASSERT_EQ(to.Count(), 2);
                for (int r = 0; r < 2; ++r) {
                    for (int c = 0; c < 9; ++c) {
                        SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(r).arg(c).toStdString());
                        QVariant expected = ds().CellValue(r, c, QVariant());
                        const QVariant got = to.CellValue(r, c, QVariant());
                        // For the first row 2024-03-05 14:30:15 is expected back as midnight of
                        // that day. The second row has no date, and the nil check keeps it from
                        // being turned into one.
                        if (c == 5 && cells && !payload && !isNil(expected)) {
                            // The text of a date in cell selection is its SQL date.
                            expected = QDateTime(expected.toDateTime().date(), QTime(0, 0));
                        }
                        if (expected == QVariant(QString()))
                            expected = QVariant(); // empty text travels as no value
                        EXPECT_EQ(valueKind(got), valueKind(expected)) << valueText(got).toStdString();
                        // The second condition accepts two missing values even if their variants
                        // do not compare equal.
                        EXPECT_TRUE(got == expected || (isNil(got) && isNil(expected)))
                            << valueText(got).toStdString() << " for " << valueText(expected).toStdString();
                    }
                    // Plain text carries what a box shows: its text, else a checked or unchecked state.
                    const bool stateShown = payload
                        || (ds().CellText(r, 6).isEmpty() && ds().CellState(r, 6) != CheckboxStates::Mixed);
                    // With the payload both states arrive. From text alone neither does, because
                    // the first box has text and the second is Mixed, so the new boxes stay
                    // Unchecked.
                    EXPECT_EQ(to.CellState(r, 6), stateShown ? ds().CellState(r, 6) : CheckboxStates::Unchecked);
                }
                // Selections add up and the next pass may use the other selection mode, so the
                // source has to start without one.
                g.iClearSelections(false);
            }
        }
    }
}

TEST_F(RoundTrip, APayloadThatDoesNotMatchTheTextIsNotTaken)
{
    g.iSelected(0, true);
    g.iSelected(1, true);
    g.iCopy();
    // Another program put the same payload type beside a text of another shape.
    Clipboard clipboard;
    // Reads the two-row payload from the clipboard before writing it back beside a one-line text.
    // Had the payload been used, the first cells would hold "text" and 9007199254740993 instead of
    // the values checked below.
    clipboard.AddRawData(tbTabulonInternals::kRowsPayloadType, Clipboard().RawData(tbTabulonInternals::kRowsPayloadType));
    clipboard.Text(QStringLiteral("only one line\t7"));
    other.grid->iPaste();
    EXPECT_EQ(other.grid->iDataSource->CellValue(0, 0, QVariant()), QVariant("only one line"));
    EXPECT_EQ(other.grid->iDataSource->CellValue(0, 1, QVariant()), QVariant(qint64(7)));

    // A payload that does not read is left aside too.
    Clipboard broken;
    // The XML breaks off inside a cell, so it cannot be parsed, and the paste has to fall back to
    // the text "x".
    broken.AddRawData(tbTabulonInternals::kRowsPayloadType, "<TableData><Rows><Row><Cell>");
    broken.Text(QStringLiteral("x"));
    // Empties the target so that row 0 is the row this paste adds, not the one left by the first
    // half.
    other.grid->iDeleteAllRows();
    other.grid->iPaste();
    EXPECT_EQ(other.grid->iDataSource->CellValue(0, 0, QVariant()), QVariant("x"));
}

} // namespace
