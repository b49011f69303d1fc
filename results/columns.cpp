/*
 * Holds in one place the caption, key, unit and format of each results column, bottom line,
 * monthly table and run or wall figure, with the unit labels they are shown with. ResultsUnitLabel
 * and FuelUnit look labels up by index in fixed arrays and give "" for an index outside them. The
 * static_assert keeps the label array exactly as long as EResultsUnit. ResultTableUnits decides
 * which tables follow the chosen units. ShownRow and ShownDesignFan turn stored values into the
 * numbers every output form prints, converting to IP only where that applies. The page column keys
 * match the table keys they show, so a column can find its table by key.
 */
#include "results/columns.h"

#include <iterator>

#include "project/units.h"

namespace {

// One label per unit system for a single EResultsUnit kind.
struct CUnitLabels {
    const char* si;
    const char* ip;
};

// In the order of EResultsUnit.
// clang-format off
constexpr CUnitLabels kUnitLabels[] = {
    {"GJ",       "MMBTU"},
    {"GJ/m2",    "MMBTU/ft2"},
    {"C day",    "F day"},
    {"C",        "F"},
    {"%",        "%"},
    {"kW",       "HP"},
    {"Pa",       "in-WG"},
    {"tonne",    "ton"},
    {"yr",       "yr"},
    {"%/yr",     "%/yr"},
    {"m2",       "ft2"},
    {"kg/h x h", "kg/h x h"},
    {"kJ/h x h", "kJ/h x h"},
    {"h",        "h"},
    {"",         ""},  // currency
    {"",         ""},  // fuel
};
// clang-format on
static_assert(std::size(kUnitLabels) == static_cast<std::size_t>(EResultsUnit::Fuel) + 1);

// clang-format off
const char* const kFuelUnitSI[kFuelTypeCount] = {"m3",    "kWh", "kWh", "kWh", "kWh", "l",     "l",     "tonne", "tonne"};
// Entry i of this array and of kFuelUnitSI name the same fuel; fuels 1 to 4 read "kWh" in both
// systems.
const char* const kFuelUnitIP[kFuelTypeCount] = {"therm", "kWh", "kWh", "kWh", "kWh", "USgal", "USgal", "ton",   "ton"};
// clang-format on

}  // namespace

// The enum value is used directly as the array index, so the label array must follow
// EResultsUnit's order.
const char* ResultsUnitLabel(EResultsUnit unit, EUnitSystem units) {
    const int i = static_cast<int>(unit);
    // A value outside the enum gives "" instead of reading past the array; Currency and Fuel also
    // give "" through their own empty entries.
    if (i < 0 || i >= static_cast<int>(std::size(kUnitLabels))) return "";
    return units == EUnitSystem::IP ? kUnitLabels[i].ip : kUnitLabels[i].si;
}

const char* FuelUnit(int fuelType, EUnitSystem units) {
    // A fuel type outside 0 to kFuelTypeCount - 1 gives "" as well.
    if (fuelType < 0 || fuelType >= kFuelTypeCount) return "";
    return units == EUnitSystem::IP ? kFuelUnitIP[fuelType] : kFuelUnitSI[fuelType];
}

