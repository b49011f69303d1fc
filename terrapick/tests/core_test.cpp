/*
 * Tests of the picker's core: the navigation loop and its tables, folder list parsing, city
 * tables, listing and choosing city files, and the map layouts. File tests use the PickerFolders
 * fixture's home and user trees and its Region and WriteStation helpers. Others read the staged
 * program folder or the committed map images through HALVO_TEST_STAGE_DIR and
 * HALVO_TEST_SOURCE_DIR. One test checks that a file the nimbra generator made is listed and read
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <cstdlib>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "maker/file.h"
#include "maker/messages.h"
#include "nimbra/generator.h"
#include "nimbra/regions.h"
#include "pictures/bmp_reader.h"
#include "terrapick/core/city_list.h"
#include "terrapick/core/city_tables.h"
#include "terrapick/core/folder_list.h"
#include "terrapick/core/map_layout.h"
#include "terrapick/core/navigation.h"
#include "terrapick/tests/picker_fixture.h"
#include "weather/weather_file.h"

using namespace terrapick;
using terrapick_test::PickerFolders;

namespace {

// Drops the top byte of a pixel so colours compare by red, green and blue alone.
std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFF; }

TEST(Navigation, LoopFollowsDialogsUntilAStateOutsideTheTable) {
    std::vector<int> opened;
    // The script is indexed by the number of dialogs opened so far. The world ends with next 0
    // (Canada), Canada with 3000 (Ontario), and Ontario with kStateChosen, which no table entry
    // has, so the loop stops.
    std::vector<CDialogEnd> script = {{false, 0}, {false, 3000}, {false, kStateChosen}};
    std::string result = "stale";
    const int rc = RunNavigation(
        kStateWorld,
        [&](const CNavState& s, std::string& r) {
            opened.push_back(s.state);
            if (s.state == 3000) r = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";
            return script[opened.size() - 1];
        },
        result);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(opened, (std::vector<int>{100000, 0, 3000}));
    EXPECT_EQ(result, "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw");

    // Cancelling after a city set the result still returns nothing.
    result.clear();
    EXPECT_EQ(RunNavigation(
                  3000,
                  [](const CNavState&, std::string& r) {
                      r = "x";
                      return CDialogEnd{true, 0};
                  },
                  result),
              -1);
    EXPECT_EQ(result, "");

    // A start outside the table shows nothing; a dialog leading out of it ends without a choice.
    int shown = 0;
    auto count = [&](const CNavState&, std::string&) {
        ++shown;
        return CDialogEnd{false, kStateNone};
    };
    // 12345 is in no table entry, so no dialog runs. 20000 runs the USA dialog once, and its
    // kStateNone then ends the loop.
    EXPECT_EQ(RunNavigation(12345, count, result), 0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(RunNavigation(20000, count, result), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, "");
}

TEST(Navigation, TableAndNames) {
    // 29 states, each with its own image that has a layout, and every stored folder under
    // \Weather.
    EXPECT_EQ(NavStates().size(), 29u);
    std::set<std::string> images;
    for (const CNavState& s : NavStates()) {
        images.insert(s.image);
        // rfind from position 0 can only match at the start, so comparing with 0 tests for a
        // prefix.
        EXPECT_EQ(std::string(s.folder).rfind("\\Weather", 0), 0u) << s.state;
        EXPECT_NE(FindMapLayout(s.image), nullptr) << s.image;
    }
    EXPECT_EQ(images.size(), 29u);
    EXPECT_STREQ(FindState(61000)->title, "Select the Asian city");
    EXPECT_STREQ(FindState(27000)->image, "SOUTH_ATLANTIC.BMP");
    EXPECT_STREQ(FindState(5000)->folder, "\\Weather\\North America\\Canada\\Nwt");

    EXPECT_EQ(MapBackState(kStateWorld, 1), std::nullopt);
    EXPECT_EQ(MapBackState(kStateNorthAmerica, 1), kStateWorld);
    EXPECT_EQ(MapBackState(kStateNorthAmerica, 2), std::nullopt);
    EXPECT_EQ(MapBackState(kStateCanada, 2), kStateNorthAmerica);
    EXPECT_EQ(MapBackState(kStateUsa, 1), kStateWorld);

    EXPECT_EQ(WorldNextState("Please Select a Region"), std::nullopt);
    EXPECT_EQ(WorldNextState("Japan"), 61000);
    EXPECT_EQ(WorldNextState("japan"), std::nullopt) << "names match exactly";
    EXPECT_EQ(NorthAmericaNextState("Mexico"), kStateUsa);
    EXPECT_EQ(NorthAmericaNextState("Greenland"), std::nullopt);
    EXPECT_EQ(CanadaRegionState("Northwest Territories"), 5000);
    EXPECT_EQ(CanadaRegionState("Nunavut"), kStateNone);
    EXPECT_EQ(UsaDivisionState("Middle Atlantic"), 29000);
    EXPECT_EQ(UsaDivisionState("Alaska"), kStateNone);
}

// New... passes the generator the region of the dialog it was pressed in: the generator then
// writes into that dialog's folder.
TEST(Navigation, GeneratorRegionOfEveryDialog) {
    // The world and North America show more than one region and pass 0. Every other dialog's
    // region must name a folder that prefixes its stored folder: Canada and the USA by fixed
    // paths, the world regions through nimbra::WorldRegion.
    for (const CNavState& s : NavStates()) {
        const int region = GeneratorRegion(s.state);
        if (s.state == kStateWorld || s.state == kStateNorthAmerica) {
            EXPECT_EQ(region, 0);
            continue;
        }
        std::string folder;
        if (region == nimbra::kRegionCanada)
            folder = "North America\\Canada";
        else if (region == nimbra::kRegionUSA)
            folder = "North America\\USA";
        else if (const nimbra::CWorldRegion* w = nimbra::WorldRegion(region))
            folder = w->folder;
        ASSERT_FALSE(folder.empty()) << s.state;
        EXPECT_EQ(std::string(s.folder).rfind("\\Weather\\" + folder, 0), 0u) << s.state << " " << region;
    }
}

TEST(FolderList, ReadsEntriesUpToTheFirstFault) {
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    };
    // Each case traces the parser. In "00206Canada,09USA," Canada is read, then 9 name bytes are
    // asked for where only 4 remain, so parsing stops at one name. "0x2" fails as a count and
    // gives none. "00100," is one entry of length 0, giving one empty name.
    const std::vector<Case> cases = {
        {"00206Canada,03USA,", {"Canada", "USA"}},
        {"00206Canada,03USA", {"Canada", "USA"}},     // no last separator
        {"00206Canada\n03USA\n", {"Canada", "USA"}},  // any separator
        {"00106Canada,03USA,", {"Canada"}},           // the count decides
        {"00306Canada,03USA,", {"Canada", "USA"}},    // fewer entries than counted
        {"00206Canada,09USA,", {"Canada"}},           // name cut short
        {"00206Canada,x3USA,", {"Canada"}},           // length not a number
        {"  206Canada,03USA,", {"Canada", "USA"}},    // count with a field width
        {"0x206Canada,", {}},
        {"02", {}},
        {"", {}},
        {"00100,", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFolderList(c.bytes), c.names) << c.bytes;
}

TEST(FolderList, ShippedListsReadInFileOrder) {
    const std::string stage = HALVO_TEST_STAGE_DIR;
    // The expected order is the file's, not a sorted one: Japan comes after Asia and before
    // Australia.
    EXPECT_EQ(ReadFolderList(stage, "\\Weather"),
              (std::vector<std::string>{"North America", "Central America", "South America",
                                        "Europe", "Africa", "Asia", "Japan", "Australia"}));
    EXPECT_EQ(ReadFolderList(stage, "\\Weather\\North America\\Canada").size(), 9u);
    EXPECT_EQ(ReadFolderList(stage, "\\Weather\\North America\\USA").front(), "Pacific");
    EXPECT_TRUE(ReadFolderList(stage, "\\Weather\\Europe").empty());
}

TEST(CityTables, CountsAndExactNames) {
    int total = 0;
    for (int state : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 21000, 22000, 23000,
                      24000, 25000, 26000, 27000, 28000, 29000}) {
        // code / 1000 * 1000 rounds a city code down to its thousand (3014 gives 3000), so each
        // code must lie in the range of its own table's state.
        for (const CCity& c : CityTable(state)) EXPECT_EQ(c.code / 1000 * 1000, state) << c.name;
        total += static_cast<int>(CityTable(state).size());
    }
    EXPECT_EQ(total, 303);
    EXPECT_EQ(CityTable(3000).size(), 15u);
    EXPECT_EQ(CityTable(27000).size(), 33u);
    EXPECT_TRUE(CityTable(30000).empty());
    EXPECT_STREQ(CityTable(8000)[1].name, "churchill");
    EXPECT_STREQ(CityTable(9000)[6].name, "Halvo Current");
}

TEST(CityList, HeaderAndDisplayTexts) {
    // 0xFE then 0xFF read as -2, a little-endian 16-bit code. At most 99 name bytes are taken from
    // the 120-byte buffer, while a buffer of 101 bytes is refused.
    unsigned char bytes[120] = {};
    bytes[0] = 0xFE;  // -2
    bytes[1] = 0xFF;
    for (int i = 2; i < 120; ++i) bytes[i] = 'a';
    int code = 0;
    std::string name;
    ASSERT_TRUE(ReadStationHeader(bytes, sizeof bytes, code, name));
    EXPECT_EQ(code, -2);
    EXPECT_EQ(name.size(), 99u) << "never beyond the 99th byte";
    EXPECT_FALSE(ReadStationHeader(bytes, 101, code, name));

    // The entry's text and the same text in the list's columns.
    struct Case {
        int kind, station;
        const char* name;
        const char* display;
        std::array<std::string, 3> columns;
    };
    // Kind 1 shows the data kind (station 11 and 1 Hourly, 0 Monthly), a Yes for station 11 only,
    // and the name, padded into fixed columns. Kind 2 shows the name alone.
    const Case cases[] = {
        {1, 11, "Toronto", "Hourly       Yes      Toronto", {"Hourly", "Yes", "Toronto"}},
        {1, 1, "Moncton", "Hourly                  Moncton", {"Hourly", "", "Moncton"}},
        {1, 0, "Kingston", "Monthly                 Kingston", {"Monthly", "", "Kingston"}},
        {2, 11, "Toronto", "Toronto", {"", "", "Toronto"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CityDisplayText(c.kind, c.station, c.name), c.display);
        EXPECT_EQ(CityColumns(c.kind, c.station, c.name), c.columns) << c.display;
    }
}

// The project's stored path finds its file in the list of its own folder only.
TEST(CityList, CurrentFileOfAStoredPath) {
    std::vector<CCityFile> files(3);
    files[0].fileName = "Barrie.wsw";
    files[1].fileName = "toronto.wsw";
    files[2].fileName = "Toronto.wsw";
    const std::string ontario = "\\Weather\\North America\\Canada\\Ontario";
    struct Case {
        std::string current;
        std::optional<std::size_t> file;
    };
    // Letter case is ignored but an exact match comes first: the exact path picks file 2 over file
    // 1, while "TORONTO.WSW" takes the first match in any case, file 1. The folder part must equal
    // the list's folder in any case, so another province, a subfolder, a bare name or an empty
    // path finds nothing.
    const Case cases[] = {
        {ontario + "\\Toronto.wsw", 2},  // the exact name before one in another case
        {ontario + "\\TORONTO.WSW", 1},
        {"\\WEATHER\\north america\\canada\\ontario\\barrie.wsw", 0},
        {ontario + "\\Ottawa.wsw", std::nullopt},
        {"\\Weather\\North America\\Canada\\Quebec\\Toronto.wsw", std::nullopt},
        {ontario + "\\Sub\\Toronto.wsw", std::nullopt},
        {"Toronto.wsw", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CurrentFile(files, ontario, c.current), c.file) << c.current;
}

class CityFiles : public PickerFolders {};

TEST_F(CityFiles, GroupsByKindThenNameAndGivesMadeFilesNoCity) {
    const auto ontario = Region("North America/Canada/Ontario");
    WriteStation(ontario / "Toronto.wsw", 11, "Toronto");
    WriteStation(ontario / "ottawa.WSW", 11, "OTTAWA");  // table names match in any letter case
    WriteStation(ontario / "Barrie.wsw", 1, "Barrie");
    WriteStation(ontario / "Windsor.wsw", 1, "Windsor");
    WriteStation(ontario / "Kingston.wsw", 0, "Kingston");
    WriteStation(ontario / "Toronto2.wsw", 0,
                 "Toronto");  // made by the generator, named like a city
    WriteStation(ontario / "Short.wsw", 11, "Short", 60);  // too short for a header: left out
    WriteStation(ontario / "notes.txt", 11, "Notes");

    const auto files =
        ListCityFiles(3000, home.string(), "\\Weather\\North America\\Canada\\Ontario", 1);
    std::vector<std::string> shown;
    std::vector<int> codes;
    // In the shown order the two plain Hourly files come first, then the two marked Yes, then the
    // Monthly ones, each group by name. notes.txt and Short.wsw are absent.
    for (std::size_t i : ListOrder(files)) {
        shown.push_back(files[i].display);
        codes.push_back(files[i].code);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Hourly                  Barrie", "Hourly                  Windsor",
                         "Hourly       Yes      OTTAWA", "Hourly       Yes      Toronto",
                         "Monthly                 Kingston", "Monthly                 Toronto"}));
    // Made files count -1, -2 in file order: Kingston.wsw, then Toronto2.wsw.
    EXPECT_EQ(codes, (std::vector<int>{0, 3014, 3007, 3012, -1, -2}));

    // World regions have no city table.
    WriteStation(Region("Asia") / "Guam.wsw", 11, "Guam");
    // With no city table for 60000, Guam's station 11 file gets code 0. Europe's folder was never
    // written, so its list is empty.
    EXPECT_EQ(ListCityFiles(60000, home.string(), "\\Weather\\Asia", 1).at(0).code, 0);
    EXPECT_TRUE(ListCityFiles(50000, home.string(), "\\Weather\\Europe", 1).empty())
        << "missing folder";
}

TEST_F(CityFiles, UserTreeJoinsTheProgramTree) {
    WriteStation(Region("Europe") / "Paris.wsw", 1, "Paris");
    WriteStation(Region("Europe") / "Oslo.wsw", 1, "Oslo");
    // The user tree's oslo.wsw stands in for the program tree's Oslo.wsw, with its own text
    // showing, and Bergen.wsw is added. The list comes out as Bergen, Oslo, Paris.
    WriteStation(user / "Weather" / "Europe" / "oslo.wsw", 0, "Oslo mine");
    WriteStation(user / "Weather" / "Europe" / "Bergen.wsw", 0, "Bergen");
    const auto files = ListCityFiles(50000, home.string(), "\\Weather\\Europe", 1);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].fileName, "Bergen.wsw");
    EXPECT_EQ(files[1].display, "Monthly                 Oslo mine");
    EXPECT_EQ(files[2].fileName, "Paris.wsw");
}

// The generator and the picker agree: a file Create made is listed as made from monthly means,
// stands for no city of the map, and its stored path reads back.
TEST_F(CityFiles, FileTheGeneratorMadeIsListedAndReads) {
    std::filesystem::create_directories(Region("North America/Canada/Ontario"));
    WriteStation(Region("North America/Canada/Ontario") / "Toronto.wsw", 11, "Toronto");
    nimbra::CGeneratorFields f;
    f.region = nimbra::kRegionCanada;
    f.subRegion = 3;  // Ontario
    f.city = "Kingston";
    f.latitude = 44.23;
    f.longitude = 76.48;
    f.radiationSource = 1;
    for (int m = 1; m <= 12; ++m) {
        f.radiation[m] = 0.5;
        f.temperature[m] = m - 6;
        f.humidity[m] = 70;
        f.wind[m] = 4;
    }
    CScriptedMessenger msg;
    // The generator writes Kingston into Ontario's folder under home. The picker then lists it
    // beside Toronto.wsw as a Monthly file with a negative code.
    ASSERT_EQ(nimbra::CreateWeatherFile(f, home.string(), msg), nimbra::ECreate::Created);

    const std::string folder = "\\Weather\\North America\\Canada\\Ontario";
    const auto files = ListCityFiles(3000, home.string(), folder, 1);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].display, "Monthly                 Kingston");
    EXPECT_LT(files[0].code, 0);
    std::string stored;
    // SelectedPath maps the shown text back to its file and joins the folder, a backslash and the
    // file name; 256 bytes holds this path with room to spare.
    ASSERT_EQ(SelectedPath(files, "Monthly                 Kingston", folder, 256, stored), ESelect::Chosen);
    EXPECT_EQ(stored, "\\Weather\\North America\\Canada\\Ontario\\Kingston.wsw");
    auto data = std::make_unique<CWeatherFileData>();
    std::string error;
    // FILE_ProgramPath turns the stored path back into a file path, and the station name read from
    // the file is the generator's city.
    ASSERT_EQ(ReadWeatherFile(FILE_ProgramPath(stored), *data, error), 0) << error;
    EXPECT_STREQ(data->stationName, "Kingston");
}

TEST_F(CityFiles, KindTwoListsWvnFilesByNameAlone) {
    WriteStation(Region("Japan") / "Tokyo.wvn", 11, "Tokyo");
    WriteStation(Region("Japan") / "Osaka.wsw", 11, "Osaka");
    // Kind 2 keeps only .wvn files and shows the bare station name with no kind columns.
    const auto files = ListCityFiles(61000, home.string(), "\\Weather\\Japan", 2);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].display, "Tokyo");
}

TEST(CityList, SelectionTakesTheFirstFileOfItsTextAndChecksTheCapacity) {
    const std::vector<CCityFile> files = {{"A.wsw", "Hourly                  X", 0, {}},
                                          {"B.wsw", "Hourly                  X", 0, {}},
                                          {"C.wsw", "Hourly                  C", 0, {}}};
    std::string path;
    const std::string folder = "\\Weather\\Europe";
    // A.wsw and B.wsw share the text X, so choosing that text gives the first file, A.wsw, even
    // when the text was taken from B.
    ASSERT_EQ(SelectedPath(files, files[1].display, folder, 1025, path), ESelect::Chosen);
    EXPECT_EQ(path, "\\Weather\\Europe\\A.wsw");
    EXPECT_EQ(SelectedPath(files, "nothing", folder, 1025, path), ESelect::NoMatch);
    // fits counts the terminator. A capacity equal to the path length plus one is accepted, while
    // one byte less gives TooLong and leaves path untouched.
    const std::size_t fits = std::string("\\Weather\\Europe\\C.wsw").size() + 1;
    EXPECT_EQ(SelectedPath(files, files[2].display, folder, fits, path), ESelect::Chosen);
    path = "kept";
    EXPECT_EQ(SelectedPath(files, files[2].display, folder, fits - 1, path), ESelect::TooLong);
    EXPECT_EQ(path, "kept");
}

TEST(MapLayout, WindingRuleAndTestingOrder) {
    // A pentagram drawn in one stroke: its centre is wound twice (inside by the non-zero rule).
    const CPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    EXPECT_TRUE(PolygonContains(star, {50, 50}));
    EXPECT_TRUE(PolygonContains(star, {50, 10}));
    EXPECT_FALSE(PolygonContains(star, {5, 80}));
    const CPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const CPoint right[] = {{5, 0}, {20, 0}, {20, 10}, {5, 10}};
    // The two areas overlap for x from 5 to 10. At (7,5) HitState returns the first area's state,
    // while StateContains still finds state 2 there.
    const CHitArea areas[] = {{1, square}, {2, right}};
    EXPECT_EQ(HitState(areas, {7, 5}, -1), 1) << "overlaps go to the first area";
    EXPECT_EQ(HitState(areas, {15, 5}, -1), 2);
    EXPECT_EQ(HitState(areas, {30, 5}, -1), -1);
    EXPECT_TRUE(StateContains(areas, 2, {7, 5}));
    EXPECT_FALSE(PolygonContains(std::span<const CPoint>(square, 2), {1, 1}));
}

// The layout that goes with the committed images: sizes, areas in testing order, one marker per
// city of the table, markers apart and on land.
TEST(MapLayout, GeneratedLayoutMatchesImagesAndTables) {
    const std::string maps = std::string(HALVO_TEST_SOURCE_DIR) + "/../data/Maps/";
    ASSERT_EQ(MapLayouts().size(), 29u);
    for (const CMapLayout& m : MapLayouts()) {
        SCOPED_TRACE(m.image);
        CBmpImage img;
        ASSERT_TRUE(BMP_LoadFile(maps + m.image, img));
        EXPECT_EQ(img.width, m.width);
        EXPECT_EQ(img.height, m.height);
        for (const CHitArea& a : m.areas) EXPECT_GE(a.points.size(), 3u);

        std::set<int> codes;
        for (const CMarker& k : m.markers) {
            codes.insert(k.code);
            // Markers keep 5 pixels from every edge, so the 7-by-7 scan below stays inside the
            // image.
            EXPECT_TRUE(k.x >= 5 && k.y >= 5 && k.x < m.width - 5 && k.y < m.height - 5) << k.code;
            // Land (or a border line) within three pixels: the water is the one light blue.
            bool land = false;
            for (int dy = -3; dy <= 3 && !land; ++dy)
                for (int dx = -3; dx <= 3 && !land; ++dx) {
                    const std::uint32_t p = img.At(k.x + dx, k.y + dy);
                    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    // A pixel is water when the distances of its red, green and blue from (190,
                    // 216, 236) add up to 30 or less; any other pixel in the scan means land.
                    land = std::abs(r - 190) + std::abs(g - 216) + std::abs(b - 236) > 30;
                }
            EXPECT_TRUE(land) << "marker " << k.code << " in the water";
            for (const CMarker& o : m.markers)
                if (o.code < k.code) {
                    const double d = std::hypot(o.x - k.x, o.y - k.y);
                    EXPECT_GE(d, 10.0) << k.code << " and " << o.code;
                }
        }
        // The layout's state comes from the state table by image. For a map with no city table
        // both sets are empty, so the markers must match the table exactly.
        int state = -1;
        for (const CNavState& s : NavStates())
            if (std::string(s.image) == m.image) state = s.state;
        std::set<int> table;
        for (const CCity& c : CityTable(state)) table.insert(c.code);
        EXPECT_EQ(codes, table);
    }

    // Areas in the testing order of each clickable map.
    auto order = [](const char* image) {
        std::vector<int> states;
        for (const CHitArea& a : FindMapLayout(image)->areas)
            if (states.empty() || states.back() != a.state) states.push_back(a.state);
        return states;
    };
    EXPECT_EQ(order("NORTH_AMERICA.BMP"), (std::vector<int>{20000, 0}));
    EXPECT_EQ(order("CANADA.BMP"),
              (std::vector<int>{6000, 5000, 2000, 1000, 3000, 4000, 8000, 7000, 9000}));
    EXPECT_EQ(order("USA.BMP"),
              (std::vector<int>{21000, 22000, 26000, 25000, 23000, 24000, 28000, 27000, 29000}));
    EXPECT_EQ(order("WORLD.BMP"),
              (std::vector<int>{150000, 30000, 40000, 50000, 70000, 60000, 61000, 80000}));

    // The world's areas lie on their regions: the middles of runs of a region's pixels (every third
    // row) are land, and the colour most of them have is the region's own.
    CBmpImage world;
    ASSERT_TRUE(BMP_LoadFile(maps + "WORLD.BMP", world));
    const CMapLayout& layout = *FindMapLayout("WORLD.BMP");
    std::map<int, std::map<std::uint32_t, int>> seen;  // state -> colour -> points
    for (int y = 0; y < layout.height; y += 3)
        for (int x = 0, run = 0, state = kStateNone; x < layout.width; ++x) {
            const int here = HitState(layout.areas, {x, y}, kStateNone);
            run = here == state ? run + 1 : 1;
            state = here;
            if (state != kStateNone && run % 9 == 0) ++seen[state][Rgb(world.At(x - 4, y))];
        }
    ASSERT_EQ(seen.size(), 8u);
    std::set<std::uint32_t> tints;
    for (const auto& [state, colours] : seen) {
        int total = 0, water = 0;
        std::pair<std::uint32_t, int> most{0, 0};
        for (const auto& [c, n] : colours) {
            total += n;
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (std::abs(r - 190) + std::abs(g - 216) + std::abs(b - 236) <= 30) water += n;
            if (n > most.second) most = {c, n};
        }
        // At most one sample in fifty may be water: 2 of 100 passes, 3 of 100 fails. With 50
        // samples or more, a state's commonest colour must differ from those of the states checked
        // before it.
        EXPECT_LE(water * 50, total) << state << ": points in the water";
        if (total >= 50) {
            EXPECT_TRUE(tints.insert(most.first).second) << state << ": another region's colour";
        }
    }
}

}  // namespace
