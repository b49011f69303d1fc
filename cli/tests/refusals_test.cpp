// What halvo-cli refuses, and how: a project or document that cannot make a sound run is refused
// before anything runs, with one message naming the file and what is wrong; a command whose work
// or output failed never exits 0.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/run.h"
#include "cli/tests/cli_run.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"

namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data"; }

using clitest::Cli;
using clitest::Result;
using clitest::Slurp;
using clitest::Spit;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each test in its own folder, with the repository's data folder as the program folder (the
// Weather tree and the examples).
class Refusals : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::absolute(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("HALVO_HOME", fs::absolute(DataFolder()).string().c_str(), 1);
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }

    // The shipped warehouse example (application type 1, one wall), changed by `edit`, saved as `name`.
    std::string Project(const std::string& name, const std::function<void(CHalvo98Doc&)>& edit) {
        auto doc = std::make_unique<CHalvo98Doc>();
        CScriptedMessenger quiet;
        EXPECT_EQ(ReadProject(*doc, (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string(), quiet),
                  kReadOk);
        edit(*doc);
        const std::string path = P(name);
        EXPECT_TRUE(WriteProjectFile(*doc, path));
        return path;
    }
    fs::path dir;
};

}  // namespace

// Every input of a present wall that reaches the arithmetic: finite and inside the dialogs' range.
TEST_F(Refusals, SimulateRefusesWallInputsNamingFileWallFieldAndRange) {
    struct Case {
        const char* name;
        std::function<void(CHalvo98Doc&)> edit;
        const char* says;  // wall, field and value
        const char* range;
    };
    const Case cases[] = {
        {"porosity 0", [](CHalvo98Doc& d) { d.collectors[0].porosity = 0; }, "Wall 1: the porosity (0)", "above 0 and below 1"},
        {"porosity 1", [](CHalvo98Doc& d) { d.collectors[0].porosity = 1; }, "Wall 1: the porosity (1)", "above 0 and below 1"},
        {"plenum 0", [](CHalvo98Doc& d) { d.collectors[0].plenumDepth = 0; }, "Wall 1: the channel depth (0)", "above 0 and at most 9999"},
        {"plenum -1", [](CHalvo98Doc& d) { d.collectors[0].plenumDepth = -1; }, "Wall 1: the channel depth (-1)", "above 0"},
        {"exhaust NaN", [](CHalvo98Doc& d) { d.airSystems[0].exhaustFlow = kNaN; }, "Wall 1: the exhaust flow (nan)", "at least 0"},
        {"indoor NaN", [](CHalvo98Doc& d) { d.airSystems[0].indoorTemp = kNaN; }, "Wall 1: the indoor temperature (nan)", "between -9999 and 9999"},
        {"min supply NaN", [](CHalvo98Doc& d) { d.airSystems[0].minSupplyTemp = kNaN; }, "Wall 1: the minimum supply temperature (nan)", "between -9999 and 9999"},
        {"ceiling NaN", [](CHalvo98Doc& d) { d.airSystems[0].ceilingTemp = kNaN; }, "Wall 1: the ceiling temperature (nan)", "between -9999 and 9999"},
        {"duct length NaN", [](CHalvo98Doc& d) { d.airSystems[0].ductLength = kNaN; }, "Wall 1: the duct length (nan)", "between 0 and 9999"},
        {"efficiency 0", [](CHalvo98Doc& d) { d.airSystems[0].heatingEfficiency = 0; }, "Wall 1: the heating efficiency (0)", "between 1 and 100 %"},
        {"outside air 101", [](CHalvo98Doc& d) { d.airSystems[0].outsideAirPercent = 101; }, "Wall 1: the outside air share (101)", "between 0 and 100 %"},
        {"width inf", [](CHalvo98Doc& d) { d.collectors[0].collectorWidth = kInf; }, "Wall 1: the collector length (inf)", "at most 9999"},
        {"height 10000", [](CHalvo98Doc& d) { d.collectors[0].collectorHeight = 10000; }, "Wall 1: the collector height (10000)", "at most 9999"},
        {"flow inf", [](CHalvo98Doc& d) { d.airSystems[0].designFlow = kInf; }, "Wall 1: the design flow (inf)", "above 0"},
        {"fans 26", [](CHalvo98Doc& d) { d.airSystems[0].numberOfFans = 26; }, "Wall 1: the number of fans (26)", "between 1 and 25"},
        {"slope 95", [](CHalvo98Doc& d) { d.collectors[0].slope = 95; }, "Wall 1: the collector slope (95)", "between 0 and 90"},
        {"test area 0", [](CHalvo98Doc& d) { d.collectors[0].useTestData = 1; d.collectors[0].testArea = 0; }, "Wall 1: the test area (0)", "above 0"},
        {"wall 2 roof R", [](CHalvo98Doc& d) { d.wallPresent[1] = 1; d.airSystems[1].roofRValue = kNaN; }, "Wall 2: the roof R-value (nan)", "above 0"},
    };
    for (const Case& c : cases) {
        const std::string file = Project("bad.hvf", c.edit);
        const Result r = Cli({"simulate", file});
        EXPECT_EQ(r.code, 3) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + file + ": error: ", 0), 0u) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.range), std::string::npos) << c.name << ": " << r.err;
    }
}

