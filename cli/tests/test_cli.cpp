// halvo-cli through its run function: exit codes, messages, the JSON form and its round trip.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/run.h"
#include "cli/tests/cli_run.h"
#include "project/doc.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "maker/schedule.h"
#include "project/project_file.h"
#include "project/tests/fixtures.h"

namespace fs = std::filesystem;

namespace {
using clitest::Cli;
using clitest::Result;
using clitest::Slurp;
using clitest::Spit;
// Counts newline characters, so a message of exactly one terminated line gives 1, and a message
// without a final newline gives 0.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Each test works in its own folder, and with a program folder that holds no template unless it
// asks for the staged one.
class CliTest : public ::testing::Test {
protected:
    // Gives each test its own folder, named after the test, below the current one. The folder is
    // emptied first so that files left by an earlier run of the same test cannot change its
    // result. Its "home" subfolder is what HALVO_HOME points at while the test runs.
    void SetUp() override {
        dir = fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        // The previous value is kept so that TearDown can put it back; an unset variable is
        // remembered as the empty string.
        const char* old = std::getenv("HALVO_HOME");
        oldHome = old ? old : "";
        setenv("HALVO_HOME", (dir / "home").c_str(), 1);
    }
    void TearDown() override { setenv("HALVO_HOME", oldHome.c_str(), 1); }
    // Path of a file inside the test's folder, as a string ready to pass on the command line.
    std::string P(const char* name) const { return (dir / name).string(); }
    fs::path dir;
    std::string oldHome;
};
}  // namespace

