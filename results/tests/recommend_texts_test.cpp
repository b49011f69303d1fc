// The Recommended Wall page's texts of a recommendation, in SI and IP.

#include <gtest/gtest.h>

#include "maker/messages.h"
#include "results/recommend_texts.h"

TEST(RecommendationTexts, TheWorkedExamplesInSiAndIp) {
    struct Case {
        int type;
        bool ip;
        const char *area, *height, *flow, *fans, *total, *areaUnit;
    };
    const Case cases[] = {
        {1, false, "  333.33", "    7.00", "10000.00", "2", "10000.00", "m²"},
        {1, true, " 3587.97", "   22.97", "21188.80", "2", "21188.80", "ft²"},
        {2, false, "  500.00", "    7.00", "10000.00", "3", "10000.00", "m²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        CWallRecommendation r;
        CScriptedMessenger msg;
        // ASSERT ends the case unless RecommendDesign returns 1, so the text checks never read a
        // recommendation it did not fill.
        ASSERT_EQ(RecommendDesign(CBuildingConstraints{}, c.type, r, msg, c.ip), 1);
        const CRecommendationTexts t = RecommendationTexts(r, c.ip);
        EXPECT_TRUE(t.walls[0].used);
        EXPECT_EQ(t.walls[0].area, c.area);
        EXPECT_EQ(t.walls[0].height, c.height);
        EXPECT_EQ(t.walls[0].airFlow, c.flow);
        EXPECT_EQ(t.walls[0].fans, c.fans);
        EXPECT_EQ(t.walls[0].orientation, "South");
        EXPECT_EQ(t.totalAirFlow, c.total);
        EXPECT_EQ(t.designGoal, "Typical");
        EXPECT_EQ(t.areaUnit, c.areaUnit);
        // Every wall after the first is unused and prints "No Wall" in each of its five fields.
        for (int w = 1; w < kWallCount; ++w) {
            const CRecommendedWallTexts& u = t.walls[w];
            EXPECT_FALSE(u.used);
            for (const std::string* s : {&u.area, &u.height, &u.airFlow, &u.fans, &u.orientation})
                EXPECT_EQ(*s, "No Wall");
        }
    }
}

TEST(RecommendationTexts, TheTotalIsOfTheUsedWalls) {
    CBuildingConstraints k;
    k.walls[1] = {.selected = true, .maxArea = 50.0f, .orientation = 4};
    k.walls[2] = {.selected = true, .maxArea = 50.0f};
    k.walls[0].maxArea = 50.0f;
    k.ventilationRate = 2000.0f;  // 66.67 m2: walls 1 and 2; wall 3 selected but unused
    CWallRecommendation r;
    CScriptedMessenger msg;
    ASSERT_EQ(RecommendDesign(k, 1, r, msg, false), 1);
    const CRecommendationTexts t = RecommendationTexts(r, false);
    // 2000 over 66.67 m² is 30 per m². Wall 1 at its 50 m² cap carries 1500 and wall 2 the
    // remaining 16.67 m², 500. The total adds only these two.
    EXPECT_EQ(t.walls[0].airFlow, " 1500.00");
    EXPECT_EQ(t.walls[1].airFlow, "  500.00");
    EXPECT_EQ(t.walls[1].orientation, "NorthEast");
    EXPECT_EQ(t.walls[2].airFlow, "No Wall");
    EXPECT_EQ(t.totalAirFlow, " 2000.00");
}
