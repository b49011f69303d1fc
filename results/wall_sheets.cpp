/*
 * Turns a project document into the texts of the collector and air handler spec sheets, and names
 * the pictures that go with them. The two sheet builders walk the walls and fill cells only for
 * walls marked present. They convert SI values through UnitDisplay and ToDisplay for the project's
 * unit system, and take porosity, efficiency and accessory wording from the small text helpers.
 * The picture helpers build bitmap names from the canopy, bypass and application options, and
 * RecolourConfigurationSvg swaps three placeholder fills for the colours of the collector and
 * canopy types. Nothing is kept between calls.
 */
#include "results/wall_sheets.h"

#include <cmath>
#include <cstdio>

#include "project/units.h"
#include "results/format_text.h"
#include "results/fuel.h"

namespace {

// Equal within the tolerance the engine's porosity tests use.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) < 1e-7; }

const char* const kNotApplicable = "N/A";

// Fill and shade of a type colour (index mod 7; 14 glazed), in the picture's lower-case hex form.
struct CTypeColours {
    const char* fill;
    const char* shade;
};
// Indexed by type mod 7, so each type and the types 7 above it share a row.
constexpr CTypeColours kTypeColours[] = {
    {"#000000", "#4c4c4c"},  // black: shade unchanged
    {"#000099", "#3333cc"}, {"#663300", "#996666"}, {"#993300", "#cc6666"},
    {"#336666", "#009999"}, {"#666666", "#7f7f7f"}, {"#e6e6e6", "#ffffff"},
};
// Type 14: a fill of none leaves the collector drawn hollow.
constexpr CTypeColours kGlazed = {"none", "#ffffff"};

// Type 14 is checked first because 14 mod 7 would otherwise land on row 0. Adding 7 before the
// second mod keeps negative types in range: −1 gives row 6, and 11 gives row 4.
const CTypeColours& ColoursOfType(int type) {
    if (type == 14) return kGlazed;
    return kTypeColours[((type % 7) + 7) % 7];
}

// "( m )": a unit label as the pages caption it.
std::string Caption(const CUnitDisplay& d) { return std::string("( ") + d.label + " )"; }

}  // namespace

double CombinedFanEfficiency(double powerKW, int fanClass, int /*motorClass*/) {
    const double hp = CUnitConverter::PowerToIP(powerKW);
    const double motor = hp > 0.0 ? 3.6315 * std::log(hp) + 73.598 : 100.0;
    const double fan = fanClass == 1 ? 0.6 : fanClass == 2 ? 0.75 : 0.45;
    return motor * fan / 100.0;
}

// Collector types 7 and up print N/A. Below that, the porosity must lie within 1e-7 of 0.0025,
// 0.005 or 0.01 to read Low, Medium or High, and otherwise reads ERROR. The padded forms are six
// characters, the width Medium already has.
std::string PorosityText(double porosity, int collectorType, bool padded) {
    if (collectorType >= 7) return padded ? "N/A   " : kNotApplicable;
    if (NearlyEqual(porosity, 0.0025)) return padded ? "Low   " : "Low";
    if (NearlyEqual(porosity, 0.005)) return "Medium";
    if (NearlyEqual(porosity, 0.01)) return padded ? "High  " : "High";
    return padded ? "ERROR " : "ERROR";
}

std::string AccessoriesText(int taperedInlet, int flowStraightener) {
    if (taperedInlet && flowStraightener) return "Tapered Inlet/Flow Str.";
    if (flowStraightener) return "Flow Straightner";
    if (taperedInlet) return "Tapered Inlet";
    return "None";
}

// Class 1 is Medium, class 2 is High and any other value is Standard; padded forms are eight
// characters, the width Standard already has.
std::string EfficiencyClassText(int efficiencyClass, bool padded) {
    if (efficiencyClass == 1) return padded ? "Medium  " : "Medium";
    if (efficiencyClass == 2) return padded ? "High    " : "High";
    return "Standard";
}

// Any non-zero canopy type counts as a canopy and adds a second Blk. For example, a canopy with a
// wall bypass gives "Damper YW BlkBlk.bmp".
std::string DamperPictureName(int canopyType, int bypassType) {
    const bool canopy = canopyType != 0;
    std::string name = "Damper";
    name += canopy ? " Y" : " N";
    name += bypassType == 1 ? "W" : bypassType == 2 ? "R" : "N";
    name += " Blk";
    name += canopy ? "Blk.bmp" : ".bmp";
    return name;
}

// Type 2 takes the roof-top and recirculation letters. Every other type, 0 included, takes the
// flow-straightener letter and is named Crop Dry for 3 and Industrial otherwise. The tapered-inlet
// letter always comes last.
std::string BuildingPictureName(int applicationType, bool roofTop, bool recirculation, bool taperedInlet,
                                bool flowStraightener) {
    const auto yn = [](bool on) { return on ? "Y" : "N"; };
    std::string name;
    if (applicationType == 2)
        name = std::string("Commercial  ") + yn(roofTop) + yn(recirculation);
    else
        name = std::string(applicationType == 3 ? "Crop Dry  " : "Industrial  ") + yn(flowStraightener);
    return name + yn(taperedInlet) + ".bmp";
}

