#pragma once
// The building constraints document ("format": "halvo-constraints") that `halvo-cli recommend` and
// `new --recommend` read, and the recommendation document (`halvo-recommendation`) that
// `recommend --json` writes; docs/json.md lists the keys of both. The constraints are the values of
// the wizard's Building Constraints page, in its SI units, with its defaults for every key left out.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "project/recommend.h"

inline constexpr int kConstraintsFormatVersion = 1;
inline constexpr int kRecommendationFormatVersion = 1;

// What a constraints document gives: the constraints, and the application type when it names one
// (0 when it does not).
struct CConstraintsDocument {
    CBuildingConstraints constraints;
    int applicationType = 0;
};

// Reads a constraints document. False with `error` naming the JSON path of the problem
// ("walls[1].maxHeight: must lie between 0 and 500 m"); `out` is then unchanged.
bool ReadConstraints(const std::string& text, CConstraintsDocument& out, std::string& error);

// The recommendation document of `recommendation`, made for application type `applicationType` from
// the file `constraintsFile`; the quantities as a project stores them (SI), the texts as the
// Recommended Wall page shows them in IP when `ip`. `warnings` are the lines of the warnings the
// design gave.
nlohmann::ordered_json RecommendationDocument(const CWallRecommendation& recommendation, int applicationType,
                                              const std::string& constraintsFile, bool ip,
                                              const std::vector<std::string>& warnings);

// The same as text for a terminal: the page's lines, then each used wall's fields as a project
// stores them.
std::string RecommendationText(const CWallRecommendation& recommendation, int applicationType, bool ip);
