/*
 * Turns a project and a month selection into the printed report's page records. BuildReport calls
 * BuildResultsReport once and takes the unit system from that call. The summary's annual and
 * financial panels come from its financial results, and the monthly pages come from its pages. The
 * six wall tables are read straight from the project's per-wall inputs and its run results. Stored
 * project strings pass through CP1252_ToUtf8 so every text is UTF-8, and each figure is converted
 * to the report's display unit. Monthly pages are numbered from 3, after the summary page and the
 * wall data page.
 */
#include "results/report.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "maker/cp1252.h"
#include "project/units.h"
#include "results/cli_report.h"
#include "results/format_text.h"
#include "results/fuel.h"
#include "results/pages.h"
#include "results/wall_sheets.h"

namespace {

// Strips leading and trailing spaces only, not tabs. A string that is empty or all blanks gives
// "". For example, "  12.5 " gives "12.5".
std::string Trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Replaces each newline with a space so a multi-line label fits in a single report cell.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Project strings are held as CP-1252 bytes; converting them here keeps every report text UTF-8.
std::string Stored(const std::string& bytes) { return CP1252_ToUtf8(bytes); }

// "%s, %s\n%s, %s" of the four place fields.
std::string Place(const std::string& city, const std::string& region, const std::string& country,
                  const std::string& postal) {
    return Stored(city) + ", " + Stored(region) + "\n" + Stored(country) + ", " + Stored(postal);
}

// "(m²)": a unit as the report captions it.
std::string Label(EUnitKind kind, bool ip) {
    return std::string("(") + UnitDisplay(kind, EUnitPlace::Report, ip).label + ")";
}

// Converts an SI value to the unit of the report place, in IP when `ip`.
double Shown(double si, EUnitKind kind, bool ip) { return ToDisplay(si, kind, EUnitPlace::Report, ip); }

const char* const kNA = "N/A";

// Fills the summary page: client and dealer fields from the project, then the annual, cost and
// benefit panels from the financial results' texts, each with its padding blanks trimmed.
void FillSummary(const CHalvo98Doc& doc, const CFinancialResults& f, bool ip, CReportSummary& s) {
    const C_ClientData& c = doc.client;
    std::string address = Stored(c.address1) + "\n";
    // The second address line is added only when it is longer than one byte, so a one-character
    // line is dropped just like an empty one.
    if (c.address2.size() > 1) address += Stored(c.address2) + "\n";
    address += Place(c.city, c.provinceState, c.country, c.postalCode);
    s.client = {{"Name:", Stored(c.name)},          {"Job:", Stored(c.job)},
                {"Address:", address},              {"Telephone:", Stored(c.telephone)},
                {"Fax:", Stored(c.fax)},            {"E-mail:", Stored(c.email)},
                {"Contact:", Stored(c.contact)}};
    const C_Doc4Dealer& d = doc.dealer;
    s.dealer = {{"Name:", Stored(d.name) + "\n" + Stored(d.company)},
                {"Address:", Stored(d.address) + "\n" + Place(d.city, d.provinceState, d.country, d.postalCode)},
                {"Telephone:", Stored(d.telephone)},
                {"Fax:", Stored(d.fax)},
                {"E-mail:", Stored(d.email)},
                {"Website:", Stored(d.webSite)}};

    // The currency text from the financial results is used both in captions and in the money
    // lines' own column.
    const std::string& cur = f.currency;
    s.annualCaptions = {"System", "Size " + Label(EUnitKind::Area, ip),
                        "Energy Savings " + Label(EUnitKind::EnergyGJ, ip), "Fuel Savings",
                        "Cost Savings (" + cur + ")"};
    // Only active walls get an annual row. A closing Total row leaves the Fuel Savings cell empty.
    for (const CFinancialWall& w : f.walls) {
        if (!w.active) continue;
        // The fuel cell joins the trimmed figure and its unit label with a space, on one line.
        s.annualRows.push_back({w.title, Trim(w.sizeText), Trim(w.energyText),
                                Trim(w.fuelText) + " " + OneLine(w.fuelLabel), Trim(w.costText)});
    }
    s.annualRows.push_back(
        {"Total", Trim(f.totalSizeText), Trim(f.totalEnergyText), "", Trim(f.totalCostText)});

    // Looks up a caption by key in kMoneyCaptions. A key that is not found gives an empty caption
    // instead of failing.
    const auto money = [](const char* key) {
        for (const CMoneyCaption& c : kMoneyCaptions)
            if (std::string(c.key) == key) return std::string(c.label);
        return std::string();
    };
    s.costs = {{money("capitalCost"), cur, Trim(f.capitalCostText)},
               {money("grant"), cur, Trim(f.grantText)},
               {money("credits"), cur, Trim(f.creditsText)},
               {money("netCost"), cur, Trim(f.netCostText)}};
    // Benefit lines other than life-cycle savings have an empty currency column. The CO2 caption
    // says tons/yr in IP and tonnes/yr in SI.
    s.benefits = {{"Simple Payback (yrs)", "", Trim(f.paybackText)},
                  {"Internal Rate of Return (%/yr)", "", Trim(f.irrText)},
                  {money("lifeCycleSavings") + " (" + cur + ")", cur, Trim(f.lifeCycleSavingsText)},
                  {std::string("Reduced  CO2 Emissions (") + (ip ? "tons/yr" : "tonnes/yr") + ")", "",
                   Trim(f.co2Text)}};
}

// Puts a "System" caption first, pushed down two lines so it sits on the last line of three-line
// captions above the "Wall n" titles.
CReportTable Table(std::string title, std::vector<std::string> captions) {
    CReportTable t;
    t.title = std::move(title);
    t.captions.push_back("\n\nSystem");
    for (std::string& c : captions) t.captions.push_back(std::move(c));
    return t;
}

// Writes the six wall tables in the order energy, building, collector, bypass, fan, ducting.
// Captions get unit labels; then each present wall appends one row to every table through the
// references kept below.
void FillWallTables(const CHalvo98Doc& doc, bool ip, std::array<CReportTable, kReportWallTables>& tables) {
    const std::string length = Label(EUnitKind::Length, ip);
    const std::string area = Label(EUnitKind::Area, ip);
    const std::string temp = Label(EUnitKind::Temperature, ip);
    const std::string flow = Label(EUnitKind::Flow, ip);
    const std::string resistance = Label(EUnitKind::Resistance, ip);
    // Leading newlines bottom-align shorter captions with the three-line ones.
    CReportTable& energy = tables[0] = Table("ENERGY INPUTS", {"\n\nFlow " + flow, "\n\nSchedule", "\n\nHeating Fuel",
                                                              "\nHeating\nEfficiency", "\n\nCost of Fuel"});
    CReportTable& building = tables[1] =
        Table("BUILDING INPUTS", {"Min. Supply\nAir Temp.\n" + temp, "Max. Useful\nSupply Temp.\n" + temp,
                                  "Building\nTemperature\n" + temp, "Ceiling\nTemperature\n" + temp,
                                  "Ceiling\nR-Value\n" + resistance, "Wall\nR-Value\n" + resistance,
                                  "\nExhaust Fan\nLocation"});
    CReportTable& collector = tables[2] =
        Table("COLLECTOR", {"\nTotal Area\n" + area, "\n\nPorosity", "\n\nDepth " + length,
                            "\nCollector Height\n" + length, "\nCollector Width\n" + length,
                            "\nCanopy Height\n" + length, "\nCanopy Width\n" + length});
    CReportTable& bypass = tables[3] =
        Table("BYPASS DAMPERS", {"Number of\nBypass\nDampers", "Type of\nBypass\nDamper", "Damper Area\n" + area,
                                 "Bypass\nTemperature\n" + temp, "Damper\nWidth\n" + length,
                                 "Damper\nHeight\n" + length});
    CReportTable& fan = tables[4] =
        Table("TRANSPIRA FAN", {"\nNumber\nof Fans", "\nFan\nEfficiency", "\nMotor\nEfficiency",
                                "\nFlow\n" + flow, "\nPower\n" + Label(EUnitKind::Power, ip),
                                "\nPressure\n" + Label(EUnitKind::Pressure, ip)});
    CReportTable& ducting = tables[5] = Table(
        "DUCTING", {"\n\nNumber", "\n\nLength " + length, "\nDuct Area\n" + area, "\n\nAccessories"});

    const EUnitSystem units = ip ? EUnitSystem::IP : EUnitSystem::SI;
    const std::string currency = CurrencySymbol(doc.currency);
    // Fan power and pressure are read from the run's tables only when resultsValid is exactly 1.
    const bool results = doc.resultsValid == 1;
    for (int w = 0; w < kWallCount; ++w) {
        // Only walls whose flag equals 1 get rows. Titles are 1-based, so index 0 prints "Wall 1".
        if (doc.wallPresent[w] != 1) continue;
        const std::string title = "Wall " + std::to_string(w + 1);
        const CAirSystem& a = doc.airSystems[w];
        const CCollectorSpec& c = doc.collectors[w];
        // The design flow is formatted once and reused in both the energy and the fan tables.
        const std::string designFlow = FormatReal("%7.0f", Shown(a.designFlow, EUnitKind::Flow, ip));

        // The fuel price is taken by the fuel's cost class. In IP it is scaled by that class's
        // factor; in SI it is printed as stored.
        const int costClass = FuelCostClass(a.heatingFuel);
        const double price = doc.economics.fuelPrice[costClass] * (ip ? FuelPriceIPFactor(costClass) : 1.0);
        energy.rows.push_back({title, designFlow, Stored(doc.schedules[w].GetPtr4Name()),
                               OneLine(FuelConstants(a.heatingFuel, units).label),
                               FormatReal("%5.1f %%", a.heatingEfficiency),
                               currency + FormatReal(" %8.2f", price)});

        auto temperature = [&](float t) { return FormatReal("%5.1f", Shown(t, EUnitKind::Temperature, ip)); };
        auto rvalue = [&](float r) { return FormatReal("%6.2f", Shown(r, EUnitKind::Resistance, ip)); };
        // The run puts the exhaust at the ceiling for any code but floor and mid-height.
        const char* exhaust = a.exhaustFanLocation == 1 ? "Floor" : a.exhaustFanLocation == 2 ? "Mid-Height" : "Ceiling";
        building.rows.push_back({title, temperature(a.minSupplyTemp), temperature(a.maxUsefulSupplyTemp),
                                 temperature(a.indoorTemp), temperature(a.ceilingTemp), rvalue(a.roofRValue),
                                 rvalue(a.wallRValue), exhaust});

        auto len = [&](double m) { return FormatReal("%6.2f", Shown(m, EUnitKind::Length, ip)); };
        // Any canopy type of 1 or more counts as a canopy. Without one, both canopy cells read
        // "N/A"; the canopy width cell prints the collector's width.
        const bool canopy = c.canopyType >= 1;
        collector.rows.push_back(
            {title, FormatReal("%8.2f", Shown(double(c.collectorWidth) * c.collectorHeight, EUnitKind::Area, ip)),
             PorosityText(c.porosity, c.collectorType, true), len(c.plenumDepth), len(c.collectorHeight),
             len(c.collectorWidth), canopy ? len(c.canopyHeight) : kNA, canopy ? len(c.collectorWidth) : kNA});

        // Any bypass code other than 0, 1 or 2 prints "ERROR" as its type.
        const char* type = c.bypassType == 0   ? "None "
                           : c.bypassType == 1 ? "Wall "
                           : c.bypassType == 2 ? "Roof "
                                               : "ERROR";
        // Without a bypass, every cell except the title and the type reads N/A.
        if (c.bypassType == 0) {
            bypass.rows.push_back({title, kNA, type, kNA, kNA, kNA, kNA});
        } else {
            bypass.rows.push_back(
                {title, FormatInt("%d", c.numberOfBypassDampers), type,
                 FormatReal("%6.2f", Shown(double(c.damperWidth) * c.damperHeight, EUnitKind::Area, ip)),
                 temperature(c.bypassTemp), len(c.damperWidth), len(c.damperHeight)});
        }

        // "  N/A" is five characters wide, the width of "%5.1f", so missing values line up with
        // printed ones.
        std::string power = "  N/A", pressure = "  N/A";
        if (results) {
            const double kw = doc.results.designFanPower[w];
            const double combined = CombinedFanEfficiency(kw, a.fanEfficiencyClass, a.motorEfficiencyClass);
            // Power is the display fan power divided by the combined fan and motor efficiency.
            // When the combined efficiency is not positive, power stays N/A and no division takes
            // place; pressure is still printed.
            if (combined > 0.0) power = FormatReal("%5.1f", Shown(kw, EUnitKind::Power, ip) / combined);
            pressure = FormatReal("%6.1f", Shown(doc.results.designFanPressure[w], EUnitKind::Pressure, ip));
        }
        fan.rows.push_back({title, FormatInt("%d", a.numberOfFans), EfficiencyClassText(a.fanEfficiencyClass, true),
                            EfficiencyClassText(a.motorEfficiencyClass, true), designFlow, power, pressure});

        // Circular duct area is π·d²/4; for example, a 0.5 m diameter gives 0.19635 m², printed as
        // "    0.20".
        const double ductArea = double(a.ductDiameter) * a.ductDiameter * 3.1415927 / 4.0;
        // The Number column repeats the wall's number of fans.
        ducting.rows.push_back({title, FormatInt("%d", a.numberOfFans),
                                FormatReal("%8.2f", Shown(a.ductLength, EUnitKind::Length, ip)),
                                FormatReal("%8.2f", Shown(ductArea, EUnitKind::Area, ip)),
                                AccessoriesText(a.taperedInlet, a.flowStraightener)});
    }
}

// The page's columns in print order (the fresh-air share is not printed).
constexpr EResultsColumn kPrintedColumns[kReportMonthColumns] = {
    kColDegreeDays, kColSolarIncident, kColSolarOperation, kColTempRise,
    kColSolarCollected, kColInsulation, kColDestrat, kColTotalSavings};

// Labels are padded to nine characters so the names line up. The thirteenth entry labels the
// annual total row.
const char* const kMonthLabels[kMonths + 1] = {"January  ", "February ", "March    ", "April    ", "May      ",
                                               "June     ", "July     ", "August   ", "September", "October  ",
                                               "November ", "December ", "   TOTAL "};

// Leaves cells[0] for the month name and writes printed column i into cells[i+1]. A column that
// does not apply to the application type reads "    N/A", seven characters like "%7.1f"; degree
// days use "%5.0f  ", also seven wide.
void FillValues(const CResultsRow& row, int applicationType, std::array<std::string, kReportMonthColumns + 1>& cells) {
    for (int i = 0; i < kReportMonthColumns; ++i) {
        const EResultsColumn c = kPrintedColumns[i];
        cells[i + 1] = ResultsColumnNotApplicable(c, applicationType) ? "    N/A"
                       : c == kColDegreeDays                            ? FormatReal("%5.0f  ", row.value[c])
                                                                        : FormatReal("%7.1f", row.value[c]);
    }
}

// Formats one results page: the title, unit captions, 13 month and total rows, two bottom panels
// and the graph with unit-labelled grid lines.
CReportMonthlyPage MonthlyPage(const CMonthlyPage& page, const CSavingsGraph& graph, int applicationType, bool ip) {
    CReportMonthlyPage p;
    p.row = page.row;
    p.title = "Monthly Results for Wall: " + (page.row == 0 ? std::string("All Walls") : std::to_string(page.row));
    const std::string energy = Label(EUnitKind::EnergyGJ, ip);
    p.captions = {"Month",
                  std::string("Degree-\nDays Base\n") + (ip ? "65°F" : "18°C"),
                  "Solar Radiation Incident\n" + energy,
                  "Solar Radiation Incident Operational\n" + energy,
                  "Average Daytime Temp. Rise\n" + Label(EUnitKind::Temperature, ip),
                  "Solar Energy Collected\n" + energy,
                  "Insulation Savings\n" + energy,
                  "Destrat. Savings\n" + energy,
                  "Total Savings\n" + energy};
    // m runs from 0 to 12, and 12 is the TOTAL row. An unselected month keeps only its name; the
    // total row is always filled from the page's annual figures.
    for (int m = 0; m <= kMonths; ++m) {
        p.rows[m][0] = kMonthLabels[m];
        if (m < kMonths && !page.monthEnabled[m]) continue;
        FillValues(m < kMonths ? page.months[m] : page.annual.annual, applicationType, p.rows[m]);
    }
    // Savings per area has both a solar and a total cell. Collector efficiency has a solar cell
    // only, with "   ---" as its total; the load lines show daytime and total.
    const auto& b = page.annual.bottom;
    p.performance[0] = {"Annual Savings  " + Label(EUnitKind::EnergyPerArea, ip),
                        FormatReal("%6.2f", b[kBottomSavingsPerArea].first), FormatReal("%6.2f", b[kBottomSavingsPerArea].total)};
    p.performance[1] = {"Collector Efficiency (%)", FormatReal("%6.0f", b[kBottomEfficiency].first), "   ---"};
    p.load[0] = {"Annual Ventilation Load  " + energy, FormatReal("%8.2f", b[kBottomVentilationLoad].first),
                 FormatReal("%8.2f", b[kBottomVentilationLoad].total)};
    p.load[1] = {"Ventilation Load by Collector (%)", FormatReal("%8.0f", b[kBottomLoadShare].first),
                 FormatReal("%8.0f", b[kBottomLoadShare].total)};

    p.graph.data = graph;
    // Each grid label gets the graph's unit after a space; for example, "50" and "GJ" give "50
    // GJ".
    for (const std::string& label : graph.gridLabels) p.graph.gridLabels.push_back(label + " " + graph.unit);
    return p;
}

}  // namespace

