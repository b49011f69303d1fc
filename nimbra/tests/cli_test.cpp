/*
 * Drives NimbraCliRun end to end on CSV site files inside a per-test home whose Weather tree is
 * built from AllRegionFolders. Header and Row build the 58-column layout: ten site columns, then
 * rad, temp, rh and wind for each of the twelve months. The tests check the exit codes each case
 * expects (0 created or help, 1 a site refused or already existing, 2 usage, 3 malformed input or
 * a missing file), the messages on the error stream naming file, line and field, the exact size of
 * written files, and that an existing file is replaced only with --force, even when two processes
 * race.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <iterator>

#include "nimbra/cli.h"
#include "nimbra/regions.h"

namespace fs = std::filesystem;

namespace {

// Ten fixed names plus 4 × 12 monthly names give the 58 columns the malformed-row case expects.
std::string Header() {
    std::string h = "region,subregion,abbreviation,city,latitude,hemisphere,longitude,eastwest,elevation,source";
    for (const char* p : {"rad", "temp", "rh", "wind"})
        for (int m = 1; m <= 12; ++m) h += std::string(",") + p + std::to_string(m);
    return h;
}

// `head` supplies the ten site fields. Temperatures are m-6, so -5 in January and -3 in March, and
// the month mean is above 0 only from July on. A relative humidity of 70 keeps clear of the 0 and
// 100 % question, which nobody could answer here.
std::string Row(const std::string& head, const std::string& rad = "0.5") {
    std::string r = head;
    for (int m = 1; m <= 12; ++m) r += "," + rad;
    for (int m = 1; m <= 12; ++m) r += "," + std::to_string(m - 6);
    for (int m = 1; m <= 12; ++m) r += ",70";
    for (int m = 1; m <= 12; ++m) r += ",4";
    return r;
}

class NimbraCli : public ::testing::Test {
protected:
    // The folder name carries the pid and the test name so that concurrent test processes never
    // share a tree; remove_all first clears anything left behind by an aborted earlier run.
    void SetUp() override {
        home = fs::current_path() / ("cli-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        for (std::string f : nimbra::AllRegionFolders()) {
            // The region folders are in backslash form and are converted to slashes for POSIX
            // paths.
            for (char& c : f)
                if (c == '\\') c = '/';
            fs::create_directories(home / "Weather" / f);
        }
    }
    void TearDown() override { fs::remove_all(home); }
    // Clearing both streams makes each find() below see only the output of this run.
    int Run(const std::string& csv) {
        const fs::path p = home / "sites.csv";
        std::ofstream(p) << csv;
        out.str("");
        err.str("");
        return nimbra::NimbraCliRun({"--home", home.string(), p.string()}, out, err);
    }
    fs::path home;
    std::ostringstream out, err;
};

TEST_F(NimbraCli, CreatesEverySiteAndReportsRefusals) {
    const std::string csv = "# two sites\n" + Header() + "\n" +
                            Row("Canada,Ontario,,Toronto,43.67,N,79.4,W,173,1") + "\n" +
                            Row("1,5,,,52.1,N,106.7,W,500,1") + "\n" +
                            Row("USA,iowa,,\"DES MOINES\",41.53,N,93.65,W,294,2", "15") + "\n" +
                            Row("Europe,,FR,Paris,48.85,N,2.35,E,35,1e20") + "\n";
    EXPECT_EQ(Run(csv), 1) << err.str();
    EXPECT_EQ(fs::file_size(home / "Weather/North America/Canada/Ontario/Toronto.wsw"), 70936u);
    EXPECT_TRUE(fs::exists(home / "Weather/North America/USA/West North Central/DES MOINES.wsw"));
    EXPECT_NE(err.str().find("line 4: Nimbra: No Saskatchewan City Name Entered"), std::string::npos) << err.str();
    // A source far beyond any radiation kind is "none chosen", not a number out of int's range.
    EXPECT_NE(err.str().find("line 6: Nimbra: Type of radiation data not chosen!"), std::string::npos);
    EXPECT_FALSE(fs::exists(home / "Weather/Europe/Paris.wsw"));
    // Standard output reports the stored path, which keeps its backslashes.
    EXPECT_NE(out.str().find("\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw"), std::string::npos);
}

// Nobody answers on a console: an existing file stays unless --force says to replace it.
TEST_F(NimbraCli, ExistingFileReplacedOnlyWithForce) {
    const std::string csv = Header() + "\n" + Row("Canada,Ontario,,Toronto,43.67,N,79.4,W,173,1") + "\n";
    ASSERT_EQ(Run(csv), 0) << err.str();
    const fs::path file = home / "Weather/North America/Canada/Ontario/Toronto.wsw";
    // Moving the timestamp an hour back makes a later rewrite detectable even where file times are
    // coarse.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(file);
    // The second run finds the file, is answered No automatically and leaves the file untouched.
    EXPECT_EQ(Run(csv), 1);
    EXPECT_NE(err.str().find("already exists in " + (home / "Weather/North America/Canada/Ontario").string() +
                             ". Replace it? [answered No: use --force to answer Yes]"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(fs::last_write_time(file), before);

    const fs::path p = home / "sites.csv";
    EXPECT_EQ(nimbra::NimbraCliRun({"--home", home.string(), "--force", p.string()}, out, err), 0) << err.str();
    EXPECT_NE(fs::last_write_time(file), before);
}

TEST_F(NimbraCli, MalformedInputCreatesNothing) {
    struct Case {
        std::string csv;
        const char* message;
    };
    const Case cases[] = {
        {Header() + "\n" + Row("Canada,Ontario,,A,43.67,N,79.4,W,173,1") + "\n" +
             Row("Canada,Ontario,,B,north,N,79.4,W,173,1") + "\n",
         "line 3, field \"latitude\": \"north\" is not a number."},
        {"city,latitude\n", "no column \"region\""},
        {Header() + "\n" + Row("Canada,Nowhere,,A,43.67,N,79.4,W,173,1") + "\n",
         "field \"subregion\": \"Nowhere\" is not a province."},
        {Header() + "\n" + "Canada,Ontario\n", "2 fields, 58 expected."},
        // A column twice is the header's fault, named there, not the rows'.
        {Header() + ",temp3\n" + Row("Canada,Ontario,,A,43.67,N,79.4,W,173,1") + ",1\n",
         "sites.csv, line 1: the column \"temp3\" is given twice."},
        {Header() + "\n" + Row("Canada,Ontario,,A,43.67,N,79.4,W,173,1", "-0.1") + "\n",
         "line 2, field \"rad1\": \"-0.1\" is not a clearness from 0 to 1."},
        {Header() + "\n" + Row("Canada,Ontario,,A,43.67,N,79.4,W,173,2", "1e6") + "\n",
         "line 2, field \"rad1\": \"1e6\" is not a daily radiation from 0 to 50 MJ/m2."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.csv), 3);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(home / "Weather/North America/Canada/Ontario/A.wsw"));
    }
}

// A range refusal of the generator names the column as well as the line; a byte-order mark before
// the header is skipped.
TEST_F(NimbraCli, RangeRefusalsNameTheColumnAndAByteOrderMarkIsSkipped) {
    std::string row = Row("Canada,Ontario,,Hot,43.67,N,79.4,W,173,1");
    // The first ",-3," in the row is March's temperature, since the radiation fields are "0.5";
    // setting it to 99 puts it outside -80..80.
    row.replace(row.find(",-3,"), 4, ",99,");  // temp3
    EXPECT_EQ(Run("\xEF\xBB\xBF" + Header() + "\n" + row + "\n" + Row("Canada,Ontario,,Fine,43.67,N,79.4,W,173,1") + "\n"), 1)
        << err.str();
    EXPECT_NE(err.str().find("sites.csv, line 2, field \"temp3\": Nimbra: Temperature, March: please enter a number "
                             "between -80 and 80."),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(home / "Weather/North America/Canada/Ontario/Hot.wsw"));
    EXPECT_TRUE(fs::exists(home / "Weather/North America/Canada/Ontario/Fine.wsw"));
}

// Two runs at once for the same new station without --force (two processes, as two shells would
// start them): one creates the file, the other says it exists, as a later run would; no temporary
// file is left.
TEST_F(NimbraCli, TwoRunsAtOnceCreateOneFile) {
    const fs::path p = home / "sites.csv";
    for (int round = 0; round < 10; ++round) {
        // A new city each round keeps the files of earlier rounds from deciding the race.
        const std::string city = "Race" + std::to_string(round);
        std::ofstream(p) << Header() << "\n" << Row("Canada,Ontario,,"  + city + ",43.67,N,79.4,W,173,1") << "\n";
        pid_t child[2];
        for (int k = 0; k < 2; ++k) {
            child[k] = ::fork();
            ASSERT_GE(child[k], 0);
            if (child[k] == 0) {
                std::ostringstream o, e;
                const int rc = nimbra::NimbraCliRun({"--home", home.string(), p.string()}, o, e);
                // The child writes its error stream to a file because the parent cannot see the
                // child's ostringstream. _exit then ends the child without running the test
                // framework's teardown.
                std::ofstream(home / ("err-" + std::to_string(k))) << e.str();
                ::_exit(rc);
            }
        }
        int codes[2];
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            ASSERT_EQ(::waitpid(child[k], &status, 0), child[k]);
            codes[k] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Exactly one of the two runs may succeed, and the loser must exit 1 with the same
        // "already exists" message a later run would give.
        ASSERT_EQ((codes[0] == 0) + (codes[1] == 0), 1) << codes[0] << " " << codes[1];
        std::ifstream loser(home / (codes[0] == 0 ? "err-1" : "err-0"));
        const std::string said((std::istreambuf_iterator<char>(loser)), std::istreambuf_iterator<char>());
        EXPECT_EQ(codes[codes[0] == 0 ? 1 : 0], 1);
        EXPECT_NE(said.find("already exists"), std::string::npos) << said;
        // The full size shows that the winner's file is complete rather than partly written.
        EXPECT_EQ(fs::file_size(home / ("Weather/North America/Canada/Ontario/" + city + ".wsw")), 70936u);
    }
    for (const auto& e : fs::directory_iterator(home / "Weather/North America/Canada/Ontario"))
        EXPECT_EQ(e.path().filename().string().find(".halvo-"), std::string::npos) << e.path();
}

TEST_F(NimbraCli, Usage) {
    std::ostringstream o, e;
    // No arguments and an unknown option are both usage errors (2), while --help succeeds and
    // prints the exit codes; a missing input file gives 3.
    EXPECT_EQ(nimbra::NimbraCliRun({}, o, e), 2);
    EXPECT_EQ(nimbra::NimbraCliRun({"--bogus"}, o, e), 2);
    EXPECT_EQ(nimbra::NimbraCliRun({"--help"}, o, e), 0);
    EXPECT_NE(o.str().find("Exit codes"), std::string::npos);
    EXPECT_EQ(nimbra::NimbraCliRun({"--home", home.string(), (home / "none.csv").string()}, o, e), 3);
}

}  // namespace
