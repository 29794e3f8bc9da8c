// The column list and the column map: IDs, Index (insertion numbers), ColumnMap, look-ups, the
// column-wide values and the per-column accessors.
#include "DataSourceTestSupport.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "XmlQuery.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using TarvoTabulon::ListColumn;
using TarvoTabulon::OptionList;

namespace {
// Holds a column's ID, Index and heading by value, so a snapshot keeps what it saw even when the
// column object changes later.
struct Table {
    quint32 id;
    qint64 index;
    QString heading;
};

// Lists the columns in display order, so one vector comparison checks positions, IDs, Index values
// and headings together.
std::vector<Table> describeColumns(tbDataSource& ds)
{
    std::vector<Table> out;
    for (const auto& c : ds.Columns())
        out.push_back({ c->ID, c->Index, c->Heading });
    return out;
}

// EXPECT_EQ on two vectors of Table needs this operator; argument-dependent lookup finds it
// because it stands in the same namespace as Table.
bool operator==(const Table& a, const Table& b)
{
    return a.id == b.id && a.index == b.index && a.heading == b.heading;
}

// GoogleTest picks this up by argument-dependent lookup and prints {id,index,heading} on a
// failure, where it would otherwise dump raw bytes.
void PrintTo(const Table& t, std::ostream* os)
{
    *os << "{" << t.id << "," << t.index << "," << t.heading.toStdString() << "}";
}

// The column map inverts the Index values.
bool mapInvertsIndex(tbDataSource& ds)
{
    // Answers with a single bool, which keeps a check over tens of thousands of columns to one
    // assertion. Equal sizes plus a hit for each position also rule out duplicates: two columns
    // with the same Index would need one map entry to hold two positions.
    const auto& columns = ds.Columns();
    if (ds.ColumnMap().size() != columns.size())
        return false;
    for (std::size_t p = 0; p < columns.size(); ++p) {
        // The range tests stand before the map access in the same condition, so an Index that is
        // negative or too large yields false instead of reading outside the map.
        const qint64 index = columns[p]->Index;
        if (index < 0 || std::size_t(index) >= columns.size() || ds.ColumnMap()[std::size_t(index)] != int(p))
            return false;
    }
    return true;
}

// The column map must always invert the Index values.
void expectMapInvertsIndex(tbDataSource& ds)
{
    // The form for small tables: each wrong entry is reported as a failure of its own. ASSERT_EQ
    // leaves only this helper when the sizes differ; the calling test goes on.
    const auto& columns = ds.Columns();
    ASSERT_EQ(ds.ColumnMap().size(), columns.size());
    for (std::size_t p = 0; p < columns.size(); ++p)
        EXPECT_EQ(ds.ColumnMap()[std::size_t(columns[p]->Index)], int(p));
}

// Each test starts from a fresh table with A, B, C at positions 0 to 2, which gives them IDs 1 to
// 3 and Index 0 to 2. The expected numbers below build on that.
struct Columns : ::testing::Test {
    void SetUp() override
    {
        for (const char* h : { "A", "B", "C" })
            ds.AddColumn(QString::fromLatin1(h));
    }
    tbDataSource ds;
};
} // namespace

TEST_F(Columns, AppendedColumnsAreNumberedInOrder)
{
    EXPECT_EQ(describeColumns(ds), (std::vector<Table> { { 1, 0, "A" }, { 2, 1, "B" }, { 3, 2, "C" } }));
    EXPECT_EQ(ds.ColumnMap(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("0,1,2"));
}

TEST_F(Columns, InsertedColumnTakesItsPositionAsIndex)
{
    // X gets the next unused ID, 4, and Index 1. The columns whose Index was 1 or more move up by
    // one: B from 1 to 2, C from 2 to 3. IDs stay as they are.
    ds.AddColumn(1, QStringLiteral("X"));
    EXPECT_EQ(
        describeColumns(ds), (std::vector<Table> { { 1, 0, "A" }, { 4, 1, "X" }, { 2, 2, "B" }, { 3, 3, "C" } }));
    expectMapInvertsIndex(ds);
}

TEST_F(Columns, MovingKeepsIndexAndRebuildsTheMap)
{
    ds.MoveColumn(2, 0);
    EXPECT_EQ(describeColumns(ds), (std::vector<Table> { { 3, 2, "C" }, { 1, 0, "A" }, { 2, 1, "B" } }));
    // The map is read by Index and gives the position: A (Index 0) stands at 1, B (1) at 2, C (2)
    // at 0. ColumnIndexes below goes the other way, from position to Index.
    EXPECT_EQ(ds.ColumnMap(), (std::vector<int> { 1, 2, 0 }));
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("2,0,1"));
    // Insertions number from the insertion order, not from the display order.
    ds.AddColumn(0, QStringLiteral("X"));
    // X takes Index 0, its position, and the others each rise by one: C from 2 to 3, A from 0 to
    // 1, B from 1 to 2.
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("0,3,1,2"));
    expectMapInvertsIndex(ds);
}

