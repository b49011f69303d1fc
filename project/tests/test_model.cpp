// The project model: new project, wall rules, porosity rule, units and currency.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "project/doc.h"
#include "maker/messages.h"
#include "project/project_file.h"
#include "project/units.h"

namespace fs = std::filesystem;

namespace {
// Points the program folder somewhere else for the life of the object.
class CHomeOverride {
public:
    // Records whether HALVO_HOME was set, and its value, before pointing it at the given folder;
    // the last setenv argument of 1 overwrites an existing value.
    explicit CHomeOverride(const std::string& home) {
        const char* old = std::getenv("HALVO_HOME");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("HALVO_HOME", home.c_str(), 1);
    }
    // Restores the earlier value, or removes the variable if there was none, so later tests see
    // the environment as it was.
    ~CHomeOverride() {
        if (m_had)
            setenv("HALVO_HOME", m_old.c_str(), 1);
        else
            unsetenv("HALVO_HOME");
    }

private:
    // Kept apart from m_old because an unset variable and one set to empty text must be restored
    // differently.
    bool m_had = false;
    std::string m_old;
};

// Wall widths of 10, 20, 30 and 40 show which wall ended up where after an add or remove; only the
// first n walls are marked present.
std::unique_ptr<CHalvo98Doc> DocWithWalls(int n) {
    auto d = std::make_unique<CHalvo98Doc>();
    for (int i = 0; i < 4; ++i) {
        d->wallPresent[i] = i < n ? 1 : 0;
        d->collectors[i].collectorWidth = 10.0f * (i + 1);  // tells the walls apart
    }
    return d;
}
}  // namespace

// With no template in the program folder, NewProject resets what the document held (the second
// wall, the path, the edited width) to one wall of new-project values. It marks the project
// modified and shows no message.
TEST(Model, NewProjectWithoutTemplateKeepsRecordDefaults) {
    // The folder is created empty, so it holds no default.hvf.
    fs::path empty = fs::current_path() / "empty-home";
    fs::create_directories(empty);
    CHomeOverride home(empty.string());
    auto d = std::make_unique<CHalvo98Doc>();
    d->wallPresent[1] = 1;
    d->pathName = "/x/old.hvf";
    d->collectors[0].collectorWidth = 3.0f;
    CScriptedMessenger msg;
    EXPECT_TRUE(NewProject(*d, msg));
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(d->fileVersion, kFileVersion13);
    EXPECT_EQ(d->applicationType, 1);
    EXPECT_EQ(d->WallCount(), 1);
    EXPECT_TRUE(d->pathName.empty());
    EXPECT_TRUE(d->location.weatherFile.empty());
    EXPECT_TRUE(d->IsModified());
    const CAirSystem& a = d->airSystems[0];
    EXPECT_EQ(a.motorEfficiencyClass, 0);
    EXPECT_EQ(a.fanEfficiencyClass, 0);
    EXPECT_EQ(a.scheduleId, 0);
    EXPECT_EQ(a.flowStraightener, 0);
    EXPECT_EQ(a.taperedInlet, 0);
    EXPECT_EQ(a.numberOfFans, 1);
    EXPECT_EQ(a.designFlow, 1000.0f);
    EXPECT_EQ(a.roofRValue, 5.28f);
    // Only the first wall gets the new-project air-system values. The second keeps the record's
    // own defaults, so its schedule id is 1 where the first wall's is 0.
    EXPECT_EQ(d->airSystems[1].scheduleId, 1);  // other walls keep the record defaults
    EXPECT_EQ(d->airSystems[1].flowStraightener, 1);
    // Schedule 0: the fans run every hour of the year.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(a.halfMonthOperation[k], 1);
    for (int h = 0; h < 24; ++h)
        for (int w = 0; w < 7; ++w) EXPECT_EQ(a.hourlyOperation[h][w], 1);
    const CCollectorSpec& c = d->collectors[0];
    EXPECT_EQ(c.collectorWidth, 100.0f);
    EXPECT_EQ(c.porosity, 0.05f);
    EXPECT_EQ(c.testArea, 50.0f);
    EXPECT_EQ(c.testDataKind, 5001);
    EXPECT_STREQ(d->economics.tax1Name, "PST");
}

