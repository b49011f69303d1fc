// Pinned full-year results of the template and the three shipped examples, each on its shipped
// weather file: the annual value (January to December) of every result table for every wall row,
// and the design fan power and pressure of every wall, to a relative 1e-6. A drift of the physics
// that the range checks of the other tests would let through fails here.
//
// How the numbers were obtained: the disabled test PrintAnnualPins below prints this table from
// the build (engine_examples_tests --gtest_also_run_disabled_tests
// --gtest_filter='*PrintAnnualPins' with HALVO_HOME naming the staged program folder); its output
// was pasted here when the pins were introduced, from a build whose `halvo-cli simulate` output
// (text, IP units, CSV) of the four projects was byte-identical to the release before. Annual
// values are the double sums of the twelve single-precision monthly values. A change that moves a
// number updates it here in the same commit and says why under "Results" in CHANGES.md.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"

namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / ".." / "data"; }

struct CWallPin {
    const char* project;               // below the data folder
    int wall;                          // 1..4, the result row
    double annual[kResultTableCount];  // in the order of EResultTable
    double designFanPower;             // [kW]
    double designFanPressure;          // [Pa]
};

// clang-format off
const CWallPin kPins[] = {
    {"default.hvf", 1,
     {740.43439483642578, 523.30837249755859, 184.49800924956799, 7.3789911866188049,
      103.37799134850502, 295.25498865544796, 294.0602175667882, 508.11091792583466,
      323.90285775437951, 3.6355432203272358, 65698649.5, 4089.7624912261963,
      65607221.5, 26018770.4375, 185694538.78125, 3058939.197265625,
      3011.6453399658203, 1164.3547554016113},
     0.376149088, 150.459641},
    {"examples/warehouse-makeup-air.hvf", 1,
     {1316.3280181884766, 634.07378661632538, 346.69349133223295, 26.600846420973539,
      175.2509438097477, 548.54527986049652, 545.18296864628792, 914.59982132911682,
      583.0252379309386, 12.321154160657898, 120860603, 4089.7624912261963,
      118093002.5, 46833782.75, 353537334.390625, 10083679.992675781,
      3011.6453399658203, 1164.3547554016113},
     0.787064373, 174.903198},
    {"examples/ventilation-preheat-canopy.hvf", 1,
     {780.42436981201172, 472.99268841743469, 238.31927086412907, 7.6549270078539848,
      0, 245.97419768571854, 369.32823377847672, 327.52362459525466,
      51.995079775340855, 5.0488397423177958, 48311750.5, 4288.8420743942261,
      74687206, 9075193.1875, 240509782.6875, 1581671.6988525391,
      3366.0621795654297, 389.93793773651123},
     1.47640574, 295.281128},
    {"examples/crop-dryer.hvf", 1,
     {466.75551795959473, 120.84413909912109, 84.673954010009766, 0,
      0, 84.673954010009766, 120.44596862792969, 299.22799682617188,
      406.93975067138672, 0, 36821096, 5418.899884223938,
      18949672.5, 17871435.5, 84459328, 0,
      1150.812744140625, 1057.1872253417969},
     1.34274137, 335.685364},
};
// clang-format on

const char* const kProjects[] = {"default.hvf", "examples/warehouse-makeup-air.hvf",
                                 "examples/ventilation-preheat-canopy.hvf",
                                 "examples/crop-dryer.hvf"};

std::unique_ptr<CHalvo98Doc> Simulated(const std::string& project) {
    setenv("HALVO_HOME", fs::absolute(DataFolder()).string().c_str(), 1);
    auto doc = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger msg;
    std::string error;
    EXPECT_EQ(ReadProject(*doc, (DataFolder() / project).string(), msg, &error), kReadOk) << error;
    EXPECT_EQ(SimulateProject(*doc, msg, nullptr), kSimulateDone) << project;
    return doc;
}

double Annual(const CProjectResults& r, int table, int row) {
    double sum = 0;
    for (int m = 0; m < 12; ++m) sum += r.Table(static_cast<EResultTable>(table))[row][m];
    return sum;
}

void ExpectClose(double actual, double pinned, const std::string& what) {
    const double tol = 1e-6 * std::max(std::fabs(pinned), 1e-30);
    EXPECT_LE(std::fabs(actual - pinned), tol) << what << ": " << actual << " pinned " << pinned;
}

}  // namespace

TEST(AnnualPins, EveryWallOfTheShippedProjects) {
    for (const char* project : kProjects) {
        auto doc = Simulated(project);
        int walls = 0;
        for (const CWallPin& pin : kPins) {
            if (std::string(pin.project) != project) continue;
            ++walls;
            const std::string where = std::string(project) + " wall " + std::to_string(pin.wall);
            for (int t = 0; t < kResultTableCount; ++t)
                ExpectClose(Annual(doc->results, t, pin.wall), pin.annual[t],
                            where + " table " + std::to_string(t));
            ExpectClose(doc->results.designFanPower[pin.wall - 1], pin.designFanPower,
                        where + " fan power");
            ExpectClose(doc->results.designFanPressure[pin.wall - 1], pin.designFanPressure,
                        where + " fan pressure");
        }
        EXPECT_EQ(walls, doc->WallCount()) << project;
    }
}

// Writes the table above from the current build.
TEST(AnnualPins, DISABLED_PrintAnnualPins) {
    for (const char* project : kProjects) {
        auto doc = Simulated(project);
        for (int w = 1; w <= doc->WallCount(); ++w) {
            std::printf("    {\"%s\", %d,\n     {", project, w);
            for (int t = 0; t < kResultTableCount; ++t)
                std::printf("%.17g%s", Annual(doc->results, t, w),
                            t + 1 < kResultTableCount ? (t % 4 == 3 ? ",\n      " : ", ") : "},\n");
            std::printf("     %.9g, %.9g},\n",
                        static_cast<double>(doc->results.designFanPower[w - 1]),
                        static_cast<double>(doc->results.designFanPressure[w - 1]));
        }
    }
}
