// Sorting: the key of each value kind, equal keys in either direction, locked and footer rows, LastIndex,
// failures inside a sort, children regrouped under their parents; sorting by a row comparison, also by one
// that is no order at all.
#include "Color.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "RowsTestSupport.h"
#include "Variant.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {
// One column holding the values in row order, row i with ID i + 1; a nil value leaves its cell empty.
void fillColumn(tbDataSource& ds, const QVariantList& values)
{
    addRows(ds, int(values.size()), 1);
    for (int row = 0; row < values.size(); ++row) {
        if (!isNil(values[row]))
            ds.CellValueAssign(row, 0, values[row]);
    }
}

std::vector<quint32> reversed(std::vector<quint32> ids)
{
    std::reverse(ids.begin(), ids.end());
    return ids;
}

std::vector<quint32> sorted(std::vector<quint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

QVariant colorValue(quint32 argb)
{
    return QVariant::fromValue(Color(argb));
}

void linkParent(tbDataSource& ds, quint32 child, quint32 parent)
{
    DataSourceTestAccess::maps(ds).hierarchy.dRowParents[child] = parent;
}
} // namespace

TEST(Sorting, EachValueKindSortsByItsKeyBothWays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        QVariantList values;
        // Row IDs in ascending order; descending is the reverse but for equal keys, given where they
        // differ, which keep their order both ways.
        std::vector<quint32> ascending;
        bool forgetKind = false;
        std::vector<quint32> descending = {};
    };
    const Case cases[] = {
        { "integers", { 5, -3, 12, 0 }, { 2, 4, 1, 3 } },
        { "integers beyond 32 bits", { qint64(1) << 40, qint64(-5), qint64(3) }, { 2, 3, 1 } },
        { "a text among integers reads as its number, or 0", { 7, "abc", -1, "5.9" }, { 3, 2, 4, 1 } },
        { "singles by their exact value", { 1.7f, 1.2f, -0.5f }, { 3, 2, 1 } },
        { "doubles, NaN first", { 2.5, nan, -1.0, 1e10 }, { 2, 3, 1, 4 } },
        { "currency",
            { QVariant::fromValue(Currency { 12345 }), QVariant::fromValue(Currency { -10000 }),
                QVariant::fromValue(Currency { 500 }) },
            { 2, 3, 1 } },
        { "dates", { QDate(2020, 5, 1), QDate(1999, 12, 31), QDate(2020, 4, 30) }, { 2, 3, 1 } },
        { "date-times",
            { QDateTime(QDate(2020, 5, 1), QTime(12, 0)), QDateTime(QDate(2020, 5, 1), QTime(11, 59, 59)),
                QDateTime(QDate(1970, 1, 1), QTime(0, 0)) },
            { 3, 2, 1 } },
        // Red 6656, green 8021, blue 9386, black 5376 (the lowest colour), an empty cell 0.
        { "colours by hue, value and saturation",
            { colorValue(0x00FF0000), QVariant(), colorValue(0x000000FF), colorValue(0x0000FF00),
                colorValue(0x00000000) },
            { 2, 5, 1, 4, 3 } },
        { "texts in upper case: apple and Apple tie", { "banana", "Apple", "cherry", "apple" },
            { 2, 4, 1, 3 }, false, { 3, 1, 2, 4 } },
        { "Booleans by their text", { true, false, true }, { 2, 1, 3 }, false, { 1, 3, 2 } },
        { "equal keys keep their order, also in the last two rows", { 3, 1, 1 }, { 2, 3, 1 }, false,
            { 1, 2, 3 } },
        { "a column that never held a value sorts by text", { 10, 9, 100 }, { 1, 3, 2 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool descending : { false, true }) {
            tbDataSource ds;
            fillColumn(ds, c.values);
            if (c.forgetKind)
                ds.Column(0)->VarType = 0;
            ds.SortByColumn(0, descending);
            const std::vector<quint32> down = c.descending.empty() ? reversed(c.ascending) : c.descending;
            EXPECT_EQ(rowIDs(ds), descending ? down : c.ascending)
                << (descending ? "descending" : "ascending");
        }
    }
}

