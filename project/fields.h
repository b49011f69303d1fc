#pragma once
// The stored fields of a project, listed once: every field of the project file with its key, its
// storage, its kind of quantity and the limits the dialogs take it within. The JSON printer and
// reader walk this list (ProjectFields) with visitors of their own, so the two can never disagree;
// everything else reads it as a table (FindProjectField), so a dialog, a study or a check asks the
// list rather than keeping one.
//
// Key paths are the keys of the project document joined by ".", with "[]" after the name of a list
// for any of its elements: "applicationType", "location.elevation", "walls[].collector.azimuth",
// "economics.fuelPrice[]", "walls[].schedule.hours[]". A key may also name the element by its index
// ("walls[2].collector.azimuth"); an index past the end of the list names nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maker/file.h"
#include "project/doc.h"
#include "project/units.h"

// How a field is stored and entered.
enum class EFieldType : std::uint8_t {
    Group,      // an object of fields, or a list of them ("walls[]")
    Info,       // describes the document ("format", "formatVersion", "fileVersion"); never applied
    Position,   // the number of a list's element, from 1 ("walls[].wall"); never applied
    Text,       // stored bytes (Windows-1252), at most byteLimit of them
    Bytes,      // exactly byteLimit raw bytes; a shorter text is padded with zero bytes
    Integer,    // a whole number of `bits` bits
    ListIndex,  // a position 0..listSize-1 in a list the dialogs offer
    Flag,       // 0 or 1 (a check box)
    Real,       // a real of `bits` bits
    Digits,     // a text of byteLimit digits 0 or 1 (a schedule's half-months, an hour's weekdays)
};

// What the list says about a number beyond its storage. The entry limits are those the dialogs
// check: numbers as typed in the unit shown, which in SI display are the stored values.
struct CFieldTraits {
    EFieldType type = EFieldType::Integer;  // for whole numbers: Integer, ListIndex or Flag
    EUnitKind unit = EUnitKind::None;
    EUnitKind per = EUnitKind::None;  // Money: the quantity a price is per (None: an amount)
    // False where the unit follows a field that comes later in the document (the ducting row's unit
    // index), so a reader cannot check a unit given with the value.
    bool unitChecked = true;
    int listSize = 0;  // ListIndex
    bool hasRange = false;
    double min = 0.0, max = 0.0;
};

inline constexpr CFieldTraits FieldQty(EUnitKind unit) { return {EFieldType::Real, unit}; }
inline constexpr CFieldTraits FieldQty(EUnitKind unit, double min, double max) {
    return {EFieldType::Real, unit, EUnitKind::None, true, 0, true, min, max};
}
inline constexpr CFieldTraits FieldRange(double min, double max) {
    return {EFieldType::Integer, EUnitKind::None, EUnitKind::None, true, 0, true, min, max};
}
inline constexpr CFieldTraits FieldList(int size) {
    return {EFieldType::ListIndex, EUnitKind::None, EUnitKind::None, true, size, true, 0.0, size - 1.0};
}
inline constexpr CFieldTraits FieldFlag() {
    return {EFieldType::Flag, EUnitKind::None, EUnitKind::None, true, 0, true, 0.0, 1.0};
}
inline constexpr CFieldTraits FieldMoney(EUnitKind per = EUnitKind::None) {
    return {EFieldType::Real, EUnitKind::Money, per};
}
// What a project's economics can hold: amounts and prices within plus or minus a billion, quantities
// not negative and below a billion, rates and shares within -100..100 %. Beyond them the cash flow
// leaves the range of its arithmetic and its results stop being numbers.
inline constexpr double kEconAmountLimit = 1e9;
inline constexpr CFieldTraits FieldAmount(EUnitKind per = EUnitKind::None) {
    return {EFieldType::Real, EUnitKind::Money, per, true, 0, true, -kEconAmountLimit, kEconAmountLimit};
}
// The same traits, the unit following a later field.
inline constexpr CFieldTraits UnitFollows(CFieldTraits traits) {
    traits.unitChecked = false;
    return traits;
}

