/*
 * Reads a constraints document for a wall recommendation and writes a recommendation out, either
 * as JSON or as a text table. ReadConstraints parses through ParseJsonDocument, checks the format
 * and version, and reads each key with CReader, which writes into the caller's error string. It
 * then checks the wall selection as a whole, and copies the result out only on success. Both
 * writers build a fresh project with Applied, so the stored values they show are those the
 * recommendation would leave in a project. Their display texts come from RecommendationTexts. An
 * application type outside 1 to 3 is shown as type 1.
 */
#include "cli/recommend.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/project_json.h"
#include "project/doc.h"
#include "results/recommend_texts.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Always returns false, so callers can write `return Fail(...)`.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

// Fifteen significant digits show a double limit without binary noise: 0.1 prints as "0.1".
std::string Figure(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The constraints' own keys, each read once: what the reader knows of a key beyond its name.
class CReader {
public:
    // Each read returns false on its first problem, and callers stop there, so `m_error` holds one
    // message.
    explicit CReader(std::string& error) : m_error(error) {}

    // Only JSON true or false is accepted; 0 and 1 are refused.
    bool Flag(const json& j, const std::string& at, bool& v) {
        if (!j.is_boolean()) return Fail(m_error, at, "must be true or false");
        v = j.get<bool>();
        return true;
    }

    bool Integer(const json& j, const std::string& at, int lo, int hi, std::int32_t& v) {
        if (!j.is_number_integer()) return Fail(m_error, at, "must be an integer");
        // Read as a 64-bit value first: a huge integer must not wrap into the range.
        const std::int64_t x = j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX
                                   ? INT64_MAX
                                   : j.get<std::int64_t>();
        if (x < lo || x > hi)
            return Fail(m_error, at, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        // After the range check, the value fits in 32 bits because lo and hi are ints.
        v = static_cast<std::int32_t>(x);
        return true;
    }

    // A number in the unit of its row, bare or as {"value", "unit"}; another unit is refused, never
    // converted.
    bool Quantity(const json& j, const std::string& at, const char* limitKey, float& v) {
        // Each call passes a fixed key naming its row. Angles are written "deg" instead of
        // SiUnitName's name.
        const CConstraintLimit& limit = *FindConstraintLimit(limitKey);
        const std::string unit = limit.kind == EUnitKind::Angle ? "deg" : SiUnitName(limit.kind);
        const json* value = &j;
        // Unlike the project reader, the object form requires both "value" and "unit", and the
        // unit must match exactly.
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "value" && it.key() != "unit") return Fail(m_error, at + "." + it.key(), "unknown key");
            if (!j.contains("value")) return Fail(m_error, at, "has no \"value\"");
            if (!j.contains("unit")) return Fail(m_error, at, "has no \"unit\"");
            if (!j["unit"].is_string() || j["unit"].get<std::string>() != unit)
                return Fail(m_error, at + ".unit", "must be \"" + unit + "\"");
            value = &j["value"];
        }
        if (!value->is_number()) return Fail(m_error, at, "must be a number in " + unit);
        const double x = value->get<double>();
        // Both bounds are inclusive, and the value is narrowed to float only after it is known to
        // lie between them.
        if (!(x >= limit.min && x <= limit.max))
            return Fail(m_error, at, "must lie between " + Figure(limit.min) + " and " + Figure(limit.max) + " " + unit);
        v = static_cast<float>(x);
        return true;
    }

    // Keys are read in document order and unknown ones are refused. Keys left out keep the values
    // already in `wall`.
    bool Wall(const json& j, int w, CWallConstraints& wall) {
        const std::string at = "walls[" + std::to_string(w) + "]";
        if (!j.is_object()) return Fail(m_error, at, "must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            const std::string key = at + "." + k;
            bool ok = true;
            if (k == "selected") ok = Flag(v, key, wall.selected);
            else if (k == "maxArea") ok = Quantity(v, key, "walls[].maxArea", wall.maxArea);
            else if (k == "maxHeight") ok = Quantity(v, key, "walls[].maxHeight", wall.maxHeight);
            else if (k == "orientation") ok = Integer(v, key, 0, kOrientationCount - 1, wall.orientation);
            else if (k == "slope") ok = Quantity(v, key, "walls[].slope", wall.slope);
            else if (k == "maxFanConnections")
                ok = Integer(v, key, kMinFanConnections, kMaxFanConnections, wall.maxFanConnections);
            else return Fail(m_error, key, "unknown key");
            if (!ok) return false;
        }
        return true;
    }

private:
    std::string& m_error;
};

