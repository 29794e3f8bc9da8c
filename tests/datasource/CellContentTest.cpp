// Per-cell content attributes: the cell's own value, its column's, the defaults, and the option list a
// popup cell takes from its column.
#include "DataSourceTestSupport.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"

#include <gtest/gtest.h>

// The container class belongs to a later layer; the data source only keeps references to containers.
namespace TarvoTabulon {
class CellContainer : public QObject { };
} // namespace TarvoTabulon

namespace {
using Enums = TarvoTabulon::TabulonEnumerations;
using TarvoTabulon::CellContainer;
using TarvoTabulon::ListColumn;
using TarvoTabulon::OptionList;

// Turns an address into a QVariant, so that objects compare by identity through the same EXPECT_EQ
// as plain values. A null pointer becomes 0.
QVariant identity(const void* object)
{
    return QVariant::fromValue(quintptr(object));
}

// The cases capture this by reference and hold addresses of its members, so it must outlive them;
// the tests declare it before their loop.
struct Objects {
    CellContainer columnContainer, cellContainer;
    std::shared_ptr<Picture> picture = std::make_shared<Picture>(2, 2);
};

// One attribute: a value of the cell's own, the value its setter removes the entry for, the column's
// say (null when the column has none here), and what cell (0, 0) answers with nothing set, with only the
// column's setting, with its own value, and after the removing value.
struct ContentCase {
    const char* name;
    // `setRemoving` is empty for CellOptionList, and the tests check for that before calling it.
    std::function<void(tbDataSource&, int, int)> setOwn, setRemoving;
    std::function<void(ListColumn&)> setColumn;
    std::function<QVariant(tbDataSource&, int, int)> read;
    // For CellType these are 0 with nothing set, 3 from an Editable column, 2 for the cell's own
    // CheckBox, and 3 again once Default has removed the entry.
    QVariant none, column, own, afterRemoving;
    // Outside the table: the answer when the row is outside, and when the column is.
    QVariant rowOutside, columnOutside;
};

std::vector<ContentCase> contentCases(Objects& o)
{
    using Types = Enums::CellTypes;
    using States = Enums::CheckboxStates;
    using Wrap = Enums::TextWrapModes;
    const QVariant nil = identity(nullptr);
    // The values after the functions follow the field order: none, column, own, afterRemoving,
    // rowOutside, columnOutside. CellTextWrapMode sets a column mode and still expects -1 for it,
    // because the cell getter does not fall back to the column there. CellOptionList is read as a
    // plain "not null", since the list a cell takes from its column is a new object with no
    // address known beforehand.
    return {
        { "CellType", [](auto& ds, int r, int c) { ds.CellType(r, c, Types::CheckBox); },
            [](auto& ds, int r, int c) { ds.CellType(r, c, Types::Default); },
            [](ListColumn& c) { c.Type = Types::Editable; },
            [](auto& ds, int r, int c) { return QVariant(qint64(ds.CellType(r, c))); }, 0, 3, 2, 3, 3, 0 },
        { "CellState", [](auto& ds, int r, int c) { ds.CellState(r, c, States::Mixed); },
            [](auto& ds, int r, int c) { ds.CellState(r, c, States::Unchecked); }, nullptr,
            [](auto& ds, int r, int c) { return QVariant(qint64(ds.CellState(r, c))); }, 0, 0, 2, 0, 0, 0 },
        { "CellCheck", [](auto& ds, int r, int c) { ds.CellCheck(r, c, true); },
            [](auto& ds, int r, int c) { ds.CellCheck(r, c, false); }, nullptr,
            [](auto& ds, int r, int c) { return QVariant(ds.CellCheck(r, c)); }, false, false, true, false,
            false, false },
        { "CellCheckEnabled", [](auto& ds, int r, int c) { ds.CellCheckEnabled(r, c, false); },
            [](auto& ds, int r, int c) { ds.CellCheckEnabled(r, c, true); }, nullptr,
            [](auto& ds, int r, int c) { return QVariant(ds.CellCheckEnabled(r, c)); }, true, true, false,
            true, false, false },
        // Nil is stored: it hides the column's container.
        { "CellContainer", [&o](auto& ds, int r, int c) { ds.CellContainer(r, c, &o.cellContainer); },
            [](auto& ds, int r, int c) { ds.CellContainer(r, c, nullptr); },
            [&o](ListColumn& c) { c.CellContainer = &o.columnContainer; },
            [](auto& ds, int r, int c) { return identity(ds.CellContainer(r, c).data()); }, nil,
            identity(&o.columnContainer), identity(&o.cellContainer), nil, nil, nil },
        { "CellCueText", [](auto& ds, int r, int c) { ds.CellCueText(r, c, QStringLiteral("cue")); },
            [](auto& ds, int r, int c) { ds.CellCueText(r, c, QString()); }, nullptr,
            [](auto& ds, int r, int c) { return QVariant(ds.CellCueText(r, c)); }, QString(), QString(),
            QStringLiteral("cue"), QString(), QString(), QString() },
        { "CellFormatString",
            [](auto& ds, int r, int c) { ds.CellFormatString(r, c, QStringLiteral("#.0")); },
            [](auto& ds, int r, int c) { ds.CellFormatString(r, c, QString()); },
            [](ListColumn& c) { c.FormatString = QStringLiteral("0.00"); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellFormatString(r, c)); }, QString(),
            QStringLiteral("0.00"), QStringLiteral("#.0"), QStringLiteral("0.00"), QString(), QString() },
        { "CellHelpTag", [](auto& ds, int r, int c) { ds.CellHelpTag(r, c, QStringLiteral("help")); },
            [](auto& ds, int r, int c) { ds.CellHelpTag(r, c, QString()); }, nullptr,
            [](auto& ds, int r, int c) { return QVariant(ds.CellHelpTag(r, c)); }, QString(), QString(),
            QStringLiteral("help"), QString(), QString(), QString() },
        { "CellPicture", [&o](auto& ds, int r, int c) { ds.CellPicture(r, c, o.picture); },
            [](auto& ds, int r, int c) { ds.CellPicture(r, c, nullptr); }, nullptr,
            [](auto& ds, int r, int c) { return identity(ds.CellPicture(r, c).get()); }, nil, nil,
            identity(o.picture.get()), nil, nil, nil },
        { "CellTag", [](auto& ds, int r, int c) { ds.CellTag(r, c, 5); },
            [](auto& ds, int r, int c) { ds.CellTag(r, c, QVariant()); }, nullptr,
            [](auto& ds, int r, int c) { return ds.CellTag(r, c); }, QVariant(), QVariant(), 5, QVariant(),
            QVariant(), QVariant() },
        { "CellTextWrapMode", [](auto& ds, int r, int c) { ds.CellTextWrapMode(r, c, Wrap::Character); },
            [](auto& ds, int r, int c) { ds.CellTextWrapMode(r, c, Wrap::Default); },
            [](ListColumn& c) { c.TextWrapMode = Wrap::Wrap; },
            [](auto& ds, int r, int c) { return QVariant(qint64(ds.CellTextWrapMode(r, c))); }, -1, -1, 2, -1,
            -1, -1 },
        { "CellOptionList",
            [](auto& ds, int r, int c) { ds.CellOptionList(r, c, std::make_shared<OptionList>()); }, nullptr,
            [](ListColumn& c) { c.OptionList = std::make_shared<OptionList>(); },
            [](auto& ds, int r, int c) { return QVariant(ds.CellOptionList(r, c) != nullptr); }, false, true,
            true, true, false, false },
    };
}

