// halvo-cli sweep: a row is what `simulate` prints for that variant, refused variants are rows, the
// output does not depend on the threads, studies that are not studies are refused where they are
// wrong, and an interrupted sweep writes what it has.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "cli/tests/cli_run.h"
#include "cli/sweep.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Resolves the repository's data folder from the test source folder and makes it absolute against
// the current working folder. The result is passed both as file arguments and as HALVO_HOME.
fs::path DataFolder() {
    return fs::absolute(fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data");
}
// The project file that every sweep in this file varies; AzimuthStudy below is the study shipped
// beside it.
std::string Example() { return (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string(); }
std::string AzimuthStudy() {
    return (DataFolder() / "examples" / "warehouse-azimuth-study.json").string();
}

using clitest::Cli;
using clitest::Result;
using clitest::Slurp;
using clitest::Spit;
// Splits a CSV line at every comma, with no handling of quotes, so the cell counts checked below
// are plain comma counts plus one. For example, "a,,b" gives three cells and an empty line gives
// none.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string c; std::getline(s, c, ',');) cells.push_back(c);
    // getline yields nothing after a final comma, so "a,b," would give two cells; the empty last
    // cell is added back to make it three.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}
// One entry per newline-ended line; a final newline adds no empty entry, so a header plus 13 rows
// counts as 14.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

// Each test in its own folder, with the repository's data folder as the program folder.
class SweepTest : public ::testing::Test {
protected:
    // Removing the folder first keeps files from an earlier run from satisfying the exists and
    // not-exists checks later on. Examples are hourly.csv and rows.csv.
    void SetUp() override {
        dir = fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // An unset HALVO_HOME is recorded as an empty string, so TearDown sets it to empty rather
        // than removing it.
        const char* old = std::getenv("HALVO_HOME");
        oldHome = old ? old : "";
        setenv("HALVO_HOME", DataFolder().c_str(), 1);
    }
    // Clearing the hook here keeps a hook left by a test that stopped at a failed ASSERT from
    // reaching the next test's sweeps.
    void TearDown() override {
        setenv("HALVO_HOME", oldHome.c_str(), 1);
        SetSweepTestHook(nullptr);
    }
    std::string P(const char* name) const { return (dir / name).string(); }
    // The fields text is spliced in verbatim as the JSON list, so callers must pass valid list
    // text; variants defaults to "grid".
    std::string Study(const char* name, const std::string& fields,
                      const char* variants = "grid") const {
        Spit(P(name),
             std::string(R"({"format": "halvo-study", "formatVersion": 1, "variants": ")") +
                 variants + R"(", "fields": )" + fields + "}");
        return P(name);
    }
    fs::path dir;
    std::string oldHome;
};

}  // namespace

