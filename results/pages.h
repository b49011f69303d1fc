#pragma once
// The results pages computed from a project document: the glue between CHalvo98Doc and the pure
// computations of monthly.h and financial.h. The desktop pages, the printed report and the command
// line all format from these.

#include "project/doc.h"
#include "results/financial.h"
#include "results/monthly.h"

// Page inputs taken from the project.
CResultsContext ResultsContextOf(const CHalvo98Doc& doc);

// The monthly results page for `selectedRow` (0 "All Walls", k wall k), lowered to the number of
// present walls first. Writes column 12 of the shown row's tables.
CMonthlyPage RefreshMonthlyResults(CHalvo98Doc& doc, int& selectedRow, const CMonthSelection& sel);

// The row's annual figures (UpdateAnnualResults of the page); totalSavingsGJ is -1 without results.
CAnnualResults UpdateAnnualResults(CHalvo98Doc& doc, int row, const CMonthSelection& sel);

// The financial results page. Takes each present wall's annual savings over the selected months
// (writing column 12 of the wall rows), and stores the collector area, damper and fan quantities
// in the project's economic inputs.
CFinancialResults RefreshFinancialResults(CHalvo98Doc& doc, const CMonthSelection& sel);

// The same over the given results and economic inputs in place of the document's own, and in the
// units of `ctx` (for callers that hold the project read-only, work on copies, or show other units
// than the project's).
CFinancialResults RefreshFinancialResults(const CHalvo98Doc& doc, const CResultsContext& ctx,
                                          CProjectResults& results, CEconomicInputs& econ,
                                          const CMonthSelection& sel);

// What the results pages of a project window show of the runs of its project.
enum class EResultsShown {
    kNone,       // no run of this project in the window yet: no monthly figures, "N/A" totals
    kCurrent,    // the figures of the last run, which still hold
    kOutOfDate,  // changed since the window's last run: its figures stay, greyed, under the notice
};

// The one line each results page shows while its figures are out of date.
inline constexpr const char* kResultsOutOfDateText = "Results are out of date: press Simulate.";

// `ranInWindow`: the window has shown a run of this project (a project read into a window starts
// without one, so the figures of the project shown before never pass for its own).
EResultsShown ResultsShownOf(const CHalvo98Doc& doc, bool ranInWindow);

// The pages as a window shows them. Out of date, the monthly rows and the graph are the earlier
// run's figures from the tables (in the units now chosen) and the records say so (`outOfDate`);
// the annual row, the bottom block and the financial results read "N/A" as they do without results,
// and the project's tables are not written. Otherwise these are the pages above.
CMonthlyPage RefreshMonthlyResults(CHalvo98Doc& doc, int& selectedRow, const CMonthSelection& sel,
                                   EResultsShown shown);
CFinancialResults RefreshFinancialResults(CHalvo98Doc& doc, const CMonthSelection& sel,
                                          EResultsShown shown);
CSavingsGraph BuildSavingsGraph(const CHalvo98Doc& doc, int row, const CMonthSelection& sel,
                                EResultsShown shown);
