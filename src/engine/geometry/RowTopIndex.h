// RowTopIndex: where each row of the row flow begins, as running sums of the rows' heights, so that a
// row's top is one read and the row at a height is one bisection, at any number of rows.
//
// Invariant: mTops[k] is the sum of the heights of rows 0 .. k - 1 (mTops[0] = 0) for every k up to
// summedRows(), each height as the reader answered it after the last invalidateFrom(j) with j < k.
// Heights below 0 count as 0, so mTops never decreases and a row of height h > 0 covers the half-open
// span [mTops[r], mTops[r] + h); a row of height 0 (a hidden row) covers nothing and has the top of the
// next row.
//
// The owner calls invalidateFrom(first) with the first row whose height, visibility or position may have
// changed (rows inserted or removed there included). The tops of rows 0 .. first stay, since each depends
// only on the rows above it; the rest are summed again lazily, from the end of what is summed, as far as
// a query needs them and in chunks that grow with the distance, so that no query walks from row 0 and a
// run of queries after a change reads each row's height once.
//
// The reader may call back into the owner: an invalidation it causes takes effect when the query that
// read ends, so the query answers from the heights it read. A reader that throws leaves the index as it
// was.
#pragma once

#include <QtGlobal>
#include <functional>
#include <limits>
#include <span>
#include <vector>

class RowTopIndex {
public:
    // Writes the heights of rows first .. first + heights.size() - 1 into heights.
    using HeightReader = std::function<void(int first, std::span<qint64> heights)>;

    explicit RowTopIndex(HeightReader reader);

    // Rows whose heights are summed: the tops of rows 0 .. summedRows() are known.
    int summedRows() const { return int(mTops.size()) - 1; }
    // Drops the tops of the rows after first (a negative first counts as 0).
    void invalidateFrom(int first);
    void clear() { invalidateFrom(0); }

    // rowCount is the number of rows in the flow; rows summed past it are ignored.
    // The top of a row 0 .. rowCount, relative to row 0's top; the top of row rowCount is the total.
    qint64 top(int row, int rowCount);
    qint64 total(int rowCount) { return top(rowCount, rowCount); }
    // The row whose span holds y: -1 above row 0 (y < 0), rowCount at or below the end (y >= total).
    int rowAt(qint64 y, int rowCount);
    // The rows whose tops it has room for: what it holds in memory.
    std::size_t room() const { return mTops.capacity(); }

private:
    class QueryScope;

    void sumUpTo(int last, int rowCount);
    void readChunk(int first, int count);

    static constexpr int kNone = std::numeric_limits<int>::max();

    HeightReader mReader;
    std::vector<qint64> mTops { 0 };
    // Queries running (a reader may start one), and the lowest row invalidated meanwhile.
    int mQueriesRunning = 0;
    int mDeferredInvalidation = kNone;
};
