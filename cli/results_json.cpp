#include "cli/results_json.h"

#include <cmath>

#include "project/doc.h"
#include "project/units.h"
#include "results/economics.h"
#include "results/monthly.h"

using ojson = nlohmann::ordered_json;

const CResultTableInfo kResultTables[kResultTableCount] = {
    {EResultTable::SolarIncidentTotal, "solarIncidentTotal", "Solar incident, total", true, ""},
    {EResultTable::SolarIncidentOperating, "solarIncidentOperating", "Solar incident during operation", true, ""},
    {EResultTable::SolarCollected, "solarCollected", "Solar collected", true, ""},
    {EResultTable::InsulationSavings, "insulationSavings", "Insulation savings", true, ""},
    {EResultTable::DestratSavings, "destratSavings", "Destratification savings", true, ""},
    {EResultTable::TotalSavings, "totalSavings", "Total savings", true, ""},
    {EResultTable::OperatingSolar, "operatingSolar", "Operating solar", true, ""},
    {EResultTable::BaseLoadDay, "baseLoadDay", "Day-time base load", true, ""},
    {EResultTable::BaseLoadNight, "baseLoadNight", "Night-time base load", true, ""},
    {EResultTable::RecapturedDay, "recapturedDay", "Day-time recaptured heat", true, ""},
    {EResultTable::CollectorFlow, "collectorFlow", "Collector flow", false, "kg/h x h"},
    {EResultTable::DegreeDays, "degreeDays", "Degree days (base 18 C)", false, "C day"},
    {EResultTable::FlowDay, "flowDay", "Day-time flow", false, "kg/h x h"},
    {EResultTable::FlowNight, "flowNight", "Night-time flow", false, "kg/h x h"},
    {EResultTable::SolarRiseDay, "solarRiseDay", "Day-time solar rise", false, "kJ/h x h"},
    {EResultTable::SolarRiseNight, "solarRiseNight", "Night-time solar rise", false, "kJ/h x h"},
    {EResultTable::HoursDay, "hoursDay", "Day-time hours", false, "h"},
    {EResultTable::HoursNight, "hoursNight", "Night-time hours", false, "h"},
};

const char* ResultTableUnit(const CResultTableInfo& t, bool ip) {
    if (t.energy) return ip ? "MMBTU" : "GJ";
    return t.unit;
}

CShownRow ShownRow(const CResultTableInfo& t, const MonthlyTable& table, int row, bool ip) {
    CShownRow r;
    for (int m = 0; m < 12; ++m) {
        const float v = table[row][m];
        r.months[m] = t.energy && ip ? CUnitConverter::EnergyToIP(static_cast<double>(v) * 1e9) / 1e6 : v;
        r.year += r.months[m];
    }
    return r;
}

