/*
 * Implements the wall rules on a CWallSet value and the copies between that value and the
 * document. The present walls are flags that read 1 for walls 1..n and 0 after them; Count,
 * AddWall and RemoveWall rely on that layout, and CheckPresentWalls tests it. Adding and removing
 * a wall both ask through the messenger first and change the set only on OK, moving the per-wall
 * records with CopyWall. The porosity rule works in single precision from a wall's design flow and
 * collector area.
 */
#include "project/walls.h"

#include <cstdio>
#include <string>

#include "maker/messages.h"
#include "project/doc.h"

namespace {
// Writes into a 128-byte buffer, so snprintf cuts off any longer output; the messages built here
// are well short of that.
std::string Format(const char* fmt, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}
std::string Format(const char* fmt, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}
}  // namespace

// Stops at the first fault met from wall 1 on. Flags {1,0,1,0}: wall 1 sets n to 1, wall 2 sets
// gap, and wall 3 is present after a gap, so the result is Gap with wall 3 and absent 2.
CWallsCheck CheckPresentWalls(const std::int32_t (&present)[kWallCount]) {
    CWallsCheck check;
    int n = 0;
    bool gap = false;
    for (int w = 0; w < kWallCount; ++w) {
        const std::int32_t p = present[w];
        if (p != 0 && p != 1) {
            check.fault = EWallsFault::NotAFlag;
            check.wall = w + 1;
            check.flag = p;
            return check;
        }
        if (p == 1 && gap) {
            check.fault = EWallsFault::Gap;
            check.wall = w + 1;
            // n counts only the walls before the first absent one, so n + 1 is that absent wall.
            check.absent = n + 1;
            return check;
        }
        if (p == 1) ++n;
        else gap = true;
    }
    // Reached only when every flag is 0 or 1 with no gap; all zeros leave n at 0.
    if (n == 0) check.fault = EWallsFault::NoWall;
    return check;
}

int CWallSet::Count() const {
    int n = 0;
    for (std::int32_t p : present)
        if (p == 1) ++n;
    return n;
}

void CWallSet::CopyWall(int fromIndex, int toIndex) {
    if (fromIndex == toIndex) return;
    airSystems[toIndex] = airSystems[fromIndex];
    collectors[toIndex] = collectors[fromIndex];
    schedules[toIndex] = schedules[fromIndex];
}

int CWallSet::AddWall(int selectedWall, CMessenger& msg) {
    const int n = Count();
    // Four walls present means there is no free slot left to fill.
    if (n >= kWallCount) {
        msg.Show(std::string("Halvo can only model four walls. ") + "Addition of another wall is not allowed.",
                 kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
        return selectedWall;
    }
    // A selection outside 1..n is returned unchanged, and no message is shown.
    if (selectedWall < 1 || selectedWall > n) return selectedWall;
    const std::string question = Format("The new wall, Wall %d, ", n + 1) +
                                 Format("will be based on the currently selected wall, Wall %d.", selectedWall);
    if (msg.Show(question, kProgramCaption, MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return selectedWall;
    // Walls 1..n are present, so index n is the first absent slot. It becomes wall n + 1 and takes
    // a copy of the selected wall's records.
    present[n] = 1;
    CopyWall(selectedWall - 1, n);
    return n + 1;
}

int CWallSet::RemoveWall(int selectedWall, CMessenger& msg) {
    const int n = Count();
    if (n <= 1) {
        msg.Show("You must have at least one wall.", kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
        return selectedWall;
    }
    const int s = selectedWall;
    if (s < 1 || s > n) return selectedWall;
    std::string question = Format("Are you sure you want to delete Wall %d? ", s);
    // k is the number of walls after the deleted one. For s = 2 and n = 4, k = 2, and the text
    // reads "This action will copy, Wall 3 to Wall 2 and Wall 4 to Wall 3."
    const int k = n - s;
    if (k > 0) {
        question += "This action will copy";
        for (int j = 0; j < k; ++j) {
            question += (k < 2 || k - j > 1) ? "," : " and";
            question += Format(" Wall %d to Wall %d", s + j + 1, s + j);
        }
        question += ".";
    }
    if (msg.Show(question, kProgramCaption, MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return selectedWall;
    // Each wall moves down one slot in ascending order, so each copy reads a slot that has not yet
    // been overwritten. The last slot keeps its old records; only its flag is cleared.
    for (int w = s; w < n; ++w) CopyWall(w, w - 1);  // wall w+1 (index w) to wall w (index w-1)
    for (int i = 0; i < kWallCount; ++i) present[i] = i < n - 1 ? 1 : 0;
    // The selection stays where it was unless it is now past the end. With n = 3 and s = 3, wall 2
    // is selected; with s = 1, wall 1 stays selected.
    return s < n - 1 ? s : n - 1;
}

void CWallSet::SelectPorosity(int wall) {
    if (wall < 1 || wall > kWallCount) return;
    CCollectorSpec& c = collectors[wall - 1];
    // Writes only the porosity; the collector's other fields and the air system are read but left
    // unchanged.
    c.porosity = PorosityRule(airSystems[wall - 1].designFlow, c.collectorHeight, c.collectorWidth);
}

// Copies all four slots, absent walls included, so a round trip through PutWalls leaves the
// document's per-wall records unchanged.
CWallSet WallsOf(const CHalvo98Doc& doc) {
    CWallSet walls;
    for (int w = 0; w < kWallCount; ++w) {
        walls.present[w] = doc.wallPresent[w];
        walls.collectors[w] = doc.collectors[w];
        walls.airSystems[w] = doc.airSystems[w];
        walls.schedules[w] = doc.schedules[w];
    }
    return walls;
}

void PutWalls(CHalvo98Doc& doc, const CWallSet& walls) {
    for (int w = 0; w < kWallCount; ++w) {
        doc.wallPresent[w] = walls.present[w];
        doc.collectors[w] = walls.collectors[w];
        doc.airSystems[w] = walls.airSystems[w];
        doc.schedules[w] = walls.schedules[w];
    }
}

// A zero area gives an infinite or NaN quotient under IEEE arithmetic. NaN fails both tests and
// gets 0.0025.
float PorosityRule(float designFlowLps, float collectorHeight, float collectorWidth) {
    // Single precision throughout, as the stored values are: the thresholds are met exactly as the
    // design program always met them.
    const float area = collectorHeight * collectorWidth;
    return PorosityForSpecificFlow(designFlowLps / area);
}

float PorosityForSpecificFlow(float specificFlow) {
    if (specificFlow > 35.0f) return 0.01f;
    if (specificFlow > 25.0f) return 0.005f;
    return 0.0025f;
}

// Exact comparison is enough for values that came from PorosityForSpecificFlow, which returns
// these same literals. Any other porosity is named "Low   ". All three names are six characters
// long.
const char* PorosityRuleName(float porosity) {
    if (porosity == 0.01f) return "High  ";
    if (porosity == 0.005f) return "Medium";
    return "Low   ";
}
