/*
 * Builds the results report for the command line and writes it as fixed-width plain text.
 * BuildResultsReport copies the project's result tables and economic inputs. It fills one monthly
 * page for row 0 ("All Walls") and one for each wall up to the clamped wall count, then the
 * financial results from the same copies. PrintResultsText walks those records without touching
 * the project. The helpers shape page texts for the console: OneLine flattens dialog labels, Trim
 * drops the blanks around formatted numbers, and Pad aligns by character count so labels with "°"
 * or "²" line up.
 */
#include "results/cli_report.h"

#include <memory>
#include <ostream>
#include <string>

#include "results/economics.h"
#include "results/pages.h"

namespace {

// A page text for one line of output: the "\n" of two-line labels becomes a blank and the
// dialog's "&&" escape a single "&".
std::string OneLine(std::string s) {
    // Two-line captions become one line with a blank where the break was.
    for (char& c : s)
        if (c == '\n') c = ' ';
    // Each "&&" loses one '&' and the search resumes after the kept one, so "&&&&" gives "&&"
    // rather than "&".
    for (std::size_t p = s.find("&&"); p != std::string::npos; p = s.find("&&", p + 1)) s.erase(p, 1);
    return s;
}

std::string Pad(const std::string& s, std::size_t width, bool right) {
    // Width in characters, counting UTF-8 continuation bytes as nothing.
    std::size_t chars = 0;
    // Only lead bytes are counted: "°C" is three bytes but two characters, so it gets one more
    // blank of fill than a byte count would give.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    // Text at or over the width is returned whole, never cut, so a long value pushes the rest of
    // its line to the right.
    if (chars >= width) return s;
    const std::string fill(width - chars, ' ');
    return right ? fill + s : s + fill;
}

// Only blanks are stripped; a string of nothing but blanks gives "".
std::string Trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Row 0 is the all-walls page; row n is wall n.
std::string PageTitle(int row) { return row == 0 ? "All Walls" : "Wall " + std::to_string(row); }

// Month labels such as "[x] January" fit in 20 characters and each page cell is right-aligned in
// 9.
constexpr std::size_t kLabelWidth = 20;
constexpr std::size_t kCellWidth = 9;

void PrintRow(std::ostream& out, const std::string& label, const CResultsRow& row) {
    out << "  " << Pad(label, kLabelWidth, false);
    // The page texts carry their own padding from the page formats, so they are trimmed before
    // being realigned to the cell width.
    for (const std::string& t : row.text) out << Pad(Trim(t), kCellWidth, true);
    out << '\n';
}

void PrintPage(std::ostream& out, const CMonthlyPage& page, const std::string& months) {
    out << "Results page: " << PageTitle(page.row) << " (selected months: "
        << (months.empty() ? "none" : months) << ")\n";
    out << "  columns:";
    // The header row only numbers the columns, so the captions are listed here against those
    // numbers.
    for (int c = 0; c < kResultsColumnCount; ++c) out << (c ? " |" : "") << ' ' << c + 1 << ' ' << page.captions[c];
    out << '\n';
    out << "  " << Pad("Month", kLabelWidth, false);
    for (int c = 0; c < kResultsColumnCount; ++c) out << Pad(std::to_string(c + 1), kCellWidth, true);
    out << '\n';
    for (int m = 0; m < kMonths; ++m)
        PrintRow(out, std::string(page.monthEnabled[m] ? "[x] " : "[ ] ") + MonthName(m), page.months[m]);
    PrintRow(out, "Annual Total/Avg.", page.annual.annual);
    for (int i = 0; i < kBottomLines; ++i) {
        const CBottomLine& b = page.annual.bottom[i];
        if (i == 0 || i == 2)
            out << "  " << Pad("", 36, false) << Pad(b.firstColumnCaption, 10, true) << Pad("Total", 10, true)
                << '\n';
        out << "  " << Pad(b.caption, 36, false) << Pad(Trim(b.firstText), 10, true)
            << Pad(Trim(b.totalText), 10, true) << '\n';
    }
    out << '\n';
}

void PrintFinancial(std::ostream& out, const CFinancialResults& f, EUnitSystem units) {
    const std::string cur = f.currency;
    out << "Financial results: " << OneLine(f.heading) << '\n';
    out << "  " << f.locationLine << '\n';
    out << "  " << Pad("", 8, false) << Pad("Size " + f.sizeLabel, 16, true)
        << Pad("Energy " + Trim(f.energyLabel), 18, true) << Pad("Fuel", 14, true) << "  "
        << Pad("", 20, false) << Pad("Cost (" + cur + ")", 14, true) << '\n';
    for (const CFinancialWall& w : f.walls) {
        // Walls that are not active get no row.
        if (!w.active) continue;
        out << "  " << Pad(w.title, 8, false) << Pad(Trim(w.sizeText), 16, true)
            << Pad(Trim(w.energyText), 18, true) << Pad(Trim(w.fuelText), 14, true) << "  "
            << Pad(OneLine(w.fuelLabel), 20, false) << Pad(Trim(w.costText), 14, true) << '\n';
    }
    // The total row leaves the fuel columns blank and sums only size, energy and cost.
    out << "  " << Pad("Total", 8, false) << Pad(Trim(f.totalSizeText), 16, true)
        << Pad(Trim(f.totalEnergyText), 18, true) << Pad("", 14, true) << "  " << Pad("", 20, false)
        << Pad(Trim(f.totalCostText), 14, true) << '\n';
    // Only the CO2 label depends on the unit system; the other labels take the project's currency
    // text.
    const bool ip = units == EUnitSystem::IP;
    const struct {
        std::string label, value;
    } lines[] = {
        {"Capital Costs (" + cur + ")", f.capitalCostText},
        {"Grant / Subsidy (" + cur + ")", f.grantText},
        {"Capital Cost Credits (" + cur + ")", f.creditsText},
        {"Net Cost (" + cur + ")", f.netCostText},
        {"Simple Payback (yrs)", f.paybackText},
        {"Internal Rate of Return (%/yr)", f.irrText},
        {"Life Cycle Savings (" + cur + ")", f.lifeCycleSavingsText},
        {std::string("Reduced  CO2 Emissions (") + (ip ? "tons/yr" : "tonnes/yr") + ")", f.co2Text},
    };
    for (const auto& l : lines) out << "  " << Pad(l.label, 36, false) << Pad(Trim(l.value), 16, true) << '\n';
}

}  // namespace

