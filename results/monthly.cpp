/*
 * Builds the monthly results page and the savings graph from the project's monthly result tables.
 * MonthSums reads one column of the tables for a results row, and MakeRow converts those
 * single-precision figures to display units and formats them. UpdateAnnualResults first writes the
 * selected-month sums into column kAnnualColumn of every table, so the annual row is formed the
 * same way as a month row. RefreshMonthlyResults clamps the row, then builds the twelve month rows
 * and the annual block. BuildSavingsGraph only reads the tables and derives its axis from the
 * largest monthly total.
 */
#include "results/monthly.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "project/units.h"
#include "results/format_text.h"

namespace {

// The results pages' figures (SI x factor = IP): energy, degree days and temperature differences,
// energy per area.
double ResultsFactor(EUnitKind kind, bool ip) {
    return UnitDisplay(kind, EUnitPlace::ResultsPage, ip).Factor();
}

// The quantities one row of the page is formed from: the table values of a month, or their sums
// over the selected months. Single precision, as the tables hold them.
struct CSums {
    float degreeDays = 0, incident = 0, operating = 0, collected = 0, insulation = 0, destrat = 0,
          total = 0, riseDay = 0, flowDay = 0, flowNight = 0, hoursDay = 0, collFlow = 0,
          baseDay = 0, baseNight = 0, recapDay = 0;
};

// Degree days come from row 1 whatever `row` is; for the annual column that entry may hold another
// row's sum, so UpdateAnnualResults replaces it afterwards.
CSums MonthSums(const CProjectResults& r, int row, int m) {
    CSums s;
    s.degreeDays = r.degreeDays[1][m];
    s.incident = r.solarIncidentTotal[row][m];
    s.operating = r.operatingSolar[row][m];
    s.collected = r.solarCollected[row][m];
    s.insulation = r.insulationSavings[row][m];
    s.destrat = r.destratSavings[row][m];
    s.total = r.totalSavings[row][m];
    s.riseDay = r.solarRiseDay[row][m];
    s.flowDay = r.flowDay[row][m];
    s.flowNight = r.flowNight[row][m];
    s.hoursDay = r.hoursDay[row][m];
    s.collFlow = r.collectorFlow[row][m];
    s.baseDay = r.baseLoadDay[row][m];
    s.baseNight = r.baseLoadNight[row][m];
    s.recapDay = r.recapturedDay[row][m];
    return s;
}

// Values are computed for every column, even one shown as "N/A", so value[] is always filled for
// callers that read numbers; degree days and the temperature rise are converted by multiplying
// with the temperature-difference factor.
CResultsRow MakeRow(const CSums& s, const CResultsContext& ctx) {
    const bool ip = ctx.units == EUnitSystem::IP;
    const double e = ResultsFactor(EUnitKind::EnergyGJ, ip);
    const double dt = ResultsFactor(EUnitKind::TemperatureDifference, ip);
    CResultsRow row;
    row.value[kColDegreeDays] = s.degreeDays * dt;
    row.value[kColSolarIncident] = s.incident * e;
    row.value[kColSolarOperation] = s.operating * e;
    // The mean daytime rise is the summed rise divided by the summed daytime flow; when hours
    // times daytime flow is not positive the column is 0 instead of a division by zero.
    row.value[kColTempRise] = s.hoursDay * s.flowDay > 0.0f ? double(s.riseDay / s.flowDay) * dt : 0.0;
    const float flowSum = s.flowDay + s.flowNight;
    // Percent of the total flow that went through the collector: collector flow 30 with day flow
    // 40 and night flow 20 gives 100 x 30 / 60 = 50.
    row.value[kColFreshAir] = flowSum > 0.0f ? 100.0 * s.collFlow / flowSum : 0.0;
    row.value[kColSolarCollected] = s.collected * e;
    row.value[kColInsulation] = s.insulation * e;
    row.value[kColDestrat] = s.destrat * e;
    row.value[kColTotalSavings] = s.total * e;
    for (int c = 0; c < kResultsColumnCount; ++c)
        row.text[c] = ResultsColumnNotApplicable(c, ctx.applicationType)
                          ? std::string("N/A")
                          : FormatReal(kResultsColumns[c].format, row.value[c]);
    return row;
}

bool ValidRow(int row) { return row >= 0 && row < kResultRows; }

}  // namespace

