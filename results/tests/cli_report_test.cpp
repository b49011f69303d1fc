/*
 * Tests PrintResultsReport over the two-wall test project. Under a month selection, the text shows
 * every results page, the month marks and the financial texts. Printing leaves the project's
 * result tables and economic inputs as they were. A units override switches captions to IP, and a
 * project without valid results prints "N/A".
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "results/cli_report.h"
#include "results/tests/two_wall_project.h"

namespace {

using resultstest::TwoWallProject;

TEST(ResultsReport, TextShowsEveryPageAndTheFinancialTexts) {
    auto doc = TwoWallProject();
    CMonthSelection sel;
    // Months 1-4 and 10-12 are selected, so April is marked "[x]" and May "[ ]".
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
    // The project has two walls, so no page for a third wall may appear.
    EXPECT_EQ(s.find("Results page: Wall 3"), std::string::npos);
    // Wall 1, selected months: total 10+11+12+13 + 19+20+21 = 106; degree days 7 x 500.
    EXPECT_NE(s.find("Annual Total/Avg.        3500"), std::string::npos) << s;
    EXPECT_NE(s.find("106.0"), std::string::npos);
}

TEST(ResultsReport, LeavesTheProjectAsItWas) {
    auto doc = TwoWallProject();
    std::ostringstream out;
    PrintResultsReport(*doc, CMonthSelection{}, out);
    // The interactive financial refresh writes column 12 and the collector quantity; printing must
    // leave both at zero.
    EXPECT_EQ(doc->results.totalSavings[1][12], 0.0f);
    EXPECT_EQ(doc->economics.collector.quantity, 0.0);
}

TEST(ResultsReport, UnitsOverrideTheProjects) {
    auto doc = TwoWallProject();  // SI project
    std::ostringstream out;
    PrintResultsReport(*doc, CMonthSelection{}, out, EUnitSystem::IP);
    EXPECT_NE(out.str().find("Total Savings (MMBTU)"), std::string::npos);
    EXPECT_NE(out.str().find("Size ( ft² )"), std::string::npos);
    // After the IP override, no SI energy caption may remain.
    EXPECT_EQ(out.str().find("(GJ)"), std::string::npos);
}

TEST(ResultsReport, WithoutResults) {
    auto doc = TwoWallProject();
    // A resultsValid of 0 marks the project as having no results.
    doc->resultsValid = 0;
    std::ostringstream text;
    PrintResultsReport(*doc, CMonthSelection{}, text);
    EXPECT_NE(text.str().find("N/A"), std::string::npos);
}

}  // namespace
