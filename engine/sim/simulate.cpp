// The Simulate command and the per-wall inputs of the run: system pressure, bypass input, the
// schedule expansion and the transfer of the monthly sums into the project's results.

#include "engine/sim/simulate.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/control/control.h"
#include "engine/sim/run_progress.h"
#include "engine/sim/run_wall.h"
#include "engine/sim/wall_run.h"
#include "engine/sim/weather_cache.h"
#include "engine/weather/read_weather.h"
#include "project/doc.h"
#include "project/fields.h"
#include "project/walls.h"
#include "maker/calendar.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "weather/weather_tree.h"

namespace {

constexpr float kPiF = 3.14159265358979f;

bool Finite(double v) { return std::isfinite(v); }

// The caption of each result table, in the order of EResultTable, for messages.
const char* const kTableCaptions[kResultTableCount] = {
    "Solar Incident (total)", "Solar Incident (operating)", "Solar Energy Collected",
    "Insulation Savings", "Destratification Savings", "Total Savings", "Operating Solar",
    "Base Load (day)", "Base Load (night)", "Recaptured (day)", "Collector Flow", "Degree Days",
    "Flow (day)", "Flow (night)", "Solar Rise (day)", "Solar Rise (night)", "Hours (day)",
    "Hours (night)"};

// The first table whose row of this wall, or whose design fan figures, are not finite; null if none.
const char* NonFiniteResult(const CProjectResults& res, int row) {
    // The design fan arrays are indexed by wall index (row - 1), while the monthly tables are
    // indexed by row, whose row 0 holds the all-walls sum. So each month checks both this wall's
    // row and the running total.
    if (!Finite(res.designFanPower[row - 1])) return "Design Fan Power";
    if (!Finite(res.designFanPressure[row - 1])) return "Design Fan Pressure";
    for (int t = 0; t < kResultTableCount; ++t) {
        const MonthlyTable& table = res.Table(static_cast<EResultTable>(t));
        for (int m = 0; m < kMonths; ++m)
            if (!Finite(table[row][m]) || !Finite(table[0][m])) return kTableCaptions[t];
    }
    return nullptr;
}

}  // namespace

// Only the straight-duct branch (application types other than 1) adds the input duct pressure
// drop. The destratification branch builds its own friction and opening losses from duct diameter
// and length.
float SystemPressure(const CAirSystem& air, const CCollectorSpec& collector, int appType) {
    const float rho = 1.2f;
    // Design flow is divided by 1000 to give q. Example: 1000 -> 1.0, so over a 0.5 x 0.5 damper v
    // = 4 and dpIn = 0.2 * 1.2 * 16 / 2 = 1.92.
    const float q = air.designFlow / 1000.0f;
    const float area = collector.damperWidth * collector.damperHeight;
    const float v = q / area;
    // The inlet loss coefficient is 0.5 with a tapered inlet and 0.2 otherwise; it scales the
    // dynamic pressure of the damper velocity.
    const float k = air.taperedInlet ? 0.5f : 0.2f;
    const float dpIn = k * rho * v * v / 2.0f;
    if (appType != 1) {
        float p = dpIn + air.ductPressureDrop;
        // Continuing the example with a duct drop of 100: p = 101.92, and a flow straightener
        // raises it to 122.3.
        if (air.flowStraightener) p = 1.2f * p;
        return p;
    }
    // Destratification ducts: two ducts with discharge openings of one inch radius.
    const float theta = air.flowStraightener ? 0.0f : 35.0f * kPiF / 180.0f;
    const float d = air.ductDiameter;
    const float ductArea = kPiF * (d / 2) * (d / 2);
    // Each of the two ducts carries half the flow, so vd is half of q over one duct's
    // cross-section.
    const float vd = (q / 2) / ductArea;
    // Without a straightener the path is tilted 35 degrees, lengthening the duct by 1/cos(theta);
    // with one, theta is 0 and le equals the duct length.
    const float le = air.ductLength / std::cos(theta);
    const float re = vd * d * rho / 1.9e-5f;
    // The log needs re above 6.9 to stay positive; f is the square of fr and feeds the friction
    // drop dpF in the usual v^2 rho/2 * f * L/d form.
    const float fr = 1.0f / (1.86f * std::log(re / 6.9f));
    const float f = fr * fr;
    const float dpF = vd * vd * rho / 2 * f * le / d;
    const float hole = kPiF * 0.0254f * 0.0254f;
    // The number of openings is set so their total area is 1.5 times one duct's cross-section;
    // each opening has a one-inch radius.
    const float n = 1.5f * ductArea / hole;
    const float vo = q / n / hole;
    const float dpO = vo * vo * (0.61f / std::cos(theta)) / 2 / 9.80665f * rho * 9.80665f;
    return dpF + dpO + dpIn;
}

