// Cell values and displayed text: reading with a default, assigning (nil, the column's first kind,
// Booleans in check-box columns), the whole-row, whole-column and whole-table text forms, and the
// text each kind of value shows under each cell type and format.
#include "Color.h"
#include "DataSourceTestSupport.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Variant.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
using CellTypes = Enums::CellTypes;

// A data source of `rows` stored rows and `columns` columns, in the US locale while it lives.
struct Values : ::testing::Test {
    // Expected texts such as "1/5/24" and "1,234.50" depend on the default locale, so it is set
    // before each test body runs and not left to the machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    void make(int rows, int columns)
    {
        ds.ColumnCount(columns);
        ds.Count(true, rows);
    }
    // Counts the entries in the value map itself. Reading through CellValue could not tell a
    // removed value from one that is merely out of reach, since both answer with the default.
    std::size_t storedValues() { return DataSourceTestAccess::maps(ds).dCellVals.size(); }
    // Every cell's text, row by row, cells joined with "|".
    QStringList table()
    {
        // A cell without a value shows as "-", while a stored empty string shows as nothing. "-|"
        // is thus a row whose second cell holds an empty text, and "-|-" a row with no values.
        QStringList rows;
        for (int r = 0; r < ds.Count(); ++r) {
            QStringList cells;
            for (int c = 0; c < ds.ColumnCount(); ++c)
                cells << ds.CellValue(r, c, QStringLiteral("-")).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Built together with the fixture and so before SetUp runs, it copies the default locale as it
    // was. TearDown can then put that back for the tests that follow in the same process.
    QLocale previousLocale;
    tbDataSource ds;
};

// Records every single-cell assignment and read of text that the model makes through its virtual table.
class RecordingCells : public tbDataSource {
public:
    void CellValueAssign(int row, int column, const QVariant& value) override
    {
        // An index of -1 stands for a whole row, column or table. Those calls go to the base class
        // unrecorded, and the list fills with the single-cell calls that the base makes back into
        // this override.
        if (row >= 0 && column >= 0)
            assigned << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(value.toString());
        tbDataSource::CellValueAssign(row, column, value);
    }
    QString CellText(int row, int column) override
    {
        // Answers with the cell's position and not its content, so a joined text shows which cells
        // were asked for and in what order. Negative indexes still reach the base class, which
        // does the joining.
        if (row >= 0 && column >= 0)
            return QStringLiteral("<%1,%2>").arg(row).arg(column);
        return tbDataSource::CellText(row, column);
    }
    QStringList assigned;
};
} // namespace

TEST_F(Values, ReadingAnswersTheStoredValueOrTheDefault)
{
    make(2, 2);
    EXPECT_EQ(ds.CellValue(0, 0, 7), QVariant(7));
    EXPECT_EQ(ds.CellValue(0, 0, QStringLiteral("d")), QVariant(QStringLiteral("d")));
    EXPECT_FALSE(ds.CellValue(0, 0, QVariant()).isValid());

    ds.CellValueAssign(1, 1, 2.5);
    EXPECT_EQ(ds.CellValue(1, 1, QStringLiteral("d")), QVariant(2.5));
    // The pairs lie just before and just past the two rows and two columns. Each answers with the
    // given default, 9, although the cell at 1,1 holds 2.5.
    for (auto [row, column] : { std::pair { -1, 1 }, { 2, 1 }, { 1, -1 }, { 1, 2 } })
        EXPECT_EQ(ds.CellValue(row, column, 9), QVariant(9)) << row << "," << column;
}

TEST_F(Values, AVirtualCountHasNoValuesOfItsOwn)
{
    make(2, 1);
    ds.CellValueAssign(0, 0, QStringLiteral("kept"));
    // Counting the rows instead drops the stored ones, with their values.
    ds.Count(false, 5);
    EXPECT_EQ(storedValues(), 0u);
    EXPECT_EQ(ds.CellValue(0, 0, QStringLiteral("d")), QVariant(QStringLiteral("d")));
    // Row 0 lies within the count of 5, but there is no stored row to hold a value, so the write
    // leaves no entry in the map.
    ds.CellValueAssign(0, 0, QStringLiteral("dropped"));
    EXPECT_EQ(storedValues(), 0u);
}

TEST_F(Values, NilRemovesTheValue)
{
    make(1, 1);
    // Nil given to a cell that never had a value must not create an entry; the second round below
    // removes one that exists.
    ds.CellValueAssign(0, 0, QVariant());
    EXPECT_EQ(storedValues(), 0u);
    ds.CellValueAssign(0, 0, QStringLiteral("x"));
    ds.CellValueAssign(0, 0, QVariant());
    EXPECT_EQ(storedValues(), 0u);
    EXPECT_EQ(ds.CellValue(0, 0, 3), QVariant(3));
    // Nil fixes no kind.
    EXPECT_EQ(ds.Column(0)->VarType, qint64(ValueKind::String));
}

TEST_F(Values, TheFirstValueFixesTheColumnsKind)
{
    // A kind of zero or less means that the column has none yet. Nil leaves it so, then 3.5 makes
    // it Double, and the later string and integer are accepted without changing it.
    make(3, 2);
    EXPECT_LE(ds.Column(0)->VarType, 0);
    ds.CellValueAssign(0, 0, QVariant());
    EXPECT_LE(ds.Column(0)->VarType, 0);
    ds.CellValueAssign(0, 0, 3.5);
    ds.CellValueAssign(1, 0, QStringLiteral("abc"));
    ds.CellValueAssign(2, 0, 4);
    EXPECT_EQ(ds.Column(0)->VarType, qint64(ValueKind::Double));
    ds.CellValueAssign(0, 1, QVariant::fromValue(Color(0x00112233u)));
    EXPECT_EQ(ds.Column(1)->VarType, qint64(ValueKind::Color));
}

TEST_F(Values, WritesOutsideTheTableAreDropped)
{
    make(2, 2);
    // The negative cases use -2 because -1 would address a whole row or column. The tab in the
    // text would show up as two stored cells if such an index were taken for a whole form.
    for (auto [row, column] : { std::pair { 2, 0 }, { 0, 2 }, { -2, 0 }, { 0, -2 }, { -2, -2 } })
        ds.CellValueAssign(row, column, QStringLiteral("a\tb"));
    EXPECT_EQ(storedValues(), 0u);
}

TEST_F(Values, TheWholeTableFromText)
{
    // Starts without rows: the text's two lines create them, where the whole-column form stops at
    // the rows that exist.
    make(0, 2);
    ds.CellValueAssign(-1, -1, QStringLiteral("a\tb\nc\td"));
    EXPECT_EQ(ds.ColumnCount(), 2);
    EXPECT_EQ(ds.Count(), 2);
    EXPECT_EQ(table(), QStringList({ "a|b", "c|d" }));
    // Read back in the form it was written.
    EXPECT_EQ(ds.CellText(-1, -1), QStringLiteral("a\tb\nc\td"));
}

TEST_F(Values, TheWholeTableTakesItsColumnsFromTheFirstLine)
{
    make(1, 1);
    // Ragged lines: a short line leaves the rest of its row, a long one loses its extra fields.
    ds.CellValueAssign(-1, -1, QStringLiteral("a\tb\tc\r\nd\r\ne\tf\tg\th"));
    // The first line's three fields widen the table from one column to three. The later lines do
    // not change that: "d" fills one cell of its row, and "h", a fourth field, is dropped.
    EXPECT_EQ(ds.ColumnCount(), 3);
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_EQ(table(), QStringList({ "a|b|c", "d|-|-", "e|f|g" }));
}

TEST_F(Values, AWholeColumnFromText)
{
    make(3, 3);
    // One text mixes the three line endings, and "\r\n" counts as one break, not two. It makes
    // four lines for three rows; "beyond" is dropped because writing a column adds no rows.
    ds.CellValueAssign(-1, 2, QStringLiteral("x\r\ny\rz\nbeyond"));
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_EQ(table(), QStringList({ "-|-|x", "-|-|y", "-|-|z" }));
    // A shorter text leaves the cells it does not reach.
    ds.CellValueAssign(-1, 2, QStringLiteral("p"));
    EXPECT_EQ(table(), QStringList({ "-|-|p", "-|-|y", "-|-|z" }));
}

// Text copied from elsewhere usually ends its last line: that ending closes the line, it adds none.
TEST_F(Values, ALineEndingAtTheEndAddsNoLine)
{
    make(0, 1);
    // The passes share one data source. The first widens it from one column to two and adds the
    // rows; the later ones write over a filled table, and an ending counted as a line would give a
    // third row.
    for (const char* ending : { "\n", "\r\n", "\r" }) {
        SCOPED_TRACE(ending);
        ds.CellValueAssign(-1, -1, QStringLiteral("a\tb\nc\td") + QLatin1String(ending));
        EXPECT_EQ(ds.Count(), 2);
        EXPECT_EQ(table(), QStringList({ "a|b", "c|d" }));
    }
    // Clears the values left by the loop, so that "-" in the checks below really means a cell that
    // was not written.
    ds.DeleteAllRows();
    make(3, 2);
    // This third row is the probe: if the ending after "y" opened another line, its empty text
    // would replace "kept".
    ds.CellValueAssign(2, 1, QStringLiteral("kept"));
    ds.CellValueAssign(-1, 1, QStringLiteral("x\ny\n"));
    EXPECT_EQ(table(), QStringList({ "-|x", "-|y", "-|kept" }));
    // An empty last line before the ending is a line of its own.
    ds.CellValueAssign(-1, 1, QStringLiteral("p\n\n"));
    // "p\n\n" is two lines, "p" and an empty one. The empty line overwrites "y" with an empty
    // string, and the third row is still not reached.
    EXPECT_EQ(table(), QStringList({ "-|p", "-|", "-|kept" }));
}

TEST_F(Values, AWholeRowFromText)
{
    make(2, 3);
    // Four fields meet three columns: the row form drops "extra" and adds no column, unlike the
    // table form, which sizes the table by its first line. Fewer fields, as in "p\tq", leave the
    // remaining cells as they were.
    ds.CellValueAssign(1, -1, QStringLiteral("a\tb\tc\textra"));
    EXPECT_EQ(table(), QStringList({ "-|-|-", "a|b|c" }));
    ds.CellValueAssign(1, -1, QStringLiteral("p\tq"));
    EXPECT_EQ(table(), QStringList({ "-|-|-", "p|q|c" }));
    // A line ending inside a field stays in it.
    ds.CellValueAssign(0, -1, QStringLiteral("one\r\ntwo\tthree"));
    EXPECT_EQ(ds.CellValue(0, 0, QVariant()), QVariant(QStringLiteral("one\r\ntwo")));
    EXPECT_EQ(ds.CellValue(0, 1, QVariant()), QVariant(QStringLiteral("three")));
}

TEST_F(Values, WholeFormsTakeOnlyText)
{
    make(2, 2);
    // A number, a null string and nil are each tried on a column, a row and the table. None may
    // write a cell, and none may resize the table, so an empty text does not clear it.
    for (auto [row, column] : { std::pair { -1, 0 }, { 0, -1 }, { -1, -1 } }) {
        ds.CellValueAssign(row, column, 5);
        ds.CellValueAssign(row, column, QString());
        ds.CellValueAssign(row, column, QVariant());
    }
    EXPECT_EQ(storedValues(), 0u);
    EXPECT_EQ(ds.ColumnCount(), 2);
    EXPECT_EQ(ds.Count(), 2);
}

TEST_F(Values, WholeFormsGoThroughTheSingleCells)
{
    RecordingCells cells;
    cells.ColumnCount(2);
    cells.Count(true, 2);
    cells.CellValueAssign(-1, -1, QStringLiteral("a\tb\nc"));
    // The short second line makes no call for cell 1,1, not even one with nil. That is why cells a
    // text does not reach keep their values.
    EXPECT_EQ(cells.assigned, QStringList({ "0,0=a", "0,1=b", "1,0=c" }));
    // Lines are joined by "\n" and fields by a tab, with no ending after the last one. The texts
    // come from the overridden CellText, so a subclass that computes its cells is also right in
    // the whole forms.
    EXPECT_EQ(cells.CellText(-1, 1), QStringLiteral("<0,1>\n<1,1>"));
    EXPECT_EQ(cells.CellText(1, -1), QStringLiteral("<1,0>\t<1,1>"));
    EXPECT_EQ(cells.CellText(-1, -1), QStringLiteral("<0,0>\t<0,1>\n<1,0>\t<1,1>"));
}

TEST_F(Values, TextOutsideTheTableIsEmpty)
{
    make(2, 2);
    ds.CellValueAssign(0, 0, QStringLiteral("x"));
    for (auto [row, column] : { std::pair { -2, 0 }, { 2, 0 }, { 0, -2 }, { 0, 2 } })
        EXPECT_EQ(ds.CellText(row, column), QString()) << row << "," << column;
    tbDataSource empty;
    EXPECT_EQ(empty.CellText(-1, -1), QString());
}

// The index counts from 0 and takes the place of the stored value, so "ignored" is never shown.
TEST_F(Values, IndexCellsShowTheRowIndex)
{
    make(3, 1);
    ds.ColumnType(0, CellTypes::Index);
    ds.CellValueAssign(0, 0, QStringLiteral("ignored"));
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("0"));
    EXPECT_EQ(ds.CellText(2, 0), QStringLiteral("2"));
}

