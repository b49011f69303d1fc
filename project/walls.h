#pragma once
// The walls of a project as one value: the present flags and, for each of the four walls, its
// collector, its air handling system and its fan schedule. The wall rules (add, remove, copy, the
// porosity rule, walls 1..n present) live here, so a dialog works on a copy of the walls, hands it
// back when the user confirms, and a test drives the rules without the project around them.

#include <cstdint>

#include "maker/schedule.h"
#include "project/records.h"

class CHalvo98Doc;
class CMessenger;

// What is wrong with a set of present flags, in the order a reader meets it wall by wall.
enum class EWallsFault {
    None,
    NotAFlag,  // a present flag other than 0 and 1
    Gap,       // a present wall after an absent one
    NoWall,    // no wall is present
};
struct CWallsCheck {
    EWallsFault fault = EWallsFault::None;
    int wall = 0;           // NotAFlag, Gap: the wall at fault, 1-based
    std::int32_t flag = 0;  // NotAFlag: its flag
    int absent = 0;         // Gap: the absent wall before it, 1-based
};
// The one rule for the present flags: each is 0 or 1, the present walls are walls 1..n, and there is
// at least one. Walls are looked at from wall 1 on; the first fault is the one reported.
CWallsCheck CheckPresentWalls(const std::int32_t (&present)[kWallCount]);

struct CWallSet {
    std::int32_t present[kWallCount] = {1, 0, 0, 0};
    CCollectorSpec collectors[kWallCount];
    CAirSystem airSystems[kWallCount];
    C_Schedule4Occ schedules[kWallCount];

    // Number of present flags equal to 1.
    int Count() const;
    CWallsCheck Check() const { return CheckPresentWalls(present); }

    // The wall rules, with their questions and refusals through `msg`. `selectedWall` is 1-based
    // ("Wall 1"); both return the wall to select afterwards, which is `selectedWall` itself when
    // refused or cancelled (and then nothing changes).
    int AddWall(int selectedWall, CMessenger& msg);
    int RemoveWall(int selectedWall, CMessenger& msg);
    // Every per-wall value (collector, air system, schedule) of wall index `fromIndex` to `toIndex`.
    void CopyWall(int fromIndex, int toIndex);
    // The porosity rule on wall `wall` (1-based), from its design flow and collector size.
    void SelectPorosity(int wall);

    bool operator==(const CWallSet&) const = default;
};

// The walls of a project, and back into it (the flags and the three records of all four walls).
CWallSet WallsOf(const CHalvo98Doc& doc);
void PutWalls(CHalvo98Doc& doc, const CWallSet& walls);

// The porosity rule on a flow per collector area [l/(s.m2)]: above 35 -> 0.01, above 25 -> 0.005,
// else 0.0025.
float PorosityForSpecificFlow(float specificFlow);
// Porosity rule: x = flow / (height * width) in single precision [l/(s.m2)];
// x > 35 -> 0.01, x > 25 -> 0.005, else 0.0025.
float PorosityRule(float designFlowLps, float collectorHeight, float collectorWidth);
// The report's name of a porosity chosen by the rule: "High  ", "Medium" or "Low   ".
const char* PorosityRuleName(float porosity);
