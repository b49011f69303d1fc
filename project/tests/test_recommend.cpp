// The recommended design from the building's constraints, and the design written into a project.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/recommend.h"

namespace {

// Tolerance for values that come out of a division or a square root, such as the width 333.333 / 7
// = 47.619; values that are set outright are compared exactly instead.
constexpr float kTol = 1e-4f;

// Only wall 2's selected flag is set here, while wall 1 is treated as selected by default; both
// walls get the same maximum area and every other field keeps its default.
CBuildingConstraints TwoWalls(float area) {
    CBuildingConstraints k;
    k.walls[1].selected = true;
    k.walls[0].maxArea = k.walls[1].maxArea = area;
    return k;
}

// Every float of a wall's records, for the "nothing undefined is written" check.
std::vector<float> FloatsOf(const CAirSystem& a, const CCollectorSpec& c) {
    // Order does not matter, since each value is only checked for being finite; a float field
    // added to either record must be listed here to be covered.
    return {static_cast<float>(a.outsideAirPercent), a.ductLength, a.ductDiameter, a.minSupplyTemp,
            a.maxUsefulSupplyTemp, a.designFlow, a.heatingEfficiency, a.indoorTemp, a.roofRValue, a.ceilingTemp,
            a.exhaustFlow, a.wallRValue, a.porosityCopy, a.ductPressureDrop, c.reservedCost2, c.reservedCost3,
            c.reservedCost4, c.windFactor, c.reservedCostB2, c.reservedCostB5, c.reservedCostB6, c.reservedCostB7,
            c.reservedCostB9, c.reservedCostB10, c.canopyDepth, c.porosity, c.damperWidth, c.damperHeight,
            c.canopyHeight, c.reservedG, c.bypassTemp, c.collectorWidth, c.collectorHeight, c.slope, c.azimuth,
            c.plenumDepth, c.testFrTauAlpha, c.testFrUL, c.testFlow, c.testArea};
}

}  // namespace

