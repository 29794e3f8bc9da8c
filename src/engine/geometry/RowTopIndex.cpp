// RowTopIndex: running sums of row heights, summed lazily and searched by bisection (see the header).
#include "RowTopIndex.h"

#include <algorithm>

namespace {
// Rows read at least per call of the reader: a few hundred rows more than a query asks for cost less
// than a call of the reader for every screen of rows.
constexpr int kMinimumChunk = 256;
// Room for the tops of this many rows stays, whatever the flow's length.
constexpr std::size_t kKeptRoom = 1 << 16;
} // namespace

// Applies the invalidations that readers caused once the outermost query has its answer.
class RowTopIndex::QueryScope {
public:
    explicit QueryScope(RowTopIndex& index)
        : mIndex(index)
    {
        ++mIndex.mQueriesRunning;
    }
    ~QueryScope()
    {
        if (--mIndex.mQueriesRunning == 0 && mIndex.mDeferredInvalidation != kNone) {
            const int first = mIndex.mDeferredInvalidation;
            mIndex.mDeferredInvalidation = kNone;
            mIndex.invalidateFrom(first);
        }
    }
    QueryScope(const QueryScope&) = delete;
    QueryScope& operator=(const QueryScope&) = delete;

private:
    RowTopIndex& mIndex;
};

RowTopIndex::RowTopIndex(HeightReader reader)
    : mReader(std::move(reader))
{
}

void RowTopIndex::invalidateFrom(int first)
{
    first = std::max(first, 0);
    if (mQueriesRunning > 0) {
        mDeferredInvalidation = std::min(mDeferredInvalidation, first);
        return;
    }
    if (first < summedRows())
        mTops.resize(std::size_t(first) + 1);
}

qint64 RowTopIndex::top(int row, int rowCount)
{
    Q_ASSERT(row >= 0 && row <= rowCount);
    row = std::clamp(row, 0, std::max(rowCount, 0));
    const QueryScope scope(*this);
    sumUpTo(row, rowCount);
    return mTops[std::size_t(row)];
}

int RowTopIndex::rowAt(qint64 y, int rowCount)
{
    if (y < 0)
        return -1;
    rowCount = std::max(rowCount, 0);
    const QueryScope scope(*this);
    // Doubling the rows read on each step keeps the reads logarithmic in the distance, and the rows
    // read past y fewer than those before it.
    for (qint64 chunk = kMinimumChunk; mTops.back() <= y && summedRows() < rowCount; chunk *= 2)
        sumUpTo(int(std::min<qint64>(rowCount, summedRows() + chunk)), rowCount);
    const auto end = mTops.begin() + std::min(summedRows(), rowCount) + 1;
    if (*(end - 1) <= y)
        return rowCount;
    // The last top at or above y is the top of the row holding it: rows of height 0 share it with the
    // row after them, which is the one that holds y.
    return int(std::upper_bound(mTops.begin(), end, y) - mTops.begin()) - 1;
}

void RowTopIndex::sumUpTo(int last, int rowCount)
{
    // The room of a flow far longer than this one goes (a table emptied for a smaller one).
    if (mTops.capacity() > 4 * std::size_t(std::max(rowCount, 0)) + kKeptRoom && summedRows() <= rowCount)
        mTops.shrink_to_fit();
    while (summedRows() < last) {
        const int first = summedRows();
        readChunk(first, std::min(rowCount - first, std::max(last - first, kMinimumChunk)));
    }
}

void RowTopIndex::readChunk(int first, int count)
{
    std::vector<qint64> heights(std::size_t(count), 0);
    mReader(first, heights);
    // A query that the reader started may have summed these rows meanwhile.
    if (summedRows() != first)
        return;
    mTops.resize(mTops.size() + heights.size());
    qint64 sum = mTops[std::size_t(first)];
    for (std::size_t i = 0; i < heights.size(); ++i) {
        sum += std::max<qint64>(heights[i], 0);
        mTops[std::size_t(first) + 1 + i] = sum;
    }
}
