/*
 * Defines, in list order, each list the dialogs offer and what its entries store: item data for
 * collector types and test data kinds, a factor for wind sheltering, an azimuth for compass
 * directions, or just the position. The canopy list has no table of its own; it is the collector
 * list moved down one place behind a "None" entry.
 */
#include "project/lists.h"

#include <cmath>

const CListEntry kCollectorTypeList[kCollectorTypeCount] = {
    {"Perforated Plate - Black", 2007}, {"Perforated Plate - Blue", 2008},
    {"Perforated Plate - Brown", 2009}, {"Perforated Plate - Bronze", 2010},
    {"Perforated Plate - Green", 2011}, {"Perforated Plate - Grey", 2012},
    {"Perforated Plate- White", 2013},  {"Backpass - Black", 2000},
    {"Backpass - Blue", 2001},          {"Backpass - Brown", 2002},
    {"Backpass - Bronze", 2003},        {"Backpass - Green", 2004},
    {"Backpass - Grey", 2005},          {"Backpass - White", 2006},
    {"Glazed Backpass", 2014},
};

// Position 0 gives "None" with item data 0, and 1..15 give the collector entry one place earlier,
// so position 8 gives "Backpass - Black" with 2000. Anything past 15 gives an empty text with item
// data 0.
CListEntry CanopyTypeEntry(std::size_t position) {
    if (position == 0) return {"None", 0};
    if (position > kCollectorTypeCount) return {"", 0};
    return kCollectorTypeList[position - 1];
}

const char* const kBypassTypeList[kBypassTypeCount] = {"None", "Wall", "Roof"};

const CWindSheltering kWindShelteringList[kWindShelteringCount] = {
    {"Normal", 0.35f}, {"Protected", 0.2f}, {"Exposed", 0.5f}};

int WindShelteringIndex(float factor) {
    for (std::size_t i = 0; i < kWindShelteringCount; ++i)
        if (std::fabs(double(factor) - double(kWindShelteringList[i].factor)) <= 1e-7) return int(i);
    return -1;
}

const CListEntry kTestDataKindList[kTestDataKindCount] = {
    {"FrTA and FrUL", 5001}, {"FavTA and FavUL", 5002}, {"FoTA and FoUL", 5003}};

const CCompassDirection kCompassDirectionList[kCompassDirectionCount] = {
    {"North", 180.0f},      {"South", 0.0f},       {"East", -90.0f},      {"West", 90.0f},
    {"NorthEast", -135.0f}, {"NorthWest", 135.0f}, {"SouthEast", -45.0f}, {"SouthWest", 45.0f},
};

const char* const kEfficiencyClassList[kEfficiencyClassCount] = {"Standard", "Medium", "High Efficiency"};
const char* const kHeatingFuelList[kHeatingFuelCount] = {
    "Natural Gas", "Electricity from Coal", "Electricity from Gas", "Electricity from Oil", "Electricity from Hydro",
    "Propane",     "Oil",                   "Softwood",             "Hardwood"};
const char* const kExhaustFanLocationList[kExhaustFanLocationCount] = {"Ceiling", "Floor", "Mid Height"};
