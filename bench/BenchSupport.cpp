/*
 * Sets up the process for a benchmark program, runs it, and gathers its figures in one
 * process-wide list of groups. Benchmarks add to that list through record and recordGrowth while
 * they run, and printSummary reads it at the end, so groups and contenders print in the order they
 * were first recorded.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace bench {

void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Blocks below 32 MiB come from the heap and up to 1 GiB of free memory at its top is kept;
    // larger blocks may still be mapped on their own, which is why heapInUse adds hblkhd.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

int run(int argc, char** argv, const Program& program)
{
    prepareProcess();
    QApplication application(argc, argv);
    if (program.fusionStyle)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (program.registerAll)
        program.registerAll();
    // Takes the flags it knows out of argc and argv. Registration has to come before
    // RunSpecifiedBenchmarks, which runs only what is registered by then.
    benchmark::Initialize(&argc, argv);
    if (program.warmUp)
        program.warmUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (program.finish)
        program.finish();
    printSummary();
    return 0;
}

void savePicture(const QImage& picture, const QString& fileName)
{
    if (const QString folder = qEnvironmentVariable("TABULON_BENCH_IMAGES"); !folder.isEmpty())
        picture.save(folder + QLatin1Char('/') + fileName);
}

QString cellText(int row, int column)
{
    return QStringLiteral("Row ") + QString::number(row) + QStringLiteral(" col ") + QString::number(column);
}

Clock::time_point Clock::now() noexcept
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The cast widens the seconds before the multiplication: 2 s and 5 ns give 2'000'000'005.
    return time_point(duration(rep(now.tv_sec) * 1'000'000'000 + now.tv_nsec));
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<QStringList> rowTexts(int rows)
{
    std::vector<QStringList> texts(rows);
    for (int r = 0; r < rows; ++r) {
        texts[r].reserve(kColumns);
        for (int c = 0; c < kColumns; ++c)
            texts[r].append(cellText(r, c));
    }
    return texts;
}

std::vector<int> scrambled(int rows, unsigned seed)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    return order;
}

std::size_t heapInUse()
{
    // Blocks in the heap and blocks mapped on their own (large arrays): all that the process holds.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long peakKilobytes()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    // Only the VmHWM line makes sscanf return 1; if none does, the result stays 0.
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes;
}

namespace {
struct Figure {
    std::string contender;
    double value;
    std::string unit;
};
struct Group {
    std::string name;
    std::vector<Figure> figures;
    // Ratios to the figure before (a decade below), not to the first.
    bool perDecade = false;
};
std::vector<Group>& groups()
{
    static std::vector<Group> all;
    return all;
}

// The reference holds only until another group is added, since the vector may then move its
// elements.
Group& groupNamed(const std::string& name)
{
    auto& all = groups();
    auto g = std::find_if(all.begin(), all.end(), [&](const Group& x) { return x.name == name; });
    if (g == all.end())
        g = all.insert(all.end(), Group { name, {} });
    return *g;
}

void addFigure(Group& g, const std::string& contender, double value, const std::string& unit)
{
    // Google Benchmark may call a function several times while it settles the iteration count; the
    // last value replaces the earlier ones and the figure keeps its place.
    for (auto& f : g.figures) {
        if (f.contender == contender) {
            f.value = value;
            return;
        }
    }
    g.figures.push_back({ contender, value, unit });
}
} // namespace

void record(const std::string& group, const std::string& contender, double value, const std::string& unit)
{
    addFigure(groupNamed(group), contender, value, unit);
}

void recordGrowth(const std::string& group, int rows, double value, const std::string& unit)
{
    Group& g = groupNamed(group);
    g.perDecade = true;
    // Counts whole decades: 10000 gives 4, and so does 25000, which would overwrite it in the same
    // group.
    int decade = 0;
    for (int n = rows; n >= 10; n /= 10)
        ++decade;
    addFigure(g, "10^" + std::to_string(decade) + " rows", value, unit);
}

void printSummary()
{
    if (groups().empty())
        return;
    std::printf("\n%-36s %-28s %16s %9s\n", "figure", "contender", "value", "ratio");
    for (const auto& g : groups()) {
        // No group is empty here, because both recording functions add a figure right after
        // groupNamed.
        double reference = g.figures.front().value;
        for (const auto& f : g.figures) {
            std::printf("%-36s %-28s %12.3f %-3s %8.2fx%s\n", g.name.c_str(), f.contender.c_str(), f.value,
                f.unit.c_str(), reference != 0 ? f.value / reference : 0.0, g.perDecade ? " per decade" : "");
            // Values 2, 20 and 240 print as 1.00x, 10.00x and 12.00x, so a series must be recorded
            // in rising order.
            if (g.perDecade)
                reference = f.value;
        }
    }
}

} // namespace bench