// A canopy type of 1 or more gives C; bypass type 1 gives D, 2 gives R and anything else N, so
// canopy 1 with a roof bypass makes VTRCR.
std::string ConfigurationPictureName(int canopyType, int bypassType) {
    std::string name = "VTR";
    name += canopyType >= 1 ? 'C' : 'N';
    name += bypassType == 1 ? 'D' : bypassType == 2 ? 'R' : 'N';
    return name;
}

// With a canopy, the canopy colours come from row canopyType − 1 and the shade from the canopy.
// Without one, the canopy placeholder takes the collector's fill and the shade placeholder the
// collector's shade. For example, collector 1 with canopy 3 takes row 1 for the collector and row
// 2 for the canopy and shade.
std::string RecolourConfigurationSvg(std::string_view svg, int collectorType, int canopyType) {
    const bool canopy = canopyType >= 1;
    const CTypeColours& collector = ColoursOfType(collectorType);
    const CTypeColours& canopyColours = ColoursOfType(canopy ? canopyType - 1 : collectorType);
    const std::string collectorFill = std::string("fill=\"") + collector.fill + '"';
    const std::string canopyFill = std::string("fill=\"") + canopyColours.fill + '"';
    const std::string shadeFill =
        std::string("fill=\"") + (canopy ? canopyColours : collector).shade + '"';
    const struct {
        std::string_view from;
        const std::string& to;
    } swaps[] = {{"fill=\"#000099\"", collectorFill},
                 {"fill=\"#00ff00\"", canopyFill},
                 {"fill=\"#4c4c4c\"", shadeFill}};
    // One pass over the original text: a replaced colour is never looked at again.
    std::string out;
    out.reserve(svg.size());
    std::size_t i = 0;
    // At each position the first matching placeholder is written out and skipped; otherwise one
    // character is copied. Because matching reads svg and never out, a replacement equal to a
    // placeholder, such as collector 1's fill, is not replaced again.
    while (i < svg.size()) {
        bool swapped = false;
        for (const auto& s : swaps) {
            if (svg.substr(i, s.from.size()) == s.from) {
                out += s.to;
                i += s.from.size();
                swapped = true;
                break;
            }
        }
        if (!swapped) out += svg[i++];
    }
    return out;
}

// Cells of walls not marked present are left untouched. The picture fields follow wall 1 whether
// it is present or not.
CCollectorSpecTexts CollectorSpecTexts(const CHalvo98Doc& doc) {
    const bool ip = UnitSystemFromFlag(doc.unitsFlag) == EUnitSystem::IP;
    const CUnitDisplay length = UnitDisplay(EUnitKind::Length, EUnitPlace::CollectorPage, ip);
    const CUnitDisplay area = UnitDisplay(EUnitKind::Area, EUnitPlace::CollectorPage, ip);
    const CUnitDisplay temperature = UnitDisplay(EUnitKind::Temperature, EUnitPlace::CollectorPage, ip);
    CCollectorSpecTexts t;
    t.lengthLabel = Caption(length);
    t.areaLabel = Caption(area);
    t.tempLabel = Caption(temperature);
    for (int w = 0; w < kWallCount; ++w) {
        if (doc.wallPresent[w] != 1) continue;
        const CCollectorSpec& c = doc.collectors[w];
        const bool canopy = c.canopyType >= 1;
        const bool bypass = c.bypassType >= 1;
        auto& cell = t.cells[w];
        cell[kSpecTotalArea] =
            FormatReal("%8.2f", ToDisplay(double(c.collectorHeight) * c.collectorWidth, area));
        cell[kSpecPorosity] = PorosityText(c.porosity, c.collectorType);
        cell[kSpecDepth] = FormatReal("%6.2f", ToDisplay(c.plenumDepth, length));
        // With a canopy, the collector part is the stored height less the canopy, so 7 − 1 = 6 m;
        // the canopy takes the full collector width.
        const double height =
            canopy ? double(c.collectorHeight) - c.canopyHeight : c.collectorHeight;
        cell[kSpecHeightCollector] = FormatReal("%6.2f", ToDisplay(height, length));
        cell[kSpecHeightCanopy] =
            canopy ? FormatReal("%6.2f", ToDisplay(c.canopyHeight, length)) : kNotApplicable;
        cell[kSpecWidthCollector] = FormatReal("%6.2f", ToDisplay(c.collectorWidth, length));
        cell[kSpecWidthCanopy] =
            canopy ? FormatReal("%6.2f", ToDisplay(c.collectorWidth, length)) : kNotApplicable;
        // Without a bypass the damper count prints 0 whatever is stored. An unknown bypass type of
        // 1 or more still counts as a bypass and prints its damper figures beside ERROR.
        cell[kSpecDampers] = FormatInt("%4d", bypass ? c.numberOfBypassDampers : 0);
        cell[kSpecDamperType] = c.bypassType == 0   ? "None"
                                : c.bypassType == 1 ? "Wall"
                                : c.bypassType == 2 ? "Roof"
                                                    : "ERROR";
        cell[kSpecDamperArea] =
            bypass ? FormatReal("%8.2f", ToDisplay(double(c.damperWidth) * c.damperHeight, area))
                   : kNotApplicable;
        cell[kSpecBypassTemp] =
            bypass ? FormatReal("%6.1f", ToDisplay(c.bypassTemp, temperature)) : kNotApplicable;
        cell[kSpecDamperWidth] =
            bypass ? FormatReal("%6.2f", ToDisplay(c.damperWidth, length)) : kNotApplicable;
        cell[kSpecDamperHeight] =
            bypass ? FormatReal("%6.2f", ToDisplay(c.damperHeight, length)) : kNotApplicable;
    }
    const CCollectorSpec& first = doc.collectors[0];
    t.damperPicture = DamperPictureName(first.canopyType, first.bypassType);
    t.configurationPicture = ConfigurationPictureName(first.canopyType, first.bypassType);
    t.pictureCollectorType = first.collectorType;
    t.pictureCanopyType = first.canopyType;
    return t;
}