TEST(Sorting, EqualKeysKeepTheOrderTheyWereShownInBothWays)
{
    // Shown in the order of column 1 first: equal keys of column 0 then keep it, whatever their IDs and
    // parents, so that two sorts order by both columns.
    struct Case {
        const char* name;
        QVariantList keys, before; // column 0, and column 1 which orders the rows first
        std::vector<quint32> parents; // per row ID 1, 2, ...; 0 for none
        std::vector<quint32> ascending, descending;
    };
    const Case cases[] = {
        { "one key", { 5, 5, 5, 5 }, { 3, 1, 4, 2 }, { 0, 0, 0, 0 }, { 2, 4, 1, 3 }, { 2, 4, 1, 3 } },
        { "two keys", { 2, 1, 2, 1 }, { 4, 3, 2, 1 }, { 0, 0, 0, 0 }, { 4, 2, 3, 1 }, { 3, 1, 4, 2 } },
        { "rows of several parents", { 5, 5, 5, 5 }, { 1, 2, 3, 4 }, { 100, 200, 200, 100 }, { 1, 2, 3, 4 },
            { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool descending : { false, true }) {
            tbDataSource ds;
            addRows(ds, int(c.keys.size()), 2);
            for (int row = 0; row < c.keys.size(); ++row) {
                ds.CellValueAssign(row, 0, c.keys[row]);
                ds.CellValueAssign(row, 1, c.before[row]);
            }
            for (quint32 id = 1; id <= c.parents.size(); ++id) {
                if (c.parents[id - 1] != 0)
                    linkParent(ds, id, c.parents[id - 1]);
            }
            ds.SortByColumn(1, false);
            ds.SortByColumn(0, descending);
            EXPECT_EQ(rowIDs(ds), descending ? c.descending : c.ascending)
                << (descending ? "descending" : "ascending");
        }
    }
}

TEST(Sorting, LockedAndFooterRowsKeepTheirPlaces)
{
    struct Case {
        const char* name;
        int rows, locked, footer;
        std::vector<quint32> expected;
    };
    // Values run down (row 0 holds the largest), so an ascending sort reverses whatever moves.
    const Case cases[] = {
        { "nothing locked", 6, 0, 0, { 6, 5, 4, 3, 2, 1 } },
        { "two locked rows", 6, 2, 0, { 1, 2, 6, 5, 4, 3 } },
        { "three footer rows of ten", 10, 0, 3, { 7, 6, 5, 4, 3, 2, 1, 8, 9, 10 } },
        { "only as many footer rows as rows between", 6, 2, 3, { 1, 2, 5, 4, 3, 6 } },
        { "every row locked", 6, 6, 0, { 1, 2, 3, 4, 5, 6 } },
        { "a negative locked count", 6, -1, 0, { 1, 2, 3, 4, 5, 6 } },
        { "more locked rows than rows", 6, 7, 0, { 1, 2, 3, 4, 5, 6 } },
        { "a negative footer count", 6, 0, -2, { 6, 5, 4, 3, 2, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        QVariantList values;
        for (int row = 0; row < c.rows; ++row)
            values << c.rows - row;
        fillColumn(ds, values);
        ds.LockedRowCount = c.locked;
        ds.FooterRowCount = c.footer;
        ds.SortByColumn(0, false);
        EXPECT_EQ(rowIDs(ds), c.expected);
    }
}

TEST(Sorting, LastIndexStaysOnItsRow)
{
    tbDataSource ds;
    fillColumn(ds, { 3, 1, 2 });
    ds.LastIndex = 0;
    ds.SortByColumn(0, false);
    EXPECT_EQ(ds.LastIndex, 2);
    ds.LastIndex = -1;
    ds.SortByColumn(0, true);
    EXPECT_EQ(ds.LastIndex, -1);
}

TEST(Sorting, NothingChangesForAColumnOutsideTheTableOrAVirtualCount)
{
    tbDataSource ds;
    fillColumn(ds, { 3, 1, 2 });
    ds.LastIndex = 1;
    for (int column : { -1, 1 }) {
        ds.SortByColumn(column, false);
        EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3 }));
        EXPECT_EQ(ds.LastIndex, 1);
    }

    tbDataSource served;
    served.AddColumn(QStringLiteral("A"));
    served.Count(false, 5);
    served.SortByColumn(0, false);
    EXPECT_EQ(served.Count(), 5);
    EXPECT_TRUE(served.RowIDs.empty());
}

