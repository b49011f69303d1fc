#pragma once
// The lists the editing dialogs and the wizard offer, one table each, with what an entry stands for
// (its item data, its stored factor or azimuth). The dialogs fill their lists from here, so a list
// and the value it stores can never drift apart between two windows.

#include <cstddef>

// A list entry with the item data the list keeps for it.
struct CListEntry {
    const char* text;
    int itemData;
};

// The collector types, stored as the list position 0..14: perforated plate 0..6 (item data
// 2007..2013), back-pass 7..13 (2000..2006), glazed back-pass 14 (2014).
inline constexpr std::size_t kCollectorTypeCount = 15;
extern const CListEntry kCollectorTypeList[kCollectorTypeCount];
// The canopy types: "None" (item data 0) at position 0, then the collector types at 1..15.
inline constexpr std::size_t kCanopyTypeCount = kCollectorTypeCount + 1;
CListEntry CanopyTypeEntry(std::size_t position);

// Summer bypass, stored as the position: "None", "Wall", "Roof".
inline constexpr std::size_t kBypassTypeCount = 3;
extern const char* const kBypassTypeList[kBypassTypeCount];

// Wind sheltering, stored as the factor of wall to weather-file wind speed.
struct CWindSheltering {
    const char* text;
    float factor;
};
inline constexpr std::size_t kWindShelteringCount = 3;
extern const CWindSheltering kWindShelteringList[kWindShelteringCount];
// The entry whose factor equals `factor` within 1e-7; -1 for a factor of no entry.
int WindShelteringIndex(float factor);

// The kinds of collector test data, stored as their item data 5001..5003.
inline constexpr std::size_t kTestDataKindCount = 3;
extern const CListEntry kTestDataKindList[kTestDataKindCount];

// The compass directions and their azimuths (degrees from south, west positive).
struct CCompassDirection {
    const char* text;
    float azimuth;
};
inline constexpr std::size_t kCompassDirectionCount = 8;
extern const CCompassDirection kCompassDirectionList[kCompassDirectionCount];

// The air handling system's lists, each stored as the position.
inline constexpr std::size_t kEfficiencyClassCount = 3;  // fans and motors
extern const char* const kEfficiencyClassList[kEfficiencyClassCount];
inline constexpr std::size_t kHeatingFuelCount = 9;
extern const char* const kHeatingFuelList[kHeatingFuelCount];
inline constexpr std::size_t kExhaustFanLocationCount = 3;
extern const char* const kExhaustFanLocationList[kExhaustFanLocationCount];
