#pragma once
// A study ("format": "halvo-study", docs/json.md): the fields of a project to vary, with a list of
// values or a range each, and whether the variants are the full grid or one field at a time around
// the base. A variant is the base project with its values applied as a project JSON document
// holding only those keys, so a study's keys, units and checks are exactly those of `halvo-cli new
// --from`.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class CHalvo98Doc;

inline constexpr int kStudyFormatVersion = 1;
// More variants than this are refused: at a few milliseconds each, a study beyond it is no longer
// something to wait for.
inline constexpr std::int64_t kMaxStudyVariants = 100000;
// Longest study key read: well beyond the longest key of the project document.
inline constexpr std::size_t kMaxStudyKeyLength = 256;

enum class EStudyDesign { Grid, OneAtATime };

// One component of a key: "walls[0]" is {"walls", 0}, "collector" is {"collector", -1}.
struct CKeyStep {
    std::string name;
    int index = -1;
};

struct CStudyField {
    std::string key;  // as the study names it: "walls[0].collector.azimuth"
    std::vector<CKeyStep> path;
    std::string unit;                    // the project document's unit of the key; "" for none
    std::vector<nlohmann::json> values;  // as applied: a number, a text, null or {"value", "unit"}
    nlohmann::json baseValue;  // the base project's value (shown where the field is not varied)
};

struct CStudy {
    EStudyDesign design = EStudyDesign::Grid;
    std::vector<CStudyField> fields;
    nlohmann::json base;  // the base project as a project document (arrays are filled from it)

    std::int64_t VariantCount() const;
    // The value index of every field in variant `i` (0-based); -1 where the field keeps the base's
    // value (the fields not varied in a one-at-a-time study). Grid: the last field changes fastest.
    std::vector<int> Choice(std::int64_t i) const;
    // The value of field `f` shown for choice `c`: a number, a text or null (the value of a
    // {"value", "unit"} pair).
    nlohmann::json Shown(int f, int c) const;
};

// Reads a study document for the project `base`. False with `error` naming the JSON path of the
// problem ("fields[1].key: ...").
bool ReadStudy(const std::string& text, const CHalvo98Doc& base, CStudy& study, std::string& error);

// Applies the values of `choice` to `doc` (a copy of the base). False with the reason when the
// project document refuses them together.
bool ApplyVariant(const CStudy& study, const std::vector<int>& choice, CHalvo98Doc& doc,
                  std::string& error);
