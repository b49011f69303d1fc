/*
 * Fills a project so that each stored field holds a value unlike its default and unlike the other
 * fields, for tests that write a project and read it back. Three small generators share one
 * counter, so each draw is a new number and swapping two fields changes the bytes. The economics
 * use a second counter so their values stay small enough for their fields' ranges. The derived
 * hourly tables of each wall are rebuilt from that wall's schedule, so the filled project is
 * consistent as well as distinct.
 */
#pragma once
// Test helpers: a project whose every stored field holds a value unlike its default, so a round
// trip that drops or swaps a field shows up.

#include <cstring>
#include <string>

#include "project/doc.h"

// The order of the calls fixes every value, so reordering the assignments changes the fixture.
inline void FillEveryStoredField(CHalvo98Doc& d) {
    int k = 1;
    // i, f and g all advance k: with k = 1, g() gives 0.1 + 1.0625 = 1.1625, then i() gives 1002,
    // then f() gives 0.5 + 3 x 1.25 = 4.25. The f values are multiples of 0.25, so they are exact
    // in a float.
    auto i = [&k]() { return static_cast<std::int32_t>(1000 + k++); };
    auto f = [&k]() { return 0.5f + static_cast<float>(k++) * 1.25f; };
    auto g = [&k]() { return 0.1 + static_cast<double>(k++) * 1.0625; };
    d.applicationType = 2;
    d.unitsFlag = 0;
    d.currency = 2;
    d.wallPresent[0] = d.wallPresent[1] = d.wallPresent[2] = 1;
    d.wallPresent[3] = 0;
    CLocationData& l = d.location;
    l.weatherFile = "\\Weather\\Canada\\Toronto.wsw";
    l.stationCode = 7;
    l.stationName = "TORONTO INTL A";
    // Three bytes copy "ON" and its terminator into the three-byte field.
    std::memcpy(l.regionCode, "ON", 3);
    // Seven characters plus the terminator fill the eight bytes exactly.
    std::memcpy(l.latitudeText, "N 43 40", 8);
    // Eight characters, three written zeros and the literal's own terminator make the field's
    // twelve bytes.
    std::memcpy(l.longitudeText, "W  79 38\0\0\0", 12);
    l.elevation = 173.0f;
    // Only this weather value is stored in a project file, so only it is set.
    l.dryBulb[0][0] = -6.5f;
    for (int c = 0; c < C_ClientData::kFieldCount; ++c) d.client.Field(c) = "client field " + std::to_string(c);
    for (int w = 0; w < kWallCount; ++w) {
        d.schedules[w].AssignSchedule(w + 1);
        CAirSystem& a = d.airSystems[w];
        a.outsideAirPercent = g();
        // The schedule id is w + 1 rather than a draw, so it matches the schedule assigned above.
        a.motorEfficiencyClass = i(); a.fanEfficiencyClass = i(); a.heatingFuel = i(); a.scheduleId = w + 1;
        a.exhaustFanLocation = i(); a.reservedA = i(); a.numberOfFans = i(); a.flowStraightener = i();
        a.taperedInlet = i(); a.reservedB = i(); a.reservedC = i();
        a.ductLength = f(); a.ductDiameter = f(); a.minSupplyTemp = f(); a.maxUsefulSupplyTemp = f();
        a.designFlow = f(); a.heatingEfficiency = f(); a.indoorTemp = f(); a.roofRValue = f();
        a.ceilingTemp = f(); a.exhaustFlow = f(); a.wallRValue = f(); a.porosityCopy = f();
        a.ductPressureDrop = f();
        // Done after AssignSchedule, so the derived tables belong to the wall's schedule.
        d.schedules[w].Convert2BOOLs(a.halfMonthOperation, a.hourlyOperation);
        CCollectorSpec& c = d.collectors[w];
        c.reservedD = i(); c.reservedE = i(); c.reservedCost1 = i(); c.reservedCost2 = f();
        c.reservedCost3 = f(); c.reservedCost4 = f(); c.windFactor = f();
        c.reservedCostB1 = i(); c.reservedCostB2 = f(); c.reservedCostB3 = i(); c.reservedCostB4 = i();
        c.reservedCostB5 = f(); c.reservedCostB6 = f(); c.reservedCostB7 = f(); c.reservedCostB8 = i();
        c.reservedCostB9 = f(); c.reservedCostB10 = f(); c.reservedCostB11 = i();
        c.numberOfBypassDampers = i(); c.canopyDepth = f(); c.porosity = f(); c.reservedF = i();
        c.pictureCode = i(); c.damperWidth = f(); c.damperHeight = f(); c.canopyHeight = f();
        c.reservedG = f(); c.bypassTemp = f(); c.bypassType = i(); c.collectorWidth = f();
        c.collectorHeight = f(); c.slope = f(); c.azimuth = f(); c.plenumDepth = f(); c.canopyType = i();
        c.collectorType = i(); c.testFrTauAlpha = f(); c.testFrUL = f(); c.testFlow = f(); c.testArea = f();
        c.testDataKind = i(); c.useTestData = i();
    }
    // The economics count on their own, so that every value stays within its field's range
    // (rates within -100..100 %), each still unlike its default.
    int m = 1;
    // Gives 0.6, 1.1, 1.6, ..., in steps of 0.5.
    auto g2 = [&m]() { return 0.1 + static_cast<double>(m++) * 0.5; };
    CEconomicInputs& e = d.economics;
    for (double& r : e.reserved) r = g2();
    e.projectLife = g2(); e.inflation = g2(); e.discountRate = g2(); e.debtRatio = g2();
    e.debtInterestRate = g2(); e.depreciationRate = g2(); e.debtTerm = g2(); e.grant = g2();
    e.corporateTaxRate = g2(); e.fuelCostClassShown = 3;
    for (double& p : e.fuelPrice) p = g2();
    e.fuelEscalationRate = g2(); e.tax1Rate = g2(); e.tax2Rate = g2(); e.fuelTax1Flag = 0; e.fuelTax2Flag = 0;
    std::strcpy(e.tax1Name, "HSTX");
    std::strcpy(e.tax2Name, "Q");
    for (CEconQtyItem* q : {&e.collector, &e.ducting, &e.bypassDamper, &e.fans, &e.creditWallCladding,
                            &e.creditMakeupAir, &e.creditFreight, &e.creditInstallation}) {
        // The tax-2 flags still draw from the wall counter k, which continues after the four
        // walls.
        q->tax1Flag = 0; q->tax2Flag = i(); q->quantity = g2(); q->unitCost = g2(); q->amount = g2();
    }
    for (CEconLumpItem* q : {&e.collectorInstallation, &e.freight, &e.mechInstallation}) {
        q->tax1Flag = 0; q->tax2Flag = i(); q->cost = g2(); q->amount = g2();
    }
    for (CEconPercentItem* q : {&e.overheadProfit, &e.engineering, &e.creditOverheadProfit, &e.creditEngineering}) {
        q->tax1Flag = 0; q->tax2Flag = i(); q->percent = g2(); q->lumpSum = g2(); q->amount = g2(); q->lumpSumFlag = 1;
    }
    e.ductingUnitIndex = 2;
    e.creditMakeupAirUnitIndex = 1;
    for (int c = 0; c < C_Doc4Dealer::kFieldCount; ++c) d.dealer.Field(c) = "dealer " + std::to_string(c);
}