// A 32-bit real as the double that prints with its 9 significant digits (it reads back to the
// same float); null for a value that is not a number.
ordered_json Real(float x) {
    if (!std::isfinite(x)) return nullptr;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
    return std::strtod(buf, nullptr);
}

// Always an object with its unit, even for a null value.
ordered_json Quantity(float x, const char* unit) {
    ordered_json q;
    q["value"] = Real(x);
    q["unit"] = unit;
    return q;
}

// The project as the recommendation leaves it, for the values as they will be stored.
std::unique_ptr<CHalvo98Doc> Applied(const CWallRecommendation& r, int applicationType) {
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->ResetForNewProject();
    doc->applicationType = static_cast<std::int16_t>(applicationType);
    ApplyUsedFlags(*doc, r);
    ApplyRecommendation(*doc, r);
    return doc;
}

// `s` followed by blanks to `width` characters (a UTF-8 character is one, whatever its bytes).
std::string Pad(const std::string& s, std::size_t width) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n >= width ? s + " " : s + std::string(width - n, ' ');
}

// Any type outside 1 to 3 falls back to 1.
int TypeOf(int applicationType) { return applicationType >= 1 && applicationType <= 3 ? applicationType : 1; }

}  // namespace

bool ReadConstraints(const std::string& text, CConstraintsDocument& out, std::string& error) {
    json root;
    if (!ParseJsonDocument(text, root, error)) return false;
    if (!root.is_object()) {
        error = "the document must be a JSON object";
        return false;
    }
    // A non-string "format" never equals the text, so it is refused too.
    if (!root.contains("format") || root["format"] != "halvo-constraints")
        return Fail(error, "format", "must be \"halvo-constraints\"");
    // The version must be an integer equal to kConstraintsFormatVersion; no older version is read.
    if (!root.contains("formatVersion") || !root["formatVersion"].is_number_integer() ||
        root["formatVersion"].get<std::int64_t>() != kConstraintsFormatVersion)
        return Fail(error, "formatVersion", "must be " + std::to_string(kConstraintsFormatVersion));
    // Built in a local, so `out` is untouched on any failure.
    CConstraintsDocument d;
    CBuildingConstraints& k = d.constraints;
    CReader read(error);
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        bool ok = true;
        if (key == "format" || key == "formatVersion") continue;
        if (key == "applicationType") {
            std::int32_t type = 0;
            ok = read.Integer(v, key, 1, 3, type);
            d.applicationType = type;
        } else if (key == "ventilationMode") ok = read.Flag(v, key, k.ventilationMode);
        else if (key == "ventilationRate") ok = read.Quantity(v, key, "ventilationRate", k.ventilationRate);
        else if (key == "areaMode") ok = read.Flag(v, key, k.areaMode);
        else if (key == "areaTarget") ok = read.Quantity(v, key, "areaTarget", k.areaTarget);
        else if (key == "designGoal") ok = read.Integer(v, key, 0, kDesignGoalCount - 1, k.designGoal);
        else if (key == "walls") {
            // Walls the list does not reach keep the defaults of a new CBuildingConstraints.
            if (!v.is_array()) return Fail(error, key, "must be a list of walls");
            if (v.size() > static_cast<std::size_t>(kWallCount))
                return Fail(error, key, "has " + std::to_string(v.size()) + " walls; a project has at most " +
                                            std::to_string(kWallCount));
            for (std::size_t w = 0; w < v.size() && ok; ++w) {
                CWallConstraints& wall = k.walls[w];
                ok = read.Wall(v[w], static_cast<int>(w), wall);
            }
        } else
            return Fail(error, key, "unknown key");
        if (!ok) return false;
    }
    // Checked after every key has been read, since the two modes may come in either order.
    if (!k.ventilationMode && !k.areaMode)
        return Fail(error, "areaMode", "the ventilation rate or the area must be given: ventilationMode and "
                                       "areaMode cannot both be false");
    if (!k.walls[0].selected) return Fail(error, "walls[0].selected", "wall 1 is always part of the design");
    // The selected walls must be a run starting at wall 1. With walls 1 and 3 selected, this gives
    // "walls[2].selected: wall 3 cannot be selected while wall 2 is not".
    for (int w = 1; w < kWallCount; ++w)
        if (k.walls[w].selected && !k.walls[w - 1].selected)
            return Fail(error, "walls[" + std::to_string(w) + "].selected",
                        "wall " + std::to_string(w + 1) + " cannot be selected while wall " + std::to_string(w) +
                            " is not");
    // Copied out only after every check has passed.
    out = d;
    return true;
}

