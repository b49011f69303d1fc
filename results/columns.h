#pragma once
// The columns results are shown in, each written once with its caption, key, unit and format: the
// nine columns and four bottom lines of the results pages, the eighteen monthly tables as the
// command line writes them, and the figures of a whole run that a sweep shows per variant; with
// the unit labels they carry. The desktop pages, `halvo-cli simulate` (text, CSV and JSON) and
// `halvo-cli sweep` (text, CSV and JSON) read them from here.

#include <array>
#include <string>

#include "project/records.h"
#include "results/fuel.h"

// What a results value is measured in. Each kind has one label per unit system; a value shown in
// SI whatever the units (the stored tables but the energies, the financial sizes) asks for the SI
// label.
enum class EResultsUnit : int {
    Energy,                 // GJ / MMBTU
    EnergyPerArea,          // GJ/m2 / MMBTU/ft2
    DegreeDays,             // C day / F day
    TemperatureDifference,  // C / F
    Percent,                // %
    Power,                  // kW / HP: a design fan
    Pressure,               // Pa / in-WG: a design fan
    Co2,                    // tonne / ton
    Years,                  // yr
    PercentPerYear,         // %/yr
    Area,                   // m2 / ft2
    FlowHours,              // kg/h x h: a month's sum of hourly mass flows
    HeatRateHours,          // kJ/h x h: a month's sum of hourly heat rates
    Hours,                  // h
    Currency,               // the project's currency symbol: the caller knows it
    Fuel,                   // the unit of the wall's fuel: FuelUnit
};

// The label of a unit kind ("GJ", "MMBTU", "in-WG", ...); "" for Currency and Fuel, whose label
// depends on the project.
const char* ResultsUnitLabel(EResultsUnit unit, EUnitSystem units);
// The unit a wall's fuel savings are counted in, for heating fuel 0..8 ("m3", "kWh", ...; IP
// "therm", "USgal", ...); "" for a fuel outside the list. These name what the numbers are in; the
// financial page's own labels are kept as they have always read (results/fuel.h).
const char* FuelUnit(int fuelType, EUnitSystem units);

// A printf format that gives a single-precision value to its last digit: the CSV form of the
// monthly tables and of the figures taken from them.
inline constexpr const char* kFullPrecisionFormat = "%.9g";

// ---- The results pages

// Columns of the monthly rows, in page order.
enum EResultsColumn : int {
    kColDegreeDays,
    kColSolarIncident,
    kColSolarOperation,
    kColTempRise,
    kColFreshAir,
    kColSolarCollected,
    kColInsulation,
    kColDestrat,
    kColTotalSavings,
    kResultsColumnCount
};

// Lines of the bottom block, in page order.
enum EBottomLine : int {
    kBottomSavingsPerArea,
    kBottomEfficiency,  // no total: its second cell is always "----"
    kBottomVentilationLoad,
    kBottomLoadShare,
    kBottomLines
};

struct CResultsColumn {
    const char* key;  // machine-readable name; a column that shows one monthly table has its key
    const char* captionSI;  // the page's caption ("Total Savings (GJ)")
    const char* captionIP;
    EResultsUnit unit;
    const char* format;                  // the page's cell
    const char* firstCaption = nullptr;  // a bottom line's first column: "Solar" or "Day-time"

    const char* Caption(EUnitSystem units) const {
        return units == EUnitSystem::IP ? captionIP : captionSI;
    }
};
extern const std::array<CResultsColumn, kResultsColumnCount> kResultsColumns;
extern const std::array<CResultsColumn, kBottomLines> kBottomColumns;

// ---- The monthly tables as the command line writes them

struct CResultTableInfo {
    EResultTable id;
    const char* key;      // JSON and CSV name
    const char* caption;  // text output
    EResultsUnit unit;    // as stored: the energies in GJ
};
extern const std::array<CResultTableInfo, kResultTableCount> kResultTables;

// The units a table is shown in: the energy tables in the chosen units, the others as stored.
EUnitSystem ResultTableUnits(const CResultTableInfo& t, EUnitSystem units);
const char* ResultTableUnit(const CResultTableInfo& t, EUnitSystem units);

// One row of a monthly table as every output form shows it: the twelve months (in
// ResultTableUnits) and their sum.
struct CShownRow {
    double months[12];
    double year = 0;
};
CShownRow ShownRow(const CResultTableInfo& t, const MonthlyTable& table, int row,
                   EUnitSystem units);

// A wall's design fan (0..3) as every output shows it, in the chosen units.
struct CShownFan {
    double power = 0.0;     // kW or HP
    double pressure = 0.0;  // Pa or in-WG
};
CShownFan ShownDesignFan(const CProjectResults& results, int wall, EUnitSystem units);

// ---- The figures of a whole run (all walls, the year) that a sweep shows per variant

enum ERunFigure : int {
    kFigSolarCollected,
    kFigTotalSavings,
    kFigCollectorEfficiency,
    kFigTotalCost,
    kFigSimplePayback,
    kFigInternalRateOfReturn,
    kFigLifeCycleSavings,
    kFigTotalCo2,
    kRunFigureCount
};

// And those of each wall.
enum EWallFigure : int { kWallFigFuel, kWallFigFanPower, kWallFigFanPressure, kWallFigureCount };

struct CFigureColumn {
    const char* key;      // JSON key; the CSV header
    const char* caption;  // the text table's header
    EResultsUnit unit;
    const char* format;     // a text cell
    const char* formatIP;   // a text cell in IP where it differs from `format`
    const char* csvFormat;  // a CSV cell; nullptr: the number as the JSON documents write it

    const char* Format(EUnitSystem units) const {
        return units == EUnitSystem::IP && formatIP ? formatIP : format;
    }
};
extern const std::array<CFigureColumn, kRunFigureCount> kRunFigureColumns;
extern const std::array<CFigureColumn, kWallFigureCount> kWallFigureColumns;