// One entry of the table.
struct CFieldInfo {
    std::string key;  // key path, "walls[].collector.azimuth"
    EFieldType type = EFieldType::Group;
    int bits = 0;                // Integer, ListIndex, Flag, Real: stored bits (16, 32 or 64)
    EUnitKind unit = EUnitKind::None;
    EUnitKind per = EUnitKind::None;  // Money: the quantity a price is per
    bool unitChecked = true;
    int listSize = 0;            // ListIndex: entries of the list
    bool hasRange = false;       // min..max: the dialogs' entry limits (see CFieldTraits)
    double min = 0.0, max = 0.0;
    std::size_t byteLimit = 0;   // Text: stored bytes at most; Bytes: stored bytes; Digits: digits
    int count = 0;               // a list ("walls[]", "economics.fuelPrice[]"): its elements
};

// Every entry, in the order of the document; groups and lists before what they hold.
const std::vector<CFieldInfo>& ProjectFieldTable();
// The entry of a key path (see the top of this file); null when the key names no field.
const CFieldInfo* FindProjectField(std::string_view keyPath);

// Checks every real of the project's economic inputs against its entry in the list: a number, and
// within the entry's limits where it has them. False with `error` naming the first that is not
// ("economics.grant: 1e+308 is outside -100 to 100"). The reserved reals, which nothing reads, are
// not checked.
bool CheckEconomicInputs(const CHalvo98Doc& doc, std::string& error);

// Units of the displaced fuel per cost class, as the prices are stored.
inline constexpr const char* kFuelPriceSiUnits[kEconFuelClasses] = {"m3", "kWh", "l", "l", "tonne", "tonne"};

// The ducting row's quantity kind for its unit index (0 m, 1 kg, 2 l/s); None for another index.
inline EUnitKind DuctingUnitKind(int index) {
    switch (index) {
    case 0: return EUnitKind::Length;
    case 1: return EUnitKind::Mass;
    case 2: return EUnitKind::Flow;
    default: return EUnitKind::None;
    }
}

// ---------------------------------------------------------------------------------------------
// The list itself. A visitor V has these members (k is the key within the enclosing object; `Doc`
// is CHalvo98Doc or const CHalvo98Doc, and the references follow its constness):
//   Info(k, const char* value)                 the document's format name
//   FormatVersion(k)                           the document's version
//   InfoInt(k, int value)                      a stored value shown for the reader (fileVersion)
//   Position(k, int number)                    the number of the element being visited, from 1
//   I16(k, int16_t&, traits), Int(k, int32_t&, traits), F32(k, float&, traits), F64(k, double&, traits)
//   F64Array(k, double*, n, traits, const char* const* per)  per: each element's price unit, or null
//   Text(k, std::string&, byteLimit), Text(k, char (&)[N]) (at most N - 1 bytes), Raw(k, char*, n)
//   ScheduleId(k, C_Schedule4Occ&, CAirSystem&)  the schedule's id (which brings its name and flags)
//   Digits(k, uint8_t*, n), DigitRows(k, uint8_t (&)[24][7])
//   Object(k, body()), Array(k, n, body(int index))

template <typename V, typename Item>
void QtyItemFields(V& v, Item& it, EUnitKind per, bool checked = true) {
    const auto follows = [checked](CFieldTraits s) { return checked ? s : UnitFollows(s); };
    v.Int("tax1Flag", it.tax1Flag, FieldFlag());
    v.Int("tax2Flag", it.tax2Flag, FieldFlag());
    v.F64("quantity", it.quantity, follows(FieldQty(per, 0, kEconAmountLimit)));
    v.F64("unitCost", it.unitCost, follows(FieldAmount(per)));
    v.F64("amount", it.amount, FieldAmount());
}
template <typename V, typename Item>
void LumpItemFields(V& v, Item& it) {
    v.Int("tax1Flag", it.tax1Flag, FieldFlag());
    v.Int("tax2Flag", it.tax2Flag, FieldFlag());
    v.F64("cost", it.cost, FieldAmount());
    v.F64("amount", it.amount, FieldAmount());
}
template <typename V, typename Item>
void PercentItemFields(V& v, Item& it) {
    v.Int("tax1Flag", it.tax1Flag, FieldFlag());
    v.Int("tax2Flag", it.tax2Flag, FieldFlag());
    v.F64("percent", it.percent, FieldQty(EUnitKind::Percent, -100, 100));
    v.F64("lumpSum", it.lumpSum, FieldAmount());
    v.F64("amount", it.amount, FieldAmount());
    v.Int("lumpSumFlag", it.lumpSumFlag, FieldFlag());
}

