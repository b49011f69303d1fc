#pragma once
// The recommended design: from the building's constraints (a ventilation rate or a collector area,
// a design goal and each wall's limits) to a complete first design of up to four walls, and that
// design written into a project. No window here: the wizard's Building Constraints and Recommended
// Wall pages and `halvo-cli recommend` / `new --recommend` all run these, and the messages go
// through the messenger handed in.
//
// Every value is held in SI (m, m2, l/s, C, degrees); all reals are 32-bit, as the project's.

#include <cstdint>

#include "project/records.h"
#include "project/units.h"
#include "project/walls.h"  // PorosityForSpecificFlow, the rule of both

class CHalvo98Doc;
class CMessenger;

// --- The lists of the constraints ---

inline constexpr int kDesignGoalCount = 3;
// The design goals 0..2: "High Temp. Rise", "Typical", "High Performance".
extern const char* const kDesignGoalTexts[kDesignGoalCount];
// The text of a design goal; "" for any other value.
const char* DesignGoalText(int goal);

inline constexpr int kOrientationCount = 8;
// The orientations 0..7 as the Building Constraints page lists them: "North", "South", "East",
// "West", "Northeast", "Northwest", "Southeast", "Southwest". The Recommended Wall page and the
// azimuths are kCompassDirectionList's (project/lists.h), in the same order ("NorthEast", ...).
extern const char* const kConstraintOrientationTexts[kOrientationCount];
// The Recommended Wall page's name of an orientation ("NorthEast"); "" for any other value.
const char* OrientationText(int orientation);
// The azimuth of an orientation (North 180, South 0, East -90, West 90, Northeast -135,
// Northwest 135, Southeast -45, Southwest 45); 0 for any other value.
float OrientationAzimuth(int orientation);

// --- The Building Constraints ---

// Entry limits of the constraints, SI, both ends allowed.
inline constexpr float kMaxVentilationRate = 10000000.0f;  // l/s
inline constexpr float kMaxAreaTarget = 99999.0f;          // m2
inline constexpr float kMaxWallArea = 999999.0f;           // m2
inline constexpr float kMaxWallHeight = 500.0f;            // m
inline constexpr float kMaxWallSlope = 90.0f;              // degrees
inline constexpr int kMinFanConnections = 1;
inline constexpr int kMaxFanConnections = 25;  // what the model and the run allow

// One constraint with a range, as the page and the constraints document name and limit it.
struct CConstraintLimit {
    const char* key;  // "ventilationRate", "areaTarget", "walls[].maxArea", "walls[].maxHeight",
                      // "walls[].slope", "walls[].maxFanConnections"
    EUnitKind kind;   // how the page shows it (EUnitPlace::Wizard); None for a count or an angle
    double min, max;  // SI
    bool integer;
};
inline constexpr int kConstraintLimitCount = 6;
extern const CConstraintLimit kConstraintLimits[kConstraintLimitCount];
// The row of `key`; nullptr for a key of no row.
const CConstraintLimit* FindConstraintLimit(const char* key);

// One wall's limits.
struct CWallConstraints {
    bool selected = false;
    float maxArea = 9999.0f;     // "Max. Area Available for Transpira" [m2]
    float maxHeight = 7.0f;      // "Max. Height Available for Transpira" H [m]
    std::int32_t orientation = 1;  // 0..7, kConstraintOrientationTexts; 1 South
    float slope = 90.0f;         // [deg]
    std::int32_t maxFanConnections = 4;  // "Maximum Number of Fan Connections"

    bool operator==(const CWallConstraints&) const = default;
};

// The page's values, with its defaults: the ventilation rate given, "Typical", wall 1 only.
struct CBuildingConstraints {
    bool ventilationMode = true;     // "Ventilation Rate" ticked: V is given
    float ventilationRate = 10000.0f;  // V [l/s]
    bool areaMode = false;           // "Transpira Area" ticked: a total area is given
    float areaTarget = 100.0f;       // [m2]
    std::int32_t designGoal = 1;     // 0..2, kDesignGoalTexts
    CWallConstraints walls[kWallCount] = {{.selected = true}, {}, {}, {}};