// A file holding what is not a project still reads (show), but is not simulated; new --from does
// not make one.
TEST_F(Refusals, ProjectsThatAreNotAProject) {
    struct Case {
        const char* name;
        std::function<void(CHalvo98Doc&)> edit;
        const char* simulateSays;
        const char* json;
        const char* newSays;
    };
    const Case cases[] = {
        {"type 0", [](CHalvo98Doc& d) { d.applicationType = 0; }, "the application type (0) must be 1, 2 or 3",
         R"({"applicationType": 0})", "applicationType: must be 1, 2 or 3"},
        {"type 4", [](CHalvo98Doc& d) { d.applicationType = 4; }, "the application type (4)",
         R"({"applicationType": 4})", "applicationType: must be 1, 2 or 3"},
        {"type -1", [](CHalvo98Doc& d) { d.applicationType = -1; }, "the application type (-1)",
         R"({"applicationType": -1})", "applicationType: must be 1, 2 or 3"},
        {"no wall", [](CHalvo98Doc& d) { d.wallPresent[0] = 0; }, "the project has no wall present",
         R"({"walls": [{"present": 0}]})", "walls: no wall is present (walls[0].present must be 1)"},
        {"walls 1 and 3", [](CHalvo98Doc& d) { d.wallPresent[2] = 1; }, "wall 3 is present but wall 2 is not",
         R"({"walls": [{}, {}, {"present": 1}]})", "walls[2].present: wall 3 is present but wall 2 is not (the present walls are walls 1 to n)"},
        {"flag 2", [](CHalvo98Doc& d) { d.wallPresent[1] = 2; }, "wall 2: the present flag (2) must be 0 or 1",
         R"({"walls": [{}, {"present": 2}]})", "walls[1].present: must be 0 or 1"},
    };
    for (const Case& c : cases) {
        const std::string file = Project("odd.hvf", c.edit);
        EXPECT_EQ(Cli({"show", file}).code, 0) << c.name;
        Result r = Cli({"simulate", file});
        EXPECT_EQ(r.code, 3) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + file + ": error: This project cannot be simulated: ", 0), 0u)
            << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.simulateSays), std::string::npos) << c.name << ": " << r.err;

        Spit(P("odd.json"), c.json);
        r = Cli({"new", P("made.hvf"), "--from", P("odd.json")});
        EXPECT_EQ(r.code, 3) << c.name;
        EXPECT_EQ(r.err, "halvo-cli: " + P("odd.json") + ": " + c.newSays + "\n") << c.name;
        EXPECT_FALSE(fs::exists(P("made.hvf"))) << c.name;
    }
}