// Adds up eleven maps for twelve cases, because CellCheck and CellState share dCellStates. A new
// content map has to be added here, or entries left in it go unnoticed.
std::size_t contentEntries(tbDataSource& ds)
{
    const CellContentMaps& m = DataSourceTestAccess::maps(ds).content;
    return m.dCellStates.size() + m.dCellChecksEnabled.size() + m.dCellContainers.size() + m.dCellCues.size()
        + m.dCellFormatStrings.size() + m.dCellHelpTags.size() + m.dCellOptionLists.size()
        + m.dCellPictures.size() + m.dCellTags.size() + m.dCellTextWrapModes.size() + m.dCellTypes.size();
}
} // namespace

// Reads cell (0, 0) after each layer is added: nothing, the column's setting, its own value, then
// the removing value. The order matters, as each step relies on what the one before left in place.
TEST(CellContent, TheCellsOwnValueItsColumnsAndTheDefault)
{
    Objects objects;
    for (const ContentCase& c : contentCases(objects)) {
        tbDataSource ds;
        fillTable(ds, 2, 2);
        EXPECT_EQ(c.read(ds, 0, 0), c.none) << c.name;
        // Both columns get the setting, not just the first, so that the neighbour at (1, 1) is
        // expected to answer the column's value too.
        if (c.setColumn) {
            for (const auto& column : ds.Columns())
                c.setColumn(*column);
        }
        EXPECT_EQ(c.read(ds, 0, 0), c.column) << c.name;
        c.setOwn(ds, 0, 0);
        EXPECT_EQ(c.read(ds, 0, 0), c.own) << c.name;
        // Still the column's answer, which shows that the own value went to one cell and not to
        // the column.
        EXPECT_EQ(c.read(ds, 1, 1), c.column) << c.name << ": the neighbour";
        if (!c.setRemoving)
            continue;
        c.setRemoving(ds, 0, 0);
        EXPECT_EQ(c.read(ds, 0, 0), c.afterRemoving) << c.name;
        // A nil container is an entry in its own right, so one remains. For the other attributes
        // the removing value has to leave the maps empty, not store a default.
        const bool keepsNil = QLatin1String(c.name) == QLatin1String("CellContainer");
        EXPECT_EQ(contentEntries(ds), keepsNil ? 1u : 0u) << c.name;
    }
}