TEST_F(Columns, MoveWithMinusOneDoesNothingAndABadTargetLosesNothing)
{
    // A -1 on either side is ignored without an exception, whereas 3, the first position past the
    // end, is refused on either side. The order and count checked afterwards show that column 0 is
    // still there when its target was refused.
    ds.MoveColumn(-1, 0);
    ds.MoveColumn(0, -1);
    EXPECT_THROW(ds.MoveColumn(0, 3), OutOfBoundsException);
    EXPECT_THROW(ds.MoveColumn(3, 0), OutOfBoundsException);
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("0,1,2"));
    EXPECT_EQ(ds.ColumnCount(), 3);
}

TEST_F(Columns, ColumnIndexesRestoresAnOrder)
{
    struct Case {
        const char* text;
        const char* order;
    };
    // A list that is too short, repeats a number or is empty leaves the order alone. Spaces around
    // a number are accepted, and x reads as 0, so "x,2,1" gives A, C, B.
    for (const Case& c : { Case { "2,0,1", "CAB" }, Case { "2,0", "ABC" }, Case { "0,0,1", "ABC" },
             Case { "x,2,1", "ACB" }, Case { "", "ABC" }, Case { "1, 2 ,0", "BCA" } }) {
        tbDataSource fresh;
        for (const char* h : { "A", "B", "C" })
            fresh.AddColumn(QString::fromLatin1(h));
        fresh.ColumnIndexes(QString::fromLatin1(c.text));
        QString order;
        for (const auto& column : fresh.Columns())
            order += column->Heading;
        EXPECT_EQ(order, QString::fromLatin1(c.order)) << c.text;
        expectMapInvertsIndex(fresh);
        // Refused texts are left out, since reading the order back gives "0,1,2" and not the text.
        // For the accepted ones the expected text is brought to the written form first: "1, 2 ,0"
        // becomes "1,2,0" and "x,2,1" becomes "0,2,1".
        if (order != QStringLiteral("ABC")) {
            EXPECT_EQ(fresh.ColumnIndexes(),
                QString::fromLatin1(c.text)
                    .remove(QLatin1Char(' '))
                    .replace(QLatin1Char('x'), QLatin1Char('0')));
        }
    }
}

TEST_F(Columns, LookUps)
{
    ds.Columns()[1]->FieldName = QStringLiteral("price");
    // Titles and field names match without regard to case, and a miss gives -1.
    EXPECT_EQ(ds.ColumnByTitle(QStringLiteral("c")), 2);
    EXPECT_EQ(ds.ColumnByTitle(QStringLiteral("Z")), -1);
    EXPECT_EQ(ds.ColumnByFieldName(QStringLiteral("PRICE")), 1);
    EXPECT_EQ(ds.ColumnByFieldName(QStringLiteral("cost")), -1);
    EXPECT_EQ(ds.ColumnByID(3), 2);
    // Unlike the look-ups by name, an unknown ID gives 0, which is also the position of a real
    // column. A caller can't tell a miss from the first column by the result alone.
    EXPECT_EQ(ds.ColumnByID(99), 0);
    EXPECT_EQ(ds.ColumnByID(-3), 0);
    // IDs travel with their columns: after the move, ID 3 is found at position 0 and ID 1 at
    // position 1.
    ds.MoveColumn(2, 0);
    EXPECT_EQ(ds.ColumnByID(3), 0);
    EXPECT_EQ(ds.ColumnByID(1), 1);
}

TEST_F(Columns, AddColumnStoresACopyUnderANewID)
{
    auto mine = std::make_shared<ListColumn>();
    mine->Heading = QStringLiteral("D");
    // The caller's ID must not reach the list: the stored copy gets 4, the next from the counter,
    // while the caller's object keeps 77.
    mine->ID = 77;
    ds.AddColumn(mine, -1);
    EXPECT_NE(ds.Column(3), mine);
    EXPECT_EQ(ds.Column(3)->ID, 4u);
    EXPECT_EQ(ds.Column(3)->Heading, QStringLiteral("D"));
    EXPECT_EQ(mine->ID, 77u);
}

