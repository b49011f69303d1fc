/*
 * Tests `CreateWeatherFile`, which builds a weather file from monthly climate fields, together
 * with its humidity routine and the region tables. The `GeneratorTest` fixture gives each test a
 * program folder `home`, holding the shipped region folders, and a user data folder that
 * HALVO_DATA points to; both are deleted afterwards. `CScriptedMessenger` records every message
 * shown and hands out queued Yes/No answers, so tests check both the dialogue and the files.
 * `Toronto()` is a valid baseline that each case edits in one place. `Read` decodes the written
 * file back, and `FilesWritten` counts files under both roots to prove that refusals write
 * nothing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "maker/file.h"
#include "nimbra/generator.h"
#include "nimbra/regions.h"
#include "weather/weather_file.h"
#include "weather/weather_tree.h"

namespace fs = std::filesystem;
using nimbra::ECreate;
using nimbra::EGeneratorField;
using nimbra::CGeneratorFields;

namespace {

// A program folder of its own with the region folders of the shipped tree.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name make each folder unique. Removing it first clears anything
        // left by an aborted earlier run.
        home = fs::current_path() / ("home-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        user = fs::current_path() / ("user-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::remove_all(user);
        // The last argument, 1, overwrites any earlier value, so every test points the user tree
        // at its own folder.
        setenv("HALVO_DATA", user.c_str(), 1);
        for (const std::string& f : nimbra::AllRegionFolders()) {
            std::string p = f;
            // Region folders are given with backslashes. Turning them into '/' makes
            // `create_directories` build nested folders on POSIX hosts.
            for (char& c : p)
                if (c == '\\') c = '/';
            fs::create_directories(home / "Weather" / p);
        }
    }
    void TearDown() override {
        fs::remove_all(home);
        fs::remove_all(user);
    }

    // Radiation is the mean daily MJ/m² of each month, and index 0 of each array is unused. 43.67
    // × 60 = 2620.2, which is 43° 40'. 79.4 × 60 = 4764, which is 79° 24'. The elevation 173.4 is
    // stored as 173.
    static CGeneratorFields Toronto() {
        CGeneratorFields f;
        f.region = nimbra::kRegionCanada;
        f.subRegion = 3;  // Ontario
        f.city = "Toronto";
        f.latitude = 43.67;
        f.longitude = 79.4;
        f.elevation = 173.4;
        f.radiationSource = 2;
        const double mj[13] = {0, 5.7, 8.9, 12.6, 16.2, 19.8, 21.9, 21.7, 18.6, 14.0, 8.8, 5.3, 4.4};
        const double t[13] = {0, 0.0, 0.1, -1.0, 6.9, 13.3, 18.6, 21.5, 20.6, 16.0, 9.4, 3.7, -2.8};
        for (int m = 1; m <= 12; ++m) {
            f.radiation[m] = mj[m];
            f.temperature[m] = t[m];
            f.humidity[m] = 70;
            f.wind[m] = 4.25;
        }
        return f;
    }

    ECreate Create(const CGeneratorFields& f, std::string* stored = nullptr,
                   nimbra::CGeneratorFieldRef* failed = nullptr) {
        // `stored` receives the backslash path relative to the program folder. `failed` receives
        // the field, and the month, that a refusal names.
        return nimbra::CreateWeatherFile(f, home.string(), messages, stored, failed);
    }

    size_t FilesWritten() const {
        size_t n = 0;
        for (const fs::path& root : {home, user}) {
            // The user root is counted itself when it is a plain file, which is what
            // `RefusalsWriteNothing` plants.
            if (fs::is_regular_file(root)) ++n;
            if (fs::is_directory(root))
                for (const auto& e : fs::recursive_directory_iterator(root))
                    if (e.is_regular_file()) ++n;
        }
        return n;
    }

    std::unique_ptr<CWeatherFileData> Read(const std::string& stored) {
        auto d = std::make_unique<CWeatherFileData>();
        std::string error;
        // `stored` starts with a backslash and is appended directly to `home`. A failed read is
        // reported but still returns the empty data.
        EXPECT_EQ(ReadWeatherFile(home.string() + stored, *d, error), 0) << error;
        return d;
    }

    fs::path home, user;
    CScriptedMessenger messages;
};

TEST_F(GeneratorTest, TorontoFile) {
    std::string stored;
    ASSERT_EQ(Create(Toronto(), &stored), ECreate::Created);
    // The stored path always uses backslashes, whatever the host.
    EXPECT_EQ(stored, "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw");
    ASSERT_EQ(messages.shown.size(), 1u);
    // The confirmation says where the file went, as a path of this platform.
    EXPECT_EQ(messages.shown[0].text, "City: Toronto\nWas created successfully!\nIt is in the program's weather folder " +
                                          (home / "Weather/North America/Canada/Ontario").string() + ".");
    EXPECT_EQ(messages.shown[0].caption, "Weather File Created");

    const fs::path file = home / "Weather/North America/Canada/Ontario/Toronto.wsw";
    // Every weather file checked here has this fixed size.
    ASSERT_EQ(fs::file_size(file), 70936u);
    std::ifstream in(file, std::ios::binary);
    // The header's first 126 bytes are a two-byte station code, which is 0 here, and a name area
    // up to byte 102. Then come the 10-byte latitude field at 102, the 12-byte longitude field at
    // 112 and a little-endian 16-bit elevation at 124.
    char head[126];
    in.read(head, sizeof head);
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[1], 0);
    EXPECT_EQ(std::string(head + 2), "Toronto");
    // The 7-byte name is followed by zero bytes up to the latitude field.
    for (int i = 2 + 7; i < 102; ++i) ASSERT_EQ(head[i], 0);
    // "ON", "N", space, "43", space, "40", zero byte; "W", space, " 79", space, "24", zero byte.
    EXPECT_EQ(std::string(head + 102, 10), std::string("ONN 43 40\0", 10));
    EXPECT_EQ(std::string(head + 112, 12), std::string("W  79 24\0\0\0\0", 12));
    EXPECT_EQ(static_cast<unsigned char>(head[124]) | (static_cast<unsigned char>(head[125]) << 8), 173);

    auto d = Read(stored);
    // Ground reflectance: mean temperature 0 C in January gives 6 (snow), 0.1 C in February 2.
    EXPECT_EQ(d->days[0].groundReflectance, 6);
    EXPECT_EQ(d->days[31].groundReflectance, 2);
    EXPECT_EQ(d->days[59].groundReflectance, 6);
    EXPECT_EQ(d->days[200].groundReflectance, 2);
    double wh[13] = {};
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        const int days = kDaysInMonth[m];
        for (int k = 0; k < days; ++k, ++n)
            for (const CWeatherHour& h : d->days[n].hours) {
                EXPECT_EQ(h.windSpeed, 42);  // trunc(10 * 4.25)
                // The expected value comes from each hour's stored dry bulb at 70 %, with 0 as the
                // third argument, scaled by 1e6 and truncated to int16.
                EXPECT_EQ(h.humidityRatio,
                          static_cast<int16_t>(1e6 * nimbra::GeneratorHumidityRatio(h.dryBulb / 10.0, 70, 0)));
                wh[m] += h.globalHoriz / 3.6;
            }
        const double mj = Toronto().radiation[m];
        // Hourly kJ are truncated twice (Wh, then kJ): allow 3 % on the month.
        EXPECT_NEAR(wh[m] * 3600.0 / days / (mj * 1e6), 1.0, 0.03) << "month " << m;
    }
    // Typical day: coldest at hour 6, warmest at hour 15 (July).
    const CWeatherDay& july = d->days[195];
    const auto [lo, hi] = std::minmax_element(
        july.hours, july.hours + 24,
        [](const CWeatherHour& a, const CWeatherHour& b) { return a.dryBulb < b.dryBulb; });
    // (stored values are truncated to 0.1 C, so a neighbour may tie)
    EXPECT_EQ(july.hours[5].dryBulb, lo->dryBulb);
    EXPECT_EQ(july.hours[14].dryBulb, hi->dryBulb);
}

TEST_F(GeneratorTest, FieldCharacters) {
    struct Case {
        const char* what;
        int region, sub;
        const char* abbreviation;
        double latitude;
        bool south;
        const char* folder;
        const char* latitudeField;  // 10 bytes
    };
    // Each latitude field is a two-character code, the hemisphere letter, then degrees and minutes
    // at width 3. Iowa: 41.53 × 60 = 2491.8, giving 41° and 31.8', which rounds to 32. 48.85 gives
    // 48° 51', and 62.46 gives 62° 28'. A negative latitude gives S even when `south` is false,
    // and a one-letter abbreviation leaves a zero byte as its second character.
    const Case cases[] = {
        // 43.999: degrees 43, minutes 60, which the reader turns into 44 degrees.
        {"minutes round to 60", 1, 3, "", 43.999, false, "North America/Canada/Ontario", "ONN 43 60"},
        {"Iowa", 2, 16, "", 41.53, false, "North America/USA/West North Central", "IWN 41 32"},
        {"southern site", 9, 0, "", 33.9, true, "Australia", "AUS 33 54"},
        {"negative latitude is southern", 9, 0, "", -33.9, false, "Australia", "AUS 33 54"},
        {"country code from the abbreviation", 6, 0, "FRance", 48.85, false, "Europe", "FRN 48 51"},
        {"one-letter abbreviation", 7, 0, "E", 9.0, false, "Africa", "E\0N  9  0"},
        {"Northwest Territories folder of either case", 1, 9, "", 62.46, false,
         "North America/Canada/Nwt", "WTN 62 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeneratorFields f = Toronto();
        f.region = c.region;
        f.subRegion = c.sub;
        f.abbreviation = c.abbreviation;
        f.latitude = c.latitude;
        f.south = c.south;
        f.city = "Site";
        std::string stored;
        ASSERT_EQ(Create(f, &stored), ECreate::Created);
        ASSERT_TRUE(fs::exists(home / "Weather" / c.folder / "Site.wsw")) << stored;
        auto d = Read(stored);
        // Building the string with an explicit length of 9 keeps the embedded zero byte of the
        // one-letter case.
        EXPECT_EQ(std::string(d->latitudeField, 10), std::string(c.latitudeField, 9) + '\0');
        double lat = 0;
        std::string error;
        ASSERT_TRUE(WeatherLatitude(d->latitudeField, lat, error)) << error;
        // The expected value is rounded to whole minutes. For 43.999 that is 2640 / 60 = 44.0,
        // which proves the reader carries the 60 minutes into the degrees.
        const double deg = std::round(std::fabs(c.latitude) * 60) / 60;
        EXPECT_NEAR(lat * 180 / 3.14159265358979, (c.south || c.latitude < 0) ? -deg : deg, 1e-9);
        // The file is removed before the next case writes another "Site".
        fs::remove(home / "Weather" / c.folder / "Site.wsw");
    }
}

TEST_F(GeneratorTest, SouthernHemisphereSummerInJanuary) {
    CGeneratorFields f = Toronto();
    f.region = nimbra::kRegionAustralia;
    f.latitude = 33.9;
    f.south = true;
    f.radiationSource = 1;
    // Every month gets the same value, so only the season's sun geometry can make January differ
    // from July.
    for (int m = 1; m <= 12; ++m) f.radiation[m] = 0.5;
    std::string stored;
    ASSERT_EQ(Create(f, &stored), ECreate::Created);
    auto d = Read(stored);
    double jan = 0, jul = 0;
    for (int n = 0; n < 31; ++n)
        for (int h = 0; h < 24; ++h) {
            jan += d->days[n].hours[h].globalHoriz;
            // Days 181-211 are 1-31 July. At 33.9° S, January is summer.
            jul += d->days[181 + n].hours[h].globalHoriz;
        }
    EXPECT_GT(jan, 1.8 * jul);
}

TEST_F(GeneratorTest, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        void (*edit)(CGeneratorFields&);
        const char* message;
        ECreate result;
        EGeneratorField field;
        int month = 0;
    };
    // Each case changes one field of the valid baseline. The expected refusal names that field,
    // and the month where the field is monthly; `month` defaults to 0. The values at the limits
    // show the ranges: 99 city characters are allowed but 100 are not, and region 10 is already
    // off the list.
    const Case cases[] = {
        {"no radiation source", [](CGeneratorFields& f) { f.radiationSource = 0; },
         "Type of radiation data not chosen!", ECreate::Refused, EGeneratorField::RadiationSource},
        {"no region", [](CGeneratorFields& f) { f.region = 0; }, "No Region Selected", ECreate::Refused,
         EGeneratorField::Region},
        {"region out of the list", [](CGeneratorFields& f) { f.region = 10; }, "No Region Selected",
         ECreate::Refused, EGeneratorField::Region},
        {"Canada without province", [](CGeneratorFields& f) { f.subRegion = 0; }, "No Province Selected",
         ECreate::Refused, EGeneratorField::SubRegion},
        {"USA without state",
         [](CGeneratorFields& f) {
             f.region = 2;
             f.subRegion = 0;
         },
         "No State Selected", ECreate::Refused, EGeneratorField::SubRegion},
        {"Saskatchewan without city",
         [](CGeneratorFields& f) {
             f.subRegion = 5;
             f.city.clear();
         },
         "No Saskatchewan City Name Entered", ECreate::Refused, EGeneratorField::City},
        {"state without city",
         [](CGeneratorFields& f) {
             f.region = 2;
             f.subRegion = 16;
             f.city.clear();
         },
         "No State City Name Entered", ECreate::Refused, EGeneratorField::City},
        {"Europe without city",
         [](CGeneratorFields& f) {
             f.region = 6;
             f.city.clear();
         },
         "No European City Name Entered", ECreate::Refused, EGeneratorField::City},
        {"city name of 100 characters", [](CGeneratorFields& f) { f.city = std::string(100, 'x'); },
         "The City Name is too long (at most 99 characters).", ECreate::Refused, EGeneratorField::City},
        {"city name leaving its folder", [](CGeneratorFields& f) { f.city = "../../Escape"; },
         "The City Name cannot contain any of the characters \\ / : * ? \" < > |", ECreate::Refused,
         EGeneratorField::City},
        {"latitude", [](CGeneratorFields& f) { f.latitude = 90.5; },
         "Latitude: please enter a number between -90 and 90.", ECreate::Refused, EGeneratorField::Latitude},
        {"latitude not a number", [](CGeneratorFields& f) { f.latitude = std::nan(""); },
         "Latitude: please enter a number.", ECreate::Refused, EGeneratorField::Latitude},
        {"elevation", [](CGeneratorFields& f) { f.elevation = -1001; },
         "Elevation: please enter a number between -1000 and 8000.", ECreate::Refused, EGeneratorField::Elevation},
        {"temperature", [](CGeneratorFields& f) { f.temperature[7] = 80.5; },
         "Temperature, July: please enter a number between -80 and 80.", ECreate::Refused,
         EGeneratorField::Temperature, 7},
        {"relative humidity", [](CGeneratorFields& f) { f.humidity[2] = 100.1; },
         "Relative humidity, February: please enter a number between 0 and 100.", ECreate::Refused,
         EGeneratorField::Humidity, 2},
        {"wind", [](CGeneratorFields& f) { f.wind[12] = -0.1; },
         "Wind speed, December: please enter a number between 0 and 30.", ECreate::Refused, EGeneratorField::Wind,
         12},
        {"radiation not a number", [](CGeneratorFields& f) { f.radiation[4] = INFINITY; },
         "Solar radiation, April: please enter a number.", ECreate::Refused, EGeneratorField::Radiation, 4},
        {"no user folder for a missing region folder",
         [](CGeneratorFields& f) {
             f.region = 3;
             f.city = "Tokyo";
         },
         nullptr, ECreate::Failed, EGeneratorField::None},
    };
    // Without a Japan folder in the program tree, the file would go to the user tree. A plain file
    // standing at the user path makes that impossible too, so the last case must fail with a
    // message that names Japan.
    fs::remove_all(home / "Weather/Japan");
    std::ofstream(user.string()) << "not a folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        CGeneratorFields f = Toronto();
        c.edit(f);
        nimbra::CGeneratorFieldRef failed;
        EXPECT_EQ(Create(f, nullptr, &failed), c.result);
        EXPECT_EQ(failed.field, c.field);
        EXPECT_EQ(failed.month, c.month);
        // Exactly one message is shown: the refusal, with no confirmation after it.
        ASSERT_EQ(messages.shown.size(), 1u);  // no confirmation follows
        if (c.message) {
            EXPECT_EQ(messages.shown[0].text, c.message);
        } else {
            EXPECT_NE(messages.shown[0].text.find("Japan"), std::string::npos) << messages.shown[0].text;
        }
        EXPECT_EQ(messages.shown[0].caption, "Nimbra");
        // The one file counted is the plain file planted at the user path.
        EXPECT_EQ(FilesWritten(), 1u);  // the file standing in the user folder's place
    }
}

// An existing file of the tree is replaced only on Yes; No leaves it byte for byte.
TEST_F(GeneratorTest, ReplacingAFileAsksFirst) {
    ASSERT_EQ(Create(Toronto()), ECreate::Created);
    const fs::path file = home / "Weather/North America/Canada/Ontario/Toronto.wsw";
    std::ifstream in(file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    CGeneratorFields warmer = Toronto();
    // "TORONTO" matches the existing "Toronto.wsw" without regard to case, so the question is
    // asked even on case-sensitive hosts.
    warmer.city = "TORONTO";  // the same file on a name that ignores letter case
    for (double& t : warmer.temperature) t += 5;
    messages.shown.clear();
    // Answers are consumed in the order they are queued.
    messages.SetNextAnswer(MsgAnswer::No);
    EXPECT_EQ(Create(warmer), ECreate::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "A weather file for \"TORONTO\" already exists in " +
                                          (home / "Weather/North America/Canada/Ontario").string() + ". Replace it?");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);

    messages.shown.clear();
    messages.SetNextAnswer(MsgAnswer::Yes);
    EXPECT_EQ(Create(warmer), ECreate::Created);
    EXPECT_EQ(messages.shown.back().caption, "Weather File Created");
    // There is still one file, so Yes overwrote the existing name rather than adding a second
    // file.
    EXPECT_EQ(FilesWritten(), 1u);
    std::ifstream replaced(file, std::ios::binary);
    EXPECT_NE(std::string((std::istreambuf_iterator<char>(replaced)), std::istreambuf_iterator<char>()), before);
}

// A region folder the program folder cannot give (an installed, read-only program folder, or one
// missing) sends the file to the user's tree, with the folder lists beside it; stored paths, reading
// and listing then find it there.
TEST_F(GeneratorTest, UserTreeWhenTheProgramFolderCannotTakeTheFile) {
    fs::remove_all(home / "Weather/Japan");
    // This folder list file is expected to appear in the user tree beside the new file.
    std::ofstream(home / "Weather/DIR.DIR") << "list";
    // With HALVO_HOME set, `FILE_ProgramPath` resolves stored paths against this program folder.
    setenv("HALVO_HOME", home.c_str(), 1);
    CGeneratorFields f = Toronto();
    f.region = 3;
    f.city = "Tokyo";
    std::string stored, host;
    // `host` receives the real path on this host, which here is under the user tree.
    ASSERT_EQ(nimbra::CreateWeatherFile(f, home.string(), messages, &stored, nullptr, &host),
              ECreate::Created);
    EXPECT_EQ(stored, "\\Weather\\Japan\\Tokyo.wsw");
    EXPECT_EQ(fs::path(host), user / "Weather/Japan/Tokyo.wsw");
    EXPECT_EQ(fs::file_size(user / "Weather/Japan/Tokyo.wsw"), 70936u);
    EXPECT_TRUE(fs::exists(user / "Weather/DIR.DIR"));
    EXPECT_EQ(messages.shown.back().text, "City: Tokyo\nWas created successfully!\nIt is in your weather folder " +
                                              (user / "Weather/Japan").string() +
                                              " (the program's own folder is installed or cannot be "
                                              "written, so it is never written into).");
    // The stored path stays in program-tree form yet resolves to the user's file.
    EXPECT_EQ(FILE_ProgramPath(stored), host);

    // The user's file of a shipped name hides the shipped one in the listing and in resolution.
    fs::create_directories(home / "Weather/Japan");
    std::ofstream(home / "Weather/Japan/Osaka.wsw") << "shipped";
    // "tokyo.WSW" collides with the user's "Tokyo.wsw" without regard to case and is hidden by it.
    // "readme.txt" is not a weather file and is left out of the listing.
    std::ofstream(home / "Weather/Japan/tokyo.WSW") << "shipped";
    std::ofstream(home / "Weather/Japan/readme.txt") << "not weather";
    const auto entries = ListWeatherFolder("\\Weather\\Japan");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Osaka.wsw");
    EXPECT_FALSE(entries[0].user);
    EXPECT_EQ(entries[1].name, "Tokyo.wsw");
    EXPECT_TRUE(entries[1].user);
    // Resolution also ignores case: "TOKYO.wsw" finds the user's file.
    EXPECT_EQ(FILE_ProgramPath("\\Weather\\Japan\\TOKYO.wsw"), host);
    EXPECT_EQ(FILE_ProgramPath("\\Weather\\Japan\\Osaka.wsw"), (home / "Weather/Japan/Osaka.wsw").string());
    // Reset so that later tests resolve paths without this program folder.
    unsetenv("HALVO_HOME");
}

TEST(GeneratorHumidity, Routine) {
    // t = 20 C, 50 %: pws = 2.3388 kPa (Hyland-Wexler), pw = 1.1694 kPa,
    // W = 0.62198 * 1.1694 / (101.315 - 1.1694) = 0.0072627.
    struct Case {
        double t, rh, z, w, tol;
    };
    // Out-of-range input returns a negative code instead of a ratio. A third argument of -1 or
    // 8853.6 gives -1, a temperature beyond ±120 °C gives -2, and a humidity outside 0-100 % gives
    // -3. These codes are compared exactly.
    const Case cases[] = {
        {20, 50, 0, 0.0072627, 2e-7},
        {-10, 100, 0, 0.62198 * 0.25990 / (101.315 - 0.25990), 2e-6},  // ice branch
        {20, 50, -1, -1, 0},
        {20, 50, 8853.6, -1, 0},
        {-120.1, 50, 0, -2, 0},
        {120.1, 50, 0, -2, 0},
        {20, -0.1, 0, -3, 0},
        {20, 100.1, 0, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(nimbra::GeneratorHumidityRatio(c.t, c.rh, c.z), c.w, c.tol) << c.t << " " << c.rh << " " << c.z;
}

TEST_F(GeneratorTest, HumidityAboveTheFieldIsLimited) {
    CGeneratorFields f = Toronto();
    // At 60 °C and 100 % the ratio, scaled by 1e6, exceeds the int16 range. The stored value stops
    // at 32767, the int16 maximum.
    for (int m = 1; m <= 12; ++m) {
        f.temperature[m] = 60;
        f.humidity[m] = 100;
    }
    std::string stored;
    ASSERT_EQ(Create(f, &stored), ECreate::Created);
    auto d = Read(stored);
    // Day 100 at hour 13.
    EXPECT_EQ(d->days[100].hours[12].humidityRatio, 32767);
}

TEST(RegionTables, Lists) {
    EXPECT_EQ(nimbra::States().size(), 52u);
    EXPECT_EQ(nimbra::Provinces().size(), 10u);
    // Index 16 is the subRegion 16 used for Iowa in `FieldCharacters`.
    EXPECT_STREQ(nimbra::States()[16].listText, "Iowa");
    EXPECT_STREQ(nimbra::States()[16].code, "IW");
    // In "00206Canada,03USA,", the leading 002 matches the two names, and 06 and 03 match their
    // lengths.
    EXPECT_EQ(nimbra::FolderList({"Canada", "USA"}), "00206Canada,03USA,");
}

}  // namespace

// The header keeps the city as the platform's files hold texts (Windows-1252); the file name is the
// host's. A city the code page cannot hold is refused naming the field, and nothing is written.
TEST_F(GeneratorTest, CityIsStoredInWindows1252) {
    CGeneratorFields f = Toronto();
    f.city = "Montr\xC3\xA9" "al";
    std::string stored;
    ASSERT_EQ(Create(f, &stored), ECreate::Created);
    // The host file name keeps the city as given, while the header holds it converted to
    // Windows-1252.
    EXPECT_TRUE(fs::exists(home / "Weather" / "North America" / "Canada" / "Ontario" / "Montr\xC3\xA9" "al.wsw"));
    EXPECT_EQ(std::string(Read(stored)->stationName), "Montr\xE9" "al");

    messages.shown.clear();
    // The count is taken before the refused attempt to show that it adds no file.
    const std::size_t before = FilesWritten();
    f.city = "Gda\xC5\x84sk";
    nimbra::CGeneratorFieldRef failed;
    EXPECT_EQ(Create(f, nullptr, &failed), ECreate::Refused);
    EXPECT_EQ(failed.field, nimbra::EGeneratorField::City);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message quotes the first character that cannot be stored, as its UTF-8 bytes.
    EXPECT_EQ(messages.shown[0].text, "City: the character \"\xC5\x84\" cannot be stored (Windows-1252 characters only).");
    EXPECT_EQ(FilesWritten(), before);
}

// A month without sun or with a humidity of 0 or 100 % is asked about before anything is written:
// Yes writes the file, No writes nothing and names the month's field.
TEST_F(GeneratorTest, OddMonthsAreAskedAbout) {
    struct Case {
        const char* what;
        void (*edit)(CGeneratorFields&);
        const char* question;
        EGeneratorField field;
        int month;
    };
    const Case cases[] = {
        {"no sun in December", [](CGeneratorFields& f) { f.radiation[12] = 0; },
         "Month December has no solar radiation. Write the weather file anyway?", EGeneratorField::Radiation, 12},
        {"dry March", [](CGeneratorFields& f) { f.humidity[3] = 0; },
         "Month March has a relative humidity of 0 %. Write the weather file anyway?", EGeneratorField::Humidity, 3},
        {"saturated June", [](CGeneratorFields& f) { f.humidity[6] = 100; },
         "Month June has a relative humidity of 100 %. Write the weather file anyway?", EGeneratorField::Humidity,
         6},
    };
    const fs::path file = home / "Weather/North America/Canada/Ontario/Toronto.wsw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first means no replace question comes before the month's own question.
        fs::remove(file);
        CGeneratorFields f = Toronto();
        c.edit(f);
        messages.shown.clear();
        messages.SetNextAnswer(MsgAnswer::No);
        nimbra::CGeneratorFieldRef failed;
        EXPECT_EQ(Create(f, nullptr, &failed), ECreate::Refused);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.question);
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(failed.field, c.field);
        EXPECT_EQ(failed.month, c.month);
        // A No on the month's question leaves no file behind.
        EXPECT_FALSE(fs::exists(file));

        messages.shown.clear();
        messages.SetNextAnswer(MsgAnswer::Yes);
        EXPECT_EQ(Create(f), ECreate::Created);
        // A Yes leads to two messages: the question, then the confirmation.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].caption, "Weather File Created");
        EXPECT_EQ(fs::file_size(file), 70936u);
    }
    // Every odd month is its own question; the first No stops at it.
    CGeneratorFields f = Toronto();
    f.radiation[1] = f.radiation[2] = 0;
    fs::remove(file);
    messages.shown.clear();
    // January is asked first and answered Yes; February's question then gets No. The refusal
    // therefore names month 2 after two questions.
    messages.SetNextAnswer(MsgAnswer::Yes);
    messages.SetNextAnswer(MsgAnswer::No);
    nimbra::CGeneratorFieldRef failed;
    EXPECT_EQ(Create(f, nullptr, &failed), ECreate::Refused);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(failed.month, 2);
    EXPECT_FALSE(fs::exists(file));
}
