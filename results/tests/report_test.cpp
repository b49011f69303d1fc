/*
 * Checks the printed report that BuildReport assembles from the shared two-wall project with a
 * chosen number of walls switched on, and the page, graph-axis and date helpers beside it. Each
 * test builds fresh documents, so nothing passes between tests; only the date test changes
 * process-wide TZ and LC_TIME settings, and it restores them. Expected imperial figures are made
 * with Fmt from the report's own formats and factors, so cells must match character for character,
 * padding included.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "results/cli_report.h"
#include "results/report.h"
#include "results/tests/two_wall_project.h"
#include "results/wall_sheets.h"

namespace {

using resultstest::TwoWallProject;

// Switches on the first walls entries of wallPresent and switches off the rest. The two-wall
// project holds results only for rows 1 and 2, with their sum in row 0.
std::unique_ptr<CHalvo98Doc> WithWalls(int walls) {
    auto doc = TwoWallProject();
    for (int w = 0; w < kWallCount; ++w) doc->wallPresent[w] = w < walls ? 1 : 0;
    return doc;
}

// Formats one value the way a report cell would; snprintf cuts anything past 63 characters.
std::string Fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The page count is two fixed pages plus one monthly page per results row. One wall gets only its
// own row, 2 + 1 = 3; two walls add the all-walls row 0, 2 + 3 = 5; four walls give 2 + 5 = 7.
TEST(Report, PageCountFooterAndMonthlyRows) {
    const struct {
        int walls;
        int pages;
        std::vector<int> rows;  // results row of pages 3..n
    } cases[] = {{1, 3, {1}}, {2, 5, {0, 1, 2}}, {4, 7, {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        auto doc = WithWalls(c.walls);
        doc->pathName = "/home/dealer/projects/warehouse.hvf";
        EXPECT_EQ(ReportPageCount(*doc), c.pages);
        const CReport r = BuildReport(*doc, CMonthSelection{}, "today");
        EXPECT_EQ(r.pageCount, c.pages);
        ASSERT_EQ(r.monthly.size(), c.rows.size()) << c.walls;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(r.monthly[i].row, c.rows[i]);
            // Monthly page i sits at report page i + 3, and the lookup returns a pointer into
            // r.monthly itself.
            EXPECT_EQ(ReportMonthlyPage(r, int(i) + 3), &r.monthly[i]);
        }
        EXPECT_EQ(ReportMonthlyPage(r, 2), nullptr);
        EXPECT_EQ(ReportMonthlyPage(r, c.pages + 1), nullptr);
        EXPECT_EQ(r.footer.path, " /home/dealer/projects/warehouse.hvf");
        // There is one annual row per wall plus a closing Total row, and each wall table has one
        // row per wall.
        EXPECT_EQ(r.summary.annualRows.size(), std::size_t(c.walls + 1));
        EXPECT_EQ(r.summary.annualRows.back()[0], "Total");
        for (const CReportTable& t : r.wallTables) EXPECT_EQ(t.rows.size(), std::size_t(c.walls)) << t.title;
    }
    EXPECT_EQ(ReportPageLabel(2, 7), "Page 2 / 7");
    EXPECT_EQ(BuildReport(*WithWalls(4), CMonthSelection{}, "").monthly[0].title,
              "Monthly Results for Wall: All Walls");
    EXPECT_EQ(BuildReport(*WithWalls(1), CMonthSelection{}, "").monthly[0].title, "Monthly Results for Wall: 1");
    // A project never saved prints no path.
    EXPECT_EQ(BuildReport(*WithWalls(1), CMonthSelection{}, "").footer.path, "");
}

// The collector table prints the stored height, 4.00, even with a canopy, whereas the collector
// specs page subtracts the canopy. Porosity reads ERROR for a non-standard value below type 7 and
// N/A from type 7 up. Bypass type 3 prints ERROR but still shows its damper figures.
TEST(Report, CollectorAndBypassCells) {
    // Cells of the COLLECTOR (width 10 m, height 4 m, canopy 1 m) and BYPASS DAMPERS tables, SI.
    const struct {
        int collectorType;
        float porosity;
        int canopy;
        int bypass;
        const char* porosityText;
        const char* canopyHeight;
        std::vector<std::string> bypassCells;  // after "Wall 1"
    } cases[] = {
        {0, 0.0025f, 0, 0, "Low   ", "N/A", {"N/A", "None ", "N/A", "N/A", "N/A", "N/A"}},
        {6, 0.05f, 1, 1, "ERROR ", "  1.00", {"2", "Wall ", "  3.00", " 30.0", "  1.50", "  2.00"}},
        {7, 0.01f, 2, 2, "N/A   ", "  1.00", {"2", "Roof ", "  3.00", " 30.0", "  1.50", "  2.00"}},
        {14, 0.005f, 0, 3, "N/A   ", "N/A", {"2", "ERROR", "  3.00", " 30.0", "  1.50", "  2.00"}},
        {1, 0.005f, 0, 0, "Medium", "N/A", {"N/A", "None ", "N/A", "N/A", "N/A", "N/A"}},
    };
    for (const auto& c : cases) {
        auto doc = WithWalls(1);
        CCollectorSpec& s = doc->collectors[0];
        s.collectorType = c.collectorType;
        s.porosity = c.porosity;
        s.canopyType = c.canopy;
        s.canopyHeight = 1.0f;
        s.collectorWidth = 10.0f;
        s.collectorHeight = 4.0f;
        s.plenumDepth = 0.2f;
        s.bypassType = c.bypass;
        s.numberOfBypassDampers = 2;
        s.damperWidth = 1.5f;
        s.damperHeight = 2.0f;
        s.bypassTemp = 30.0f;
        const CReport r = BuildReport(*doc, CMonthSelection{}, "");
        // Table 2 is the collector table, where 10 m × 4 m gives 40.00 m², and table 3 holds the
        // bypass dampers.
        const auto& collector = r.wallTables[2].rows[0];
        EXPECT_EQ(collector[1], "   40.00");
        EXPECT_EQ(collector[2], c.porosityText) << c.collectorType;
        EXPECT_EQ(collector[3], "  0.20");
        EXPECT_EQ(collector[4], "  4.00");  // the stored height, canopy included
        EXPECT_EQ(collector[6], c.canopyHeight);
        EXPECT_EQ(collector[7], c.canopy ? " 10.00" : "N/A");
        const std::vector<std::string> bypass(r.wallTables[3].rows[0].begin() + 1, r.wallTables[3].rows[0].end());
        EXPECT_EQ(bypass, c.bypassCells) << c.bypass;
    }
}

// unitsFlag 0 selects IP, and each SI value is converted once. 1000 × 2.11888 = 2118.88 prints as
// 2119 in both the design-flow and fan-flow cells, 20 °C prints as 68.0 °F, and R 2 becomes 2 ×
// 5.678263 = 11.36.
TEST(Report, ImperialFiguresApplyEachFactorOnce) {
    auto doc = WithWalls(1);
    doc->unitsFlag = 0;
    CAirSystem& a = doc->airSystems[0];
    a.designFlow = 1000.0f;
    a.ductDiameter = 0.5f;
    a.ductLength = 10.0f;
    a.indoorTemp = 20.0f;
    a.wallRValue = 2.0f;
    const CReport r = BuildReport(*doc, CMonthSelection{}, "");
    ASSERT_EQ(r.units, EUnitSystem::IP);
    const std::string cfm = Fmt("%7.0f", 1000.0f * 2.11888);
    EXPECT_EQ(r.wallTables[0].captions[1], "\n\nFlow (CFM)");
    EXPECT_EQ(r.wallTables[0].rows[0][1], cfm);  // design flow
    EXPECT_EQ(r.wallTables[4].rows[0][4], cfm);  // fan flow: the same figure, not converted twice
    // Duct area: d^2 in m2, x 10.76391, x pi / 4.
    EXPECT_EQ(r.wallTables[5].rows[0][3], Fmt("%8.2f", 0.5 * 0.5 * 10.76391 * 3.1415927 / 4.0));
    EXPECT_EQ(r.wallTables[5].captions[3], "\nDuct Area\n(ft²)");
    EXPECT_EQ(r.wallTables[5].rows[0][2], Fmt("%8.2f", 10.0 * 3.28084));
    EXPECT_EQ(r.wallTables[1].rows[0][3], " 68.0");
    EXPECT_EQ(r.wallTables[1].rows[0][6], Fmt("%6.2f", 2.0 * 5.678263));
    EXPECT_EQ(r.wallTables[1].captions[6], "Wall\nR-Value\n(°F-ft²-h/Btu)");
    EXPECT_EQ(r.monthly[0].captions[1], "Degree-\nDays Base\n65°F");
    EXPECT_EQ(r.monthly[0].captions[8], "Total Savings\n(MMBTU)");
    EXPECT_EQ(r.summary.benefits[3].label, "Reduced  CO2 Emissions (tons/yr)");
    // The units asked for win over the project's.
    EXPECT_EQ(BuildReport(*doc, CMonthSelection{}, "", EUnitSystem::SI).wallTables[0].rows[0][1], "   1000");
}

// The standard fan factor is 0.45. 7.457 kW is about 10 HP, so the motor term is 3.6315 ln 10 +
// 73.598 ≈ 81.96 % and the combined efficiency ≈ 0.3688, giving 7.457 / 0.3688 ≈ 20.2. Results not
// marked valid give N/A at any power. 1e-10 kW (about 1.3e-10 HP) pushes the motor term below zero
// and also gives N/A. Zero power counts as 100 % motor efficiency and prints 0.0.
TEST(Report, FanPowerWithoutResultsOrWithoutEfficiency) {
    // SI, standard fan (0.45): power [kW] / (0.45 (3.6315 ln(P [HP]) + 73.598) / 100).
    const double hp = 7.457 * 1.341022;
    const struct {
        int resultsValid;
        double powerKW;
        std::string text;
    } cases[] = {
        {0, 5.0, "  N/A"},
        {1, 1e-10, "  N/A"},  // the motor efficiency formula falls to zero and below
        {1, 0.0, "  0.0"},    // no power: 100 % motor efficiency
        {1, 7.457, Fmt("%5.1f", 7.457 / (0.45 * (3.6315 * std::log(hp) + 73.598) / 100.0))},
    };
    for (const auto& c : cases) {
        auto doc = WithWalls(1);
        doc->resultsValid = c.resultsValid;
        doc->airSystems[0].fanEfficiencyClass = 0;
        doc->results.designFanPower[0] = float(c.powerKW);
        EXPECT_EQ(BuildReport(*doc, CMonthSelection{}, "").wallTables[4].rows[0][5], c.text) << c.powerKW;
    }
    // The air handler page guards the same division.
    auto doc = WithWalls(1);
    // TwoWallProject already marks results valid, so the air handler page reaches its power
    // formula and its check that the combined efficiency is above zero.
    doc->results.designFanPower[0] = 1e-10f;
    EXPECT_EQ(AirHandlerSpecTexts(*doc).cells[0][kSpecPower], "N/A");
}

// Application type 1 shows both columns, type 2 marks destratification N/A, and type 3 marks both
// insulation and destratification N/A, in the January row and the TOTAL row alike.
TEST(Report, NotApplicableColumnsByApplicationType) {
    const struct {
        int type;
        bool insulationNA, destratNA;
    } cases[] = {{1, false, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        auto doc = WithWalls(1);
        doc->applicationType = std::int16_t(c.type);
        const CReport r = BuildReport(*doc, CMonthSelection{}, "");
        for (int m : {0, kMonths}) {  // January and TOTAL
            EXPECT_EQ(r.monthly[0].rows[m][6] == "    N/A", c.insulationNA) << c.type;
            EXPECT_EQ(r.monthly[0].rows[m][7] == "    N/A", c.destratNA) << c.type;
        }
    }
}

// An unselected month keeps its padded name but leaves every figure column empty, drops out of the
// TOTAL row and is not drawn on the graph.
TEST(Report, UnselectedMonthsPrintOnlyTheirNames) {
    auto doc = WithWalls(1);
    CMonthSelection sel;
    sel.selected[6] = false;  // July
    const CReport r = BuildReport(*doc, sel, "");
    const auto& p = r.monthly[0];
    EXPECT_EQ(p.rows[6][0], "July     ");
    for (int c = 1; c <= kReportMonthColumns; ++c) EXPECT_EQ(p.rows[6][c], "") << c;
    // January of wall 1: 500 degree days, 10 GJ collected and saved.
    EXPECT_EQ(p.rows[0][1], "  500  ");
    EXPECT_EQ(p.rows[0][5], "   10.0");
    // TOTAL: wall 1 holds 10 + m for month m; without July (16) the sum is 186 - 16 = 170.
    EXPECT_EQ(p.rows[kMonths][0], "   TOTAL ");
    EXPECT_EQ(p.rows[kMonths][8], "  170.0");
    EXPECT_FALSE(p.graph.data.drawn[6]);

    CMonthSelection none;
    none.selected.fill(false);
    const CReport empty = BuildReport(*doc, none, "");
    for (int m = 0; m < kMonths; ++m)
        for (int c = 1; c <= kReportMonthColumns; ++c) EXPECT_EQ(empty.monthly[0].rows[m][c], "");
    EXPECT_EQ(empty.monthly[0].rows[kMonths][8], "    0.0");
    EXPECT_EQ(empty.monthly[0].rows[kMonths][1], "    0  ");
    for (bool drawn : empty.monthly[0].graph.data.drawn) EXPECT_FALSE(drawn);
}

// SavingsGraphAxis raises the largest month to an axis top and picks a step, and the grid lines
// stop below the top. For example, 96.18 gives 100 by 10 with 10 lines, 35 keeps 35 by 5 with 7
// lines, and 0.4 gives 1 by 0.25 with 4 lines. In these cases the labels carry two decimals only
// where the top is 1.
TEST(Report, GraphGridFromTheLargestMonth) {
    // Axis top and step for the largest monthly total, and the labels that mark the grid.
    const struct {
        double largest, top, step;
        const char* secondLabel;
        std::size_t lines;
    } cases[] = {{96.18, 100, 10, "10 GJ", 10}, {35, 35, 5, "5 GJ", 7},  {7, 10, 2, "2 GJ", 5},
                 {3, 5, 1, "1 GJ", 5},          {0.4, 1, 0.25, "0.25 GJ", 4}};
    for (const auto& c : cases) {
        const CGraphAxis axis = SavingsGraphAxis(c.largest);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.largest;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.largest;
        auto doc = WithWalls(1);
        for (int m = 0; m < kMonths; ++m) doc->results.totalSavings[1][m] = float(m == 4 ? c.largest : 0.0);
        const CReport r = BuildReport(*doc, CMonthSelection{}, "");
        const CReportGraph& g = r.monthly[0].graph;
        ASSERT_EQ(g.gridLabels.size(), c.lines) << c.largest;
        EXPECT_EQ(g.gridLabels[0], c.top == 1 ? "0.00 GJ" : "0 GJ");
        EXPECT_EQ(g.gridLabels[1], c.secondLabel);
        EXPECT_LT(g.data.gridValues.back(), c.top);
    }
}

// The client name is stored in Windows-1252 and printed as UTF-8. A one-character second address
// line is dropped, and the other address parts join with newlines: city and province on one line,
// country and postal code on the next. Currency 2 prints the £ sign.
TEST(Report, ProjectInformationAndFinancialPanels) {
    auto doc = WithWalls(2);
    doc->client.name = "Caf\xe9 Nord";  // stored bytes, Windows-1252
    doc->client.address1 = "1 Main St";
    doc->client.address2 = "B";  // one character: not a line of its own
    doc->client.city = "Toronto";
    doc->client.provinceState = "ON";
    doc->client.country = "Canada";
    doc->client.postalCode = "M5V";
    doc->dealer.name = "Ann";
    doc->dealer.company = "Sun Co";
    doc->currency = 2;
    const CReport r = BuildReport(*doc, CMonthSelection{}, "");
    const CReportSummary& s = r.summary;
    EXPECT_EQ(s.client[0].value, "Café Nord");
    EXPECT_EQ(s.client[2].value, "1 Main St\nToronto, ON\nCanada, M5V");
    EXPECT_EQ(s.dealer[0].value, "Ann\nSun Co");
    EXPECT_EQ(s.dealer.back().label, "Website:");
    EXPECT_EQ(s.dealer.back().value, "");
    EXPECT_EQ(s.annualCaptions[4], "Cost Savings (£)");
    EXPECT_EQ(s.annualCaptions[1], "Size (m²)");
    // Every text comes from the financial page of the same selection.
    const CFinancialResults f = BuildResultsReport(*doc, CMonthSelection{}).financial;
    // Annual row 1 is wall 2, the propane wall; only the text after the first blank, the fuel name
    // and its unit, is compared.
    EXPECT_EQ(s.annualRows[1][3].substr(s.annualRows[1][3].find(' ') + 1), "Propane ( l )");
    EXPECT_EQ(s.annualRows[2][3], "");  // no fuel in the total
    EXPECT_NE(f.paybackText.find(s.benefits[0].value), std::string::npos);
    EXPECT_EQ(s.costs[0].currency, "£");
    EXPECT_EQ(s.benefits[0].currency, "");
    EXPECT_EQ(s.benefits[2].label, "Life Cycle Savings (£)");
}

// TZ is forced to UTC and LC_TIME to the C locale, so the fixed epoch second formats with the same
// English names on any machine. Both are restored afterwards, with TZ unset again if it was unset
// before, and tzset runs after each change.
TEST(Report, DateInTheUsersTimeNames) {
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string savedTime = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(ReportDateText(1700000000), "Tuesday, November 14, 2023");
    std::setlocale(LC_TIME, savedTime.c_str());
    if (oldTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