TEST(Sorting, RowsGetTheirIDsWhileTheKeysAreRead)
{
    // Rows allocated by the count have no ID until asked; sorting keeps every one of them, with an ID.
    tbDataSource ds;
    fillTable(ds, 4, 1);
    ds.CellValueAssign(2, 0, 1);
    ds.CellValueAssign(0, 0, 5);
    ds.SortByColumn(0, false);
    EXPECT_EQ(ds.Count(), 4);
    EXPECT_EQ(ds.CellValue(3, 0, QVariant()), 5);
    EXPECT_EQ(sorted(rowIDs(ds)), (std::vector<quint32> { 1, 2, 3, 4 }));
}

namespace {
// Answers the keys through the model's virtual operations, with faults where asked.
class OverridingSource : public tbDataSource {
public:
    QVariant CellValue(int row, int column, const QVariant& defaultValue) override
    {
        if (row == failingRow)
            throw OutOfBoundsException(QStringLiteral("no value here"));
        return tbDataSource::CellValue(row, column, defaultValue);
    }
    QString CellText(int row, int column) override
    {
        // The texts backwards.
        QString text = tbDataSource::CellText(row, column);
        std::reverse(text.begin(), text.end());
        return text;
    }
    void SortChildRows() override
    {
        if (failRegrouping)
            throw UnsupportedOperationException(QStringLiteral("no regrouping"));
        tbDataSource::SortChildRows();
    }
    int failingRow = -1;
    bool failRegrouping = false;
};
} // namespace

TEST(Sorting, KeysComeFromTheOverridesAndAFailingReadIsTheEmptyKey)
{
    OverridingSource ds;
    fillColumn(ds, { 5, 7, 6 });
    ds.failingRow = 1;
    ds.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 2, 1, 3 }));

    OverridingSource texts;
    fillColumn(texts, { "ax", "by", "cw" });
    texts.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(texts), (std::vector<quint32> { 3, 1, 2 }));
}

TEST(Sorting, AFailureAfterTheRowsMovedPutsThemBack)
{
    OverridingSource ds;
    fillColumn(ds, { 3, 2, 1, 0 });
    ds.FooterRowCount = 1;
    ds.LastIndex = 0;
    ds.failRegrouping = true;
    ds.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4 }));
    EXPECT_EQ(ds.LastIndex, 0);
}

namespace {
// Folder T1 (3) with children a (2) and b (1); folder T2 (1) with child c (5), which has child d (0);
// a top-level row z (2). Rows T1 a b T2 c d z, IDs 1 ... 7.
struct SortedTree : ::testing::Test {
    void SetUp() override
    {
        ds.AddColumn(QStringLiteral("Value"));
        ds.AddRow(QVariantList { 3 }); // T1
        ds.AddChildRow(0, QVariantList { 2 }); // a
        ds.AddChildRow(0, QVariantList { 1 }); // b
        ds.AddRow(QVariantList { 1 }); // T2
        ds.AddChildRow(3, QVariantList { 5 }); // c
        ds.AddChildRow(4, QVariantList { 0 }); // d
        ds.AddRow(QVariantList { 2 }); // z
        ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4, 5, 6, 7 }));
    }
    tbDataSource ds;
};
} // namespace

TEST_F(SortedTree, ChildrenAreSortedUnderTheirParents)
{
    ds.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 5, 6, 7, 1, 3, 2 }));
    ds.SortByColumn(0, true);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 7, 4, 5, 6 }));
}

TEST_F(SortedTree, FooterRowsStayLastEvenWhenTheirParentMoves)
{
    // The footer is c's child d: it stays at the end, away from its parent.
    ds.RemoveRow(6);
    ds.FooterRowCount = 1;
    ds.SortByColumn(0, true);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4, 5, 6 }));
    ds.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 5, 1, 3, 2, 6 }));
}

TEST(Sorting, GroupRowsAloneDoNotRegroupTheirChildren)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("Value"));
    ds.AddRow(QVariantList { 1 }); // G
    ds.isGroup(0, true);
    ds.AddChildRow(0, QVariantList { 3 });
    ds.AddChildRow(0, QVariantList { 0 });
    ASSERT_FALSE(ds.iHierarchical());
    ds.SortByColumn(0, false);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 3, 1, 2 }));
}