TEST(RecommendDesign, ThePageDefaultsGiveTheWorkedExampleAndApplyItToEveryField) {
    CWallRecommendation r;
    CScriptedMessenger msg;
    // The defaults ask for 10000 l/s at the table's s = 30 for type 1, so 10000 / 30 = 333.333 m2
    // is needed; wall 1 alone holds that, and no warning is shown.
    ASSERT_EQ(RecommendDesign(CBuildingConstraints{}, 1, r, msg, false), 1);
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(r.specificFlow, 30.0f);
    EXPECT_NEAR(r.totalArea, 333.333f, 1e-3f);
    EXPECT_EQ(r.ventilationRate, 10000.0f);
    const CRecommendedWall& x = r.walls[0];
    struct Value {
        const char* what;
        float got, want;
    };
    // Derived here: width 333.333 / 7 = 47.619; bypass area 3.3333, which is 1% of the area;
    // damper width 3.3333 / 0.9144 = 3.6454, with the damper as high as the canopy; duct diameter
    // sqrt(4 x 0.5 / pi) = 0.79788; plenum and canopy sizes are whole inches (4, 18 and 36).
    const Value values[] = {
        {"area", x.area, 1000.0f / 3.0f},         {"width", x.width, 47.619f},
        {"porosity", x.porosity, 0.005f},   {"plenum depth", x.plenumDepth, 0.1016f},
        {"canopy depth", x.canopyDepth, 0.4572f}, {"canopy height", x.canopyHeight, 0.9144f},
        {"bypass area", x.bypassArea, 3.3333f}, {"damper width", x.damperWidth, 3.6454f},
        {"damper height", x.damperHeight, 0.9144f}, {"duct area per fan", x.ductAreaPerFan, 0.5f},
        {"duct diameter", x.ductDiameter, 0.79788f}, {"bypass temperature", x.bypassTemp, 18.0f},
        {"minimum supply", x.minSupplyTemp, 15.0f}, {"maximum useful supply", x.maxUsefulSupplyTemp, 38.0f},
        {"slope", x.slope, 90.0f},
    };
    for (const Value& v : values) EXPECT_NEAR(v.got, v.want, kTol) << v.what;
    EXPECT_EQ(x.used, 1);
    EXPECT_EQ(x.numberOfFans, 2);  // L = 4 x 7 x 7 = 196
    EXPECT_EQ(x.canopy, 1);        // 0.4572 above 2d = 0.2032
    EXPECT_EQ(x.bypassType, 1);
    EXPECT_EQ(x.orientation, 1);
    // Only wall 1 is used, so every other wall's used flag stays 0.
    for (int w = 1; w < kWallCount; ++w) EXPECT_EQ(r.walls[w].used, 0) << w;

    auto doc = std::make_unique<CHalvo98Doc>();
    // Schedule 3 on wall 1 and a stray hour on wall 3 are planted so the loop below can show that
    // every wall's schedule is overwritten, not just the used wall's.
    doc->ResetForNewProject();
    doc->schedules[0].AssignSchedule(3);
    doc->airSystems[0].scheduleId = 3;
    doc->airSystems[2].hourlyOperation[5][5] = 7;  // an unused wall is written too
    ApplyRecommendation(*doc, r);
    const CAirSystem& a = doc->airSystems[0];
    const CCollectorSpec& c = doc->collectors[0];
    EXPECT_NEAR(a.designFlow, 10000.0f, 0.01f);
    // The exhaust flow is expected to equal the design flow rather than be sized on its own.
    EXPECT_EQ(a.exhaustFlow, a.designFlow);
    EXPECT_EQ(a.numberOfFans, 2);
    EXPECT_NEAR(a.ductDiameter, 0.79788f, kTol);
    EXPECT_EQ(a.porosityCopy, 0.005f);
    EXPECT_EQ(a.outsideAirPercent, 100.0);
    EXPECT_EQ(a.taperedInlet, 1);
    EXPECT_EQ(a.flowStraightener, 1);
    EXPECT_EQ(a.motorEfficiencyClass, 0);
    EXPECT_EQ(a.fanEfficiencyClass, 0);
    EXPECT_EQ(a.minSupplyTemp, 15.0f);
    EXPECT_EQ(a.maxUsefulSupplyTemp, 38.0f);
    EXPECT_EQ(c.collectorType, 0);
    EXPECT_NEAR(c.collectorWidth, 47.619f, kTol);
    // The height is the wall's maximum, 7, because 47.619 x 7 gives back the 333.333 m2.
    EXPECT_NEAR(c.collectorHeight, 7.0f, kTol);
    EXPECT_NEAR(c.canopyHeight, 0.9144f, kTol);
    EXPECT_NEAR(c.canopyDepth, 0.4572f, kTol);
    EXPECT_EQ(c.canopyType, 1);
    EXPECT_EQ(c.reservedF, 1);
    EXPECT_NEAR(c.reservedG, 47.619f, kTol);
    EXPECT_NEAR(c.plenumDepth, 0.1016f, kTol);
    EXPECT_EQ(c.bypassType, 1);
    EXPECT_EQ(c.numberOfBypassDampers, 2);
    EXPECT_EQ(c.bypassTemp, 18.0f);
    EXPECT_NEAR(c.damperWidth, 3.6454f, kTol);
    EXPECT_NEAR(c.damperHeight, 0.9144f, kTol);
    EXPECT_EQ(c.porosity, 0.005f);
    EXPECT_EQ(c.slope, 90.0f);
    EXPECT_EQ(c.azimuth, 0.0f);
    // The default design goal leaves both cost-block efficiency classes at 0; the high-performance
    // case in the next test expects 2 in each.
    EXPECT_EQ(c.reservedCostB4, 0);
    EXPECT_EQ(c.reservedCostB11, 0);
    // The schedule the run uses and its id agree, on every wall.
    C_Schedule4Occ always;
    // Schedule 0, converted to the two operation arrays, is the reference that every applied wall
    // must match byte for byte.
    always.AssignSchedule(0);
    CAirSystem alwaysOn;
    always.Convert2BOOLs(alwaysOn.halfMonthOperation, alwaysOn.hourlyOperation);
    for (int w = 0; w < kWallCount; ++w) {
        SCOPED_TRACE(w + 1);
        EXPECT_EQ(doc->airSystems[w].scheduleId, 0);
        EXPECT_EQ(doc->schedules[w], always);
        EXPECT_EQ(std::memcmp(doc->airSystems[w].hourlyOperation, alwaysOn.hourlyOperation,
                              sizeof alwaysOn.hourlyOperation), 0);
        EXPECT_EQ(std::memcmp(doc->airSystems[w].halfMonthOperation, alwaysOn.halfMonthOperation,
                              sizeof alwaysOn.halfMonthOperation), 0);
        // Even an unused wall must carry finite values in every float field, with no leftover
        // division by zero or garbage.
        for (float f : FloatsOf(doc->airSystems[w], doc->collectors[w])) EXPECT_TRUE(std::isfinite(f));
        // A wall without width takes its maximum height, never a / 0.
        if (w > 0) {
            EXPECT_EQ(doc->collectors[w].collectorHeight, 7.0f);
        }
    }
    // Only the records: the present flags and the project's flags are the caller's.
    EXPECT_EQ(doc->wallPresent[1], 0);
    // ApplyRecommendation does not set modified; marking the project as changed is left to the
    // caller.
    EXPECT_FALSE(doc->modified);
}

