// The shipped example projects and the template: sensible designs and a year of each on its
// shipped weather file. (halvo-cli on them is tested in cli/tests.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sim/simulate.h"
#include "engine/sim/tests/sim_fixture.h"
#include "project/doc.h"
#include "maker/messages.h"
#include "project/project_file.h"

namespace fs = std::filesystem;

namespace {

// The repository's data folder has the program folder's layout (Weather tree, template, examples).
fs::path DataFolder() { return fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / ".." / "data"; }

struct CExample {
    const char* file;
    int appType;
};
const CExample kExamples[] = {
    {"warehouse-makeup-air.hvf", 1},
    {"ventilation-preheat-canopy.hvf", 2},
    {"crop-dryer.hvf", 3},
};

std::unique_ptr<CHalvo98Doc> Load(const fs::path& path) {
    auto doc = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger msg;
    std::string problem;
    EXPECT_EQ(ReadProject(*doc, path.string(), msg, &problem), kReadOk) << path << ": " << problem;
    return doc;
}

}  // namespace

TEST(ShippedProjects, AreSensibleDesigns) {
    // The porosity the porosity rule gives, and a suction velocity (flow / area) of 0.01-0.05 m/s.
    std::vector<fs::path> files = {DataFolder() / "default.hvf"};
    for (const CExample& e : kExamples) files.push_back(DataFolder() / "examples" / e.file);
    for (const fs::path& f : files) {
        auto doc = Load(f);
        for (int w = 0; w < doc->WallCount(); ++w) {
            const CCollectorSpec& c = doc->collectors[w];
            const CAirSystem& a = doc->airSystems[w];
            EXPECT_EQ(c.porosity, PorosityRule(a.designFlow, c.collectorHeight, c.collectorWidth)) << f;
            const double suction = a.designFlow / 1000.0 / (c.collectorHeight * c.collectorWidth);
            EXPECT_GE(suction, 0.01) << f;
            EXPECT_LE(suction, 0.05) << f;
        }
    }
}

TEST(ShippedProjects, AYearOfEachExampleMakesEnergySense) {
    setenv("HALVO_HOME", fs::absolute(DataFolder()).string().c_str(), 1);
    for (const CExample& e : kExamples) {
        auto doc = Load(DataFolder() / "examples" / e.file);
        EXPECT_EQ(doc->applicationType, e.appType) << e.file;
        CScriptedMessenger msg;
        ASSERT_EQ(SimulateProject(*doc, msg, nullptr), kSimulateDone) << e.file;
        EXPECT_TRUE(msg.shown.empty()) << e.file;
        simtest::ExpectEnergySense(doc->results, 1, 0.2, 0.8, e.file);
        EXPECT_GT(doc->results.designFanPower[0], 0) << e.file;
        EXPECT_GT(doc->results.designFanPressure[0], 0) << e.file;
    }
}
