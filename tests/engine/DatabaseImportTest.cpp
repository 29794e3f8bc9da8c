// Database import: a SQLite file made in the test, loaded, changed and loaded again with identifier
// sync; headings, column types, fitting, and a failure leaving the grid as it was.
#include "Database.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "ModelFixture.h"
#include "Variant.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;

// Checks the heading rule: an underscore becomes a space, a space goes in where a small letter
// meets a capital, and each word starts with a capital. A run of capitals stays whole, so
// "customerID" gives "Customer ID", and two underscores give two spaces.
TEST(FieldNames, BecomeHeadings)
{
    tbTabulonInternals grid;
    const std::vector<std::pair<QString, QString>> cases { { "first_name", "First Name" },
        { "lastName", "Last Name" }, { "customerID", "Customer ID" }, { "x", "X" }, { "already Fine", "Already Fine" },
        { "a__b", "A  B" }, { "", "" } };
    for (const auto& [name, heading] : cases)
        EXPECT_EQ(grid.formatFieldName(name), heading) << name.toStdString();
}

// An empty grid beside a new database of three records per test. The codes "a" and "A" differ only
// in letter case, and Bob has a null date and a null amount.
struct Import : ModelGrid {
    Import()
        : ModelGrid(0, 0)
    {
        db.CreateDatabase();
        // The table name holds a space, an apostrophe and double quotes, so a statement that fails
        // to quote it breaks. Inside a quoted SQL identifier, two double quotes stand for one.
        db.ExecuteSQL("CREATE TABLE \"it's \"\"quoted\"\"\" (code TEXT PRIMARY KEY, first_name VARCHAR(20), "
                      "born DATE, active BOOLEAN, amount REAL)");
        insert("a", "Ann", "1990-02-03", 1, 2.5);
        insert("A", "Abe", "1985-07-08", 0, 3.0);
        insert("b", "Bob", QVariant(), 1, QVariant());
    }
    void insert(const QString& code, const QString& name, const QVariant& born, const QVariant& active,
        const QVariant& amount)
    {
        db.ExecuteSQL("INSERT INTO " + table() + " VALUES (?, ?, ?, ?, ?)", { code, name, born, active, amount });
    }
    // Takes the bare name, without the doubled quotes of the CREATE statement, since
    // QuoteIdentifier adds them.
    QString table() const { return db.QuoteIdentifier(QStringLiteral("it's \"quoted\"")); }
    // The tests address rows by number, so the order must be that of insertion: Ann 0, Abe 1, Bob
    // 2.
    std::shared_ptr<RowSet> all() { return db.SelectSQL("SELECT * FROM " + table() + " ORDER BY rowid"); }
    // An empty identifier replaces the rows; a field name matches records to the rows already
    // there.
    void load(const QString& identifier = QString()) { g.iLoadFromDB(all(), identifier, false, false, 300, 100, {}, false); }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < ds().Count(); ++r)
            texts << ds().CellText(r, c);
        return texts;
    }

    // Declared before db, so that it is destroyed after it and the directory is removed only once
    // the database object is gone.
    QTemporaryDir dir;
    SQLiteDatabase db { dir.filePath(QStringLiteral("import.sqlite")) };
};

