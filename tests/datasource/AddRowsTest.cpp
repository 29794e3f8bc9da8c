// Adding and inserting rows: where each form puts its rows, which IDs they take, LastIndex, the values
// stored, check-box states, child rows and the virtual count.
#include "ListColumn.h"
#include "RowsTestSupport.h"
#include "Variant.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
using CheckboxStates = Enums::CheckboxStates;

struct FormCase {
    const char* name;
    std::function<void(tbDataSource&)> add;
    std::vector<quint32> ids;
    int lastIndex;
};

QVariantList nils(int n)
{
    return QVariantList(n);
}
} // namespace

// A table of three rows (IDs 1, 2, 3) and two columns, then one adding operation.
TEST(AddRows, FormsPlaceRowsAndMoveLastIndex)
{
    const QStringList abc { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    const FormCase cases[] = {
        { "AddRow", [](tbDataSource& ds) { ds.AddRow(); }, { 1, 2, 3, 4 }, 3 },
        { "AddRow empty text", [](tbDataSource& ds) { ds.AddRow(QString()); }, { 1, 2, 3, 4 }, 3 },
        { "InsertRow at 0", [](tbDataSource& ds) { ds.InsertRow(0, QString(), -1); }, { 4, 1, 2, 3 }, 0 },
        { "InsertRow at the count", [](tbDataSource& ds) { ds.InsertRow(3, QString(), -1); }, { 1, 2, 3, 4 },
            3 },
        { "InsertRow past the end", [](tbDataSource& ds) { ds.InsertRow(9, QString(), -1); }, { 1, 2, 3, 4 },
            3 },
        { "InsertRows", [&](tbDataSource& ds) { ds.InsertRows(2, abc, {}); }, { 1, 2, 4, 5, 6, 3 }, 4 },
        { "InsertRows none", [](tbDataSource& ds) { ds.InsertRows(1, QStringList(), {}); }, { 1, 2, 3 }, 0 },
        { "AddRows texts",
            [](tbDataSource& ds) {
                ds.AddRows(QStringList { QString(), QString() }, {});
            },
            { 1, 2, 3, 4, 5 }, 4 },
        // Rows added by count take their IDs when first asked; nil values ask nothing.
        { "AddRows values", [](tbDataSource& ds) { ds.AddRows(nils(2), {}); }, { 1, 2, 3, 0, 0 }, 4 },
        { "AddChildRow", [](tbDataSource& ds) { ds.AddChildRow(1, QVariantList()); }, { 1, 2, 4, 3 }, 2 },
        { "AddRow under CurrentParent",
            [](tbDataSource& ds) {
                ds.CurrentParent = 0;
                ds.AddRow();
            },
            { 1, 4, 2, 3 }, 1 },
        { "AddRows under CurrentParent",
            [&](tbDataSource& ds) {
                ds.CurrentParent = 0;
                ds.AddRows(abc, {});
            },
            { 1, 4, 5, 6, 2, 3 }, 3 },
        { "InsertRow ignores CurrentParent",
            [](tbDataSource& ds) {
                ds.CurrentParent = 0;
                ds.InsertRow(1, QString(), -1);
            },
            { 1, 4, 2, 3 }, 1 },
        { "InsertRow past the end under CurrentParent",
            [](tbDataSource& ds) {
                ds.CurrentParent = 2;
                ds.InsertRow(9, QString(), -1);
            },
            { 1, 2, 3, 4 }, 3 },
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        addRows(ds, 3, 2);
        c.add(ds);
        EXPECT_EQ(rowIDs(ds), c.ids);
        EXPECT_EQ(ds.LastIndex, c.lastIndex);
        EXPECT_EQ(ds.TotalRowsHeight(), 20 * qint64(c.ids.size()));
        EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
    }
}

TEST(AddRows, FirstRowOfANewDataSource)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.AddRow();
    EXPECT_EQ(rowIDs(ds), std::vector<quint32> { 1 });
    EXPECT_EQ(ds.LastIndex, 0);
    EXPECT_EQ(ds.TotalRowsHeight(), 20);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dCellVals.empty());
}

