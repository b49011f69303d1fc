#include "cli/project_json.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "project/doc.h"
#include "maker/schedule.h"

using nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {
// ---------------------------------------------------------------------------------------------
// The field list, shared by the printer and the reader so the two can never disagree.

// Money is in the project's currency, whose symbol is the unit; `currency` comes before the
// economics in the document, so a reader already knows it there.
struct CMoney {
    std::string unit;
    std::string Per(const std::string& what) const {
        if (what.empty()) return unit;
        return unit + "/" + (what.find('/') == std::string::npos ? what : "(" + what + ")");
    }
};

// `per` is the unit of the quantity ("" for a count); `checked` is false where that unit depends on
// a field that comes later in the document.
template <typename V, typename Item>
void QtyItem(V& v, Item& it, const CMoney& money, const char* per, bool checked = true) {
    v.Int("tax1Flag", it.tax1Flag);
    v.Int("tax2Flag", it.tax2Flag);
    v.F64("quantity", it.quantity, per, checked);
    v.F64("unitCost", it.unitCost, money.Per(per), checked);
    v.F64("amount", it.amount, money.unit);
}
template <typename V, typename Item>
void LumpItem(V& v, Item& it, const CMoney& money) {
    v.Int("tax1Flag", it.tax1Flag);
    v.Int("tax2Flag", it.tax2Flag);
    v.F64("cost", it.cost, money.unit);
    v.F64("amount", it.amount, money.unit);
}
template <typename V, typename Item>
void PercentItem(V& v, Item& it, const CMoney& money) {
    v.Int("tax1Flag", it.tax1Flag);
    v.Int("tax2Flag", it.tax2Flag);
    v.F64("percent", it.percent, "%");
    v.F64("lumpSum", it.lumpSum, money.unit);
    v.F64("amount", it.amount, money.unit);
    v.Int("lumpSumFlag", it.lumpSumFlag);
}

// Units of the displaced fuel per cost class, as the prices are stored.
const char* const kFuelPriceUnits[kEconFuelClasses] = {"m3", "kWh", "l", "l", "tonne", "tonne"};
const char* const kDuctingUnits[] = {"m", "kg", "l/s"};

template <typename V, typename Doc>
void Fields(V& v, Doc& d) {
    v.Info("format", "halvo-project");
    v.FormatVersion("formatVersion", kProjectFormatVersion);
    v.InfoInt("fileVersion", d.fileVersion);
    v.I16("applicationType", d.applicationType);
    v.Int("unitsFlag", d.unitsFlag);
    v.Int("currency", d.currency);
    v.Object("location", [&] {
        auto& l = d.location;
        v.Text("weatherFile", l.weatherFile, kWeatherFileBytes);
        v.I16("stationCode", l.stationCode);
        v.Text("stationName", l.stationName, kStationNameBytes);
        v.Raw("regionCode", l.regionCode, kRegionCodeChars);
        v.Raw("latitudeText", l.latitudeText, kLatitudeTextChars);
        v.Raw("longitudeText", l.longitudeText, kLongitudeTextChars);
        v.F32("elevation", l.elevation, "m");
        v.F32("dryBulbDay1Hour0", l.dryBulb[0][0], "C");
    });
    v.Object("client", [&] {
        auto& c = d.client;
        v.Text("name", c.name);
        v.Text("job", c.job);
        v.Text("address1", c.address1);
        v.Text("address2", c.address2);
        v.Text("city", c.city);
        v.Text("provinceState", c.provinceState);
        v.Text("country", c.country);
        v.Text("postalCode", c.postalCode);
        v.Text("telephone", c.telephone);
        v.Text("fax", c.fax);
        v.Text("email", c.email);
        v.Text("contact", c.contact);
    });
    v.Array("walls", kWallCount, [&](int w) {
        v.InfoInt("wall", w + 1);
        v.Int("present", d.wallPresent[w]);
        v.Object("schedule", [&] { v.Schedule(d.schedules[w], d.airSystems[w]); });
        v.Object("airSystem", [&] {
            auto& a = d.airSystems[w];
            v.F64("outsideAirPercent", a.outsideAirPercent, "%");
            v.Int("motorEfficiencyClass", a.motorEfficiencyClass);
            v.Int("fanEfficiencyClass", a.fanEfficiencyClass);
            v.Int("heatingFuel", a.heatingFuel);
            v.Int("scheduleId", a.scheduleId);
            v.Int("exhaustFanLocation", a.exhaustFanLocation);
            v.Int("reservedA", a.reservedA);
            v.Int("numberOfFans", a.numberOfFans);
            v.Int("flowStraightener", a.flowStraightener);
            v.Int("taperedInlet", a.taperedInlet);
            v.Int("reservedB", a.reservedB);
            v.Int("reservedC", a.reservedC);
            v.F32("ductLength", a.ductLength, "m");
            v.F32("ductDiameter", a.ductDiameter, "m");
            v.F32("minSupplyTemp", a.minSupplyTemp, "C");
            v.F32("maxUsefulSupplyTemp", a.maxUsefulSupplyTemp, "C");
            v.F32("designFlow", a.designFlow, "l/s");
            v.F32("heatingEfficiency", a.heatingEfficiency, "%");
            v.F32("indoorTemp", a.indoorTemp, "C");
            v.F32("roofRValue", a.roofRValue, "m2.K/W");
            v.F32("ceilingTemp", a.ceilingTemp, "C");
            v.F32("exhaustFlow", a.exhaustFlow, "l/s");
            v.F32("wallRValue", a.wallRValue, "m2.K/W");
            v.F32("porosityCopy", a.porosityCopy);
            v.F32("ductPressureDrop", a.ductPressureDrop, "Pa");
        });
        v.Object("collector", [&] {
            auto& c = d.collectors[w];
            v.Int("collectorType", c.collectorType);
            v.F32("collectorWidth", c.collectorWidth, "m");
            v.F32("collectorHeight", c.collectorHeight, "m");
            v.F32("slope", c.slope, "deg");
            v.F32("azimuth", c.azimuth, "deg");
            v.F32("plenumDepth", c.plenumDepth, "m");
            v.F32("porosity", c.porosity);
            v.F32("windFactor", c.windFactor);
            v.Int("canopyType", c.canopyType);
            v.F32("canopyDepth", c.canopyDepth, "m");
            v.F32("canopyHeight", c.canopyHeight, "m");
            v.Int("bypassType", c.bypassType);
            v.F32("bypassTemp", c.bypassTemp, "C");
            v.Int("numberOfBypassDampers", c.numberOfBypassDampers);
            v.F32("damperWidth", c.damperWidth, "m");
            v.F32("damperHeight", c.damperHeight, "m");
            v.Int("useTestData", c.useTestData);
            v.Int("testDataKind", c.testDataKind);
            v.F32("testFrTauAlpha", c.testFrTauAlpha);
            v.F32("testFrUL", c.testFrUL, "W/(m2.K)");
            v.F32("testFlow", c.testFlow, "l/s");
            v.F32("testArea", c.testArea, "m2");
            v.Int("pictureCode", c.pictureCode);
            v.Int("reservedD", c.reservedD);
            v.Int("reservedE", c.reservedE);
            v.Int("reservedF", c.reservedF);
            v.F32("reservedG", c.reservedG);
            v.Int("reservedCost1", c.reservedCost1);
            v.F32("reservedCost2", c.reservedCost2);
            v.F32("reservedCost3", c.reservedCost3);
            v.F32("reservedCost4", c.reservedCost4);
            v.Int("reservedCostB1", c.reservedCostB1);
            v.F32("reservedCostB2", c.reservedCostB2);
            v.Int("reservedCostB3", c.reservedCostB3);
            v.Int("reservedCostB4", c.reservedCostB4);
            v.F32("reservedCostB5", c.reservedCostB5);
            v.F32("reservedCostB6", c.reservedCostB6);
            v.F32("reservedCostB7", c.reservedCostB7);
            v.Int("reservedCostB8", c.reservedCostB8);
            v.F32("reservedCostB9", c.reservedCostB9);
            v.F32("reservedCostB10", c.reservedCostB10);
            v.Int("reservedCostB11", c.reservedCostB11);
        });
    });
    v.Object("economics", [&] {
        auto& e = d.economics;
        const CMoney money{CurrencySymbol(d.currency)};
        const int duct = e.ductingUnitIndex;
        const char* ductUnit = duct >= 0 && duct < 3 ? kDuctingUnits[duct] : "";
        v.F64("projectLife", e.projectLife, "yr");
        v.F64("inflation", e.inflation, "%/yr");
        v.F64("discountRate", e.discountRate, "%/yr");
        v.F64("debtRatio", e.debtRatio, "%");
        v.F64("debtInterestRate", e.debtInterestRate, "%/yr");
        v.F64("depreciationRate", e.depreciationRate, "%/yr");
        v.F64("debtTerm", e.debtTerm, "yr");
        v.F64("grant", e.grant, "%");
        v.F64("corporateTaxRate", e.corporateTaxRate, "%");
        v.Int("fuelCostClassShown", e.fuelCostClassShown);
        v.F64Array("fuelPrice", e.fuelPrice, kEconFuelClasses, [&](int i) { return money.Per(kFuelPriceUnits[i]); });
        v.F64("fuelEscalationRate", e.fuelEscalationRate, "%/yr");
        v.Text("tax1Name", e.tax1Name);
        v.F64("tax1Rate", e.tax1Rate, "%");
        v.Text("tax2Name", e.tax2Name);
        v.F64("tax2Rate", e.tax2Rate, "%");
        v.Int("fuelTax1Flag", e.fuelTax1Flag);
        v.Int("fuelTax2Flag", e.fuelTax2Flag);
        v.Object("collector", [&] { QtyItem(v, e.collector, money, "m2"); });
        v.Object("collectorInstallation", [&] { LumpItem(v, e.collectorInstallation, money); });
        v.Object("ducting", [&] { QtyItem(v, e.ducting, money, ductUnit, false); });
        v.Int("ductingUnitIndex", e.ductingUnitIndex);
        v.Object("bypassDamper", [&] { QtyItem(v, e.bypassDamper, money, ""); });
        v.Object("fans", [&] { QtyItem(v, e.fans, money, ""); });
        v.Object("freight", [&] { LumpItem(v, e.freight, money); });
        v.Object("mechInstallation", [&] { LumpItem(v, e.mechInstallation, money); });
        v.Object("overheadProfit", [&] { PercentItem(v, e.overheadProfit, money); });
        v.Object("engineering", [&] { PercentItem(v, e.engineering, money); });
        v.Object("creditWallCladding", [&] { QtyItem(v, e.creditWallCladding, money, "m2"); });
        v.Object("creditMakeupAir", [&] { QtyItem(v, e.creditMakeupAir, money, "l/s"); });
        v.Int("creditMakeupAirUnitIndex", e.creditMakeupAirUnitIndex);
        v.Object("creditFreight", [&] { QtyItem(v, e.creditFreight, money, ""); });
        v.Object("creditInstallation", [&] { QtyItem(v, e.creditInstallation, money, ""); });
        v.Object("creditOverheadProfit", [&] { PercentItem(v, e.creditOverheadProfit, money); });
        v.Object("creditEngineering", [&] { PercentItem(v, e.creditEngineering, money); });
        v.F64Array("reserved", e.reserved, 3, [](int) { return std::string(); });
    });
    v.Object("dealer", [&] {
        auto& r = d.dealer;
        v.Text("address", r.address);
        v.Text("city", r.city);
        v.Text("company", r.company);
        v.Text("country", r.country);
        v.Text("email", r.email);
        v.Text("fax", r.fax);
        v.Text("name", r.name);
        v.Text("postalCode", r.postalCode);
        v.Text("provinceState", r.provinceState);
        v.Text("telephone", r.telephone);
        v.Text("webSite", r.webSite);
    });
}

// ---------------------------------------------------------------------------------------------
// Printing.

// Stored bytes as a JSON text, each byte taken as the code point of the same value.
std::string Utf8(const char* p, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// A 32-bit real as the double that prints with its 9 significant digits, so that the document shows
// "0.349999994" and not the 17 digits of the widened value; it reads back to the same float.
ojson Real(float x) {
    if (!std::isfinite(x)) return nullptr;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
    return std::strtod(buf, nullptr);
}
ojson Real(double x) {
    if (!std::isfinite(x)) return nullptr;
    return x;
}

template <typename T>
ojson Quantity(T x, const std::string& unit) {
    if (unit.empty()) return Real(x);
    ojson q;
    q["value"] = Real(x);
    q["unit"] = unit;
    return q;
}

std::string Flags(const std::uint8_t* f, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += f[i] ? '1' : '0';
    return s;
}

class CPrinter {
public:
    ojson root = ojson::object();

    void Info(const char* k, const char* value) { Top()[k] = value; }
    void FormatVersion(const char* k, int value) { Top()[k] = value; }
    void InfoInt(const char* k, int value) { Top()[k] = value; }
    void I16(const char* k, std::int16_t x) { Top()[k] = x; }
    void Int(const char* k, std::int32_t x) { Top()[k] = x; }
    void F32(const char* k, float x, const std::string& unit = "", bool = true) { Top()[k] = Quantity(x, unit); }
    void F64(const char* k, double x, const std::string& unit = "", bool = true) { Top()[k] = Quantity(x, unit); }
    template <typename UnitOf>
    void F64Array(const char* k, const double* x, int n, UnitOf unitOf) {
        ojson a = ojson::array();
        for (int i = 0; i < n; ++i) a.push_back(Quantity(x[i], unitOf(i)));
        Top()[k] = a;
    }
    void Text(const char* k, const std::string& s, std::size_t = 0) { Top()[k] = Utf8(s.data(), s.size()); }
    template <std::size_t N>
    void Text(const char* k, const char (&s)[N]) { Top()[k] = Utf8(s, strnlen(s, N)); }
    void Raw(const char* k, const char* p, std::size_t n) { Top()[k] = Utf8(p, n); }
    void Schedule(const C_Schedule4Occ& s, const CAirSystem&) {
        Int("id", s.id);
        Text("name", s.name);
        Top()["halfMonths"] = Flags(s.halfMonth, 24);
        ojson h = ojson::array();
        for (int i = 0; i < 24; ++i) h.push_back(Flags(s.hours[i], 7));
        Top()["hours"] = h;
    }
    void Object(const char* k, const std::function<void()>& body) {
        m_stack.push_back(ojson::object());
        body();
        ojson o = std::move(m_stack.back());
        m_stack.pop_back();
        Top()[k] = std::move(o);
    }
    void Array(const char* k, int n, const std::function<void(int)>& body) {
        ojson a = ojson::array();
        for (int i = 0; i < n; ++i) {
            m_stack.push_back(ojson::object());
            body(i);
            a.push_back(std::move(m_stack.back()));
            m_stack.pop_back();
        }
        Top()[k] = std::move(a);
    }

private:
    ojson& Top() { return m_stack.empty() ? root : m_stack.back(); }
    std::vector<ojson> m_stack;
};

// ---------------------------------------------------------------------------------------------
// Reading: every key optional, unknown keys refused (a misspelt key must not be ignored).

class CApplier {
public:
    explicit CApplier(const json& root) { m_stack.push_back({&root, "", {}}); }
    bool ok = true;
    std::string problem;

    void Info(const char* k, const char* value) {
        const json* j = Take(k);
        if (j && !(j->is_string() && j->get<std::string>() == value))
            Fail(k, std::string("must be \"") + value + "\"");
    }
    void InfoInt(const char* k, int) { Take(k); }  // shown for the reader; not applied
    // Documents from before the key had none and are read as version 1.
    void FormatVersion(const char* k, int newest) {
        const json* j = Take(k);
        if (!j) return;
        if (!j->is_number_integer() && !j->is_number_unsigned()) {
            Fail(k, "must be a whole number");
            return;
        }
        const std::int64_t v = j->get<std::int64_t>();
        if (v < 1 || v > newest)
            Fail(k, std::to_string(v) + " is not a version this program reads (1 to " + std::to_string(newest) + ")");
    }
    void I16(const char* k, std::int16_t& x) {
        std::int64_t v;
        if (Integer(k, INT16_MIN, INT16_MAX, v)) x = static_cast<std::int16_t>(v);
    }
    void Int(const char* k, std::int32_t& x) {
        std::int64_t v;
        if (Integer(k, INT32_MIN, INT32_MAX, v)) x = static_cast<std::int32_t>(v);
    }
    void F32(const char* k, float& x, const std::string& unit = "", bool checked = true) {
        const json* j = Take(k);
        double v;
        if (j && Quantity(k, *j, unit, checked, v)) {
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
                Fail(k, "is too large for a 32-bit real");
            else
                x = static_cast<float>(v);
        }
    }
    void F64(const char* k, double& x, const std::string& unit = "", bool checked = true) {
        const json* j = Take(k);
        double v;
        if (j && Quantity(k, *j, unit, checked, v)) x = v;
    }
    template <typename UnitOf>
    void F64Array(const char* k, double* x, int n, UnitOf unitOf) {
        const json* j = Take(k);
        if (!j) return;
        if (!j->is_array() || j->size() > static_cast<std::size_t>(n)) {
            Fail(k, "must be an array of at most " + std::to_string(n) + " numbers");
            return;
        }
        for (std::size_t i = 0; i < j->size(); ++i) {
            double v;
            if (!Quantity(std::string(k) + "[" + std::to_string(i) + "]", (*j)[i], unitOf(static_cast<int>(i)), true, v))
                return;
            x[i] = v;
        }
    }
    void Text(const char* k, std::string& s, std::size_t maxBytes = kFileMaxCString) {
        std::string bytes;
        if (Bytes(k, bytes, maxBytes)) s = bytes;
    }
    template <std::size_t N>
    void Text(const char* k, char (&s)[N]) {
        std::string bytes;
        if (!Bytes(k, bytes, N - 1)) return;
        if (bytes.find('\0') != std::string::npos) {
            Fail(k, "must not contain a zero character");
            return;
        }
        std::memset(s, 0, N);
        std::memcpy(s, bytes.data(), bytes.size());
    }
    // Fixed raw bytes: a shorter text is padded with zero bytes.
    void Raw(const char* k, char* p, std::size_t n) {
        std::string bytes;
        if (!Bytes(k, bytes, n)) return;
        std::memset(p, 0, n);
        std::memcpy(p, bytes.data(), bytes.size());
    }
    void Schedule(C_Schedule4Occ& s, CAirSystem& air) {
        const json* id = Peek("id");
        bool flagsGiven = Peek("halfMonths") != nullptr || Peek("hours") != nullptr;
        if (id) {
            std::int32_t newId = s.id;
            Int("id", newId);
            if (!ok) return;
            // A built-in id brings its name and flags; a library id is read from the library unless
            // the flags come with it. Given name and flags then override.
            if (s.AssignSchedule(newId) != 0) {
                if (!flagsGiven) {
                    std::string why;
                    if (!C_Schedule4Occ::IsChangable(newId) || s.ReadFromLib(newId, ScheduleLibraryPath(), &why) != 0) {
                        Fail("id", "schedule " + std::to_string(newId) +
                                       " is neither built in nor readable from the schedule library" +
                                       (why.empty() ? "" : " (" + why + ")"));
                        return;
                    }
                }
                s.id = newId;
            }
            air.scheduleId = newId;  // the air system's own "scheduleId", when given, comes later
        }
        Text("name", s.name);
        FlagString("halfMonths", s.halfMonth, 24);
        const json* h = Take("hours");
        if (h) {
            if (!h->is_array() || h->size() != 24) {
                Fail("hours", "must be an array of 24 texts of 7 digits 0 or 1 (Monday..Sunday)");
                return;
            }
            for (int i = 0; i < 24 && ok; ++i)
                FlagValue("hours[" + std::to_string(i) + "]", (*h)[i], s.hours[i], 7);
        }
    }
    void Object(const char* k, const std::function<void()>& body) {
        const json* j = Take(k);
        if (!j || !ok) return;
        if (!j->is_object()) {
            Fail(k, "must be an object");
            return;
        }
        m_stack.push_back({j, Path(k), {}});
        body();
        EndObject();
        m_stack.pop_back();
    }
    void Array(const char* k, int n, const std::function<void(int)>& body) {
        const json* j = Take(k);
        if (!j || !ok) return;
        if (!j->is_array() || j->size() > static_cast<std::size_t>(n)) {
            Fail(k, "must be an array of at most " + std::to_string(n) + " objects");
            return;
        }
        for (std::size_t i = 0; i < j->size() && ok; ++i) {
            std::string at = Path(k) + "[" + std::to_string(i) + "]";
            if (!(*j)[i].is_object()) {
                problem = at + ": must be an object";
                ok = false;
                return;
            }
            m_stack.push_back({&(*j)[i], at, {}});
            body(static_cast<int>(i));
            EndObject();
            m_stack.pop_back();
        }
    }
    void Finish() {
        if (!m_stack.front().node->is_object()) {
            ok = false;
            problem = "the document must be a JSON object";
            return;
        }
        EndObject();
    }

private:
    static constexpr std::size_t kFileMaxCString = 65535;
    struct Level {
        const json* node;
        std::string path;
        std::vector<std::string> seen;
    };

    std::string Path(const std::string& k) const {
        const std::string& base = m_stack.back().path;
        return base.empty() ? k : base + "." + k;
    }
    void Fail(const std::string& k, const std::string& what) {
        if (!ok) return;
        ok = false;
        problem = Path(k) + ": " + what;
    }
    const json* Peek(const char* k) const {
        const json& node = *m_stack.back().node;
        if (!node.is_object()) return nullptr;
        auto it = node.find(k);
        return it == node.end() ? nullptr : &*it;
    }
    const json* Take(const char* k) {
        m_stack.back().seen.emplace_back(k);
        if (!ok) return nullptr;
        return Peek(k);
    }
    void EndObject() {
        if (!ok) return;
        const Level& level = m_stack.back();
        for (auto it = level.node->begin(); it != level.node->end(); ++it) {
            bool known = false;
            for (const std::string& s : level.seen) known = known || s == it.key();
            if (!known) {
                Fail(it.key(), "unknown field");
                return;
            }
        }
    }
    bool Integer(const char* k, std::int64_t lo, std::int64_t hi, std::int64_t& v) {
        const json* j = Take(k);
        if (!j) return false;
        if (j->is_number_integer() || j->is_number_unsigned()) {
            if (j->is_number_unsigned() && j->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
                Fail(k, "is out of range");
                return false;
            }
            v = j->get<std::int64_t>();
            if (v >= lo && v <= hi) return true;
            Fail(k, "is out of range");
            return false;
        }
        Fail(k, "must be a whole number");
        return false;
    }
    // A real is a number, or {"value": number, "unit": text} where it has a unit (a bare number is
    // taken in that unit). null is a value that does not exist (NaN); the texts "NaN", "Infinity"
    // and "-Infinity" are how documents of version 1 wrote the reals JSON has no number for.
    bool Quantity(const std::string& k, const json& j, const std::string& unit, bool checked, double& v) {
        if (!j.is_object()) return Number(k, j, v);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "value" && it.key() != "unit") {
                Fail(k + "." + it.key(), "unknown field");
                return false;
            }
        const auto u = j.find("unit");
        if (u != j.end()) {
            if (!u->is_string()) {
                Fail(k + ".unit", "must be a text");
                return false;
            }
            if (checked && u->get_ref<const std::string&>() != unit) {
                Fail(k + ".unit", unit.empty() ? "this value has no unit" : "must be \"" + unit + "\"");
                return false;
            }
        }
        const auto value = j.find("value");
        if (value == j.end()) {
            Fail(k, "has no \"value\"");
            return false;
        }
        return Number(k + ".value", *value, v);
    }
    bool Number(const std::string& k, const json& j, double& v) {
        if (j.is_number()) {
            v = j.get<double>();
            return true;
        }
        if (j.is_null()) {
            v = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s == "NaN") v = std::numeric_limits<double>::quiet_NaN();
            else if (s == "Infinity") v = std::numeric_limits<double>::infinity();
            else if (s == "-Infinity") v = -std::numeric_limits<double>::infinity();
            else {
                Fail(k, "must be a number");
                return false;
            }
            return true;
        }
        Fail(k, "must be a number");
        return false;
    }
    // A JSON text as stored bytes: every character must be U+0000..U+00FF.
    bool Bytes(const char* k, std::string& bytes, std::size_t maxBytes) {
        const json* j = Take(k);
        if (!j) return false;
        if (!j->is_string()) {
            Fail(k, "must be a text");
            return false;
        }
        const std::string& u = j->get_ref<const std::string&>();
        bytes.clear();
        for (std::size_t i = 0; i < u.size();) {
            unsigned char c = static_cast<unsigned char>(u[i]);
            if (c < 0x80) {
                bytes += static_cast<char>(c);
                ++i;
            } else if ((c == 0xC2 || c == 0xC3) && i + 1 < u.size()) {
                bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(u[i + 1]) & 0x3F));
                i += 2;
            } else {
                Fail(k, "has a character that cannot be stored (only U+0000..U+00FF)");
                return false;
            }
        }
        if (bytes.size() > maxBytes) {
            Fail(k, "is longer than " + std::to_string(maxBytes) + " characters");
            return false;
        }
        return true;
    }
    bool FlagValue(const std::string& k, const json& j, std::uint8_t* out, int n) {
        if (!j.is_string() || j.get_ref<const std::string&>().size() != static_cast<std::size_t>(n)) {
            Fail(k, "must be a text of " + std::to_string(n) + " digits 0 or 1");
            return false;
        }
        const std::string& s = j.get_ref<const std::string&>();
        std::uint8_t tmp[24];
        for (int i = 0; i < n; ++i) {
            if (s[i] != '0' && s[i] != '1') {
                Fail(k, "must be a text of " + std::to_string(n) + " digits 0 or 1");
                return false;
            }
            tmp[i] = static_cast<std::uint8_t>(s[i] - '0');
        }
        std::memcpy(out, tmp, n);
        return true;
    }
    void FlagString(const char* k, std::uint8_t* out, int n) {
        const json* j = Take(k);
        if (j) FlagValue(k, *j, out, n);
    }

    std::vector<Level> m_stack;
};
}  // namespace