TEST_F(Import, ColumnsFromTheFieldsWithTheirTypes)
{
    g.iAutomaticCheckBoxes(true);
    load();
    ASSERT_EQ(ds().ColumnCount(), 5);
    EXPECT_EQ(headings(ds()), (QStringList { "Code", "First Name", "Born", "Active", "Amount" }));
    EXPECT_EQ(g.iColumn(1)->FieldName, "first_name");
    EXPECT_EQ(g.iColumn(2)->Type, CellTypes::DateText);
    EXPECT_EQ(g.iColumn(3)->Type, CellTypes::CheckBox);
    EXPECT_EQ(g.iColumn(3)->VarType, qint64(ValueKind::Boolean));
    EXPECT_EQ(column(1), (QStringList { "Ann", "Abe", "Bob" }));
    // SQLite stores the date as text; the declared column type DATE makes it come back as a QDate.
    EXPECT_EQ(ds().CellValue(0, 2, QVariant()), QVariant(QDate(1990, 2, 3)));
    EXPECT_EQ(ds().CellValue(1, 4, QVariant()), QVariant(3.0));
    EXPECT_EQ(ds().CellState(0, 3), tbTabulonInternals::CheckboxStates::Checked)
        << "the box shows the value";
    EXPECT_EQ(ds().CellState(1, 3), tbTabulonInternals::CheckboxStates::Unchecked);

    // Without automatic check boxes a Boolean field is no check box, but still of the Boolean type.
    g.iAutomaticCheckBoxes(false);
    // Columns that still fit keep their settings, so they must go first for the load to choose
    // their types afresh.
    g.iColumnCount(0);
    load();
    EXPECT_NE(g.iColumn(3)->Type, CellTypes::CheckBox);
    EXPECT_EQ(g.iColumn(3)->VarType, qint64(ValueKind::Boolean));
}

TEST_F(Import, ColumnsThatStillFitKeepTheirSettings)
{
    load();
    g.iColumn(1)->Heading = QStringLiteral("Name");
    g.iColumn(1)->WidthExpression = QStringLiteral("25%");
    load();
    EXPECT_EQ(g.iColumn(1)->Heading, "Name");
    EXPECT_EQ(ds().Count(), 3) << "without an identifier the rows are replaced";

    // Other fields in another order no longer fit the columns, so these are built anew and the
    // heading "Name" set above is lost.
    g.iLoadFromDB(db.SelectSQL("SELECT first_name, code FROM " + table()), QString(), false, false, 300, 100, {}, false);
    EXPECT_EQ(headings(ds()), (QStringList { "First Name", "Code" }));

    g.iLoadFromDB(nullptr, QString(), false, false, 300, 100, {}, false);
    EXPECT_EQ(ds().Count(), 0);
    EXPECT_EQ(ds().ColumnCount(), 2) << "a null row set empties the rows only";
}

TEST_F(Import, ReloadingKeepsRowsByTheirIdentifiers)
{
    load("code");
    ASSERT_EQ(ds().Count(), 3);
    EXPECT_EQ(g.iRowIdentifier(0), QVariant("a"));
    // The user's marks on a row stay with it across reloads.
    g.iRowTag(1, QStringLiteral("mine"));

    db.ExecuteSQL("UPDATE " + table() + " SET first_name = 'Abraham' WHERE code = 'A'");
    db.ExecuteSQL("DELETE FROM " + table() + " WHERE code = 'a'");
    insert("c", "Cat", "2001-01-01", 0, 1.0);
    load("code");
    EXPECT_EQ(column(1), (QStringList { "Abraham", "Bob", "Cat" })) << "text identifiers keep their letter case";
    EXPECT_EQ(g.iRowTag(0), QVariant("mine"));
    EXPECT_EQ(g.iRowIdentifier(2), QVariant("c"));

    load("code");
    EXPECT_EQ(ds().Count(), 3) << "loading the same records again adds nothing";

    db.ExecuteSQL("DELETE FROM " + table());
    load("code");
    EXPECT_EQ(ds().Count(), 0);
}

TEST_F(Import, IntegerIdentifiersAndDuplicates)
{
    db.ExecuteSQL("CREATE TABLE nums (id INTEGER, label TEXT)");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: an identifier passing through one
    // would become 9007199254740992. The id 2 comes twice on purpose.
    db.ExecuteSQL("INSERT INTO nums VALUES (9007199254740993, 'big'), (2, 'two'), (2, 'two again')");
    const auto loadNums = [&] {
        // "ID" finds the field "id", so letter case does not count in the field name, though it
        // does in text identifiers. The last argument leaves the identifier column out.
        g.iLoadFromDB(db.SelectSQL("SELECT * FROM nums ORDER BY rowid"), "ID", false, false, 300, 100, {}, true);
    };
    loadNums();
    EXPECT_EQ(ds().ColumnCount(), 1) << "the identifier column is left out";
    // The second record with id 2 overwrites the row made by the first, so three records give two
    // rows.
    EXPECT_EQ(column(0), (QStringList { "big", "two again" }));
    EXPECT_EQ(g.iRowIdentifier(0), QVariant(qint64(9007199254740993)));
    db.ExecuteSQL("UPDATE nums SET label = 'BIG' WHERE id = 9007199254740993");
    loadNums();
    EXPECT_EQ(column(0), (QStringList { "BIG", "two again" }));
}