// Mixes the recommendation's own figures (area, bypass area, duct area, canopy, orientation) with
// the values the applied project stores. Every wall is listed, used or not.
ordered_json RecommendationDocument(const CWallRecommendation& r, int applicationType,
                                    const std::string& constraintsFile, bool ip,
                                    const std::vector<std::string>& warnings) {
    const int type = TypeOf(applicationType);
    const auto doc = Applied(r, type);
    const CRecommendationTexts t = RecommendationTexts(r, ip);
    ordered_json j;
    j["format"] = "halvo-recommendation";
    j["formatVersion"] = kRecommendationFormatVersion;
    j["constraints"] = constraintsFile;
    j["units"] = ip ? "ip" : "si";
    j["applicationType"] = type;
    j["designGoal"] = r.designGoal;
    j["designGoalText"] = t.designGoal;
    j["specificFlow"] = Quantity(r.specificFlow, "l/(s.m2)");
    j["ventilationRate"] = Quantity(r.ventilationRate, "l/s");
    j["totalArea"] = Quantity(r.totalArea, "m2");
    j["totalAirFlowText"] = t.totalAirFlow;
    j["warnings"] = warnings;
    ordered_json walls = ordered_json::array();
    for (int w = 0; w < kWallCount; ++w) {
        const CRecommendedWall& x = r.walls[w];
        const CAirSystem& a = doc->airSystems[w];
        const CCollectorSpec& c = doc->collectors[w];
        const CRecommendedWallTexts& wt = t.walls[w];
        ordered_json e;
        e["wall"] = w + 1;
        e["used"] = x.used != 0;
        e["area"] = Quantity(x.area, "m2");
        e["collectorWidth"] = Quantity(c.collectorWidth, "m");
        e["collectorHeight"] = Quantity(c.collectorHeight, "m");
        e["designFlow"] = Quantity(a.designFlow, "l/s");
        e["numberOfFans"] = a.numberOfFans;
        e["plenumDepth"] = Quantity(c.plenumDepth, "m");
        e["canopy"] = x.canopy;
        e["canopyDepth"] = Quantity(c.canopyDepth, "m");
        e["canopyHeight"] = Quantity(c.canopyHeight, "m");
        e["bypassType"] = c.bypassType;
        e["bypassArea"] = Quantity(x.bypassArea, "m2");
        e["damperWidth"] = Quantity(c.damperWidth, "m");
        e["damperHeight"] = Quantity(c.damperHeight, "m");
        e["ductAreaPerFan"] = Quantity(x.ductAreaPerFan, "m2");
        e["ductDiameter"] = Quantity(a.ductDiameter, "m");
        e["fanEfficiencyClass"] = a.fanEfficiencyClass;
        e["motorEfficiencyClass"] = a.motorEfficiencyClass;
        e["taperedInlet"] = a.taperedInlet;
        e["flowStraightener"] = a.flowStraightener;
        e["bypassTemp"] = Quantity(c.bypassTemp, "C");
        e["minSupplyTemp"] = Quantity(a.minSupplyTemp, "C");
        e["maxUsefulSupplyTemp"] = Quantity(a.maxUsefulSupplyTemp, "C");
        // Porosity has no unit, so it is a bare number.
        e["porosity"] = Real(c.porosity);
        e["slope"] = Quantity(c.slope, "deg");
        e["orientation"] = x.orientation;
        e["azimuth"] = Quantity(c.azimuth, "deg");
        e["areaText"] = wt.area;
        e["heightText"] = wt.height;
        e["airFlowText"] = wt.airFlow;
        e["fansText"] = wt.fans;
        e["orientationText"] = wt.orientation;
        walls.push_back(std::move(e));
    }
    j["walls"] = std::move(walls);
    return j;
}