namespace {

ojson Number(double v) { return std::isfinite(v) ? ojson(v) : ojson(nullptr); }

// A value with a unit where its siblings have other units. `exists` false (or an empty unit, as for
// a fuel type outside the list) gives null.
ojson Quantity(double v, const std::string& unit, bool exists = true) {
    ojson q;
    q["value"] = exists ? Number(v) : ojson(nullptr);
    q["unit"] = unit.empty() ? ojson(nullptr) : ojson(unit);
    return q;
}

// A key of the results page with its unit in each system; the page's columns and its bottom lines.
struct CKeyUnits {
    const char* key;
    const char* unitSI;
    const char* unitIP;
};

// The page columns under the names of the tables they come from where they show one table
// ("Solar Incident Operation" shows the operating-solar table).
const CKeyUnits kColumnJson[kResultsColumnCount] = {
    {"degreeDays", "C day", "F day"},
    {"solarIncidentTotal", "GJ", "MMBTU"},
    {"operatingSolar", "GJ", "MMBTU"},
    {"dayTimeTempRise", "C", "F"},
    {"freshAirVentilation", "%", "%"},
    {"solarCollected", "GJ", "MMBTU"},
    {"insulationSavings", "GJ", "MMBTU"},
    {"destratSavings", "GJ", "MMBTU"},
    {"totalSavings", "GJ", "MMBTU"},
};

const CKeyUnits kBottomJson[kBottomLines] = {
    {"annualSavingsPerArea", "GJ/m2", "MMBTU/ft2"},
    {"collectorEfficiency", "%", "%"},
    {"ventilationLoad", "GJ", "MMBTU"},
    {"ventilationLoadByCollector", "%", "%"},
};

// A cell has no value where the page shows "N/A" (a column that does not apply, no results) or
// nothing (a month of a page without results).
ojson Cell(const CResultsRow& row, int c) {
    const std::string& t = row.text[c];
    return t == "N/A" || t.empty() ? ojson(nullptr) : Number(row.value[c]);
}

ojson Page(const CMonthlyPage& p, bool ip) {
    ojson j;
    j["row"] = p.row;
    j["title"] = p.row == 0 ? "All Walls" : "Wall " + std::to_string(p.row);
    j["hasResults"] = p.hasResults;
    ojson columns = ojson::array();
    for (int c = 0; c < kResultsColumnCount; ++c) {
        ojson col;
        col["key"] = kColumnJson[c].key;
        col["caption"] = p.captions[c];
        col["unit"] = ip ? kColumnJson[c].unitIP : kColumnJson[c].unitSI;
        ojson months = ojson::array(), texts = ojson::array();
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
    j["annualTotalSavings"] = Quantity(p.annual.totalSavingsGJ, "GJ", p.annual.hasResults);
    ojson bottom = ojson::array();
    for (int b = 0; b < kBottomLines; ++b) {
        const CBottomLine& l = p.annual.bottom[b];
        ojson line;
        line["key"] = kBottomJson[b].key;
        line["caption"] = l.caption;
        line["unit"] = ip ? kBottomJson[b].unitIP : kBottomJson[b].unitSI;
        line["firstCaption"] = l.firstColumnCaption;
        // The efficiency line has no total ("----").
        line["first"] = p.annual.hasResults ? Number(l.first) : ojson(nullptr);
        line["total"] = p.annual.hasResults && b != 1 ? Number(l.total) : ojson(nullptr);
        line["firstText"] = l.firstText;
        line["totalText"] = l.totalText;
        bottom.push_back(line);
    }
    j["bottom"] = bottom;
    return j;
}

// Units of the fuel amounts per wall fuel type (0..8), SI and IP. The page's labels are kept as they
// have always read (wood in "ton" in SI); these name what the numbers are in.
const char* const kFuelUnitSI[kFuelTypeCount] = {"m3", "kWh", "kWh", "kWh", "kWh", "l", "l", "tonne", "tonne"};
const char* const kFuelUnitIP[kFuelTypeCount] = {"therm", "kWh", "kWh", "kWh", "kWh", "USgal", "USgal", "ton", "ton"};

}  // namespace

std::string FuelUnit(int fuelType, bool ip) {
    if (fuelType < 0 || fuelType >= kFuelTypeCount) return "";
    return ip ? kFuelUnitIP[fuelType] : kFuelUnitSI[fuelType];
}

namespace {

std::string FuelName(const std::string& label) { return label.substr(0, label.find('\n')); }

ojson Financial(const CHalvo98Doc& doc, const CFinancialResults& f, bool ip) {
    const bool r = f.hasResults;
    const char* co2 = ip ? "ton" : "tonne";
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
        if (!fw.active) continue;
        ojson wj;
        wj["wall"] = w + 1;
        wj["title"] = fw.title;
        wj["area"] = Quantity(fw.area, "m2");
        wj["energy"] = Quantity(fw.energy, "GJ", r);
        wj["fuel"] = Quantity(fw.fuel, FuelUnit(doc.airSystems[w].heatingFuel, ip), r);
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
    j["totalArea"] = Quantity(f.totalArea, "m2");
    j["totalEnergy"] = Quantity(f.totalEnergy, "GJ", r);
    j["totalCost"] = Quantity(f.totalCost, f.currency, r);
    j["totalCo2"] = Quantity(f.totalCO2, co2, r);
    j["capitalCost"] = Quantity(f.capitalCost, f.currency);
    j["credits"] = Quantity(f.credits, f.currency);
    j["grant"] = Quantity(f.grant, f.currency);
    j["netCost"] = Quantity(f.netCost, f.currency);
    j["simplePayback"] = Quantity(f.payback, "yr", f.paybackShown);
    j["internalRateOfReturn"] = Quantity(f.irr, "%/yr", f.irrShown);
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
    ojson j;
    j["format"] = "halvo-results";
    j["formatVersion"] = kResultsFormatVersion;
    j["project"] = file;
    j["applicationType"] = doc.applicationType;
    j["weatherFile"] = doc.location.weatherFile;
    j["stationName"] = doc.location.stationName;
    j["units"] = ip ? "IP" : "SI";
    j["wallCount"] = n;
    j["months"] = FormatMonthSelection(report.months);

    ojson fans = ojson::array();
    for (int w = 0; w < n; ++w) {
        const double power = doc.results.designFanPower[w], press = doc.results.designFanPressure[w];
        ojson f;
        f["wall"] = w + 1;
        f["power"] = Quantity(ip ? CUnitConverter::PowerToIP(power) : power, ip ? "HP" : "kW");
        f["pressure"] = Quantity(ip ? CUnitConverter::PressureToIP(press) : press, ip ? "in-WG" : "Pa");
        fans.push_back(f);
    }
    j["designFan"] = fans;

    ojson tables;
    for (const CResultTableInfo& t : kResultTables) {
        const MonthlyTable& table = doc.results.Table(t.id);
        auto row = [&](int r) {
            const CShownRow shown = ShownRow(t, table, r, ip);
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
        tj["unit"] = ResultTableUnit(t, ip);
        tj["allWalls"] = row(0);
        ojson walls = ojson::array();
        for (int r = 1; r <= n; ++r) walls.push_back(row(r));
        tj["walls"] = walls;
        tables[t.key] = tj;
    }
    j["tables"] = tables;

    const bool pagesIP = report.units == EUnitSystem::IP;
    ojson pages = ojson::array();
    for (const CMonthlyPage& p : report.pages) pages.push_back(Page(p, pagesIP));
    j["pages"] = pages;
    j["financial"] = Financial(doc, report.financial, pagesIP);
    return j;
}
