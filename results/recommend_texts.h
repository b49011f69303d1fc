#pragma once
// The texts of a recommended design as the wizard's Recommended Wall page shows them, in SI or IP:
// one builder for the page and for `halvo-cli recommend`, so both print the same figures.

#include <string>

#include "project/recommend.h"

// What the page shows for one wall. An unused wall shows "No Wall" in all five texts.
struct CRecommendedWallTexts {
    bool used = false;
    std::string area;         // a, "%8.2f" of the value rounded to 2 decimals, m2 | ft2
    std::string height;       // the maximum height H, likewise, m | ft
    std::string airFlow;      // s x a, likewise, l/s | CFM
    std::string fans;         // "%d"
    std::string orientation;  // "North", "South", ..., "NorthEast", ...
};

struct CRecommendationTexts {
    CRecommendedWallTexts walls[kWallCount];
    std::string totalAirFlow;  // of the used walls, "%8.2f", l/s | CFM
    std::string designGoal;    // "High Temp. Rise", "Typical", "High Performance"
    // The unit labels the page writes beside the figures (UTF-8: "m²" | "ft²", "m" | "ft",
    // "l/s" | "CFM").
    std::string areaUnit, heightUnit, airFlowUnit;
};

// The page's texts of `recommendation`, in IP when `ip` (the wizard's figures: areas x 10.7639,
// heights x 3.2808, flows x 2.11888).
CRecommendationTexts RecommendationTexts(const CWallRecommendation& recommendation, bool ip);