namespace {
// The regrouping as written: depth by depth, the rows of that depth are taken out from the bottom up
// and put back one by one, at the top (no parent) or directly after their parent, searched from the
// top; a row whose parent is not found goes to the end.
std::vector<quint32> regroupAsWritten(tbDataSource& ds)
{
    auto& h = DataSourceTestAccess::maps(ds).hierarchy;
    std::vector<quint32> ids = rowIDs(ds);
    const auto depthOf = [&](quint32 id) {
        const auto it = h.dRowDepths.find(id);
        return it == h.dRowDepths.end() ? 0 : it->second;
    };
    for (int d = 0;; ++d) {
        std::vector<quint32> taken;
        for (int i = int(ids.size()) - 1; i >= 0; --i) {
            if (depthOf(ids[std::size_t(i)]) == d) {
                taken.push_back(ids[std::size_t(i)]);
                ids.erase(ids.begin() + i);
            }
        }
        if (taken.empty())
            return ids;
        std::vector<quint32> orphans;
        for (quint32 id : taken) {
            const auto link = h.dRowParents.find(id);
            if (link == h.dRowParents.end()) {
                ids.insert(ids.begin(), id);
                continue;
            }
            const auto parent = std::find(ids.begin(), ids.end(), link->second);
            if (parent == ids.end())
                orphans.insert(orphans.begin(), id);
            else
                ids.insert(parent + 1, id);
        }
        ids.insert(ids.end(), orphans.begin(), orphans.end());
    }
}
} // namespace

TEST(Sorting, RegroupingMatchesTheStepByStepRuleOnAnyHierarchy)
{
    // Random forests, with the odd records hosts can make: depths that skip a level or disagree with
    // the parent's, parents that are not rows, rows that are their own parent, group depths of -1.
    std::mt19937 random(11);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        tbDataSource ds;
        const int rows = 1 + int(random() % 40);
        addRows(ds, rows);
        auto& h = DataSourceTestAccess::maps(ds).hierarchy;
        h.dFolderRows.insert(1);
        for (quint32 id = 1; id <= quint32(rows); ++id) {
            const int depth = int(random() % 5) - 1;
            if (depth != 0)
                h.dRowDepths[id] = depth;
            const unsigned kind = random() % 8;
            if (kind < 5 && id > 1)
                h.dRowParents[id] = 1 + quint32(random() % (id - 1));
            else if (kind == 5)
                h.dRowParents[id] = 1 + quint32(random() % quint32(rows + 3));
        }
        std::vector<quint32> shuffled = rowIDs(ds);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        ds.RowIDs.assign(shuffled);

        const std::vector<quint32> expected = regroupAsWritten(ds);
        ds.SortChildRows();
        EXPECT_EQ(rowIDs(ds), expected);
    }
}

TEST_F(SortedTree, ARowComparisonSortsAndRegroups)
{
    ds.LastIndex = 0;
    const auto byValue
        = [&](int a, int b) { return ds.CellValue(a, 0, 0).toInt() - ds.CellValue(b, 0, 0).toInt(); };
    ds.sortRowsByComparison(byValue);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 5, 6, 7, 1, 3, 2 }));
    EXPECT_EQ(ds.LastIndex, 4);
}

TEST(Sorting, ARowComparisonLeavesLockedRowsButMovesFooterRows)
{
    tbDataSource ds;
    fillColumn(ds, { 9, 8, 7, 6, 5 });
    ds.LockedRowCount = 1;
    ds.FooterRowCount = 1;
    std::vector<std::pair<int, int>> asked;
    ds.sortRowsByComparison([&](int a, int b) {
        asked.push_back({ a, b });
        return ds.CellValue(a, 0, 0).toInt() - ds.CellValue(b, 0, 0).toInt();
    });
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 5, 4, 3, 2 }));
    // The comparisons saw the rows at their old places, never the locked one.
    for (auto [a, b] : asked) {
        EXPECT_TRUE(a >= 1 && a < 5 && b >= 1 && b < 5);
    }
}

