/*
 * Computes every value and text of the financial results page from the economic inputs and the
 * per-wall context. One pass over the walls converts each present wall's energy savings into fuel,
 * cost and CO2, and gathers the wall's cost inputs. After that pass come the capital cost (which
 * writes the wall quantities into econ), the credits, grant and net cost, and, when results are
 * valid, the payback and the cash flow analysis. NonFiniteFinancialFigure checks a finished record
 * for a shown figure that is not finite.
 */
#include "results/financial.h"

#include <cmath>
#include <cstdio>

#include "project/units.h"
#include "results/economics.h"
#include "results/format_text.h"

namespace {

// Applied only to the CO2 figure when the units are IP.
constexpr double kTonnesToTons = 1.1;

// Bytes [from, from + n) of s, as far as s reaches.
std::string Piece(const std::string& s, std::size_t from, std::size_t n) {
    // A start at or past the end gives an empty piece. substr clips n to the bytes that remain, so
    // short texts contribute only what they hold.
    return from < s.size() ? s.substr(from, n) : std::string();
}

}  // namespace

std::string ApplicationHeading(int applicationType) {
    switch (applicationType) {
    case 1: return "Destratification && Makeup Air Preheat";
    case 2: return "Ventilation Air Preheater";
    case 3: return "Process Air Heater";
    default: return "";
    }
}

// The longitude text is "W", a blank, three degree characters, a blank and two minute characters
// ("W  79 38"), so the minutes follow the degrees after a blank exactly as in the latitude text.
// Taking only two characters after the degrees would show the blank and the tens of the minutes
// ("79° 3'" for 79 deg 38 min); three characters keep the whole minutes, as the latitude does.
std::string LocationLine(const std::string& city, const std::string& lat, const std::string& lon) {
    // With an 8-byte latitude, bytes 7 onward are not shown. With a 12-byte longitude, bytes 8 to
    // 11 are dropped.
    return "City: " + city + "  Lat: " + Piece(lat, 0, 4) + "°" + Piece(lat, 4, 3) + "'" +
           "  Long: " + Piece(lon, 0, 5) + "°" + Piece(lon, 5, 3) + "'";
}

