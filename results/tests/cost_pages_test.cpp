#include <gtest/gtest.h>

#include <cmath>

#include "results/cost_pages.h"

namespace {

CCostWalls OneWall(double area, int bypassType, int dampers, int fans) {
    CCostWalls w;
    w.walls[0] = {true, area, bypassType, dampers, fans};
    return w;
}

// --- One row: Tax 1 8 % and Tax 2 7 % ------------------------------------------------------------
// Amounts by hand: q x c x f with f = 1 + (8 b1 + 7 b2) / 100, rounded half to even on cents; the
// .xx5 cases are ties (4.35 x 1.15 = 5.0025 is held as 5.00249999...: .4999 counts as a tie).
struct RowCase {
    double quantity, unitCost;
    int tax1, tax2;
    double amount;
};
const RowCase kRowCases[] = {
    {10.0, 1.0, 1, 1, 11.50},   // exact
    {1.0, 4.35, 1, 1, 5.00},    // 5.0025: a tie, 500 even: down
    {1.0, 4.37, 1, 1, 5.03},    // 5.0255: above the tie: up
    {3.0, 0.125, 0, 0, 0.38},   // 0.375: tie, 37 odd: up
    {5.0, 0.125, 0, 0, 0.62},   // 0.625: tie, 62 even: down
    {2.0, 1.0625, 1, 0, 2.30},  // 2.295: tie, 229 odd: up
    {1.0, 3.85, 0, 1, 4.12},    // 4.1195: plain round down
};

TEST(CostPages, RowAmountIsQuantityTimesUnitCostTimesTaxFactorInCents) {
    for (const RowCase& c : kRowCases) {
        CEconomicInputs e;  // Tax 1 8 %, Tax 2 7 %
        e.ducting = {c.tax1, c.tax2, c.quantity, c.unitCost, 0.0};
        const CCostPage page = CostPageOf(e, CCostWalls{});
        const double expected =
            RoundCents(c.quantity * c.unitCost * (1.0 + (8.0 * c.tax1 + 7.0 * c.tax2) / 100.0));
        EXPECT_DOUBLE_EQ(page.rows[int(ECostRow::Ducting)].amount, expected)
            << c.quantity << " x " << c.unitCost;
        EXPECT_NEAR(page.rows[int(ECostRow::Ducting)].amount, c.amount, 1e-9)
            << c.quantity << " x " << c.unitCost;
    }
}

// A 10 % row on a 1000.00 subtotal with f 1.15 is 115.00; a lump sum of 250 with f 1.08 is 270.00.
TEST(CostPages, PercentageRowsTakeTheSubtotalOrTheirLumpSum) {
    CEconomicInputs e;
    e.collector.unitCost = 0.0;
    e.freight = {0, 0, 1000.0, 0.0};
    e.overheadProfit = {1, 1, 10.0, 999.0, 0.0, 0};  // % mode: the lump sum is kept, not used
    e.engineering = {1, 0, 10.0, 250.0, 0.0, 1};     // lump sum, Tax 1 only
    const CCostPage page = CostPageOf(e, CCostWalls{});
    EXPECT_DOUBLE_EQ(page.subtotal, 1000.0);
    const CCostPageRow& op = page.rows[int(ECostRow::OverheadProfit)];
    const CCostPageRow& eng = page.rows[int(ECostRow::Engineering)];
    EXPECT_DOUBLE_EQ(op.amount, 115.0);
    EXPECT_DOUBLE_EQ(op.unitCost, 1000.0);  // the base field shows the subtotal
    EXPECT_DOUBLE_EQ(eng.amount, 270.0);
    EXPECT_DOUBLE_EQ(eng.unitCost, 250.0);  // ... or the lump sum
    EXPECT_DOUBLE_EQ(page.total, 1385.0);

    // The credit rows do the same on the four rows above them.
    e.creditFreight = {0, 0, 1.0, 1000.0, 0.0};
    e.creditOverheadProfit = e.overheadProfit;
    e.creditEngineering = e.engineering;
    const CCreditPage credits = CreditPageOf(e);
    EXPECT_DOUBLE_EQ(credits.subtotal, 1000.0);
    EXPECT_DOUBLE_EQ(credits.rows[int(ECreditRow::OverheadProfit)].amount, 115.0);
    EXPECT_DOUBLE_EQ(credits.rows[int(ECreditRow::Engineering)].amount, 270.0);
    EXPECT_DOUBLE_EQ(credits.total, 1385.0);
}

// Over both modes of both percentage rows, every tax box combination and walls with and without a
// bypass, the page's total is the capital cost of the financial results, and after the amounts are
// recomputed the credit total is the page's.
TEST(CostPages, TotalsAreTheCapitalCostAndTheCreditTotal) {
    CCostWalls walls;
    walls.walls[0] = {true, 123.456, 1, 3, 2};
    walls.walls[1] = {true, 17.5, 0, 4, 1};   // no bypass: its dampers are not counted
    walls.walls[2] = {false, 99.0, 1, 9, 9};  // not present
    for (int modes = 0; modes < 4; ++modes) {
        for (int boxes = 0; boxes < 4; ++boxes) {
            SCOPED_TRACE(testing::Message() << "modes " << modes << " boxes " << boxes);
            CEconomicInputs e;
            e.tax1Rate = 8.5;
            e.tax2Rate = 7.25;
            const int t1 = boxes & 1, t2 = (boxes >> 1) & 1;
            e.collector = {t1, t2, 0.0, 71.37, 0.0};
            e.collectorInstallation = {t2, t1, 1234.565, 0.0};
            e.ducting = {t1, t2, 33.3, 12.345, 0.0};
            e.bypassDamper = {t1, t2, 0.0, 250.005, 0.0};
            e.fans = {t2, t1, 0.0, 1999.99, 0.0};
            e.freight = {t1, t2, 333.335, 0.0};
            e.mechInstallation = {t1, t2, 777.775, 0.0};
            e.overheadProfit = {t1, t2, 12.5, 1500.005, 0.0, modes & 1};
            e.engineering = {t2, t1, 7.75, 2500.125, 0.0, (modes >> 1) & 1};
            e.creditWallCladding = {t1, t2, 140.0, 35.555, 0.0};
            e.creditMakeupAir = {t2, t1, 2500.0, 1.235, 0.0};
            e.creditFreight = {t1, t2, 1.0, 120.125, 0.0};
            e.creditInstallation = {t1, t2, 2.0, 80.005, 0.0};
            e.creditOverheadProfit = {t1, t2, 11.0, 400.0, 0.0, modes & 1};
            e.creditEngineering = {t2, t1, 6.5, 300.0, 0.0, (modes >> 1) & 1};

            const CCostPage costs = CostPageOf(e, walls);
            CEconomicInputs k = e;
            EXPECT_EQ(costs.total, RoundCents(CapitalCostTotal(k, walls.walls).total));
            EXPECT_DOUBLE_EQ(costs.rows[int(ECostRow::Collector)].quantity, 123.456 + 17.5);
            EXPECT_DOUBLE_EQ(costs.rows[int(ECostRow::BypassDamper)].quantity, 3.0);
            EXPECT_DOUBLE_EQ(costs.rows[int(ECostRow::Fans)].quantity, 3.0);

            RecomputeCostAmounts(e, walls);
            EXPECT_EQ(CreditPageOf(e).total, RoundCents(CreditTotal(e)));
            EXPECT_DOUBLE_EQ(e.collector.quantity, 123.456 + 17.5);
            EXPECT_DOUBLE_EQ(e.bypassDamper.quantity, 3.0);
            EXPECT_DOUBLE_EQ(e.engineering.amount, costs.rows[int(ECostRow::Engineering)].amount);
            double sum = 0.0;
            for (const CCostPageRow& r : costs.rows) sum += r.amount;
            EXPECT_EQ(costs.total, RoundCents(sum));
        }
    }
}

// Stored amounts from rates that were never stored are replaced from the record.
TEST(CostPages, RecomputeReplacesStaleAmounts) {
    CEconomicInputs e;
    e.creditWallCladding = {1, 1, 10.0, 10.0, 999.0};
    e.collector.amount = 12345.0;
    RecomputeCostAmounts(e, OneWall(2.0, 0, 5, 1));
    EXPECT_DOUBLE_EQ(e.creditWallCladding.amount, 115.0);
    EXPECT_DOUBLE_EQ(e.collector.amount, 161.0);  // 2 m2 x 70 x 1.15
    EXPECT_DOUBLE_EQ(e.bypassDamper.quantity, 0.0);
    EXPECT_DOUBLE_EQ(e.fans.quantity, 1.0);
}

// --- IP display and store ------------------------------------------------------------------------
// Shown = stored x scale / divisor; a typed value goes back as shown x divisor / scale, so a
// quantity typed in ft is stored / 3.281 and its unit cost per ft x 3.281 (the figures of the
// pages). SI shows everything as stored.
struct DisplayCase {
    const char* what;
    CCostRowDisplay display;
    double quantityFigure;  // IP units per SI unit
    const char* ipUnit;
};

TEST(CostPages, IPRowsConvertQuantitiesAndUnitCostsByThePagesFigures) {
    const EUnitSystem ip = EUnitSystem::IP;
    const DisplayCase cases[] = {
        {"collector", CostRowDisplay(ECostRow::Collector, 0, ip), 10.7639, "ft²"},
        {"ducting ft", CostRowDisplay(ECostRow::Ducting, 0, ip), 3.281, "ft"},
        {"ducting lb", CostRowDisplay(ECostRow::Ducting, 1, ip), 2.205, "lb"},
        {"ducting cfm", CostRowDisplay(ECostRow::Ducting, 2, ip), 2.1186, "cfm"},
        {"cladding", CreditRowDisplay(ECreditRow::WallCladding, ip), 10.7639, "ft²"},
        {"makeup air", CreditRowDisplay(ECreditRow::MakeupAir, ip), 2.1186, "cfm"},
        {"freight", CostRowDisplay(ECostRow::Freight, 0, ip), 1.0, ""},
        {"fans", CostRowDisplay(ECostRow::Fans, 0, ip), 1.0, ""},
        {"credit installation", CreditRowDisplay(ECreditRow::Installation, ip), 1.0, ""},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(ToDisplay(10.0, c.display.quantity), 10.0 * c.quantityFigure);
        EXPECT_DOUBLE_EQ(ToDisplay(10.0, c.display.unitCost), 10.0 / c.quantityFigure);
        // Typed: 100 units, 2.50 per unit.
        EXPECT_DOUBLE_EQ(FromDisplay(100.0, c.display.quantity), 100.0 / c.quantityFigure);
        EXPECT_DOUBLE_EQ(FromDisplay(2.5, c.display.unitCost), 2.5 * c.quantityFigure);
        // The amount is the same in both systems.
        const double q = 12.34, u = 56.78;
        const double shownAmount =
            ToDisplay(q, c.display.quantity) * ToDisplay(u, c.display.unitCost);
        EXPECT_NEAR(RoundCents(shownAmount), RoundCents(q * u), 1e-9);
    }
    const int units[] = {0, 1, 2};
    for (int u : units) {
        const CCostRowDisplay si = CostRowDisplay(ECostRow::Ducting, u, EUnitSystem::SI);
        EXPECT_EQ(ToDisplay(1.2345, si.quantity), 1.2345);
        EXPECT_EQ(ToDisplay(1.2345, si.unitCost), 1.2345);
    }
    EXPECT_EQ(
        ToDisplay(1.2345, CreditRowDisplay(ECreditRow::WallCladding, EUnitSystem::SI).quantity),
        1.2345);
    EXPECT_EQ(DuctingUnitText(0, ip), "ft");
    EXPECT_EQ(DuctingUnitText(2, EUnitSystem::SI), "L/s");
    EXPECT_EQ(MakeupAirUnitText(ip), "cfm");
}

// A natural gas price of 0.30 per m3 shows 0.85 per therm; 1.00 per therm is stored per m3.
TEST(CostPages, FuelPriceShownPerIPUnit) {
    EXPECT_NEAR(ToDisplay(0.30, FuelPriceDisplay(0, EUnitSystem::IP)), 0.8495, 1e-4);
    EXPECT_EQ(FromDisplay(1.0, FuelPriceDisplay(0, EUnitSystem::IP)), 1.0 / 2.8316819907857065);
    EXPECT_EQ(ToDisplay(0.30, FuelPriceDisplay(0, EUnitSystem::SI)), 0.30);
    EXPECT_EQ(ToDisplay(0.12, FuelPriceDisplay(1, EUnitSystem::IP)), 0.12);
}

}  // namespace