// The row at azimuth 0 is the example as it is: every figure equals `simulate --json`, in both unit
// systems, and the CSV cells equal what `simulate --csv` prints. Savings peak once and fall off
// towards east and west.
TEST_F(SweepTest, AzimuthStudyRowAtZeroIsTheSimulateCommandsFigures) {
    // Both unit systems must agree, because sweep and simulate are asked for the same units in
    // each pass.
    for (const char* units : {"si", "ip"}) {
        SCOPED_TRACE(units);
        const Result sweep = Cli({"sweep", Example(), AzimuthStudy(), "--json", "--units", units});
        ASSERT_EQ(sweep.code, 0) << sweep.err;
        const Result sim = Cli({"simulate", Example(), "--json", "--units", units});
        ASSERT_EQ(sim.code, 0) << sim.err;
        const json s = json::parse(sweep.out), r = json::parse(sim.out);
        ASSERT_EQ(s["rows"].size(), 13u);
        EXPECT_EQ(s["variantCount"], 13);
        const json& row = s["rows"][6];
        ASSERT_EQ(row["values"][0], 0);
        const json& f = r["financial"];
        // The sweep's per-row figures are compared to simulate's all-walls year totals and its
        // financial block. Both are compared as parsed JSON values, so they must match exactly,
        // not just approximately.
        EXPECT_EQ(row["solarCollected"]["value"],
                  r["tables"]["solarCollected"]["allWalls"]["year"]);
        EXPECT_EQ(row["solarCollected"]["unit"], r["tables"]["solarCollected"]["unit"]);
        EXPECT_EQ(row["totalSavings"]["value"], r["tables"]["totalSavings"]["allWalls"]["year"]);
        EXPECT_EQ(row["collectorEfficiency"]["value"], r["pages"][0]["bottom"][1]["first"]);
        EXPECT_EQ(row["totalCost"], f["totalCost"]);
        EXPECT_EQ(row["simplePayback"], f["simplePayback"]);
        EXPECT_EQ(row["internalRateOfReturn"], f["internalRateOfReturn"]);
        EXPECT_EQ(row["lifeCycleSavings"], f["lifeCycleSavings"]);
        EXPECT_EQ(row["totalCo2"], f["totalCo2"]);
        EXPECT_EQ(row["walls"][0]["fuel"], f["walls"][0]["fuel"]);
        EXPECT_EQ(row["walls"][0]["designFanPower"], r["designFan"][0]["power"]);
        EXPECT_EQ(row["walls"][0]["designFanPressure"], r["designFan"][0]["pressure"]);

        // Checks that savings rise strictly to one peak and fall strictly after it. For
        // [1,3,5,4,2] the peak is index 2; the checks are 1<3 and 3<5, then 5>4 and 4>2. Ties at
        // the top keep the first index, and the loops then fail.
        std::vector<double> savings;
        for (const json& x : s["rows"]) savings.push_back(x["totalSavings"]["value"]);
        std::size_t peak = 0;
        for (std::size_t i = 1; i < savings.size(); ++i)
            if (savings[i] > savings[peak]) peak = i;
        for (std::size_t i = 0; i < peak; ++i) EXPECT_LT(savings[i], savings[i + 1]) << i;
        for (std::size_t i = peak; i + 1 < savings.size(); ++i)
            EXPECT_GT(savings[i], savings[i + 1]) << i;
        // Both ends lying below the zero row means the peak is at neither end, so the rise and the
        // fall are each actually tested.
        EXPECT_LT(savings.front(), savings[6]);
        EXPECT_LT(savings.back(), savings[6]);
    }

    // CSV: the table and fan cells as `simulate --csv` prints them.
    ASSERT_EQ(Cli({"sweep", Example(), AzimuthStudy(), "--csv", P("rows.csv")}).code, 0);
    const std::vector<std::string> lines = Lines(Slurp(P("rows.csv")));
    // A header plus 13 rows; the zero row is lines[7], one past its JSON index because of the
    // header. Column 0 holds the variant number and column 1 the first field's value.
    ASSERT_EQ(lines.size(), 14u);
    const std::vector<std::string> head = Split(lines[0]), zero = Split(lines[7]);
    ASSERT_EQ(zero[1], "0");
    // Looks up a header by name and returns the zero row's cell in that column. A missing header
    // records a failure and returns an empty string, so the comparison that follows fails too and
    // shows the expected value.
    auto cell = [&](const std::string& name) {
        for (std::size_t c = 0; c < head.size(); ++c)
            if (head[c] == name) return zero.at(c);
        ADD_FAILURE() << name;
        return std::string();
    };
    std::string simCollected, simSavings, simPower;
    // rfind(prefix, 0) == 0 tests for a prefix. The prefixes name GJ and kW, matching the sweep
    // CSV above, which is also run without --units. The last cell of each matched line is taken as
    // its year or design figure.
    for (const std::string& l : Lines(Cli({"simulate", Example(), "--csv"}).out)) {
        const std::vector<std::string> c = Split(l);
        if (l.rfind("solarCollected,GJ,all,", 0) == 0) simCollected = c.back();
        if (l.rfind("totalSavings,GJ,all,", 0) == 0) simSavings = c.back();
        if (l.rfind("designFanPower,kW,wall1,", 0) == 0) simPower = c.back();
    }
    EXPECT_EQ(cell("solarCollected [GJ]"), simCollected);
    EXPECT_EQ(cell("totalSavings [GJ]"), simSavings);
    EXPECT_EQ(cell("wall1DesignFanPower [kW]"), simPower);
    EXPECT_EQ(cell("status"), "ok");
}