TEST_F(Columns, AddColumnOutsideTheListChangesNothing)
{
    // The order and the map are checked after the three refusals, so a column put in before its
    // position or pointer was tested would show up here.
    EXPECT_THROW(ds.AddColumn(4, QStringLiteral("X")), OutOfBoundsException);
    EXPECT_THROW(ds.AddColumn(-2, QStringLiteral("X")), OutOfBoundsException);
    EXPECT_THROW(ds.AddColumn(nullptr, -1), NilObjectException);
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("0,1,2"));
    expectMapInvertsIndex(ds);
}

TEST_F(Columns, ColumnOutsideTheListIsATemplateCopy)
{
    // A position past the end gives a usable object instead of null. Its ID 0 belongs to no column
    // here, as numbering starts at 1, and what is written to it reaches neither the list nor the
    // next call's copy.
    auto outside = ds.Column(5);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->ID, 0u);
    outside->Heading = QStringLiteral("changed");
    EXPECT_EQ(ds.Column(5)->Heading, QString());
    EXPECT_EQ(ds.ColumnByTitle(QStringLiteral("changed")), -1);
    EXPECT_EQ(ds.NewListColumn()->ID, 0u);
}

TEST_F(Columns, ReplacingAColumnBeyondTheEndAppendsUpToIt)
{
    tbDataSource two;
    QStringList log;
    RecordingView view(QStringLiteral("v"), log, &two);
    two.AddColumn(QStringLiteral("A"));
    two.AddColumn(QStringLiteral("B"));
    // The view is added only after A and B, so the log holds just what the assignment to position
    // 4 causes.
    two.AddHost(&view);
    auto c = std::make_shared<ListColumn>();
    c->Heading = QStringLiteral("E");
    c->Index = 9;
    two.Column(4, c);
    // Three columns added, and the column put in place of the last.
    EXPECT_EQ(log.size(), 4);
    // The list keeps the caller's object itself here, where AddColumn stores a copy. The object
    // takes over the numbers of its place: positions 2 to 4 were added with IDs 3 to 5, so it ends
    // with ID 5 and Index 4, and its own 9 is lost.
    EXPECT_EQ(two.Column(4), c);
    EXPECT_EQ(c->ID, 5u);
    EXPECT_EQ(c->Index, 4);
    expectMapInvertsIndex(two);
    EXPECT_THROW(two.Column(-1, c), OutOfBoundsException);
    EXPECT_THROW(two.Column(0, nullptr), NilObjectException);
}

// An object stored at one position and assigned to another would give two columns one ID, and so one
// set of cells: the second position takes a copy.
TEST_F(Columns, AColumnAssignedFromAnotherPositionIsCopied)
{
    ds.Count(true, 1);
    ds.CellValueAssign(0, 0, QStringLiteral("a"));
    ds.CellValueAssign(0, 2, QStringLiteral("c"));
    const auto first = ds.Column(0);
    // Set before the assignment, so the copy can be seen to carry more than the heading.
    first->WidthExpression = QStringLiteral("40");
    ds.Column(2, first);

    EXPECT_EQ(ds.Column(0), first);
    EXPECT_NE(ds.Column(2), first);
    // The copy brings A's heading but keeps the ID 3 and Index 2 of the place it fills. Because
    // the ID stays, the cell text "c" checked below still belongs to position 2.
    EXPECT_EQ(describeColumns(ds), (std::vector<Table> { { 1, 0, "A" }, { 2, 1, "B" }, { 3, 2, "A" } }));
    EXPECT_EQ(ds.Column(2)->WidthExpression, QStringLiteral("40"));
    EXPECT_EQ(ds.CellText(0, 0), QStringLiteral("a"));
    EXPECT_EQ(ds.CellText(0, 2), QStringLiteral("c"));
    expectMapInvertsIndex(ds);
    // The column that is already there stays itself.
    ds.Column(0, first);
    EXPECT_EQ(ds.Column(0), first);
    EXPECT_EQ(first->ID, 1u);
}

