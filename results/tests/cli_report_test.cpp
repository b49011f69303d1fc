#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "results/cli_report.h"

namespace {

// Two walls with a year of results; wall 2 heats with propane.
std::unique_ptr<CHalvo98Doc> TwoWallProject() {
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->wallPresent[1] = 1;
    doc->airSystems[1].heatingFuel = 5;
    doc->resultsValid = 1;
    doc->economics.fuelPrice[0] = 0.30;
    doc->economics.fuelPrice[2] = 0.50;
    doc->location.stationName = "Toronto";
    for (int w = 1; w <= 2; ++w)
        for (int m = 0; m < 12; ++m) {
            const float v = float(10 * w + m);
            CProjectResults& r = doc->results;
            for (auto* t : {&r.solarCollected, &r.totalSavings, &r.operatingSolar}) {
                (*t)[w][m] = v;
                (*t)[0][m] += v;
            }
            r.degreeDays[w][m] = 500;
            r.degreeDays[0][m] += 500;
        }
    return doc;
}

TEST(ResultsReport, TextShowsEveryPageAndTheFinancialTexts) {
    auto doc = TwoWallProject();
    CMonthSelection sel;
    ParseMonthSelection("1-4,10-12", sel, nullptr);
    std::ostringstream out;
    PrintResultsReport(*doc, sel, out);
    const std::string s = out.str();
    for (const char* want : {"Results page: All Walls (selected months: 1-4,10-12)",
                             "Results page: Wall 1", "Results page: Wall 2", "[ ] May", "[x] April",
                             "Annual Total/Avg.", "Collector Efficiency (%)", "----",
                             "Financial results: Destratification & Makeup Air Preheat",
                             "City: Toronto", "Propane ( l )", "Simple Payback (yrs)",
                             "Internal Rate of Return (%/yr)", "Reduced  CO2 Emissions (tonnes/yr)"})
        EXPECT_NE(s.find(want), std::string::npos) << want;
    EXPECT_EQ(s.find("Results page: Wall 3"), std::string::npos);
    // Wall 1, selected months: total 10+11+12+13 + 19+20+21 = 106; degree days 7 x 500.
    EXPECT_NE(s.find("Annual Total/Avg.        3500"), std::string::npos) << s;
    EXPECT_NE(s.find("106.0"), std::string::npos);
}

TEST(ResultsReport, LeavesTheProjectAsItWas) {
    auto doc = TwoWallProject();
    std::ostringstream out;
    PrintResultsReport(*doc, CMonthSelection{}, out);
    EXPECT_EQ(doc->results.totalSavings[1][12], 0.0f);
    EXPECT_EQ(doc->economics.collector.quantity, 0.0);
}

TEST(ResultsReport, UnitsOverrideTheProjects) {
    auto doc = TwoWallProject();  // SI project
    std::ostringstream out;
    PrintResultsReport(*doc, CMonthSelection{}, out, EUnitSystem::IP);
    EXPECT_NE(out.str().find("Total Savings (MMBTU)"), std::string::npos);
    EXPECT_NE(out.str().find("Size ( ft² )"), std::string::npos);
    EXPECT_EQ(out.str().find("(GJ)"), std::string::npos);
}

TEST(ResultsReport, WithoutResults) {
    auto doc = TwoWallProject();
    doc->resultsValid = 0;
    std::ostringstream text;
    PrintResultsReport(*doc, CMonthSelection{}, text);
    EXPECT_NE(text.str().find("N/A"), std::string::npos);
}

}  // namespace
