/*
 * Holds the display conversions as constant rows and picks one row for each pair of kind and
 * place. A place's own short table is searched first; the dialogs' table is indexed directly by
 * kind and answers every kind that a place leaves out. UnitDisplay turns the chosen row into a
 * CUnitDisplay, which ToDisplay and FromDisplay apply. CUnitConverter reaches the same rows
 * through the Dialog place. A compile-time check keeps the dialogs' table in line with EUnitKind,
 * which the direct index needs.
 */
#include "project/units.h"

namespace {

// One row for one kind: in IP, shown = stored x scale / divisor + offset, together with the SI and
// IP labels as the place writes them.
struct CRow {
    EUnitKind kind;
    const char* siLabel;
    double scale, divisor, offset;  // SI -> IP
    const char* ipLabel;
};

// The unit table of the project model: the dialogs' figures, and every other place's where it
// writes none of its own. One row per kind, in the order of EUnitKind.
constexpr CRow kDialog[kUnitKindCount] = {
    {EUnitKind::None, "", 1, 1, 0, ""},
    {EUnitKind::Length, "m", 3.281, 1, 0, "ft"},
    {EUnitKind::SmallLength, "m", 1000.0, 25.4, 0, "in"},
    {EUnitKind::Area, "m²", 10.7639, 1, 0, "ft²"},
    {EUnitKind::Flow, "l/s", 2.1186, 1, 0, "CFM"},
    {EUnitKind::Temperature, "°C", 9.0, 5.0, 32.0, "°F"},
    {EUnitKind::TemperatureDifference, "°C", 1.8, 1, 0, "°F"},
    {EUnitKind::Resistance, "m²·K/W", 5.678, 1, 0, "ft²·°F·h/Btu"},
    {EUnitKind::Pressure, "Pa", 1, 248.84, 0, "in-WG"},
    {EUnitKind::Power, "kW", 1.341022, 1, 0, "HP"},
    {EUnitKind::Energy, "J", 1, 1055.056, 0, "Btu"},
    {EUnitKind::EnergyGJ, "GJ", 0.94782, 1, 0, "MMBTU"},
    {EUnitKind::EnergyPerArea, "GJ/m²", 0.088055, 1, 0, "MMBTU/ft²"},
    // x 3600 / (10.7639 x 1055.056) x 5/9: the 3600 and the 5/9 taken together are 2000.
    {EUnitKind::HeatLossCoefficient, "W/(m²-°C)", 2000.0, 10.7639 * 1055.056, 0, "Btu/(hr-ft²-°F)"},
    {EUnitKind::Mass, "kg", 2.205, 1, 0, "lb"},
    {EUnitKind::Money, "", 1, 1, 0, ""},
    {EUnitKind::Percent, "%", 1, 1, 0, "%"},
    {EUnitKind::PercentPerYear, "%/yr", 1, 1, 0, "%/yr"},
    {EUnitKind::Years, "yr", 1, 1, 0, "yr"},
    {EUnitKind::Angle, "°", 1, 1, 0, "°"},
};

// The places' own figures.
constexpr CRow kCollectorPage[] = {
    {EUnitKind::Length, "m", 3.2808, 1, 0, "ft"},
    {EUnitKind::Area, "m²", 10.76391, 1, 0, "ft²"},
    {EUnitKind::Temperature, "°C", 1.8, 1, 32.0, "°F"},
};
constexpr CRow kAirHandlerPage[] = {
    {EUnitKind::Length, "m", 3.2808, 1, 0, "ft"},
    {EUnitKind::Area, "m²", 10.7639, 1, 0, "ft²"},
    {EUnitKind::Flow, "l/s", 2.11888, 1, 0, "CFM"},
    {EUnitKind::Power, "kW", 1.341022, 1, 0, "HP"},
    {EUnitKind::Pressure, "Pa", 0.0040186467, 1, 0, "in-WG"},
};
constexpr CRow kResultsPage[] = {
    {EUnitKind::Area, "m²", 10.76391, 1, 0, "ft²"},
};
constexpr CRow kReport[] = {
    {EUnitKind::Length, "m", 3.28084, 1, 0, "ft"},
    {EUnitKind::Area, "m²", 10.76391, 1, 0, "ft²"},
    {EUnitKind::Flow, "l/s", 2.11888, 1, 0, "CFM"},
    {EUnitKind::Resistance, "°C-m²/W", 5.678263, 1, 0, "°F-ft²-h/Btu"},
    {EUnitKind::Pressure, "Pa", 0.0040186466, 1, 0, "in-WG"},
};
constexpr CRow kWizard[] = {
    {EUnitKind::Length, "m", 3.2808, 1, 0, "ft"},
    {EUnitKind::Area, "m²", 10.7639, 1, 0, "ft²"},
    {EUnitKind::Flow, "l/s", 2.11888, 1, 0, "CFM"},
};

// A linear search of a short table. It returns nullptr when the place writes no figure of its own
// for the kind.
template <std::size_t N>
const CRow* Find(const CRow (&rows)[N], EUnitKind kind) {
    for (const CRow& r : rows)
        if (r.kind == kind) return &r;
    return nullptr;
}

// Dialog has no table of its own, and a kind missing from a place's table also yields nullptr.
// Either way UnitDisplay falls back to kDialog, so a Length on the ResultsPage shows x 3.281.
const CRow* PlaceRow(EUnitPlace place, EUnitKind kind) {
    switch (place) {
    case EUnitPlace::Dialog: return nullptr;
    case EUnitPlace::CollectorPage: return Find(kCollectorPage, kind);
    case EUnitPlace::AirHandlerPage: return Find(kAirHandlerPage, kind);
    case EUnitPlace::ResultsPage: return Find(kResultsPage, kind);
    case EUnitPlace::Report: return Find(kReport, kind);
    case EUnitPlace::Wizard: return Find(kWizard, kind);
    }
    return nullptr;
}

// Evaluated at compile time. kDialog[k] must be the row of kind k, because UnitDisplay indexes the
// table by kind without searching it.
constexpr bool RowsInKindOrder() {
    for (int k = 0; k < kUnitKindCount; ++k)
        if (static_cast<int>(kDialog[k].kind) != k) return false;
    return true;
}
static_assert(RowsInKindOrder(), "the unit table has one row per kind, in the order of EUnitKind");

}  // namespace

