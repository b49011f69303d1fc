// Results a change has made out of date: what a window's results pages show of an earlier run.

#include <gtest/gtest.h>

#include "results/pages.h"
#include "two_wall_project.h"

namespace {

using resultstest::TwoWallProject;

TEST(ResultsShown, FollowsTheFlagAndTheWindowsRuns) {
    auto doc = TwoWallProject();
    const struct {
        int resultsValid;
        bool ranInWindow;
        EResultsShown shown;
    } cases[] = {
        {1, true, EResultsShown::kCurrent},
        {1, false, EResultsShown::kCurrent},  // valid results are always the project's own run
        {0, true, EResultsShown::kOutOfDate},
        {0, false, EResultsShown::kNone},     // never run here: the tables may hold another project's
    };
    for (const auto& c : cases) {
        doc->resultsValid = c.resultsValid;
        EXPECT_EQ(ResultsShownOf(*doc, c.ranInWindow), c.shown)
            << c.resultsValid << " " << c.ranInWindow;
    }
}

// Out of date, the monthly rows and the graph keep the run's figures, in the units chosen now; the
// totals read "N/A" as without results; nothing is written into the project's tables.
TEST(ResultsShown, OutOfDatePagesKeepTheRunsMonthsAndMarkThem) {
    auto doc = TwoWallProject();
    CMonthSelection sel;
    sel.Toggle(3);
    for (const int unitsFlag : {1, 0}) {
        doc->unitsFlag = unitsFlag;
        doc->resultsValid = 1;
        int row = 2;
        const CMonthlyPage valid = RefreshMonthlyResults(*doc, row, sel, EResultsShown::kCurrent);
        const CSavingsGraph validGraph = BuildSavingsGraph(*doc, 2, sel, EResultsShown::kCurrent);
        ASSERT_TRUE(valid.hasResults);
        EXPECT_FALSE(valid.outOfDate);
        EXPECT_FALSE(validGraph.outOfDate);

        doc->InvalidateResults();
        const CProjectResults before = doc->results;
        doc->results.totalSavings[2][kAnnualColumn] = 12345.0f;  // a stale sum stays untouched
        const CMonthlyPage page = RefreshMonthlyResults(*doc, row, sel, EResultsShown::kOutOfDate);
        EXPECT_TRUE(page.outOfDate);
        EXPECT_FALSE(page.hasResults);
        EXPECT_EQ(page.monthEnabled, valid.monthEnabled);
        for (int m = 0; m < kMonths; ++m) EXPECT_EQ(page.months[m].text, valid.months[m].text) << m;
        EXPECT_EQ(page.annual.totalSavingsGJ, -1.0);
        for (const std::string& t : page.annual.annual.text) EXPECT_EQ(t, "N/A");
        EXPECT_EQ(page.annual.bottom[0].firstText, "N/A");
        EXPECT_EQ(doc->results.totalSavings[2][kAnnualColumn], 12345.0f);
        doc->results.totalSavings[2][kAnnualColumn] = before.totalSavings[2][kAnnualColumn];

        const CSavingsGraph graph = BuildSavingsGraph(*doc, 2, sel, EResultsShown::kOutOfDate);
        EXPECT_TRUE(graph.outOfDate);
        EXPECT_EQ(graph.total, validGraph.total);
        EXPECT_EQ(graph.drawn, validGraph.drawn);
        EXPECT_EQ(graph.gridLabels, validGraph.gridLabels);

        const CFinancialResults fin = RefreshFinancialResults(*doc, sel, EResultsShown::kOutOfDate);
        EXPECT_TRUE(fin.outOfDate);
        EXPECT_EQ(fin.walls[1].energyText, "N/A");
        EXPECT_EQ(fin.paybackText, "N/A");
    }
    // The IP rows are the SI rows converted: 0.94782 MMBTU per GJ (wall 2, January: 20 GJ).
    int row = 2;
    doc->unitsFlag = 0;
    EXPECT_EQ(RefreshMonthlyResults(*doc, row, sel, EResultsShown::kOutOfDate)
                  .months[0]
                  .text[kColSolarCollected],
              "  19.0");
}

// A project never run in its window: no monthly figures, no mark, whatever the tables hold.
TEST(ResultsShown, NothingRunShowsNoFigures) {
    auto doc = TwoWallProject();
    doc->InvalidateResults();
    int row = 1;
    const CMonthlyPage page = RefreshMonthlyResults(*doc, row, CMonthSelection{}, EResultsShown::kNone);
    EXPECT_FALSE(page.outOfDate);
    for (const CResultsRow& month : page.months)
        for (const std::string& t : month.text) EXPECT_EQ(t, "");
    const CSavingsGraph graph = BuildSavingsGraph(*doc, 1, CMonthSelection{}, EResultsShown::kNone);
    EXPECT_FALSE(graph.outOfDate);
    EXPECT_EQ(graph.total[0], 0.0);
    EXPECT_FALSE(RefreshFinancialResults(*doc, CMonthSelection{}, EResultsShown::kNone).outOfDate);
}

}  // namespace