template <typename V, typename Doc>
void ProjectFields(V& v, Doc& d) {
    using K = EUnitKind;
    v.Info("format", "halvo-project");
    v.FormatVersion("formatVersion");
    v.InfoInt("fileVersion", d.fileVersion);
    v.I16("applicationType", d.applicationType, FieldRange(1, 3));
    v.Int("unitsFlag", d.unitsFlag, FieldFlag());
    v.Int("currency", d.currency, FieldList(3));
    v.Object("location", [&] {
        auto& l = d.location;
        v.Text("weatherFile", l.weatherFile, kWeatherFileBytes);
        v.I16("stationCode", l.stationCode, CFieldTraits{});
        v.Text("stationName", l.stationName, kStationNameBytes);
        v.Raw("regionCode", l.regionCode, kRegionCodeChars);
        v.Raw("latitudeText", l.latitudeText, kLatitudeTextChars);
        v.Raw("longitudeText", l.longitudeText, kLongitudeTextChars);
        v.F32("elevation", l.elevation, FieldQty(K::Length));
        v.F32("dryBulbDay1Hour0", l.dryBulb[0][0], FieldQty(K::Temperature));
    });
    v.Object("client", [&] {
        auto& c = d.client;
        v.Text("name", c.name, kFileMaxCStringBytes);
        v.Text("job", c.job, kFileMaxCStringBytes);
        v.Text("address1", c.address1, kFileMaxCStringBytes);
        v.Text("address2", c.address2, kFileMaxCStringBytes);
        v.Text("city", c.city, kFileMaxCStringBytes);
        v.Text("provinceState", c.provinceState, kFileMaxCStringBytes);
        v.Text("country", c.country, kFileMaxCStringBytes);
        v.Text("postalCode", c.postalCode, kFileMaxCStringBytes);
        v.Text("telephone", c.telephone, kFileMaxCStringBytes);
        v.Text("fax", c.fax, kFileMaxCStringBytes);
        v.Text("email", c.email, kFileMaxCStringBytes);
        v.Text("contact", c.contact, kFileMaxCStringBytes);
    });
    v.Array("walls", kWallCount, [&](int w) {
        v.Position("wall", w + 1);
        v.Int("present", d.wallPresent[w], FieldFlag());
        v.Object("schedule", [&] {
            auto& s = d.schedules[w];
            v.ScheduleId("id", s, d.airSystems[w]);
            v.Text("name", s.name, kFileMaxCStringBytes);
            v.Digits("halfMonths", s.halfMonth, kHalfMonths);
            v.DigitRows("hours", s.hours);
        });
        v.Object("airSystem", [&] {
            auto& a = d.airSystems[w];
            v.F64("outsideAirPercent", a.outsideAirPercent, FieldQty(K::Percent));
            v.Int("motorEfficiencyClass", a.motorEfficiencyClass, FieldList(3));
            v.Int("fanEfficiencyClass", a.fanEfficiencyClass, FieldList(3));
            v.Int("heatingFuel", a.heatingFuel, FieldList(9));
            v.Int("scheduleId", a.scheduleId, CFieldTraits{});
            v.Int("exhaustFanLocation", a.exhaustFanLocation, FieldList(3));
            v.Int("reservedA", a.reservedA, CFieldTraits{});
            v.Int("numberOfFans", a.numberOfFans, FieldRange(1, 25));
            v.Int("flowStraightener", a.flowStraightener, FieldFlag());
            v.Int("taperedInlet", a.taperedInlet, FieldFlag());
            v.Int("reservedB", a.reservedB, CFieldTraits{});
            v.Int("reservedC", a.reservedC, CFieldTraits{});
            v.F32("ductLength", a.ductLength, FieldQty(K::Length));
            v.F32("ductDiameter", a.ductDiameter, FieldQty(K::Length));
            v.F32("minSupplyTemp", a.minSupplyTemp, FieldQty(K::Temperature));
            v.F32("maxUsefulSupplyTemp", a.maxUsefulSupplyTemp, FieldQty(K::Temperature));
            v.F32("designFlow", a.designFlow, FieldQty(K::Flow));
            v.F32("heatingEfficiency", a.heatingEfficiency, FieldQty(K::Percent, 0, 100));
            v.F32("indoorTemp", a.indoorTemp, FieldQty(K::Temperature));
            v.F32("roofRValue", a.roofRValue, FieldQty(K::Resistance));
            v.F32("ceilingTemp", a.ceilingTemp, FieldQty(K::Temperature));
            v.F32("exhaustFlow", a.exhaustFlow, FieldQty(K::Flow));
            v.F32("wallRValue", a.wallRValue, FieldQty(K::Resistance));
            v.F32("porosityCopy", a.porosityCopy, FieldQty(K::None));
            v.F32("ductPressureDrop", a.ductPressureDrop, FieldQty(K::Pressure, 0, 9999));
        });
        v.Object("collector", [&] {
            auto& c = d.collectors[w];
            v.Int("collectorType", c.collectorType, FieldList(15));
            v.F32("collectorWidth", c.collectorWidth, FieldQty(K::Length, 0, 9999));
            v.F32("collectorHeight", c.collectorHeight, FieldQty(K::Length, 0, 9999));
            v.F32("slope", c.slope, FieldQty(K::Angle, 0, 90));
            v.F32("azimuth", c.azimuth, FieldQty(K::Angle, -180, 180));
            v.F32("plenumDepth", c.plenumDepth, FieldQty(K::SmallLength, 0, 9999));
            v.F32("porosity", c.porosity, FieldQty(K::None));
            v.F32("windFactor", c.windFactor, FieldQty(K::None));
            v.Int("canopyType", c.canopyType, FieldList(16));
            v.F32("canopyDepth", c.canopyDepth, FieldQty(K::Length, 0, 9999));
            v.F32("canopyHeight", c.canopyHeight, FieldQty(K::Length, 0, 9999));
            v.Int("bypassType", c.bypassType, FieldList(3));
            v.F32("bypassTemp", c.bypassTemp, FieldQty(K::Temperature, -9999, 9999));
            v.Int("numberOfBypassDampers", c.numberOfBypassDampers, CFieldTraits{});
            v.F32("damperWidth", c.damperWidth, FieldQty(K::Length));
            v.F32("damperHeight", c.damperHeight, FieldQty(K::Length));
            v.Int("useTestData", c.useTestData, FieldFlag());
            v.Int("testDataKind", c.testDataKind, FieldRange(5001, 5003));
            v.F32("testFrTauAlpha", c.testFrTauAlpha, FieldQty(K::None, 0, 1));
            v.F32("testFrUL", c.testFrUL, FieldQty(K::HeatLossCoefficient, 0, 9999));
            v.F32("testFlow", c.testFlow, FieldQty(K::Flow));
            v.F32("testArea", c.testArea, FieldQty(K::Area));
            v.Int("pictureCode", c.pictureCode, CFieldTraits{});
            v.Int("reservedD", c.reservedD, CFieldTraits{});
            v.Int("reservedE", c.reservedE, CFieldTraits{});
            v.Int("reservedF", c.reservedF, CFieldTraits{});
            v.F32("reservedG", c.reservedG, FieldQty(K::None));
            v.Int("reservedCost1", c.reservedCost1, CFieldTraits{});
            v.F32("reservedCost2", c.reservedCost2, FieldQty(K::None));
            v.F32("reservedCost3", c.reservedCost3, FieldQty(K::None));
            v.F32("reservedCost4", c.reservedCost4, FieldQty(K::None));
            v.Int("reservedCostB1", c.reservedCostB1, CFieldTraits{});
            v.F32("reservedCostB2", c.reservedCostB2, FieldQty(K::None));
            v.Int("reservedCostB3", c.reservedCostB3, CFieldTraits{});
            v.Int("reservedCostB4", c.reservedCostB4, CFieldTraits{});
            v.F32("reservedCostB5", c.reservedCostB5, FieldQty(K::None));
            v.F32("reservedCostB6", c.reservedCostB6, FieldQty(K::None));
            v.F32("reservedCostB7", c.reservedCostB7, FieldQty(K::None));
            v.Int("reservedCostB8", c.reservedCostB8, CFieldTraits{});
            v.F32("reservedCostB9", c.reservedCostB9, FieldQty(K::None));
            v.F32("reservedCostB10", c.reservedCostB10, FieldQty(K::None));
            v.Int("reservedCostB11", c.reservedCostB11, CFieldTraits{});
        });
    });
    // Money is in the project's currency; `currency` comes before the economics, so a reader
    // already knows it here.
    v.Object("economics", [&] {
        auto& e = d.economics;
        v.F64("projectLife", e.projectLife, FieldQty(K::Years, 0, 100));
        v.F64("inflation", e.inflation, FieldQty(K::PercentPerYear, -100, 100));
        v.F64("discountRate", e.discountRate, FieldQty(K::PercentPerYear, -100, 100));
        v.F64("debtRatio", e.debtRatio, FieldQty(K::Percent, 0, 100));
        v.F64("debtInterestRate", e.debtInterestRate, FieldQty(K::PercentPerYear, -100, 100));
        v.F64("depreciationRate", e.depreciationRate, FieldQty(K::PercentPerYear, -100, 100));
        v.F64("debtTerm", e.debtTerm, FieldQty(K::Years, 0, 100));
        v.F64("grant", e.grant, FieldQty(K::Percent, -100, 100));
        v.F64("corporateTaxRate", e.corporateTaxRate, FieldQty(K::Percent, -100, 100));
        v.Int("fuelCostClassShown", e.fuelCostClassShown, FieldList(kEconFuelClasses));
        v.F64Array("fuelPrice", e.fuelPrice, kEconFuelClasses, FieldAmount(), kFuelPriceSiUnits);
        v.F64("fuelEscalationRate", e.fuelEscalationRate, FieldQty(K::PercentPerYear, -100, 100));
        v.Text("tax1Name", e.tax1Name);
        v.F64("tax1Rate", e.tax1Rate, FieldQty(K::Percent, -100, 100));
        v.Text("tax2Name", e.tax2Name);
        v.F64("tax2Rate", e.tax2Rate, FieldQty(K::Percent, -100, 100));
        v.Int("fuelTax1Flag", e.fuelTax1Flag, FieldFlag());
        v.Int("fuelTax2Flag", e.fuelTax2Flag, FieldFlag());
        v.Object("collector", [&] { QtyItemFields(v, e.collector, K::Area); });
        v.Object("collectorInstallation", [&] { LumpItemFields(v, e.collectorInstallation); });
        // The ducting row's unit is chosen by the index that follows it.
        v.Object("ducting", [&] { QtyItemFields(v, e.ducting, DuctingUnitKind(e.ductingUnitIndex), false); });
        v.Int("ductingUnitIndex", e.ductingUnitIndex, FieldList(3));
        v.Object("bypassDamper", [&] { QtyItemFields(v, e.bypassDamper, K::None); });
        v.Object("fans", [&] { QtyItemFields(v, e.fans, K::None); });
        v.Object("freight", [&] { LumpItemFields(v, e.freight); });
        v.Object("mechInstallation", [&] { LumpItemFields(v, e.mechInstallation); });
        v.Object("overheadProfit", [&] { PercentItemFields(v, e.overheadProfit); });
        v.Object("engineering", [&] { PercentItemFields(v, e.engineering); });
        v.Object("creditWallCladding", [&] { QtyItemFields(v, e.creditWallCladding, K::Area); });
        v.Object("creditMakeupAir", [&] { QtyItemFields(v, e.creditMakeupAir, K::Flow); });
        v.Int("creditMakeupAirUnitIndex", e.creditMakeupAirUnitIndex, FieldList(1));
        v.Object("creditFreight", [&] { QtyItemFields(v, e.creditFreight, K::None); });
        v.Object("creditInstallation", [&] { QtyItemFields(v, e.creditInstallation, K::None); });
        v.Object("creditOverheadProfit", [&] { PercentItemFields(v, e.creditOverheadProfit); });
        v.Object("creditEngineering", [&] { PercentItemFields(v, e.creditEngineering); });
        v.F64Array("reserved", e.reserved, 3, FieldQty(K::None), nullptr);
    });
    v.Object("dealer", [&] {
        auto& r = d.dealer;
        v.Text("address", r.address, kFileMaxCStringBytes);
        v.Text("city", r.city, kFileMaxCStringBytes);
        v.Text("company", r.company, kFileMaxCStringBytes);
        v.Text("country", r.country, kFileMaxCStringBytes);
        v.Text("email", r.email, kFileMaxCStringBytes);
        v.Text("fax", r.fax, kFileMaxCStringBytes);
        v.Text("name", r.name, kFileMaxCStringBytes);
        v.Text("postalCode", r.postalCode, kFileMaxCStringBytes);
        v.Text("provinceState", r.provinceState, kFileMaxCStringBytes);
        v.Text("telephone", r.telephone, kFileMaxCStringBytes);
        v.Text("webSite", r.webSite, kFileMaxCStringBytes);
    });
}
