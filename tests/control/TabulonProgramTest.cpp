// A host program that uses the grid only through the public control: it fills, inserts, removes,
// expands and collapses folders (whose children its RowExpandedEvent handler adds), sorts, selects and
// edits at random, and after every step reads the whole grid back and compares it with a plain list of
// what it expects.
#include "ControlFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using T = Tabulon;

// The rows as the program expects them in display order.
struct ExpectedRow {
    QString key; // column 0, unique, sorts as text and as number alike
    QString note; // column 1
    int depth = 0;
    bool folder = false;
    bool expanded = false;
};

class Program {
public:
    explicit Program(unsigned seed)
        : random(seed)
    {
        g.AddColumn("Key", "key");
        g.AddColumn("Note", "note");
        g.RowExpandedEvent = [this](int row) {
            // Two children, as a lazily filled folder gets them.
            for (int i = 0; i < 2; ++i) {
                const QString key = nextKey();
                g.AddChildRow(row, key, "child");
                expected.insert(expected.begin() + row + 1 + i, ExpectedRow { key, "child", 1 });
            }
        };
        w.settle();
    }

    void step()
    {
        switch (pick(8)) {
        case 0:
        case 1: {
            const QString key = nextKey();
            g.AddRow(key, "added");
            expected.push_back({ key, "added" });
            break;
        }
        case 2: {
            const int at = topLevelPlace();
            const QString key = nextKey();
            g.AddRowAt(at, QStringList { key, "inserted" }, 0);
            expected.insert(expected.begin() + std::min<int>(at, int(expected.size())), { key, "inserted" });
            break;
        }
        case 3: {
            if (expected.empty())
                break;
            const int row = topLevelRow();
            g.RemoveRowAt(row);
            expected.erase(expected.begin() + row, expected.begin() + row + 1 + childCount(row));
            break;
        }
        case 4: {
            if (expected.empty())
                break;
            const int row = topLevelRow();
            ExpectedRow& r = expected[std::size_t(row)];
            if (r.expanded) {
                g.CollapseRowAt(row);
                expected.erase(expected.begin() + row + 1, expected.begin() + row + 1 + childCount(row));
                r.expanded = false;
            } else {
                g.RowExpandableAt(row, true);
                r.folder = true;
                r.expanded = true;
                g.RowExpandedAt(row, true);
            }
            break;
        }
        case 5:
            sort(pick(2) == 0 ? T::SortDirections::Ascending : T::SortDirections::Descending);
            break;
        case 6:
            if (!expected.empty()) {
                const int row = pick(int(expected.size()));
                g.RowSelected(row, true);
                selected = expected[std::size_t(row)].key;
            }
            break;
        case 7:
            if (!expected.empty()) {
                const int row = pick(int(expected.size()));
                const QString note = QStringLiteral("edited %1").arg(pick(1000));
                g.CellTextAt(row, 1, note);
                expected[std::size_t(row)].note = note;
            }
            break;
        }
        w.pass();
        // Once sorted, the grid keeps its rows sorted as they come.
        if (sortDirection != T::SortDirections::None)
            sortExpected();
    }

    // The grid read back through the public members, and the expectation, in one text each.
    QString read()
    {
        QStringList lines;
        for (int row = 0; row < g.ListCount(); ++row) {
            lines << QStringLiteral("%1 %2 d%3 f%4 e%5 s%6")
                         .arg(g.CellTextAt(row, 0), g.CellTextAt(row, 1))
                         .arg(g.RowDepthAt(row))
                         .arg(g.RowExpandableAt(row))
                         .arg(g.RowExpandedAt(row))
                         .arg(g.RowSelected(row));
        }
        return lines.join('\n');
    }
    QString expectation() const
    {
        QStringList lines;
        for (const ExpectedRow& r : expected) {
            lines << QStringLiteral("%1 %2 d%3 f%4 e%5 s%6")
                         .arg(r.key, r.note)
                         .arg(r.depth)
                         .arg(r.folder)
                         .arg(r.expanded)
                         .arg(r.key == selected);
        }
        return lines.join('\n');
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Unique keys in a scrambled order.
    QString nextKey() { return QStringLiteral("k%1").arg(100000 + (++keys * 7919) % 900000); }
    int childCount(int row) const
    {
        int n = 0;
        while (row + 1 + n < int(expected.size()) && expected[std::size_t(row + 1 + n)].depth > 0)
            ++n;
        return n;
    }
    std::vector<int> topLevelRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < int(expected.size()); ++i) {
            if (expected[std::size_t(i)].depth == 0)
                rows.push_back(i);
        }
        return rows;
    }
    int topLevelRow()
    {
        const std::vector<int> rows = topLevelRows();
        return rows[std::size_t(pick(int(rows.size())))];
    }
    // A place between top-level rows, or past the end (which appends).
    int topLevelPlace()
    {
        std::vector<int> places = topLevelRows();
        places.push_back(int(expected.size()) + pick(3));
        return places[std::size_t(pick(int(places.size())))];
    }
    void sort(T::SortDirections direction)
    {
        g.ColumnSortDirectionAt(0, direction);
        g.SortColumn(0);
        g.Sort();
        sortDirection = direction;
    }
    // Sorting moves each top-level row with its children, which sort among themselves.
    void sortExpected()
    {
        const T::SortDirections direction = sortDirection;
        struct Group {
            ExpectedRow row;
            std::vector<ExpectedRow> children;
        };
        std::vector<Group> groups;
        for (const ExpectedRow& r : expected) {
            if (r.depth == 0)
                groups.push_back({ r, {} });
            else
                groups.back().children.push_back(r);
        }
        const auto before = [direction](const ExpectedRow& a, const ExpectedRow& b) {
            return direction == T::SortDirections::Ascending ? a.key < b.key : b.key < a.key;
        };
        std::stable_sort(groups.begin(), groups.end(),
            [&](const Group& a, const Group& b) { return before(a.row, b.row); });
        expected.clear();
        for (Group& group : groups) {
            std::stable_sort(group.children.begin(), group.children.end(), before);
            expected.push_back(group.row);
            expected.insert(expected.end(), group.children.begin(), group.children.end());
        }
    }

    std::mt19937 random;
    GridWindow w;
    Tabulon& g = *w.grid;
    std::vector<ExpectedRow> expected;
    QString selected;
    T::SortDirections sortDirection = T::SortDirections::None;
    int keys = 0;
};

TEST(TabulonProgram, FillSortExpandSelectAndReadAgreeWithAPlainList)
{
    for (const unsigned seed : { 1u, 2u, 3u, 4u }) {
        SCOPED_TRACE(seed);
        Program program(seed);
        for (int i = 0; i < 120; ++i) {
            program.step();
            const QString read = program.read();
            ASSERT_EQ(read, program.expectation()) << "after step " << i;
        }
    }
}

} // namespace
