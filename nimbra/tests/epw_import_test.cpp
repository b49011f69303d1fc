/*
 * Tests the EPW importer by reading one fixture file, editing copies of its lines and
 * comma-separated fields, and checking what `ImportEpw` returns. It checks the decoded
 * `CWeatherFileData`, the warnings and the exact error text. The helpers form one path: `Fixture`
 * gives the cached text, `Lines` splits it, `SetField` edits one field, `Join` rebuilds the text
 * and `Import` runs the importer into a fresh `CImport`. Every test edits its own vector of lines,
 * so the cached fixture text is never changed between tests. The equation of time and the
 * `import-epw` command of `NimbraCliRun` are checked at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "weather/weather_file.h"
#include "nimbra/cli.h"
#include "nimbra/epw_import.h"

namespace fs = std::filesystem;

namespace {

// Regina CWEC 2016 with the columns the importer reads (the others set to 0); its snow column
// holds the 0/1 "snow on the ground" flags of CWEC files.
const std::string& Fixture() {
    // The lambda runs once and the static keeps its result for every later call. Binary mode keeps
    // the bytes as they are in the file, with no newline translation.
    static const std::string text = [] {
        std::ifstream in(std::string(HALVO_TEST_SOURCE_DIR) + "/tests/data/regina_cwec2016.epw",
                         std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

// Splits only on '\n', so a carriage return would stay at the end of a line. A final newline
// yields no empty last element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Puts a newline after every line, the last one included, so `Join(Lines(t))` gives back `t` when
// `t` ends in a newline.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// There is no quoting: every comma splits. A trailing empty field after a final comma is dropped
// by `getline`, but empty fields in the middle are kept.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string x; std::getline(in, x, ',');) f.push_back(x);
    return f;
}

// `index` is zero-based and is not range-checked. For example, `SetField("a,b,c", 1, "x")` gives
// "a,x,c", and field 6 is the dry bulb that error messages call field 7.
std::string SetField(const std::string& line, int index, const std::string& value) {
    auto f = Fields(line);
    f[index] = value;
    std::string s;
    for (size_t i = 0; i < f.size(); ++i) s += (i ? "," : "") + f[i];
    return s;
}

// `data` is heap-allocated so that a `CImport` can be returned by value, and
// `LeapYearDropsTheTwentyNinth` compares the pointed-to objects with `memcmp`.
struct CImport {
    int rc = -1;
    std::unique_ptr<CWeatherFileData> data = std::make_unique<CWeatherFileData>();
    std::vector<std::string> warnings;
    std::string error;
};

// The fixed name "regina.epw" is the prefix of every error message that
// `MalformedFilesNameTheLine` expects.
CImport Import(const std::string& text, nimbra::CEpwImportOptions options = {}) {
    CImport r;
    r.rc = nimbra::ImportEpw(text, "regina.epw", options, *r.data, r.warnings, r.error);
    return r;
}

constexpr size_t kFirstRow = 8;  // index of the first data line

TEST(EpwImport, MonthlyRadiationMatchesTheEpw) {
    // Monthly mean daily global horizontal radiation of the EPW, from its own rows.
    const auto lines = Lines(Fixture());
    // Indexed by month 1-12 from field 1, with index 0 unused. Field 13 is the hourly global
    // horizontal radiation in Wh.
    double epw[13] = {};
    for (size_t i = kFirstRow; i < lines.size(); ++i) {
        const auto f = Fields(lines[i]);
        epw[std::stoi(f[1])] += std::stod(f[13]);
    }
    const CImport r = Import(Fixture());
    ASSERT_EQ(r.rc, 0) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        double wh = 0;
        // `n` runs through the 365 days of the output in month order. Dividing kJ by 3.6 gives Wh,
        // because 1 Wh is 3.6 kJ.
        for (int d = 0; d < kDaysInMonth[m]; ++d, ++n)
            for (const CWeatherHour& h : r.data->days[n].hours) wh += h.globalHoriz / 3.6;
        const double want = epw[m] / kDaysInMonth[m], got = wh / kDaysInMonth[m];
        // The tolerance is 1 % of the monthly mean or 2 Wh, whichever is larger. A mean of 150 Wh
        // gets 2, and one of 3000 Wh gets 30.
        EXPECT_NEAR(got, want, std::max(0.01 * want, 2.0)) << "month " << m;
    }
}

TEST(EpwImport, HeaderAndHourlyValues) {
    nimbra::CEpwImportOptions options;
    const CImport r = Import(Fixture(), options);
    ASSERT_EQ(r.rc, 0) << r.error;
    const CWeatherFileData& d = *r.data;
    EXPECT_EQ(d.stationCode, 1);
    EXPECT_EQ(std::string(d.stationName), "Regina Intl AP");
    // 50.4333 N: 50 degrees 26 minutes; 104.6667 W: 104 degrees 40 minutes; 577.6 m.
    EXPECT_EQ(std::string(d.latitudeField, 10), std::string("SKN 50 26\0", 10));
    // 104.6667 × 60 = 6280 minutes, which is 104° 40'. The 12-byte field is padded with zero
    // bytes.
    EXPECT_EQ(std::string(d.longitudeText, 12), std::string("W 104 40\0\0\0\0", 12));
    EXPECT_EQ(d.elevation, 578);

    // CWEC snow flags: 6 on days with snow on the ground, 2 otherwise.
    EXPECT_EQ(d.days[10].groundReflectance, 6);
    EXPECT_EQ(d.days[190].groundReflectance, 2);

    // Regina lies 14.67 degrees west of its zone meridian: solar time runs about an hour behind
    // standard time, so a solar hour ends near the end of the standard hour after it. The mean
    // over the year is kept, and the July noon hours are the EPW hours about an hour later.
    const auto lines = Lines(Fixture());
    double tEpw = 0, tOut = 0;
    // Field 6 is the dry bulb in °C. Shifting hours to solar time only moves values between hours,
    // so the yearly mean must survive within 0.02 °C.
    for (size_t i = kFirstRow; i < lines.size(); ++i) tEpw += std::stod(Fields(lines[i])[6]);
    for (const CWeatherDay& day : d.days)
        for (const CWeatherHour& h : day.hours) tOut += h.dryBulb / 10.0;
    EXPECT_NEAR(tOut / 8760, tEpw / 8760, 0.02);
    // Humidity ratio from dew point and station pressure (1 Jan hour 1: -31.9 C, 96290 Pa gives
    // about 0.000196 kg/kg); all values in a plausible range.
    for (const CWeatherDay& day : d.days)
        for (const CWeatherHour& h : day.hours) {
            // The humidity ratio is stored × 1e6, so these bounds mean 0.00005-0.025 kg/kg. The 1
            // January example of 0.000196 is stored as 196.
            ASSERT_GT(h.humidityRatio, 50);
            ASSERT_LT(h.humidityRatio, 25000);
            ASSERT_GE(h.windSpeed, 0);
        }

    // Options given by the caller replace the name and station code read from the LOCATION line.
    options.stationName = "Regina";
    options.regionCode = "SK";
    options.stationCode = 11;
    const CImport named = Import(Fixture(), options);
    EXPECT_EQ(named.data->stationCode, 11);
    EXPECT_EQ(std::string(named.data->stationName), "Regina");
}

// A byte-order mark before the LOCATION line changes nothing.
TEST(EpwImport, ByteOrderMarkIsSkipped) {
    nimbra::CEpwImportOptions options;
    const CImport plain = Import(Fixture(), options);
    // These three bytes are the UTF-8 byte-order mark.
    const CImport marked = Import("\xEF\xBB\xBF" + Fixture(), options);
    ASSERT_EQ(marked.rc, 0) << marked.error;
    EXPECT_EQ(std::string(marked.data->stationName), std::string(plain.data->stationName));
    std::vector<unsigned char> a, b;
    // Comparing the encoded bytes proves every field equal, not just the station name.
    EncodeWeatherFile(*plain.data, a);
    EncodeWeatherFile(*marked.data, b);
    EXPECT_EQ(a, b);
}

TEST(EpwImport, LeapYearDropsTheTwentyNinth) {
    auto lines = Lines(Fixture());
    // Insert a 29 February after 28 February hour 24 (day 59).
    const size_t after = kFirstRow + 59 * 24;
    std::vector<std::string> leap;
    for (int h = 1; h <= 24; ++h) {
        // Each new row copies the matching hour of 28 February and sets day field 2 to 29. The dry
        // bulb of 55.5 makes any row that leaked into the output change the data.
        std::string row = SetField(lines[after - 24 + h - 1], 2, "29");
        leap.push_back(SetField(row, 6, "55.5"));
    }
    lines.insert(lines.begin() + after, leap.begin(), leap.end());
    const CImport r = Import(Join(lines));
    ASSERT_EQ(r.rc, 0) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("29 February dropped (24 rows)"), std::string::npos) << r.warnings[0];
    const CImport plain = Import(Fixture());
    // A byte compare of the whole struct shows the 29th leaves no trace at all.
    EXPECT_EQ(std::memcmp(r.data.get(), plain.data.get(), sizeof(CWeatherFileData)), 0);
}

TEST(EpwImport, MissingValuesAreInterpolated) {
    auto lines = Lines(Fixture());
    // 10 July, hours 11-13: dry bulb and GHI missing, wind missing at hour 12.
    const size_t row = kFirstRow + (190 * 24) + 10;
    for (size_t i = row; i < row + 3; ++i) {
        // 99.9 and 9999 are the missing-value markers for dry bulb and radiation, and 999 in field
        // 21 is the one for wind. That gives 3 + 3 + 1 = 7 filled values.
        lines[i] = SetField(lines[i], 6, "99.9");
        lines[i] = SetField(lines[i], 13, "9999");
    }
    lines[row + 1] = SetField(lines[row + 1], 21, "999");
    const CImport r = Import(Join(lines));
    ASSERT_EQ(r.rc, 0) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("7 missing values filled by interpolation"), std::string::npos)
        << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("dry bulb temperature 3"), std::string::npos);
    // Had the markers been taken as data, they would store as 999 °C or about 36000 kJ. These
    // bounds show they were not.
    for (const CWeatherHour& h : r.data->days[190].hours) {
        EXPECT_LT(h.dryBulb, 450);
        EXPECT_LT(h.globalHoriz, 4000);
    }
}

TEST(EpwImport, SnowRules) {
    struct Case {
        const char* what;
        const char* depth;  // every row's snow depth
        int january, july;
    };
    // Without snow data the month's mean temperature decides: Regina's January is below 0 C.
    const Case cases[] = {{"all zero (TMY3)", "0", 6, 2},
                          {"missing (SWERA 899)", "899", 6, 2},
                          {"snow all year", "15", 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = Lines(Fixture());
        // Field 30 is the snow depth. 0 and 899 both count as having no snow data, so the monthly
        // mean temperature decides; 15 on every row means snow all year.
        for (size_t i = kFirstRow; i < lines.size(); ++i) lines[i] = SetField(lines[i], 30, c.depth);
        const CImport r = Import(Join(lines));
        ASSERT_EQ(r.rc, 0) << r.error;
        // Day 15 is 16 January and day 196 is 16 July.
        EXPECT_EQ(r.data->days[15].groundReflectance, c.january);
        EXPECT_EQ(r.data->days[196].groundReflectance, c.july);
    }
}

TEST(EpwImport, NegativeElevationIsZero) {
    auto lines = Lines(Fixture());
    // Field 9 of LOCATION is the elevation. The warning quotes the original text "-28.0".
    lines[0] = SetField(lines[0], 9, "-28.0");
    const CImport r = Import(Join(lines));
    ASSERT_EQ(r.rc, 0) << r.error;
    EXPECT_EQ(r.data->elevation, 0);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("elevation -28.0 m written as 0 m"), std::string::npos);
}

TEST(EpwImport, MalformedFilesNameTheLine) {
    struct Case {
        const char* what;
        void (*edit)(std::vector<std::string>&);
        const char* message;
    };
    const Case cases[] = {
        {"field count", [](std::vector<std::string>& l) { l[19] = l[19].substr(0, l[19].rfind(',')); },
         "regina.epw, line 20: 34 fields, 35 expected."},
        {"not a number", [](std::vector<std::string>& l) { l[30] = SetField(l[30], 6, "abc"); },
         "regina.epw, line 31, field 7 (dry bulb temperature): \"abc\" is not a number."},
        {"bad month", [](std::vector<std::string>& l) { l[40] = SetField(l[40], 1, "13"); },
         "regina.epw, line 41, field 2 (month): \"13\" is not a month 1-12."},
        {"too few rows", [](std::vector<std::string>& l) { l.resize(l.size() - 30); },
         "regina.epw: too few rows: 8730 hourly rows of a 365-day year (8760 needed); the first "
         "missing is 12/30 hour 19."},
        {"duplicate row", [](std::vector<std::string>& l) { l[9] = l[8]; },
         "regina.epw, line 10: a second row for 1/1 hour 1 (the first is line 9)."},
        {"no data periods", [](std::vector<std::string>& l) { l[7] = "COMMENTS 3"; },
         "regina.epw: no DATA PERIODS line; this is not an EPW weather file."},
        {"bad latitude", [](std::vector<std::string>& l) { l[0] = SetField(l[0], 6, "95"); },
         "regina.epw, line 1, field 7 (latitude): \"95\" is not a valid latitude."},
        {"not an EPW", [](std::vector<std::string>& l) { l = {"hello", "world"}; },
         "regina.epw: no LOCATION line; this is not an EPW weather file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = Lines(Fixture());
        c.edit(lines);
        const CImport r = Import(Join(lines));
        // Every case must fail with the same code and the exact message.
        EXPECT_EQ(r.rc, nimbra::kEpwMalformed);
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(EpwImport, EquationOfTime) {
    // Spencer (1971); extremes near 11 February (about -14.2 min) and 3 November (+16.4 min).
    EXPECT_NEAR(nimbra::EquationOfTime(42), -14.2, 0.4);
    EXPECT_NEAR(nimbra::EquationOfTime(307), 16.4, 0.4);
}

TEST(EpwImport, Command) {
    // The process id in the folder name keeps concurrent runs apart.
    const fs::path dir = fs::current_path() / ("cmd-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string in = std::string(HALVO_TEST_SOURCE_DIR) + "/tests/data/regina_cwec2016.epw";
    const std::string out = (dir / "Regina.wsw").string();
    std::ostringstream o, e;
    const std::vector<std::string> args = {"import-epw", in, "-o", out, "--name", "Regina",
                                           "--region", "SK", "--code", "11"};
    EXPECT_EQ(nimbra::NimbraCliRun(args, o, e), 0) << e.str();
    EXPECT_EQ(fs::file_size(out), 70936u);
    CWeatherFileData d;
    std::string error;
    ASSERT_EQ(ReadWeatherFile(out, d, error), 0) << error;
    EXPECT_EQ(d.stationCode, 11);

    struct Case {
        std::vector<std::string> args;
        int rc;
    };
    // Argument errors return 2: a missing -o, a name of 100 characters, a flag without its value,
    // an unknown flag, a three-letter region or a non-numeric code. An unreadable input returns 3,
    // an output folder that does not exist returns 1, and --help returns 0.
    const Case cases[] = {{{in}, 2},
                          {{in, "-o", out, "--name", std::string(100, 'n')}, 2},
                          {{in, "-o"}, 2},
                          {{in, "-o", out, "--bogus"}, 2},
                          {{in, "-o", out, "--region", "SKX"}, 2},
                          {{in, "-o", out, "--code", "x"}, 2},
                          {{(dir / "none.epw").string(), "-o", out}, 3},
                          {{in, "-o", (dir / "no-such-folder" / "x.wsw").string()}, 1},
                          {{"--help"}, 0}};
    for (const Case& c : cases) {
        std::ostringstream o2, e2;
        std::vector<std::string> args = {"import-epw"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Printing the last argument identifies which case failed.
        EXPECT_EQ(nimbra::NimbraCliRun(args, o2, e2), c.rc) << c.args.back();
    }
    fs::remove_all(dir);
}

}  // namespace

// Weather files hold their texts in Windows-1252: a LOCATION line's station becomes those bytes,
// with "?" and a warning for what the code page cannot hold; a name given on the command line
// that cannot be held is refused before anything is read.
TEST(EpwImport, StationNamesAreStoredInWindows1252) {
    struct Case { const char* station; const char* stored; bool warned; };
    const Case cases[] = {
        {"Montr\xC3\xA9" "al", "Montr\xE9" "al", false},
        {"Gda\xC5\x84sk", "Gda?sk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string text = Fixture();
        // The name is replaced in the LOCATION line text itself, so it passes through the
        // importer's own conversion.
        const std::size_t at = text.find("Regina Intl AP");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen("Regina Intl AP"), c.station);
        const CImport r = Import(text);
        ASSERT_EQ(r.rc, 0) << r.error;
        EXPECT_EQ(std::string(r.data->stationName), c.stored);
        bool warned = false;
        // Any warning that mentions the station name counts.
        for (const std::string& w : r.warnings) warned = warned || w.find("station name") != std::string::npos;
        EXPECT_EQ(warned, c.warned);
    }
    nimbra::CEpwImportOptions options;
    // A name from the options is converted to Windows-1252 in the same way.
    options.stationName = "Montr\xC3\xA9" "al";
    const CImport named = Import(Fixture(), options);
    ASSERT_EQ(named.rc, 0) << named.error;
    EXPECT_EQ(std::string(named.data->stationName), "Montr\xE9" "al");
    options.stationName = "\xC5\x81\xC3\xB3" "d\xC5\xBA";
    std::string error;
    // A name that cannot be held is refused by the option check before any import. The message
    // quotes the first such character as its UTF-8 bytes.
    EXPECT_FALSE(nimbra::CheckEpwImportOptions(options, error));
    EXPECT_EQ(error, "the station name has a character a weather file cannot hold, \"\xC5\x81\" (Windows-1252 "
                     "characters only).");
}