namespace {
struct TextCase {
    QVariant value;
    CellTypes type;
    // The cell's own format, read as UTF-8; an empty one leaves the cell to the defaults.
    const char* format;
    QString text;
};
} // namespace

TEST_F(Values, TextOfEachKindUnderEachTypeAndFormat)
{
    const QDateTime moment(QDate(2024, 1, 5), QTime(13, 4, 5));
    // Some results need working out. Currency holds ten-thousandths, so 125000 shows as 12.5. The
    // default mask keeps at least one decimal, giving "2.0", and rounds 1e-30 to "0.0". NaN shows
    // as zero under either mask. The byte array is decoded as UTF-8.
    const TextCase cases[] = {
        { QVariant(), CellTypes::Normal, "", "" },
        { QVariant(), CellTypes::DateChooser, "", "" },
        // Floating-point numbers: the default mask, or the cell's own.
        { 2.0, CellTypes::Normal, "", "2.0" },
        { -0.5, CellTypes::Editable, "", "-0.5" },
        { 0.1, CellTypes::Normal, "", "0.1" },
        { 1e-30, CellTypes::Normal, "", "0.0" },
        { QVariant(0.1f), CellTypes::Normal, "", "0.1" },
        { 1234.5, CellTypes::Normal, "#,##0.00", "1,234.50" },
        { 0.25, CellTypes::Progress, "0%", "25%" },
        { std::nan(""), CellTypes::Normal, "", "0.0" },
        { std::nan(""), CellTypes::Normal, "0.00", "0.00" },
        // Integers and currency never take the format.
        { 2, CellTypes::Normal, "0.00", "2" },
        { qint64(1) << 40, CellTypes::Normal, "0.00", "1099511627776" },
        { QVariant::fromValue(Currency { 125000 }), CellTypes::Normal, "0.00", "12.5" },
        // Other kinds as they convert.
        { true, CellTypes::Normal, "", "True" },
        { QStringLiteral("x"), CellTypes::CheckBox, "", "x" },
        { QStringLiteral("secret"), CellTypes::Password, "", "secret" },
        { QVariant(QByteArray("gr\xc3\xbc\xc3\x9f")), CellTypes::Normal, "", QStringLiteral("grüß") },
        { QVariant::fromValue(Color(0x00FF8000u)), CellTypes::Normal, "", "&h00FF8000" },
        { moment, CellTypes::Normal, "", "2024-01-05 13:04:05" },
        // Date cells: dates by the column's style, anything else as it converts.
        { moment, CellTypes::DateChooser, "", "1/5/24" },
        { QDate(2024, 1, 5), CellTypes::DateText, "", "1/5/24" },
        { QStringLiteral("soon"), CellTypes::DateChooser, "", "soon" },
        { 2.5, CellTypes::DateText, "0.00", "2.5" },
        // A popup cell without any option list shows its value.
        { QStringLiteral("plain"), CellTypes::PopupMenu, "", "plain" },
    };
    make(1, 1);
    for (const auto& c : cases) {
        // The cases share one cell, which at this point still has the type of the case before. A
        // Boolean listed right after the check-box case would therefore become the box's state and
        // not a value; keep such cases apart when adding to the table.
        ds.CellValueAssign(0, 0, QVariant());
        ds.CellValueAssign(0, 0, c.value);
        ds.CellType(0, 0, c.type);
        ds.CellFormatString(0, 0, QString::fromUtf8(c.format));
        EXPECT_EQ(ds.CellText(0, 0), c.text) << c.value.typeName() << " " << c.value.toString().toStdString()
                                             << " as type " << int(c.type) << " with \"" << c.format << '"';
    }
}