// `fail` stores the reason only when `error` is given; every failure returns before `out` is
// assigned, so `out` changes only on success.
bool ParseMonthSelection(std::string_view text, CMonthSelection& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Blanks are dropped first, so " 1 - 4 , 10 " parses as "1-4,10" and " All " as "All".
    std::string s;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) s += ch;
    if (s == "all" || s == "ALL" || s == "All") {
        out = CMonthSelection{};
        return true;
    }
    if (s.empty()) return fail("empty month list (use for example 1-4,10-12)");
    CMonthSelection sel;
    sel.selected.fill(false);
    std::size_t pos = 0;
    // The loop runs while pos <= size so the item after the last comma is read; a trailing comma
    // or ",," yields an empty item, which number() rejects.
    while (pos <= s.size()) {
        std::size_t comma = s.find(',', pos);
        if (comma == std::string::npos) comma = s.size();
        const std::string item = s.substr(pos, comma - pos);
        // Accepts one or two decimal digits with a value in 1..kMonths: "01" is 1, while "0",
        // "13", "123" and "+1" fail.
        auto number = [](const std::string& t, int& v) {
            if (t.empty() || t.size() > 2) return false;
            v = 0;
            for (char ch : t) {
                if (ch < '0' || ch > '9') return false;
                v = v * 10 + (ch - '0');
            }
            return v >= 1 && v <= kMonths;
        };
        int first = 0, last = 0;
        // Only the first dash splits a range, so "1-2-3" leaves "2-3" as the second half and fails
        // there.
        const std::size_t dash = item.find('-');
        bool ok;
        if (dash == std::string::npos) {
            ok = number(item, first);
            last = first;
        } else {
            ok = number(item.substr(0, dash), first) && number(item.substr(dash + 1), last);
        }
        if (!ok) return fail("bad month item \"" + item + "\" (months are 1..12, e.g. 1-4,10-12)");
        if (last < first) return fail("month range \"" + item + "\" runs backwards");
        // Overlapping or repeated items only set the same flags again, so "1-3,2" selects months 1
        // to 3.
        for (int m = first; m <= last; ++m) sel.selected[m - 1] = true;
        pos = comma + 1;
    }
    out = sel;
    return true;
}

// Walks the flags once, extending each run of selected months: months 0..3 and 9..11 give
// "1-4,10-12", a lone month gives one number, two neighbours give "5-6".
std::string FormatMonthSelection(const CMonthSelection& sel) {
    std::string out;
    for (int m = 0; m < kMonths;) {
        if (!sel.selected[m]) {
            ++m;
            continue;
        }
        int end = m;
        while (end + 1 < kMonths && sel.selected[end + 1]) ++end;
        if (!out.empty()) out += ',';
        out += std::to_string(m + 1);
        if (end > m) out += "-" + std::to_string(end + 1);
        m = end + 1;
    }
    return out;
}

std::string ResultsColumnCaption(int column, EUnitSystem units) {
    if (column < 0 || column >= kResultsColumnCount) return "";
    return kResultsColumns[column].Caption(units);
}

bool ResultsColumnNotApplicable(int column, int applicationType) {
    switch (column) {
    case kColFreshAir:
    case kColInsulation: return applicationType == 3;
    case kColDestrat: return applicationType != 1;
    default: return false;
    }
}

const char* MonthName(int month) {
    static const char* const kNames[kMonths] = {"January", "February", "March",     "April",
                                                "May",     "June",     "July",      "August",
                                                "September", "October", "November", "December"};
    return month >= 0 && month < kMonths ? kNames[month] : "";
}

// Walls beyond kWallCount are never listed; a count of 0 or less leaves only "All Walls".
std::vector<std::string> WallSelectorEntries(int wallCount) {
    std::vector<std::string> entries{"All Walls"};
    for (int w = 1; w <= wallCount && w <= kWallCount; ++w) entries.push_back("Wall " + std::to_string(w));
    return entries;
}

// Row 0 is "All Walls" and rows 1.. are walls: row 4 with two walls becomes 2, and a negative row
// or count ends at 0.
int ClampSelectedRow(int row, int wallCount) {
    if (wallCount > kWallCount) wallCount = kWallCount;
    if (row > wallCount) row = wallCount;
    return row < 0 ? 0 : row;
}