// Runs each case against the plain table and against a virtual count, with the column settings in
// place, so that a column's value leaking out where it should not would be seen.
TEST(CellContent, OutsideTheTableGettersAnswerTheirFixedValuesAndSettersChangeNothing)
{
    struct Address {
        int row, column;
        bool rowOutside;
    };
    const Address addresses[] = { { -1, 0, true }, { 2, 0, true }, { 0, -1, false }, { 0, 2, false } };
    Objects objects;
    for (const ContentCase& c : contentCases(objects)) {
        for (bool virtualCount : { false, true }) {
            tbDataSource ds;
            fillTable(ds, 2, 2);
            if (c.setColumn) {
                for (const auto& column : ds.Columns())
                    c.setColumn(*column);
            }
            // Comes after the columns are set up; they survive the switch, while the stored rows
            // do not.
            if (virtualCount)
                ds.Count(false, 10);
            std::vector<Address> at(std::begin(addresses), std::end(addresses));
            // Inside the table otherwise, but with a virtual count there is no stored row behind
            // it, so the answer for an outside row applies.
            if (virtualCount)
                at.push_back({ 0, 0, true });
            for (const Address& a : at) {
                c.setOwn(ds, a.row, a.column);
                if (c.setRemoving)
                    c.setRemoving(ds, a.row, a.column);
                EXPECT_EQ(c.read(ds, a.row, a.column), a.rowOutside ? c.rowOutside : c.columnOutside)
                    << c.name << " at " << a.row << ',' << a.column
                    << (virtualCount ? ", virtual count" : "");
            }
            // Looks at the maps because a getter would give its fixed answer even if a setter had
            // stored something for the address.
            EXPECT_EQ(contentEntries(ds), 0u) << c.name;
        }
    }
}

// CellCheck is a two-valued view of CellState: it reads true for Checked, but not for Mixed or an
// unknown state, and writing it replaces whatever state was there.
TEST(CellContent, CheckStates)
{
    using States = Enums::CheckboxStates;
    tbDataSource ds;
    fillTable(ds, 1, 1);
    ds.CellState(0, 0, States::Mixed);
    EXPECT_FALSE(ds.CellCheck(0, 0));
    ds.CellCheck(0, 0, true);
    EXPECT_EQ(ds.CellState(0, 0), States::Checked);
    ds.CellState(0, 0, States::Mixed);
    // Writing false over Mixed is a real change although CellCheck already read false. It gives
    // Unchecked, which is kept as no entry at all.
    ds.CellCheck(0, 0, false);
    EXPECT_EQ(ds.CellState(0, 0), States::Unchecked);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).content.dCellStates.empty());
    // Any state is kept as given.
    ds.CellState(0, 0, States(7));
    EXPECT_EQ(qint64(ds.CellState(0, 0)), 7);
    EXPECT_FALSE(ds.CellCheck(0, 0));
}

TEST(CellContent, EveryNegativeWrapModeRemovesTheEntry)
{
    using Wrap = Enums::TextWrapModes;
    tbDataSource ds;
    fillTable(ds, 1, 1);
    // Stores an entry first, so that the negative mode has something to remove.
    ds.CellTextWrapMode(0, 0, Wrap::Truncate);
    EXPECT_EQ(ds.CellTextWrapMode(0, 0), Wrap::Truncate);
    // -5 is not kept the way an odd check state is: it reads back as Default, and the map ends up
    // empty.
    ds.CellTextWrapMode(0, 0, Wrap(-5));
    EXPECT_EQ(ds.CellTextWrapMode(0, 0), Wrap::Default);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).content.dCellTextWrapModes.empty());
}