// The keys of the page columns are those of the tables they show ("Solar Incident Operation"
// shows the operating-solar table).
// clang-format off
const std::array<CResultsColumn, kResultsColumnCount> kResultsColumns = {{
    {"degreeDays",          "Degree Days (Base 18°C)",        "Degree Days (Base 65°F)",          EResultsUnit::DegreeDays,            "%6.0f"},
    {"solarIncidentTotal",  "Solar Incident (GJ)",            "Solar Incident (MMBTU)",           EResultsUnit::Energy,                "%6.1f"},
    {"operatingSolar",      "Solar Incident Operation (GJ)",  "Solar Incident Operation (MMBTU)", EResultsUnit::Energy,                "%6.1f"},
    {"dayTimeTempRise",     "Avg. Day-time Temp. Rise (°C)",  "Avg. Day-time Temp. Rise (°F)",    EResultsUnit::TemperatureDifference, "%6.1f"},
    {"freshAirVentilation", "Fresh Air Ventilation (%)",      "Fresh Air Ventilation (%)",        EResultsUnit::Percent,               "%3.0f"},
    {"solarCollected",      "Solar Collected (GJ)",           "Solar Collected (MMBTU)",          EResultsUnit::Energy,                "%6.1f"},
    {"insulationSavings",   "Insulation Savings (GJ)",        "Insulation Savings (MMBTU)",       EResultsUnit::Energy,                "%6.1f"},
    {"destratSavings",      "Destratification Savings (GJ)",  "Destratification Savings (MMBTU)", EResultsUnit::Energy,                "%6.1f"},
    {"totalSavings",        "Total Savings (GJ)",             "Total Savings (MMBTU)",            EResultsUnit::Energy,                "%6.1f"},
}};
// clang-format on

// clang-format off
const std::array<CResultsColumn, kBottomLines> kBottomColumns = {{
    {"annualSavingsPerArea",       "Annual Savings (GJ/m²)",            "Annual Savings (MMBTU/ft²)",        EResultsUnit::EnergyPerArea, "%6.2f", "Solar"},
    {"collectorEfficiency",        "Collector Efficiency (%)",          "Collector Efficiency (%)",          EResultsUnit::Percent,       "%6.0f", "Solar"},
    {"ventilationLoad",            "Annual Ventilation Load (GJ)",      "Annual Ventilation Load (MMBTU)",   EResultsUnit::Energy,        "%6.1f", "Day-time"},
    {"ventilationLoadByCollector", "Ventilation Load by Collector (%)", "Ventilation Load by Collector (%)", EResultsUnit::Percent,       "%6.0f", "Day-time"},
}};
// clang-format on

// clang-format off
const std::array<CResultTableInfo, kResultTableCount> kResultTables = {{
    {EResultTable::SolarIncidentTotal,     "solarIncidentTotal",     "Solar incident, total",           EResultsUnit::Energy},
    {EResultTable::SolarIncidentOperating, "solarIncidentOperating", "Solar incident during operation", EResultsUnit::Energy},
    {EResultTable::SolarCollected,         "solarCollected",         "Solar collected",                 EResultsUnit::Energy},
    {EResultTable::InsulationSavings,      "insulationSavings",      "Insulation savings",              EResultsUnit::Energy},
    {EResultTable::DestratSavings,         "destratSavings",         "Destratification savings",        EResultsUnit::Energy},
    {EResultTable::TotalSavings,           "totalSavings",           "Total savings",                   EResultsUnit::Energy},
    {EResultTable::OperatingSolar,         "operatingSolar",         "Operating solar",                 EResultsUnit::Energy},
    {EResultTable::BaseLoadDay,            "baseLoadDay",            "Day-time base load",              EResultsUnit::Energy},
    {EResultTable::BaseLoadNight,          "baseLoadNight",          "Night-time base load",            EResultsUnit::Energy},
    {EResultTable::RecapturedDay,          "recapturedDay",          "Day-time recaptured heat",        EResultsUnit::Energy},
    {EResultTable::CollectorFlow,          "collectorFlow",          "Collector flow",                  EResultsUnit::FlowHours},
    {EResultTable::DegreeDays,             "degreeDays",             "Degree days (base 18 C)",         EResultsUnit::DegreeDays},
    {EResultTable::FlowDay,                "flowDay",                "Day-time flow",                   EResultsUnit::FlowHours},
    {EResultTable::FlowNight,              "flowNight",              "Night-time flow",                 EResultsUnit::FlowHours},
    {EResultTable::SolarRiseDay,           "solarRiseDay",           "Day-time solar rise",             EResultsUnit::HeatRateHours},
    {EResultTable::SolarRiseNight,         "solarRiseNight",         "Night-time solar rise",           EResultsUnit::HeatRateHours},
    {EResultTable::HoursDay,               "hoursDay",               "Day-time hours",                  EResultsUnit::Hours},
    {EResultTable::HoursNight,             "hoursNight",             "Night-time hours",                EResultsUnit::Hours},
}};
// clang-format on

