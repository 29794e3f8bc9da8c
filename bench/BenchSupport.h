// Shared pieces of the benchmarks: the workload's texts, heap measurement, and the figures that the
// summary prints side by side.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace bench {

inline constexpr int kColumns = 5;

// "Row N col C", the text of every filled cell.
QString cellText(int row, int column);

// Bytes of heap in use now (malloc's own count: steadier than the resident set).
std::size_t heapInUse();

// A figure recorded for the summary: group ("fill 1000000"), contender ("QTableWidget"), value, unit.
// Each group's first recorded contender is the reference of its ratios.
void record(const std::string& group, const std::string& contender, double value, const std::string& unit);
void printSummary();

} // namespace bench