// A width of 0 is refused by the Simulate command's checks: its row says why, the others are there.
TEST_F(SweepTest, RefusedVariantIsARowWithItsReason) {
    // Widths 20, 0 and 40; only the middle one is invalid. The sweep still exits 0 and reports the
    // refusal in the row.
    const std::string study = Study(
        "width.json", R"([{"key": "walls[0].collector.collectorWidth", "values": [20, 0, 40]}])");
    const Result r = Cli({"sweep", Example(), study, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json rows = json::parse(r.out)["rows"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0]["refused"]);
    EXPECT_TRUE(rows[1]["refused"]);
    // The expected reason is the Simulate command's wording, carried into the row unchanged.
    EXPECT_EQ(rows[1]["reason"],
              "Wall 1: the collector length (0) must be above 0 and at most 9999.");
    // A refused row keeps its keys but with null figures, rather than dropping them.
    EXPECT_TRUE(rows[1]["totalSavings"]["value"].is_null());
    EXPECT_FALSE(rows[2]["refused"]);
    EXPECT_GT(rows[2]["totalSavings"]["value"].get<double>(),
              rows[0]["totalSavings"]["value"].get<double>());
    // The count of refused variants goes to stderr in every output form; the JSON on stdout stays
    // parseable.
    EXPECT_NE(r.err.find("1 of 3 variants refused"), std::string::npos);

    const Result text = Cli({"sweep", Example(), study});
    EXPECT_NE(text.out.find("refused: Wall 1: the collector length (0)"), std::string::npos);

    // In CSV the refused row keeps one cell under each header, its reason under "reason".
    ASSERT_EQ(Cli({"sweep", Example(), study, "--csv", P("width.csv")}).code, 0);
    const std::vector<std::string> lines = Lines(Slurp(P("width.csv")));
    // A header plus three rows; the refused variant is lines[2].
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> head = Split(lines[0]), refused = Split(lines[2]);
    ASSERT_EQ(refused.size(), head.size());
    EXPECT_EQ(head.back(), "reason");
    EXPECT_EQ(refused.back(), "Wall 1: the collector length (0) must be above 0 and at most 9999.");
    // Checks every line, header included, so a row missing a cell or carrying an extra one fails
    // here.
    for (const std::string& l : lines) EXPECT_EQ(Split(l).size(), head.size()) << l;
}

// Threads change nothing: the same bytes, rows in variant order, a refused variant included.
TEST_F(SweepTest, JobsOneAndFourGiveTheSameCsv) {
    // This is a grid of 3 flows × 9 azimuths (−30 to 30 by 7.5), so 27 rows. The last field varies
    // fastest: row 1 is 4000/−30, row 9 is 4000/30, and row 27 is the refused flow 0 at 30.
    const std::string study = Study("grid.json", R"([
        {"key": "walls[0].airSystem.designFlow", "values": [4000, 9000, 0]},
        {"key": "walls[0].collector.azimuth", "range": {"from": -30, "to": 30, "step": 7.5}}])");
    // With four threads, rows can finish out of order; byte equality shows they are written in
    // variant order regardless.
    ASSERT_EQ(Cli({"sweep", Example(), study, "--jobs", "1", "--csv", P("one.csv")}).code, 0);
    ASSERT_EQ(Cli({"sweep", Example(), study, "--jobs", "4", "--csv", P("four.csv")}).code, 0);
    const std::string one = Slurp(P("one.csv"));
    EXPECT_EQ(one, Slurp(P("four.csv")));
    const std::vector<std::string> lines = Lines(one);
    ASSERT_EQ(lines.size(), 1u + 3 * 9);
    EXPECT_EQ(lines[1].rfind("1,4000,-30,ok,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[9].rfind("9,4000,30,ok,", 0), 0u) << lines[9];
    EXPECT_EQ(lines[27].rfind("27,0,30,refused,", 0), 0u) << lines[27];
}

// Every refusal names the study file and the JSON path of what is wrong; exit code 3.
TEST_F(SweepTest, StudiesThatCannotBeRunAreRefusedWhereTheyAreWrong) {
    // Each case pairs a study text with a fragment of the expected message. The fragment must
    // follow the "halvo-cli: <study path>: " prefix directly.
    struct Case {
        std::string study;
        const char* says;
    };
    const std::string az = R"("key": "walls[0].collector.azimuth")";
    // Each study is wrong in one way, from the top-level format down to single values. Two cases
    // test size limits. The range 0 to 1e9 in steps of 0.001 fails on its own count of values. The
    // last case has 1000 azimuths times 181 slopes (0 to 90 by 0.5), which is 181000 variants,
    // although each field alone is under 100000.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "the document must be a JSON object"},
        {R"({"format": "halvo-project", "formatVersion": 1, "fields": []})",
         "format: must be \"halvo-study\""},
        {R"({"format": "halvo-study", "fields": []})", "formatVersion: must be 1"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [], "extra": 1})",
         "extra: unknown field"},
        {R"({"format": "halvo-study", "formatVersion": 1, "format": "halvo-study"})",
         "format: the key is given twice"},
        {R"({"format": "halvo-study", "formatVersion": 1, "variants": "random", "fields": [{"key": "currency", "values": [0]}]})",
         "variants: must be \"grid\" or \"oneAtATime\""},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": []})",
         "fields: must be a list of at least one field"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [3]})",
         "fields[0]: must be an object"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"values": [1]}]})",
         "fields[0].key: must be the text"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0].collector.azimut", "values": [1]}]})",
         "fields[0].key: unknown key \"walls[0].collector.azimut\""},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0]..azimuth", "values": [1]}]})",
         "fields[0].key: \"walls[0]..azimuth\" is not a key of the project document"},
        // A key far beyond any of the document's is refused by its length, however long.
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": ")" +
             std::string(30000, 'a') + R"(", "values": [1]}]})",
         "fields[0].key: is 30000 characters long; no key of the project document is longer than 256"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[00000].collector.azimuth", "values": [1]}]})",
         "fields[0].key: \"walls[00000].collector.azimuth\" is not a key of the project document"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[].collector.azimuth", "values": [1]}]})",
         "fields[0].key: \"walls[].collector.azimuth\" is not a key of the project document"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0].collector.", "values": [1]}]})",
         "fields[0].key: \"walls[0].collector.\" is not a key of the project document"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0].collector", "values": [1]}]})",
         "fields[0].key: \"walls[0].collector\" is a group of fields"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "economics.fuelPrice", "values": [1]}]})",
         "fields[0].key: \"economics.fuelPrice\" is a list: name one element, as "
         "economics.fuelPrice[0]"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[4].collector.azimuth", "values": [1]}]})",
         "fields[0].key: \"walls[4].collector.azimuth\": walls has 4 elements"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "fileVersion", "values": [1]}]})",
         "fields[0].key: \"fileVersion\" describes the document; it is not varied"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "values": [1]}, {)" + az + R"(, "values": [2]}]})",
         "fields[1].key: \"walls[0].collector.azimuth\" is varied twice"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az + R"(}]})",
         "fields[0]: needs either"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "values": [1], "range": {"from": 0, "to": 1, "step": 1}}]})",
         "fields[0]: needs either"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "value": [1]}]})",
         "fields[0].value: unknown field"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "values": []}]})",
         "fields[0].values: must be a list of at least one value"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "values": [0, "south"]}]})",
         "fields[0].values[1]: walls[0].collector.azimuth: must be a number"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "values": [{"value": 10, "unit": "rad"}]}]})",
         "fields[0].values[0]: walls[0].collector.azimuth.unit: must be \"deg\""},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0].airSystem.numberOfFans", "values": [2.5]}]})",
         "fields[0].values[0]: walls[0].airSystem.numberOfFans: must be a whole number"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": 10, "step": 0}}]})",
         "fields[0].range.step: must be above 0"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": 10, "step": -5}}]})",
         "fields[0].range.step: must be above 0"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 10, "to": 0, "step": 5}}]})",
         "fields[0].range.to: must not be below \"from\""},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": "9"}}]})",
         "fields[0].range.to: must be a number"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": 9}}]})",
         "fields[0].range: has no \"step\""},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": 1e9, "step": 0.001}}]})",
         "fields[0].range: makes more than 100000 values"},
        {R"({"format": "halvo-study", "formatVersion": 1, "fields": [{)" + az +
             R"(, "range": {"from": 0, "to": 999, "step": 1}}, {"key": "walls[0].collector.slope", "range": {"from": 0, "to": 90, "step": 0.5}}]})",
         "fields: the study makes more than 100000 variants"},
    };
    // Each bad study exits 3 before any variant runs, with the same message prefix and nothing on
    // stdout.
    for (const Case& c : cases) {
        Spit(P("study.json"), c.study);
        const Result r = Cli({"sweep", Example(), P("study.json")});
        EXPECT_EQ(r.code, 3) << c.study;
        EXPECT_NE(r.err.find("halvo-cli: " + P("study.json") + ": " + c.says), std::string::npos)
            << c.study << "\n"
            << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // A study that cannot be read, or a missing project file, also exits 3. Conflicting or invalid
    // options exit 2: --json together with --csv, or --jobs 0.
    const Result missing = Cli({"sweep", Example(), P("no-such-study.json")});
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.err.find("cannot read the study file"), std::string::npos);
    EXPECT_EQ(Cli({"sweep", P("no-such.hvf"), AzimuthStudy()}).code, 3);
    EXPECT_EQ(Cli({"sweep", Example(), AzimuthStudy(), "--json", "--csv", P("x.csv")}).code, 2);
    EXPECT_EQ(Cli({"sweep", Example(), AzimuthStudy(), "--jobs", "0"}).code, 2);
}