EUnitSystem ResultTableUnits(const CResultTableInfo& t, EUnitSystem units) {
    // Only Energy tables follow the chosen system; every other table reports SI, so a degree-day
    // table in IP still reads "C day".
    return t.unit == EResultsUnit::Energy ? units : EUnitSystem::SI;
}

// The label is taken in the same system the values are shown in, so a number and its unit never
// disagree.
const char* ResultTableUnit(const CResultTableInfo& t, EUnitSystem units) {
    return ResultsUnitLabel(t.unit, ResultTableUnits(t, units));
}

// The row indexes the first dimension of the table and the twelve months the second, with no range
// check on the row.
CShownRow ShownRow(const CResultTableInfo& t, const MonthlyTable& table, int row,
                   EUnitSystem units) {
    const bool ip = ResultTableUnits(t, units) == EUnitSystem::IP;
    CShownRow r;
    for (int m = 0; m < 12; ++m) {
        const float v = table[row][m];
        // In IP the stored GJ value is scaled by 1e9 into EnergyToIP and the result divided by
        // 1e6, so the figure is in millions of the converter's IP unit; non-energy tables pass
        // through unchanged as float widened to double.
        r.months[m] = ip ? CUnitConverter::EnergyToIP(static_cast<double>(v) * 1e9) / 1e6 : v;
        // The year is summed from the shown, already converted months in double, so it always
        // equals the sum of the twelve printed values.
        r.year += r.months[m];
    }
    return r;
}

// The wall index is used as is on the design-fan arrays; callers must keep it in range.
CShownFan ShownDesignFan(const CProjectResults& results, int wall, EUnitSystem units) {
    const double power = results.designFanPower[wall], pressure = results.designFanPressure[wall];
    // In IP both values go through the converter together; otherwise they are returned as stored,
    // in kW and Pa.
    if (units == EUnitSystem::IP)
        return {CUnitConverter::PowerToIP(power), CUnitConverter::PressureToIP(pressure)};
    return {power, pressure};
}

// The sweep's CSV writes the two energies as the tables' CSV writes their years, the design fans as
// `simulate --csv` writes them, and the rest as the results document writes them.
// clang-format off
const std::array<CFigureColumn, kRunFigureCount> kRunFigureColumns = {{
    {"solarCollected",       "Collected", EResultsUnit::Energy,         "%.4g", nullptr, kFullPrecisionFormat},
    {"totalSavings",         "Savings",   EResultsUnit::Energy,         "%.4g", nullptr, kFullPrecisionFormat},
    {"collectorEfficiency",  "Eff.",      EResultsUnit::Percent,        "%.0f", nullptr, nullptr},
    {"totalCost",            "Cost",      EResultsUnit::Currency,       "%.2f", nullptr, nullptr},
    {"simplePayback",        "Payback",   EResultsUnit::Years,          "%.1f", nullptr, nullptr},
    {"internalRateOfReturn", "IRR",       EResultsUnit::PercentPerYear, "%.1f", nullptr, nullptr},
    {"lifeCycleSavings",     "LCS",       EResultsUnit::Currency,       "%.0f", nullptr, nullptr},
    {"totalCo2",             "CO2",       EResultsUnit::Co2,            "%.1f", nullptr, nullptr},
}};
// clang-format on

// clang-format off
const std::array<CFigureColumn, kWallFigureCount> kWallFigureColumns = {{
    {"fuel",              "Fuel", EResultsUnit::Fuel,     "%.1f", nullptr, nullptr},
    {"designFanPower",    "Fan",  EResultsUnit::Power,    "%.3f", nullptr, kFullPrecisionFormat},
    {"designFanPressure", "Fan",  EResultsUnit::Pressure, "%.1f", "%.3f",  kFullPrecisionFormat},
}};
// clang-format on
