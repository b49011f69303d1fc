// One call of each collector model at typical daytime conditions and at night. A wall-year makes
// 35 000 to 40 000 transpired calls (the application models search the collector flow), so a
// four-wall year within 50 ms needs a call well under a microsecond.
#include <benchmark/benchmark.h>

#include "collperf/tests/collperf_calls.h"

namespace {

using collperf_test::CBpCall;
using collperf_test::CTpCall;

void RunTp(benchmark::State& state, double qsol) {
    CTpCall c;
    c.QSol = qsol;
    for (auto _ : state) {
        c.FlowMalCorr = -9.9;
        benchmark::DoNotOptimize(c.TAmb);  // keep the inputs opaque to the optimiser
        benchmark::DoNotOptimize(c.Run());
        benchmark::ClobberMemory();
    }
}

void RunBp(benchmark::State& state, double qsol, bool glazed) {
    CBpCall c;
    c.QSol = qsol;
    c.Glazed = glazed;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.TAmb);
        benchmark::DoNotOptimize(c.Run());
        benchmark::ClobberMemory();
    }
}

void BM_TP_Day(benchmark::State& s) { RunTp(s, 600.0); }
void BM_TP_Night(benchmark::State& s) { RunTp(s, 0.0); }
void BM_BP_Day(benchmark::State& s) { RunBp(s, 600.0, false); }
void BM_BP_DayGlazed(benchmark::State& s) { RunBp(s, 600.0, true); }
void BM_BP_Night(benchmark::State& s) { RunBp(s, 0.0, false); }

// A flow search of an application model: the same hour at a range of trial flows.
void BM_TP_FlowSweep(benchmark::State& state) {
    CTpCall c;
    int i = 0;
    for (auto _ : state) {
        c.SetSuction(0.002 + 0.001 * (i++ % 80));
        c.FlowMalCorr = -9.9;
        benchmark::DoNotOptimize(c.Run());
        benchmark::ClobberMemory();
    }
}

// The same search as the engine's hourly path calls it: the hour's values kept in a memo and no
// pressure drop or fan power asked for.
void BM_TP_FlowSweepMemo(benchmark::State& state) {
    CTpCall c;
    COLLPERF_HourMemo memo{};
    int i = 0;
    for (auto _ : state) {
        c.SetSuction(0.002 + 0.001 * (i++ % 80));
        c.FlowMalCorr = -9.9;
        benchmark::DoNotOptimize(c.RunMemo(&memo, false));
        benchmark::ClobberMemory();
    }
}

void RunBpSweep(benchmark::State& state, bool glazed, bool memoised) {
    CBpCall c;
    c.Glazed = glazed;
    COLLPERF_HourMemo memo{};
    int i = 0;
    for (auto _ : state) {
        c.Flow = 0.3 + 0.02 * (i++ % 80);
        benchmark::DoNotOptimize(memoised ? c.RunMemo(&memo, false) : c.Run());
        benchmark::ClobberMemory();
    }
}
void BM_BP_FlowSweep(benchmark::State& s) { RunBpSweep(s, false, false); }
void BM_BP_FlowSweepMemo(benchmark::State& s) { RunBpSweep(s, false, true); }
void BM_BP_FlowSweepGlazedMemo(benchmark::State& s) { RunBpSweep(s, true, true); }

}  // namespace

BENCHMARK(BM_TP_Day);
BENCHMARK(BM_TP_Night);
BENCHMARK(BM_TP_FlowSweep);
BENCHMARK(BM_TP_FlowSweepMemo);
BENCHMARK(BM_BP_FlowSweep);
BENCHMARK(BM_BP_FlowSweepMemo);
BENCHMARK(BM_BP_FlowSweepGlazedMemo);
BENCHMARK(BM_BP_Day);
BENCHMARK(BM_BP_DayGlazed);
BENCHMARK(BM_BP_Night);
