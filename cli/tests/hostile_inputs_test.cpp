// What a hostile or careless user can hand halvo-cli: economic inputs that are not numbers or beyond
// what a project holds, outputs that name a device, a folder or the command's own input, settings
// of the control file outside their physical range. Each is refused with its exit code and a
// message naming the file and the field, line or output; none ends in a figure that is not a number
// or in a file destroyed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "cli/tests/cli_run.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"

namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return fs::absolute(fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data"); }
std::string Example() { return (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string(); }

using clitest::Cli;
using clitest::Result;
using clitest::Slurp;
using clitest::Spit;

// A word of a printed text or document that is how C prints a value that is not a number.
std::string NonNumberWord(const std::string& text) {
    std::string word;
    auto bad = [&] {
        std::string w;
        for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
        return w == "nan" || w == "inf" || w == "infinity";
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
            word += c;
            continue;
        }
        if (bad()) return word;
        word.clear();
    }
    return bad() ? word : "";
}

class Hostile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::absolute(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("HALVO_HOME", DataFolder().string().c_str(), 1);
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }

    // The shipped warehouse example changed by `edit`, saved as `name` (bypassing every reader).
    std::string Project(const std::string& name, const std::function<void(CHalvo98Doc&)>& edit) {
        auto doc = std::make_unique<CHalvo98Doc>();
        CScriptedMessenger quiet;
        EXPECT_EQ(ReadProject(*doc, Example(), quiet), kReadOk);
        edit(*doc);
        const std::string path = P(name);
        EXPECT_TRUE(WriteProjectFile(*doc, path));
        return path;
    }
    std::string Study(const std::string& name, const std::string& fields, const char* variants = "grid") {
        Spit(P(name), std::string(R"({"format": "halvo-study", "formatVersion": 1, "variants": ")") +
                          variants + R"(", "fields": )" + fields + "}");
        return P(name);
    }
    fs::path dir;
};

}  // namespace

// An economic input that is not a number, or beyond what a project can hold, is refused by the
// document reader naming its key; the same value in a damaged project file stops the run before it
// starts, and in a study it is refused where the study gives it.
TEST_F(Hostile, EconomicInputsOutsideTheirRangeAreRefusedWhereTheyComeIn) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"economics": {"discountRate": null}})", "economics.discountRate: must be a number from -100 to 100"},
        {R"({"economics": {"discountRate": "NaN"}})", "economics.discountRate: must be a number from -100 to 100"},
        {R"({"economics": {"inflation": "Infinity"}})", "economics.inflation: must be a number from -100 to 100"},
        {R"({"economics": {"grant": 1e308}})", "economics.grant: 1e+308 is outside -100 to 100"},
        {R"({"economics": {"debtRatio": -5}})", "economics.debtRatio: -5 is outside 0 to 100"},
        {R"({"economics": {"projectLife": 1000}})", "economics.projectLife: 1000 is outside 0 to 100"},
        {R"({"economics": {"fuelPrice": [-1e308]}})", "economics.fuelPrice[0]: -1e+308 is outside -1000000000 to 1000000000"},
        {R"({"economics": {"fuelPrice": [0, 0, 0, 0, 0, null]}})", "economics.fuelPrice[5]: must be a number"},
        {R"({"economics": {"collector": {"unitCost": 1e10}}})", "economics.collector.unitCost: 10000000000 is outside"},
        {R"({"economics": {"ducting": {"quantity": -1}}})", "economics.ducting.quantity: -1 is outside 0 to 1000000000"},
        {R"({"economics": {"overheadProfit": {"percent": 1e300}}})", "economics.overheadProfit.percent: 1e+300 is outside -100 to 100"},
        {R"({"economics": {"creditEngineering": {"amount": "-Infinity"}}})", "economics.creditEngineering.amount: must be a number"},
        {R"({"economics": {"freight": {"cost": 2e9}}})", "economics.freight.cost: 2000000000 is outside"},
    };
    for (const Case& c : cases) {
        Spit(P("e.json"), c.json);
        const Result r = Cli({"new", P("e.hvf"), "--from", P("e.json")});
        EXPECT_EQ(r.code, 3) << c.json;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + P("e.json") + ": " + c.says, 0), 0u) << c.json << "\n" << r.err;
        EXPECT_FALSE(fs::exists(P("e.hvf"))) << c.json;
    }

    const std::string damaged = Project("damaged.hvf", [](CHalvo98Doc& d) { d.economics.grant = 1e308; });
    for (const char* format : {"--json", "--csv"}) {
        const Result r = Cli({"simulate", damaged, format});
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, "halvo-cli: " + damaged + ": error: economics.grant: 1e+308 is outside -100 to 100\n");
    }
    const Result study = Cli({"sweep", Example(), Study("grant.json", R"([{"key": "economics.grant", "values": [10, 1e308]}])")});
    EXPECT_EQ(study.code, 3);
    EXPECT_NE(study.err.find("fields[0].values[1]: economics.grant: 1e+308 is outside -100 to 100"), std::string::npos)
        << study.err;
}

