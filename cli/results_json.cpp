/*
 * Builds the "halvo-results" JSON document from a project whose results come from a run, together
 * with a report of pages and financial results. ResultsDocument writes the header fields, then the
 * design fan of each wall and each monthly table from the project's results. It then passes each
 * report page to Page and the financial results to Financial. Number, Quantity and Cell turn
 * values into JSON, and give null for a non-finite number, a value that does not exist, or a cell
 * the page leaves empty or shows as "N/A". Fans and tables follow the `ip` flag, pages and
 * financial units follow the report's units, and areas, energies and total savings stay in SI.
 */
#include "cli/results_json.h"

#include <cmath>

#include "maker/cp1252.h"
#include "project/doc.h"
#include "results/economics.h"
#include "results/monthly.h"

using ojson = nlohmann::ordered_json;

namespace {

// Non-finite values (NaN, infinities) become null, since JSON cannot write them.
ojson Number(double v) { return std::isfinite(v) ? ojson(v) : ojson(nullptr); }

// A value with a unit where its siblings have other units. `exists` false (or an empty unit, as for
// a fuel type outside the list) gives null.
ojson Quantity(double v, const std::string& unit, bool exists = true) {
    ojson q;
    // The value is null when `exists` is false, even if `v` is finite; the unit is still written
    // unless it is empty.
    q["value"] = exists ? Number(v) : ojson(nullptr);
    q["unit"] = unit.empty() ? ojson(nullptr) : ojson(unit);
    return q;
}

// A cell has no value where the page shows "N/A" (a column that does not apply, no results) or
// nothing (a month of a page without results).
ojson Cell(const CResultsRow& row, int c) {
    const std::string& t = row.text[c];
    // The shown text, not the number, decides whether the cell exists, so a stored number behind
    // an "N/A" is never written.
    return t == "N/A" || t.empty() ? ojson(nullptr) : Number(row.value[c]);
}

ojson Page(const CMonthlyPage& p, EUnitSystem units) {
    ojson j;
    j["row"] = p.row;
    // Row 0 is the page for all walls; row n is wall n, counting from 1.
    j["title"] = p.row == 0 ? "All Walls" : "Wall " + std::to_string(p.row);
    j["hasResults"] = p.hasResults;
    ojson columns = ojson::array();
    for (int c = 0; c < kResultsColumnCount; ++c) {
        ojson col;
        col["key"] = kResultsColumns[c].key;
        col["caption"] = p.captions[c];
        col["unit"] = ResultsUnitLabel(kResultsColumns[c].unit, units);
        ojson months = ojson::array(), texts = ojson::array();
        // Each column carries both the numbers and the texts the page shows, month by month, so a
        // reader may use either.
        for (int m = 0; m < kMonths; ++m) {
            months.push_back(Cell(p.months[m], c));
            texts.push_back(p.months[m].text[c]);
        }
        col["months"] = months;
        col["monthTexts"] = texts;
        col["annual"] = Cell(p.annual.annual, c);
        col["annualText"] = p.annual.annual.text[c];
        columns.push_back(col);
    }
    j["columns"] = columns;
    // Always labelled in SI energy units, whatever `units` is, and null when the annual part has
    // no results.
    j["annualTotalSavings"] =
        Quantity(p.annual.totalSavingsGJ, ResultsUnitLabel(EResultsUnit::Energy, EUnitSystem::SI),
                 p.annual.hasResults);
    ojson bottom = ojson::array();
    for (int b = 0; b < kBottomLines; ++b) {
        const CBottomLine& l = p.annual.bottom[b];
        ojson line;
        line["key"] = kBottomColumns[b].key;
        line["caption"] = l.caption;
        line["unit"] = ResultsUnitLabel(kBottomColumns[b].unit, units);
        line["firstCaption"] = l.firstColumnCaption;
        // The efficiency line has no total ("----").
        line["first"] = p.annual.hasResults ? Number(l.first) : ojson(nullptr);
        line["total"] =
            p.annual.hasResults && b != kBottomEfficiency ? Number(l.total) : ojson(nullptr);
        line["firstText"] = l.firstText;
        line["totalText"] = l.totalText;
        bottom.push_back(line);
    }
    j["bottom"] = bottom;
    return j;
}

// Keeps the text before the first newline; a label without one comes back whole, since find gives
// npos and substr then takes everything.
std::string FuelName(const std::string& label) { return label.substr(0, label.find('\n')); }

ojson Financial(const CHalvo98Doc& doc, const CFinancialResults& f, EUnitSystem units) {
    const bool r = f.hasResults;
    const char* co2 = ResultsUnitLabel(EResultsUnit::Co2, units);
    // Sizes and energies are the page's SI values whatever the units.
    const char* area = ResultsUnitLabel(EResultsUnit::Area, EUnitSystem::SI);
    const char* energy = ResultsUnitLabel(EResultsUnit::Energy, EUnitSystem::SI);
    ojson j;
    j["hasResults"] = r;
    j["heading"] = f.heading;
    j["location"] = f.locationLine;
    j["currency"] = f.currency;
    j["sizeLabel"] = f.sizeLabel;
    j["energyLabel"] = f.energyLabel;
    j["co2Caption"] = f.co2Caption;
    ojson walls = ojson::array();
    for (int w = 0; w < kWallCount; ++w) {
        const CFinancialWall& fw = f.walls[w];
        // Only active walls are listed, numbered by their slot from 1, so the numbers may skip.
        if (!fw.active) continue;
        ojson wj;
        wj["wall"] = w + 1;
        wj["title"] = fw.title;
        wj["area"] = Quantity(fw.area, area);
        // Energy, fuel, cost and CO2 are null without results, while the area is written either
        // way.
        wj["energy"] = Quantity(fw.energy, energy, r);
        // The fuel unit comes from the heating fuel of the air system in the same slot `w` of
        // `doc`.
        wj["fuel"] = Quantity(fw.fuel, FuelUnit(doc.airSystems[w].heatingFuel, units), r);
        wj["fuelName"] = FuelName(fw.fuelLabel);
        wj["cost"] = Quantity(fw.cost, f.currency, r);
        wj["co2"] = Quantity(fw.co2, co2, r);
        wj["sizeText"] = fw.sizeText;
        wj["energyText"] = fw.energyText;
        wj["fuelText"] = fw.fuelText;
        wj["fuelLabel"] = fw.fuelLabel;
        wj["costText"] = fw.costText;
        walls.push_back(wj);
    }
    j["walls"] = walls;
    j["totalArea"] = Quantity(f.totalArea, area);
    j["totalEnergy"] = Quantity(f.totalEnergy, energy, r);
    j["totalCost"] = Quantity(f.totalCost, f.currency, r);
    j["totalCo2"] = Quantity(f.totalCO2, co2, r);
    // These four costs are written whatever hasResults is; payback and IRR follow their own shown
    // flags, and life-cycle savings follows the IRR flag.
    j["capitalCost"] = Quantity(f.capitalCost, f.currency);
    j["credits"] = Quantity(f.credits, f.currency);
    j["grant"] = Quantity(f.grant, f.currency);
    j["netCost"] = Quantity(f.netCost, f.currency);
    j["simplePayback"] =
        Quantity(f.payback, ResultsUnitLabel(EResultsUnit::Years, units), f.paybackShown);
    j["internalRateOfReturn"] =
        Quantity(f.irr, ResultsUnitLabel(EResultsUnit::PercentPerYear, units), f.irrShown);
    j["lifeCycleSavings"] = Quantity(f.lifeCycleSavings, f.currency, f.irrShown);
    j["totalSizeText"] = f.totalSizeText;
    j["totalEnergyText"] = f.totalEnergyText;
    j["totalCostText"] = f.totalCostText;
    j["capitalCostText"] = f.capitalCostText;
    j["creditsText"] = f.creditsText;
    j["grantText"] = f.grantText;
    j["netCostText"] = f.netCostText;
    j["simplePaybackText"] = f.paybackText;
    j["internalRateOfReturnText"] = f.irrText;
    j["lifeCycleSavingsText"] = f.lifeCycleSavingsText;
    j["co2Text"] = f.co2Text;
    return j;
}

}  // namespace

