#include "weather/weather_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "maker/file.h"
#include "weather/tests/weather_fixture.h"
#include "weather/weather_tree.h"

namespace fs = std::filesystem;

namespace {

// pi to double precision, as the decoder uses it.
const double kPi = 3.141592653589793;

std::vector<unsigned char> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(WeatherFile, WriteThenReadGivesTheSameBytes) {
    CScratchDir dir;
    auto w = MakeSyntheticWeather();
    w->days[364].hours[23] = {-2731, 32767, 32767, 12345};
    w->elevation = -28;
    std::memcpy(w->stationName + 90, "\x01\xff tail\0\0\0", 10);
    const fs::path p = dir.path / "a.wsw";
    std::string err;
    ASSERT_EQ(WriteWeatherFile(p.string(), *w, err), 0) << err;
    const auto bytes = ReadBytes(p);
    ASSERT_EQ(bytes.size(), kWeatherFileSize);
    std::vector<unsigned char> expect;
    EncodeWeatherFile(*w, expect);
    EXPECT_EQ(bytes, expect);
    // Layout spot checks: offsets of the header fields and of the last hour record.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 6158);
    EXPECT_EQ(std::memcmp(&bytes[2], "Toronto", 7), 0);
    EXPECT_EQ(std::memcmp(&bytes[102], "ONN 43 40\0", 10), 0);
    EXPECT_EQ(bytes[124], 0xe4);  // -28
    EXPECT_EQ(bytes[125], 0xff);
    EXPECT_EQ(bytes[126], 7);     // day 1 reflectance
    EXPECT_EQ(bytes[kWeatherFileSize - 2] | bytes[kWeatherFileSize - 1] << 8, 12345);

    auto back = std::make_unique<CWeatherFileData>();
    ASSERT_EQ(ReadWeatherFile(p.string(), *back, err), 0) << err;
    std::vector<unsigned char> again;
    EncodeWeatherFile(*back, again);
    EXPECT_EQ(again, expect);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

// The layout byte by byte, built without the encoder: every field at its offset, little-endian,
// the day records 194 bytes apart and the four hour values in the order dry bulb, humidity ratio,
// wind speed, irradiation.
TEST(WeatherFile, FieldsAtTheirOffsets) {
    std::vector<unsigned char> b(kWeatherFileSize, 0);
    auto put = [&](std::size_t at, int v) {
        b[at] = static_cast<unsigned char>(v & 0xff);
        b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
    };
    put(0, 0x1234);
    std::memcpy(&b[2], "Station", 7);
    b[101] = 'z';  // last byte of the name
    std::memcpy(&b[102], "ABS 12 34\0", 10);
    std::memcpy(&b[112], "W  79 24 end", 12);
    put(124, -7);
    for (int d = 0; d < kDaysPerYear; ++d) put(126 + 194 * d, d % 11);
    const std::size_t hour = 126 + 194 * 2 + 2 + 8 * 5;  // day 3, hour 5
    put(hour, -123);
    put(hour + 2, 4567);
    put(hour + 4, 89);
    put(hour + 6, 1011);
    put(kWeatherFileSize - 2, 222);  // day 365, hour 23, irradiation

    auto w = std::make_unique<CWeatherFileData>();
    std::string err;
    ASSERT_EQ(ParseWeatherFile(b.data(), b.size(), *w, "layout.wsw", err), 0) << err;
    EXPECT_EQ(w->stationCode, 0x1234);
    EXPECT_EQ(std::memcmp(w->stationName, "Station", 7), 0);
    EXPECT_EQ(w->stationName[99], 'z');
    EXPECT_EQ(std::memcmp(w->latitudeField, "ABS 12 34\0", 10), 0);
    EXPECT_EQ(std::memcmp(w->longitudeText, "W  79 24 end", 12), 0);
    EXPECT_EQ(w->elevation, -7);
    for (int d = 0; d < kDaysPerYear; ++d) ASSERT_EQ(w->days[d].groundReflectance, d % 11) << d;
    EXPECT_EQ(w->days[2].hours[5].dryBulb, -123);
    EXPECT_EQ(w->days[2].hours[5].humidityRatio, 4567);
    EXPECT_EQ(w->days[2].hours[5].windSpeed, 89);
    EXPECT_EQ(w->days[2].hours[5].globalHoriz, 1011);
    EXPECT_EQ(w->days[2].hours[4].globalHoriz, 0);
    EXPECT_EQ(w->days[364].hours[23].globalHoriz, 222);
    std::vector<unsigned char> again;
    EncodeWeatherFile(*w, again);
    EXPECT_EQ(again, b);
}

TEST(WeatherFile, FailedWriteKeepsThePreviousFile) {
    CScratchDir dir;
    auto w = MakeSyntheticWeather();
    const fs::path p = dir.path / "a.wsw";
    std::string err;
    ASSERT_EQ(WriteWeatherFile(p.string(), *w, err), 0);
    const auto before = ReadBytes(p);
    w->days[3].groundReflectance = 11;  // the reader would refuse it
    EXPECT_EQ(WriteWeatherFile(p.string(), *w, err), WEATHER_BAD_FIELD);
    EXPECT_NE(err.find("day 4"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(p), before);
    w->days[3].groundReflectance = 3;
    EXPECT_EQ(WriteWeatherFile((dir.path / "missing" / "b.wsw").string(), *w, err),
              WEATHER_CANNOT_WRITE);
    EXPECT_NE(err.find("b.wsw"), std::string::npos) << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

// Latitude fields: region code, hemisphere, blank, two-digit degrees, blank, two-digit minutes,
// terminator. 43 40' = 43.6667 deg = 0.762127 rad.
TEST(WeatherFile, LatitudeField) {
    const struct {
        const char field[11];
        bool ok;
        double latitude;
    } cases[] = {
        {"ONN 43 40", true, 0.7621271067},
        {"ONS 43 40", true, -0.7621271067},
        {"ONs 43 40", true, -0.7621271067},
        {"QLN  5  0", true, 5.0 * kPi / 180},
        {"XXN 90 00", true, kPi / 2},
        {"XXS 90 00", true, -kPi / 2},
        {"XXN 90 01", false, 0},
        {"XXN 95 00", false, 0},  // beyond 90 degrees would end the program in the solar routines
        {"XXN 89 99", false, 0},  // 89 + 99/60
        {"XXN 4x 00", false, 0},
        {"XXN    00", false, 0},
        {"XXN 43 -1", false, 0},
    };
    for (const auto& c : cases) {
        char field[kWeatherLatitudeFieldBytes];
        std::memcpy(field, c.field, sizeof field);
        double lat = 99;
        std::string err;
        EXPECT_EQ(WeatherLatitude(field, lat, err), c.ok) << c.field << " " << err;
        if (c.ok) EXPECT_NEAR(lat, c.latitude, 1e-10) << c.field;
        else EXPECT_NE(err.find(std::string("latitude field \"") + c.field), std::string::npos) << err;
    }
}

// New weather files go beside the program only when its folder is the user's own: writable and
// without the install rules' marker. Otherwise they go to the user's tree, whoever runs the program.
TEST(WeatherTree, NewFilesGoBesideTheProgramOnlyInTheUsersOwnFolder) {
    struct Case {
        const char* name;
        bool marker;
        bool writable;
        bool userTree;
    } const cases[] = {
        {"staged build folder", false, true, false},
        {"installed, writable", true, true, true},
        {"read-only folder", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchDir program, userData;
        setenv("HALVO_DATA", userData.path.c_str(), 1);
        fs::create_directories(program.path / "Weather/Japan");
        if (c.marker) std::ofstream(program.path / kFileInstalledTreeMarker) << "installed\n";
        if (!c.writable) {
            fs::permissions(program.path, fs::perms::owner_read | fs::perms::owner_exec);
            fs::permissions(program.path / "Weather/Japan", fs::perms::owner_read | fs::perms::owner_exec);
            if (::access(program.path.c_str(), W_OK) == 0) {  // the superuser writes anywhere
                fs::permissions(program.path, fs::perms::owner_all);
                continue;
            }
        }
        EXPECT_EQ(FILE_ProgramFolderIsUsers(program.path.string()), c.userTree ? 0 : 1);
        std::string host, error;
        bool inUserTree = false;
        ASSERT_TRUE(WeatherWriteFolder(program.path.string(), "\\Weather\\Japan", host, inUserTree, error)) << error;
        EXPECT_EQ(inUserTree, c.userTree);
        EXPECT_EQ(fs::path(host), c.userTree ? userData.path / "Weather/Japan" : program.path / "Weather/Japan");
        fs::permissions(program.path, fs::perms::owner_all);
        fs::permissions(program.path / "Weather/Japan", fs::perms::owner_all);
    }
    unsetenv("HALVO_DATA");
}