    bool operator==(const CBuildingConstraints&) const = default;
};

// The specific flow of the design table, l/s per m2 of collector, by design goal 0..2 and
// application type 1..3; 0 outside the table.
float DesignSpecificFlow(int designGoal, int applicationType);

// --- The recommendation ---

// One wall of a recommended design.
struct CRecommendedWall {
    std::int32_t used = 0;           // the wall takes part in the design
    float area = 0.0f;               // a [m2]
    float width = 0.0f;              // w = a / H [m]
    std::int32_t numberOfFans = 1;   // n
    float plenumDepth = 0.0f;        // d [m]
    std::int32_t canopy = 0;         // the canopy flag: a canopy collector is recommended
    float canopyDepth = 0.0f;        // c [m]
    float canopyHeight = 0.0f;       // 2c [m]
    std::int32_t bypassType = 0;     // 0 None, 1 Wall
    float bypassArea = 0.0f;         // [m2]
    float damperHeight = 0.0f;       // [m]
    float damperWidth = 0.0f;        // [m]
    float ductAreaPerFan = 0.0f;     // [m2]
    float ductDiameter = 0.0f;       // [m]
    std::int32_t fanEfficiencyClass = 0;    // 0 Standard, 2 High
    std::int32_t motorEfficiencyClass = 0;  // 0 Standard, 2 High
    std::int32_t taperedInlet = 0;
    std::int32_t flowStraightener = 0;
    float bypassTemp = 0.0f;         // [C]
    float minSupplyTemp = 0.0f;      // [C]
    float maxUsefulSupplyTemp = 0.0f;  // [C]
    float porosity = 0.0f;
    float slope = 90.0f;             // [deg]
    std::int32_t orientation = 1;    // 0..7
    // The wall's maximum height H of the constraints [m]: the Recommended Wall page shows it, and
    // it is the collector's height when the wall has no width.
    float maxHeight = 0.0f;

    bool operator==(const CRecommendedWall&) const = default;
};

// A recommended design: the four walls with the specific flow s, the ventilation rate V and the
// total area A it was made with.
struct CWallRecommendation {
    CRecommendedWall walls[kWallCount];
    float specificFlow = 0.0f;     // s [l/(s.m2)]
    float ventilationRate = 0.0f;  // V [l/s]
    float totalArea = 0.0f;        // A [m2]
    std::int32_t designGoal = 1;   // the constraints' goal, for the goal text

    // The air flow s x a of wall index `w` [l/s].
    float AirFlow(int w) const { return specificFlow * walls[w].area; }

    bool operator==(const CWallRecommendation&) const = default;
};

// The recommended design for `constraints` and the project's application type (outside 1..3
// counts as 1). Returns 1 with `recommendation` filled; 0 when the constraints cannot give a design
// the run accepts, after the first refusal through `messenger` (`recommendation` is then left as
// it was). A too high specific flow is a warning and the design goes on. The limits of the
// refusals are worded in feet when `ip`, else in metres.
int RecommendDesign(const CBuildingConstraints& constraints, int applicationType,
                    CWallRecommendation& recommendation, CMessenger& messenger, bool ip);

// The wall-present flags := the used flags. Returns whether a flag changed.
bool ApplyUsedFlags(CHalvo98Doc& doc, const CWallRecommendation& recommendation);

// Writes the recommendation into every wall's air system, collector and schedule, used or not.
// The present flags, the results flag and the modified flag are the caller's.
void ApplyRecommendation(CHalvo98Doc& doc, const CWallRecommendation& recommendation);

// x [m] to the nearest whole number of inches, in metres: integer part of (x / 0.0254 + 0.5),
// times 0.0254.
float RoundToInch(float x);