// Help and version exit with 0. Every usage error exits with 2, prints nothing on standard output
// and prints something on standard error.
TEST_F(CliTest, HelpVersionAndUsageErrors) {
    Result r = Cli({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Exit codes: 0 success"), std::string::npos);
    EXPECT_NE(r.out.find("show"), std::string::npos);
    r = Cli({"--version"});
    EXPECT_EQ(r.code, 0);
    // rfind from position 0 is a prefix check: the version line must begin with "halvo-cli ".
    EXPECT_EQ(r.out.rfind("halvo-cli ", 0), 0u);
    struct Case { std::vector<std::string> args; };
    // In order: no arguments, an unknown command, show and new without a file, two files, a bad
    // --answer value, an unknown option, and an empty file name for each command.
    const Case usage[] = {{{}}, {{"frobnicate"}}, {{"show"}}, {{"new"}}, {{"show", "a.hvf", "b.hvf"}},
                          {{"--answer", "maybe", "show", "a.hvf"}}, {{"new", "a.hvf", "--bogus"}},
                          {{"show", ""}}, {{"new", ""}}};
    for (const Case& c : usage) {
        r = Cli(c.args);
        // Streams the first argument so that a failing case can be told apart; an empty argument
        // list streams nothing.
        EXPECT_EQ(r.code, 2) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

TEST_F(CliTest, UnreadableProjectsGiveOneLineNamingTheFile) {
    auto d = std::make_unique<CHalvo98Doc>();
    // A default document's bytes serve as the valid file from which the cut copy is taken.
    std::vector<unsigned char> good = ProjectFileBytes(*d);
    Spit(P("bad header.hvf"), "Halvo File Ver 2.0 and more");
    // Only the first 500 bytes of a valid file, so reading runs out partway through the stored
    // data.
    Spit(P("cut.hvf"), std::string(good.begin(), good.begin() + 500));
    // A directory with a project-like name, so that opening it fails with the system's "Is a
    // directory" text.
    fs::create_directories(dir / "folder.hvf");
    struct Case { std::string file, says; };
    const Case cases[] = {{P("missing.hvf"), "cannot open the file"},
                          {P("bad header.hvf"), "Invalid Halvo File"},
                          {P("cut.hvf"), "the file ends inside"},
                          {P("folder.hvf"), "cannot open the file: Is a directory"}};
    for (const Case& c : cases) {
        Result r = Cli({"show", c.file});
        EXPECT_EQ(r.code, 3) << c.file;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        // The prefix uses the path exactly as it was given on the command line, spaces included,
        // as in "bad header.hvf".
        EXPECT_EQ(r.err.rfind("halvo-cli: " + c.file + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// With no template in the test's home folder, new builds the document from the record defaults
// plus the changes new applies, and show prints it as JSON.
TEST_F(CliTest, NewWithoutTemplateShowsTheRecordDefaults) {
    ASSERT_EQ(Cli({"new", P("p.hvf")}).code, 0);
    Result r = Cli({"show", P("p.hvf")});
    ASSERT_EQ(r.code, 0) << r.err;
    // A successful show writes nothing to standard error.
    EXPECT_TRUE(r.err.empty());
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["format"], "halvo-project");
    EXPECT_EQ(j["formatVersion"], 2);
    EXPECT_EQ(j["fileVersion"], 1030);
    EXPECT_EQ(j["applicationType"], 1);
    EXPECT_EQ(j["location"]["weatherFile"], "");
    // Four walls are always listed; in a new project only the first is present.
    ASSERT_EQ(j["walls"].size(), 4u);
    EXPECT_EQ(j["walls"][0]["present"], 1);
    EXPECT_EQ(j["walls"][1]["present"], 0);
    EXPECT_EQ(j["walls"][0]["airSystem"]["scheduleId"], 0);   // the new-project changes
    EXPECT_EQ(j["walls"][0]["airSystem"]["flowStraightener"], 0);
    EXPECT_EQ(j["walls"][1]["airSystem"]["scheduleId"], 1);   // record defaults
    // Twenty-four flags, all 1.
    EXPECT_EQ(j["walls"][0]["schedule"]["halfMonths"], "111111111111111111111111");
    // Quantities print as an object holding a value and its unit, here 50 in m2.
    EXPECT_EQ(j["walls"][3]["collector"]["testArea"]["value"], 50);
    EXPECT_EQ(j["walls"][3]["collector"]["testArea"]["unit"], "m2");
    // 32-bit reals with 9 significant digits, 64-bit with 17.
    EXPECT_NE(r.out.find("\"windFactor\": 0.349999994"), std::string::npos);
    EXPECT_NE(r.out.find("\"value\": 5.28000021"), std::string::npos);
    EXPECT_EQ(j["economics"]["tax1Name"], "PST");
    EXPECT_EQ(j["economics"]["collector"]["unitCost"]["value"], 70);
    EXPECT_EQ(j["economics"]["collector"]["unitCost"]["unit"], "$/m2");

    // The writer finds "P.HVF" as "p.hvf" (names are resolved ignoring case), so both are refused.
    for (const char* name : {"p.hvf", "P.HVF"}) {
        // A snapshot of the existing file, compared after each refusal to show that a refused new
        // leaves the file untouched.
        std::string before = Slurp(P("p.hvf"));
        Result again = Cli({"new", P(name)});
        EXPECT_EQ(again.code, 2) << name;
        EXPECT_NE(again.err.find("already exists"), std::string::npos) << name;
        EXPECT_EQ(Slurp(P("p.hvf")), before) << name;
    }
    // --force lets new replace the existing file.
    EXPECT_EQ(Cli({"new", P("p.hvf"), "--force"}).code, 0);
}

// show followed by new --from gives back the same bytes, for every stored field and for texts and
// reals that are awkward in JSON (8-bit characters, zero bytes, negative zero, NaN).
TEST_F(CliTest, ShowThenNewFromIsByteIdentical) {
    // Every stored field first gets a non-default value, and then the awkward ones are
    // overwritten: a high byte with a quote and a backslash, an 8-byte text holding zero bytes and
    // 0xFF, a negative-zero float, a NaN float, and a tiny negative double.
    auto d = std::make_unique<CHalvo98Doc>();
    FillEveryStoredField(*d);
    d->location.stationName = "MONTR\xC9" "AL \"QC\"\\";
    // Copies all eight bytes, including the embedded zeros that a C-string copy would stop at.
    std::memcpy(d->location.latitudeText, "N\0" "45\x01" "30\xFF", 8);
    d->collectors[3].azimuth = -0.0f;
    d->collectors[2].slope = std::numeric_limits<float>::quiet_NaN();
    d->economics.reserved[1] = -1e-300;
    d->client.name = std::string("line 1\nline\t2");
    // The reference file comes straight from the writer rather than through the command line.
    ASSERT_TRUE(WriteProjectFile(*d, P("orig.hvf")));

    Result shown = Cli({"show", P("orig.hvf")});
    ASSERT_EQ(shown.code, 0) << shown.err;
    Spit(P("orig.json"), shown.out);
    Result made = Cli({"new", P("copy.hvf"), "--from", P("orig.json")});
    ASSERT_EQ(made.code, 0) << made.err;
    // The round-trip check is a byte-for-byte comparison of the two whole files.
    EXPECT_TRUE(Slurp(P("copy.hvf")) == Slurp(P("orig.hvf")));
    // The byte 0xC9 is shown in its two-byte UTF-8 form, and the quotes and the backslash are
    // JSON-escaped.
    EXPECT_NE(shown.out.find("\"stationName\": \"MONTR\xC3\x89" "AL \\\"QC\\\"\\\\\""), std::string::npos);
}

// What show printed before documents had a version (bare numbers, texts for NaN and infinities) is
// still read; the fixture is a trimmed document of that form.
TEST_F(CliTest, NewFromReadsTheFirstVersionOfTheDocument) {
    const fs::path old = fs::path(HALVO_TEST_SOURCE_DIR) / "data" / "show-version1.json";
    Result made = Cli({"new", P("old.hvf"), "--from", old.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    // ReadProject reports through the messenger; kReadOk means the file loaded.
    CScriptedMessenger msg;
    auto d = std::make_unique<CHalvo98Doc>();
    ASSERT_EQ(ReadProject(*d, P("old.hvf"), msg), kReadOk);
    EXPECT_EQ(d->location.elevation, 173.0f);
    // The version-1 text standing for NaN comes back as a real NaN.
    EXPECT_TRUE(std::isnan(d->location.dryBulb[0][0]));
    EXPECT_EQ(d->airSystems[0].roofRValue, 5.28f);
    EXPECT_EQ(d->collectors[0].collectorWidth, 30.0f);
    EXPECT_EQ(d->economics.fuelPrice[4], 100.0);
    EXPECT_EQ(d->economics.collector.unitCost, 120.0);
    // The version-1 texts for the infinities come back as signed double infinities.
    EXPECT_EQ(d->economics.reserved[1], std::numeric_limits<double>::infinity());
    EXPECT_EQ(d->economics.reserved[2], -std::numeric_limits<double>::infinity());

    // Shown again it is the current form: units beside the values, null for what is not a number.
    Result shown = Cli({"show", P("old.hvf")});
    ASSERT_EQ(shown.code, 0);
    const auto j = nlohmann::json::parse(shown.out);
    EXPECT_EQ(j["formatVersion"], 2);
    // The bare number 173 of version 1 is shown again with its unit.
    EXPECT_EQ(j["location"]["elevation"], nlohmann::json::parse(R"({"value": 173.0, "unit": "m"})"));
    EXPECT_TRUE(j["location"]["dryBulbDay1Hour0"]["value"].is_null());
    EXPECT_EQ(j["economics"]["fuelPrice"][4]["unit"], "$/tonne");
}

// Keys left out of the JSON keep their defaults. A short walls array changes the walls from the
// front, and an empty object leaves its wall as it was.
TEST_F(CliTest, NewFromKeepsWhatIsLeftOut) {
    Spit(P("edit.json"), R"({"applicationType": 2,
        "walls": [{}, {"present": 1, "schedule": {"id": 5}, "collector": {"collectorWidth": 12.5}}],
        "economics": {"tax2Name": "HST", "fuelPrice": [0.25]},
        "dealer": {"company": "Soleil Caf\u00e9"}})");
    ASSERT_EQ(Cli({"new", P("e.hvf"), "--from", P("edit.json")}).code, 0);
    CScriptedMessenger msg;
    auto d = std::make_unique<CHalvo98Doc>();
    ASSERT_EQ(ReadProject(*d, P("e.hvf"), msg), kReadOk);
    EXPECT_EQ(d->applicationType, 2);
    // Wall 0 is present by default and the JSON makes wall 1 present, which gives two walls.
    EXPECT_EQ(d->WallCount(), 2);
    EXPECT_EQ(d->collectors[1].collectorWidth, 12.5f);
    // The height is not in the JSON, so the default 7.0 stays beside the new width.
    EXPECT_EQ(d->collectors[1].collectorHeight, 7.0f);
    EXPECT_EQ(d->schedules[1].id, 5);
    // The air system of the same wall takes the schedule's new id.
    EXPECT_EQ(d->airSystems[1].scheduleId, 5);
    EXPECT_EQ(d->schedules[1].halfMonth[10], 0);  // heating season only
    EXPECT_STREQ(d->economics.tax2Name, "HST");
    EXPECT_STREQ(d->economics.tax1Name, "PST");
    // A one-element fuelPrice array replaces only entry 0; entry 1 keeps 0.
    EXPECT_EQ(d->economics.fuelPrice[0], 0.25);
    EXPECT_EQ(d->economics.fuelPrice[1], 0.0);
    // The é from the JSON is stored as the single byte 0xE9.
    EXPECT_EQ(d->dealer.company, "Soleil Caf\xE9");
}

// A schedule saved to the library (of an installed program: the user's file) is what a library id
// brings into a new project.
TEST_F(CliTest, NewFromReadsTheUsersScheduleLibrary) {
    // The marker in HALVO_HOME is what makes the schedule library be read from and saved to the
    // HALVO_DATA folder here.
    std::ofstream(dir / "home" / kFileInstalledTreeMarker) << "installed\n";
    const char* old = std::getenv("HALVO_DATA");
    const std::string oldData = old ? old : "";
    // HALVO_DATA points into the test folder, so the saved library is written there.
    setenv("HALVO_DATA", P("user").c_str(), 1);
    C_Schedule4Occ saved;
    saved.id = 100;
    saved.name = "Caf\xE9 hours";
    // These two changes from the defaults let the comparison below show that the library's copy,
    // not a default schedule, was used.
    saved.hours[3][2] = 0;
    saved.halfMonth[7] = 0;
    std::string error;
    ASSERT_EQ(SaveScheduleToLibrary(saved, error), 0) << error;
    ASSERT_TRUE(fs::is_regular_file(dir / "user" / kScheduleLibraryFile));
    Spit(P("s.json"), R"({"walls": [{"schedule": {"id": 100}}]})");
    const Result made = Cli({"new", P("s.hvf"), "--from", P("s.json")});
    // Restored before any assertion can end the test early, so a failure does not leave the
    // variable pointing into this folder.
    setenv("HALVO_DATA", oldData.c_str(), 1);
    ASSERT_EQ(made.code, 0) << made.err;
    CScriptedMessenger msg;
    auto d = std::make_unique<CHalvo98Doc>();
    ASSERT_EQ(ReadProject(*d, P("s.hvf"), msg), kReadOk);
    // The whole schedule, name and hours included, equals the one that was saved.
    EXPECT_EQ(d->schedules[0], saved);
    EXPECT_EQ(d->airSystems[0].scheduleId, 100);
}

// Stored texts are Windows-1252 bytes, as the files of the original platform hold them: "é" is
// E9 and "€" is 80 (the code page's published table). A character the code page cannot hold is
// refused naming its field, and a limit counts stored bytes.
TEST_F(CliTest, TextsAreStoredInWindows1252) {
    // The characters are written into the file as themselves rather than as JSON escapes.
    Spit(P("doc.json"), "{\"client\": {\"name\": \"Soci\u00e9t\u00e9 \u20ac\"},"
                        " \"economics\": {\"tax1Name\": \"\u20ac\u00e9\u2019\u0160\"}}");
    Result made = Cli({"new", P("P.hvf"), "--from", P("doc.json")});
    ASSERT_EQ(made.code, 0) << made.err;
    const std::string file = Slurp(P("P.hvf"));
    // The ASCII letters with é stored as 0xE9, then a space and the euro sign stored as 0x80.
    EXPECT_NE(file.find("\x53\x6F\x63\x69\xE9\x74\xE9\x20\x80"), std::string::npos);
    EXPECT_NE(file.find("\x80\xE9\x92\x8A"), std::string::npos);  // four characters, four bytes
    Result shown = Cli({"show", P("P.hvf")});
    ASSERT_EQ(shown.code, 0);
    const auto j = nlohmann::json::parse(shown.out);
    EXPECT_EQ(j["client"]["name"], "Soci\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(j["economics"]["tax1Name"], "\xE2\x82\xAC\xC3\xA9\xE2\x80\x99\xC5\xA0");

    struct Case { const char* json; const char* says; };
    // U+0142 has no byte in the code page. U+0080 is refused too, because the byte 0x80 stands for
    // the euro sign, not for U+0080. Five euro signs are five stored bytes, one over the limit of
    // 4.
    const Case refused[] = {
        {"{\"client\": {\"name\": \"Wroc\\u0142aw\"}}",
         "client.name: has a character that cannot be stored, \"\xC5\x82\" (U+0142)"},
        {"{\"dealer\": {\"city\": \"\\u0080\"}}", "dealer.city: has a character that cannot be stored"},
        {"{\"economics\": {\"tax2Name\": \"\\u20ac\\u20ac\\u20ac\\u20ac\\u20ac\"}}",
         "economics.tax2Name: is longer than 4 characters"},
    };
    for (const Case& c : refused) {
        Spit(P("bad.json"), c.json);
        Result r = Cli({"new", P("x.hvf"), "--from", P("bad.json")});
        // Refused input gives exit code 3, the same as an unreadable file.
        EXPECT_EQ(r.code, 3) << c.json;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }

    // A byte the code page leaves unassigned (a damaged file) shows as U+FFFD and is not stored
    // back changed.
    auto d = std::make_unique<CHalvo98Doc>();
    d->location.stationName = "A\x81" "B";
    ASSERT_TRUE(WriteProjectFile(*d, P("damaged.hvf")));
    shown = Cli({"show", P("damaged.hvf")});
    ASSERT_EQ(shown.code, 0);
    // The unassigned byte 0x81 is shown as U+FFFD in UTF-8.
    EXPECT_EQ(nlohmann::json::parse(shown.out)["location"]["stationName"], "A\xEF\xBF\xBD" "B");
    Spit(P("damaged.json"), shown.out);
    Result again = Cli({"new", P("y.hvf"), "--from", P("damaged.json")});
    // Reading that JSON back refuses U+FFFD, so the replacement character is never written into a
    // file in place of the damaged byte.
    EXPECT_EQ(again.code, 3);
    EXPECT_NE(again.err.find("location.stationName: has a character that cannot be stored, \"\xEF\xBF\xBD\" (U+FFFD)"),
              std::string::npos) << again.err;
}

// Each bad document gives exit code 3 and a single error line. The line starts with the JSON
// file's path and names the field by its path, such as walls[0].collector.widht. No project file
// is made.
TEST_F(CliTest, NewFromRefusesBadFieldsNamingThem) {
    struct Case { const char* json; const char* says; };
    // The cases are an unknown key, a fraction where a whole number is needed, a value too large
    // for its field, an over-long text, an unstorable character, too many walls, an unknown
    // schedule id, a malformed hours array, a wrong format name, a wrong version, a wrong or
    // missing unit, a unit on a unitless value, a non-object document, truncated JSON, and a
    // number too large for a double.
    const Case cases[] = {
        {"{\"walls\": [{\"collector\": {\"widht\": 3}}]}", "walls[0].collector.widht: unknown field"},
        {"{\"currency\": 1.5}", "currency: must be a whole number"},
        {"{\"applicationType\": 70000}", "applicationType: is out of range"},
        {"{\"economics\": {\"tax1Name\": \"ABCDE\"}}", "economics.tax1Name: is longer than 4 characters"},
        {"{\"location\": {\"stationName\": \"\\u0144\"}}", "location.stationName: has a character that cannot be stored"},
        {"{\"walls\": [{}, {}, {}, {}, {}]}", "walls: must be an array of at most 4 objects"},
        {"{\"walls\": [{\"schedule\": {\"id\": 42}}]}", "walls[0].schedule.id: schedule 42 is neither built in"},
        {"{\"walls\": [{\"schedule\": {\"hours\": [\"1\"]}}]}", "walls[0].schedule.hours: must be an array of 24"},
        {"{\"format\": \"other\"}", "format: must be \"halvo-project\""},
        {"{\"formatVersion\": 3}", "formatVersion: 3 is not a version this program reads"},
        {"{\"location\": {\"elevation\": {\"value\": 3, \"unit\": \"ft\"}}}", "location.elevation.unit: must be \"m\""},
        {"{\"location\": {\"elevation\": {\"unit\": \"m\"}}}", "location.elevation: has no \"value\""},
        {"{\"walls\": [{\"collector\": {\"porosity\": {\"value\": 0.1, \"unit\": \"%\"}}}]}",
         "walls[0].collector.porosity.unit: this value has no unit"},
        {"[1, 2]", "the document must be a JSON object"},
        {"{\"unitsFlag\": ", "not valid JSON"},
        {"{\"elevation\": 1e999}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        Spit(P("bad.json"), c.json);
        Result r = Cli({"new", P("x.hvf"), "--from", P("bad.json")});
        EXPECT_EQ(r.code, 3) << c.json;
        EXPECT_EQ(r.err.rfind("halvo-cli: " + P("bad.json") + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        // Checked for every case, so no refusal leaves an output file behind.
        EXPECT_FALSE(fs::exists(P("x.hvf")));
    }
    // A missing --from file also gives exit code 3.
    Result r = Cli({"new", P("x.hvf"), "--from", P("none.json")});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos);
}

// The shipped template is what data/default.json makes with no template beside the program.
TEST_F(CliTest, ShippedTemplateIsGeneratedFromItsSource) {
    // The data folder is two levels above the test sources.
    fs::path data = fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data";
    ASSERT_TRUE(fs::exists(data / "default.json"));
    ASSERT_EQ(Cli({"new", P("gen.hvf"), "--from", (data / "default.json").string()}).code, 0);
    EXPECT_TRUE(Slurp(P("gen.hvf")) == Slurp(data / "default.hvf"))
        << "data/default.hvf is stale: build the target regenerate_default_hvf";

    // Pointing HALVO_HOME at the stage folder gives new the staged template; TearDown restores the
    // variable afterwards.
    setenv("HALVO_HOME", HALVO_TEST_STAGE_DIR, 1);
    ASSERT_EQ(Cli({"new", P("from-template.hvf")}).code, 0);
    EXPECT_TRUE(Slurp(P("from-template.hvf")) == Slurp(data / "default.hvf"));
}

// --location reads the weather file as choosing a location does, and the shipped examples are
// what their JSON and their location make.
TEST_F(CliTest, NewWithLocationReadsTheStationHeader) {
    fs::path data = fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data";
    // A symlink makes the source tree's weather files visible under the test's home folder without
    // copying them.
    fs::create_directory_symlink(data / "Weather", dir / "home" / "Weather");
    // The weather path is stored with backslashes and a leading separator, and it is found under
    // the home folder.
    const std::string toronto = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";
    ASSERT_EQ(Cli({"new", P("t.hvf"), "--location", toronto}).code, 0);
    Result shown = Cli({"show", P("t.hvf")});
    ASSERT_EQ(shown.code, 0);
    const auto loc = nlohmann::json::parse(shown.out)["location"];
    EXPECT_EQ(loc["weatherFile"], toronto);
    EXPECT_EQ(loc["stationName"], "Toronto");
    EXPECT_EQ(loc["regionCode"], "ON");
    // The station's name, region and code come from the weather file.
    EXPECT_EQ(loc["stationCode"], 11);

    // Letter case of the stored path does not matter; a missing file is an unreadable input.
    EXPECT_EQ(Cli({"new", P("u.hvf"), "--location", "\\weather\\north america\\canada\\ontario\\toronto.wsw"}).code, 0);
    Result r = Cli({"new", P("x.hvf"), "--location", "\\Weather\\Nowhere.wsw"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("Nowhere.wsw"), std::string::npos);
    // A location that cannot be read leaves no output file.
    EXPECT_FALSE(fs::exists(P("x.hvf")));

    // Each example is rebuilt from its JSON plus its own weatherFile passed as --location, and the
    // result must match the shipped .hvf byte for byte.
    for (const char* name : {"warehouse-makeup-air", "ventilation-preheat-canopy", "crop-dryer"}) {
        const fs::path json = data / "examples" / (std::string(name) + ".json");
        const std::string weather = nlohmann::json::parse(Slurp(json))["location"]["weatherFile"];
        const std::string out = P((std::string(name) + ".hvf").c_str());
        ASSERT_EQ(Cli({"new", out, "--from", json.string(), "--location", weather}).code, 0) << name;
        EXPECT_TRUE(Slurp(out) == Slurp(data / "examples" / (std::string(name) + ".hvf")))
            << name << ".hvf is stale: run tools/make-examples.sh";
    }
}

// A station name as a weather file holds it (Windows-1252, as the generator writes "Montréal")
// reaches every output as UTF-8: the JSON of show and simulate, and simulate's text.
TEST_F(CliTest, StationNamesPrintAsUtf8) {
    fs::path data = fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data";
    // The shipped default is copied in as the template, since this test uses --location without
    // --from.
    fs::copy(data / "default.hvf", dir / "home" / "default.hvf");
    const fs::path folder = dir / "home" / "Weather" / "Canada";
    fs::create_directories(folder);
    // A real weather file is changed so that only its station name differs.
    std::string weather = Slurp(data / "Weather" / "North America" / "Canada" / "Ontario" / "Toronto.wsw");
    // The single byte 0xE9 is é in Windows-1252.
    const std::string name = "Montr\xE9" "al";
    ASSERT_GT(weather.size(), 2 + name.size());
    // The name is written from offset 2 together with its terminating zero. "Montr\xE9al" is 8
    // bytes, so the 9 bytes at offsets 2 to 10 are replaced, and the size check above ensures that
    // the file is longer than 10 bytes.
    weather.replace(2, name.size() + 1, std::string(name.c_str(), name.size() + 1));  // in its 100-byte field
    Spit((folder / "Montreal.wsw").string(), weather);
    Result made = Cli({"new", P("m.hvf"), "--location", "\\Weather\\Canada\\Montreal.wsw"});
    ASSERT_EQ(made.code, 0) << made.err;
    const std::string utf8 = "Montr\xC3\xA9" "al";
    Result shown = Cli({"show", P("m.hvf")});
    ASSERT_EQ(shown.code, 0);
    EXPECT_EQ(nlohmann::json::parse(shown.out)["location"]["stationName"], utf8);
    // simulate's JSON form also prints the name as UTF-8.
    Result json = Cli({"simulate", P("m.hvf"), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["stationName"], utf8);
    Result text = Cli({"simulate", P("m.hvf")});
    ASSERT_EQ(text.code, 0) << text.err;
    // The text report's weather line holds the UTF-8 name followed by " (".
    EXPECT_NE(text.out.find("Weather: " + utf8 + " ("), std::string::npos);
}