// HALVO_TEST_STAGE_DIR is given by the build; without a staged default.hvf the test is skipped
// rather than failed.
TEST(Model, NewProjectReadsTheShippedTemplate) {
    fs::path stage = HALVO_TEST_STAGE_DIR;
    if (!fs::exists(stage / "default.hvf")) GTEST_SKIP() << "no template staged";
    CHomeOverride home(stage.string());
    auto d = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger msg;
    NewProject(*d, msg);
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(d->fileVersion, kFileVersion13);
    EXPECT_TRUE(d->pathName.empty());
    EXPECT_TRUE(d->IsModified());
    // A sensible design: porosity by the rule and a suction velocity of 0.01..0.05 m/s.
    const CAirSystem& a = d->airSystems[0];
    const CCollectorSpec& c = d->collectors[0];
    EXPECT_EQ(c.porosity, PorosityRule(a.designFlow, c.collectorHeight, c.collectorWidth));
    // Dividing the flow by 1000 turns litres per second into cubic metres per second, and dividing
    // by the area gives a face velocity in m/s. For example, 1000 L/s over 50 m² is 0.02 m/s.
    double suction = a.designFlow / 1000.0 / (c.collectorWidth * c.collectorHeight);
    EXPECT_GE(suction, 0.01);
    EXPECT_LE(suction, 0.05);
}

// The project's own wall commands are the wall set's rules applied in place.
TEST(Model, WallCommandsOfTheProjectChangeItsWalls) {
    auto d = DocWithWalls(2);
    CScriptedMessenger msg;
    EXPECT_EQ(d->AddWall(2, msg), 3);
    EXPECT_EQ(d->WallCount(), 3);
    EXPECT_EQ(d->collectors[2].collectorWidth, 20.0f);
    EXPECT_EQ(d->RemoveWall(1, msg), 1);
    EXPECT_EQ(d->WallCount(), 2);
    EXPECT_EQ(d->collectors[0].collectorWidth, 20.0f);
    EXPECT_EQ(msg.shown.size(), 2u);
}

// Each pair is checked against its table value in both directions within a relative 1e-9. A round
// trip of 1.37 times the SI value must come back within 1e-12. Tolerances scale with the magnitude
// only above 1, so small values get an absolute bound.
TEST(Model, UnitConversionsBothWays) {
    using U = CUnitConverter;
    struct Case { const char* what; double (*to)(double); double (*from)(double); double si, ip; };
    // IP values from the conversion table: SI x factor (or the stated formula).
    const Case cases[] = {
        {"length", U::LengthToIP, U::LengthFromIP, 10, 32.81},
        {"area", U::AreaToIP, U::AreaFromIP, 2, 21.5278},
        {"small length", U::SmallLengthToIP, U::SmallLengthFromIP, 0.254, 10},
        {"air flow", U::AirFlowToIP, U::AirFlowFromIP, 1000, 2118.6},
        {"temperature", U::TemperatureToIP, U::TemperatureFromIP, -40, -40},
        {"temperature 2", U::TemperatureToIP, U::TemperatureFromIP, 100, 212},
        {"resistance", U::ResistanceToIP, U::ResistanceFromIP, 2, 11.356},
        {"pressure", U::PressureToIP, U::PressureFromIP, 248.84, 1},
        {"power", U::PowerToIP, U::PowerFromIP, 10, 13.41022},
        {"mass", U::MassToIP, U::MassFromIP, 10, 22.05},
        {"energy", U::EnergyToIP, U::EnergyFromIP, 1055.056, 1},
        {"heat loss coefficient", U::HeatLossCoeffToIP, U::HeatLossCoeffFromIP, 1, 3600.0 / (10.7639 * 1055.056) * 5 / 9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.to(c.si), c.ip, 1e-9 * std::max(1.0, std::abs(c.ip))) << c.what;
        EXPECT_NEAR(c.from(c.ip), c.si, 1e-9 * std::max(1.0, std::abs(c.si))) << c.what;
        EXPECT_NEAR(c.from(c.to(c.si * 1.37)), c.si * 1.37, 1e-12 * std::max(1.0, std::abs(c.si))) << c.what;
    }
    EXPECT_NEAR(U::HeatLossCoeffToIP(5.678263), 1.0, 1e-3);  // 1 Btu/(h.ft2.F) = 5.678 W/(m2.K)
}