// Ranges are counted from `from`, never accumulated, and end at `to` in spite of rounding; a study
// one field at a time varies each field around the base, the others showing the base's value.
TEST_F(SweepTest, RangesAndOneAtATime) {
    // The porosity range from 0.005 to 0.008 by 0.001 gives 4 values; flow gives 2 and the weather
    // file 1. One at a time adds these to 7 variants, where a grid would multiply them to 8.
    const std::string study = Study("one.json", R"([
        {"key": "walls[0].collector.porosity", "range": {"from": 0.005, "to": 0.008, "step": 0.001}},
        {"key": "walls[0].airSystem.designFlow", "values": [{"value": 8000, "unit": "l/s"}, 10000]},
        {"key": "location.weatherFile", "values": ["\\Weather\\North America\\Canada\\Ontario\\Ottawa.wsw"]}])",
                                    "oneAtATime");
    const Result r = Cli({"sweep", Example(), study, "--json", "--jobs", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json s = json::parse(r.out);
    ASSERT_EQ(s["variantCount"], 4 + 2 + 1);
    const json& rows = s["rows"];
    const std::vector<double> porosity = {0.005, 0.006, 0.007, 0.008};
    // Compared exactly: adding 0.001 repeatedly would drift off 0.007 or 0.008, so values must be
    // computed from `from`.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]["values"][0], porosity[i]);
    // Row 4 is the first flow variant. Its value is reported as 8000 in the unit it was given in,
    // l/s.
    EXPECT_EQ(rows[4]["values"][1], 8000);
    EXPECT_EQ(rows[5]["values"][1], 10000);
    EXPECT_EQ(rows[6]["values"][2], "\\Weather\\North America\\Canada\\Ontario\\Ottawa.wsw");
    EXPECT_EQ(rows[6]["values"][1], 9000);  // the base's flow
    // When the flow varies, the weather file column shows the example's own file, just as row 6
    // shows the example's flow.
    EXPECT_EQ(rows[4]["values"][2], "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw");
    for (const json& row : rows) EXPECT_FALSE(row["refused"]) << row.dump();
    EXPECT_NE(rows[6]["totalSavings"], rows[0]["totalSavings"]);
    // The flow field's unit comes from its given value; the weather file has no unit and reports
    // null.
    EXPECT_EQ(s["fields"][1]["unit"], "l/s");
    EXPECT_TRUE(s["fields"][2]["unit"].is_null());
}

// A stop (the hook raising SIGINT on the first thread, or setting the flag on one of two) ends the
// sweep after the variants under way: the rows are the first ones, the output says so, exit 130,
// and the handler that was there before is back.
TEST_F(SweepTest, InterruptedSweepWritesTheRowsDone) {
    struct sigaction mine {
    }, before{};
    mine.sa_handler = SIG_IGN;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &mine, &before), 0);

    // The hook receives the number of variants done. With one job, raising SIGINT at 3 leaves
    // exactly 3 rows.
    SetSweepTestHook([](std::int64_t done) {
        if (done == 3) std::raise(SIGINT);
    });
    Result r = Cli({"sweep", Example(), AzimuthStudy(), "--jobs", "1", "--json"});
    EXPECT_EQ(r.code, 130);
    json s = json::parse(r.out);
    EXPECT_TRUE(s["interrupted"]);
    EXPECT_EQ(s["rows"].size(), 3u);
    EXPECT_NE(r.err.find("interrupted after 3 of 13 variants"), std::string::npos);

    // With two jobs, the variant still under way when the flag is set at 2 also finishes. That
    // gives 2 or 3 rows, plus the header and a closing line marked interrupted, so 4 or 5 lines.
    SetSweepTestHook([](std::int64_t done) {
        if (done == 2) SweepStopFlag().store(true);
    });
    r = Cli({"sweep", Example(), AzimuthStudy(), "--jobs", "2", "--csv", P("part.csv")});
    EXPECT_EQ(r.code, 130);
    const std::vector<std::string> lines = Lines(Slurp(P("part.csv")));
    ASSERT_GE(lines.size(), 4u);
    ASSERT_LE(lines.size(), 5u);
    // Rows are numbered from 1 in order with no gap, even though two threads ran them.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(std::to_string(i) + ",", 0), 0u);
    EXPECT_NE(lines.back().find(",interrupted,"), std::string::npos);
    // Every line, the closing one included, has one cell under each header.
    for (const std::string& l : lines) EXPECT_EQ(Split(l).size(), Split(lines[0]).size()) << l;

    // The chart of a stopped sweep says so: the variants never run are not refused ones.
    SetSweepTestHook([](std::int64_t done) {
        if (done == 3) SweepStopFlag().store(true);
    });
    r = Cli({"sweep", Example(), AzimuthStudy(), "--jobs", "1", "--plot", P("part.svg")});
    EXPECT_EQ(r.code, 130);
    EXPECT_NE(Slurp(P("part.svg")).find("(interrupted after 3 of 13 variants)"), std::string::npos);

    // The hook is cleared before the handler is checked, then the runner's own handler is
    // restored.
    SetSweepTestHook(nullptr);
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    sigaction(SIGINT, &before, nullptr);
    // The next sweep starts afresh.
    EXPECT_EQ(Cli({"sweep", Example(), AzimuthStudy(), "--csv", P("all.csv")}).code, 0);
}

