// Every recommended design the constraints accept is one the run accepts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/recommend.h"

// Sweeps a grid of building constraints over application types 1 to 3, every design goal, seven
// height limits, five flow rates, two area limits, three mode choices and every wall count. Each
// grid point goes to RecommendDesign. A refusal is only counted. An accepted design is applied to
// a freshly reset project, which must then pass CheckProjectWalls and, for each present wall,
// CheckWallInputs. The two counters at the end show that the grid reaches both outcomes.
TEST(RecommendDesign, EveryAcceptedDesignOverAGridPassesTheRunsChecks) {
    const float heights[] = {0.5f, 1.0f, 2.5f, 4.0f, 7.0f, 12.0f, 20.0f};
    const float rates[] = {50.0f, 1000.0f, 10000.0f, 60000.0f, 1000000.0f};
    const float areas[] = {20.0f, 9999.0f};
    struct Mode {
        bool ventilation, area;
    };
    // Ventilation only, area only, and both; neither mode is never tried.
    const Mode modes[] = {{true, false}, {false, true}, {true, true}};
    int accepted = 0, refused = 0;
    // One document serves every grid point and is reset before each use at the reset call below.
    auto doc = std::make_unique<CHalvo98Doc>();
    for (int type = 1; type <= 3; ++type)
        for (int goal = 0; goal < kDesignGoalCount; ++goal)
            for (float h : heights)
                for (float v : rates)
                    for (float area : areas)
                        for (const Mode& mode : modes)
                            for (int walls = 1; walls <= kWallCount; ++walls) {
                                CBuildingConstraints k;
                                k.ventilationMode = mode.ventilation;
                                k.areaMode = mode.area;
                                k.ventilationRate = v;
                                // The area target follows the rate: a rate of 1000 gives 50.
                                k.areaTarget = v / 20.0f;
                                k.designGoal = goal;
                                for (int w = 0; w < kWallCount; ++w) {
                                    // Only the first `walls` walls are selected, but every wall
                                    // still gets limits.
                                    k.walls[w].selected = w < walls;
                                    // Later walls get larger limits: with area 20, walls 1 to 4
                                    // get 20, 40, 60 and 80.
                                    k.walls[w].maxArea = area * static_cast<float>(w + 1);
                                    k.walls[w].maxHeight = h;
                                    // Orientations differ between walls and shift with the goal:
                                    // goal 1 gives 1, 4, 7, 10 before wrapping to the orientation
                                    // count.
                                    k.walls[w].orientation = (w * 3 + goal) % kOrientationCount;
                                    k.walls[w].slope = 30.0f * static_cast<float>(w);
                                    // Wall 1 allows 1 fan connection, wall 2 allows 9, and wall 3
                                    // allows 17.
                                    k.walls[w].maxFanConnections = 1 + 8 * w;
                                }
                                CWallRecommendation r;
                                CScriptedMessenger msg;
                                // Any result other than 1 counts as a refusal and skips the
                                // checks.
                                if (RecommendDesign(k, type, r, msg, false) != 1) {
                                    ++refused;
                                    continue;
                                }
                                ++accepted;
                                const std::string trace = "type " + std::to_string(type) + " goal " +
                                                          std::to_string(goal) + " H " + std::to_string(h) +
                                                          " V " + std::to_string(v) + " area " +
                                                          std::to_string(area) + " walls " + std::to_string(walls) +
                                                          " modes " + std::to_string(mode.ventilation) +
                                                          std::to_string(mode.area);
                                // Each point must start from a new project rather than from the
                                // previous point's applied design.
                                doc->ResetForNewProject();
                                doc->applicationType = static_cast<std::int16_t>(type);
                                ApplyUsedFlags(*doc, r);
                                ApplyRecommendation(*doc, r);
                                std::string error;
                                ASSERT_TRUE(CheckProjectWalls(*doc, error)) << trace << ": " << error;
                                for (int w = 0; w < kWallCount; ++w) {
                                    // Walls the recommendation left absent are not checked.
                                    if (!doc->wallPresent[w]) continue;
                                    ASSERT_TRUE(CheckWallInputs(*doc, w, error)) << trace << ": " << error;
                                }
                            }
    // The grid reaches both sides of the refusals.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 100);
}