// Tens of thousands of columns, grown and shrunk one by one, and loaded from a document: each column
// costs the same whatever the number before it.
TEST(ColumnsCount, ManyColumnsAreNumberedAndMapped)
{
    constexpr int kColumns = 40'000;
    tbDataSource ds;
    ds.ColumnCount(kColumns);
    ASSERT_EQ(ds.ColumnCount(), kColumns);
    EXPECT_TRUE(mapInvertsIndex(ds));
    // IDs count from 1, so in a new data source the last one equals the number of columns.
    EXPECT_EQ(ds.Columns().back()->ID, quint32(kColumns));
    ds.ColumnCount(kColumns / 2);
    EXPECT_TRUE(mapInvertsIndex(ds));
    // Moving a column first makes display order and Index order differ, so the growth that follows
    // has to extend a map that is no longer simply 0, 1, 2 and so on.
    ds.MoveColumn(0, 5);
    ds.ColumnCount(kColumns / 2 + 3);
    EXPECT_TRUE(mapInvertsIndex(ds));

    tbDataSource loaded;
    loaded.fromXML(xmlDocumentFromText(QStringLiteral("<TableData><Columns>%1</Columns><Rows/></TableData>")
                                           .arg(QStringLiteral("<Column/>").repeated(kColumns))),
        -1);
    ASSERT_EQ(loaded.ColumnCount(), kColumns);
    EXPECT_TRUE(mapInvertsIndex(loaded));
    loaded.ColumnCount(0);
    EXPECT_TRUE(loaded.ColumnMap().empty());
}

TEST(ColumnsCount, GrowingAppendsEmptyHeadings)
{
    tbDataSource ds;
    ds.ColumnCount(2);
    EXPECT_EQ(describeColumns(ds), (std::vector<Table> { { 1, 0, "" }, { 2, 1, "" } }));
}

namespace {
// Records the cell writes and answers the reads, so that the column-wide operations can be seen to
// go through the virtual cell operations.
class CellRecorder : public tbDataSource {
public:
    // Ignores the default and answers with the cell's own address, so the result of ColumnData
    // shows which cells were asked for and in what order.
    QVariant CellValue(int row, int column, const QVariant&) override
    {
        return QStringLiteral("%1/%2").arg(row).arg(column);
    }
    void CellValueAssign(int row, int column, const QVariant& value) override
    {
        // An invalid value is logged as "nil" to tell it apart from an empty string.
        writes << QStringLiteral("%1/%2=%3")
                      .arg(row)
                      .arg(column)
                      .arg(value.isValid() ? value.toString() : "nil");
    }
    QStringList writes;
};
} // namespace