TEST(RecommendDesign, FlowsAndAreasOverThePasses) {
    struct Case {
        const char* what;
        CBuildingConstraints k;
        int type;
        float s, areas[2];
        float porosity;
        int fans[2];
        int canopy;
        float canopyHeight;
        float maxUseful;
        int warnings;
    };
    // The walls are 10 and 20 m2, 30 m2 in all, far below the 333 m2 that the default rate asks
    // for.
    CBuildingConstraints over = TwoWalls(0.0f);
    over.walls[0].maxArea = 10.0f;
    over.walls[1].maxArea = 20.0f;
    CBuildingConstraints areaOnly;
    // Switches from sizing by the ventilation rate to sizing by the area target; both then turns
    // the rate mode back on, so both modes are set.
    areaOnly.ventilationMode = false;
    areaOnly.areaMode = true;
    CBuildingConstraints both = areaOnly;
    both.ventilationMode = true;
    CBuildingConstraints second = TwoWalls(50.0f);
    second.ventilationRate = 3000.0f;
    // Porosity follows the resulting s: 0.005 at s = 30, and 0.01 at s = 100 and at s = 333.
    const Case cases[] = {
        // s = 20 asks for 150 m2 of 100: a second pass at s = 3000 / 100.
        {"second pass", second, 2, 30.0f, {50.0f, 50.0f}, 0.005f, {1, 1}, 0, 0.4064f, 20.0f, 0},
        // 10000 l/s over 30 m2: every wall full, s = 333.
        {"rate too high", over, 1, 10000.0f / 30.0f, {10.0f, 20.0f}, 0.01f, {1, 1}, 0, 4.0f, 38.0f, 1},
        // The area given: V follows from the table's s.
        {"area only", areaOnly, 1, 30.0f, {100.0f, 0.0f}, 0.005f, {1, 1}, 1, 0.508f, 38.0f, 0},
        // Both given: s follows.
        {"both modes", both, 1, 100.0f, {100.0f, 0.0f}, 0.01f, {1, 1}, 0, 1.2192f, 38.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWallRecommendation r;
        CScriptedMessenger msg;
        ASSERT_EQ(RecommendDesign(c.k, c.type, r, msg, false), 1);
        EXPECT_NEAR(r.specificFlow, c.s, 1e-3f);
        for (int w = 0; w < 2; ++w) {
            // A wall counts as used exactly when its expected area is positive.
            EXPECT_EQ(r.walls[w].used, c.areas[w] > 0.0f ? 1 : 0) << w;
            // An unused wall's area is 1 when a canopy is designed: only a used wall's is the design's.
            if (c.areas[w] > 0.0f) {
                EXPECT_NEAR(r.walls[w].area, c.areas[w], 1e-3f) << w;
                EXPECT_EQ(r.walls[w].numberOfFans, c.fans[w]) << w;
                // The flow per wall is s times the wall's area, for example 30 x 50 = 1500 l/s on
                // each wall in the second pass.
                EXPECT_NEAR(r.AirFlow(w), c.s * c.areas[w], 0.01f) << w;
            }
        }
        EXPECT_EQ(r.walls[0].porosity, c.porosity);
        EXPECT_EQ(r.walls[0].canopy, c.canopy);
        EXPECT_NEAR(r.walls[0].canopyHeight, c.canopyHeight, kTol);
        EXPECT_EQ(r.walls[0].maxUsefulSupplyTemp, c.maxUseful);
        EXPECT_EQ(r.walls[0].bypassTemp, 18.0f);
        EXPECT_EQ(r.walls[0].minSupplyTemp, 15.0f);
        // Only the rate-too-high case warns, and only once; a second pass that fits shows no
        // message.
        ASSERT_EQ(static_cast<int>(msg.shown.size()), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(msg.shown[0].text,
                      "The Ventilation rate is too high for your maximum wall size. This will result in a less "
                      "than optimum wall design.");
            EXPECT_EQ(msg.shown[0].caption, "Halvo");
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
        }
    }
}

TEST(RecommendDesign, AProcessAirHeaterHasNoBypassAndItsOwnSupplyTemperatures) {
    CWallRecommendation r;
    CScriptedMessenger msg;
    // Type 3, with both walls at 100 m2, is the process air heater.
    ASSERT_EQ(RecommendDesign(TwoWalls(100.0f), 3, r, msg, false), 1);
    auto doc = std::make_unique<CHalvo98Doc>();
    ApplyRecommendation(*doc, r);
    for (int w = 0; w < kWallCount; ++w) {
        SCOPED_TRACE(w + 1);
        EXPECT_EQ(r.walls[w].bypassType, 0);
        EXPECT_EQ(doc->collectors[w].bypassType, 0);
        // With no bypass, every wall, including the unused ones, gets a bypass temperature of 99
        // and supply temperatures of 40 and 50.
        EXPECT_EQ(doc->collectors[w].bypassTemp, 99.0f);
        EXPECT_EQ(doc->airSystems[w].minSupplyTemp, 40.0f);
        EXPECT_EQ(doc->airSystems[w].maxUsefulSupplyTemp, 50.0f);
    }
    // A high-performance design takes the high efficiency classes into the cost block too.
    CBuildingConstraints high;
    high.designGoal = 2;
    // Goal 2 with type 2 takes s = 30 from the table, and the same doc is written over.
    ASSERT_EQ(RecommendDesign(high, 2, r, msg, false), 1);
    ApplyRecommendation(*doc, r);
    EXPECT_EQ(doc->airSystems[0].fanEfficiencyClass, 2);
    EXPECT_EQ(doc->collectors[0].reservedCostB4, 2);
    EXPECT_EQ(doc->collectors[0].reservedCostB11, 2);
}

TEST(RecommendDesign, RefusalsNameTheFirstFaultAndLeaveTheRecommendationAsItWas) {
    struct Case {
        const char* what;
        CBuildingConstraints k;
        int type;
        bool ip;
        const char* text;
        const char* caption;
    };
    CBuildingConstraints heights01 = TwoWalls(50.0f);
    heights01.walls[0].maxHeight = heights01.walls[1].maxHeight = 0.0f;
    CBuildingConstraints height1 = TwoWalls(50.0f);
    height1.walls[1].maxHeight = 0.0f;
    CBuildingConstraints noRate;
    noRate.ventilationRate = 0.0f;
    CBuildingConstraints noArea;
    noArea.areaMode = true;
    noArea.areaTarget = 0.0f;
    CBuildingConstraints gap = TwoWalls(50.0f);
    gap.walls[2].selected = true;
    gap.walls[2].maxArea = 50.0f;
    gap.walls[1].maxArea = 0.0f;
    // Goal 0 with type 2 on a 2.5 m wall; the message gives 2.91 m as the lowest height whose
    // plenum depth does not round to 0 inches.
    CBuildingConstraints low;
    low.designGoal = 0;
    low.walls[0].maxHeight = 2.5f;
    CBuildingConstraints canopy;
    // 60000 l/s at s = 30 needs 2000 m2 on a 2 m wall, so the designed canopy of 2.24 m would
    // stand above the wall.
    canopy.ventilationRate = 60000.0f;
    canopy.walls[0].maxHeight = 2.0f;
    CBuildingConstraints wide;
    // The IP messages give the same limits in feet, converted with 3.2808: 9999 x 3.2808 =
    // 32804.72.
    wide.ventilationRate = 10000000.0f;
    wide.walls[0].maxArea = 999999.0f;
    // Each case has a single fault, and its message must be the only one shown.
    const Case cases[] = {
        {"heights 0", heights01, 1, false, "Wall Height for Wall 1 must be greater than 0", "Wall 1 Height Error"},
        {"height 0 on wall 2", height1, 1, false, "Wall Height for Wall 2 must be greater than 0",
         "Wall 2 Height Error"},
        {"no rate", noRate, 1, false, "Ventilation Rate must be greater than 0", "Halvo"},
        {"no area", noArea, 1, false, "Transpira Area must be greater than 0", "Halvo"},
        {"a wall of no area before a used one", gap, 1, false, "Max. Area for Wall 2 must be greater than 0",
         "Wall 2 Area Error"},
        {"plenum rounds to 0", low, 2, false,
         "Plenum Depth for Wall 1 rounds to 0: its Max. Height must be at least 2.91 m", "Wall 1 Height Error"},
        {"plenum rounds to 0, IP", low, 2, true,
         "Plenum Depth for Wall 1 rounds to 0: its Max. Height must be at least 9.53 ft", "Wall 1 Height Error"},
        {"canopy as high as the wall", canopy, 1, false,
         "Canopy Height for Wall 1 (2.24 m) must be less than its Max. Height (2.00 m)", "Wall 1 Canopy Error"},
        {"too wide", wide, 2, false, "Wall Width for Wall 1 must be at most 9999.00 m", "Wall 1 Width Error"},
        {"too wide, IP", wide, 2, true, "Wall Width for Wall 1 must be at most 32804.72 ft", "Wall 1 Width Error"},
    };
    CWallRecommendation before;
    CScriptedMessenger first;
    // A real recommendation to start from, so that a result left unchanged can be told apart from
    // an empty one.
    ASSERT_EQ(RecommendDesign(CBuildingConstraints{}, 1, before, first, false), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWallRecommendation r = before;
        CScriptedMessenger msg;
        EXPECT_EQ(RecommendDesign(c.k, c.type, r, msg, c.ip), 0);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.text);
        EXPECT_EQ(msg.shown[0].caption, c.caption);
        // A refusal leaves the caller's recommendation exactly as it was.
        EXPECT_TRUE(r == before);
    }
}