TEST(AddRows, InsertRowsAnswersTheNewIDsAndStoresTagsOfTheRightLength)
{
    tbDataSource ds;
    addRows(ds, 3, 1);
    const QStringList texts { QStringLiteral("a"), QString(), QStringLiteral("c") };
    EXPECT_EQ(ds.InsertRows(2, texts, { 10, 11, 12 }), (QList<quint32> { 4, 5, 6 }));
    EXPECT_EQ(ds.RowTag(3), QVariant(11));
    // Empty texts are values here.
    ASSERT_NE(storedValue(ds, 5, 0), nullptr);
    EXPECT_EQ(*storedValue(ds, 5, 0), QVariant(QString()));

    EXPECT_EQ(ds.InsertRows(0, texts, { 1, 2 }).size(), 3);
    EXPECT_FALSE(ds.RowTag(0).isValid());
    EXPECT_FALSE(ds.RowTag(1).isValid());
}

TEST(AddRows, DirectFormsStoreTheirValuesAndDropThoseBeyondTheLastColumn)
{
    tbDataSource ds;
    addRows(ds, 1, 2);
    const QVariantList three { 1, 2, 3 };
    ds.InsertRow(0, three, -1); // ID 2
    ds.AddChildRow(0, QVariant(three)); // ID 3: the array is one value, of column 0
    ds.AddChildRow(0, QVariantList { QVariant(), 7 }); // ID 4: nil is skipped
    ds.InsertRows(0, QVariantList { QVariant(QVariantList { 8, 9, 10 }), 11, QVariant() }, {}); // IDs 5, 6, 7
    ds.InsertRow(0, QStringList { QString() }, -1); // ID 8: an empty text is stored

    const auto& values = DataSourceTestAccess::maps(ds).dCellVals;
    EXPECT_EQ(*storedValue(ds, 2, 0), QVariant(1));
    EXPECT_EQ(*storedValue(ds, 2, 1), QVariant(2));
    EXPECT_EQ(*storedValue(ds, 3, 0), QVariant(three));
    EXPECT_EQ(storedValue(ds, 4, 0), nullptr);
    EXPECT_EQ(*storedValue(ds, 4, 1), QVariant(7));
    EXPECT_EQ(*storedValue(ds, 5, 1), QVariant(9));
    EXPECT_EQ(*storedValue(ds, 6, 0), QVariant(11));
    ASSERT_NE(storedValue(ds, 7, 0), nullptr); // a nil element is stored as nil
    EXPECT_FALSE(storedValue(ds, 7, 0)->isValid());
    EXPECT_EQ(*storedValue(ds, 8, 0), QVariant(QString()));
    EXPECT_EQ(values.size(), 9u);
}

TEST(AddRows, ChildAddedAfterTheParentsLastDescendant)
{
    tbDataSource ds;
    addRows(ds, 2); // F (1) and a row after it (2)
    ds.AddChildRow(0, QVariantList()); // A (3)
    ds.AddChildRow(0, QVariantList()); // B (4)
    ds.AddChildRow(1, QVariantList()); // A1 (5), under A
    ds.AddChildRow(1, QVariantList()); // A2 (6)
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 3, 5, 6, 4, 2 }));

    ds.CurrentParent = 0;
    ds.AddRow();
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 3, 5, 6, 4, 7, 2 }));
    EXPECT_EQ(ds.LastIndex, 5);
    EXPECT_EQ(ds.RowDepth(5), 1);
    EXPECT_EQ(ds.RowDepth(2), 2);
    EXPECT_EQ(ds.RowParent(5), 0);
    EXPECT_EQ(ds.DeepChildCount(0, false), 5);
    EXPECT_TRUE(ds.isFolder(1));
}

