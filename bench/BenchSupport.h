// Shared pieces of the benchmarks: the workload's texts, heap measurement, and the figures that the
// summary prints side by side.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kColumns = 5;

// Called before the QApplication is made: the offscreen platform unless another is named, and freed memory
// kept by the process, to be used again (a page touched for the first time costs tens of microseconds on a
// virtual machine, which would otherwise swamp whatever allocates first).
void prepareProcess();

// How a benchmark program runs: prepareProcess, the application, its benchmarks registered, Google
// Benchmark's run, the summary.
struct Program {
    bool fusionStyle = false; // Qt's Fusion style: the same widget drawing on every machine
    std::function<void()> registerAll = {}; // once the application exists
    std::function<void()> warmUp = {}; // once, before the first measurement: the process's one-time costs
    std::function<void()> finish = {}; // after the last measurement, before the summary
};
int run(int argc, char** argv, const Program& program);

// Saves a benchmark's picture as <folder>/<fileName> when TABULON_BENCH_IMAGES names a folder.
void savePicture(const QImage& picture, const QString& fileName);

// The calling thread's CPU time: the machines that run the benchmarks are shared, and time spent waiting
// for other processes says nothing about the code measured.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};
double millisecondsSince(Clock::time_point start);

// "Row N col C", the text of every filled cell.
QString cellText(int row, int column);
// The texts of rows 0 .. rows - 1, a list of kColumns texts each.
std::vector<QStringList> rowTexts(int rows);

// 0 ... rows - 1 in a fixed scrambled order (a shuffle from the seed), for the columns that are sorted.
std::vector<int> scrambled(int rows, unsigned seed);

// Bytes of heap in use now, mapped blocks included (malloc's own count: steadier than the resident set).
std::size_t heapInUse();
// The peak resident set of this process so far, in kB (VmHWM; 0 where it cannot be read).
long peakKilobytes();

// A figure recorded for the summary: group ("fill 1000000"), contender ("QTableWidget"), value, unit.
// Each group's first recorded contender is the reference of its ratios.
void record(const std::string& group, const std::string& contender, double value, const std::string& unit);
// A figure of a growth series: the same work at 10^4, 10^5 ... rows, each printed with its ratio to the
// figure a decade below.
void recordGrowth(const std::string& group, int rows, double value, const std::string& unit);
void printSummary();

// One fill of state.range(0) rows per iteration; records the best time and the heap kept per cell.
// The texts are made before the clock starts (formatting numbers would otherwise weigh on every
// contender alike and hide the containers' own costs) and dropped after the fill, so the heap delta
// is what the model keeps, its texts included.
template <typename Make, typename Fill>
void measureFill(benchmark::State& state, const std::string& contender, Make make, Fill fill)
{
    const int rows = int(state.range(0));
    double best = 1e300, bytesPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = heapInUse();
        auto texts = rowTexts(rows);
        auto model = make();
        state.ResumeTiming();
        const auto start = Clock::now();
        fill(*model, texts);
        best = std::min(best, millisecondsSince(start));
        state.PauseTiming();
        texts = {};
        bytesPerCell = double(heapInUse() - before) / (double(rows) * kColumns);
        model.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    record("fill " + std::to_string(rows) + " rows (ms)", contender, best, "ms");
    record("memory per cell, " + std::to_string(rows) + " rows", contender, bytesPerCell, "B");
}

} // namespace bench
