#pragma once
// The texts of the collector and air handler pages of a project window, per
// wall, with their unit labels and the names of the pictures they show. The desktop pages, the
// collector dialog and the printed report share the picture names and the efficiency helpers.

#include <array>
#include <string>
#include <string_view>

#include "project/doc.h"

// Columns of the collector page: the upper table, then the bypass damper table.
enum ECollectorSpecColumn : int {
    kSpecTotalArea,
    kSpecPorosity,
    kSpecDepth,
    kSpecHeightCollector,
    kSpecHeightCanopy,
    kSpecWidthCollector,
    kSpecWidthCanopy,
    kSpecDampers,
    kSpecDamperType,
    kSpecDamperArea,
    kSpecBypassTemp,
    kSpecDamperWidth,
    kSpecDamperHeight,
    kCollectorSpecColumns
};

// Columns of the air handler page: fans, then ducting.
enum EAirHandlerSpecColumn : int {
    kSpecFans,
    kSpecFanEfficiency,
    kSpecMotorEfficiency,
    kSpecFlow,
    kSpecPower,
    kSpecPressure,
    kSpecDuctFans,
    kSpecDuctType,
    kSpecDuctLength,
    kSpecDuctArea,
    kSpecAccessories,
    kAirHandlerSpecColumns
};

struct CCollectorSpecTexts {
    // cells[wall][column]; every cell of an absent wall is empty.
    std::array<std::array<std::string, kCollectorSpecColumns>, kWallCount> cells;
    std::string lengthLabel;  // "( m )" / "( ft )"
    std::string areaLabel;    // "( m² )" / "( ft² )"
    std::string tempLabel;    // "( °C )" / "( °F )"
    // Wall 1's pictures: the damper bitmap's file name and the configuration picture's base name,
    // with the types its placeholders are recoloured by.
    std::string damperPicture;
    std::string configurationPicture;
    int pictureCollectorType = 0;
    int pictureCanopyType = 0;
};

struct CAirHandlerSpecTexts {
    // cells[wall][column]; empty for an absent wall except the ducting type, always "N/A".
    std::array<std::array<std::string, kAirHandlerSpecColumns>, kWallCount> cells;
    std::string lengthLabel;    // "( m ) " / "( ft ) "
    std::string areaLabel;      // "( m² )" / "( ft² )"
    std::string powerLabel;     // "( kW )" / "( HP )"
    std::string pressureLabel;  // "( Pa )" / "( in-WG )"
    std::string flowLabel;      // "( l/s )" / "( CFM )"
};

CCollectorSpecTexts CollectorSpecTexts(const CHalvo98Doc& doc);
CAirHandlerSpecTexts AirHandlerSpecTexts(const CHalvo98Doc& doc);

// Fan and motor efficiency combined (a fraction) for a fan of `powerKW` design power: the motor
// efficiency 3.6315 ln(P) + 73.598 % of its power P in HP (100 % for P <= 0), times the fan
// efficiency factor of the class (0.45 Standard, 0.6 Medium, 0.75 High). The motor class does not
// change the figure.
double CombinedFanEfficiency(double powerKW, int fanClass, int motorClass);
// "Low", "Medium", "High" for the porosities of the rule (within 1e-7), "ERROR" for any other,
// "N/A" for back-pass and glazed collectors (type 7 and above). `padded` gives the report's
// six-character forms ("Low   ", "High  ", "ERROR ", "N/A   ").
std::string PorosityText(double porosity, int collectorType, bool padded = false);
// "Tapered Inlet/Flow Str.", "Flow Straightner", "Tapered Inlet" or "None".
std::string AccessoriesText(int taperedInlet, int flowStraightener);
// "Medium" (1), "High" (2), "Standard" (0 and any other value); `padded` gives the report's
// eight-character forms ("Medium  ", "High    ").
std::string EfficiencyClassText(int efficiencyClass, bool padded = false);

// "Damper" + " Y"/" N" (canopy) + "W"/"R"/"N" (bypass) + " Blk" + ".bmp" or, with a canopy,
// "Blk.bmp": the damper bitmap in the program's "Pictures/Damper" folder.
std::string DamperPictureName(int canopyType, int bypassType);
// The building picture of the air handling dialog in the program's "Pictures/Buildings" folder:
// type 2 "Commercial " + " Y"/" N" (roof top) + "Y"/"N" (recirculation) + "Y"/"N" (tapered inlet);
// type 3 "Crop Dry " and type 1 (any other) "Industrial " + " Y"/" N" (flow straightener) +
// "Y"/"N" (tapered inlet); then ".bmp".
std::string BuildingPictureName(int applicationType, bool roofTop, bool recirculation, bool taperedInlet,
                                bool flowStraightener);
// "VTR" + "C"/"N" (canopy) + "D"/"R"/"N" (wall, roof, no bypass): base name of the configuration
// picture in the program's "Pictures" folder.
std::string ConfigurationPictureName(int canopyType, int bypassType);
// The configuration picture's placeholder fills (collector fill="#000099", canopy fill="#00ff00",
// shade fill="#4c4c4c") replaced in one pass by the colours of the collector and canopy types.
std::string RecolourConfigurationSvg(std::string_view svg, int collectorType, int canopyType);