float TBypass(const CCollectorSpec& collector, const CAirSystem& air) {
    // 9999.9 stands for no bypass, a temperature the supply never reaches. Example: bypass 15 with
    // a minimum supply of 18 gives 18.05.
    if (collector.bypassType == 0) return 9999.9f;
    if (collector.bypassTemp < air.minSupplyTemp) return air.minSupplyTemp + 0.05f;
    return collector.bypassTemp;
}

double NormalizeAzimuth(double azimuth) {
    // NaN and infinities are returned unchanged, because fmod of an infinity would give NaN.
    if (!Finite(azimuth)) return azimuth;
    // fmod keeps the sign of its argument, so -270 -> -270 -> +90 and 270 -> -90. The bounds stay
    // inclusive: 540 -> 180 and -540 -> -180.
    double a = std::fmod(azimuth, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

// The entry limits the project's field list gives `key`. A key it has no limits for gives limits
// that nothing lies within, so a misnamed key refuses every run rather than none.
struct CLimits {
    double min, max;
};
CLimits LimitsOf(std::string_view key) {
    // Only a field found in the project's field list and marked with a range gives real limits.
    // Otherwise both ends are NaN, and every within and positive test on them fails.
    const CFieldInfo* f = FindProjectField(key);
    if (!f || !f->hasRange) return {std::nan(""), std::nan("")};
    return {f->min, f->max};
}

// Both numbers go to the format as doubles; a result longer than the 127 characters of the buffer
// is cut short by snprintf.
std::string Text(const char* format, double a, double b = 0.0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

std::string WeatherNotFoundMessage(const std::string& storedPath) {
    if (storedPath.empty()) return kWeatherNotFoundText;
    return std::string(kWeatherNotFoundText) + "\n" + storedPath;
}

// The checks run in a fixed order and the first failure ends the call, writing one message of the
// form "Wall 2: the porosity (1.5) must lie above 0 and below 1."
bool CheckWallInputs(const CHalvo98Doc& doc, int w, std::string& error) {
    const CCollectorSpec& c = doc.collectors[w];
    const CAirSystem& a = doc.airSystems[w];
    const int wall = w + 1;
    auto refuse = [&](const char* field, double value, const std::string& rule) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "Wall %d: the %s (%g) %s.", wall, field, value, rule.c_str());
        error = buf;
        return false;
    };
    // The dialogs' own limits (the field list's), and above 0 wherever the models divide by the
    // value. NaN fails every comparison, so each test is written as "inside" and negated.
    constexpr double kMaxLength = 9999.0;
    constexpr double kMaxTemp = 9999.0;
    // Written as inclusive range tests so that NaN in the value or in either limit fails them.
    auto within = [](double v, const CLimits& l) { return v >= l.min && v <= l.max; };
    // The value must be above 0 and at most hi; a NaN hi from an unknown key refuses every value.
    auto positive = [](double v, double hi) { return v > 0.0 && v <= hi; };
    auto between = [](const CLimits& l, const char* unit = "") {
        return Text("must lie between %g and %g", l.min, l.max) + unit;
    };
    auto aboveZero = [](double max) { return Text("must be above 0 and at most %g", max); };
    const CLimits slope = LimitsOf("walls[].collector.slope");
    // Azimuth has no range here, only a finiteness test, because NormalizeAzimuth brings any
    // finite angle into -180..180 later.
    if (!within(c.slope, slope)) return refuse("collector slope", c.slope, between(slope, " degrees"));
    if (!Finite(c.azimuth)) return refuse("collector azimuth", c.azimuth, "is not a number");
    // A type outside the lists (a hand-made file) would run as another collector, or count a canopy's
    // area with no canopy collector to heat it.
    const CLimits type = LimitsOf("walls[].collector.collectorType");
    if (!within(c.collectorType, type))
        return refuse("collector type", c.collectorType, Text("must be one of the list (0 to %g)", type.max));
    const CLimits canopy = LimitsOf("walls[].collector.canopyType");
    if (!within(c.canopyType, canopy))
        return refuse("canopy type", c.canopyType,
                      Text("must be none (0) or one of the list (1 to %g)", canopy.max));
    const double maxWidth = LimitsOf("walls[].collector.collectorWidth").max;
    if (!positive(c.collectorWidth, maxWidth))
        return refuse("collector length", c.collectorWidth, aboveZero(maxWidth));
    const double maxHeight = LimitsOf("walls[].collector.collectorHeight").max;
    if (!positive(c.collectorHeight, maxHeight))
        return refuse("collector height", c.collectorHeight, aboveZero(maxHeight));
    // Canopy height must stay below collector height because FillWallRun subtracts it to form
    // AreaMain and CollHeight, which must stay above 0.
    if (c.canopyType > 0 && !(c.canopyHeight > 0.0f && c.canopyHeight < c.collectorHeight))
        return refuse("canopy height", c.canopyHeight,
                      "must be above 0 and below the collector height");
    const double maxCanopyDepth = LimitsOf("walls[].collector.canopyDepth").max;
    if (c.canopyType > 0 && !positive(c.canopyDepth, maxCanopyDepth))
        return refuse("canopy depth", c.canopyDepth, aboveZero(maxCanopyDepth));
    const double maxPlenum = LimitsOf("walls[].collector.plenumDepth").max;
    if (!positive(c.plenumDepth, maxPlenum))
        return refuse("channel depth", c.plenumDepth, aboveZero(maxPlenum));
    // Porosity is an open interval: neither 0 nor 1 is accepted.
    if (!(c.porosity > 0.0f && c.porosity < 1.0f))
        return refuse("porosity", c.porosity, "must lie above 0 and below 1");
    if (!positive(c.windFactor, 1.0))
        return refuse("wind sheltering factor", c.windFactor, "must be above 0 and at most 1");
    const CLimits bypassTemp = LimitsOf("walls[].collector.bypassTemp");
    if (c.bypassType != 0 && !within(c.bypassTemp, bypassTemp))
        return refuse("bypass temperature", c.bypassTemp, between(bypassTemp));
    // Test-data fields are checked only when the collector uses test data; otherwise their values
    // are not looked at.
    if (c.useTestData) {
        const CLimits frta = LimitsOf("walls[].collector.testFrTauAlpha");
        if (!within(c.testFrTauAlpha, frta))
            return refuse("test FRta", c.testFrTauAlpha, between(frta));
        const CLimits frul = LimitsOf("walls[].collector.testFrUL");
        if (!within(c.testFrUL, frul))
            return refuse("test FRUL", c.testFrUL, between(frul));
        // Test flow and design flow have no upper bound, only finite and above 0.
        if (!(c.testFlow > 0.0f && Finite(c.testFlow)))
            return refuse("test flow", c.testFlow, "must be a number above 0");
        if (!positive(c.testArea, kMaxLength))
            return refuse("test area", c.testArea, aboveZero(kMaxLength));
    }
    if (!(a.designFlow > 0.0f && Finite(a.designFlow)))
        return refuse("design flow", a.designFlow, "must be a number above 0");
    const CLimits fans = LimitsOf("walls[].airSystem.numberOfFans");
    if (!within(a.numberOfFans, fans)) return refuse("number of fans", a.numberOfFans, between(fans));
    if (!(a.exhaustFlow >= 0.0f && Finite(a.exhaustFlow)))
        return refuse("exhaust flow", a.exhaustFlow, "must be a number of at least 0");
    // The outside air share has fixed limits of 0..100 here rather than limits from the field
    // list.
    if (!within(a.outsideAirPercent, {0.0, 100.0}))
        return refuse("outside air share", a.outsideAirPercent, "must lie between 0 and 100 %");
    // Not below 1 %: the fuel saved is divided by it.
    if (!within(a.heatingEfficiency, {1.0, LimitsOf("walls[].airSystem.heatingEfficiency").max}))
        return refuse("heating efficiency", a.heatingEfficiency, "must lie between 1 and 100 %");
    // The four temperatures share wide fixed bounds, which mainly catch NaN and infinities.
    const CLimits temperature{-kMaxTemp, kMaxTemp};
    if (!within(a.minSupplyTemp, temperature))
        return refuse("minimum supply temperature", a.minSupplyTemp, between(temperature));
    if (!within(a.maxUsefulSupplyTemp, temperature))
        return refuse("maximum useful supply temperature", a.maxUsefulSupplyTemp, between(temperature));
    if (!within(a.indoorTemp, temperature))
        return refuse("indoor temperature", a.indoorTemp, between(temperature));
    if (!within(a.ceilingTemp, temperature))
        return refuse("ceiling temperature", a.ceilingTemp, between(temperature));
    if (!positive(a.wallRValue, kMaxLength))
        return refuse("wall R-value", a.wallRValue, aboveZero(kMaxLength));
    if (!positive(a.roofRValue, kMaxLength))
        return refuse("roof R-value", a.roofRValue, aboveZero(kMaxLength));
    const CLimits pressureDrop = LimitsOf("walls[].airSystem.ductPressureDrop");
    if (!within(a.ductPressureDrop, pressureDrop))
        return refuse("duct pressure drop", a.ductPressureDrop, between(pressureDrop));
    // SystemPressure divides by damper width times height, so both sides must be positive. The
    // message reports their product.
    if (!(positive(c.damperWidth, kMaxLength) && positive(c.damperHeight, kMaxLength)))
        return refuse("bypass damper size", c.damperWidth * c.damperHeight, "must be above 0");
    // The duct diameter and length are checked only for application type 1, the only type whose
    // pressure model divides by the diameter. A length of 0 is accepted.
    if (doc.applicationType == 1 && !positive(a.ductDiameter, kMaxLength))
        return refuse("duct diameter", a.ductDiameter, aboveZero(kMaxLength));
    if (doc.applicationType == 1 && !within(a.ductLength, {0.0, kMaxLength}))
        return refuse("duct length", a.ductLength, between({0.0, kMaxLength}));
    return true;
}

// The application type is checked first; present-wall faults are then turned into messages that
// name the wall numbers involved.
bool CheckProjectWalls(const CHalvo98Doc& doc, std::string& error) {
    if (!(doc.applicationType >= 1 && doc.applicationType <= 3)) {
        error = "the application type (" + std::to_string(doc.applicationType) +
                ") must be 1, 2 or 3.";
        return false;
    }
    // The run takes walls 1..n: a gap would run an absent wall and drop a present one.
    const CWallsCheck walls = CheckPresentWalls(doc.wallPresent);
    switch (walls.fault) {
    case EWallsFault::None: return true;
    case EWallsFault::NotAFlag:
        error = "wall " + std::to_string(walls.wall) + ": the present flag (" + std::to_string(walls.flag) +
                ") must be 0 or 1.";
        return false;
    case EWallsFault::Gap:
        error = "wall " + std::to_string(walls.wall) + " is present but wall " + std::to_string(walls.absent) +
                " is not; the present walls must be walls 1 to n.";
        return false;
    case EWallsFault::NoWall: error = "the project has no wall present."; return false;
    }
    // Reached only for a fault value the switch does not list.
    return true;
}

// Copies one wall's inputs and its hourly weather into the run record. Day and hour schedule
// arrays in the record are 1-based, while the weather arrays stay 0-based.
void FillWallRun(CWallRun& r, const CHalvo98Doc& doc, int w, int controlPresent) {
    const CAirSystem& a = doc.airSystems[w];
    const CCollectorSpec& c = doc.collectors[w];
    const bool canopy = c.canopyType > 0;

    // The percent becomes a fraction: 30 -> 0.3.
    r.MinOAFraction = static_cast<float>(a.outsideAirPercent / 100.0);
    r.FirstDay = 1;
    r.LastDay = kDaysPerYear;
    r.AppType = doc.applicationType;
    r.CanopyPresent = canopy ? 1 : 0;
    // With a canopy, its strip is taken off the main collector. Example: height 6, canopy 1, width
    // 20 gives AreaMain 100 and AreaCanopy 20.
    r.AreaMain = canopy ? (c.collectorHeight - c.canopyHeight) * c.collectorWidth
                        : c.collectorHeight * c.collectorWidth;
    r.AreaCanopy = canopy ? c.canopyHeight * c.collectorWidth : 0.0f;
    r.CollHeight = canopy ? c.collectorHeight - c.canopyHeight : c.collectorHeight;
    r.CollWidth = c.collectorWidth;
    r.CanopyWidth = canopy ? c.collectorWidth : 0.0f;
    r.CanopyHeight = canopy ? c.canopyHeight : 0.0f;
    r.CanopyDepth = canopy ? c.canopyDepth : 0.0f;
    r.CanopyType = static_cast<std::int16_t>(canopy ? c.canopyType : 0);
    r.Slope = c.slope;
    r.PlenumDepth = c.plenumDepth;
    r.Porosity = c.porosity;
    r.CollType = static_cast<std::int16_t>(c.collectorType);
    r.WindFactor = c.windFactor;
    r.UseTestData = c.useTestData;
    r.TestDataKind = c.testDataKind;
    r.TestFlow = c.testFlow;
    r.TestArea = c.testArea;
    r.TestFRta = c.testFrTauAlpha;
    r.TestFRUL = c.testFrUL;
    // Truncated toward zero and held at 0 below: the collector models read the elevation as an
    // unsigned count of metres, so a site below sea level would turn every sum into NaN.
    float elev = std::trunc(doc.location.elevation);
    // Example: elevation -12.7 truncates to -12 and is held at 0; 1234.9 becomes 1234. NaN also
    // fails the test and becomes 0.
    if (!(elev > 0.0f)) elev = 0.0f;
    if (elev > 32767.0f) elev = 32767.0f;
    r.Elevation = static_cast<std::int16_t>(elev);
    r.DesignFlow = a.designFlow;
    r.TSupplyMin = a.minSupplyTemp;
    r.TSupplyMaxUseful = a.maxUsefulSupplyTemp;
    r.ExhaustFlow = a.exhaustFlow;
    r.PressExtra = SystemPressure(a, c, doc.applicationType);
    r.NumFans = a.numberOfFans;
    // Exhaust fan location 1 gives factor 0 and location 2 gives 0.5; any other value gives 1.
    switch (a.exhaustFanLocation) {
    case 1: r.ExhaustLocFactor = 0.0f; break;
    case 2: r.ExhaustLocFactor = 0.5f; break;
    default: r.ExhaustLocFactor = 1.0f; break;
    }
    // Each day 1..kDaysPerYear takes the operation flag of its half-month from the schedule
    // converted just before this call.
    for (int d = 1; d <= kDaysPerYear; ++d) r.DayOperation[d] = a.halfMonthOperation[HalfMonthOfDay(d)];
    for (int h = 1; h <= kHoursPerDay; ++h)
        for (int wd = 1; wd <= kWeekdays; ++wd) r.HourOperation[h][wd] = a.hourlyOperation[h - 1][wd - 1];
    r.RoofR = a.roofRValue;
    r.WallR = a.wallRValue;
    r.DuctLength = a.ductLength;
    r.TCeilingDesign = a.ceilingTemp;
    r.TBuilding = a.indoorTemp;
    r.TBypass = TBypass(c, a);

    const CLocationData& loc = doc.location;
    for (int d = 0; d < kDaysPerYear; ++d) {
        for (int h = 0; h < kHoursPerDay; ++h) {
            r.WeaHGlo[d][h] = loc.globalHoriz[d][h];
            r.WeaQSol[d][h] = loc.wallIrradiance[d][h];
            r.WeaTAmb[d][h] = loc.dryBulb[d][h];
            r.WeaVWind[d][h] = loc.windSpeed[d][h];
            r.WeaClearness[d][h] = loc.clearnessIndex[d][h];
            r.WeaHumRatio[d][h] = loc.humidityRatio[d][h];
        }
    }
    r.Latitude = loc.latitude;
    r.ControlFilePresent = controlPresent;
}

ESimulateResult SimulateProject(CHalvo98Doc& doc, CMessenger& messenger, CRunProgress* progress,
                                const CControlOptions* control, CWeatherCache* weather) {
    std::string error;
    if (!CheckProjectWalls(doc, error)) {
        messenger.Show("This project cannot be simulated: " + error, kProgramCaption, MsgIcon::Error,
                       MsgButtons::Ok);
        return kSimulateBadProject;
    }
    const int n = doc.WallCount();

    // The weather file: missing, of the wrong size or refused, nothing changes.
    CWeatherCache ownWeather;
    // Without a shared cache a local one is used, so this run reads the weather file for itself.
    CWeatherCache& cache = weather ? *weather : ownWeather;
    const std::string& stored = doc.location.weatherFile;
    ESimulateResult failed = kSimulateDone;
    // Prepare sets `failed` to the result code to return when the weather file cannot be used.
    if (!cache.Prepare(stored, failed, error)) {
        messenger.Show(error, kWeatherCaption, MsgIcon::Error, MsgButtons::Ok);
        return failed;
    }
    // Every wall's inputs, before anything is cleared.
    for (int w = 0; w < n; ++w) {
        if (!CheckWallInputs(doc, w, error)) {
            messenger.Show(error, kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
            return kSimulateBadWall;
        }
    }
    // The economics too: a value that is not a number would come out of the financial results.
    if (!CheckEconomicInputs(doc, error)) {
        messenger.Show(error, kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
        return kSimulateBadProject;
    }
    CControlOptions noOptions;
    // A null control pointer runs with default-constructed options.
    const CControlOptions& options = control ? *control : noOptions;
    // The control file's settings as well: one outside its physical range makes no run.
    CControlFileNames named;
    if (!CheckControlFile(options, named, error)) {
        messenger.Show(error, kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
        return kSimulateBadControl;
    }
    // Kept to be put back when a result turns out not to be a number.
    struct CBefore {
        CProjectResults results;
        std::int32_t valid;
        CLocationData location;
    };
    // The snapshot is heap-allocated because it holds whole result tables and a year of hourly
    // location data. It is restored only when a result is not finite.
    auto before = std::make_unique<CBefore>(CBefore{doc.results, doc.resultsValid, doc.location});
    // Clears the all-walls sum row before any wall adds into it, so sums from an earlier run are
    // not counted again.
    doc.results.ClearAllWallsRow();
    if (progress) progress->Start(n);
    // One run record serves every wall; each pass refills it through FillWallRun before RunWall.
    auto run = std::make_unique<CWallRun>();
    run->Control.Options = options;

    for (int w = 0; w < n; ++w) {
        const int controlPresent = ControlFilePresent(options);
        const CCollectorSpec& c = doc.collectors[w];
        const double azimuth = NormalizeAzimuth(c.azimuth);
        // The cache gives hourly weather for this wall's slope and normalized azimuth; FillWallRun
        // then copies it from doc.location.
        const auto location = cache.Location(stored, c.slope, azimuth, failed, error);
        if (!location) {
            // Not reached for a file and walls that passed the checks above; the run stops with
            // what the earlier walls stored, and does not report itself as done.
            messenger.Show(error, kWeatherCaption, MsgIcon::Error, MsgButtons::Ok);
            if (progress) progress->Close();
            return kSimulateBadWeather;
        }
        doc.location = *location;
        CAirSystem& air = doc.airSystems[w];
        // The schedule is expanded into the air system's half-month and hourly arrays, which
        // FillWallRun reads next, so this order is needed.
        doc.schedules[w].Convert2BOOLs(air.halfMonthOperation, air.hourlyOperation);
        FillWallRun(*run, doc, w, controlPresent);
        RunWall(*run, w + 1, progress, messenger);
        // Set after each wall, so the walls already run count as results even if a later wall
        // stops on weather.
        doc.resultsValid = 1;

        // The design fan energy is one fan's; its pressure is formed on one fan's flow.
        const float fanKJh = run->QFanDesign;
        // The design fan energy is converted from kJ/h to kW by dividing by 3600: 7200 kJ/h gives
        // 2 kW.
        doc.results.designFanPower[w] = fanKJh / 3600.0f;
        const float flowPerFan = air.designFlow / static_cast<float>(run->NumFans);
        // 7200 kJ/h / 3.6 = 2000 W. With a design flow of 1000 and 2 fans the flow per fan is 500,
        // so the pressure is 2000 / 500 * 1000 = 4000.
        doc.results.designFanPressure[w] = fanKJh / 3.6f / flowPerFan * 1000.0f;

        CProjectResults& res = doc.results;
        const int row = w + 1;
        // Insulation savings count for application types 1 and 2; destratification savings count
        // only for type 1. A gated table gets 0 rather than its accumulator.
        const bool insulation = doc.applicationType != 3;
        const bool destrat = doc.applicationType == 1;
        for (int m = 0; m < kMonths; ++m) {
            // The accumulators are indexed by month 1..12, hence m + 1.
            const float* acc = run->Acc[m + 1];
            float v[kResultTableCount];
            v[static_cast<int>(EResultTable::SolarIncidentTotal)] = acc[kAccSolarIncident] / 1e6f;
            v[static_cast<int>(EResultTable::SolarIncidentOperating)] = acc[kAccSolarIncidentOp] / 1e6f;
            v[static_cast<int>(EResultTable::SolarCollected)] = acc[kAccQColl] / 1e6f;
            v[static_cast<int>(EResultTable::InsulationSavings)] = insulation ? acc[kAccQRecap] / 1e6f : 0.0f;
            v[static_cast<int>(EResultTable::DestratSavings)] = destrat ? acc[kAccQDestrat] / 1e6f : 0.0f;
            // Total savings is the sum of the three values after gating, so a type 3 wall's total
            // equals its collected energy.
            v[static_cast<int>(EResultTable::TotalSavings)] =
                v[static_cast<int>(EResultTable::SolarCollected)] +
                v[static_cast<int>(EResultTable::InsulationSavings)] +
                v[static_cast<int>(EResultTable::DestratSavings)];
            v[static_cast<int>(EResultTable::OperatingSolar)] = acc[kAccQSolOp] / 1e6f;
            v[static_cast<int>(EResultTable::BaseLoadDay)] = acc[kAccQBaseDay] / 1e6f;
            v[static_cast<int>(EResultTable::BaseLoadNight)] = acc[kAccQBaseNight] / 1e6f;
            v[static_cast<int>(EResultTable::RecapturedDay)] = acc[kAccQRecapDay] / 1e6f;
            // Flows, degree days, solar rises and hour fractions are copied unscaled; only the
            // energy sums are divided by 1e6.
            v[static_cast<int>(EResultTable::CollectorFlow)] = acc[kAccFlowColl];
            v[static_cast<int>(EResultTable::DegreeDays)] = acc[kAccDegreeDays];
            v[static_cast<int>(EResultTable::FlowDay)] = acc[kAccFlowDay];
            v[static_cast<int>(EResultTable::FlowNight)] = acc[kAccFlowNight];
            v[static_cast<int>(EResultTable::SolarRiseDay)] = acc[kAccQSolarDay];
            v[static_cast<int>(EResultTable::SolarRiseNight)] = acc[kAccQSolarNight];
            v[static_cast<int>(EResultTable::HoursDay)] = acc[kAccDayFraction];
            v[static_cast<int>(EResultTable::HoursNight)] = acc[kAccNightFraction];
            for (int t = 0; t < kResultTableCount; ++t) {
                MonthlyTable& table = res.Table(static_cast<EResultTable>(t));
                // Each wall's value goes in its own row and is also added into row 0, the
                // all-walls sum cleared earlier.
                table[row][m] = v[t];
                table[0][m] += v[t];
            }
        }
        // Checked after each wall so the first non-finite value stops the run and names the table
        // it was found in.
        const char* bad = NonFiniteResult(res, row);
        if (bad != nullptr) {
            // Restores the results, the valid flag and the location together, undoing the walls
            // already stored in this run as well.
            doc.results = before->results;
            doc.resultsValid = before->valid;
            doc.location = before->location;
            if (progress) progress->Close();
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          "Wall %d: the run gave a value that is not a number in \"%s\"; "
                          "no results are kept.", row, bad);
            messenger.Show(buf, kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
            return kSimulateBadResult;
        }
    }
    if (progress) progress->Close();
    // Set again after the loop; each wall has already set it.
    doc.resultsValid = 1;
    return kSimulateDone;
}
