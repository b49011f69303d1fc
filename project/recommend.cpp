#include "project/recommend.h"

#include <cmath>
#include <cstring>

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

int RecommendDesign(const CBuildingConstraints&, int, CWallRecommendation&, CMessenger&, bool) {
    return 0;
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

void ApplyRecommendation(CHalvo98Doc&, const CWallRecommendation&) {}

float RoundToInch(float x) {
    return static_cast<float>(static_cast<int>(x / 0.0254f + 0.5f)) * 0.0254f;
}
