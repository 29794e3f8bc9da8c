// Google Benchmark's main with a Qt application around it (the widget peers need one) and a summary
// of the recorded figures, each with its ratio to the reference of its group.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace bench {
void registerPeerBenchmarks();
#ifdef TABULON_BENCH_DATASOURCE
void registerDataSourceBenchmarks();
#endif
} // namespace bench

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The data source first: every ratio is against it.
#ifdef TABULON_BENCH_DATASOURCE
                    bench::registerDataSourceBenchmarks();
#endif
                    bench::registerPeerBenchmarks();
                },
        });
}