TEST_F(Refusals, JsonKeyGivenTwiceIsNamedByItsPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    const Case cases[] = {
        {R"({"currency": 1, "currency": 2})", "currency"},
        {R"({"walls": [{}, {"collector": {"slope": 30, "porosity": 0.01, "slope": 40}}]})", "walls[1].collector.slope"},
        {R"({"economics": {"fuelPrice": [1, 2], "tax1Name": "A"}, "location": {"elevation": {"value": 1, "value": 2}}})",
         "location.elevation.value"},
    };
    for (const Case& c : cases) {
        Spit(P("twice.json"), c.json);
        const Result r = Cli({"new", P("x.hvf"), "--from", P("twice.json")});
        EXPECT_EQ(r.code, 3) << c.json;
        EXPECT_EQ(r.err, "halvo-cli: " + P("twice.json") + ": " + c.path + ": the key is given twice\n");
        EXPECT_FALSE(fs::exists(P("x.hvf")));
    }
    // The same key in two objects is two keys.
    Spit(P("fine.json"), R"({"walls": [{"present": 1}, {"present": 1}]})");
    EXPECT_EQ(Cli({"new", P("x.hvf"), "--from", P("fine.json")}).code, 0);
}

TEST_F(Refusals, MistypedCommandIsNamedWithTheCommands) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"reprot", "x.hvf"}, {"--answer", "no", "simulat", "x.hvf"}}) {
        const Result r = Cli(args);
        EXPECT_EQ(r.code, 2);
        const std::string& word = args[0] == "--answer" ? args[2] : args[0];
        EXPECT_EQ(r.err.rfind("halvo-cli: \"" + word + "\" is not a command; the commands are: new, show, simulate, sweep, recommend, import-epw\n", 0), 0u)
            << r.err;
    }
}

namespace {
// A stream buffer whose device is full.
class CFullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};
}  // namespace

// A command whose output or work failed exits 1 and says so, whatever it printed before.
TEST_F(Refusals, FailuresAreNeverReportedAsSuccess) {
    const std::string example = (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string();

    // Hourly output that cannot be written: the results are printed, then exit 1.
    Spit(P("a-file"), "");
    for (const std::string& out : {P("no-such-folder/out.csv"), P("a-file/out.csv")}) {
        const Result r = Cli({"simulate", example, "--csv", "--hourly", out, "--columns", "tamb"});
        EXPECT_EQ(r.code, 1) << out;
        EXPECT_NE(r.out.find("solarCollected,GJ,wall1,"), std::string::npos);
        EXPECT_NE(r.err.find("halvo-cli: " + example + ": the hourly output could not be written"), std::string::npos)
            << r.err;
    }

    // Standard output that cannot take the results.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", example},
                                                 {"simulate", "--json", example},
                                                 {"--help"}}) {
        CFullBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(run(args, out, err), 1) << args[0];
        EXPECT_NE(err.str().find("halvo-cli: write error: "), std::string::npos) << err.str();
    }

    // The programs themselves on a full device.
    const fs::path stage = HALVO_TEST_STAGE_DIR;
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Program {
        std::string command;
        const char* program;
    };
    const Program programs[] = {
        {(stage / "halvo-cli").string() + " show '" + example + "'", "halvo-cli"},
        {(stage / "halvo-cli").string() + " simulate --json '" + example + "'", "halvo-cli"},
        {(stage / "nimbra-cli").string() + " --help", "nimbra-cli"},
    };
    for (const Program& p : programs) {
        const std::string log = P("stderr.txt");
        const int status = std::system((p.command + " > /dev/full 2> '" + log + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << p.command;
        EXPECT_EQ(WEXITSTATUS(status), 1) << p.command;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(std::string(p.program) + ": write error: "), std::string::npos)
            << text.str();
    }
}

// A run whose sums come out not finite is a failure naming the wall and the table; no such number
// is printed and no results are kept. A design flow far beyond any building's gives one (the dialog
// sets no upper limit on it).
TEST_F(Refusals, NonFiniteResultsAreAFailure) {
    const std::string file = Project("huge-flow.hvf", [](CHalvo98Doc& d) { d.airSystems[0].designFlow = 1e12f; });
    for (const char* format : {"--csv", "--json"}) {
        const Result r = Cli({"simulate", format, file});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, "halvo-cli: " + file + ": error: Wall 1: the run gave a value that is not a number in "
                         "\"Design Fan Power\"; no results are kept.\n");
    }
}

