#include "project/recommend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/lists.h"

const char* const kDesignGoalTexts[kDesignGoalCount] = {"High Temp. Rise", "Typical", "High Performance"};

const char* DesignGoalText(int goal) {
    return goal >= 0 && goal < kDesignGoalCount ? kDesignGoalTexts[goal] : "";
}

const char* const kConstraintOrientationTexts[kOrientationCount] = {
    "North", "South", "East", "West", "Northeast", "Northwest", "Southeast", "Southwest"};

const char* OrientationText(int orientation) {
    return orientation >= 0 && orientation < kOrientationCount ? kCompassDirectionList[orientation].text : "";
}

float OrientationAzimuth(int orientation) {
    return orientation >= 0 && orientation < kOrientationCount ? kCompassDirectionList[orientation].azimuth : 0.0f;
}

const CConstraintLimit kConstraintLimits[kConstraintLimitCount] = {
    {"ventilationRate", EUnitKind::Flow, 0.0, kMaxVentilationRate, false},
    {"areaTarget", EUnitKind::Area, 0.0, kMaxAreaTarget, false},
    {"walls[].maxArea", EUnitKind::Area, 0.0, kMaxWallArea, false},
    {"walls[].maxHeight", EUnitKind::Length, 0.0, kMaxWallHeight, false},
    {"walls[].slope", EUnitKind::Angle, 0.0, kMaxWallSlope, false},
    {"walls[].maxFanConnections", EUnitKind::None, kMinFanConnections, kMaxFanConnections, true},
};

const CConstraintLimit* FindConstraintLimit(const char* key) {
    for (const CConstraintLimit& l : kConstraintLimits)
        if (std::strcmp(l.key, key) == 0) return &l;
    return nullptr;
}

float DesignSpecificFlow(int designGoal, int applicationType) {
    static constexpr float kTable[kDesignGoalCount][3] = {{20, 10, 10}, {30, 20, 35}, {40, 30, 40}};
    if (designGoal < 0 || designGoal >= kDesignGoalCount || applicationType < 1 || applicationType > 3) return 0.0f;
    return kTable[designGoal][applicationType - 1];
}

namespace {

constexpr float kPi = 3.14159265358979f;

std::string Format(const char* format, int k) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, k);
    return buf;
}

// A count from a real: the integer part of `x`, and `cap` for anything at or above it (infinity
// too); NaN counts as 0. The caller caps the count anyway, so nothing above `cap` matters.
int CountOf(float x, int cap) {
    if (!(x >= 0.0f)) return 0;
    if (x >= static_cast<float>(cap)) return cap;
    return static_cast<int>(x);
}

// A length of the refusals in the page's units: "%.2f m", or "%.2f ft" at the wizard's figure.
std::string LengthText(double metres, bool ip, bool roundUp = false) {
    const CUnitDisplay u = UnitDisplay(EUnitKind::Length, EUnitPlace::Wizard, ip);
    double shown = ToDisplay(metres, u);
    // The least height that is enough: rounded up to the hundredth, allowing for the binary noise
    // of a value that is a whole hundredth already.
    if (roundUp) shown = std::ceil(shown * 100.0 - 1e-6) / 100.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, ip ? "%.2f ft" : "%.2f m", shown);
    return buf;
}

bool Refuse(CMessenger& messenger, const std::string& text, const std::string& caption) {
    messenger.Show(text, caption, MsgIcon::Error, MsgButtons::Ok);
    return false;
}

// The refusals made before anything is computed: what would divide by zero, and a selected wall
// that could give a used wall after an unused one.
bool CheckConstraints(const CBuildingConstraints& k, bool ventilationMode, const bool (&selected)[kWallCount],
                      CMessenger& messenger) {
    if (ventilationMode && !(k.ventilationRate > 0.0f))
        return Refuse(messenger, "Ventilation Rate must be greater than 0", kProgramCaption);
    if (k.areaMode && !(k.areaTarget > 0.0f))
        return Refuse(messenger, "Transpira Area must be greater than 0", kProgramCaption);
    for (int w = 0; w < kWallCount; ++w)
        if (selected[w] && !(k.walls[w].maxArea > 0.0f))
            return Refuse(messenger, Format("Max. Area for Wall %d must be greater than 0", w + 1),
                          Format("Wall %d Area Error", w + 1));
    return true;
}

