#pragma once
// How stored values are shown. Every value is held in SI; the units flag only changes what the
// dialogs, pages, report and wizard show and accept. Each place writes its own IP figures (a length
// is x 3.281 in the dialogs, x 3.2808 on the pages and in the wizard, x 3.28084 in the report), and
// each keeps its own: one table here holds them all, by kind of quantity and by place, so no page
// writes a factor of its own and a value shows alike wherever a place shows it.

#include <cstdint>

// What a value measures, which decides how it is shown.
enum class EUnitKind : std::uint8_t {
    None,                   // a count, a ratio or a code
    Length,                 // m | ft
    SmallLength,            // m | in (the plenum depth)
    Area,                   // m2 | ft2
    Flow,                   // l/s | CFM
    Temperature,            // C | F
    TemperatureDifference,  // C | F, differences and degree days (x 1.8, no offset)
    Resistance,             // m2.K/W | ft2.F.h/Btu
    Pressure,               // Pa | in-WG
    Power,                  // kW | HP
    Energy,                 // J | Btu
    EnergyGJ,               // GJ | MMBTU, the results tables
    EnergyPerArea,          // GJ/m2 | MMBTU/ft2
    HeatLossCoefficient,    // W/(m2.K) | Btu/(h.ft2.F)
    Mass,                   // kg | lb
    Money,                  // the project's currency (CurrencySymbol); never converted
    Percent,                // %
    PercentPerYear,         // %/yr
    Years,                  // yr
    Angle,                  // degrees
};
inline constexpr int kUnitKindCount = static_cast<int>(EUnitKind::Angle) + 1;

// Where a value is shown.
enum class EUnitPlace : std::uint8_t {
    Dialog,          // the editing dialogs (collector, air handling, costs): the conversions of the unit table
    CollectorPage,   // the collector page of a project window
    AirHandlerPage,  // the air handler page of a project window
    ResultsPage,     // the monthly and financial results pages and the graph
    Report,          // the printed report
    Wizard,          // the wizard's Building Constraints and Recommended Wall pages
};
inline constexpr int kUnitPlaceCount = static_cast<int>(EUnitPlace::Wizard) + 1;

// How a value of one kind is shown at one place in one unit system:
//     shown = stored x scale / divisor + offset,   stored = (shown - offset) x divisor / scale,
// evaluated in that order. A place's figure is kept as the place writes it (9/5 in the dialogs and
// the report, 1.8 on the collector page; / 248.84 in the dialogs, x 0.0040186467 on the air
// handler page) because the last bit of a shown value follows the form. SI is always 1, 1, 0.
struct CUnitDisplay {
    double scale = 1.0;
    double divisor = 1.0;
    double offset = 0.0;
    const char* label = "";  // the unit as the place writes it ("ft", "m²", "°F"), UTF-8; "" for none

    // The plain multiplier shown / stored (without the offset).
    double Factor() const { return scale / divisor; }
};

// The display of `kind` at `place`, in IP when `ip`, else SI. A place that writes no figure of
// its own for a kind uses the dialogs' (the unit table of the project model).
CUnitDisplay UnitDisplay(EUnitKind kind, EUnitPlace place, bool ip);

// Stored SI value -> shown value, and back. A stored -0.0 or NaN is shown as such.
double ToDisplay(double si, const CUnitDisplay& display);
double FromDisplay(double shown, const CUnitDisplay& display);
inline double ToDisplay(double si, EUnitKind kind, EUnitPlace place, bool ip) {
    return ToDisplay(si, UnitDisplay(kind, place, ip));
}
inline double FromDisplay(double shown, EUnitKind kind, EUnitPlace place, bool ip) {
    return FromDisplay(shown, UnitDisplay(kind, place, ip));
}

// The SI unit in plain ASCII as the machine-readable documents write it ("m", "m2", "l/s", "C",
// "m2.K/W", "deg", "%/yr"); "" for None and Money (whose unit is the project's currency).
const char* SiUnitName(EUnitKind kind);

// The conversions of the unit table (SI -> IP and IP -> SI, one pair per row), with the dialogs'
// figures; the other places' figures are UnitDisplay's.
class CUnitConverter {
public:
    // length m <-> ft
    static double LengthToIP(double m) { return To(EUnitKind::Length, m); }
    static double LengthFromIP(double ft) { return From(EUnitKind::Length, ft); }
    // area m2 <-> ft2
    static double AreaToIP(double m2) { return To(EUnitKind::Area, m2); }
    static double AreaFromIP(double ft2) { return From(EUnitKind::Area, ft2); }
    // small length (plenum depth) m <-> in
    static double SmallLengthToIP(double m) { return To(EUnitKind::SmallLength, m); }
    static double SmallLengthFromIP(double in) { return From(EUnitKind::SmallLength, in); }
    // air flow l/s <-> CFM
    static double AirFlowToIP(double lps) { return To(EUnitKind::Flow, lps); }
    static double AirFlowFromIP(double cfm) { return From(EUnitKind::Flow, cfm); }
    // temperature C <-> F
    static double TemperatureToIP(double c) { return To(EUnitKind::Temperature, c); }
    static double TemperatureFromIP(double f) { return From(EUnitKind::Temperature, f); }
    // thermal resistance m2.K/W <-> ft2.F.h/Btu
    static double ResistanceToIP(double r) { return To(EUnitKind::Resistance, r); }
    static double ResistanceFromIP(double r) { return From(EUnitKind::Resistance, r); }
    // pressure Pa <-> in-WG
    static double PressureToIP(double pa) { return To(EUnitKind::Pressure, pa); }
    static double PressureFromIP(double inwg) { return From(EUnitKind::Pressure, inwg); }
    // power kW <-> HP
    static double PowerToIP(double kw) { return To(EUnitKind::Power, kw); }
    static double PowerFromIP(double hp) { return From(EUnitKind::Power, hp); }
    // mass kg <-> lb
    static double MassToIP(double kg) { return To(EUnitKind::Mass, kg); }
    static double MassFromIP(double lb) { return From(EUnitKind::Mass, lb); }
    // energy J <-> Btu
    static double EnergyToIP(double j) { return To(EUnitKind::Energy, j); }
    static double EnergyFromIP(double btu) { return From(EUnitKind::Energy, btu); }
    // heat loss coefficient W/(m2.K) <-> Btu/(h.ft2.F)
    static double HeatLossCoeffToIP(double u) { return To(EUnitKind::HeatLossCoefficient, u); }
    static double HeatLossCoeffFromIP(double u) { return From(EUnitKind::HeatLossCoefficient, u); }

private:
    static double To(EUnitKind k, double v) { return ToDisplay(v, k, EUnitPlace::Dialog, true); }
    static double From(EUnitKind k, double v) { return FromDisplay(v, k, EUnitPlace::Dialog, true); }
};
