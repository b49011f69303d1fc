// The air handling dialog's rules without a window: the write-back, the schedule choice and the
// places of the canvas fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "project/air_handling_edit.h"
#include "project/doc.h"

namespace {

using namespace air_handling;

// Walls 1 and 2 are present, each 10 m wide, with heights 4 m and 2.5 m under 1000 l/s, so they
// give specific flows of 25 and 40 l/s per m2. resultsValid is set.
CHalvo98Doc TwoWalls() {
    CHalvo98Doc doc;
    doc.wallPresent[0] = doc.wallPresent[1] = 1;
    for (int w = 0; w < 2; ++w) {
        doc.collectors[w].collectorWidth = 10.0f;
        doc.collectors[w].collectorHeight = w == 0 ? 4.0f : 2.5f;
        doc.airSystems[w].designFlow = 1000.0f;
        doc.airSystems[w].outsideAirPercent = 0.1 + w;  // 100 - (100 - 0.1) is not 0.1
    }
    doc.resultsValid = 1;
    return doc;
}

// Only wall 1's fan count, wall 2's schedule and share, and the units are edited. The rest must
// come out derived or left as it was.
TEST(AirHandlingEdit, WriteBackDerivesPorosityDampersTablesAndKeepsAnUnchangedShare) {
    CHalvo98Doc doc = TwoWalls();
    CAirHandlingEdit edit = AirHandlingEditOf(doc);
    edit.walls.airSystems[0].numberOfFans = 4;
    edit.walls.schedules[1].AssignSchedule(3);
    // A 30 % recirculation share is expected to come back as 100 - 30 = 70 % outside air.
    edit.recirculationShare[1] = 30.0;
    edit.unitsFlag = 0;
    ASSERT_TRUE(WriteAirHandlingEdit(doc, edit));
    EXPECT_EQ(doc.unitsFlag, 0);
    // 1000 l/s on 10 x 4 m is 25 l/s per m2: low; on 10 x 2.5 m, 40: high.
    EXPECT_EQ(doc.collectors[0].porosity, 0.0025f);
    EXPECT_EQ(doc.collectors[1].porosity, 0.01f);
    // The damper count follows the fan count: 4 for the edited wall, and the default 1 for the
    // other.
    EXPECT_EQ(doc.collectors[0].numberOfBypassDampers, 4);
    EXPECT_EQ(doc.collectors[1].numberOfBypassDampers, 1);
    // Wall 1's share was not edited, so its 0.1 must survive without a round trip through 100 -
    // share.
    EXPECT_EQ(doc.airSystems[0].outsideAirPercent, 0.1);  // bit for bit
    EXPECT_EQ(doc.airSystems[1].outsideAirPercent, 70.0);
    EXPECT_EQ(doc.airSystems[1].scheduleId, 3);
    EXPECT_EQ(doc.schedules[1].id, 3);
    // Rebuilt from the written schedule, and compared with the tables the write-back stored.
    std::int32_t half[24], hours[24][7];
    doc.schedules[1].Convert2BOOLs(half, hours);
    EXPECT_EQ(0, std::memcmp(half, doc.airSystems[1].halfMonthOperation, sizeof half));
    EXPECT_EQ(0, std::memcmp(hours, doc.airSystems[1].hourlyOperation, sizeof hours));
}

// With GoOnToCollector, an edit not marked changed returns false and leaves the project as it was.
// Marking it changed makes the same edit write.
TEST(AirHandlingEdit, GoingOnWritesOnlyAChange) {
    CHalvo98Doc doc = TwoWalls();
    const CHalvo98Doc before = doc;
    CAirHandlingEdit edit = AirHandlingEditOf(doc);
    edit.walls.airSystems[0].designFlow = 5.0f;
    EXPECT_FALSE(WriteAirHandlingEdit(doc, edit, EAirHandlingConfirm::GoOnToCollector));
    EXPECT_EQ(doc.airSystems[0].designFlow, before.airSystems[0].designFlow);
    edit.changed = true;
    EXPECT_TRUE(WriteAirHandlingEdit(doc, edit, EAirHandlingConfirm::GoOnToCollector));
    EXPECT_EQ(doc.airSystems[0].designFlow, 5.0f);
}

TEST(AirHandlingEdit, ScheduleChoiceKeepsTheRecordOnAFailedReadAndReadsTheLibrary) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "halvo-air-schedules";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "schedules.txt").string();
    {
        std::ofstream f(path, std::ios::binary);
        // A library with one schedule, id 120: every half-month on, and hour 22 with the seven-day
        // mask 1111100.
        f << "SCHEDULE 120 Night Shift\nHALFMONTHS 111111111111111111111111\nHOUR 22 1111100\nEND\n";
    }
    C_Schedule4Occ record;
    record.AssignSchedule(2);
    const C_Schedule4Occ two = record;
    std::string error;
    // Choosing the id the record already holds returns 0 and leaves the record equal.
    EXPECT_EQ(ChooseSchedule(record, 2, path, error), 0);
    EXPECT_EQ(record, two);
    // An id that is not in the library fails, fills error and keeps the record. So does a library
    // file that does not exist.
    EXPECT_NE(ChooseSchedule(record, 130, path, error), 0);
    EXPECT_EQ(record, two);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(ChooseSchedule(record, 120, (dir / "none.txt").string(), error), 0);
    EXPECT_EQ(record, two);
    EXPECT_EQ(ScheduleReadFailedText("why", 3), "The schedule library cannot be read: why. Wall 3 keeps its schedule.");
    EXPECT_EQ(ChooseSchedule(record, 120, path, error), 0);
    EXPECT_EQ(record.name, "Night Shift");
    // Hour 22, weekday 0 is the mask's first character.
    EXPECT_EQ(record.hours[22][0], 1);
    // Id 0 is accepted and leaves the record with id 0.
    EXPECT_EQ(ChooseSchedule(record, 0, path, error), 0);
    EXPECT_EQ(record.id, 0);
    std::filesystem::remove_all(dir);
}

