#pragma once
// The printed energy savings report as page records: the footer every page carries, the summary
// (project information, annual and financial results), the collector and air handling data of every wall and one
// monthly results page per results row, each text as it is printed. Built from one
// BuildResultsReport over the window's month selection, so every page shows the same figures;
// the drawing (ui/report/) only lays these texts out. Every text is UTF-8.
//
//     const std::string date = ReportDateText(std::time(nullptr));  // the user's LC_TIME
//     const CReport report = BuildReport(doc, months, date);
//     for (int page = 1; page <= report.pageCount; ++page) ... draw page ...

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "project/doc.h"
#include "results/monthly.h"

// Pages of the report: summary, the walls' collector and air handling data and one monthly page for a one-wall project; with
// more walls a monthly page for all walls and one per wall.
int ReportPageCount(const CHalvo98Doc& doc);

// "%A, %B %d, %Y" of `when` in local time, with the names of the user's LC_TIME.
std::string ReportDateText(std::time_t when);

// "Page %d / %d".
std::string ReportPageLabel(int page, int pageCount);

struct CReportFooter {
    std::string path;   // " %s" of the project's path; "" for a project never saved
    std::string date;   // as the caller gave it
    std::string producedBy = "Halvo was produced by:";
};

// One line of the project information: a label and its value (lines separated by "\n").
struct CReportField {
    std::string label;
    std::string value;
};

// One line of a financial panel. A money line has the currency symbol in its own column.
struct CReportMoneyLine {
    std::string label;
    std::string currency;  // "" for a line that is not money
    std::string value;     // the financial page's text, blanks trimmed
};

struct CReportSummary {
    std::string title = "HALVO ENERGY SAVINGS ANALYSIS";
    std::vector<CReportField> client;  // Name, Job, Address, Telephone, Fax, E-mail, Contact
    std::vector<CReportField> dealer;  // Name, Address, Telephone, Fax, E-mail, Website
    std::array<std::string, 5> annualCaptions;  // System, Size, Energy Savings, Fuel Savings, Cost
    std::vector<std::array<std::string, 5>> annualRows;  // "Wall %d" per wall, then "Total"
    std::vector<CReportMoneyLine> costs;     // the COSTS panel
    std::vector<CReportMoneyLine> benefits;  // the BENEFITS/PAYBACK panel
};

// A table of the walls' data page: captions (up to three lines, "\n" between), then one row per
// wall whose first cell is "Wall %d".
struct CReportTable {
    std::string title;
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> rows;
};

inline constexpr int kReportWallTables = 6;  // energy, building, collector, bypass, fan, ducting
inline constexpr int kReportMonthColumns = 8;  // after "Month": degree days .. total savings

// The savings graph of a monthly page, in display units.
struct CReportGraph {
    std::string title = "Bar Graph of Monthly Energy Savings";
    CSavingsGraph data;                   // bars, drawn months, axis, grid values and the legend
    std::vector<std::string> gridLabels;  // the graph's with the unit: "%d GJ" ("%.2f GJ" for a top of 1)
};

// One line of a panel of the annual system performance: caption and two cells.
struct CReportPanelLine {
    std::string caption;
    std::string first;
    std::string second;
};

struct CReportMonthlyPage {
    int row = 0;  // 0 all walls, k wall k
    std::string title;  // "Monthly Results for Wall: All Walls"
    std::array<std::string, kReportMonthColumns + 1> captions;  // "Month", then the values
    // 12 month rows and "   TOTAL ": the name then the values; an unselected month only its name.
    std::array<std::array<std::string, kReportMonthColumns + 1>, kMonths + 1> rows;
    std::string performanceTitle = "ANNUAL SYSTEM PERFORMANCE";
    std::array<std::string, 3> performanceCaptions{"PERFORMANCE", "Solar", "Total"};
    std::array<CReportPanelLine, 2> performance;
    std::array<std::string, 3> loadCaptions{"LOAD", "Daytime", "Total"};
    std::array<CReportPanelLine, 2> load;
    CReportGraph graph;
};

struct CReport {
    int pageCount = 3;
    EUnitSystem units = EUnitSystem::SI;
    CReportFooter footer;
    CReportSummary summary;
    std::string wallTablesTitle = "SOLAR HEATING SYSTEM SPECIFICATIONS";
    std::array<CReportTable, kReportWallTables> wallTables;
    std::vector<CReportMonthlyPage> monthly;  // pages 3..pageCount in order
};

// The records of every page of a simulated project over the months of `sel`, in `units` (the
// project's display units when not given). The project is only read.
CReport BuildReport(const CHalvo98Doc& doc, const CMonthSelection& sel, const std::string& date,
                    std::optional<EUnitSystem> units = std::nullopt);

// The monthly page of page number `page` (3 on), or nullptr for another page.
const CReportMonthlyPage* ReportMonthlyPage(const CReport& report, int page);