// Any row outside 1..kWallCount, row 0 included, gets the sum of the first wallCount areas.
double ResultsRowArea(const CResultsContext& ctx, int row) {
    if (row >= 1 && row <= kWallCount) return ctx.wallArea[row - 1];
    double a = 0.0;
    for (int w = 0; w < ctx.wallCount && w < kWallCount; ++w) a += ctx.wallArea[w];
    return a;
}

CAnnualResults UpdateAnnualResults(CProjectResults& results, const CResultsContext& ctx, int row,
                                   const CMonthSelection& sel) {
    CAnnualResults out;
    const bool ip = ctx.units == EUnitSystem::IP;
    for (int b = 0; b < kBottomLines; ++b) {
        out.bottom[b].caption = kBottomColumns[b].Caption(ctx.units);
        out.bottom[b].firstColumnCaption = kBottomColumns[b].firstCaption;
    }

    // Captions are set before this point, so the page keeps its headings while showing "N/A";
    // totalSavingsGJ keeps its default.
    if (!ctx.resultsValid || !ValidRow(row)) {
        for (auto& t : out.annual.text) t = "N/A";
        for (auto& b : out.bottom) b.firstText = b.totalText = "N/A";
        out.bottom[kBottomEfficiency].totalText = "----";
        return out;
    }

    // Every table's selected months go into its column 12 of the shown row; degree days are those of
    // wall 1, whatever row is shown (row 0 would hold the sum over the walls).
    for (int t = 0; t < kResultTableCount; ++t) {
        const auto id = static_cast<EResultTable>(t);
        const MonthlyTable& table = results.Table(id);
        const int src = id == EResultTable::DegreeDays ? 1 : row;
        float sum = 0.0f;
        for (int m = 0; m < kMonths; ++m)
            if (sel.selected[m]) sum += table[src][m];
        // The sums are single precision and are written into the results tables themselves, so
        // each call with valid results and a valid row changes `results`.
        results.Table(id)[row][kAnnualColumn] = sum;
    }
    CSums s = MonthSums(results, row, kAnnualColumn);
    // The loop wrote row 1's selected-month degree days into `row`'s entry, while MonthSums read
    // row 1's annual entry, so the shown row's entry is used instead.
    s.degreeDays = results.degreeDays[row][kAnnualColumn];

    out.hasResults = true;
    out.totalSavingsGJ = s.total;
    out.annual = MakeRow(s, ctx);

    const double e = ResultsFactor(EUnitKind::EnergyGJ, ip);
    const double perArea = ResultsFactor(EUnitKind::EnergyPerArea, ip);
    // A wall of zero area would divide by zero; show 0 as for the other empty denominators.
    const double area = ResultsRowArea(ctx, row);
    CBottomLine& savings = out.bottom[kBottomSavingsPerArea];
    savings.first = area > 0.0 ? s.collected / area * perArea : 0.0;
    savings.total = area > 0.0 ? s.total / area * perArea : 0.0;
    savings.firstText = FormatReal(kBottomColumns[kBottomSavingsPerArea].format, savings.first);
    savings.totalText = FormatReal(kBottomColumns[kBottomSavingsPerArea].format, savings.total);

    CBottomLine& eff = out.bottom[kBottomEfficiency];
    // Efficiency in percent of the solar energy available while operating: 20 collected of 80
    // gives 25; no operating solar gives 0.
    eff.first = s.operating > 0.0f ? 100.0 * s.collected / s.operating : 0.0;
    eff.firstText = FormatReal(kBottomColumns[kBottomEfficiency].format, eff.first);
    eff.totalText = "----";

    CBottomLine& load = out.bottom[kBottomVentilationLoad];
    const float baseAll = s.baseDay + s.baseNight;
    load.first = s.baseDay * e;
    load.total = baseAll * e;
    load.firstText = FormatReal(kBottomColumns[kBottomVentilationLoad].format, load.first);
    load.totalText = FormatReal(kBottomColumns[kBottomVentilationLoad].format, load.total);

    CBottomLine& share = out.bottom[kBottomLoadShare];
    // The day share counts collected plus recaptured heat against the daytime load, e.g. (20 + 5)
    // / 50 = 50; the total share counts collected plus insulation savings against day and night
    // load together.
    share.first = s.baseDay > 0.0f ? 100.0 * (s.collected + s.recapDay) / s.baseDay : 0.0;
    share.total = baseAll > 0.0f ? 100.0 * (s.collected + s.insulation) / baseAll : 0.0;
    share.firstText = FormatReal(kBottomColumns[kBottomLoadShare].format, share.first);
    share.totalText = FormatReal(kBottomColumns[kBottomLoadShare].format, share.total);
    return out;
}