TEST(ColumnData, ReadsAndWritesEveryRow)
{
    CellRecorder ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.Count(true, 5);
    EXPECT_EQ(ds.ColumnData(0), (QVariantList { "0/0", "1/0", "2/0", "3/0", "4/0" }));
    ds.ColumnData(0, QVariantList { "a", "b" });
    // A list shorter than the table still writes each row: rows 2 to 4 receive an invalid value
    // and don't keep their old one. In the longer list below, values 6 and 7 have no row and are
    // dropped.
    EXPECT_EQ(ds.writes, (QStringList { "0/0=a", "1/0=b", "2/0=nil", "3/0=nil", "4/0=nil" }));
    ds.writes.clear();
    ds.ColumnData(0, QVariantList { 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ(ds.writes, (QStringList { "0/0=1", "1/0=2", "2/0=3", "3/0=4", "4/0=5" }));
}

TEST_F(Columns, AccessorsOutsideTheList)
{
    // Reads past the end give a default. For -1 the accessors differ: alignment and format string
    // give a default too, while type, option list and tag throw. The writes tried here throw at -1
    // and at 3 alike.
    EXPECT_EQ(ds.ColumnAlignment(-1), Enums::Alignments::Default);
    EXPECT_EQ(ds.ColumnAlignmentOffset(7), 0);
    EXPECT_EQ(ds.ColumnDateFormat(7), Enums::DateFormatStyles(0));
    EXPECT_EQ(ds.ColumnFormatString(-1), QString());
    EXPECT_EQ(ds.ColumnHeading(3), QString());
    EXPECT_EQ(ds.ColumnType(3), Enums::CellTypes::Default);
    EXPECT_EQ(ds.ColumnOptionList(3), nullptr);
    EXPECT_FALSE(ds.ColumnTag(3).isValid());
    EXPECT_THROW(ds.ColumnType(-1), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnOptionList(-1), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnTag(-1), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnHeading(3, QStringLiteral("x")), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnAlignment(-1, Enums::Alignments::Left), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnOptionList(3, std::make_shared<OptionList>()), OutOfBoundsException);
    EXPECT_THROW(ds.ColumnTag(3, QVariant::fromValue(std::make_shared<OptionList>())), OutOfBoundsException);
}

TEST_F(Columns, AccessorsWriteTheColumn)
{
    ds.ColumnHeading(0, QStringLiteral("Name"));
    ds.ColumnAlignment(0, Enums::Alignments::Decimal);
    ds.ColumnAlignmentOffset(0, 12);
    ds.ColumnDateFormat(0, Enums::DateFormatStyles::SQLDate);
    ds.ColumnFormatString(0, QStringLiteral("#.00"));
    ds.ColumnType(0, Enums::CellTypes::CheckBox);
    // The reference stays valid after the temporary pointer is gone, because the list owns the
    // column too.
    const ListColumn& c = *ds.Column(0);
    EXPECT_EQ(c.Heading, QStringLiteral("Name"));
    EXPECT_EQ(ds.ColumnAlignment(0), Enums::Alignments::Decimal);
    EXPECT_EQ(ds.ColumnAlignmentOffset(0), 12);
    EXPECT_EQ(ds.ColumnDateFormat(0), Enums::DateFormatStyles::SQLDate);
    EXPECT_EQ(ds.ColumnFormatString(0), QStringLiteral("#.00"));
    EXPECT_EQ(ds.ColumnType(0), Enums::CellTypes::CheckBox);
}

TEST_F(Columns, OptionListsMakePopupColumns)
{
    auto list = std::make_shared<OptionList>(1, QStringList { "x", "y" });
    // Assigning a list turns the column into a popup column and stores a copy, so the pointers
    // differ while options and index agree.
    ds.ColumnOptionList(0, list);
    EXPECT_EQ(ds.ColumnType(0), Enums::CellTypes::PopupMenu);
    ASSERT_TRUE(ds.ColumnOptionList(0));
    EXPECT_NE(ds.ColumnOptionList(0), list);
    EXPECT_EQ(ds.ColumnOptionList(0)->Options, list->Options);
    EXPECT_EQ(ds.ColumnOptionList(0)->Index, 1);

    // Setting the type to Normal first shows that removing the list leaves the type as it is.
    ds.ColumnType(0, Enums::CellTypes::Normal);
    ds.ColumnOptionList(0, nullptr);
    EXPECT_EQ(ds.ColumnOptionList(0), nullptr);
    EXPECT_EQ(ds.ColumnType(0), Enums::CellTypes::Normal);

    // A plain tag leaves the type alone, but a tag that holds an OptionList makes a popup column
    // as well. That list is kept as the same object, not copied as in ColumnOptionList.
    ds.ColumnTag(1, 42);
    EXPECT_EQ(ds.ColumnType(1), Enums::CellTypes::Default);
    EXPECT_EQ(ds.ColumnTag(1), QVariant(42));
    const QVariant tag = QVariant::fromValue(list);
    ds.ColumnTag(1, tag);
    EXPECT_EQ(ds.ColumnType(1), Enums::CellTypes::PopupMenu);
    EXPECT_EQ(ds.ColumnTag(1).value<std::shared_ptr<OptionList>>(), list);
}

// Index values written from outside that lost their numbering are numbered again in their own order
// at the next change of order, so that the map stays the inverse.
TEST_F(Columns, BrokenIndexValuesAreNumberedAgain)
{
    ds.Columns()[0]->Index = 7;
    ds.Columns()[1]->Index = 7;
    ds.Columns()[2]->Index = -1;
    // The move gives B, A, C with Index 7, 7, -1. Numbering by ascending value makes C 0, and the
    // tie at 7 goes by the new position: B 1, A 2. In display order that reads "1,2,0".
    ds.MoveColumn(0, 1);
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("1,2,0"));
    expectMapInvertsIndex(ds);
}

// A data source that takes over another's columns shares the list, the map and the ID counter, and
// never hands out an ID that either of them handed out before.
TEST(SharedColumns, ShareListMapAndCounter)
{
    tbDataSource engines;
    engines.AddColumn(QStringLiteral("A"));
    engines.AddColumn(QStringLiteral("B"));
    tbDataSource hosts;
    // Gives hosts a higher counter than engines, 3 against 2. The shared counter must go on from
    // the higher one, so C gets ID 4 although the list holds only two columns.
    for (int i = 0; i < 3; ++i)
        hosts.AddColumn(QStringLiteral("old"));
    hosts.shareColumnsOf(engines);
    EXPECT_EQ(hosts.ColumnCount(), 2);
    hosts.AddColumn(QStringLiteral("C"));
    EXPECT_EQ(engines.ColumnCount(), 3);
    EXPECT_EQ(engines.Column(2)->ID, 4u);
    engines.MoveColumn(2, 0);
    EXPECT_EQ(hosts.Column(0)->Heading, QStringLiteral("C"));
    // Compares addresses, since equal contents would not prove that both use one map.
    EXPECT_EQ(&hosts.ColumnMap(), &engines.ColumnMap());
    engines.AddColumn(QStringLiteral("D"));
    EXPECT_EQ(hosts.Column(3)->ID, 5u);
}
