#pragma once
// The results pages as the command line prints them: for "All Walls" and each present wall the
// monthly rows, the annual row and the bottom block, then the financial results texts, built from
// the same page records as the desktop pages. halvo-cli writes the records as JSON itself
// (cli/results_json.h): this library builds records and text, not machine-readable documents.
//
// Use from `halvo-cli simulate`, after the monthly tables of the run:
//     CMonthSelection months;                       // all twelve by default
//     if (!ParseMonthSelection(arg, months, &why))  // for "--months 1-4,10-12"; usage error on false
//     ...
//     PrintResultsReport(doc, months, out);         // the text
// (pass EUnitSystem::IP or ::SI as a last argument to show other units than the project's).
// The project is only read: the annual sums and the cost quantities are computed on copies.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "project/doc.h"
#include "results/financial.h"
#include "results/monthly.h"

// Everything the report shows, computed once.
struct CResultsReport {
    CMonthSelection months;
    EUnitSystem units = EUnitSystem::SI;
    std::vector<CMonthlyPage> pages;  // row 0 "All Walls", then walls 1..n
    CFinancialResults financial;
};
// `units` overrides the project's display units when given.
CResultsReport BuildResultsReport(const CHalvo98Doc& doc, const CMonthSelection& sel,
                                  std::optional<EUnitSystem> units = std::nullopt);

// Plain text, several lines, ending with a newline.
void PrintResultsText(const CResultsReport& report, std::ostream& out);
// BuildResultsReport followed by PrintResultsText.
void PrintResultsReport(const CHalvo98Doc& doc, const CMonthSelection& sel, std::ostream& out,
                        std::optional<EUnitSystem> units = std::nullopt);