// A control file asking for hourly output: the sweep says once that it writes none, and writes
// none.
TEST_F(SweepTest, HourlyOutputOfTheControlFileIsNotWritten) {
    // A separate home folder holds a control file naming hourly.csv in this test's folder. Its
    // Weather folder is a link to the data folder's, so the example's weather file still resolves.
    fs::create_directories(dir / "home");
    fs::create_directory_symlink(DataFolder() / "Weather", dir / "home" / "Weather");
    Spit(dir / "home" / "halvopro.csv", "\nx," + P("hourly.csv") + "\r\ntamb\n");
    setenv("HALVO_HOME", (dir / "home").c_str(), 1);
    const Result r =
        Cli({"sweep", Example(), AzimuthStudy(), "--jobs", "2", "--csv", P("rows.csv")});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string says = "the control file asks for hourly output; a sweep runs without it";
    ASSERT_NE(r.err.find(says), std::string::npos) << r.err;
    // The first and last occurrences being at the same position means the notice is printed once,
    // although two threads ran the variants.
    EXPECT_EQ(r.err.find(says), r.err.rfind(says));
    EXPECT_FALSE(fs::exists(P("hourly.csv")));
    // The sweep itself is unaffected: a header plus all 13 rows.
    EXPECT_EQ(Lines(Slurp(P("rows.csv"))).size(), 14u);
}