namespace {
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string Quote(const std::string& s) { return "'" + s + "'"; }
}  // namespace

// Two runs with one hourly output name leave one run's whole file, and no temporary file.
TEST_F(Refusals, TwoRunsWriteOneWholeHourlyOutput) {
    const std::string cli = (fs::path(HALVO_TEST_STAGE_DIR) / "halvo-cli").string();
    const std::string example = (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string();
    const std::string one = cli + " simulate " + Quote(example) + " --hourly " + Quote(P("out.csv")) +
                            " --columns month,daynum,hour,tamb,qsol,qcoll,tcoll,fcoll,fsupply > /dev/null 2>&1";
    ASSERT_EQ(Shell("export HALVO_HOME=" + Quote(DataFolder().string()) + "; (" + one + ") & (" + one + ") & (" + one +
                    ") & wait"),
              0);
    const std::string text = Slurp(P("out-w1.csv"));
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    std::size_t commas = std::string::npos;
    while (std::getline(lines, line)) {
        const std::size_t c = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
        if (n++ == 0) commas = c;
        EXPECT_EQ(c, commas) << "line " << n;
    }
    EXPECT_EQ(n, 8761);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("out-w1.csv."), std::string::npos) << e.path();
}

// A save through a link replaces the file it names and keeps the link; temporary files that an
// ended save of the same target left are removed by the next one, and nothing else is.
TEST_F(Refusals, SavesWriteThroughLinksAndClearTheirLeftovers) {
    fs::create_directories(dir / "real");
    ASSERT_EQ(Cli({"new", P("real/p.hvf")}).code, 0);
    fs::create_symlink(dir / "real" / "p.hvf", dir / "link.hvf");
    Spit(P("edit.json"), R"({"applicationType": 3})");
    const std::string leftover = P("real/p.hvf.halvo-4194305-AbC123");      // no such process
    const std::string running = P("real/p.hvf.halvo-" + std::to_string(getpid()) + "-AbC123");
    const std::string other = P("real/q.hvf.halvo-4194305-AbC123");          // another target
    for (const std::string& f : {leftover, running, other}) Spit(f, "partial");

    ASSERT_EQ(Cli({"new", P("link.hvf"), "--force", "--from", P("edit.json")}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.hvf"));
    const Result shown = Cli({"show", P("real/p.hvf")});
    EXPECT_NE(shown.out.find("\"applicationType\": 3"), std::string::npos);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir / "real")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);  // the project, and the two that are not this save's to remove
}

// A stored weather path that leaves the weather tree is refused, by name, before any file is opened.
TEST_F(Refusals, WeatherPathsOutsideTheTreeAreRefused) {
    for (const char* stored : {"\\..\\..\\etc\\passwd", "\\Weather\\..\\..\\etc\\passwd", "\\etc\\passwd",
                               "\\Weather\\North America\\..\\..\\default.hvf"}) {
        const std::string file = Project("elsewhere.hvf", [&](CHalvo98Doc& d) { d.location.weatherFile = stored; });
        Result r = Cli({"simulate", file});
        EXPECT_EQ(r.code, 3) << stored;
        EXPECT_EQ(r.err, "halvo-cli: " + file + ": error: The weather file \"" + stored +
                             "\" is not inside the weather folder; it is not read.\n");
        r = Cli({"new", P("n.hvf"), "--location", stored});
        EXPECT_EQ(r.code, 3) << stored;
        EXPECT_NE(r.err.find(std::string("\"") + stored + "\" is not inside the weather folder"), std::string::npos);
        EXPECT_FALSE(fs::exists(P("n.hvf")));
    }
}