TEST(RecommendDesign, ExtremeRatesAreRefusedRatherThanSizedToNothingOrInfinity) {
    CBuildingConstraints tiny;
    tiny.ventilationRate = 1e-44f;  // the area underflows: no wall would be used
    CBuildingConstraints huge;
    huge.areaMode = true;
    huge.areaTarget = 1e-40f;  // s = V / A overflows
    // Both extremes are refused, and the last message shown carries the wall's flow-error caption.
    for (const CBuildingConstraints& k : {tiny, huge}) {
        CWallRecommendation r;
        CScriptedMessenger msg;
        EXPECT_EQ(RecommendDesign(k, 1, r, msg, false), 0);
        ASSERT_FALSE(msg.shown.empty());
        EXPECT_EQ(msg.shown.back().caption, "Wall 1 Flow Error");
    }
}

TEST(RecommendDesign, RoundToInch) {
    const struct {
        float x, inch;
    } cases[] = {{0.0919f, 0.1016f}, {0.4564f, 0.4572f}, {0.0127f, 0.0254f}, {0.0126f, 0.0f}, {0.0f, 0.0f}};
    // Rounds to the nearest multiple of 0.0254 m, with halves going up: 0.0127 is half an inch and
    // gives 1 inch, 0.0126 gives 0, and infinity passes through unchanged.
    for (const auto& c : cases) EXPECT_NEAR(RoundToInch(c.x), c.inch, 1e-6f) << c.x;
    EXPECT_TRUE(std::isinf(RoundToInch(INFINITY)));
}

