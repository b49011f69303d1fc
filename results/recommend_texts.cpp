/*
 * Builds the wizard's Recommended Wall texts from a recommendation. Each used wall's area, maximum
 * height and air flow are converted to the wizard's units, rounded half-even to two decimals and
 * printed as "%8.2f". An unused wall reads "No Wall" in every text and adds nothing to the total
 * air flow.
 */
#include "results/recommend_texts.h"

#include <cstdio>

#include "results/economics.h"

namespace {

// Converts the SI value to the wizard unit (IP when `ip`), rounds half-even to 2 decimals, then
// pads to width 8. For example, 3.14159 m² prints as "    3.14". snprintf keeps the write within
// the buffer.
std::string Figure(double si, EUnitKind kind, bool ip) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%8.2f", RoundHalfEven(ToDisplay(si, kind, EUnitPlace::Wizard, ip), 2));
    return buf;
}

}  // namespace

CRecommendationTexts RecommendationTexts(const CWallRecommendation& r, bool ip) {
    CRecommendationTexts t;
    double total = 0.0;
    for (int w = 0; w < kWallCount; ++w) {
        const CRecommendedWall& x = r.walls[w];
        CRecommendedWallTexts& out = t.walls[w];
        out.used = x.used != 0;
        if (!out.used) {
            out.area = out.height = out.airFlow = out.fans = out.orientation = "No Wall";
            continue;
        }
        out.area = Figure(x.area, EUnitKind::Area, ip);
        out.height = Figure(x.maxHeight, EUnitKind::Length, ip);
        out.airFlow = Figure(r.AirFlow(w), EUnitKind::Flow, ip);
        out.fans = std::to_string(x.numberOfFans);
        out.orientation = OrientationText(x.orientation);
        // The total adds up the SI flows of used walls only and is converted once below, through
        // the same Figure as the rows.
        total += r.AirFlow(w);
    }
    t.totalAirFlow = Figure(total, EUnitKind::Flow, ip);
    t.designGoal = DesignGoalText(r.designGoal);
    t.areaUnit = UnitDisplay(EUnitKind::Area, EUnitPlace::Wizard, ip).label;
    t.heightUnit = UnitDisplay(EUnitKind::Length, EUnitPlace::Wizard, ip).label;
    t.airFlowUnit = UnitDisplay(EUnitKind::Flow, EUnitPlace::Wizard, ip).label;
    return t;
}
