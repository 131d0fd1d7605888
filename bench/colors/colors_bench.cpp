// The colour tables are built once per process when the shell starts (colorsInit); after that every
// colour text of a sheet or theme that is no hex code or list goes through name2hex.
#include "colors/color_tables.h"
#include "colors/p_named.h"
#include "colors/p_ral.h"
#include "colors/rgb.h"
#include "colors/tables/p_cmyk_coated.h"
#include "colors/tables/p_cmyk_uncoated.h"
#include "colors/tables/p_guide_coated.h"
#include "colors/tables/p_guide_uncoated.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// The real start-up: the first colorsInit of the process builds all six tables. Runs once.
void BM_ColdColorsInit(benchmark::State &state)
{
    for (auto _ : state)
        colorsInit();
}
BENCHMARK(BM_ColdColorsInit)->Iterations(1)->Unit(benchmark::kMillisecond);

// Building all six lists and tables from scratch, repeated for a stable figure.
void BM_BuildAllSixTables(benchmark::State &state)
{
    for (auto _ : state) {
        const ColorTable tables[] = {ColorTable(aNAMED()),         ColorTable(aGUIDE_COATED()),
                                     ColorTable(aGUIDE_UNCOATED()), ColorTable(aCMYK_COATED()),
                                     ColorTable(aCMYK_UNCOATED()),  ColorTable(aRAL())};
        benchmark::DoNotOptimize(tables[5].name2hex.size());
    }
}
BENCHMARK(BM_BuildAllSixTables)->Unit(benchmark::kMillisecond);

// One million lookups, a mix of hits in every table (early and late in the search order) and misses.
void BM_MillionLookups(benchmark::State &state)
{
    colorsInit();
    const QStringList names{"AliceBlue", "gray50",  "185 C",     "Reflex Blue U", "P 98-1 C",
                            "P 179-16 U", "RAL 9005", "aliceblue", "#FF8800",      "P 001-01 C"};
    constexpr int kLookups = 1'000'000;
    for (auto _ : state) {
        qsizetype found = 0;
        for (int i = 0; i < kLookups; ++i)
            found += name2hex(names[i % names.size()]).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

// The same names through the whole colour-text parser, as a label's swatch does.
void BM_MillionFromString(benchmark::State &state)
{
    colorsInit();
    const QStringList texts{"AliceBlue", "P 98-1 C", "RAL 9005", "#ff8800", "rgb(10, 20, 30)"};
    constexpr int kTexts = 1'000'000;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kTexts; ++i)
            sum += RGB::fromString(texts[i % texts.size()]).red();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_MillionFromString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