TEST_F(Values, DatesInTheColumnsStyle)
{
    make(1, 1);
    ds.ColumnType(0, CellTypes::DateChooser);
    // The time is one minute before midnight, so a shift to another day would show in the text. No
    // style below shows the time itself.
    ds.CellValueAssign(0, 0, QDateTime(QDate(2024, 1, 5), QTime(23, 59)));
    const std::pair<Enums::DateFormatStyles, const char*> styles[] = {
        { Enums::DateFormatStyles::FrameworkStyle0, "1/5/24" },
        { Enums::DateFormatStyles::FrameworkStyle1, "1/5/2024" },
        { Enums::DateFormatStyles::FrameworkStyle2, "January 5, 2024" },
        { Enums::DateFormatStyles::FrameworkStyle3, "Friday, January 5, 2024" },
        { Enums::DateFormatStyles::SQLDate, "2024-01-05" },
    };
    for (auto [style, text] : styles) {
        // Only the style changes between passes. The stored value stays, so the text must be
        // worked out from the column's current style at each read.
        ds.ColumnDateFormat(0, style);
        EXPECT_EQ(ds.CellText(0, 0), QString::fromUtf8(text)) << int(style);
    }
}

TEST_F(Values, APopupCellsOwnListTakesTheChoiceOfItsValue)
{
    make(1, 1);
    ds.CellType(0, 0, CellTypes::PopupMenu);
    auto list = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "Red", "Green", "Blue" });
    ds.CellOptionList(0, 0, list);
    // Read back from the cell so that the checks look at the list the cell really uses; its Index
    // is expected to move with each assignment below.
    const auto own = ds.CellOptionList(0, 0);

    // Text is matched against the choices without regard to case, so "green" selects index 1 and
    // shows as the list spells it. An integer is taken as the index itself, so 2 selects "Blue".
    // Text that matches no choice sets the index to -1, which shows as empty.
    ds.CellValueAssign(0, 0, QStringLiteral("green"));
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("Green"));
    EXPECT_EQ(own->Index, 1);
    ds.CellValueAssign(0, 0, 2);
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("Blue"));
    EXPECT_EQ(own->Index, 2);
    ds.CellValueAssign(0, 0, QStringLiteral("Purple"));
    EXPECT_EQ(ds.CellText(0, 0), QString());
    EXPECT_EQ(own->Index, -1);
    // Other values leave the choice.
    own->Index = 0;
    // A double is not taken as an index: 1.0 would otherwise select "Green", but the choice stays
    // at 0, "Red". Nil leaves it in the same way.
    ds.CellValueAssign(0, 0, 1.0);
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("Red"));
    ds.CellValueAssign(0, 0, QVariant());
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("Red"));
}

