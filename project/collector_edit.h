#pragma once
// The rules of the collector information dialog that need no window: the typed direction, the
// canopy-depth check, the captions of the test data, and the write-back of the edited walls into
// the project. The dialog is a form over these; the wizard reads the same direction table.

#include <cstdint>
#include <string>
#include <string_view>

#include "project/walls.h"

class CHalvo98Doc;

// Shown when a typed direction is not a number.
extern const char* const kDirectionMessage;
// Shown when a canopy is chosen and its depth is less than the channel depth.
extern const char* const kCanopyDepthMessage;

// A typed direction: the text, trimmed and less a trailing "°", must read whole as a finite number
// (C locale); it is then limited to [-180, 180] and rounded half away from zero. False, with
// `azimuth` unchanged, for any other text.
bool ParseDirection(std::string_view text, float& azimuth);
// The compass entry (kCompassDirectionList) of `azimuth` within 1e-7, -180 counting as North; -1
// when there is none.
int CompassDirectionIndex(float azimuth);
// The list's ninth entry for an azimuth of no compass entry: "%8.0f°" ("      30°").
std::string DirectionEntryText(float azimuth);

// True unless a canopy is chosen and the channel is deeper than the canopy (SI values).
bool CanopyDepthFits(const CCollectorSpec& collector);

// The captions of the four test data edits (2087..2090) for test data `kind` (5001..5003; any
// other kind is captioned as 5001) in SI or IP.
struct CTestDataCaptions {
    std::string tauAlpha;  // "FrTA"
    std::string heatLoss;  // "FrUL W/(m²-°C)"
    std::string flow;      // "@ test flow L/s"
    std::string area;      // "@ test area m²"
};
CTestDataCaptions TestDataCaptions(int kind, bool ip);

// What the collector dialog hands back: its copy of the walls, the units it ended in and whether
// the user changed anything.
struct CCollectorEdit {
    CWallSet walls;
    std::int32_t unitsFlag = 1;  // 1 SI, 0 IP
    bool changed = false;
};
CCollectorEdit CollectorEditOf(const CHalvo98Doc& doc);

// How the dialog was confirmed: OK always writes; going on to the air handling dialog writes only
// when something was changed.
enum class ECollectorConfirm { Ok, GoOnToAirHandling };

// Writes the edit into `doc`: the units flag; for every present wall its collector with the porosity
// chosen by the rule, its air handling system with the operation tables of its schedule, and the
// schedule as carried; then the present flags. True when written.
bool WriteCollectorEdit(CHalvo98Doc& doc, const CCollectorEdit& edit,
                        ECollectorConfirm how = ECollectorConfirm::Ok);