CUnitDisplay UnitDisplay(EUnitKind kind, EUnitPlace place, bool ip) {
    const int k = static_cast<int>(kind);
    // A kind outside the enumerators gets the default display: factor 1, no offset and no label.
    if (k < 0 || k >= kUnitKindCount) return {};
    const CRow* row = PlaceRow(place, kind);
    if (!row) row = &kDialog[k];
    // SI values are shown as stored, but with the chosen row's label. The report therefore reads
    // "°C-m²/W" where the dialogs read "m²·K/W".
    if (!ip) return {1.0, 1.0, 0.0, row->siLabel};
    // Temperature in the dialogs: 100 °C shows as 100 x 9 / 5 + 32 = 212 °F. The report has no
    // temperature row, so it shows the same.
    return {row->scale, row->divisor, row->offset, row->ipLabel};
}

double ToDisplay(double si, const CUnitDisplay& d) {
    // Multiplies before dividing, as the header's formula does. At the dialogs' pressure row,
    // 248.84 Pa gives 248.84 x 1 / 248.84 = 1 in-WG.
    const double v = si * d.scale / d.divisor;
    return d.offset == 0.0 ? v : v + d.offset;  // adding 0 would turn -0 into +0
}

double FromDisplay(double shown, const CUnitDisplay& d) {
    // Undoes ToDisplay in reverse order. In the dialogs, 212 °F gives (212 - 32) x 5 / 9 = 100 °C.
    const double v = d.offset == 0.0 ? shown : shown - d.offset;
    return v * d.divisor / d.scale;
}

// Does not use the unit table, so these ASCII names can differ from its labels:
// TemperatureDifference gives "K" where the table writes "°C".
const char* SiUnitName(EUnitKind kind) {
    switch (kind) {
    case EUnitKind::None: return "";
    case EUnitKind::Length: return "m";
    case EUnitKind::SmallLength: return "m";
    case EUnitKind::Area: return "m2";
    case EUnitKind::Flow: return "l/s";
    case EUnitKind::Temperature: return "C";
    case EUnitKind::TemperatureDifference: return "K";
    case EUnitKind::Resistance: return "m2.K/W";
    case EUnitKind::Pressure: return "Pa";
    case EUnitKind::Power: return "kW";
    case EUnitKind::Energy: return "J";
    case EUnitKind::EnergyGJ: return "GJ";
    case EUnitKind::EnergyPerArea: return "GJ/m2";
    case EUnitKind::HeatLossCoefficient: return "W/(m2.K)";
    case EUnitKind::Mass: return "kg";
    case EUnitKind::Money: return "";
    case EUnitKind::Percent: return "%";
    case EUnitKind::PercentPerYear: return "%/yr";
    case EUnitKind::Years: return "yr";
    case EUnitKind::Angle: return "deg";
    }
    return "";
}
