// The grid benchmark's fill and memory figures against Qt's views, as a host application meets them: the
// public control and QTableView over the vector model through a QSortFilterProxyModel, each in a window
// of its own (GridFillBench.cpp).
#pragma once

#include <optional>

namespace gridfill {

// Registers the fill and peak-memory benchmarks.
void registerAll();
// When the program was started as one of the peak-memory measurements: runs it and answers its exit code.
std::optional<int> runChild(int argc, char** argv);

} // namespace gridfill
