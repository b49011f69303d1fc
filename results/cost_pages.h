#pragma once
// The Costs and Credits pages of the cost sheet without a window: what each row shows in the
// project's units, its amount, the subtotal the percentage rows take, and the total. The amounts
// come from the same row functions as the capital cost of the financial results, so the sheet's
// "Total Cost" is, to the cent, the capital cost the Annual Results page shows.
//
// The pages work on a copy of the economic inputs holding what they show (the tax rates as the
// Financial page's texts hold them), in SI: the display figures below convert between that record
// and the texts.

#include <string>

#include "project/doc.h"
#include "project/economic_inputs.h"
#include "project/units.h"
#include "results/economics.h"
#include "results/fuel.h"

// Rows of the Costs page, top to bottom.
enum class ECostRow {
    Collector,
    CollectorInstallation,
    Ducting,
    BypassDamper,
    Fans,
    Freight,
    MechInstallation,
    OverheadProfit,
    Engineering,
};
inline constexpr int kCostRows = 9;
// Rows of the Credits page, top to bottom.
enum class ECreditRow {
    WallCladding,
    MakeupAir,
    Freight,
    Installation,
    OverheadProfit,
    Engineering,
};
inline constexpr int kCreditRows = 6;

// Ducting units: 0 m (ft), 1 kg (lb), 2 L/s (cfm); the stored index is the same in both systems.
inline constexpr int kDuctingUnits = 3;

// The pages' list texts: "%" and the units of the ducting and makeup air rows.
inline constexpr const char* kPercentModeText = "%";
std::string DuctingUnitText(int unitIndex, EUnitSystem units);
std::string MakeupAirUnitText(EUnitSystem units);

// How a row's quantity and its unit cost are shown: shown = SI x scale / divisor. In IP a unit cost
// is per the IP unit, so it takes the quantity's figure the other way round: typed values are
// stored as quantity / figure and unit cost x figure (collector and cladding 10.7639 ft² per m²;
// ducting 3.281 ft per m, 2.205 lb per kg, 2.1186 cfm per l/s; makeup air 2.1186). Everything
// else, and everything in SI, shows as stored.
struct CCostRowDisplay {
    CUnitDisplay quantity;
    CUnitDisplay unitCost;
};
CCostRowDisplay CostRowDisplay(ECostRow row, int ductingUnit, EUnitSystem units);
CCostRowDisplay CreditRowDisplay(ECreditRow row, EUnitSystem units);

// One row as its page shows it. Quantities and unit costs in SI (the display figures turn them into
// what is shown); `amount` rounded to cents, taxes included.
struct CCostPageRow {
    double quantity = 0.0;  // percentage rows: the percentage
    double unitCost =
        0.0;  // lump sums: the cost; percentage rows: the lump sum, or the subtotal in % mode
    double amount = 0.0;
};

struct CCostPage {
    CCostPageRow rows[kCostRows];
    double subtotal = 0.0;  // the seven priced rows above Overhead & Profit
    double total = 0.0;     // "Total Cost": R(sum of all amounts)
};

struct CCreditPage {
    CCostPageRow rows[kCreditRows];
    double subtotal = 0.0;  // the four priced rows above Overhead & Profit
    double total = 0.0;     // "Total Credits": R(sum of all amounts)
};

// The walls of a project as the capital cost counts them (present flags, collector areas, bypass
// dampers and fans).
struct CCostWalls {
    CWallCostInputs walls[kWallCount];
};
CCostWalls CostWallsOf(const CHalvo98Doc& doc);

// The Costs page of `econ` (the page's record: its rates are the Financial page's). Its total is
// RoundCents(CapitalCostTotal(econ, walls).total); the quantities that follow from the walls are
// the collector area, dampers and fans of `walls`.
CCostPage CostPageOf(const CEconomicInputs& econ, const CCostWalls& walls);
// The Credits page of `econ`.
CCreditPage CreditPageOf(const CEconomicInputs& econ);

// When the sheet closes: the quantities that follow from the walls and every cost and credit
// amount, recomputed from the stored record by the pages' arithmetic, so no amount is left from
// rates that were never stored.
void RecomputeCostAmounts(CEconomicInputs& econ, const CCostWalls& walls);

// The Financial page's fuel price of cost class `costClass`: shown = stored x FuelPriceIPFactor in
// IP (x 1 in SI), typed values stored / that factor.
CUnitDisplay FuelPriceDisplay(int costClass, EUnitSystem units);