// Strict comparisons, so two rectangles that only share an edge do not overlap.
bool Overlap(const CCanvasRect& a, const CCanvasRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every arrangement the dialog can show: no two shown fields overlap, all lie on the canvas, and
// each type asks for exactly its inputs.
TEST(AirHandlingEdit, LayoutsShowEachTypesFieldsWithoutOverlap) {
    // type is the application type 1..3. hidden lists the controls expected hidden for that type
    // with the roof top and recirculation options.
    struct Case {
        int type;
        bool roof, recirc;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {1, true, true, {kRoofTop, kRecirculation, kRecirculationShare, kPressureDrop, kPressureCaption}},
        {2, true, true, {kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp, kDuctDiameter, kDuctLength}},
        {2, false, true, {kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp, kDuctDiameter, kDuctLength}},
        {2, true, false,
         {kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp, kDuctDiameter, kDuctLength, kRecirculationShare}},
        {2, false, false,
         {kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp, kDuctDiameter, kDuctLength, kRecirculationShare}},
        {3, true, true,
         {kRoofTop, kRecirculation, kRecirculationShare, kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp,
          kDuctDiameter, kDuctLength, kWallRValue, kIndoorTemp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " roof " << c.roof << " recirc " << c.recirc);
        const std::vector<CFieldPlace> places = AirHandlingLayout(c.type, c.roof, c.recirc);
        // Hidden fields are still listed, so each arrangement has all 24 places.
        EXPECT_EQ(places.size(), 24u);
        std::vector<int> hidden;
        for (const CFieldPlace& p : places) {
            if (!p.shown) {
                hidden.push_back(p.control);
                continue;
            }
            // The canvas is 520 by 350.
            EXPECT_TRUE(p.rect.left >= 0 && p.rect.top >= 0 && p.rect.right <= 520 && p.rect.bottom <= 350) << p.control;
            for (const CFieldPlace& q : places) {
                // Compares each pair of shown fields once, against lower control numbers only.
                if (q.shown && q.control < p.control) {
                    EXPECT_FALSE(Overlap(p.rect, q.rect)) << p.control << " " << q.control;
                }
            }
        }
        // Both lists are sorted, so only which fields are hidden matters, not their order.
        std::vector<int> expected = c.hidden;
        std::sort(expected.begin(), expected.end());
        std::sort(hidden.begin(), hidden.end());
        EXPECT_EQ(hidden, expected);
    }
    // The places that move with the roof top option.
    EXPECT_EQ(AirHandlingLayout(2, true, true)[0].rect, (CCanvasRect{14, 284, 64, 325}));
    EXPECT_EQ(AirHandlingLayout(3, true, true)[0].rect, (CCanvasRect{45, 84, 95, 125}));
}

}  // namespace
