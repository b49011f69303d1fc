// The wall rules on a wall set, without a project or a window around them.

#include <gtest/gtest.h>

#include <memory>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/walls.h"

namespace {
// Walls 1 to n are present, and wall i gets width 10 i and flow 100 i, so a copied or moved wall
// can be recognised; the flow is always ten times the width.
CWallSet WallsWith(int n) {
    CWallSet walls;
    for (int i = 0; i < kWallCount; ++i) {
        walls.present[i] = i < n ? 1 : 0;
        walls.collectors[i].collectorWidth = 10.0f * (i + 1);  // tells the walls apart
        walls.airSystems[i].designFlow = 100.0f * (i + 1);
    }
    return walls;
}
}  // namespace

TEST(WallSet, AddWallCopiesTheSelectedWallOrIsRefused) {
    struct Case {
        int walls, selected;
        MsgAnswer answer;
        int selectAfter, wallsAfter;
        const char* says;
    };
    const Case cases[] = {
        {2, 1, MsgAnswer::Ok, 3, 3, "The new wall, Wall 3, will be based on the currently selected wall, Wall 1."},
        {3, 2, MsgAnswer::Ok, 4, 4, "The new wall, Wall 4, will be based on the currently selected wall, Wall 2."},
        {1, 1, MsgAnswer::Cancel, 1, 1, "The new wall, Wall 2, will be based on the currently selected wall, Wall 1."},
        {4, 4, MsgAnswer::Ok, 4, 4, "Halvo can only model four walls. Addition of another wall is not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        CWallSet walls = WallsWith(c.walls);
        // A non-default schedule on the selected wall shows that AddWall copies the schedule along
        // with the records.
        walls.schedules[c.selected - 1].AssignSchedule(3);
        const CWallSet before = walls;
        CScriptedMessenger msg;
        msg.SetNextAnswer(c.answer);
        // The return value is the wall to select: the new wall when one is added, or the given
        // wall when the user cancels or the set already has four walls.
        EXPECT_EQ(walls.AddWall(c.selected, msg), c.selectAfter);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.says);
        EXPECT_EQ(msg.shown[0].caption, "Halvo");
        EXPECT_EQ(walls.Count(), c.wallsAfter);
        if (c.wallsAfter == c.walls) {
            EXPECT_TRUE(walls == before);  // refused or cancelled: nothing changes
            continue;
        }
        const int added = c.wallsAfter - 1, from = c.selected - 1;
        EXPECT_EQ(walls.collectors[added], walls.collectors[from]);
        EXPECT_EQ(walls.airSystems[added], walls.airSystems[from]);
        // The added wall takes the selected wall's schedule id, 3, rather than the one it had
        // before.
        EXPECT_EQ(walls.schedules[added].id, 3);
    }
    // At four walls, the refusal is shown with an information icon.
    CWallSet four = WallsWith(4);
    CScriptedMessenger msg;
    four.AddWall(1, msg);
    EXPECT_EQ(msg.shown.back().icon, MsgIcon::Information);
}