// Within their ranges, the economic inputs at their limits never give a printed figure that is not
// a number: `simulate` prints the financial results or fails naming the figure, and a sweep makes
// such a variant a refused row.
TEST_F(Hostile, NoFigureOfSimulateOrSweepIsEverNotANumber) {
    const std::string fields = R"([
        {"key": "economics.discountRate", "values": [-100, -99.999, 0, 1e-320, 100]},
        {"key": "economics.inflation", "values": [-100, 100]},
        {"key": "economics.debtInterestRate", "values": [-100, 0, 100]},
        {"key": "economics.debtRatio", "values": [0, 100]},
        {"key": "economics.depreciationRate", "values": [-100, 100]},
        {"key": "economics.projectLife", "values": [0, 1e-320, 0.5, 100]},
        {"key": "economics.debtTerm", "values": [0, 1e-320, 100]},
        {"key": "economics.grant", "values": [-100, 100]},
        {"key": "economics.corporateTaxRate", "values": [-100, 100]},
        {"key": "economics.fuelEscalationRate", "values": [-100, 100]},
        {"key": "economics.fuelPrice[0]", "values": [-1e9, 0, 1e9]},
        {"key": "economics.tax1Rate", "values": [-100, 100]},
        {"key": "economics.collector.unitCost", "values": [-1e9, 1e9]},
        {"key": "economics.overheadProfit.percent", "values": [-100, 100]},
        {"key": "economics.creditWallCladding.amount", "values": [-1e9, 1e9]}])";
    const std::string study = Study("limits.json", fields, "oneAtATime");
    const Result csv = Cli({"sweep", Example(), study, "--csv", P("sweep.csv")});
    const Result json = Cli({"sweep", Example(), study, "--json"});
    const Result table = Cli({"sweep", Example(), study});
    for (const Result* r : {&csv, &json, &table}) EXPECT_EQ(r->code, 0) << r->err;
    for (const std::string& text : {Slurp(P("sweep.csv")), json.out, table.out}) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(NonNumberWord(text), "");
    }
    // A discount rate of -100 % leaves the life-cycle savings without a value: a refused row.
    EXPECT_NE(Slurp(P("sweep.csv")).find("the financial results gave a value that is not a number in"),
              std::string::npos);
    // The same values, one project each, through `simulate` in text and JSON.
    struct Edit {
        const char* name;
        std::function<void(CEconomicInputs&)> edit;
    };
    const Edit edits[] = {
        {"discount -100", [](CEconomicInputs& e) { e.discountRate = -100; }},
        {"discount tiny", [](CEconomicInputs& e) { e.discountRate = 1e-320; }},
        {"life 0", [](CEconomicInputs& e) { e.projectLife = 0; }},
        {"term 0, debt 100", [](CEconomicInputs& e) { e.debtTerm = 0; e.debtRatio = 100; }},
        {"interest -100", [](CEconomicInputs& e) { e.debtInterestRate = -100; }},
        {"escalation -100", [](CEconomicInputs& e) { e.fuelEscalationRate = -100; }},
        {"price 1e9", [](CEconomicInputs& e) { e.fuelPrice[0] = 1e9; }},
        {"grant 100", [](CEconomicInputs& e) { e.grant = 100; }},
    };
    for (const Edit& c : edits) {
        const std::string file = Project("limit.hvf", [&](CHalvo98Doc& d) { c.edit(d.economics); });
        for (const char* format : {"--units", "--json"}) {
            std::vector<std::string> args = {"simulate", file, format};
            if (std::string(format) == "--units") args.push_back("ip");
            const Result r = Cli(args);
            EXPECT_EQ(NonNumberWord(r.out), "") << c.name;
            if (r.code != 0) {
                EXPECT_EQ(r.code, 1) << c.name;
                EXPECT_TRUE(r.out.empty()) << c.name;
                EXPECT_NE(r.err.find("the financial results gave a value that is not a number in"), std::string::npos)
                    << c.name << ": " << r.err;
            }
        }
    }
}

