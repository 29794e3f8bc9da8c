// A stable merge sort that stays sound under any comparison. Included only by src/datasource.
//
// Host comparisons need not be a strict weak order (they may be random, or change their answers),
// and std::sort or std::stable_sort may then read or write outside the range. Here every loop is bounded
// by the run it works on, never by what the comparison answers, and every pass moves each element
// exactly once: whatever the comparison says, the result is a permutation of the input, and for a
// consistent comparison it is the stable ascending order.
//
// Bottom-up: runs of kRun elements are sorted by insertion, then merged in passes that alternate between
// the items and one buffer. An exception from the comparison leaves the items in an unspecified state,
// so callers sort a copy (indexes or keyed entries) and apply the result only after the sort returned.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace stable_sort_detail {
inline constexpr std::size_t kRun = 32;
} // namespace stable_sort_detail

// Sorts items ascending by less(a, b) ("a goes before b"); equal items keep their order. T must be
// default-constructible and movable.
template <typename T, typename Less> void stableMergeSort(std::vector<T>& items, Less less)
{
    using stable_sort_detail::kRun;
    const std::size_t n = items.size();
    for (std::size_t lo = 0; lo < n; lo += kRun) {
        const std::size_t hi = std::min(lo + kRun, n);
        for (std::size_t i = lo + 1; i < hi; ++i) {
            T item = std::move(items[i]);
            std::size_t j = i;
            for (; j > lo && less(item, items[j - 1]); --j)
                items[j] = std::move(items[j - 1]);
            items[j] = std::move(item);
        }
    }
    if (n <= kRun)
        return;

    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            // Ties take from the left run, which keeps the sort stable.
            while (i < mid && j < hi)
                (*to)[k++] = less((*from)[j], (*from)[i]) ? std::move((*from)[j++]) : std::move((*from)[i++]);
            while (i < mid)
                (*to)[k++] = std::move((*from)[i++]);
            while (j < hi)
                (*to)[k++] = std::move((*from)[j++]);
        }
        std::swap(from, to);
    }
    if (from != &items)
        items.swap(buffer);
}