// Zero or one wall gives 3 pages: summary, wall data and one monthly page. n walls give n+3; for
// example, 2 walls give 5 pages: summary, data, All Walls, Wall 1 and Wall 2.
int ReportPageCount(const CHalvo98Doc& doc) {
    const int walls = doc.WallCount();
    return walls <= 1 ? 3 : walls + 3;
}

// If the text needs more than 128 bytes, strftime returns 0 and the result is "".
std::string ReportDateText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, "%A, %B %d, %Y", &local);
    return std::string(text, n);
}

std::string ReportPageLabel(int page, int pageCount) {
    return "Page " + std::to_string(page) + " / " + std::to_string(pageCount);
}

CReport BuildReport(const CHalvo98Doc& doc, const CMonthSelection& sel, const std::string& date,
                    std::optional<EUnitSystem> units) {
    CReport report;
    // A single BuildResultsReport supplies both the financial panel and the monthly pages, so they
    // agree. Its units (the override, or the project's own) decide whether everything is IP.
    const CResultsReport results = BuildResultsReport(doc, sel, units);
    report.units = results.units;
    const bool ip = results.units == EUnitSystem::IP;
    report.pageCount = ReportPageCount(doc);
    // A saved path is prefixed with a space; an unsaved project gives "".
    report.footer.path = doc.pathName.empty() ? "" : " " + doc.pathName;
    report.footer.date = date;
    FillSummary(doc, results.financial, ip, report.summary);
    FillWallTables(doc, ip, report.wallTables);

    // The context takes the report's units so the graphs match the pages' captions.
    CResultsContext ctx = ResultsContextOf(doc);
    ctx.units = results.units;
    // The graphs are built over a heap copy of the project's result tables, leaving the document
    // itself read-only.
    const auto tables = std::make_unique<CProjectResults>(doc.results);
    const int walls = doc.WallCount();
    // One wall prints its own page only; more walls print all walls first.
    const int first = walls <= 1 ? 1 : 0;
    for (int row = first; row <= std::max(walls, 1); ++row) {
        // Stops early if the results report holds fewer pages than the rows asked for.
        if (row >= static_cast<int>(results.pages.size())) break;
        const CSavingsGraph graph = BuildSavingsGraph(*tables, ctx, row, sel);
        report.monthly.push_back(MonthlyPage(results.pages[row], graph, doc.applicationType, ip));
    }
    return report;
}

// Page 3 maps to index 0. Pages 1 and 2, and pages past the last monthly page, give nullptr.
const CReportMonthlyPage* ReportMonthlyPage(const CReport& report, int page) {
    const int index = page - 3;
    if (index < 0 || index >= static_cast<int>(report.monthly.size())) return nullptr;
    return &report.monthly[index];
}