// Weather values that cannot be (or fields that are not what they say) are refused naming the file,
// the field and, for an hour, the day and hour.
TEST_F(Refusals, ImpossibleWeatherValuesAreRefused) {
    const std::string good = Slurp(DataFolder() / "Weather" / "North America" / "Canada" / "Ontario" / "Toronto.wsw");
    ASSERT_EQ(good.size(), 70936u);
    auto hourOffset = [](int day, int hour, int field) { return 126 + (day - 1) * 194 + 2 + hour * 8 + field * 2; };
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"latitude minutes 61", 102 + 7, "61", "the minutes (characters 8-9) are 61 (0 to 60 allowed)"},
        {"hemisphere X", 102 + 2, "X", "the hemisphere (character 3) must be N or S"},
        {"longitude minutes 99", 112 + 6, "99", "longitude field"},
        {"below absolute zero", static_cast<std::size_t>(hourOffset(3, 5, 0)), std::string("\x18\xF5", 2),
         "the dry-bulb temperature of day 3, hour 5 is -279.2, which cannot be"},
        {"negative humidity", static_cast<std::size_t>(hourOffset(200, 0, 1)), std::string("\xFF\xFF", 2),
         "the humidity ratio of day 200, hour 0 is -1e-06"},
        {"negative wind", static_cast<std::size_t>(hourOffset(365, 23, 2)), std::string("\xFB\xFF", 2),
         "the wind speed of day 365, hour 23 is -0.5"},
    };
    fs::create_directories(dir / "home" / "Weather");
    setenv("HALVO_HOME", (dir / "home").c_str(), 1);
    for (const Case& c : cases) {
        std::string bytes = good;
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        Spit(dir / "home" / "Weather" / "Bad.wsw", bytes);
        const std::string file = Project("bad-weather.hvf", [](CHalvo98Doc& d) { d.location.weatherFile = "\\Weather\\Bad.wsw"; });
        const Result r = Cli({"simulate", file});
        EXPECT_EQ(r.code, 3) << c.name;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + file + ": error: The weather file ", 0), 0u) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("Bad.wsw"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    }
    // A cold but real hour is weather.
    std::string cold = good;
    cold.replace(hourOffset(20, 3, 0), 2, std::string("\x84\xFC", 2));  // -89.2 C
    Spit(dir / "home" / "Weather" / "Bad.wsw", cold);
    const std::string file = Project("cold.hvf", [](CHalvo98Doc& d) { d.location.weatherFile = "\\Weather\\Bad.wsw"; });
    EXPECT_EQ(Cli({"simulate", file}).code, 0);
}

// A file-name line of the control file longer than its limit names no file: nothing is read from a
// cut name and nothing written to one; a hourly output not written is a failure of the command.
TEST_F(Refusals, ControlFileNameLinesLongerThanTheirLimit) {
    const std::string example = (DataFolder() / "examples" / "warehouse-makeup-air.hvf").string();
    // Names of exactly the limit's length, and one character more; relative to the working folder,
    // so that the lengths do not depend on where the checkout lives.
    auto name = [&](std::size_t lineLength, const char* stem) {
        const std::string head = "x," + (dir.filename() / stem).string();
        return head + std::string(lineLength - head.size() - 4, 'a') + ".csv";
    };
    Spit(P("alt-input.txt"), "tamb\n");
    struct Case {
        const char* name;
        std::string control;
        int code;
        const char* says;
    };
    const std::string line1 = name(127, "alt");
    const std::string line2 = name(256, "out");
    const Case cases[] = {
        {"line 1 of 127", line1 + "\n\n", 0, "Line 1 of the control file"},
        {"line 2 of 256", "\n" + line2 + "\r\ntamb\n", 1, "Line 2 of the control file"},
    };
    for (const Case& c : cases) {
        Spit(P("halvopro.csv"), c.control);
        const Result r = Cli({"simulate", "--csv", example, "--control", P("halvopro.csv")});
        EXPECT_EQ(r.code, c.code) << c.name << r.err;
        EXPECT_NE(r.err.find(std::string(c.says) + " " + P("halvopro.csv") + " is longer than"), std::string::npos)
            << c.name << ": " << r.err;
        EXPECT_EQ(r.err.find("Alternate Input"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Writing hourly output"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("solarCollected,GJ,wall1,"), std::string::npos);
    }
    // At the limit the names are used (line 2 ended by "\r\n").
    const std::string out = name(255, "out").substr(2);
    Spit(P("halvopro.csv"), "\nx," + out + "\r\ntamb\n");
    const Result r = Cli({"simulate", "--csv", example, "--control", P("halvopro.csv")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(out)) << out;
}