// Every page and the financial results are computed here once, so printing the report again does
// no further work.
CResultsReport BuildResultsReport(const CHalvo98Doc& doc, const CMonthSelection& sel,
                                  std::optional<EUnitSystem> units) {
    CResultsReport report;
    report.months = sel;
    // The pages write their annual sums into the result tables and the cost quantities into the
    // economic inputs; work on copies so that printing leaves the project as it was.
    auto results = std::make_unique<CProjectResults>(doc.results);
    CEconomicInputs econ = doc.economics;
    CResultsContext ctx = ResultsContextOf(doc);
    // An override changes only this report's units, not the project's.
    if (units) ctx.units = *units;
    report.units = ctx.units;
    // The clamped count is the last row, used as an inclusive bound, so a project with two walls
    // gives three pages.
    const int walls = ClampSelectedRow(ctx.wallCount, kWallCount);
    for (int row = 0; row <= walls; ++row) {
        int shown = row;
        report.pages.push_back(RefreshMonthlyResults(*results, ctx, shown, sel));
    }
    // This runs after every page, on the same copies the pages wrote their annual sums into.
    report.financial = RefreshFinancialResults(doc, ctx, *results, econ, sel);
    return report;
}

void PrintResultsText(const CResultsReport& report, std::ostream& out) {
    // The month selection is formatted once and shared by every page header; an empty text prints
    // as "none".
    const std::string months = FormatMonthSelection(report.months);
    for (const CMonthlyPage& page : report.pages) PrintPage(out, page, months);
    PrintFinancial(out, report.financial, report.units);
}

void PrintResultsReport(const CHalvo98Doc& doc, const CMonthSelection& sel, std::ostream& out,
                        std::optional<EUnitSystem> units) {
    PrintResultsText(BuildResultsReport(doc, sel, units), out);
}
