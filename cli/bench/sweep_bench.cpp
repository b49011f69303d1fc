// halvo-cli sweep of 1000 one-wall variants of the warehouse example on its one weather file (a
// grid of 10 azimuths x 10 widths x 10 design flows), from the command line to the written CSV, on
// 1 and 2 threads. Items per second are variants per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/run.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::absolute(fs::path(HALVO_BENCH_SOURCE_DIR) / ".." / ".." / "data");

std::string StudyFile() {
    const fs::path p = fs::temp_directory_path() / "halvo-sweep-bench-study.json";
    std::ofstream(p)
        << R"({"format": "halvo-study", "formatVersion": 1, "variants": "grid", "fields": [
        {"key": "walls[0].collector.azimuth", "range": {"from": -90, "to": 90, "step": 20}},
        {"key": "walls[0].collector.collectorWidth", "range": {"from": 10, "to": 55, "step": 5}},
        {"key": "walls[0].airSystem.designFlow", "range": {"from": 4000, "to": 13000, "step": 1000}}]})";
    return p.string();
}

void BM_Sweep1000(benchmark::State& state) {
    setenv("HALVO_HOME", kData.c_str(), 1);
    const std::string study = StudyFile();
    const std::string base = (kData / "examples" / "warehouse-makeup-air.hvf").string();
    const std::string csv = (fs::temp_directory_path() / "halvo-sweep-bench.csv").string();
    const std::string jobs = std::to_string(state.range(0));
    for (auto _ : state) {
        std::ostringstream out, err;
        if (run({"sweep", base, study, "--jobs", jobs, "--csv", csv}, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(jobs + (jobs == "1" ? " thread" : " threads"));
}
BENCHMARK(BM_Sweep1000)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