TEST(RecommendDesign, TheDesignTableAndTheLists) {
    // Rows are design goals 0 to 2 and columns are collector types 1 to 3; a goal outside the
    // table gives 0.
    const float table[3][3] = {{20, 10, 10}, {30, 20, 35}, {40, 30, 40}};
    for (int goal = 0; goal < 3; ++goal)
        for (int type = 1; type <= 3; ++type) EXPECT_EQ(DesignSpecificFlow(goal, type), table[goal][type - 1]);
    EXPECT_EQ(DesignSpecificFlow(3, 1), 0.0f);
    // South is azimuth 0 and north is 180, with easterly directions negative and westerly ones
    // positive.
    const float azimuths[8] = {180, 0, -90, 90, -135, 135, -45, 45};
    const char* names[8] = {"North", "South", "East", "West", "NorthEast", "NorthWest", "SouthEast", "SouthWest"};
    for (int o = 0; o < kOrientationCount; ++o) {
        EXPECT_EQ(OrientationAzimuth(o), azimuths[o]);
        EXPECT_STREQ(OrientationText(o), names[o]);
    }
    EXPECT_STREQ(DesignGoalText(2), "High Performance");
    EXPECT_STREQ(DesignGoalText(5), "");
}

TEST(RecommendDesign, UsedFlagsBecomeThePresentFlags) {
    CWallRecommendation r;
    CScriptedMessenger msg;
    CBuildingConstraints k = TwoWalls(50.0f);
    k.walls[2].selected = true;
    k.ventilationRate = 1000.0f;  // 33 m2: wall 1 alone, walls 2 and 3 selected but unused
    ASSERT_EQ(RecommendDesign(k, 1, r, msg, false), 1);
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->wallPresent[1] = 1;
    // Returns true because it changes a present flag, clearing wall 2's 1 while wall 3, selected
    // but unused, stays 0; the second call has nothing left to change and returns false.
    EXPECT_TRUE(ApplyUsedFlags(*doc, r));
    EXPECT_EQ(doc->wallPresent[0], 1);
    EXPECT_EQ(doc->wallPresent[1], 0);
    EXPECT_FALSE(ApplyUsedFlags(*doc, r));
}