// The checks of what the run will refuse, wall by wall over the used walls.
bool CheckRunnable(const CWallRecommendation& r, CMessenger& messenger, bool ip) {
    for (int w = 0; w < kWallCount; ++w) {
        const CRecommendedWall& x = r.walls[w];
        if (!x.used && w > 0) continue;
        const int k = w + 1;
        const float flow = r.AirFlow(w);
        // Only extreme rates get here (an air flow that overflows, or one so small that the wall, its
        // area or its duct rounds to nothing, wall 1 too): the checks below assume finite sizes.
        if (!(x.used && std::isfinite(flow) && flow > 0.0f && x.width > 0.0f && x.ductDiameter > 0.0f &&
              std::isfinite(x.ductDiameter) && std::isfinite(x.canopyDepth)))
            return Refuse(messenger,
                          Format("Air Flow for Wall %d is out of range: change the Ventilation Rate or the areas", k),
                          Format("Wall %d Flow Error", k));
        if (!(x.width <= 9999.0f))
            return Refuse(messenger,
                          Format("Wall Width for Wall %d must be at most ", k) + LengthText(9999.0, ip),
                          Format("Wall %d Width Error", k));
        if (!(x.plenumDepth > 0.0f)) {
            // The least H with s x H / 2285 >= 0.0127, half an inch: the depth rounds to one inch.
            const double least = 0.0127 * 2285.0 / r.specificFlow;
            return Refuse(messenger,
                          Format("Plenum Depth for Wall %d rounds to 0: its Max. Height must be at least ", k) +
                              LengthText(least, ip, true),
                          Format("Wall %d Height Error", k));
        }
        const float writtenHeight = x.area / x.width;
        if (x.canopy && !(x.canopyHeight < x.maxHeight && x.canopyHeight < writtenHeight))
            return Refuse(messenger,
                          Format("Canopy Height for Wall %d (", k) + LengthText(x.canopyHeight, ip) +
                              ") must be less than its Max. Height (" + LengthText(x.maxHeight, ip) + ")",
                          Format("Wall %d Canopy Error", k));
    }
    return true;
}

}  // namespace