std::string ProjectToJson(const CHalvo98Doc& doc) {
    CPrinter p;
    Fields(p, doc);
    return p.root.dump(2) + "\n";
}

bool ParseJsonDocument(const std::string& jsonText, nlohmann::json& root, std::string& error) {
    // The parser keeps the last of two equal keys; a key given twice is refused, named by its path.
    // One entry per open container: its path and, for an object, the keys seen so far.
    struct Open {
        std::string path;
        bool array;
        std::size_t index;
        std::vector<std::string> keys;
    };
    std::vector<Open> open;
    std::string lastKey, duplicate;
    auto childPath = [&]() {
        if (open.empty()) return std::string();
        Open& top = open.back();
        if (top.array) return top.path + "[" + std::to_string(top.index++) + "]";
        return top.path.empty() ? lastKey : top.path + "." + lastKey;
    };
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start: {
            std::string at = childPath();
            open.push_back({at, false, 0, {}});
            break;
        }
        case json::parse_event_t::array_start: {
            std::string at = childPath();
            open.push_back({at, true, 0, {}});
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!open.empty()) open.pop_back();
            break;
        case json::parse_event_t::key: {
            lastKey = parsed.get<std::string>();
            Open& top = open.back();
            for (const std::string& k : top.keys)
                if (k == lastKey && duplicate.empty())
                    duplicate = top.path.empty() ? lastKey : top.path + "." + lastKey;
            top.keys.push_back(lastKey);
            break;
        }
        case json::parse_event_t::value:
            if (!open.empty() && open.back().array) ++open.back().index;
            break;
        }
        return true;
    };
    try {
        root = json::parse(jsonText, watch);
    } catch (const json::exception& e) {  // syntax errors and numbers beyond 64-bit range
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!duplicate.empty()) {
        error = duplicate + ": the key is given twice";
        return false;
    }
    return true;
}

