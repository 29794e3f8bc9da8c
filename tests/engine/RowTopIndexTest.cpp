// The row-top index against a plain list of heights: random height changes, hidden rows, insertions and
// removals, each followed by the invalidation its owner sends; after each step the tops and the row at
// any height equal a walk over the list. Also: how much a run of queries reads after a change, and the
// reader calling back into the index or failing.
#include "geometry/RowTopIndex.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// The rows as a host keeps them: own heights and hidden marks, read through the index's reader.
struct PlainRows {
    std::vector<qint64> heights;
    std::vector<bool> hidden;
    qint64 rowsRead = 0;
    int reads = 0;

    int count() const { return int(heights.size()); }
    qint64 flowHeight(int row) const { return hidden[std::size_t(row)] ? 0 : heights[std::size_t(row)]; }

    RowTopIndex::HeightReader reader()
    {
        return [this](int first, std::span<qint64> out) {
            ++reads;
            rowsRead += qint64(out.size());
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = flowHeight(first + int(i));
        };
    }

    // The reference answers, by walking from row 0.
    qint64 top(int row) const
    {
        qint64 sum = 0;
        for (int r = 0; r < row; ++r)
            sum += std::max<qint64>(flowHeight(r), 0);
        return sum;
    }
    int rowAt(qint64 y) const
    {
        if (y < 0)
            return -1;
        qint64 sum = 0;
        for (int r = 0; r < count(); ++r) {
            const qint64 h = std::max<qint64>(flowHeight(r), 0);
            if (y < sum + h)
                return r;
            sum += h;
        }
        return count();
    }
};

// A flow that shrinks far (a table of 10^6 rows emptied for one of 200) lets go of the room of the long one
// once its tops are summed again.
TEST(RowTopIndex, LetsGoOfTheRoomOfAFlowThatShrankFar)
{
    PlainRows rows;
    rows.heights.assign(1000000, 20);
    rows.hidden.assign(1000000, false);
    RowTopIndex index(rows.reader());
    EXPECT_EQ(index.total(rows.count()), 20000000);
    EXPECT_GE(index.room(), std::size_t(1000000));
    rows.heights.resize(200);
    rows.hidden.resize(200);
    index.clear();
    EXPECT_EQ(index.total(rows.count()), 4000);
    EXPECT_LT(index.room(), std::size_t(100000));
    EXPECT_EQ(index.rowAt(3999, rows.count()), 199);
}

TEST(RowTopIndex, FollowsRandomChangesOfAPlainListOfHeights)
{
    std::mt19937 random(30);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(random); };
    auto height = [&] {
        // Mostly ordinary heights, some tall rows, some rows of height 0 and a few below 0.
        const int kind = below(20);
        return kind == 0 ? qint64(0)
            : kind == 1  ? qint64(-7)
            : kind == 2  ? qint64(300 + below(500))
                         : qint64(10 + below(30));
    };
    PlainRows rows;
    for (int r = 0; r < 600; ++r) {
        rows.heights.push_back(height());
        rows.hidden.push_back(below(8) == 0);
    }
    RowTopIndex index(rows.reader());

    for (int step = 0; step < 400; ++step) {
        const int n = rows.count();
        const int r = below(n);
        switch (below(5)) {
        case 0:
            if (n > 0) {
                rows.heights[std::size_t(r)] = height();
                index.invalidateFrom(r);
            }
            break;
        case 1:
            if (n > 0) {
                rows.hidden[std::size_t(r)] = !rows.hidden[std::size_t(r)];
                index.invalidateFrom(r);
            }
            break;
        case 2: {
            const int at = below(n + 1), k = 1 + below(40);
            for (int i = 0; i < k; ++i) {
                rows.heights.insert(rows.heights.begin() + at, height());
                rows.hidden.insert(rows.hidden.begin() + at, below(8) == 0);
            }
            index.invalidateFrom(at);
            break;
        }
        case 3:
            if (n > 0) {
                const int k = std::min(n - r, 1 + below(40));
                rows.heights.erase(rows.heights.begin() + r, rows.heights.begin() + r + k);
                rows.hidden.erase(rows.hidden.begin() + r, rows.hidden.begin() + r + k);
                index.invalidateFrom(r);
            }
            break;
        default:
            index.invalidateFrom(n + below(10)); // past the rows: changes nothing
            break;
        }

        const int count = rows.count();
        SCOPED_TRACE(testing::Message() << "step " << step << ", " << count << " rows");
        // Queries in a random order, so that some find the index summed past them and some not.
        for (int q = 0; q < 12; ++q) {
            const int row = below(count + 1);
            ASSERT_EQ(index.top(row, count), rows.top(row)) << "top of row " << row;
            const qint64 y = below(int(rows.top(count)) + 40) - 20;
            ASSERT_EQ(index.rowAt(y, count), rows.rowAt(y)) << "row at " << y;
        }
        ASSERT_EQ(index.total(count), rows.top(count));
        // Every row that covers pixels is found at its own top and on its last pixel; the pixel above
        // its top belongs to an earlier row.
        for (int row = 0; row < count; ++row) {
            const qint64 top = index.top(row, count), next = index.top(row + 1, count);
            if (next == top)
                continue;
            ASSERT_EQ(index.rowAt(top, count), row);
            ASSERT_EQ(index.rowAt(next - 1, count), row);
            ASSERT_LT(index.rowAt(top - 1, count), row);
        }
    }
}