int RecommendDesign(const CBuildingConstraints& k, int applicationType, CWallRecommendation& recommendation,
                    CMessenger& messenger, bool ip) {
    const int type = applicationType >= 1 && applicationType <= 3 ? applicationType : 1;
    const int goal = k.designGoal >= 0 && k.designGoal < kDesignGoalCount ? k.designGoal : 1;
    // The selection is always walls 1..k: wall 1 is always in, and a wall only after the one before.
    bool selected[kWallCount] = {true, false, false, false};
    for (int w = 1; w < kWallCount; ++w) selected[w] = selected[w - 1] && k.walls[w].selected;
    // A design of no mode is one of the ventilation rate, as the page never lets both go off.
    const bool ventilationMode = k.ventilationMode || !k.areaMode;
    const bool areaMode = k.areaMode;
    if (!CheckConstraints(k, ventilationMode, selected, messenger)) return 0;

    CWallRecommendation r;
    r.designGoal = goal;
    for (int w = 0; w < kWallCount; ++w) r.walls[w].maxHeight = k.walls[w].maxHeight;

    float s = DesignSpecificFlow(goal, type);
    float avail = 0.0f;
    for (int w = 0; w < kWallCount; ++w)
        if (selected[w]) avail += k.walls[w].maxArea;
    float area = areaMode ? std::min(k.areaTarget, avail) : avail;
    float v = k.ventilationRate;

    if (ventilationMode && areaMode) s = v / area;
    else if (areaMode) v = s * area;
    else area = v / s;
    float rest = area - std::min(k.walls[0].maxArea, area);
    for (int w = 0; w < kWallCount; ++w) {
        CRecommendedWall& x = r.walls[w];
        x.area = 0.0f;
        x.used = 0;
    }
    {
        CRecommendedWall& x = r.walls[0];
        x.area = std::min(k.walls[0].maxArea, area);
        x.used = x.area > 0.0f;
    }
    for (int w = 1; w < kWallCount && rest > 0.0f; ++w) {
        if (!selected[w]) continue;
        CRecommendedWall& x = r.walls[w];
        x.area = std::min(k.walls[w].maxArea, rest);
        rest -= x.area;
        x.used = x.area > 0.0f;
    }
    if (rest > 0.0f) {
        // The walls cannot take the area the flow asks for: every selected wall is filled, and the
        // flow per area rises instead.
        s = v / avail;
        area = avail;
        for (int w = 0; w < kWallCount; ++w) {
            CRecommendedWall& x = r.walls[w];
            x.area = selected[w] ? k.walls[w].maxArea : 0.0f;
            x.used = x.area > 0.0f;
        }
    }
    r.specificFlow = s;
    r.ventilationRate = v;
    r.totalArea = area;

    const float porosity = PorosityForSpecificFlow(s);
    for (CRecommendedWall& x : r.walls) x.porosity = porosity;

    if (s > 200.0f)
        messenger.Show("The Ventilation rate is too high for your maximum wall size. This will result in a less "
                       "than optimum wall design.",
                       kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);

    for (int w = 0; w < kWallCount; ++w) {
        if (!selected[w]) continue;
        const float h = k.walls[w].maxHeight;
        if (!(h > 0.0f)) {
            Refuse(messenger, Format("Wall Height for Wall %d must be greater than 0", w + 1),
                   Format("Wall %d Height Error", w + 1));
            return 0;
        }
        r.walls[w].width = r.walls[w].area / h;
    }

    for (int w = 0; w < kWallCount; ++w) {
        if (!selected[w]) continue;
        CRecommendedWall& x = r.walls[w];
        const float h = k.walls[w].maxHeight;
        const float limit = std::min(4.0f * h * h, w == 0 ? 300.0f : 400.0f);
        int n = CountOf(x.area / limit + 0.5f, kMaxFanConnections + 1);
        if (n == 0) n = 1;
        n = std::min({n, static_cast<int>(k.walls[w].maxFanConnections), kMaxFanConnections});
        x.numberOfFans = std::max(n, 1);
    }

    for (int w = 0; w < kWallCount; ++w)
        if (selected[w]) r.walls[w].plenumDepth = RoundToInch(s * k.walls[w].maxHeight / 2285.0f);
    for (CRecommendedWall& x : r.walls)
        if (x.plenumDepth >= 1.0f) x.plenumDepth = 1.0f;

    const bool canopy = (goal == 1 && type == 1) || goal == 2;
    for (CRecommendedWall& x : r.walls) {
        const float twiceDepth = 2.0f * x.plenumDepth;
        if (canopy) {
            if (x.area <= 0.0f) x.area = 1.0f;
            x.canopy = 1;
            x.canopyDepth = RoundToInch(std::sqrt(s * x.area / 48000.0f));
            if (twiceDepth >= x.canopyDepth) {
                x.canopy = 0;
                x.canopyDepth = twiceDepth;
            }
        } else {
            x.canopy = 0;
            x.canopyDepth = twiceDepth;
        }
        x.canopyHeight = 2.0f * x.canopyDepth;
    }

    for (CRecommendedWall& x : r.walls) {
        x.bypassType = 1;
        x.bypassArea = s * x.area / 3000.0f;
        x.damperHeight = x.canopyHeight;
        x.damperWidth = x.damperHeight != 0.0f ? x.bypassArea / x.damperHeight : 0.0f;
    }

    for (CRecommendedWall& x : r.walls) {
        // The duct of each fan at 10 m/s.
        x.ductAreaPerFan = s * x.area / 10000.0f / static_cast<float>(x.numberOfFans);
        x.ductDiameter = std::sqrt(x.ductAreaPerFan * 4.0f / kPi);
    }

    const int efficiencyClass = goal == 2 ? 2 : 0;
    struct CTemperatures {
        float bypass, minSupply, maxUsefulSupply;
    };
    static constexpr CTemperatures kTemperatures[3] = {{18, 15, 38}, {18, 15, 20}, {99, 40, 50}};
    const CTemperatures& t = kTemperatures[type - 1];
    for (int w = 0; w < kWallCount; ++w) {
        CRecommendedWall& x = r.walls[w];
        x.fanEfficiencyClass = x.motorEfficiencyClass = efficiencyClass;
        x.taperedInlet = 1;
        x.flowStraightener = 1;
        x.bypassTemp = t.bypass;
        x.minSupplyTemp = t.minSupply;
        x.maxUsefulSupplyTemp = t.maxUsefulSupply;
        if (type == 3) x.bypassType = 0;
        x.slope = k.walls[w].slope;
        x.orientation = k.walls[w].orientation;
    }

    if (!CheckRunnable(r, messenger, ip)) return 0;
    recommendation = r;
    return 1;
}