bool ApplyProjectJson(CHalvo98Doc& doc, const std::string& jsonText, std::string& error) {
    json root;
    if (!ParseJsonDocument(jsonText, root, error)) return false;
    return ApplyProjectDocument(doc, root, error);
}

bool ApplyProjectDocument(CHalvo98Doc& doc, const nlohmann::json& root, std::string& error) {
    CApplier a(root);
    if (!root.is_object()) {
        error = "the document must be a JSON object";
        return false;
    }
    Fields(a, doc);
    a.Finish();
    if (!a.ok) {
        error = a.problem;
        return false;
    }
    // A document makes a project the Simulate command can run; a file that is not one still opens
    // (to be repaired in the dialogs), but it is not made here.
    if (!(doc.applicationType >= 1 && doc.applicationType <= 3)) {
        error = "applicationType: must be 1, 2 or 3";
        return false;
    }
    bool gap = false;
    int present = 0;
    for (int w = 0; w < kWallCount; ++w) {
        const std::int32_t p = doc.wallPresent[w];
        const std::string at = "walls[" + std::to_string(w) + "].present";
        if (p != 0 && p != 1) {
            error = at + ": must be 0 or 1";
            return false;
        }
        if (p == 1 && gap) {
            error = at + ": wall " + std::to_string(w + 1) + " is present but wall " +
                    std::to_string(present + 1) + " is not (the present walls are walls 1 to n)";
            return false;
        }
        if (p == 1) ++present;
        else gap = true;
    }
    if (present == 0) {
        error = "walls: no wall is present (walls[0].present must be 1)";
        return false;
    }
    for (int w = 0; w < kWallCount; ++w)
        doc.schedules[w].Convert2BOOLs(doc.airSystems[w].halfMonthOperation, doc.airSystems[w].hourlyOperation);
    return true;
}
