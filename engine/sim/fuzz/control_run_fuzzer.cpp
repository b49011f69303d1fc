// libFuzzer target: a control file with its alternate input through a run of a shipped example
// project. The input is the control file, then a line "====", then the alternate input file, which
// the control file may name as "alt.csv". Names with a folder part are left out, so that a run
// writes its hourly output only into the working folder. The run ends with every result finite, or
// is refused with a message; never the solar library's fatal report.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/control/control.h"
#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find("\n====\n");
    const std::string_view control = input.substr(0, mark);
    const std::string_view alt = mark == std::string_view::npos ? std::string_view() : input.substr(mark + 6);
    if (control.find_first_of("/\\") != std::string_view::npos) return 0;
    std::ofstream("control.csv", std::ios::binary | std::ios::trunc) << control;
    std::ofstream("alt.csv", std::ios::binary | std::ios::trunc) << alt;

    static std::unique_ptr<CHalvo98Doc> base;
    if (!base) {
        base = std::make_unique<CHalvo98Doc>();
        CScriptedMessenger quiet;
        const char* home = std::getenv("HALVO_HOME");
        if (ReadProject(*base, std::string(home ? home : ".") + "/examples/warehouse-makeup-air.hvf", quiet) != kReadOk) std::abort();
    }
    auto doc = std::make_unique<CHalvo98Doc>(*base);
    CScriptedMessenger msg;
    CControlOptions options;
    options.ControlPath = "control.csv";
    const ESimulateResult r = SimulateProject(*doc, msg, nullptr, &options);
    if (r != kSimulateDone) return 0;
    for (int t = 0; t < kResultTableCount; ++t) {
        const MonthlyTable& table = doc->results.Table(static_cast<EResultTable>(t));
        for (int m = 0; m < 12; ++m)
            if (!std::isfinite(table[0][m])) std::abort();
    }
    return 0;
}