TEST(WallSet, RemoveWallQuestionsAndMoves) {
    struct Case { int walls, selected; const char* question; int selectAfter; float widths[3]; };
    // Deleting wall k moves each later wall down one place; the selection stays on k unless k was
    // the last wall, in which case it moves to the wall before it.
    const Case cases[] = {
        {4, 2, "Are you sure you want to delete Wall 2? This action will copy, Wall 3 to Wall 2 and Wall 4 to Wall 3.",
         2, {10, 30, 40}},
        {4, 3, "Are you sure you want to delete Wall 3? This action will copy, Wall 4 to Wall 3.", 3, {10, 20, 40}},
        {4, 4, "Are you sure you want to delete Wall 4? ", 3, {10, 20, 30}},
        {4, 1, "Are you sure you want to delete Wall 1? This action will copy, Wall 2 to Wall 1, Wall 3 to Wall 2 "
               "and Wall 4 to Wall 3.", 1, {20, 30, 40}},
        {2, 2, "Are you sure you want to delete Wall 2? ", 1, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        CWallSet walls = WallsWith(c.walls);
        CScriptedMessenger msg;
        EXPECT_EQ(walls.RemoveWall(c.selected, msg), c.selectAfter);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.question);
        // The question offers OK and Cancel, and with no scripted answer the removal goes ahead.
        EXPECT_EQ(msg.shown[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(walls.Count(), c.walls - 1);
        for (int w = 0; w < c.walls - 1; ++w) {
            EXPECT_EQ(walls.present[w], 1);
            EXPECT_EQ(walls.collectors[w].collectorWidth, c.widths[w]) << "wall " << w + 1;
            // Each flow must still be ten times its width, so the air system moved together with
            // its collector.
            EXPECT_EQ(walls.airSystems[w].designFlow, c.widths[w] * 10) << "wall " << w + 1;
        }
        EXPECT_EQ(walls.present[c.walls - 1], 0);
        // After a removal, the present flags still pass the wall check.
        EXPECT_EQ(walls.Check().fault, EWallsFault::None);
    }
    // Cancelled, and the only wall: nothing changes.
    for (int n : {3, 1}) {
        CWallSet walls = WallsWith(n);
        const CWallSet before = walls;
        CScriptedMessenger msg;
        msg.SetNextAnswer(MsgAnswer::Cancel);
        // Cancelling, or trying to remove the only wall, returns the given wall and changes
        // nothing; the single-wall case says why.
        EXPECT_EQ(walls.RemoveWall(1, msg), 1);
        EXPECT_TRUE(walls == before);
        if (n == 1) {
            EXPECT_EQ(msg.shown.back().text, "You must have at least one wall.");
        }
    }
}

TEST(WallSet, PresentWallsAreWalls1ToN) {
    struct Case { std::int32_t present[kWallCount]; EWallsFault fault; int wall, absent; std::int32_t flag; };
    // wall is the 1-based wall where the fault is found, absent is the 1-based missing wall before
    // it, and flag is the offending value; walls are checked in order and the first fault found is
    // reported.
    const Case cases[] = {
        {{1, 0, 0, 0}, EWallsFault::None, 0, 0, 0},
        {{1, 1, 1, 1}, EWallsFault::None, 0, 0, 0},
        {{0, 0, 0, 0}, EWallsFault::NoWall, 0, 0, 0},
        {{0, 1, 0, 0}, EWallsFault::Gap, 2, 1, 0},
        {{1, 1, 0, 1}, EWallsFault::Gap, 4, 3, 0},
        {{1, 2, 0, 0}, EWallsFault::NotAFlag, 2, 0, 2},
        {{1, 0, 1, -1}, EWallsFault::Gap, 3, 2, 0},  // wall by wall: the gap comes first
        {{1, 1, 1, -1}, EWallsFault::NotAFlag, 4, 0, -1},
    };
    for (const Case& c : cases) {
        const CWallsCheck check = CheckPresentWalls(c.present);
        const int at = static_cast<int>(&c - cases);
        EXPECT_EQ(check.fault, c.fault) << "case " << at;
        EXPECT_EQ(check.wall, c.wall) << "case " << at;
        EXPECT_EQ(check.absent, c.absent) << "case " << at;
        EXPECT_EQ(check.flag, c.flag) << "case " << at;
    }
}

TEST(WallSet, PorosityRuleInSinglePrecision) {
    // x = flow / (height x width) [l/(s.m2)]: 1000/28 = 35.7, 1000/35 = 28.6, 1000/700 = 1.4; the
    // thresholds themselves are not above. 147 l/s on 3 m x 1.4 m and 195 l/s on 3 m x 2.6 m are 35
    // and 25 exactly in single precision (the stored reals), though a little above in double.
    struct Case { float flow, height, width, porosity; const char* name; };
    // Above 35 gives 0.01, above 25 gives 0.005, and anything else gives 0.0025; 3500 / 100 = 35
    // and 2500 / 100 = 25 sit exactly on the thresholds, and the rule names are padded to six
    // characters.
    const Case cases[] = {
        {1000, 7, 4, 0.01f, "High  "}, {1000, 7, 5, 0.005f, "Medium"}, {1000, 7, 100, 0.0025f, "Low   "},
        {3500, 10, 10, 0.005f, "Medium"}, {2500, 10, 10, 0.0025f, "Low   "},
        {147, 3, 1.4f, 0.005f, "Medium"}, {195, 3, 2.6f, 0.0025f, "Low   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flow << " l/s on " << c.height << " x " << c.width);
        CWallSet walls = WallsWith(4);
        walls.airSystems[1].designFlow = c.flow;
        walls.collectors[1].collectorHeight = c.height;
        walls.collectors[1].collectorWidth = c.width;
        // SelectPorosity takes a 1-based wall number, so only wall 2 is changed.
        walls.SelectPorosity(2);
        EXPECT_EQ(walls.collectors[1].porosity, c.porosity);
        EXPECT_STREQ(PorosityRuleName(walls.collectors[1].porosity), c.name);
        EXPECT_EQ(walls.collectors[0].porosity, 0.05f);  // the other walls keep theirs
    }
}

// A project's walls taken out, edited and put back: the records of all four walls go both ways,
// and the rest of the project is not touched.
TEST(WallSet, TakenFromAndPutBackIntoAProject) {
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->wallPresent[1] = 1;
    doc->collectors[3].azimuth = 45.0f;  // an absent wall's values travel too
    doc->schedules[1].AssignSchedule(2);
    doc->client.name = "kept";
    // WallsOf copies the present flags, records and schedules of all four walls out of the
    // project.
    CWallSet walls = WallsOf(*doc);
    EXPECT_EQ(walls.Count(), 2);
    EXPECT_EQ(walls.collectors[3].azimuth, 45.0f);
    EXPECT_EQ(walls.schedules[1].id, 2);
    CScriptedMessenger msg;
    // Adding from wall 2 makes wall 3 a copy of it, schedule 2 included.
    walls.AddWall(2, msg);
    walls.airSystems[0].numberOfFans = 7;
    // PutWalls writes the set back; the client data lies outside the set and stays as it was.
    PutWalls(*doc, walls);
    EXPECT_EQ(doc->WallCount(), 3);
    EXPECT_EQ(doc->schedules[2].id, 2);
    EXPECT_EQ(doc->airSystems[0].numberOfFans, 7);
    EXPECT_EQ(doc->collectors[3].azimuth, 45.0f);
    EXPECT_EQ(doc->client.name, "kept");
    // Taking the walls out again gives back the same set, so the round trip loses nothing.
    EXPECT_TRUE(WallsOf(*doc) == walls);
}