TEST(Sorting, AnyRowComparisonLeavesTheSameRows)
{
    // Random answers, answers that contradict themselves, one sign for every pair: the rows after the
    // locked ones come out in some order, each once, with heights, values and selection on their rows.
    std::mt19937 random(5);
    using Compare = std::function<int(int, int)>;
    const std::pair<const char*, Compare> comparisons[] = {
        { "random", [&](int, int) { return int(random() % 3) - 1; } },
        { "always less", [](int, int) { return -1; } },
        { "always greater", [](int, int) { return 1; } },
        { "not transitive", [](int a, int b) { return (a + b) % 2 == 0 ? a - b : b - a; } },
    };
    for (const auto& [name, compare] : comparisons) {
        for (int rows : { 0, 1, 2, 31, 32, 33, 100, 1000 }) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(rows) + " rows");
            tbDataSource ds;
            addRows(ds, rows, 1);
            for (int row = 0; row < rows; ++row) {
                ds.CellValueAssign(row, 0, int(ds.RowID(row)) * 10);
                ds.RowHeight(row, 20 + row % 7);
            }
            ds.LockedRowCount = std::min(rows, 2);
            const qint64 total = ds.TotalRowsHeight();
            ds.sortRowsByComparison(compare);
            const std::vector<quint32> ids = rowIDs(ds);
            std::vector<quint32> all(static_cast<std::size_t>(rows));
            std::iota(all.begin(), all.end(), 1u);
            ASSERT_EQ(sorted(ids), all);
            for (int row = 0; row < std::min(rows, 2); ++row)
                EXPECT_EQ(ids[std::size_t(row)], quint32(row + 1));
            for (int row = 0; row < rows; ++row) {
                EXPECT_EQ(ds.CellValue(row, 0, 0).toInt(), int(ids[std::size_t(row)]) * 10);
                EXPECT_EQ(ds.RowHeight(row), 20 + int(ids[std::size_t(row)] - 1) % 7);
            }
            EXPECT_EQ(ds.TotalRowsHeight(), total);
        }
    }
}

TEST(Sorting, ARowComparisonThatThrowsOrChangesTheRowsCannotScrambleThem)
{
    tbDataSource ds;
    fillColumn(ds, { 4, 3, 2, 1 });
    int calls = 0;
    EXPECT_THROW(ds.sortRowsByComparison([&](int a, int b) {
        if (++calls == 3)
            throw UnsupportedOperationException(QStringLiteral("the host gave up"));
        return b - a;
    }),
        UnsupportedOperationException);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4 }));

    // A comparison that removes a row: the rows stay as it left them.
    calls = 0;
    ds.sortRowsByComparison([&](int a, int b) {
        if (++calls == 2)
            ds.RemoveRow(0);
        return b - a;
    });
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 2, 3, 4 }));
}