// No command writes over a file it reads, however the output is named: refused before anything runs
// (exit 2), the input left as it was. An output that is a folder, a device, a pipe or a link loop is
// refused the same way (exit 1).
TEST_F(Hostile, NoCommandWritesOverWhatItReadsOrOverWhatIsNotAFile) {
    const std::string project = P("p.hvf");
    fs::copy_file(Example(), project);
    const std::string study = Study("st.json", R"([{"key": "walls[0].collector.azimuth", "values": [0, 10]}])");
    Spit(P("x.epw"), "an EPW file\n");
    Spit(P("from.json"), R"({"client": {"name": "A"}})");
    Spit(P("ctl-self.csv"), "input,\noutput," + P("ctl-self.csv") + "\ntamb\n");
    Spit(P("ctl-project.csv"), "input,\noutput," + project + "\ntamb\n");
    // Line 1 holds at most 126 characters: the alternate input named relative to the current folder.
    const std::string alt = fs::relative(P("x.epw")).string();
    Spit(P("ctl-alt.csv"), "input," + alt + "\noutput," + P("x.epw") + "\ntamb\n");
    fs::create_directory(P("folder"));
    fs::create_directory(P("sub"));
    Spit(P("ctl-folder.csv"), "input,\noutput," + P("folder") + "\ntamb\n");
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    fs::create_symlink("loop-b", P("loop-a"));
    fs::create_symlink("loop-a", P("loop-b"));
    fs::create_symlink("p.hvf", P("link.hvf"));
    const std::string projectBytes = Slurp(project), studyBytes = Slurp(study);

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const std::string also = " is also an input of this command; nothing was written";
    const Case cases[] = {
        {{"import-epw", P("x.epw"), "-o", P("x.epw")}, 2, P("x.epw") + also},
        {{"import-epw", P("x.epw"), "-o", P("sub/../x.epw")}, 2, P("sub/../x.epw") + also},
        {{"sweep", project, study, "--csv", project}, 2, project + also},
        {{"sweep", project, study, "--csv", P("link.hvf")}, 2, P("link.hvf") + also},
        {{"sweep", project, study, "--plot", study}, 2, study + also},
        {{"simulate", project, "--control", P("ctl-project.csv")}, 2, project + also},
        {{"simulate", project, "--control", P("ctl-self.csv")}, 2, P("ctl-self.csv") + also},
        {{"simulate", project, "--control", P("ctl-alt.csv")}, 2, P("x.epw") + also},
        {{"new", P("from.json"), "--from", P("from.json"), "--force"}, 2, P("from.json") + also},
        {{"sweep", project, study, "--csv", P("folder")}, 1, P("folder") + ": is a folder, not a file"},
        {{"sweep", project, study, "--plot", P("pipe")}, 1, P("pipe") + ": is a pipe, not a file"},
        {{"import-epw", P("x.epw"), "-o", P("loop-a")}, 1, P("loop-a") + ": is a link that leads back to itself"},
        {{"simulate", project, "--control", P("ctl-folder.csv")}, 1, P("folder") + ": is a folder, not a file"},
        {{"new", P("folder"), "--force"}, 1, P("folder") + ": is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.says;
        EXPECT_EQ(r.err, "halvo-cli: " + c.says + (c.code == 1 ? "; nothing was written" : "") + "\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(Slurp(project), projectBytes);
    EXPECT_EQ(Slurp(study), studyBytes);
    EXPECT_EQ(Slurp(P("x.epw")), "an EPW file\n");
    EXPECT_EQ(Slurp(P("from.json")), R"({"client": {"name": "A"}})");
    EXPECT_TRUE(fs::is_directory(P("folder")) && fs::is_empty(P("folder")));
    EXPECT_EQ(fs::status(P("pipe")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(P("loop-a")));
}

// The control file's settings (lines 4 on) within their physical range, or the run does not start:
// exit 3 naming the control file, the line and the setting.
TEST_F(Hostile, ControlFileSettingsOutsideTheirRangeStopTheRun) {
    struct Case {
        const char* settings;  // from line 4
        const char* says;
    };
    const Case cases[] = {
        {"ab,5\n", "line 4, main collector absorptance: 5 is outside 0 to 1"},
        {"ab,-0.1\n", "line 4, main collector absorptance: -0.1 is outside 0 to 1"},
        {"ab,nan\n", "line 4, main collector absorptance: \"nan\" is not a number"},
        {"ab;inf\n", "line 4, main collector absorptance: \"inf\" is not a number"},
        {"ab,0.9x\n", "line 4, main collector absorptance: \"0.9x\" is not a number"},
        {"ab,\nem,-1\n", "line 5, main collector emittance: -1 is outside 0 to 1"},
        {"ab,\nem,\nca,2\n", "line 6, canopy absorptance: 2 is outside 0 to 1"},
        {"ab,\nem,\nca,\nce:1.5\n", "line 7, canopy emittance: 1.5 is outside 0 to 1"},
        {"ab,\nem,\nca,\nce,\nth,-1\n", "line 8, plate thickness (m): -1 must be above 0 and at most 1"},
        {"ab,\nem,\nca,\nce,\nth,0\n", "line 8, plate thickness (m): 0 must be above 0 and at most 1"},
        {"ab,\nem,\nca,\nce,\nth,\npat,square\npitch,-0.02\n", "line 10, hole pitch (m): -0.02 must be above 0 and at most 1"},
        {"ab,\nem,\nca,\nce,\nth,\npat,\npitch,\nwind,-1\n", "line 11, wind factor: -1 must be above 0 and at most 1"},
        {"ab,\nem,\nca,\nce,\nth,\npat,\npitch,\nwind,1e400\n", "line 11, wind factor: \"1e400\" is not a number"},
    };
    for (const Case& c : cases) {
        Spit(P("c.csv"), std::string("input,\noutput,\ntamb\n") + c.settings);
        const Result r = Cli({"simulate", Example(), "--control", P("c.csv"), "--json"});
        EXPECT_EQ(r.code, 3) << c.settings;
        EXPECT_EQ(r.err, "halvo-cli: " + P("c.csv") + ", " + c.says + "\n") << c.settings;
        EXPECT_TRUE(r.out.empty());
    }
    // Within range, and a one-character label (the line is ignored), it runs.
    for (const char* settings : {"ab;0.91\nem,0.2\n", "a,5\n", "ab, 1 \n", "ab,\nem,\nca,\nce,\nth,0.0008\npat,odd\npitch,0.03\nwind,1\n"}) {
        Spit(P("c.csv"), std::string("input,\noutput,\ntamb\n") + settings);
        const Result r = Cli({"simulate", Example(), "--control", P("c.csv"), "--json"});
        EXPECT_EQ(r.code, 0) << settings << r.err;
    }
}

// Every JSON document goes through one reader: too large or too deep is refused before parsing, a
// key given twice is named by its path at any depth, and many keys are read in linear time. Each
// refusal names the file (exit 3).
TEST_F(Hostile, JsonDocumentsBeyondTheReadersLimitsAreRefusedNamingTheFile) {
    const std::string head = R"({"format": "halvo-study", "formatVersion": 1, "fields": [{"key": "walls[0].collector.azimuth", "values": )";
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case {
        const char* name;
        std::string text;
        bool study;
        const char* says;
    };
    std::string manyKeys = R"({"client": {)";
    for (int i = 0; i < 100000; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    manyKeys += "}}";
    const Case cases[] = {
        {"deep study", head + nested(60000) + "}]}", true, "the document nests deeper than 64 levels"},
        {"65 levels", "{\"a\": " + nested(64) + "}", false, "the document nests deeper than 64 levels"},
        {"64 levels", "{\"a\": " + nested(63) + "}", false, "a: unknown field"},
        {"brackets in a text", "{\"client\": {\"name\": \"" + std::string(100, '[') + "\"}, \"x\": 1}", false, "x: unknown field"},
        {"17 MB", "{\"client\": {\"name\": \"" + std::string(17 * 1024 * 1024, 'a') + "\"}}", false,
         "the document is larger than 16 MB"},
        {"twice, deep", R"({"walls": [{}, {"collector": {"azimuth": 1, "slope": 2, "azimuth": 3}}]})", false,
         "walls[1].collector.azimuth: the key is given twice"},
        {"twice in a list", R"({"a": [1, {"b": 1}, {"b": 1, "b": 2}]})", false, "a[2].b: the key is given twice"},
        {"many keys", manyKeys, false, "client.k0: unknown field"},
    };
    for (const Case& c : cases) {
        Spit(P("doc.json"), c.text);
        const Result r = c.study ? Cli({"sweep", Example(), P("doc.json")})
                                 : Cli({"new", P("n.hvf"), "--from", P("doc.json")});
        EXPECT_EQ(r.code, 3) << c.name;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + P("doc.json") + ": " + c.says, 0), 0u) << c.name << "\n"
                                                                                    << r.err.substr(0, 300);
        EXPECT_FALSE(fs::exists(P("n.hvf")));
    }
}

// An hourly column keyword the run does not know is refused before it writes a year of " -- ,";
// a sweep in which every variant is refused computed nothing (exit 3), one with some done is a
// result (exit 0, the count on stderr).
TEST_F(Hostile, UnknownColumnsAndSweepsWithNothingComputed) {
    const Result columns = Cli({"simulate", Example(), "--hourly", P("h.csv"), "--columns", "tamb,Bogus,qsol"});
    EXPECT_EQ(columns.code, 2);
    EXPECT_EQ(columns.err.rfind("halvo-cli: --columns: \"bogus\" is not a column; the columns are month, daynum, "
                                "weekday, hournum, hour, tamb,",
                                0),
              0u)
        << columns.err;
    EXPECT_NE(columns.err.find(", simulate\n"), std::string::npos);
    EXPECT_TRUE(columns.out.empty());
    EXPECT_FALSE(fs::exists(P("h-w1.csv")));

    const Result none = Cli({"sweep", Example(), Study("none.json", R"([{"key": "walls[0].collector.collectorWidth", "values": [0, -1]}])")});
    EXPECT_EQ(none.code, 3);
    EXPECT_NE(none.err.find("2 of 2 variants refused"), std::string::npos);
    const Result some = Cli({"sweep", Example(), Study("some.json", R"([{"key": "walls[0].collector.collectorWidth", "values": [0, 20]}])")});
    EXPECT_EQ(some.code, 0);
    EXPECT_NE(some.err.find("1 of 2 variants refused"), std::string::npos);
}

// Two `new` without --force at once for one name: one creates the project, the other is told it
// exists (exit 2), as a later run would be; no temporary file is left.
TEST_F(Hostile, TwoNewRunsAtOnceCreateOneProject) {
    const std::string cli = (fs::path(HALVO_TEST_STAGE_DIR) / "halvo-cli").string();
    for (int round = 0; round < 20; ++round) {
        const std::string file = P("n" + std::to_string(round) + ".hvf");
        const std::string one = "'" + cli + "' new '" + file + "' 2>>'" + P("err.txt") + "'";
        const std::string script = one + " & a=$!; " + one + " & b=$!; wait $a; ra=$?; wait $b; rb=$?; echo $ra $rb > '" +
                                   P("codes.txt") + "'";
        ASSERT_EQ(std::system(script.c_str()), 0);
        std::istringstream codes(Slurp(P("codes.txt")));
        int a = -1, b = -1;
        codes >> a >> b;
        EXPECT_EQ((a == 0) + (b == 0), 1) << a << " " << b;
        EXPECT_EQ(a + b, 2) << a << " " << b;
        EXPECT_TRUE(fs::exists(file));
    }
    const std::string err = Slurp(P("err.txt"));
    EXPECT_NE(err.find("already exists (use --force to replace it)"), std::string::npos) << err;
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".halvo-"), std::string::npos) << e.path();
}

// A weather file of the wrong length is refused when a location is chosen, as the run refuses it;
// the same file at its length is taken.
TEST_F(Hostile, WeatherFileOfTheWrongLengthIsRefusedByNewAsByTheRun) {
    const fs::path user = dir / "user";
    const fs::path folder = user / "Weather" / "North America" / "Canada" / "Ontario";
    fs::create_directories(folder);
    std::string bytes = Slurp(DataFolder() / "Weather" / "North America" / "Canada" / "Ontario" / "Ottawa.wsw");
    ASSERT_EQ(bytes.size(), 70936u);
    Spit(folder / "Long.wsw", bytes + std::string(10, '\0'));
    Spit(folder / "Exact.wsw", bytes);
    const char* was = std::getenv("HALVO_DATA");
    const std::string before = was ? was : "";
    setenv("HALVO_DATA", user.c_str(), 1);
    const Result longer = Cli({"new", P("a.hvf"), "--location", "\\Weather\\North America\\Canada\\Ontario\\Long.wsw"});
    const Result exact = Cli({"new", P("b.hvf"), "--location", "\\Weather\\North America\\Canada\\Ontario\\Exact.wsw"});
    if (was) setenv("HALVO_DATA", before.c_str(), 1);
    else unsetenv("HALVO_DATA");
    EXPECT_EQ(longer.code, 3);
    EXPECT_NE(longer.err.find("is 70946 bytes long; a weather file has 70936."), std::string::npos) << longer.err;
    EXPECT_FALSE(fs::exists(P("a.hvf")));
    EXPECT_EQ(exact.code, 0) << exact.err;
}

// A sweep whose output pipe has lost its reader (as a Ctrl-C in a pipeline ends the reader too)
// says the output was cut and does not exit 0; it is not killed silently.
TEST_F(Hostile, SweepToAPipeWithoutReaderSaysTheOutputWasCut) {
    const std::string cli = (fs::path(HALVO_TEST_STAGE_DIR) / "halvo-cli").string();
    const std::string study = Study("az.json", R"([{"key": "walls[0].collector.azimuth", "values": [0, 10]}])");
    // The reader ("true") is gone long before a year is simulated for each variant.
    const std::string script = "( '" + cli + "' sweep '" + Example() + "' '" + study + "' --json 2>'" + P("err.txt") +
                               "'; echo $? > '" + P("rc.txt") + "' ) | true";
    ASSERT_EQ(std::system(script.c_str()), 0);
    EXPECT_EQ(Slurp(P("rc.txt")), "1\n");
    EXPECT_NE(Slurp(P("err.txt")).find(study + ": the output was cut (its reader has gone)"), std::string::npos)
        << Slurp(P("err.txt"));
}
