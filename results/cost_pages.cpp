/*
 * Builds what the cost sheet's Costs and Credits pages show for each row, and writes the
 * recomputed amounts back into the economic record. Each row's quantity and unit cost get one
 * dialog unit figure, applied in opposite directions. CostWallsOf collects the per-wall counts
 * from the document. CostPageOf runs CapitalCostTotal on a copy of the inputs and fills its rows
 * with the same row functions, so the page total and the capital cost agree. RecomputeCostAmounts
 * builds both pages and copies their quantities and amounts into the caller's record.
 */
#include "results/cost_pages.h"

#include "results/pages.h"

namespace {

// The dialogs' figures of the unit table are the cost pages' (10.7639, 3.281, 2.205, 2.1186).
CUnitDisplay Figure(EUnitKind kind, EUnitSystem units) {
    return UnitDisplay(kind, EUnitPlace::Dialog, units == EUnitSystem::IP);
}

// A quantity shown in `quantity`, and its unit cost per that unit: the same figure as a divisor.
CCostRowDisplay PerUnit(const CUnitDisplay& quantity) {
    // Swapping scale and divisor makes a row's amount the same in both unit systems. For example,
    // with a quantity figure of scale 10.7639 and divisor 1, 2 m² shows as 21.5278 and a unit cost
    // of 100 per m² shows as 100 / 10.7639 ≈ 9.29. Their product is still 200.
    CCostRowDisplay d;
    d.quantity = quantity;
    d.unitCost.scale = quantity.divisor;
    d.unitCost.divisor = quantity.scale;
    return d;
}

CUnitDisplay Plain() { return {}; }

}  // namespace

std::string DuctingUnitText(int unitIndex, EUnitSystem units) {
    static const char* const kSI[kDuctingUnits] = {"m", "kg", "L/s"};
    static const char* const kIP[kDuctingUnits] = {"ft", "lb", "cfm"};
    // An index outside 0..2 gives an empty text, so the fixed arrays are never read past their
    // ends.
    if (unitIndex < 0 || unitIndex >= kDuctingUnits) return "";
    return units == EUnitSystem::IP ? kIP[unitIndex] : kSI[unitIndex];
}

std::string MakeupAirUnitText(EUnitSystem units) {
    return units == EUnitSystem::IP ? "cfm" : "L/s";
}

CCostRowDisplay CostRowDisplay(ECostRow row, int ductingUnit, EUnitSystem units) {
    switch (row) {
    case ECostRow::Collector: return PerUnit(Figure(EUnitKind::Area, units));
    case ECostRow::Ducting: {
        // An index outside the list (an old file) shows as stored.
        static const EUnitKind kKinds[kDuctingUnits] = {EUnitKind::Length, EUnitKind::Mass,
                                                        EUnitKind::Flow};
        if (ductingUnit < 0 || ductingUnit >= kDuctingUnits) return PerUnit(Plain());
        return PerUnit(Figure(kKinds[ductingUnit], units));
    }
    // Covers the installation, damper, fan, freight and percentage rows, which are shown as stored
    // in both unit systems.
    default: return PerUnit(Plain());
    }
}

CCostRowDisplay CreditRowDisplay(ECreditRow row, EUnitSystem units) {
    switch (row) {
    case ECreditRow::WallCladding: return PerUnit(Figure(EUnitKind::Area, units));
    case ECreditRow::MakeupAir: return PerUnit(Figure(EUnitKind::Flow, units));
    // The credit freight, installation and percentage rows are shown as stored.
    default: return PerUnit(Plain());
    }
}

CCostWalls CostWallsOf(const CHalvo98Doc& doc) {
    CCostWalls c;
    const CResultsContext rctx = ResultsContextOf(doc);
    for (int w = 0; w < kWallCount; ++w) {
        CWallCostInputs& in = c.walls[w];
        // Only a stored flag of exactly 1 counts as present; any other value leaves the wall out
        // of the cost.
        in.present = doc.wallPresent[w] == 1;
        in.collectorArea = rctx.wallArea[w];
        in.bypassType = doc.collectors[w].bypassType;
        in.bypassDampers = doc.collectors[w].numberOfBypassDampers;
        in.fans = doc.airSystems[w].numberOfFans;
    }
    return c;
}

namespace {

CCostPageRow QtyRow(const CEconomicInputs& e, const CEconQtyItem& item, double quantity) {
    return {quantity, item.unitCost, QtyItemCost(e, item, quantity)};
}

CCostPageRow LumpRow(const CEconomicInputs& e, const CEconLumpItem& item) {
    // A lump sum has no quantity, so 0 is shown there, and its cost takes the unit cost column.
    return {0.0, item.cost, LumpItemCost(e, item)};
}

// The base field shows the lump sum in lump-sum mode and the subtotal in % mode.
CCostPageRow PercentRow(const CEconomicInputs& e, const CEconPercentItem& item, double subtotal) {
    return {item.percent, item.lumpSumFlag ? item.lumpSum : subtotal,
            PercentItemCost(e, item, subtotal)};
}

}  // namespace