TEST_F(Import, AMissingIdentifierFieldChangesNothing)
{
    load();
    // Both fitting flags are on, yet the exception must come before any row is touched.
    EXPECT_THROW(g.iLoadFromDB(all(), "nope", true, true, 300, 100, {}, false), DatabaseException);
    EXPECT_EQ(ds().Count(), 3);
    EXPECT_EQ(column(1), (QStringList { "Ann", "Abe", "Bob" }));
}

TEST_F(Import, FittingWidthsKeepsRelativeWidthsAndHeightsAtLeastTheDefault)
{
    load();
    // Percentages and star widths are relative and must survive fitting; the plain numbers 40 and
    // 400 may be replaced.
    g.iColumn(0)->WidthExpression = QStringLiteral("20%");
    g.iColumn(1)->WidthExpression = QStringLiteral("40");
    g.iColumn(2)->WidthExpression = QStringLiteral("2*");
    // Above the maximum of 300 passed to the load, so it must come back as 300.
    g.iColumn(3)->WidthExpression = QStringLiteral("400");
    g.iColumn(3)->WidthActual = 400;
    g.iLoadFromDB(all(), QString(), true, true, 300, 100, {}, false);
    EXPECT_EQ(g.iColumn(0)->WidthExpression, "20%");
    EXPECT_EQ(g.iColumn(2)->WidthExpression, "2*");
    const auto widest = [&](int c) {
        int width = 0;
        for (int r = 0; r < ds().Count(); ++r)
            width = std::max(width, g.iCellTextWidth(r, c));
        return width;
    };
    EXPECT_EQ(g.iColumn(0)->MinWidthExpression->toInt(), widest(0)) << "its text as its minimum";
    EXPECT_EQ(g.iColumn(3)->WidthExpression, "300") << "never wider than the maximum";
    bool ok = false;
    // The conversion succeeds only if the fitted width is still a plain number of pixels.
    EXPECT_GE(g.iColumn(1)->WidthExpression->toInt(&ok), widest(1));
    EXPECT_TRUE(ok);
    for (int r = 0; r < ds().Count(); ++r)
        EXPECT_GE(g.iRowHeight(r), int(g.iDefaultRowHeight()));
}

TEST_F(Import, TextReadInTheGivenEncoding)
{
    // A text column holding another encoding's bytes, as files written by other programs do.
    db.ExecuteSQL("CREATE TABLE raw (t TEXT)");
    // Bound as bytes so that no text conversion alters them. 0xE9 is é in ISO-8859-1, but in UTF-8
    // it opens a three-byte sequence that the text's end cuts short, hence the replacement
    // character in the second load.
    db.ExecuteSQL("INSERT INTO raw VALUES (?)", { QByteArray("caf\xe9") });
    g.iLoadFromDB(db.SelectSQL("SELECT t FROM raw"), QString(), false, false, 300, 100, TextEncoding("ISO-8859-1"),
        false);
    EXPECT_EQ(ds().CellValue(0, 0, QVariant()), QVariant(QStringLiteral("caf\u00e9")));
    g.iLoadFromDB(db.SelectSQL("SELECT t FROM raw"), QString(), false, false, 300, 100, TextEncoding::UTF8(), false);
    EXPECT_EQ(ds().CellValue(0, 0, QVariant()), QVariant(QStringLiteral("caf\ufffd")));

}

} // namespace