CFinancialResults ComputeFinancialResults(CEconomicInputs& econ, const CFinancialContext& ctx) {
    CFinancialResults r;
    const bool ip = ctx.units == EUnitSystem::IP;
    r.hasResults = ctx.resultsValid;
    r.heading = ApplicationHeading(ctx.applicationType);
    r.locationLine = LocationLine(ctx.city, ctx.latitudeText, ctx.longitudeText);
    const CUnitDisplay area = UnitDisplay(EUnitKind::Area, EUnitPlace::ResultsPage, ip);
    const CUnitDisplay energy = UnitDisplay(EUnitKind::EnergyGJ, EUnitPlace::ResultsPage, ip);
    r.sizeLabel = std::string("( ") + area.label + " )";
    r.energyLabel = std::string("( ") + energy.label + " ) ";
    r.co2Caption = ip ? "Reduced Carbon Dioxide\nEmmissions (tons/year)"
                      : "Reduced Carbon Dioxide\nEmmissions (tonnes/year)";
    r.currency = ctx.currency;

    // Uses the fuel's own tax flags. For example, rates of 5 and 8 with both flags set give a
    // factor of 1.13.
    const double fuelTax = TaxFactor(econ.tax1Rate, econ.fuelTax1Flag, econ.tax2Rate, econ.fuelTax2Flag);

    CWallCostInputs costWalls[kWallCount];
    for (int w = 0; w < kWallCount; ++w) {
        const CWallFinancialInputs& in = ctx.walls[w];
        // Filled before the presence check, so absent walls reach CapitalCostTotal with present
        // false and are skipped there.
        costWalls[w] = {in.present, in.collectorArea, in.bypassType, in.bypassDampers, in.fans};
        CFinancialWall& out = r.walls[w];
        if (!in.present) continue;
        out.active = true;
        out.title = "Wall " + std::to_string(w + 1);
        out.area = in.collectorArea;
        out.sizeText = FormatReal("%9.2f", ToDisplay(out.area, area));
        r.totalArea += out.area;

        const CFuelConstants fuel = FuelConstants(in.fuelType, ctx.units);
        out.fuelLabel = fuel.label;
        // Without results, a wall's size is still shown and counted in the total, but its energy,
        // fuel and cost are "N/A" and are left out of the totals.
        if (!ctx.resultsValid) {
            out.energyText = out.fuelText = out.costText = "N/A";
            continue;
        }
        const double eta = in.heatingEfficiency / 100.0;
        out.energy = in.annualSavingsGJ;
        // Energy saved is divided by the heating efficiency. For example, 100 GJ saved at 85 %
        // corresponds to 100 / 0.85 ≈ 117.6 GJ of fuel, expressed in the display fuel unit.
        out.fuel = out.energy * fuel.unitsPerGJ * fuel.ipFactor / eta;
        const int costClass = FuelCostClass(in.fuelType);
        // Dividing by ipFactor undoes the display conversion, so the stored price applies per the
        // fuel's SI unit.
        out.cost = out.fuel * econ.fuelPrice[costClass] / fuel.ipFactor * fuelTax;
        out.co2 = out.energy * fuel.co2Factor * (ip ? kTonnesToTons : 1.0) / eta;
        out.energyText = FormatReal("%12.1f", ToDisplay(out.energy, energy));
        out.fuelText = FormatReal("%12.1f", out.fuel);
        out.costText = FormatReal("%12.2f", out.cost);
        r.totalEnergy += out.energy;
        r.totalCost += out.cost;
        r.totalCO2 += out.co2;
    }

    // Must follow the loop that fills costWalls. It also stores the wall quantities in econ.
    const CCapitalCost capital = CapitalCostTotal(econ, costWalls);
    r.capitalCost = capital.total;
    r.credits = CreditTotal(econ);
    // The grant is a percentage of the capital cost. For example, 15 on a capital cost of 10000
    // gives 1500.
    r.grant = r.capitalCost * econ.grant / 100.0;
    r.netCost = r.capitalCost - r.credits - r.grant;
    r.totalSizeText = FormatReal("%9.2f", ToDisplay(r.totalArea, area));
    r.capitalCostText = FormatReal("%14.0f", r.capitalCost);
    r.creditsText = FormatReal("%14.0f", r.credits);
    r.grantText = FormatReal("%14.0f", r.grant);
    r.netCostText = FormatReal("%14.0f", r.netCost);

    // The IRR is left at kNoIRR, so irrShown stays false and NonFiniteFinancialFigure skips
    // payback, IRR and life cycle savings.
    if (!ctx.resultsValid) {
        r.totalEnergyText = r.totalCostText = r.paybackText = r.lifeCycleSavingsText = r.irrText =
            r.co2Text = "N/A";
        r.irr = kNoIRR;
        return r;
    }

    r.totalEnergyText = FormatReal("%12.1f", ToDisplay(r.totalEnergy, energy));
    r.totalCostText = FormatReal("%12.2f", r.totalCost);
    r.co2Text = FormatReal("%8.1f", r.totalCO2);

    const double S = r.totalCost;
    if (S > 0.0) {
        // The payback is the net cost divided by the first-year savings. For example, 12000 / 3000
        // gives 4.0 years. Zero or negative savings show "N/A".
        r.payback = (r.capitalCost - r.grant - r.credits) / S;
        r.paybackShown = true;
        r.paybackText = FormatReal("%8.1f", r.payback);
    } else {
        r.paybackText = "N/A";
    }

    double irr = kNoIRR;
    // The equity share is 100 minus the debt ratio, the grant is left out of the depreciable base,
    // and operating cost is passed as 0.
    const double lcs = CashFlowAnalysis(
        r.netCost, r.capitalCost - r.credits, 100.0 - econ.debtRatio, econ.debtTerm, econ.projectLife,
        econ.debtInterestRate, econ.discountRate, econ.inflation, econ.corporateTaxRate, S, 0.0,
        econ.fuelEscalationRate, econ.depreciationRate, &irr);
    r.irr = irr;
    // Life cycle savings are shown only together with an IRR, although they are computed in either
    // case.
    if (irr > kIRRShownAbove) {
        r.irrShown = true;
        r.lifeCycleSavings = lcs;
        r.lifeCycleSavingsText = FormatReal("%14.0f", lcs);
        r.irrText = FormatReal("%8.1f", irr);
    } else {
        r.lifeCycleSavingsText = r.irrText = "N/A";
    }
    return r;
}

const char* NonFiniteFinancialFigure(const CFinancialResults& f) {
    // Walls are checked before the totals, in page order, and the first non-finite figure found is
    // the one returned.
    for (const CFinancialWall& w : f.walls) {
        if (!w.active) continue;
        if (!std::isfinite(w.area)) return "Size";
        if (!std::isfinite(w.energy)) return "Energy";
        if (!std::isfinite(w.fuel)) return "Fuel";
        if (!std::isfinite(w.cost)) return "Cost";
        if (!std::isfinite(w.co2)) return "Reduced CO2 Emissions";
    }
    const struct {
        double value;
        bool shown;
        const char* caption;
    } figures[] = {
        {f.totalArea, true, "Size"},
        {f.totalEnergy, true, "Energy"},
        {f.totalCost, true, "Cost"},
        {f.totalCO2, true, "Reduced CO2 Emissions"},
        {f.capitalCost, true, "Capital Costs"},
        {f.grant, true, "Grant / Subsidy"},
        {f.credits, true, "Capital Cost Credits"},
        {f.netCost, true, "Net Cost"},
        {f.payback, f.paybackShown, "Simple Payback"},
        {f.irr, f.irrShown, "Internal Rate of Return"},
        {f.lifeCycleSavings, f.irrShown, "Life Cycle Savings"},
    };
    // Payback, IRR and life cycle savings are checked only when the page shows them.
    for (const auto& fig : figures)
        if (fig.shown && !std::isfinite(fig.value)) return fig.caption;
    return nullptr;
}