// Reading is what creates the cell's list: the first call to the getter builds one from the
// column's list and stores it, and later calls return that same object.
TEST(CellContent, APopupCellTakesAListOfItsOwnFromItsColumn)
{
    tbDataSource ds;
    fillTable(ds, 3, 2);
    auto columnList
        = std::make_shared<OptionList>(1, QStringList { QStringLiteral("a"), QStringLiteral("b") });
    ds.Columns()[0]->OptionList = columnList;
    // Puts the value straight into the map under the cell's key. Row 0 stays without one, so the
    // two ways of choosing the index can be compared.
    DataSourceTestAccess::maps(ds).dCellVals.set(ds.CellKey(1, 0), 3);

    const auto first = ds.CellOptionList(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, columnList);
    EXPECT_EQ(ds.CellOptionList(0, 0), first);
    EXPECT_EQ(first->Index, 1) << "no value: the column list's choice";
    EXPECT_EQ(first->Options, columnList->Options) << "the options are the column's";
    // The cell's list has an index of its own, so a choice made in one cell must not reach the
    // column or, through it, other cells.
    first->Index = 0;
    EXPECT_EQ(columnList->Index, 1);
    // The value chooses, even past the options.
    EXPECT_EQ(ds.CellOptionList(1, 0)->Index, 3);
    // Taking a list does not make the cell a popup; a column without a list gives none.
    EXPECT_EQ(ds.CellType(0, 0), Enums::CellTypes::Default);
    EXPECT_EQ(ds.CellOptionList(0, 1), nullptr);
    // Two lists for the two cells read in column 0. Row 2 was never asked, and the null answer for
    // column 1 left no entry.
    EXPECT_EQ(DataSourceTestAccess::maps(ds).content.dCellOptionLists.size(), 2u);
}

// Here the type changes as a side effect: setting an option list, even nil, turns the cell into a
// popup, and so does a tag that holds one.
TEST(CellContent, AnOptionListAsListOrTagMakesThePopup)
{
    using Types = Enums::CellTypes;
    tbDataSource ds;
    fillTable(ds, 2, 2);
    auto columnList = std::make_shared<OptionList>(-1, QStringList { QStringLiteral("a") });
    ds.Columns()[0]->OptionList = columnList;

    // Nil on a cell without a list still makes it a popup, which then takes its column's list.
    ds.CellOptionList(0, 0, nullptr);
    EXPECT_EQ(ds.CellType(0, 0), Types::PopupMenu);
    auto mine = std::make_shared<OptionList>();
    ds.CellOptionList(1, 0, mine);
    EXPECT_EQ(ds.CellOptionList(1, 0), mine);
    // Nil drops the cell's own list, so the next read builds a new one from the column, just as
    // for a cell that never had any.
    ds.CellOptionList(1, 0, nullptr);
    const auto fresh = ds.CellOptionList(1, 0);
    // `mine` is still held here, so its address cannot have been reused and differing pointers do
    // mean different lists.
    EXPECT_NE(fresh, mine);
    EXPECT_EQ(fresh->Options, columnList->Options);

    // Column 1 has no option list, so the popup type can only come from the tag.
    ds.CellTag(0, 1, QVariant::fromValue(mine));
    EXPECT_EQ(ds.CellType(0, 1), Types::PopupMenu);
    ds.CellTag(0, 1, QVariant());
    // The change of type is one way: removing the tag leaves the cell a popup.
    EXPECT_EQ(ds.CellType(0, 1), Types::PopupMenu);
    EXPECT_FALSE(ds.CellTag(0, 1).isValid());
    ds.CellTag(1, 1, QStringLiteral("plain"));
    EXPECT_EQ(ds.CellType(1, 1), Types::Default);
}

// With a virtual count there are no cells to hold a type, so the row plays no part in the answer.
TEST(CellContent, UnderAVirtualCountEveryCellHasItsColumnsType)
{
    tbDataSource ds;
    fillTable(ds, 0, 2);
    ds.Columns()[1]->Type = Enums::CellTypes::Progress;
    ds.Count(false, 100);
    // Rows -1 and 1000 lie outside the count of 100 and still get the column's type. Only the
    // column is checked, as the last expectation shows.
    for (int row : { -1, 0, 99, 1000 })
        EXPECT_EQ(ds.CellType(row, 1), Enums::CellTypes::Progress) << row;
    EXPECT_EQ(ds.CellType(0, -1), Enums::CellTypes::Default);
}

TEST(CellContent, ContentStaysWithItsCellWhenRowsAndColumnsMove)
{
    tbDataSource ds;
    fillTable(ds, 4, 2);
    ds.CellTag(1, 1, QStringLiteral("tag"));
    ds.CellType(1, 1, Enums::CellTypes::Password);
    // False is the value that gets stored, as true is what a bare cell answers; only false can
    // show that the entry moved along.
    ds.CellCheckEnabled(1, 1, false);
    const quint32 id = ds.RowID(1);
    insertRowAndReverse(ds);
    // Takes the cell's column to index 0, so the reads below use the row found by ID and column 0.
    ds.MoveColumn(1, 0);
    const int row = ds.RowByID(id);
    ASSERT_NE(row, 1);
    EXPECT_EQ(ds.CellTag(row, 0), QVariant(QStringLiteral("tag")));
    EXPECT_EQ(ds.CellType(row, 0), Enums::CellTypes::Password);
    EXPECT_FALSE(ds.CellCheckEnabled(row, 0));
    // Another cell sits at the old address now, and it has to answer the defaults.
    EXPECT_TRUE(ds.CellCheckEnabled(1, 1));
    EXPECT_FALSE(ds.CellTag(1, 1).isValid());
}