TEST(AddRows, FillingAFolderOneByOneCountsEveryChild)
{
    // The remembered count of the folder must follow each new child, whichever form adds it.
    tbDataSource ds;
    addRows(ds, 3);
    ds.CurrentParent = 1;
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0)
            ds.AddChildRow(1, QVariantList());
        else if (i % 3 == 1)
            ds.AddRow();
        else
            ds.AddRows(QStringList { QString() }, {});
        ASSERT_EQ(ds.LastIndex, 2 + i);
        ASSERT_EQ(ds.DeepChildCount(1, false), i + 1);
    }
    EXPECT_EQ(ds.RowIDs[ds.RowIDs.size() - 1], 3u);
    // A grandchild under the last child is counted too.
    ds.AddChildRow(ds.LastIndex, QVariantList());
    EXPECT_EQ(ds.DeepChildCount(1, false), 41);
    ds.AddRow();
    EXPECT_EQ(ds.LastIndex, 43);
    EXPECT_EQ(ds.RowIDs[44], 3u);
}

TEST(AddRows, CheckBoxStatesOfNewRows)
{
    tbDataSource ds;
    addRows(ds, 2, 2);
    ds.ColumnType(0, Enums::CellTypes::CheckBox);
    ds.ColumnType(1, Enums::CellTypes::CheckBox);
    auto column1 = ds.Column(1);
    column1->HasCheckAllCheckBox = true;
    column1->CheckAllCheckBoxState = CheckboxStates::Checked;

    // Without folders AddRow takes no check-all state; InsertRow does.
    ds.AddRow();
    EXPECT_EQ(ds.CellState(2, 1), CheckboxStates::Unchecked);
    ds.InsertRow(0, QString(), -1);
    EXPECT_EQ(ds.CellState(0, 1), CheckboxStates::Checked);

    // Children take column 0's state from the parent; AddRow skips a mixed parent, AddChildRow does not.
    ds.CellState(1, 0, CheckboxStates::Checked);
    ds.CurrentParent = 1;
    ds.AddRow();
    EXPECT_EQ(ds.CellState(ds.LastIndex, 0), CheckboxStates::Checked);
    // Now the table is hierarchical: a child takes the check-all states but column 0's.
    EXPECT_EQ(ds.CellState(ds.LastIndex, 1), CheckboxStates::Checked);
    ds.CellState(1, 0, CheckboxStates::Mixed);
    ds.AddRow();
    EXPECT_EQ(ds.CellState(ds.LastIndex, 0), CheckboxStates::Unchecked);
    ds.AddChildRow(1, QVariantList());
    EXPECT_EQ(ds.CellState(ds.LastIndex, 0), CheckboxStates::Mixed);
}

TEST(AddRows, ChildOfACollapsedParentIsHiddenWhenChildrenPersist)
{
    for (bool persist : { true, false }) {
        SCOPED_TRACE(persist);
        tbDataSource ds;
        ds.ChildrenPersist = persist;
        addRows(ds, 2);
        ds.AddChildRow(0, QVariantList());
        EXPECT_EQ(ds.RowHidden(1, false), persist);
        EXPECT_EQ(ds.TotalRowsHeight(), persist ? 40 : 60);
        EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
        ds.RowExpanded(0, true);
        ds.AddChildRow(0, QVariantList());
        EXPECT_FALSE(ds.RowHidden(ds.LastIndex, false));
    }
}

TEST(AddRows, InsertingMovesRowsWithTheirData)
{
    tbDataSource ds;
    addRows(ds, 2, 1);
    ds.Selected(1, true);
    ds.RowTag(1, 5);
    ds.InsertRow(0, QString(), -1);
    EXPECT_TRUE(ds.Selected(2));
    EXPECT_EQ(ds.RowTag(2), QVariant(5));
}

TEST(AddRows, NothingIsStoredUnderAVirtualCount)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.Count(false, 5);
    ds.AddRow();
    ds.InsertRow(0, QString(), -1);
    EXPECT_TRUE(ds.InsertRows(0, QStringList { QString() }, {}).isEmpty());
    ds.AddRows(nils(3), {});
    EXPECT_TRUE(ds.RowIDs.empty());
    EXPECT_EQ(ds.Count(), 5);
    EXPECT_EQ(ds.TotalRowsHeight(), 100);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dCellVals.empty());
}