CAirHandlerSpecTexts AirHandlerSpecTexts(const CHalvo98Doc& doc) {
    const bool ip = UnitSystemFromFlag(doc.unitsFlag) == EUnitSystem::IP;
    const EUnitPlace page = EUnitPlace::AirHandlerPage;
    const CUnitDisplay length = UnitDisplay(EUnitKind::Length, page, ip);
    const CUnitDisplay area = UnitDisplay(EUnitKind::Area, page, ip);
    const CUnitDisplay flow = UnitDisplay(EUnitKind::Flow, page, ip);
    const CUnitDisplay power = UnitDisplay(EUnitKind::Power, page, ip);
    const CUnitDisplay pressure = UnitDisplay(EUnitKind::Pressure, page, ip);
    CAirHandlerSpecTexts t;
    t.lengthLabel = Caption(length) + " ";  // this page's length caption has a trailing blank
    t.areaLabel = Caption(area);
    t.powerLabel = Caption(power);
    t.pressureLabel = Caption(pressure);
    t.flowLabel = Caption(flow);
    const bool results = doc.resultsValid == 1;
    for (int w = 0; w < kWallCount; ++w) {
        auto& cell = t.cells[w];
        // This is set before the presence check, so absent walls show N/A here too.
        cell[kSpecDuctType] = kNotApplicable;
        if (doc.wallPresent[w] != 1) continue;
        const CAirSystem& a = doc.airSystems[w];
        cell[kSpecFans] = FormatInt("%5d", a.numberOfFans);
        cell[kSpecFanEfficiency] = EfficiencyClassText(a.fanEfficiencyClass);
        cell[kSpecMotorEfficiency] = EfficiencyClassText(a.motorEfficiencyClass);
        cell[kSpecFlow] = FormatReal("%7.0f", ToDisplay(a.designFlow, flow));
        if (results) {
            // The shaft power in the display unit is divided by the combined efficiency: 1 kW /
            // 0.55998 prints 1.8, or 2.4 in HP. Power and pressure both need resultsValid equal to
            // 1.
            const double kw = doc.results.designFanPower[w];
            const double combined =
                CombinedFanEfficiency(kw, a.fanEfficiencyClass, a.motorEfficiencyClass);
            // A design power below about 1.6e-9 HP takes the motor efficiency to zero or below.
            cell[kSpecPower] =
                combined > 0.0 ? FormatReal("%6.1f", ToDisplay(kw, power) / combined) : kNotApplicable;
            cell[kSpecPressure] =
                FormatReal("%6.1f", ToDisplay(doc.results.designFanPressure[w], pressure));
        } else {
            cell[kSpecPower] = cell[kSpecPressure] = kNotApplicable;
        }
        cell[kSpecDuctFans] = FormatInt("%5d", a.numberOfFans);
        cell[kSpecDuctLength] = FormatReal("%6.2f", ToDisplay(a.ductLength, length));
        // Circular duct area π d² / 4 in m² before conversion, so a 1 m diameter gives 0.79 m².
        cell[kSpecDuctArea] = FormatReal(
            "%6.2f", ToDisplay(double(a.ductDiameter) * a.ductDiameter * 3.1415927 / 4.0, area));
        cell[kSpecAccessories] = AccessoriesText(a.taperedInlet, a.flowStraightener);
    }
    return t;
}