ojson ResultsDocument(const CHalvo98Doc& doc, const std::string& file, bool ip, const CResultsReport& report) {
    const int n = doc.WallCount();
    const EUnitSystem units = ip ? EUnitSystem::IP : EUnitSystem::SI;
    ojson j;
    j["format"] = "halvo-results";
    j["formatVersion"] = kResultsFormatVersion;
    j["project"] = file;
    j["applicationType"] = doc.applicationType;
    j["weatherFile"] = CP1252_ToUtf8(doc.location.weatherFile);
    j["stationName"] = CP1252_ToUtf8(doc.location.stationName);
    j["units"] = ip ? "IP" : "SI";
    j["wallCount"] = n;
    j["months"] = FormatMonthSelection(report.months);

    ojson fans = ojson::array();
    for (int w = 0; w < n; ++w) {
        // The fan figures are taken in `units`, the `ip` choice, and labelled with the units of
        // the matching wall-figure columns.
        const CShownFan fan = ShownDesignFan(doc.results, w, units);
        ojson f;
        f["wall"] = w + 1;
        f["power"] =
            Quantity(fan.power, ResultsUnitLabel(kWallFigureColumns[kWallFigFanPower].unit, units));
        f["pressure"] = Quantity(
            fan.pressure, ResultsUnitLabel(kWallFigureColumns[kWallFigFanPressure].unit, units));
        fans.push_back(f);
    }
    j["designFan"] = fans;

    ojson tables;
    for (const CResultTableInfo& t : kResultTables) {
        const MonthlyTable& table = doc.results.Table(t.id);
        // Row 0 is all walls and gets no "wall" key; rows 1 to n carry their wall number.
        auto row = [&](int r) {
            const CShownRow shown = ShownRow(t, table, r, units);
            ojson rj;
            if (r > 0) rj["wall"] = r;
            ojson months = ojson::array();
            for (double v : shown.months) months.push_back(Number(v));
            rj["months"] = months;
            rj["year"] = Number(shown.year);
            return rj;
        };
        ojson tj;
        tj["caption"] = t.caption;
        tj["unit"] = ResultTableUnit(t, units);
        tj["allWalls"] = row(0);
        ojson walls = ojson::array();
        for (int r = 1; r <= n; ++r) walls.push_back(row(r));
        tj["walls"] = walls;
        // ordered_json keeps insertion order, so the tables appear in the order of kResultTables
        // under their keys.
        tables[t.key] = tj;
    }
    j["tables"] = tables;

    ojson pages = ojson::array();
    // Pages use the report's units, not the `ip` flag.
    for (const CMonthlyPage& p : report.pages) pages.push_back(Page(p, report.units));
    j["pages"] = pages;
    j["financial"] = Financial(doc, report.financial, report.units);
    return j;
}