// The chart: a one-field sweep and a grid of two are drawn (a refused variant is a gap), a study of
// three fields is not, and a chart that cannot be written fails the command without touching an
// older one.
TEST_F(SweepTest, PlotOfOneFieldOrAGridOfTwo) {
    const std::string one =
        Study("one.json",
              R"([{"key": "walls[0].collector.collectorWidth", "values": [10, 20, 0, 30, 40]}])");
    ASSERT_EQ(Cli({"sweep", Example(), one, "--csv", P("one.csv"), "--plot", P("one.svg")}).code,
              0);
    const std::string svg = Slurp(P("one.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("Total savings [GJ]"), std::string::npos);
    EXPECT_NE(svg.find("Simple payback [yr]"), std::string::npos);
    int segments = 0;
    for (std::size_t at = svg.find(" M "); at != std::string::npos; at = svg.find(" M ", at + 1))
        ++segments;
    EXPECT_EQ(segments, 4) << "each panel's line broken at the refused variant";

    // A grid of two fields is drawn with the second field, and its unit, labelled.
    const std::string two =
        Study("two.json", R"([{"key": "walls[0].collector.collectorWidth", "values": [10, 20]},
        {"key": "walls[0].collector.slope", "values": [60, 90]}])");
    ASSERT_EQ(Cli({"sweep", Example(), two, "--plot", P("two.svg")}).code, 0);
    EXPECT_NE(Slurp(P("two.svg")).find("walls[0].collector.slope [deg]"), std::string::npos);

    const std::string three =
        Study("three.json", R"([{"key": "walls[0].collector.collectorWidth", "values": [10]},
        {"key": "walls[0].collector.slope", "values": [90]}, {"key": "walls[0].collector.azimuth", "values": [0]}])");
    // Three varied fields cannot be charted, so this is an argument error, exit 2.
    const Result r3 = Cli({"sweep", Example(), three, "--plot", P("three.svg")});
    EXPECT_EQ(r3.code, 2);
    EXPECT_NE(r3.err.find("this study varies 3 fields"), std::string::npos);

    // Written through a temporary file: a target that cannot be replaced stays as it was.
    Spit(P("a-file"), "older");
    fs::create_directory(P("a-folder"));
    const Result bad = Cli({"sweep", Example(), one, "--csv", P("a-file/rows.csv")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("halvo-cli: " + P("a-file/rows.csv") + ": "), std::string::npos)
        << bad.err;
    EXPECT_EQ(Slurp(P("a-file")), "older");
    // A folder as the target is refused before the sweep runs, and nothing is written.
    const Result folder = Cli({"sweep", Example(), one, "--csv", P("rows.csv"), "--plot", P("a-folder")});
    EXPECT_EQ(folder.code, 1);
    EXPECT_EQ(folder.err, "halvo-cli: " + P("a-folder") + ": is a folder, not a file; nothing was written\n");
    EXPECT_TRUE(fs::is_directory(P("a-folder")));
    EXPECT_FALSE(fs::exists(P("rows.csv")));
}