CMonthlyPage RefreshMonthlyResults(CProjectResults& results, const CResultsContext& ctx,
                                   int& selectedRow, const CMonthSelection& sel) {
    CMonthlyPage page;
    // The row is clamped before anything is read and written back through selectedRow, so the
    // caller's selector matches the row shown.
    selectedRow = ClampSelectedRow(selectedRow, ctx.wallCount);
    page.row = selectedRow;
    page.selector = WallSelectorEntries(ctx.wallCount);
    for (int c = 0; c < kResultsColumnCount; ++c) page.captions[c] = ResultsColumnCaption(c, ctx.units);
    for (int m = 0; m < kMonths; ++m) page.monthEnabled[m] = sel.selected[m];
    page.hasResults = ctx.resultsValid;
    // Month rows are built only with valid results; the annual block is built either way and
    // supplies the "N/A" texts.
    if (ctx.resultsValid)
        for (int m = 0; m < kMonths; ++m) page.months[m] = MakeRow(MonthSums(results, page.row, m), ctx);
    page.annual = UpdateAnnualResults(results, ctx, page.row, sel);
    return page;
}

// From 10 up the top is M rounded up by a step tied to its power of ten: M = 37 gives scale 10,
// leading digit 3, step 5 and top 40; M = 730 gives step 100 and top 800; M = 10 gives top 10 with
// step 5. Below 1, zero, negative and NaN inputs included, the axis is 1 by quarters.
CGraphAxis SavingsGraphAxis(double m) {
    if (m >= 1.0 && std::log10(m) >= 1.0) {
        const double p = std::floor(std::log10(m));
        const double scale = std::pow(10.0, p);
        const double f = std::floor(m / scale);
        const double base = f * scale;
        const double step = f > 4.0 ? scale : scale / 2.0;
        double top = base;
        while (top < m) top += step;
        return {top, step};
    }
    if (m >= 1.0) return m > 5.0 ? CGraphAxis{10.0, 2.0} : CGraphAxis{5.0, 1.0};
    return {1.0, 0.25};
}

double SavingsGraphAxisTop(double m) { return SavingsGraphAxis(m).top; }

CSavingsGraph BuildSavingsGraph(const CProjectResults& results, const CResultsContext& ctx, int row,
                                const CMonthSelection& sel) {
    CSavingsGraph g;
    const bool ip = ctx.units == EUnitSystem::IP;
    const double e = ResultsFactor(EUnitKind::EnergyGJ, ip);
    double largest = 0.0;
    for (int m = 0; m < kMonths; ++m) {
        g.drawn[m] = sel.selected[m];
        if (ctx.resultsValid && ValidRow(row)) {
            g.solarCollected[m] = results.solarCollected[row][m] * e;
            g.destrat[m] = results.destratSavings[row][m] * e;
            g.insulation[m] = results.insulationSavings[row][m] * e;
            g.total[m] = results.totalSavings[row][m] * e;
        }
        // The maximum runs over all twelve months, selected or not; without results every total
        // stays 0 and the axis becomes 1 by quarters.
        if (m == 0 || g.total[m] > largest) largest = g.total[m];
    }
    const CGraphAxis axis = SavingsGraphAxis(largest);
    g.axisTop = axis.top;
    g.gridStep = axis.step;
    g.unit = ResultsUnitLabel(EResultsUnit::Energy, ctx.units);
    g.title = "Monthly Energy Savings, " + (row == 0 ? std::string("All Walls") : "Wall " + std::to_string(row)) +
              " (" + g.unit + ")";
    // Counted in steps, so a quarter step never drifts onto the top.
    const bool quarters = g.axisTop <= 1.0;
    // Lines go from 0 up to but not including the top: top 40 with step 5 gives 8 lines, 0 to 35;
    // top 1 gives 0, 0.25, 0.5 and 0.75.
    const int lines = static_cast<int>(std::lround(g.axisTop / g.gridStep));
    for (int i = 0; i < lines; ++i) {
        const double v = i * g.gridStep;
        g.gridValues.push_back(v);
        g.gridLabels.push_back(quarters ? FormatReal("%.2f", v) : std::to_string(static_cast<int>(std::lround(v))));
    }
    return g;
}
