// The collector dialog's rules without a window: the typed direction, the canopy check, the test
// data captions and the write-back.

#include <gtest/gtest.h>

#include <cstring>

#include "maker/messages.h"
#include "project/collector_edit.h"
#include "project/doc.h"
#include "project/lists.h"
#include "project/units.h"

namespace {

// ParseDirection accepts surrounding spaces and a trailing degree sign. It rounds to a whole
// degree, half away from zero, and pins the result to -180..180: "30.4" reads 30, "-0.5" reads -1,
// "200" reads 180 and "-200.6" reads -180. It refuses text with letters, a comma, an overflowing
// exponent, or nan.
TEST(CollectorEdit, TypedDirectionReadsWholeNumbersOnlyAndPicksItsEntry) {
    struct Case {
        const char* typed;
        bool reads;
        float azimuth;      // when it reads
        const char* entry;  // the compass entry, or the ninth entry's text
    };
    const Case cases[] = {
        {"200", true, 180.0f, "North"},
        {"30", true, 30.0f, "      30\xC2\xB0"},
        {"60", true, 60.0f, "      60\xC2\xB0"},
        {"-180", true, -180.0f, "North"},
        {"45\xC2\xB0", true, 45.0f, "SouthWest"},
        {"  30.4 ", true, 30.0f, "      30\xC2\xB0"},
        {"-200.6", true, -180.0f, "North"},
        {"-0.5", true, -1.0f, "      -1\xC2\xB0"},  // half away from zero
        {"abc", false, 0, nullptr},
        {"", false, 0, nullptr},
        {"NE5", false, 0, nullptr},
        {"5NE", false, 0, nullptr},
        {"1e999", false, 0, nullptr},
        {"nan", false, 0, nullptr},
        {"1,5", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // 12.5 is not a whole degree, so any write made by a refused parse would show as a changed
        // value.
        float azimuth = 12.5f;
        ASSERT_EQ(ParseDirection(c.typed, azimuth), c.reads);
        if (!c.reads) {
            EXPECT_EQ(azimuth, 12.5f);
            continue;
        }
        EXPECT_EQ(azimuth, c.azimuth);
        // A negative index means the azimuth matches no compass entry, and its text then comes
        // from DirectionEntryText. For example, 45 picks SouthWest, while 30 has no entry.
        const int entry = CompassDirectionIndex(azimuth);
        EXPECT_EQ(entry >= 0 ? std::string(kCompassDirectionList[entry].text) : DirectionEntryText(azimuth), c.entry);
    }
}

// Only an exact compass azimuth picks its entry. 134.9 has none and shows its own text rounded to
// 135, while 135 picks NorthWest; -180 and 180 both pick North, and 0 picks South.
TEST(CollectorEdit, StoredDirectionShowsItsCompassEntryOrTheNinthEntry) {
    const struct {
        float azimuth;
        const char* shows;
    } cases[] = {{-180.0f, "North"},           {180.0f, "North"},
                 {135.0f, "NorthWest"},        {134.9f, "     135\xC2\xB0"},
                 {-15.0f, "     -15\xC2\xB0"}, {30.4f, "      30\xC2\xB0"},
                 {-45.0f, "SouthEast"},        {0.0f, "South"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        const int entry = CompassDirectionIndex(c.azimuth);
        EXPECT_EQ(entry >= 0 ? std::string(kCompassDirectionList[entry].text) : DirectionEntryText(c.azimuth), c.shows);
    }
}

// With canopy type 3 the check passes when the channel depth is no greater than the canopy depth:
// 0.25 m under 0.3 m fits, 0.3 m under 0.25 m fails, and equal depths fit. With type 0 any depths
// pass. The IP rows hold the same metres in inches and feet, so each must give its SI row's
// answer.
TEST(CollectorEdit, CanopyDepthIsCheckedOnlyWithACanopyInEitherUnits) {
    struct Case {
        int canopyType;
        double channel, canopyDepth;  // as shown: m and m in SI; inches and feet in IP
        bool ip;
        bool fits;
    };
    const Case cases[] = {
        {3, 0.3, 0.25, false, false},
        {3, 0.25, 0.3, false, true},
        {3, 0.3, 0.3, false, true},
        {0, 0.3, 0.25, false, true},
        {3, 0.3 * 1000 / 25.4, 0.25 * 3.281, true, false},
        {3, 0.25 * 1000 / 25.4, 0.3 * 3.281, true, true},
        {0, 0.3 * 1000 / 25.4, 0.25 * 3.281, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canopyType << " " << c.channel << " " << c.canopyDepth << " ip " << c.ip);
        CCollectorSpec collector;
        collector.canopyType = c.canopyType;
        // The channel depth converts as a small length (inches in IP) and the canopy depth as a
        // length (feet), so both are in metres before the check.
        collector.plenumDepth = float(FromDisplay(c.channel, EUnitKind::SmallLength, EUnitPlace::Dialog, c.ip));
        collector.canopyDepth = float(FromDisplay(c.canopyDepth, EUnitKind::Length, EUnitPlace::Dialog, c.ip));
        EXPECT_EQ(CanopyDepthFits(collector), c.fits);
    }
}

// Kind 5001 gives the Fr captions, 5002 the Fav captions and 5003 the Fo captions; the units flag
// alone picks the unit text after them.
TEST(CollectorEdit, TestDataCaptionsFollowTheKindAndTheUnits) {
    const struct {
        int kind;
        bool ip;
        const char *tauAlpha, *heatLoss, *flow, *area;
    } cases[] = {
        {5001, false, "FrTA", "FrUL W/(m²-°C)", "@ test flow L/s", "@ test area m²"},
        {5002, false, "FavTA", "FavUL W/(m²-°C)", "@ test flow L/s", "@ test area m²"},
        {5003, false, "FoTA", "FoUL W/(m²-°C)", "@ test flow L/s", "@ test area m²"},
        {5001, true, "FrTA", "FrUL Btu/(hr-ft²-°F)", "@ test flow CFM", "@ test area ft²"},
        {5002, true, "FavTA", "FavUL Btu/(hr-ft²-°F)", "@ test flow CFM", "@ test area ft²"},
        {5003, true, "FoTA", "FoUL Btu/(hr-ft²-°F)", "@ test flow CFM", "@ test area ft²"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " ip " << c.ip);
        const CTestDataCaptions t = TestDataCaptions(c.kind, c.ip);
        EXPECT_EQ(t.tauAlpha, c.tauAlpha);
        EXPECT_EQ(t.heatLoss, c.heatLoss);
        EXPECT_EQ(t.flow, c.flow);
        EXPECT_EQ(t.area, c.area);
    }
}

// A project of three walls told apart, whose wall 2 carries a schedule its air system's id does
// not name and operation tables that do not match it.
CHalvo98Doc ThreeWalls() {
    CHalvo98Doc doc;
    doc.ResetForNewProject();
    // Every wall, the absent fourth too, gets a 10 m x 10 m collector, porosity 0.05, and a design
    // flow of 100, 200, 300 or 400, so a moved wall can be recognised. The zeroed hourly tables
    // tell rebuilt tables apart from these.
    for (int w = 0; w < kWallCount; ++w) {
        doc.wallPresent[w] = w < 3 ? 1 : 0;
        doc.collectors[w].collectorWidth = 10.0f;
        doc.collectors[w].collectorHeight = 10.0f;
        doc.collectors[w].porosity = 0.05f;
        doc.airSystems[w].designFlow = 100.0f * float(w + 1);
        std::memset(doc.airSystems[w].hourlyOperation, 0, sizeof doc.airSystems[w].hourlyOperation);
    }
    // Wall 2's schedule becomes 3 while its air system still names schedule 0. A write-back that
    // re-derived the schedule from the id would therefore give different tables.
    doc.schedules[1].AssignSchedule(3);
    doc.airSystems[1].scheduleId = 0;
    return doc;
}

// On a 100 m² wall the rule gives 0.01 at 36 per square metre, 0.005 at 30 and 35, and 0.0025 at
// 25 and 10. The written porosity replaces the 0.05 set by ThreeWalls.
TEST(CollectorEdit, WriteBackSetsPorosityByTheRuleAndTheTablesFromTheCarriedSchedule) {
    // Design flow per square metre of a 10 m x 10 m wall.
    const struct {
        float flowPerM2;
        float porosity;
    } cases[] = {{30.0f, 0.005f}, {35.0f, 0.005f}, {36.0f, 0.01f}, {25.0f, 0.0025f}, {10.0f, 0.0025f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flowPerM2);
        CHalvo98Doc doc = ThreeWalls();
        CCollectorEdit edit = CollectorEditOf(doc);
        edit.walls.airSystems[0].designFlow = c.flowPerM2 * 100.0f;
        edit.unitsFlag = 0;
        ASSERT_TRUE(WriteCollectorEdit(doc, edit));
        EXPECT_EQ(doc.collectors[0].porosity, c.porosity);
        EXPECT_EQ(doc.unitsFlag, 0);
    }

    CHalvo98Doc doc = ThreeWalls();
    CCollectorEdit edit = CollectorEditOf(doc);
    ASSERT_TRUE(WriteCollectorEdit(doc, edit));
    EXPECT_EQ(doc.schedules[1], edit.walls.schedules[1]);  // carried, not re-derived from the id
    std::int32_t halfMonths[24], hours[24][7];
    // The expected tables come from converting the carried schedule 3, not the schedule 0 that the
    // air system names.
    edit.walls.schedules[1].Convert2BOOLs(halfMonths, hours);
    EXPECT_EQ(std::memcmp(doc.airSystems[1].halfMonthOperation, halfMonths, sizeof halfMonths), 0);
    EXPECT_EQ(std::memcmp(doc.airSystems[1].hourlyOperation, hours, sizeof hours), 0);
    EXPECT_EQ(doc.collectors[3].porosity, 0.05f);  // an absent wall is not written
}

// RemoveWall(1) drops the first wall after the queued Ok and moves the rest down. The written
// present flags are packed at the front, and index 0 now holds the former wall 2, with design flow
// 200 and schedule 3.
TEST(CollectorEdit, RemovedWallsGoBackAsTheirPresentFlags) {
    CHalvo98Doc doc = ThreeWalls();
    CCollectorEdit edit = CollectorEditOf(doc);
    CScriptedMessenger msg;
    msg.answers.push_back(MsgAnswer::Ok);
    ASSERT_EQ(edit.walls.RemoveWall(1, msg), 1);
    ASSERT_TRUE(WriteCollectorEdit(doc, edit));
    const std::int32_t present[kWallCount] = {1, 1, 0, 0};
    EXPECT_EQ(std::memcmp(doc.wallPresent, present, sizeof present), 0);
    EXPECT_EQ(doc.airSystems[0].designFlow, 200.0f);  // the former wall 2
    EXPECT_EQ(doc.schedules[0].id, 3);
}

// With GoOnToAirHandling the edit is written, and true returned, only when its changed flag is
// set. Otherwise the document keeps its old slope and its 0.05 porosity, even though the copy's
// slope was edited.
TEST(CollectorEdit, GoingOnToAirHandlingWritesOnlyWhatWasChanged) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        CHalvo98Doc doc = ThreeWalls();
        const CHalvo98Doc before = doc;
        CCollectorEdit edit = CollectorEditOf(doc);
        edit.walls.collectors[2].slope = 45.0f;
        edit.changed = changed;
        EXPECT_EQ(WriteCollectorEdit(doc, edit, ECollectorConfirm::GoOnToAirHandling), changed);
        EXPECT_EQ(doc.collectors[2].slope, changed ? 45.0f : before.collectors[2].slope);
        // When written, the first wall's flow of 100 over 100 m², which is 1 per square metre,
        // gets porosity 0.0025 by the rule.
        EXPECT_EQ(doc.collectors[0].porosity, changed ? 0.0025f : 0.05f);
    }
}

}  // namespace