// Lays out a header and a table of all walls, then the totals, then a key-by-key listing of what
// the project stores for each used wall.
std::string RecommendationText(const CWallRecommendation& r, int applicationType, bool ip) {
    const int type = TypeOf(applicationType);
    const auto doc = Applied(r, type);
    const CRecommendationTexts t = RecommendationTexts(r, ip);
    std::string s;
    char line[256];
    std::snprintf(line, sizeof line, "Recommended Wall: %s, %s\n\n", ApplicationTypeName(type), t.designGoal.c_str());
    s += line;
    const std::string area = "Area (" + t.areaUnit + ")", height = "Height (" + t.heightUnit + ")",
                      flow = "Air Flow (" + t.airFlowUnit + ")";
    // The header widths match the row widths below (9, 13, 13, 17 and 9), so the columns line up.
    s += Pad("", 9) + Pad(area, 13) + Pad(height, 13) + Pad(flow, 17) + Pad("Fans", 9) + "Orientation\n";
    for (int w = 0; w < kWallCount; ++w) {
        const CRecommendedWallTexts& x = t.walls[w];
        s += Pad("Wall " + std::to_string(w + 1), 9) + Pad(x.area, 13) + Pad(x.height, 13) + Pad(x.airFlow, 17) +
             Pad(x.fans, 9) + x.orientation + "\n";
    }
    std::snprintf(line, sizeof line, "\nTotal Air Flow (%s): %s\nDesign Goal: %s\n", t.airFlowUnit.c_str(),
                  t.totalAirFlow.c_str(), t.designGoal.c_str());
    s += line;
    // The raw figures are printed with nine digits, matching the precision of their floats.
    std::snprintf(line, sizeof line, "Specific flow: %.9g l/(s.m2); ventilation rate %.9g l/s; total area %.9g m2\n",
                  static_cast<double>(r.specificFlow), static_cast<double>(r.ventilationRate),
                  static_cast<double>(r.totalArea));
    s += line;
    for (int w = 0; w < kWallCount; ++w) {
        // Unused walls appear in the table but get no detail section.
        if (!r.walls[w].used) continue;
        const CAirSystem& a = doc->airSystems[w];
        const CCollectorSpec& c = doc->collectors[w];
        std::snprintf(line, sizeof line, "\nWall %d, as the project stores it\n", w + 1);
        s += line;
        // Every value is widened to double, so whole numbers print without decimals under %.9g.
        const struct {
            const char* key;
            double value;
            const char* unit;
        } rows[] = {
            {"airSystem.designFlow", a.designFlow, "l/s"},
            {"airSystem.exhaustFlow", a.exhaustFlow, "l/s"},
            {"airSystem.numberOfFans", static_cast<double>(a.numberOfFans), ""},
            {"airSystem.ductDiameter", a.ductDiameter, "m"},
            {"airSystem.porosityCopy", a.porosityCopy, ""},
            {"airSystem.outsideAirPercent", a.outsideAirPercent, "%"},
            {"airSystem.taperedInlet", static_cast<double>(a.taperedInlet), ""},
            {"airSystem.flowStraightener", static_cast<double>(a.flowStraightener), ""},
            {"airSystem.motorEfficiencyClass", static_cast<double>(a.motorEfficiencyClass), ""},
            {"airSystem.fanEfficiencyClass", static_cast<double>(a.fanEfficiencyClass), ""},
            {"airSystem.minSupplyTemp", a.minSupplyTemp, "C"},
            {"airSystem.maxUsefulSupplyTemp", a.maxUsefulSupplyTemp, "C"},
            {"airSystem.scheduleId", static_cast<double>(a.scheduleId), ""},
            {"collector.collectorType", static_cast<double>(c.collectorType), ""},
            {"collector.collectorWidth", c.collectorWidth, "m"},
            {"collector.collectorHeight", c.collectorHeight, "m"},
            {"collector.canopyHeight", c.canopyHeight, "m"},
            {"collector.canopyDepth", c.canopyDepth, "m"},
            {"collector.canopyType", static_cast<double>(c.canopyType), ""},
            {"collector.plenumDepth", c.plenumDepth, "m"},
            {"collector.bypassType", static_cast<double>(c.bypassType), ""},
            {"collector.numberOfBypassDampers", static_cast<double>(c.numberOfBypassDampers), ""},
            {"collector.bypassTemp", c.bypassTemp, "C"},
            {"collector.damperWidth", c.damperWidth, "m"},
            {"collector.damperHeight", c.damperHeight, "m"},
            {"collector.porosity", c.porosity, ""},
            {"collector.slope", c.slope, "deg"},
            {"collector.azimuth", c.azimuth, "deg"},
            {"collector.reservedF", static_cast<double>(c.reservedF), ""},
            {"collector.reservedG", c.reservedG, ""},
            {"collector.reservedCostB4", static_cast<double>(c.reservedCostB4), ""},
            {"collector.reservedCostB11", static_cast<double>(c.reservedCostB11), ""},
            {"schedule.id", static_cast<double>(doc->schedules[w].id), ""},
        };
        for (const auto& row : rows) {
            // A blank separates value and unit only when the unit is not empty: 250 prints as "250
            // l/s", and a count prints as "2".
            std::snprintf(line, sizeof line, "  %-36s %.9g%s%s\n", row.key, row.value, *row.unit ? " " : "",
                          row.unit);
            s += line;
        }
    }
    return s;
}