TEST(AddRows, CallsOutsideTheContractFailBeforeChangingAnything)
{
    tbDataSource ds;
    addRows(ds, 3);
    const std::vector<std::function<void()>> calls {
        [&] { ds.InsertRow(-1, QString(), -1); },
        [&] { ds.InsertRows(4, QStringList { QString() }, {}); },
        [&] { ds.InsertRows(-1, QStringList { QString() }, {}); },
        [&] { ds.AddChildRow(3, QVariantList()); },
        [&] {
            ds.CurrentParent = 3;
            ds.AddRow();
        },
        [&] { ds.AddRows(nils(1), {}); },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), OutOfBoundsException);
        EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3 }));
        EXPECT_EQ(ds.TotalRowsHeight(), 60);
        EXPECT_FALSE(ds.hasFolders());
    }
}

TEST(AddRows, ValueFormsStoreThroughTheCellValueAssignment)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("B"));
    ds.AddRow(QStringList { QString() });
    ds.AddRow(QStringLiteral("x"));
    ds.AddRow(QVariant(QVariantList { 1, 2, 3 }));
    ds.AddRows(
        QVariantList { QVariant(QVariantList { 4, 5 }), 6 }, { QStringLiteral("t1"), QStringLiteral("t2") });
    ds.CurrentParent = 1;
    ds.AddRows(QVariantList { QVariant(QVariantList { 7, 8 }), 9 }, {});
    ds.CurrentParent = -1;

    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dCellVals.size() == 9u);
    EXPECT_FALSE(ds.CellValue(0, 0, QVariant()).isValid());
    EXPECT_EQ(ds.CellValue(1, 0, QVariant()), QVariant(QStringLiteral("x")));
    EXPECT_EQ(ds.CellValue(4, 1, QVariant()), QVariant(2)); // 3 had no column
    EXPECT_EQ(ds.CellValue(5, 1, QVariant()), QVariant(5));
    EXPECT_EQ(ds.CellValue(6, 0, QVariant()), QVariant(6));
    EXPECT_EQ(ds.RowTag(6), QVariant(QStringLiteral("t2")));
    // The children of row 1, right after it.
    EXPECT_EQ(ds.CellValue(2, 1, QVariant()), QVariant(8));
    EXPECT_EQ(ds.CellValue(3, 0, QVariant()), QVariant(9));
    EXPECT_EQ(ds.RowParent(3), 1);
    EXPECT_EQ(ds.LastIndex, 3);
}

namespace {
// A data source whose CellValueAssign is its own: AddRow of texts reaches it through the worker.
class OwnCellValues : public tbDataSource {
public:
    void CellValueAssign(int row, int column, const QVariant& value) override
    {
        ++assignments;
        tbDataSource::CellValueAssign(row, column, value);
    }
    int assignments = 0;
};
} // namespace

// A plain data source stores a row of texts without converting them to values; what it stores is what the
// worker stores through CellValueAssign, which a subclass that overrides it still sees called.
TEST(AddRows, TextsStoreWhatTheWorkerStores)
{
    const QStringList rows[] = {
        { QStringLiteral("Row 1 col 0"), QString(), QStringLiteral("") },
        { QStringLiteral("short"), QStringLiteral("Straße and café, in Latin-1"),
            QStringLiteral("Ωμέγα, beyond it") },
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("no fourth column") },
        { QStringLiteral("only the first") },
        { QString() },
    };
    tbDataSource plain;
    OwnCellValues own;
    for (tbDataSource* ds : { &plain, static_cast<tbDataSource*>(&own) }) {
        for (const char* heading : { "A", "B", "C" })
            ds->AddColumn(QString::fromLatin1(heading));
        ds->DefaultRowHeight(17);
        for (int n = 0; n < 40; ++n)
            ds->AddRow(rows[n % std::size(rows)]);
    }
    // The fourth text has no column; a lone empty text adds a row without values.
    EXPECT_EQ(own.assignments, 8 * (3 + 3 + 3 + 1));
    EXPECT_EQ(plain.Count(), own.Count());
    EXPECT_EQ(plain.LastIndex, own.LastIndex);
    EXPECT_EQ(plain.TotalRowsHeight(), own.TotalRowsHeight());
    EXPECT_EQ(
        DataSourceTestAccess::maps(plain).dCellVals.size(), DataSourceTestAccess::maps(own).dCellVals.size());
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(plain.Column(column)->VarType, own.Column(column)->VarType) << column;
        for (int row = 0; row < plain.Count(); ++row) {
            const QVariant a = plain.CellValue(row, column, 0);
            const QVariant b = own.CellValue(row, column, 0);
            EXPECT_EQ(a, b) << row << "," << column;
            EXPECT_EQ(a.typeId(), b.typeId()) << row << "," << column;
            EXPECT_EQ(a.toString().isNull(), b.toString().isNull()) << row << "," << column;
        }
    }
}

