// The documents that once cost gigabytes or many seconds, each refused by the JSON reader: a study
// nesting 60 000 arrays (120 kB) and project documents of 100 000 and 200 000 keys (1.1 and 2.3 MB).
// Each should be refused in well under a second; "peakMB" is the process's peak resident memory
// after the runs (below 64 MB when the reader stays linear).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "cli/project_json.h"
#include "cli/study.h"
#include "project/doc.h"

namespace {

std::string DeepStudy() {
    const int d = 60000;
    return R"({"format":"halvo-study","formatVersion":1,"fields":[{"key":"walls[0].collector.azimuth","values":)" +
           std::string(d, '[') + std::string(d, ']') + "}]}";
}

std::string ManyKeys(int n) {
    std::string s = R"({"client":{)";
    for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return s + "}}";
}

void PeakMemory(benchmark::State& state) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peakMB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_DeepStudyRefused(benchmark::State& state) {
    const std::string text = DeepStudy();
    const auto base = std::make_unique<CHalvo98Doc>();  // too large for the stack
    for (auto _ : state) {
        CStudy study;
        std::string error;
        if (ReadStudy(text, *base, study, error)) state.SkipWithError("the deep study was read");
    }
    PeakMemory(state);
}
BENCHMARK(BM_DeepStudyRefused)->Unit(benchmark::kMillisecond);

void BM_ManyKeysRefused(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    const auto doc = std::make_unique<CHalvo98Doc>();
    for (auto _ : state) {
        std::string error;
        if (ApplyProjectJson(*doc, text, error)) state.SkipWithError("the many-key document was applied");
    }
    PeakMemory(state);
}
BENCHMARK(BM_ManyKeysRefused)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
