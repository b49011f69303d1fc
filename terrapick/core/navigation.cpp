/*
 * Holds the picker's state table, with each dialog's title, map image, stored folder and back
 * state, and the name tables that turn a map dialog's list choice into the next state.
 * RunNavigation drives the loop: it finds the start state, runs the caller's dialog for it and
 * follows each CDialogEnd.next through FindState until a state is not in the table. MapBackState,
 * GeneratorRegion and the name lookups are plain functions over these constants.
 */
#include "terrapick/core/navigation.h"

namespace terrapick {

namespace {

// State numbers group the cities: a Canadian province is a multiple of 1000 from 1000 to 9000 and
// a US division one from 21000 to 29000, the ranges GeneratorRegion tests. back is 0
// (kStateCanada) for the provinces, 20000 for the divisions and 100000 for the world's city
// dialogs; the four map dialogs carry 0 and get their back button from MapBackState.
const CNavState kStates[] = {
    {100000, EDialog::World, "Select the region", "WORLD.BMP", "\\Weather", 0},
    {150000, EDialog::NorthAmerica, "Select a country", "NORTH_AMERICA.BMP",
     "\\Weather\\North America", 0},
    {0, EDialog::Canada, "Select a Canadian Region", "CANADA.BMP",
     "\\Weather\\North America\\Canada", 0},
    {20000, EDialog::Usa, "Select the American Region", "USA.BMP", "\\Weather\\North America\\USA",
     0},
    {1000, EDialog::City, "Select a city (Atlantic Provinces)", "CANADA_ATLANTIC.BMP",
     "\\Weather\\North America\\Canada\\Atlantic", 0},
    {2000, EDialog::City, "Select a city (Quebec)", "CANADA_QUEBEC.BMP",
     "\\Weather\\North America\\Canada\\Quebec", 0},
    {3000, EDialog::City, "Select a city (Ontario)", "CANADA_ONTARIO.BMP",
     "\\Weather\\North America\\Canada\\Ontario", 0},
    {4000, EDialog::City, "Select a city (British Columbia)", "CANADA_BC.BMP",
     "\\Weather\\North America\\Canada\\British Columbia", 0},
    {5000, EDialog::City, "Select a city (Northwest Territories)", "CANADA_NWT.BMP",
     "\\Weather\\North America\\Canada\\Nwt", 0},
    {6000, EDialog::City, "Select a city (Yukon)", "CANADA_YUKON.BMP",
     "\\Weather\\North America\\Canada\\Yukon", 0},
    {7000, EDialog::City, "Select a city (Alberta)", "CANADA_ALBERTA.BMP",
     "\\Weather\\North America\\Canada\\Alberta", 0},
    {8000, EDialog::City, "Select a city (Manitoba)", "CANADA_MANITOBA.BMP",
     "\\Weather\\North America\\Canada\\Manitoba", 0},
    {9000, EDialog::City, "Select a city (Saskatchewan)", "CANADA_SASKATCHEWAN.BMP",
     "\\Weather\\North America\\Canada\\Saskatchewan", 0},
    {21000, EDialog::City, "Select a city (Pacific States)", "USA_PACIFIC.BMP",
     "\\Weather\\North America\\USA\\Pacific", 20000},
    {22000, EDialog::City, "Select a city (Mountain States)", "USA_MOUNTAIN.BMP",
     "\\Weather\\North America\\USA\\Mountain", 20000},
    {23000, EDialog::City, "Select a city (Central North-Western States)",
     "USA_NORTH_WEST_CENTRAL.BMP", "\\Weather\\North America\\USA\\West North Central", 20000},
    {24000, EDialog::City, "Select a city (Central South-Western States)",
     "USA_SOUTH_WEST_CENTRAL.BMP", "\\Weather\\North America\\USA\\West South Central", 20000},
    {25000, EDialog::City, "Select a city (North-East Central States)",
     "USA_NORTH_EAST_CENTRAL.BMP", "\\Weather\\North America\\USA\\East North Central", 20000},
    {26000, EDialog::City, "Select a city (Central South-Eastern States)",
     "USA_SOUTH_EAST_CENTRAL.BMP", "\\Weather\\North America\\USA\\East South Central", 20000},
    {27000, EDialog::City, "Select a city (South-Atlantic States)", "SOUTH_ATLANTIC.BMP",
     "\\Weather\\North America\\USA\\South Atlantic", 20000},
    {28000, EDialog::City, "Select a city (New England States)", "USA_NEW_ENGLAND.BMP",
     "\\Weather\\North America\\USA\\New England", 20000},
    {29000, EDialog::City, "Select a city (Mid-Atlantic States)", "USA_MID_ATLANTIC.BMP",
     "\\Weather\\North America\\USA\\Middle Atlantic", 20000},
    {30000, EDialog::City, "Select the Mexican/ Central American city", "MEXICO.BMP",
     "\\Weather\\Central America", 100000},
    {40000, EDialog::City, "Select the South American city", "SOUTH_AMERICA.BMP",
     "\\Weather\\South America", 100000},
    {50000, EDialog::City, "Select the European city", "EUROPE.BMP", "\\Weather\\Europe", 100000},
    {60000, EDialog::City, "Select the Asian city", "ASIA.BMP", "\\Weather\\Asia", 100000},
    {61000, EDialog::City, "Select the Asian city", "JAPAN.BMP", "\\Weather\\Japan", 100000},
    {70000, EDialog::City, "Select the African city", "AFRICA.BMP", "\\Weather\\Africa", 100000},
    {80000, EDialog::City, "Select an Australian city", "AUSTRALIA.BMP", "\\Weather\\Australia",
     100000},
};

struct CName {
    const char* name;
    int state;
};

// Exact, case-sensitive comparison, first entry wins, so "japan" finds nothing.
std::optional<int> Lookup(std::span<const CName> names, std::string_view name) {
    for (const CName& n : names)
        if (name == n.name) return n.state;
    return std::nullopt;
}

// "Canada" and "USA" appear here as well as under North America, leading straight to their maps
// from the world.
const CName kWorld[] = {
    {"North America", 150000}, {"Canada", 0},     {"USA", 20000},    {"Central America", 30000},
    {"South America", 40000},  {"Europe", 50000}, {"Africa", 70000}, {"Asia", 60000},
    {"Australia", 80000},      {"Japan", 61000}};
// "Mexico" leads to the USA map as the USA does; Mexican cities are reached through the world's
// "Central America".
const CName kNorthAmerica[] = {{"Canada", 0}, {"USA", 20000}, {"Mexico", 20000}};
const CName kCanada[] = {{"Atlantic", 1000},
                         {"Quebec", 2000},
                         {"Ontario", 3000},
                         {"British Columbia", 4000},
                         {"Northwest Territories", 5000},
                         {"Yukon", 6000},
                         {"Alberta", 7000},
                         {"Manitoba", 8000},
                         {"Saskatchewan", 9000}};
const CName kUsa[] = {{"Pacific", 21000},
                      {"Mountain", 22000},
                      {"West North Central", 23000},
                      {"West South Central", 24000},
                      {"East North Central", 25000},
                      {"East South Central", 26000},
                      {"South Atlantic", 27000},
                      {"New England", 28000},
                      {"Middle Atlantic", 29000}};

}  // namespace

std::span<const CNavState> NavStates() { return kStates; }

// A linear scan of the 29 entries. The nullptr it returns is what ends RunNavigation's loop, so
// kStateNone and kStateChosen, which are in no entry, both stop it.
const CNavState* FindState(int state) {
    for (const CNavState& s : kStates)
        if (s.state == state) return &s;
    return nullptr;
}

// Only North America, Canada and the USA get a back state; every other state, the world included,
// gets nullopt, which means cancel. For weather files (fileKind 1) all three go back to the world.
// Otherwise Canada and the USA go to North America, and North America cancels.
std::optional<int> MapBackState(int state, int fileKind) {
    switch (state) {
    case kStateNorthAmerica:
        if (fileKind == 1) return kStateWorld;
        return std::nullopt;
    case kStateCanada:
    case kStateUsa: return fileKind == 1 ? kStateWorld : kStateNorthAmerica;
    default: return std::nullopt;
    }
}

std::optional<int> WorldNextState(std::string_view name) { return Lookup(kWorld, name); }
std::optional<int> NorthAmericaNextState(std::string_view name) {
    return Lookup(kNorthAmerica, name);
}
// value_or turns an unknown name into kStateNone, which leaves the loop without a choice. The two
// map lookups above keep nullopt instead, so their dialog can stay open.
int CanadaRegionState(std::string_view name) { return Lookup(kCanada, name).value_or(kStateNone); }
int UsaDivisionState(std::string_view name) { return Lookup(kUsa, name).value_or(kStateNone); }

// Canada's and the USA's own map states count with their provinces and divisions: 3000 gives 1,
// 20000 and 25000 give 2. The world, North America and any state not listed give 0.
int GeneratorRegion(int state) {
    if (state == kStateCanada || (state >= 1000 && state <= 9000)) return 1;
    if (state == kStateUsa || (state >= 21000 && state <= 29000)) return 2;
    switch (state) {
    case 61000: return 3;
    case 30000: return 4;
    case 40000: return 5;
    case 50000: return 6;
    case 70000: return 7;
    case 60000: return 8;
    case 80000: return 9;
    default: return 0;
    }
}

// result is cleared first, so a loop that ends without a choice returns it empty even when the
// caller passed a stale string. A cancel clears it again, dropping any path a city dialog wrote
// before cancelling. A start state outside the table runs no dialog and returns 0.
int RunNavigation(int startState, const DialogRunner& run, std::string& result) {
    result.clear();
    for (const CNavState* s = FindState(startState); s != nullptr;) {
        const CDialogEnd end = run(*s, result);
        if (end.cancelled) {
            result.clear();
            return -1;
        }
        s = FindState(end.next);
    }
    return 0;
}

}  // namespace terrapick
