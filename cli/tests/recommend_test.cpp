// halvo-cli recommend and new --recommend: the constraints document read or refused, the design
// printed as the wizard's last page shows it, and a project written with it that the run accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/tests/cli_run.h"

namespace fs = std::filesystem;

namespace {

using clitest::Cli;
using clitest::Result;
using clitest::Spit;

// Resolved from the compile-time source folder rather than the working folder, so the tests find
// the data wherever they are run from.
fs::path DataFolder() { return fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data"; }

// The two keys every constraints document starts with; Doc wraps them in braces, so Doc("c.json",
// "") writes {"format": "halvo-constraints", "formatVersion": 1} and the tool's defaults fill in
// the rest.
constexpr const char* kHead = R"("format": "halvo-constraints", "formatVersion": 1)";

// Each test in its own folder, with the repository's data folder (the Weather tree, the template)
// as the program folder.
class Recommend : public ::testing::Test {
protected:
    // The folder is removed and made again, so that files from an earlier run (such as p.hvf,
    // whose absence the refusal tests check) cannot be mistaken for output of this one.
    void SetUp() override {
        dir = fs::absolute(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The old value is copied into a string before setenv runs, since setenv may change the
        // storage that getenv's pointer refers to.
        const char* old = std::getenv("HALVO_HOME");
        oldHome = old ? old : "";
        setenv("HALVO_HOME", fs::absolute(DataFolder()).string().c_str(), 1);
    }
    // Puts back the HALVO_HOME value that SetUp saved.
    void TearDown() override { setenv("HALVO_HOME", oldHome.c_str(), 1); }
    // A constraints document of the head and `rest` ("" for the head alone).
    std::string Doc(const std::string& name, const std::string& rest) const {
        // `rest` is placed after the head exactly as written, duplicate keys included, which is
        // how the refusal cases build documents with a key given twice.
        const std::string path = (dir / name).string();
        Spit(path, "{" + std::string(kHead) + (rest.empty() ? "" : ", " + rest) + "}");
        return path;
    }
    // Only builds a path inside the test's folder; nothing is written.
    std::string P(const char* name) const { return (dir / name).string(); }
    fs::path dir;
    std::string oldHome;
};

// Reads the number out of a quantity object of the form {"value": ..., "unit": ...}.
double Value(const nlohmann::json& q) { return q["value"].get<double>(); }

}  // namespace

TEST_F(Recommend, TheDefaultsGiveTheWorkedExampleOnThePageInTheDocumentAndInTheProject) {
    const std::string c = Doc("c.json", "");
    Result r = Cli({"recommend", c});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The padded strings also check the column width: 333.33 is 47.619 m × 7 m, right-aligned in
    // an eight-character field.
    for (const char* text : {"  333.33", "    7.00", "10000.00", "South", "No Wall", "Typical", "Area (m²)"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    // The same design in IP units: 333.33 m² is 3587.97 ft², 7 m is 22.97 ft, and 10000 l/s is
    // 21188.80 cfm.
    r = Cli({"recommend", c, "--units", "ip"});
    for (const char* text : {" 3587.97", "   22.97", "21188.80", "Area (ft²)"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;

    r = Cli({"recommend", c, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    // The JSON output echoes the constraints path exactly as it was passed in.
    EXPECT_EQ(j["constraints"], c);
    EXPECT_EQ(j["applicationType"], 1);
    EXPECT_EQ(j["specificFlow"]["unit"], "l/(s.m2)");
    const nlohmann::json& w = j["walls"][0];
    EXPECT_EQ(w["used"], true);
    EXPECT_NEAR(Value(w["collectorWidth"]), 47.619, 1e-3);
    EXPECT_NEAR(Value(w["collectorHeight"]), 7.0, 1e-6);
    EXPECT_NEAR(Value(w["plenumDepth"]), 0.1016, 1e-6);
    EXPECT_NEAR(Value(w["canopyDepth"]), 0.4572, 1e-6);
    EXPECT_NEAR(w["porosity"].get<double>(), 0.005, 1e-9);
    EXPECT_NEAR(Value(w["designFlow"]), 10000.0, 1e-2);
    EXPECT_EQ(w["designFlow"]["unit"], "l/s");
    EXPECT_EQ(w["numberOfFans"], 2);
    EXPECT_EQ(w["areaText"], "  333.33");
    EXPECT_EQ(j["walls"][1]["used"], false);
    EXPECT_EQ(j["walls"][1]["areaText"], "No Wall");

    // The same design written into a project, which the run accepts.
    const std::string project = P("p.hvf");
    // The location is given in the stored form, with backslashes and relative to the program
    // folder, so that simulate can find the weather under HALVO_HOME.
    r = Cli({"new", project, "--location", "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw", "--recommend", c});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Cli({"show", project});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json shown = nlohmann::json::parse(r.out);
    const nlohmann::json& wall = shown["walls"][0];
    EXPECT_EQ(wall["present"], 1);
    EXPECT_EQ(shown["walls"][1]["present"], 0);
    // Whole quantity objects are compared, so the project must hold the same value and the same
    // unit that recommend --json printed.
    EXPECT_EQ(wall["collector"]["collectorWidth"], w["collectorWidth"]);
    EXPECT_EQ(wall["collector"]["collectorHeight"], w["collectorHeight"]);
    EXPECT_EQ(wall["collector"]["plenumDepth"], w["plenumDepth"]);
    EXPECT_EQ(wall["collector"]["canopyDepth"], w["canopyDepth"]);
    EXPECT_EQ(wall["collector"]["porosity"], w["porosity"]);
    EXPECT_EQ(wall["airSystem"]["designFlow"], w["designFlow"]);
    EXPECT_EQ(wall["airSystem"]["numberOfFans"], 2);
    EXPECT_EQ(wall["airSystem"]["scheduleId"], 0);
    EXPECT_EQ(shown["unitsFlag"], 1);
    r = Cli({"simulate", project});
    EXPECT_EQ(r.code, 0) << r.err;
}

// The first half lets the document's type win; the second half lets the project's type decide when
// the document gives none.
TEST_F(Recommend, TheDocumentsTypeOrTheProjectsIsTheDesigns) {
    // A process air heater has no bypass; the document's type is the project's afterwards.
    const std::string c = Doc("c.json", R"("applicationType": 3)");
    ASSERT_EQ(Cli({"new", P("p.hvf"), "--recommend", c}).code, 0);
    nlohmann::json shown = nlohmann::json::parse(Cli({"show", P("p.hvf")}).out);
    EXPECT_EQ(shown["applicationType"], 3);
    EXPECT_EQ(shown["walls"][0]["collector"]["bypassType"], 0);
    EXPECT_EQ(Value(shown["walls"][0]["airSystem"]["maxUsefulSupplyTemp"]), 50.0);
    // Without one, the project's type (from --from) makes the design: a preheater's 500 m2.
    Spit(P("pre.json"), R"({"applicationType": 2, "unitsFlag": 0})");
    // d.json holds only the head, so the application type 2 from pre.json is the one that shapes
    // the design.
    ASSERT_EQ(Cli({"new", P("q.hvf"), "--from", P("pre.json"), "--recommend", Doc("d.json", "")}).code, 0);
    shown = nlohmann::json::parse(Cli({"show", P("q.hvf")}).out);
    EXPECT_EQ(shown["applicationType"], 2);
    EXPECT_EQ(shown["unitsFlag"], 0);  // the display units are left alone
    // Width times the 7 m default height must come to the 500 m² area recommended for a preheater.
    EXPECT_NEAR(Value(shown["walls"][0]["collector"]["collectorWidth"]) * 7.0, 500.0, 1e-3);
}

TEST_F(Recommend, RefusedDocumentsNameTheFileAndThePath) {
    struct Case {
        const char* rest;
        const char* says;
    };
    // Each message is matched as a prefix, so cases that end in ": " check only the path and leave
    // the reason free.
    const Case cases[] = {
        {R"("bogus": 1)", "bogus: unknown key"},
        {R"("designGoal": 1, "designGoal": 2)", "designGoal: the key is given twice"},
        {R"("walls": [{"maxHeight": {"value": 7, "unit": "ft"}}])", "walls[0].maxHeight.unit: must be \"m\""},
        {R"("walls": [{"maxFanConnections": 2.5}])", "walls[0].maxFanConnections: must be an integer"},
        {R"("walls": [{}, {"maxHeight": 600}])", "walls[1].maxHeight: must lie between 0 and 500 m"},
        {R"("walls": [{"selected": false}])", "walls[0].selected: "},
        {R"("walls": [{}, {}, {"selected": true}])", "walls[2].selected: "},
        {R"("ventilationMode": false)", "areaMode: "},
        {R"("walls": [{}, {}, {}, {}, {}])", "walls: has 5 walls"},
        {R"("walls": [{"orientation": 8}])", "walls[0].orientation: must lie between 0 and 7"},
        {R"("ventilationRate": "lots")", "ventilationRate: must be a number in l/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // bad.json is overwritten for each case, so each refusal comes from its own document
        // alone.
        const std::string file = Doc("bad.json", c.rest);
        const Result r = Cli({"recommend", file});
        EXPECT_EQ(r.code, 3);
        // rfind(..., 0) == 0 is true only when the whole message starts with the tool name, the
        // file and the path.
        EXPECT_EQ(r.err.rfind("halvo-cli: " + file + ": " + c.says, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Spit is used here instead of Doc, because Doc always writes the format key.
    Spit(P("noformat.json"), R"({"formatVersion": 1})");
    const Result r = Cli({"recommend", P("noformat.json")});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "halvo-cli: " + P("noformat.json") + ": format: must be \"halvo-constraints\"\n");
}

TEST_F(Recommend, DesignsTheRunWouldRefuseExitThreeAndNewWritesNothing) {
    struct Case {
        const char* rest;
        const char* units;
        const char* says;
    };
    // The units flag changes the wording of the error, for example 9.53 ft in the IP case.
    const Case cases[] = {
        {R"("walls": [{}, {"selected": true, "maxHeight": 0}])", "si",
         "error: Wall Height for Wall 2 must be greater than 0"},
        {R"("applicationType": 2, "designGoal": 0, "walls": [{"maxHeight": 2.5}])", "ip",
         "error: Plenum Depth for Wall 1 rounds to 0: its Max. Height must be at least 9.53 ft"},
        {R"("ventilationRate": 60000, "walls": [{"maxHeight": 2}])", "si",
         "error: Canopy Height for Wall 1 (2.24 m) must be less than its Max. Height (2.00 m)"},
        {R"("applicationType": 2, "ventilationRate": 10000000, "walls": [{"maxArea": 999999}])", "si",
         "error: Wall Width for Wall 1 must be at most 9999.00 m"},
        {R"("areaMode": true, "areaTarget": 0)", "si", "error: Transpira Area must be greater than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        const std::string file = Doc("c.json", c.rest);
        Result r = Cli({"recommend", file, "--units", c.units});
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.err, "halvo-cli: " + file + ": " + c.says + "\n");
        // new must refuse the same document that recommend refused.
        r = Cli({"new", P("p.hvf"), "--recommend", file});
        EXPECT_EQ(r.code, 3);
        // This check only means something because SetUp cleared the folder and no earlier case in
        // the loop left a p.hvf behind.
        EXPECT_FALSE(fs::exists(P("p.hvf")));
    }
}

// A warning is not a refusal: the exit code is 0, the text goes to stderr, and the JSON output
// carries it in its warnings array.
TEST_F(Recommend, ARateTooHighForTheWallsIsAWarning) {
    const std::string file = Doc("c.json", R"("walls": [{"maxArea": 10}])");
    Result r = Cli({"recommend", file, "--json"});
    EXPECT_EQ(r.code, 0);
    const std::string warning =
        "The Ventilation rate is too high for your maximum wall size. This will result in a less than optimum wall "
        "design.";
    EXPECT_EQ(r.err, "halvo-cli: " + file + ": warning: " + warning + "\n");
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["warnings"], nlohmann::json::array({warning}));
    EXPECT_NEAR(Value(j["walls"][0]["area"]), 10.0, 1e-6);
    // This is an exact comparison with the stored float: 0.01f printed to nine significant digits
    // reads 0.00999999978.
    EXPECT_EQ(j["walls"][0]["porosity"], 0.00999999978);
    // new writes the project all the same.
    r = Cli({"new", P("p.hvf"), "--recommend", file});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(fs::exists(P("p.hvf")));
}
