// libFuzzer target: a project file and a weather file through the whole Simulate command. The
// input is a project file, followed by a weather file when it is longer than one (the last
// 70 936 bytes); a shorter input runs with the shipped Toronto year. The command refuses with a
// message, or ends with every result finite; never the solar library's fatal report.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "weather/weather_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> g_toronto;
fs::path g_home;

bool WriteBytes(const fs::path& p, const void* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped year from the program folder given (the stage or the repository's data folder).
    const char* home = std::getenv("HALVO_HOME");
    const fs::path toronto =
        fs::path(home ? home : ".") / "Weather" / "North America" / "Canada" / "Ontario" / "Toronto.wsw";
    std::ifstream in(toronto, std::ios::binary);
    g_toronto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    g_home = fs::absolute("simulate-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(g_home / "Weather");
    setenv("HALVO_HOME", g_home.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t projectSize = size;
    const fs::path weather = g_home / "Weather" / "F.wsw";
    if (size > kWeatherFileSize) {
        projectSize = size - kWeatherFileSize;
        if (!WriteBytes(weather, data + projectSize, kWeatherFileSize)) return 0;
    } else {
        if (g_toronto.size() != kWeatherFileSize) return 0;
        if (!WriteBytes(weather, g_toronto.data(), g_toronto.size())) return 0;
    }
    auto doc = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger msg;
    if (ReadProjectBytes(*doc, data, projectSize, "fuzz.hvf", msg) != kReadOk) return 0;
    doc->location.weatherFile = "\\Weather\\F.wsw";
    const ESimulateResult r = SimulateProject(*doc, msg, nullptr);
    if (r != kSimulateDone) {
        if (msg.shown.empty()) std::abort();  // every refusal says why
        return 0;
    }
    const int n = doc->WallCount();
    for (int t = 0; t < kResultTableCount; ++t) {
        const MonthlyTable& table = doc->results.Table(static_cast<EResultTable>(t));
        for (int row = 0; row <= n; ++row)
            for (int m = 0; m < 12; ++m)
                if (!std::isfinite(table[row][m])) std::abort();
    }
    return 0;
}