// Every form fixes a column's kind with the first value it stores there, so that a numeric column
// filled by any of them sorts by number, not as text.
TEST(AddRows, EveryFormFixesTheColumnsKind)
{
    struct Case {
        const char* name;
        std::function<void(tbDataSource&, int)> add; // adds one row with the number in column 0, under row 0
    };
    const Case cases[] = {
        { "InsertRow", [](tbDataSource& ds, int n) { ds.InsertRow(1, QVariantList { n }, 0); } },
        { "InsertRows", [](tbDataSource& ds, int n) { ds.InsertRows(1, QVariantList { n }, {}); } },
        { "AddChildRow", [](tbDataSource& ds, int n) { ds.AddChildRow(0, QVariant(n)); } },
        { "AddRows under a parent",
            [](tbDataSource& ds, int n) {
                ds.CurrentParent = 0;
                ds.AddRows(QVariantList { n }, {});
                ds.CurrentParent = -1;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        ds.AddColumn(QStringLiteral("n"));
        ds.AddRow(); // the parent, with no value
        for (int n : { 10, 9, 100 })
            c.add(ds, n);
        EXPECT_EQ(ds.Column(0)->VarType, qint64(ValueKind::Integer));
        ds.SortByColumn(0, false);
        EXPECT_EQ(ds.CellText(-1, 0), QStringLiteral("\n9\n10\n100"));
    }
}

TEST(AddRows, ABooleanInACheckBoxColumnIsAStateWhicheverFormAddsTheRow)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("Name"));
    ds.AddColumn(QStringLiteral("Check"));
    ds.ColumnType(1, Enums::CellTypes::CheckBox);
    ds.AddRow(QVariantList { QStringLiteral("a"), true });
    ds.AddChildRow(0, QVariantList { QStringLiteral("b"), QStringLiteral("True") });
    ds.InsertRow(0, QVariantList { QStringLiteral("c"), QStringLiteral("TRUE") }, 0);
    ds.InsertRows(0,
        QVariantList {
            QVariantList { QStringLiteral("d"), true }, QVariantList { QStringLiteral("e"), false } },
        {});
    // One row: a lone list in braces would be taken for a copy of itself.
    ds.AddRows(QVariantList { QVariant(QVariantList { QStringLiteral("f"), QStringLiteral("true") }) }, {});
    for (int row = 0; row < ds.Count(); ++row) {
        SCOPED_TRACE(ds.CellText(row, 0).toStdString());
        EXPECT_EQ(ds.CellCheck(row, 1), ds.CellText(row, 0) != "e");
        EXPECT_EQ(storedValue(ds, ds.RowID(row), 1), nullptr);
    }
}

TEST(AddRows, ValuesAtTheTopLevelArriveWithOneCountNotification)
{
    tbDataSource ds;
    QStringList log;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    ds.AddRows(QVariantList(), {});
    ds.AddRows(QVariantList { 1, 2, 3 }, {});
    ds.AddRow();
    ds.InsertRows(0, QStringList { QString() }, {});
    // One each, however many rows a call brings.
    EXPECT_EQ(log, QStringList(4, QStringLiteral("v:CountChanged")));
    EXPECT_EQ(ds.Count(), 5);
}
