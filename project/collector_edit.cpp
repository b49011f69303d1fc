/*
 * Turns typed collector dialog input into project values and writes the edited walls back.
 * ParseDirection reads a typed direction into a whole-degree azimuth. CompassDirectionIndex finds
 * that azimuth's entry in the compass list, and DirectionEntryText builds the text for an azimuth
 * that has none. CanopyDepthFits and TestDataCaptions feed the dialog's check and labels.
 * CollectorEditOf copies the walls out, and WriteCollectorEdit copies present walls back with
 * their porosity chosen and their fan tables rebuilt.
 */
#include "project/collector_edit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "project/doc.h"
#include "project/lists.h"
#include "project/units.h"

const char* const kDirectionMessage =
    "Please either select an appropriate direction from the dropdown,\n "
    "or enter a valid number for the Direction of the wall (between -180 and 180°).";
const char* const kCanopyDepthMessage =
    "You have entered a Canopy Depth that is less than the "
    "Channel Depth.\n"
    "Please correct either the Canopy Depth or the Channel Depth";

namespace {
constexpr std::string_view kDegree = "\xC2\xB0";  // UTF-8 "°"

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

// Example: " 200° " gives 180 after clamping; "-45.5" rounds to -46; "inf" parses but fails the
// finite test; "12abc" fails because parsing stops before the end.
bool ParseDirection(std::string_view text, float& azimuth) {
    std::string_view s = Trim(text);
    if (s.size() >= kDegree.size() && s.substr(s.size() - kDegree.size()) == kDegree)
        s = Trim(s.substr(0, s.size() - kDegree.size()));
    // std::from_chars rejects a leading '+', so one is dropped here by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    if (v < -180.0) v = -180.0;
    if (v > 180.0) v = 180.0;
    azimuth = static_cast<float>(std::lround(v));
    return true;
}

int CompassDirectionIndex(float azimuth) {
    for (std::size_t i = 0; i < kCompassDirectionCount; ++i) {
        const double a = kCompassDirectionList[i].azimuth;
        if (std::fabs(double(azimuth) - a) <= 1e-7) return int(i);
        // An azimuth of -180 matches the entry stored as 180, the same direction.
        if (a == 180.0 && std::fabs(double(azimuth) + 180.0) <= 1e-7) return int(i);
    }
    return -1;
}

std::string DirectionEntryText(float azimuth) {
    char buf[64];
    // Width 8 pads with spaces, e.g. 30 becomes "      30°".
    std::snprintf(buf, sizeof buf, "%8.0f", double(azimuth));
    return std::string(buf) + std::string(kDegree);
}

bool CanopyDepthFits(const CCollectorSpec& c) {
    // A canopy type of 0 always fits; equal depths fit because only a strictly deeper channel
    // fails.
    return c.canopyType == 0 || !(c.plenumDepth > c.canopyDepth);
}

CTestDataCaptions TestDataCaptions(int kind, bool ip) {
    const char* prefix = kind == 5002 ? "Fav" : kind == 5003 ? "Fo" : "Fr";
    CTestDataCaptions c;
    c.tauAlpha = std::string(prefix) + "TA";
    c.heatLoss = std::string(prefix) + "UL" + (ip ? " Btu/(hr-ft²-°F)" : " W/(m²-°C)");
    c.flow = std::string("@ test flow") + (ip ? " CFM" : " L/s");
    c.area = std::string("@ test area ") + UnitDisplay(EUnitKind::Area, EUnitPlace::Dialog, ip).label;
    return c;
}

CCollectorEdit CollectorEditOf(const CHalvo98Doc& doc) {
    CCollectorEdit edit;
    edit.walls = WallsOf(doc);
    edit.unitsFlag = doc.unitsFlag;
    return edit;
}

bool WriteCollectorEdit(CHalvo98Doc& doc, const CCollectorEdit& edit, ECollectorConfirm how) {
    // Returns before touching `doc` when moving on to air handling with nothing changed.
    if (how == ECollectorConfirm::GoOnToAirHandling && !edit.changed) return false;
    doc.unitsFlag = edit.unitsFlag;
    CWallSet walls = edit.walls;
    for (int w = 0; w < kWallCount; ++w) {
        if (walls.present[w] != 1) continue;
        // Porosity is chosen before the copy so the stored collector carries it; the wall number
        // is 1-based.
        walls.SelectPorosity(w + 1);
        doc.collectors[w] = walls.collectors[w];
        // The schedule goes back as the walls carried it, and the fans' tables follow from it.
        doc.schedules[w] = walls.schedules[w];
        doc.airSystems[w] = walls.airSystems[w];
        doc.schedules[w].Convert2BOOLs(doc.airSystems[w].halfMonthOperation, doc.airSystems[w].hourlyOperation);
    }
    // The present flags are written after the loop, for every wall, absent ones included.
    for (int w = 0; w < kWallCount; ++w) doc.wallPresent[w] = walls.present[w];
    return true;
}