bool ApplyUsedFlags(CHalvo98Doc& doc, const CWallRecommendation& recommendation) {
    bool changed = false;
    for (int w = 0; w < kWallCount; ++w) {
        const std::int32_t flag = recommendation.walls[w].used ? 1 : 0;
        if (doc.wallPresent[w] != flag) changed = true;
        doc.wallPresent[w] = flag;
    }
    return changed;
}

void ApplyRecommendation(CHalvo98Doc& doc, const CWallRecommendation& r) {
    for (int w = 0; w < kWallCount; ++w) {
        const CRecommendedWall& x = r.walls[w];
        CAirSystem& a = doc.airSystems[w];
        a.designFlow = a.exhaustFlow = r.AirFlow(w);
        a.numberOfFans = x.numberOfFans;
        a.ductDiameter = x.ductDiameter;
        a.porosityCopy = x.porosity;
        a.outsideAirPercent = 100.0;
        a.taperedInlet = x.taperedInlet;
        a.flowStraightener = x.flowStraightener;
        a.motorEfficiencyClass = x.motorEfficiencyClass;
        a.fanEfficiencyClass = x.fanEfficiencyClass;
        a.minSupplyTemp = x.minSupplyTemp;
        a.maxUsefulSupplyTemp = x.maxUsefulSupplyTemp;
        // The schedule the run uses, and its id with it: fans always on.
        a.scheduleId = 0;
        doc.schedules[w].AssignSchedule(0);
        doc.schedules[w].Convert2BOOLs(a.halfMonthOperation, a.hourlyOperation);

        CCollectorSpec& c = doc.collectors[w];
        c.collectorType = 0;
        c.collectorWidth = x.width;
        // A wall without width (one the design does not use) keeps a height a run can show.
        c.collectorHeight = x.width > 0.0f ? x.area / x.width : x.maxHeight;
        c.canopyHeight = x.canopyHeight;
        c.canopyDepth = x.canopyDepth;
        c.canopyType = x.canopy ? 1 : 0;
        c.reservedF = x.canopy;
        c.reservedG = x.width;
        c.plenumDepth = x.plenumDepth;
        c.bypassType = x.bypassType;
        c.numberOfBypassDampers = x.numberOfFans;
        c.bypassTemp = x.bypassType != 0 ? x.bypassTemp : 99.0f;
        c.damperWidth = x.damperWidth;
        c.damperHeight = x.damperHeight;
        c.porosity = x.porosity;
        c.slope = x.slope;
        c.azimuth = OrientationAzimuth(x.orientation);
        c.reservedCostB4 = a.motorEfficiencyClass;
        c.reservedCostB11 = a.fanEfficiencyClass;
    }
}

float RoundToInch(float x) {
    // The integer part taken in floating point, so an overflowing x stays infinite rather than
    // undefined.
    return std::trunc(x / 0.0254f + 0.5f) * 0.0254f;
}