TEST_F(Values, APopupCellLeavesItsColumnsListAlone)
{
    make(2, 1);
    ds.ColumnOptionList(0, std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "Red", "Green" }));
    ds.CellValueAssign(0, 0, QStringLiteral("Green"));
    // The index 7 is past the list's two choices, so the cell shows nothing and not the number.
    ds.CellValueAssign(1, 0, 7);
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("Green"));
    EXPECT_EQ(ds.CellText(1, 0), QString());
    // The rows share the column's list, so each cell's choice is worked out from its own value.
    // Moving Index for "Green" would change state common to the whole column, and no private copy
    // of the list may be made for the cell either.
    EXPECT_EQ(ds.Column(0)->OptionList->Index, 0);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).content.dCellOptionLists.empty());
}

TEST_F(Values, WhatReadsAsABooleanIsACheckBoxsStateWhicheverCameFirst)
{
    // Given to a check box, or there before the cell became one (by its column's type or its own), a
    // value that reads as a Boolean is the box's state and no value of the cell; another value stays the
    // box's label.
    struct Case {
        QVariant value;
        std::optional<bool> checked; // none: the value stays
    };
    // Text counts as a Boolean when it is "true" or "false" in any case, with spaces around it
    // ignored. Numbers never do, nor do "1", "0" or "yes", so they stay as labels.
    const Case cases[] = { { true, true }, { false, false }, { QStringLiteral("True"), true },
        { QStringLiteral(" false "), false }, { QStringLiteral("TRUE"), true },
        { QStringLiteral("1"), std::nullopt }, { QStringLiteral("0"), std::nullopt }, { 1, std::nullopt },
        { qint64(0), std::nullopt }, { QStringLiteral("yes"), std::nullopt }, { 2, std::nullopt },
        { 1.0, std::nullopt }, { QStringLiteral("Truely"), std::nullopt } };
    enum Order { TypeFirst, ColumnTypeAfter, CellTypeAfter };
    for (const Case& c : cases) {
        for (const Order order : { TypeFirst, ColumnTypeAfter, CellTypeAfter }) {
            SCOPED_TRACE(c.value.toString().toStdString() + " (" + c.value.typeName() + ") in order "
                + std::to_string(order));
            // A new data source for each combination, so that no type, column kind or check state
            // carries over from the one before.
            tbDataSource fresh;
            fresh.ColumnCount(2);
            fresh.Count(true, 2);
            if (order == TypeFirst)
                fresh.ColumnType(1, CellTypes::CheckBox);
            // With TypeFirst the assignment itself must sort state from label. In the other two
            // orders the value is stored first, and the change of type has to turn it into the
            // state.
            fresh.CellValueAssign(0, 1, c.value);
            if (order == ColumnTypeAfter)
                fresh.ColumnType(1, CellTypes::CheckBox);
            else if (order == CellTypeAfter)
                fresh.CellType(0, 1, CellTypes::CheckBox);
            // A label leaves the box unchecked, so a false state and a label look alike here. The
            // next check separates them: the state leaves no value, the label is still there.
            EXPECT_EQ(fresh.CellCheck(0, 1), c.checked.value_or(false));
            EXPECT_EQ(fresh.CellValue(0, 1, QVariant()), c.checked ? QVariant() : c.value);
        }
    }
}

