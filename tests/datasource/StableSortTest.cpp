// The merge sort under consistent comparisons (stable, ascending) and under comparisons that are no
// order at all (still a permutation of the input).
#include "StableSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

TEST(StableSort, SortsStablyAtEverySizeAroundTheRunLength)
{
    std::mt19937 random(3);
    for (int size : { 0, 1, 2, 31, 32, 33, 63, 64, 65, 100, 1000, 4097 }) {
        SCOPED_TRACE(size);
        // Few distinct keys, so that ties are everywhere; the second member is the original position.
        std::vector<std::pair<int, int>> items;
        for (int i = 0; i < size; ++i)
            items.push_back({ int(random() % 10), i });
        std::vector<std::pair<int, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
        stableMergeSort(items, [](auto a, auto b) { return a.first < b.first; });
        EXPECT_EQ(items, expected);
    }
}

TEST(StableSort, AnyComparisonLeavesAPermutation)
{
    std::mt19937 random(8);
    for (int size : { 2, 33, 100, 5000 }) {
        SCOPED_TRACE(size);
        std::vector<int> items(static_cast<std::size_t>(size));
        std::iota(items.begin(), items.end(), 0);
        stableMergeSort(items, [&](int, int) { return random() % 2 == 0; });
        std::vector<int> seen = items;
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(seen[std::size_t(i)], i);
        stableMergeSort(items, [](int, int) { return true; });
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, seen);
    }
}