// Rows appended to a table sorted by a column are merged into the places a whole sort would give them, at
// most as many a call as asked (the first appended first), equal keys keeping the order they were shown in;
// the sort by another column or direction, and a value, a row or the order above them changed since, leave
// the merge to a whole sort.
TEST(Sorting, RowsAppendedAfterASortAreMergedIntoTheirPlacesASharePerCall)
{
    std::mt19937 random(7);
    const auto keyOf = [&](bool text) {
        const int key = int(random() % 40); // many equal keys
        return text ? QVariant(QStringLiteral("Key %1").arg(key, 2, 10, QChar(u'0'))) : QVariant(key);
    };
    // Each batch of rows added as a loader adds them: a count first, then each row's values.
    const auto append = [&](tbDataSource& ds, const QVariantList& keys) {
        QVariantList rows;
        for (const QVariant& key : keys)
            rows << QVariant(QVariantList { key, rows.size() });
        ds.AddRows(rows, {});
    };
    for (const bool text : { false, true }) {
        for (const bool descending : { false, true }) {
            SCOPED_TRACE(testing::Message() << (text ? "texts" : "integers") << (descending ? ", descending" : ""));
            tbDataSource merged, whole;
            for (tbDataSource* ds : { &merged, &whole }) {
                ds->AddColumn(QStringLiteral("Key"));
                ds->AddColumn(QStringLiteral("Order"));
            }
            QVariantList first;
            for (int i = 0; i < 50; ++i)
                first << keyOf(text);
            for (tbDataSource* ds : { &merged, &whole }) {
                append(*ds, first);
                ds->SortByColumn(0, descending);
            }
            EXPECT_EQ(merged.appendedRowsToMerge(), 0);
            for (int batch = 0; batch < 4; ++batch) {
                QVariantList keys;
                for (int i = 0; i < 37; ++i)
                    keys << keyOf(text);
                append(merged, keys);
                append(whole, keys);
                EXPECT_EQ(merged.appendedRowsToMerge(), 37);
                // Ten at a time, as a window's turns would merge them.
                for (int left = 37; left > 0; left -= 10) {
                    EXPECT_EQ(merged.mergeAppendedRows(0, descending, 10), std::min(left, 10));
                    EXPECT_EQ(merged.appendedRowsToMerge(), std::max(left - 10, 0));
                }
                whole.SortByColumn(0, descending);
                ASSERT_EQ(rowIDs(merged), rowIDs(whole)) << "batch " << batch;
            }
            EXPECT_EQ(merged.mergeAppendedRows(0, descending, 10), 0);
            // Another column or direction is no merge.
            append(merged, { keyOf(text) });
            EXPECT_EQ(merged.mergeAppendedRows(0, !descending, 10), -1);
            EXPECT_EQ(merged.mergeAppendedRows(1, descending, 10), -1);
            EXPECT_EQ(merged.mergeAppendedRows(0, descending, 10), 1);
        }
    }

    // Changes above the appended rows let the sort go: the rows are sorted whole again.
    const struct {
        const char* name;
        std::function<void(tbDataSource&)> change;
    } changes[] = {
        { "a value changed", [](tbDataSource& ds) { ds.CellValueAssign(3, 0, 1000); } },
        { "a row removed", [](tbDataSource& ds) { ds.RemoveRow(2); } },
        { "a row inserted", [](tbDataSource& ds) { ds.InsertRow(1, QVariantList { 5 }, 0); } },
        { "two rows swapped", [](tbDataSource& ds) { ds.SwapRows(0, 5); } },
        { "a cell's kind changed", [](tbDataSource& ds) { ds.CellType(4, 0, Enums::CellTypes::PopupMenu); } },
        { "a locked row", [](tbDataSource& ds) { ds.LockedRowCount = 1; } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        ds.AddColumn(QStringLiteral("Key"));
        append(ds, { 9, 3, 7, 1, 5, 8, 2 });
        ds.SortByColumn(0, false);
        c.change(ds);
        append(ds, { 4, 6 });
        EXPECT_EQ(ds.mergeAppendedRows(0, false, 10), -1);
        EXPECT_EQ(ds.appendedRowsToMerge(), 0);
    }
}

// A share merged into a sorted table makes the key of each of its rows once, and none of the rows in place,
// whose keys stay from their sort: what a merge costs follows its own rows, whatever the table holds. Keys of
// each kind with many ties (texts whose upper case leaves Latin-1, a column of empty texts, and NaN among the
// numbers), in either direction, are merged as a whole sort orders them.
TEST(Sorting, AMergedShareMakesTheKeysOfItsOwnRowsOnly)
{
    std::mt19937 random(11);
    const QString letters = QStringLiteral("aAbzZ_\u00e9\u00df\u00ff\u0436\u4e2d");
    const struct {
        const char* name;
        std::function<QVariant()> key;
    } kinds[] = {
        { "texts",
            [&] {
                QString text;
                for (int i = int(random() % 4); i >= 0; --i)
                    text += letters[qsizetype(random() % letters.size())];
                return QVariant(text);
            } },
        { "empty texts", [] { return QVariant(QString()); } },
        { "integers", [&] { return QVariant(qint64(random() % 500) - 250); } },
        { "doubles",
            [&] {
                return random() % 50 == 0 ? QVariant(std::nan("")) : QVariant(double(random() % 300) / 7);
            } },
    };
    const auto append = [](tbDataSource& ds, const QVariantList& keys) {
        QVariantList rows;
        for (const QVariant& key : keys)
            rows << QVariant(QVariantList { key, rows.size() });
        ds.AddRows(rows, {});
    };
    for (const auto& kind : kinds) {
        for (const bool descending : { false, true }) {
            SCOPED_TRACE(testing::Message() << kind.name << (descending ? ", descending" : ""));
            tbDataSource merged, whole;
            QVariantList keys;
            for (int i = 0; i < 3000; ++i)
                keys << kind.key();
            for (tbDataSource* ds : { &merged, &whole }) {
                ds->AddColumn(QStringLiteral("Key"));
                ds->AddColumn(QStringLiteral("Order"));
                append(*ds, keys);
                ds->SortByColumn(0, descending);
            }
            for (int batch = 0; batch < 3; ++batch) {
                keys.clear();
                for (int i = 0; i < 2500; ++i)
                    keys << kind.key();
                append(merged, keys);
                append(whole, keys);
                const auto& sorted = DataSourceTestAccess::maps(merged).sortedRows;
                ASSERT_TRUE(sorted.has_value());
                const quint64 made = sorted->keysMade;
                while (merged.appendedRowsToMerge() > 0)
                    ASSERT_GT(merged.mergeAppendedRows(0, descending, 1000), 0);
                EXPECT_EQ(sorted->keysMade - made, 2500u) << "batch " << batch;
                whole.SortByColumn(0, descending);
                ASSERT_EQ(rowIDs(merged), rowIDs(whole)) << "batch " << batch;
            }
        }
    }
}

TEST(Sorting, AChangeOfHowTheSortColumnReadsItsTextsSortsTheAppendedRowsWhole)
{
    using TarvoTabulon::OptionList;
    const auto options = [](QStringList texts) { return std::make_shared<OptionList>(-1, texts); };
    // A column sorted by its texts; each case changes how they read, then rows are added.
    const struct {
        const char* name;
        QVariantList values;
        std::function<void(tbDataSource&)> before;
        std::function<void(tbDataSource&)> change;
    } cases[] = {
        { "the column's format string", { 9.0, 10.0, 95.0, 100.0, 8.0, 50.0 },
            [](tbDataSource& ds) { ds.Column(0)->FormatString = QStringLiteral("0"); },
            [](tbDataSource& ds) { ds.ColumnFormatString(0, QStringLiteral("000")); } },
        { "the column's option list replaced", { 0, 1, 2, 3, 1, 2 },
            [&](tbDataSource& ds) {
                ds.Column(0)->Type = Enums::CellTypes::PopupMenu;
                ds.Column(0)->OptionList = options({ "a", "b", "c", "d" });
            },
            [&](tbDataSource& ds) {
                ds.Column(0)->OptionList = options({ "d", "c", "b", "a" });
            } },
        { "the column's options changed in place", { 0, 1, 2, 3, 1, 2 },
            [&](tbDataSource& ds) {
                ds.Column(0)->Type = Enums::CellTypes::PopupMenu;
                ds.Column(0)->OptionList = options({ "a", "b", "c", "d" });
            },
            [](tbDataSource& ds) { (*ds.Column(0)->OptionList->Options)[0] = QStringLiteral("z"); } },
        { "the column's choice for cells without one", { QVariant(), 1, QVariant(), 3, QVariant(), 0 },
            [&](tbDataSource& ds) {
                ds.Column(0)->Type = Enums::CellTypes::PopupMenu;
                ds.Column(0)->OptionList = options({ "a", "b", "c", "d" });
            },
            [](tbDataSource& ds) { ds.Column(0)->OptionList->Index = 2; } },
        { "a cell's tag made it a popup", { 3, 1, 2, 0, 2, 1 },
            [&](tbDataSource& ds) {
                ds.Column(0)->OptionList = options({ "z", "y", "x", "w" });
            },
            [&](tbDataSource& ds) {
                ds.CellTag(ds.RowByID(4), 0, QVariant::fromValue(options({ "z", "y", "x", "w" })));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        addRows(ds, 5, 1);
        // Sorted by the texts the cells show, whatever their values.
        ds.Column(0)->VarType = qint64(ValueKind::String);
        c.before(ds);
        for (int row = 0; row < 5; ++row)
            ds.CellValueAssign(row, 0, c.values[row]);
        ds.SortByColumn(0, false);
        c.change(ds);
        addRows(ds, 1, 0);
        ds.CellValueAssign(5, 0, c.values[5]);
        EXPECT_EQ(ds.appendedRowsToMerge(), 0);
        // As a grid's completion of added rows does it.
        if (ds.mergeAppendedRows(0, false, 10) < 0)
            ds.SortByColumn(0, false);
        const std::vector<quint32> completed = rowIDs(ds);
        ds.SortByColumn(0, false);
        EXPECT_EQ(completed, rowIDs(ds));
    }
}

// Whatever the sort column's keys are read by, changed through the table or in place behind its back, stops
// the merge into the remembered sort and moves the stamp, so that a grid sorted by the column sorts whole:
// no row is left waiting where it came. A cell's own option list, which its host may change in place
// unseen, keeps a sort by its column from being merged into at all, from the moment it is handed out.
TEST(Sorting, AnythingTheSortKeysAreReadByStopsTheMergeAndMovesTheStamp)
{
    using TarvoTabulon::OptionList;
    const auto options = [] { return std::make_shared<OptionList>(-1, QStringList { "a", "b", "c", "d" }); };
    // Rows appended as a loader appends them: each row, then its value.
    const auto append = [](tbDataSource& ds, const QVariantList& values) {
        for (const QVariant& value : values) {
            ds.AddRow();
            ds.CellValueAssign(ds.Count() - 1, 0, value);
        }
    };
    const struct {
        const char* name;
        std::function<void(tbDataSource&)> change;
    } changes[] = {
        { "the format string", [](tbDataSource& ds) { ds.ColumnFormatString(0, QStringLiteral(">")); } },
        { "the format string in place",
            [](tbDataSource& ds) { ds.Column(0)->FormatString = QStringLiteral(">"); } },
        { "the date format", [](tbDataSource& ds) { ds.ColumnDateFormat(0, Enums::DateFormatStyles(2)); } },
        { "the type", [](tbDataSource& ds) { ds.ColumnType(0, Enums::CellTypes::PopupMenu); } },
        { "the kind in place", [](tbDataSource& ds) { ds.Column(0)->VarType = qint64(ValueKind::String); } },
        { "the option list", [&](tbDataSource& ds) { ds.ColumnOptionList(0, options()); } },
        { "the option list as the tag",
            [&](tbDataSource& ds) { ds.ColumnTag(0, QVariant::fromValue(options())); } },
        { "a cell's format string",
            [](tbDataSource& ds) { ds.CellFormatString(2, 0, QStringLiteral("0.0")); } },
        { "a cell's type", [](tbDataSource& ds) { ds.CellType(2, 0, Enums::CellTypes::CheckBox); } },
        { "a cell's own option list", [&](tbDataSource& ds) { ds.CellOptionList(2, 0, options()); } },
        { "an appended cell's own option list",
            [&](tbDataSource& ds) { ds.CellOptionList(9, 0, options()); } },
        { "a cell's own option list handed out",
            [&](tbDataSource& ds) {
                ds.ColumnOptionList(0, options());
                // The merge stopped already; it is taken up again to see the hand-out stop it.
                ds.SortByColumn(0, false);
                append(ds, { 3, 5 });
                ASSERT_EQ(ds.appendedRowsToMerge(), 2);
                ds.CellOptionList(1, 0);
            } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        fillColumn(ds, { 5, 3, 9, 1, 7, 2, 8 });
        ds.SortByColumn(0, false);
        append(ds, { 4, 6, 0 });
        ASSERT_EQ(ds.appendedRowsToMerge(), 3);
        const quint64 stamp = ds.rowsStamp();
        c.change(ds);
        EXPECT_EQ(ds.appendedRowsToMerge(), 0);
        EXPECT_NE(ds.rowsStamp(), stamp);
        EXPECT_EQ(ds.mergeAppendedRows(0, false, 10), -1);
    }

    // A sort by a column whose cells have lists of their own is whole each time.
    tbDataSource ds;
    fillColumn(ds, { 2, 0, 1 });
    ds.CellOptionList(1, 0, options());
    ds.SortByColumn(0, false);
    append(ds, { 3 });
    EXPECT_EQ(ds.appendedRowsToMerge(), 0);
    EXPECT_EQ(ds.mergeAppendedRows(0, false, 10), -1);
}