TEST_F(Values, ABooleanGivenToACheckBoxLeavesItsLabel)
{
    make(1, 2);
    ds.ColumnType(0, CellTypes::CheckBox);
    ds.CellValueAssign(0, 0, QStringLiteral("Member"));
    // State and label are kept apart: a Boolean, or text that reads as one, changes the check and
    // leaves "Member" in place.
    ds.CellValueAssign(0, 0, true);
    EXPECT_TRUE(ds.CellCheck(0, 0));
    EXPECT_EQ(ds.CellValue(0, 0, QVariant()), QVariant(QStringLiteral("Member")));
    ds.CellValueAssign(0, 0, QStringLiteral("false"));
    EXPECT_FALSE(ds.CellCheck(0, 0));
    EXPECT_EQ(ds.CellValue(0, 0, QVariant()), QVariant(QStringLiteral("Member")));
    // A cell that is no check box keeps a Boolean as its value.
    ds.CellType(0, 1, CellTypes::Editable);
    ds.CellValueAssign(0, 1, true);
    EXPECT_EQ(ds.CellValue(0, 1, QVariant()), QVariant(true));
    // The label and the Boolean of the plain cell; the check state takes no entry among the
    // values.
    EXPECT_EQ(storedValues(), 2u);
}

TEST_F(Values, AFailingOverrideShowsAsTheEmptyText)
{
    struct FailingFormats : tbDataSource {
        // Thrown while CellText asks for the format of 2.5, a kind of value that is shown through
        // a format. The exception must end inside CellText and not reach the caller.
        QString CellFormatString(int, int) override { throw InvalidArgumentException(QStringLiteral("no")); }
    } failing;
    failing.ColumnCount(1);
    failing.Count(true, 1);
    failing.CellValueAssign(0, 0, 2.5);
    EXPECT_EQ(failing.CellText(0, 0), QString());
}

TEST_F(Values, TheWholeTableRemovesSurplusColumnsAndRows)
{
    make(4, 3);
    // This cell lies in both a surplus row and a surplus column. The count of four at the end
    // shows that its entry left the map and did not just fall outside the smaller table.
    ds.CellValueAssign(3, 2, QStringLiteral("gone"));
    ds.CellValueAssign(-1, -1, QStringLiteral("a\tb\nc\td"));
    EXPECT_EQ(ds.ColumnCount(), 2);
    EXPECT_EQ(ds.Count(), 2);
    EXPECT_EQ(table(), QStringList({ "a|b", "c|d" }));
    EXPECT_EQ(storedValues(), 4u);
}