TEST(RowTopIndex, AnswersAtTheEndsOfTheFlow)
{
    PlainRows rows { { 20, 30, 40 }, { false, false, false } };
    RowTopIndex index(rows.reader());
    struct Case {
        qint64 y;
        int row;
    } cases[] = { { -1, -1 }, { 0, 0 }, { 19, 0 }, { 20, 1 }, { 49, 1 }, { 50, 2 }, { 89, 2 }, { 90, 3 },
        { 5000, 3 } };
    for (const Case& c : cases)
        EXPECT_EQ(index.rowAt(c.y, 3), c.row) << "y " << c.y;
    EXPECT_EQ(index.top(0, 3), 0);
    EXPECT_EQ(index.top(2, 3), 50);
    EXPECT_EQ(index.total(3), 90);

    // No rows at all, and rows that are all hidden: every height is past the end.
    PlainRows none;
    RowTopIndex empty(none.reader());
    EXPECT_EQ(empty.rowAt(0, 0), 0);
    EXPECT_EQ(empty.total(0), 0);
    PlainRows allHidden { { 20, 20 }, { true, true } };
    RowTopIndex hidden(allHidden.reader());
    EXPECT_EQ(hidden.rowAt(0, 2), 2);
    EXPECT_EQ(hidden.top(1, 2), 0);
}

TEST(RowTopIndex, AfterAChangeReadsOnlyFromTheChangedRowOn)
{
    PlainRows rows;
    rows.heights.assign(100000, 20);
    rows.hidden.assign(100000, false);
    RowTopIndex index(rows.reader());
    ASSERT_EQ(index.total(100000), 2000000);
    const qint64 firstFill = rows.rowsRead;
    EXPECT_EQ(firstFill, 100000);

    // A change in the middle: a screen near the top reads nothing, one near the end reads the rows
    // from the change on once, whatever the number of queries.
    rows.heights[60000] = 50;
    index.invalidateFrom(60000);
    rows.rowsRead = 0;
    EXPECT_EQ(index.top(100, 100000), 2000);
    EXPECT_EQ(rows.rowsRead, 0);
    for (int row = 90000; row < 90040; ++row) {
        ASSERT_EQ(index.top(row, 100000), qint64(row) * 20 + 30);
        ASSERT_EQ(index.rowAt(qint64(row) * 20 + 30, 100000), row);
    }
    EXPECT_EQ(rows.rowsRead, (90000 - 60000) + 256); // the rows asked for, in chunks of at least 256
    // A height far below what is summed: the reads double, 256 rows, 512 ... up to the last row.
    const int readsBefore = rows.reads;
    EXPECT_EQ(index.rowAt(2000000 + 29, 100000), 99999);
    EXPECT_LE(rows.reads - readsBefore, 6);
}

TEST(RowTopIndex, AReaderThatInvalidatesOrFailsLeavesTheInvariant)
{
    PlainRows rows;
    rows.heights.assign(1000, 10);
    rows.hidden.assign(1000, false);
    RowTopIndex* self = nullptr;
    bool invalidateOnRead = false, failOnRead = false;
    RowTopIndex index([&](int first, std::span<qint64> out) {
        if (failOnRead)
            throw std::runtime_error("no heights");
        rows.reader()(first, out);
        if (invalidateOnRead) {
            // A host that changes a row while the heights are read, as a lazily measuring data source
            // might: the row above the read changes too.
            rows.heights[5] = 30;
            self->invalidateFrom(5);
        }
    });
    self = &index;

    ASSERT_EQ(index.top(10, 1000), 100);
    failOnRead = true;
    EXPECT_THROW(index.top(500, 1000), std::runtime_error);
    EXPECT_EQ(index.summedRows(), 256);
    failOnRead = false;

    invalidateOnRead = true;
    // The query answers from the heights it read; the change takes effect after it.
    EXPECT_EQ(index.top(800, 1000), 8000);
    EXPECT_EQ(index.summedRows(), 5);
    invalidateOnRead = false;
    EXPECT_EQ(index.top(800, 1000), 8020);
    EXPECT_EQ(index.rowAt(8020, 1000), 800);
}

} // namespace