// Each place shows a kind with its own figure, to the last bit of the expression the place is
// written with (a shown value printed with 9 digits must not move when the table is used), and with
// its own label; SI is the stored value itself, -0 and all.
TEST(Model, EachPlaceShowsAKindWithItsOwnFigure) {
    using K = EUnitKind;
    using P = EUnitPlace;
    struct Case { K kind; P place; double (*ip)(double); const char* ipLabel; const char* siLabel; };
    const Case cases[] = {
        // The unit table's dialog figures.
        {K::Length, P::Dialog, [](double v) { return v * 3.281; }, "ft", "m"},
        {K::Area, P::Dialog, [](double v) { return v * 10.7639; }, "ft²", "m²"},
        {K::Flow, P::Dialog, [](double v) { return v * 2.1186; }, "CFM", "l/s"},
        {K::Temperature, P::Dialog, [](double v) { return v * 9.0 / 5.0 + 32.0; }, "°F", "°C"},
        {K::Pressure, P::Dialog, [](double v) { return v / 248.84; }, "in-WG", "Pa"},
        {K::SmallLength, P::Dialog, [](double v) { return v * 1000.0 / 25.4; }, "in", "m"},
        // The collector page: length 3.2808, area 10.76391, temperature x 1.8 + 32.
        {K::Length, P::CollectorPage, [](double v) { return v * 3.2808; }, "ft", "m"},
        {K::Area, P::CollectorPage, [](double v) { return v * 10.76391; }, "ft²", "m²"},
        {K::Temperature, P::CollectorPage, [](double v) { return v * 1.8 + 32.0; }, "°F", "°C"},
        // The air handler page: area 10.7639, flow 2.11888, pressure x 0.0040186467.
        {K::Length, P::AirHandlerPage, [](double v) { return v * 3.2808; }, "ft", "m"},
        {K::Area, P::AirHandlerPage, [](double v) { return v * 10.7639; }, "ft²", "m²"},
        {K::Flow, P::AirHandlerPage, [](double v) { return v * 2.11888; }, "CFM", "l/s"},
        {K::Power, P::AirHandlerPage, [](double v) { return v * 1.341022; }, "HP", "kW"},
        {K::Pressure, P::AirHandlerPage, [](double v) { return v * 0.0040186467; }, "in-WG", "Pa"},
        // The results pages.
        {K::EnergyGJ, P::ResultsPage, [](double v) { return v * 0.94782; }, "MMBTU", "GJ"},
        {K::EnergyPerArea, P::ResultsPage, [](double v) { return v * 0.088055; }, "MMBTU/ft²", "GJ/m²"},
        {K::TemperatureDifference, P::ResultsPage, [](double v) { return v * 1.8; }, "°F", "°C"},
        {K::Area, P::ResultsPage, [](double v) { return v * 10.76391; }, "ft²", "m²"},
        // The report.
        {K::Length, P::Report, [](double v) { return v * 3.28084; }, "ft", "m"},
        {K::Area, P::Report, [](double v) { return v * 10.76391; }, "ft²", "m²"},
        {K::Flow, P::Report, [](double v) { return v * 2.11888; }, "CFM", "l/s"},
        {K::Resistance, P::Report, [](double v) { return v * 5.678263; }, "°F-ft²-h/Btu", "°C-m²/W"},
        {K::Pressure, P::Report, [](double v) { return v * 0.0040186466; }, "in-WG", "Pa"},
        {K::Temperature, P::Report, [](double v) { return v * 9.0 / 5.0 + 32.0; }, "°F", "°C"},
        // The wizard: areas 10.7639, heights 3.2808, ventilation rate 2.11888.
        {K::Length, P::Wizard, [](double v) { return v * 3.2808; }, "ft", "m"},
        {K::Area, P::Wizard, [](double v) { return v * 10.7639; }, "ft²", "m²"},
        {K::Flow, P::Wizard, [](double v) { return v * 2.11888; }, "CFM", "l/s"},
        // Not converted anywhere.
        {K::Percent, P::Dialog, [](double v) { return v; }, "%", "%"},
        {K::Money, P::Report, [](double v) { return v; }, "", ""},
    };
    // -0.0 checks that the sign survives, 7.3f is a float widened to double, and 1e-300 lies near
    // the bottom of the double range.
    const double values[] = {0.0, -0.0, 1.0, 0.1, 7.3f, -40.0, 123456.789, 1e-300};
    for (const Case& c : cases) {
        // The case's position, used in failure messages because the same kinds repeat across
        // places.
        const int at = static_cast<int>(&c - cases);
        const CUnitDisplay ip = UnitDisplay(c.kind, c.place, true);
        const CUnitDisplay si = UnitDisplay(c.kind, c.place, false);
        EXPECT_STREQ(ip.label, c.ipLabel) << "case " << at;
        EXPECT_STREQ(si.label, c.siLabel) << "case " << at;
        for (double v : values) {
            const double shown = ToDisplay(v, ip);
            // The sign bit is compared as well because -0.0 == 0.0. For example, Length turns -0.0
            // times 3.281 into -0.0, while Temperature shows -0.0 as 32.
            EXPECT_EQ(std::signbit(shown), std::signbit(c.ip(v))) << "case " << at << " value " << v;
            // Exact equality: the place's figure must give the same bits as its own expression,
            // not merely a close value.
            EXPECT_EQ(shown, c.ip(v)) << "case " << at << " value " << v;
            EXPECT_NEAR(FromDisplay(shown, ip), v, 1e-12 * std::max(1.0, std::abs(v))) << "case " << at;
            // The SI display is the stored value unchanged, in both directions.
            EXPECT_EQ(ToDisplay(v, si), v);
            EXPECT_EQ(std::signbit(ToDisplay(v, si)), std::signbit(v));
            EXPECT_EQ(FromDisplay(v, si), v);
        }
    }
    // A NaN passes through the Temperature conversion, here through the overload that takes kind,
    // place and the units flag.
    EXPECT_TRUE(std::isnan(ToDisplay(std::nan(""), EUnitKind::Temperature, EUnitPlace::Dialog, true)));
}

// Currency indexes 0 to 2 and application types 1 to 3 have names; indexes outside these give
// empty text.
TEST(Model, CurrencyAndApplicationNames) {
    EXPECT_EQ(CurrencySymbol(0), "$");
    EXPECT_EQ(CurrencySymbol(1), "\xC2\xA5");
    EXPECT_EQ(CurrencySymbol(2), "\xC2\xA3");
    EXPECT_EQ(CurrencySymbol(3), "");
    EXPECT_EQ(CurrencySymbol(-1), "");
    EXPECT_STREQ(ApplicationTypeName(1), "Destratification & Makeup Air Heater");
    EXPECT_STREQ(ApplicationTypeName(2), "Ventilation Air Preheater");
    EXPECT_STREQ(ApplicationTypeName(3), "Process Air Heater");
    EXPECT_STREQ(ApplicationTypeName(0), "");
}
