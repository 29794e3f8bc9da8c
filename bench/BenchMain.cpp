// Google Benchmark's main with a Qt application around it (the widget peers need one) and a summary
// of the recorded figures, each with its ratio to the reference of its group.
#include "BenchSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace bench {
void registerPeerBenchmarks();
#ifdef TABULON_BENCH_DATASOURCE
void registerDataSourceBenchmarks();
#endif
} // namespace bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Freed memory stays with the process, to be used again: a page touched for the first time costs tens
    // of microseconds on a virtual machine, which would otherwise swamp whatever allocates first.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QApplication application(argc, argv);
    // The data source first: every ratio is against it.
#ifdef TABULON_BENCH_DATASOURCE
    bench::registerDataSourceBenchmarks();
#endif
    bench::registerPeerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSummary();
    return 0;
}
