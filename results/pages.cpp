/*
 * Adapts the monthly page, the financial page and the savings graph to a loaded project document.
 * ResultsContextOf gathers the validity flag, application type, units, wall count and collector
 * areas that each builder needs. The overloads taking an EResultsShown add the out-of-date case,
 * in which the tables still hold an earlier run. In that case the monthly rows and the graph are
 * rebuilt as if that run were current and then flagged outOfDate.
 */
#include "results/pages.h"

#include "maker/cp1252.h"

CResultsContext ResultsContextOf(const CHalvo98Doc& doc) {
    CResultsContext ctx;
    ctx.resultsValid = doc.resultsValid != 0;
    ctx.applicationType = doc.applicationType;
    ctx.units = UnitSystemFromFlag(doc.unitsFlag);
    ctx.wallCount = doc.WallCount();
    for (int w = 0; w < kWallCount; ++w) {
        // Single-precision product, as the collector record holds width and height.
        const float area = doc.collectors[w].collectorWidth * doc.collectors[w].collectorHeight;
        ctx.wallArea[w] = area;
    }
    return ctx;
}

CMonthlyPage RefreshMonthlyResults(CHalvo98Doc& doc, int& selectedRow, const CMonthSelection& sel) {
    return RefreshMonthlyResults(doc.results, ResultsContextOf(doc), selectedRow, sel);
}

CAnnualResults UpdateAnnualResults(CHalvo98Doc& doc, int row, const CMonthSelection& sel) {
    return UpdateAnnualResults(doc.results, ResultsContextOf(doc), row, sel);
}

namespace {

// Reads a fixed-size text field up to its first NUL or, when the field is full, all n bytes, so an
// unterminated field is not read past its end.
std::string FixedText(const char* bytes, std::size_t n) {
    std::size_t len = 0;
    while (len < n && bytes[len] != '\0') ++len;
    return std::string(bytes, len);
}

}  // namespace

CFinancialResults RefreshFinancialResults(CHalvo98Doc& doc, const CMonthSelection& sel) {
    return RefreshFinancialResults(doc, ResultsContextOf(doc), doc.results, doc.economics, sel);
}

// Each present wall's annual savings come from UpdateAnnualResults for row w + 1, which also
// writes the selected-month sums into column 12 of that wall's row in `results`; absent walls, and
// every wall without valid results, leave annualSavingsGJ at its default.
CFinancialResults RefreshFinancialResults(const CHalvo98Doc& doc, const CResultsContext& rctx,
                                          CProjectResults& results, CEconomicInputs& econ,
                                          const CMonthSelection& sel) {
    CFinancialContext ctx;
    ctx.resultsValid = rctx.resultsValid;
    ctx.applicationType = doc.applicationType;
    ctx.units = rctx.units;
    ctx.currency = CurrencySymbol(doc.currency);
    ctx.city = CP1252_ToUtf8(doc.location.stationName);  // the records hold UTF-8
    ctx.latitudeText = FixedText(doc.location.latitudeText, sizeof doc.location.latitudeText);
    ctx.longitudeText = FixedText(doc.location.longitudeText, sizeof doc.location.longitudeText);
    for (int w = 0; w < kWallCount; ++w) {
        CWallFinancialInputs& in = ctx.walls[w];
        in.present = doc.wallPresent[w] == 1;
        in.fuelType = doc.airSystems[w].heatingFuel;
        in.heatingEfficiency = doc.airSystems[w].heatingEfficiency;
        in.collectorArea = rctx.wallArea[w];
        in.bypassType = doc.collectors[w].bypassType;
        in.bypassDampers = doc.collectors[w].numberOfBypassDampers;
        in.fans = doc.airSystems[w].numberOfFans;
        if (in.present && rctx.resultsValid)
            in.annualSavingsGJ = UpdateAnnualResults(results, rctx, w + 1, sel).totalSavingsGJ;
    }
    return ComputeFinancialResults(econ, ctx);
}

// Current whenever the document's results are valid; otherwise out of date when ranInWindow is
// set, and none when it is not.
EResultsShown ResultsShownOf(const CHalvo98Doc& doc, bool ranInWindow) {
    if (doc.resultsValid != 0) return EResultsShown::kCurrent;
    return ranInWindow ? EResultsShown::kOutOfDate : EResultsShown::kNone;
}

namespace {

// The context of the run the tables still hold, as if it were current.
CResultsContext EarlierRun(const CHalvo98Doc& doc) {
    CResultsContext ctx = ResultsContextOf(doc);
    ctx.resultsValid = true;
    return ctx;
}

}  // namespace

CMonthlyPage RefreshMonthlyResults(CHalvo98Doc& doc, int& selectedRow, const CMonthSelection& sel,
                                   EResultsShown shown) {
    CMonthlyPage page = RefreshMonthlyResults(doc, selectedRow, sel);
    // The month rows are replaced only when the earlier run is asked for and the normal build
    // found no valid results; the annual block stays the "N/A" one from that first build.
    if (shown != EResultsShown::kOutOfDate || page.hasResults) return page;
    // A copy: forming the rows writes the selected-month sums, which belong to valid results only.
    CProjectResults earlier = doc.results;
    int row = page.row;
    page.months = RefreshMonthlyResults(earlier, EarlierRun(doc), row, sel).months;
    page.outOfDate = true;
    return page;
}

CFinancialResults RefreshFinancialResults(CHalvo98Doc& doc, const CMonthSelection& sel,
                                          EResultsShown shown) {
    CFinancialResults f = RefreshFinancialResults(doc, sel);
    // The financial figures are not recomputed from the earlier run; only the flag is set, and
    // only when the normal build had no results.
    f.outOfDate = shown == EResultsShown::kOutOfDate && !f.hasResults;
    return f;
}

CSavingsGraph BuildSavingsGraph(const CHalvo98Doc& doc, int row, const CMonthSelection& sel,
                                EResultsShown shown) {
    if (shown != EResultsShown::kOutOfDate || doc.resultsValid != 0)
        return BuildSavingsGraph(doc.results, ResultsContextOf(doc), row, sel);
    // BuildSavingsGraph takes the tables as const and writes no sums, so unlike the monthly page
    // no copy is needed.
    CSavingsGraph g = BuildSavingsGraph(doc.results, EarlierRun(doc), row, sel);
    g.outOfDate = true;
    return g;
}