CCostPage CostPageOf(const CEconomicInputs& econ, const CCostWalls& walls) {
    // CapitalCostTotal writes wall quantities into the record it is given, so it works on a copy
    // and the caller's econ is left unchanged.
    CEconomicInputs e = econ;
    const CCapitalCost capital = CapitalCostTotal(e, walls.walls);
    CCostPage p;
    auto row = [&p](ECostRow r) -> CCostPageRow& { return p.rows[static_cast<int>(r)]; };
    // The collector, damper and fan quantities come from the present walls' totals rather than the
    // stored quantities. Ducting keeps its typed quantity.
    row(ECostRow::Collector) = QtyRow(e, e.collector, capital.collectorArea);
    row(ECostRow::CollectorInstallation) = LumpRow(e, e.collectorInstallation);
    row(ECostRow::Ducting) = QtyRow(e, e.ducting, e.ducting.quantity);
    row(ECostRow::BypassDamper) = QtyRow(e, e.bypassDamper, capital.bypassDampers);
    row(ECostRow::Fans) = QtyRow(e, e.fans, capital.fans);
    row(ECostRow::Freight) = LumpRow(e, e.freight);
    row(ECostRow::MechInstallation) = LumpRow(e, e.mechInstallation);
    row(ECostRow::OverheadProfit) = PercentRow(e, e.overheadProfit, capital.subtotal);
    row(ECostRow::Engineering) = PercentRow(e, e.engineering, capital.subtotal);
    p.subtotal = capital.subtotal;
    // The sum of the amounts above, added in the capital cost's order.
    p.total = RoundCents(capital.total);
    return p;
}

CCreditPage CreditPageOf(const CEconomicInputs& e) {
    CCreditPage p;
    auto row = [&p](ECreditRow r) -> CCostPageRow& { return p.rows[static_cast<int>(r)]; };
    row(ECreditRow::WallCladding) = QtyRow(e, e.creditWallCladding, e.creditWallCladding.quantity);
    row(ECreditRow::MakeupAir) = QtyRow(e, e.creditMakeupAir, e.creditMakeupAir.quantity);
    row(ECreditRow::Freight) = QtyRow(e, e.creditFreight, e.creditFreight.quantity);
    row(ECreditRow::Installation) = QtyRow(e, e.creditInstallation, e.creditInstallation.quantity);
    // The subtotal uses the four rows' amounts after rounding to cents, so it must be formed
    // before the percentage rows read it. For example, 100.00 + 50.00 + 0 + 25.00 gives 175.00,
    // and 10 % of that with a tax factor of 1 gives 17.50.
    p.subtotal = row(ECreditRow::WallCladding).amount + row(ECreditRow::MakeupAir).amount +
                 row(ECreditRow::Freight).amount + row(ECreditRow::Installation).amount;
    row(ECreditRow::OverheadProfit) = PercentRow(e, e.creditOverheadProfit, p.subtotal);
    row(ECreditRow::Engineering) = PercentRow(e, e.creditEngineering, p.subtotal);
    // Added in the order CreditTotal adds the stored amounts.
    p.total =
        RoundCents(row(ECreditRow::WallCladding).amount + row(ECreditRow::MakeupAir).amount +
                   row(ECreditRow::Freight).amount + row(ECreditRow::Installation).amount +
                   row(ECreditRow::OverheadProfit).amount + row(ECreditRow::Engineering).amount);
    return p;
}

void RecomputeCostAmounts(CEconomicInputs& econ, const CCostWalls& walls) {
    // The page is built from a copy, so the writes below do not feed back into the costs they
    // copy.
    const CCostPage costs = CostPageOf(econ, walls);
    auto cost = [&costs](ECostRow r) { return costs.rows[static_cast<int>(r)].amount; };
    econ.collector.quantity = costs.rows[static_cast<int>(ECostRow::Collector)].quantity;
    econ.bypassDamper.quantity = costs.rows[static_cast<int>(ECostRow::BypassDamper)].quantity;
    econ.fans.quantity = costs.rows[static_cast<int>(ECostRow::Fans)].quantity;
    econ.collector.amount = cost(ECostRow::Collector);
    econ.collectorInstallation.amount = cost(ECostRow::CollectorInstallation);
    econ.ducting.amount = cost(ECostRow::Ducting);
    econ.bypassDamper.amount = cost(ECostRow::BypassDamper);
    econ.fans.amount = cost(ECostRow::Fans);
    econ.freight.amount = cost(ECostRow::Freight);
    econ.mechInstallation.amount = cost(ECostRow::MechInstallation);
    econ.overheadProfit.amount = cost(ECostRow::OverheadProfit);
    econ.engineering.amount = cost(ECostRow::Engineering);

    // The credit rows read only the credit items and the tax rates, so the cost amounts written
    // above do not change them.
    const CCreditPage credits = CreditPageOf(econ);
    auto credit = [&credits](ECreditRow r) { return credits.rows[static_cast<int>(r)].amount; };
    econ.creditWallCladding.amount = credit(ECreditRow::WallCladding);
    econ.creditMakeupAir.amount = credit(ECreditRow::MakeupAir);
    econ.creditFreight.amount = credit(ECreditRow::Freight);
    econ.creditInstallation.amount = credit(ECreditRow::Installation);
    econ.creditOverheadProfit.amount = credit(ECreditRow::OverheadProfit);
    econ.creditEngineering.amount = credit(ECreditRow::Engineering);
}

CUnitDisplay FuelPriceDisplay(int costClass, EUnitSystem units) {
    CUnitDisplay d;
    // In SI the default display is kept, so the stored price is shown unchanged.
    if (units == EUnitSystem::IP) d.scale = FuelPriceIPFactor(costClass);
    return d;
}
