// Back-pass collector: validation, night hours, channel regimes, glazing, the radiative guard and
// physical sense.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "collperf/air_props.h"
#include "collperf/backpass.h"
#include "collperf/tests/collperf_calls.h"

using collperf_test::CBpCall;

namespace {

// Any range check made with ordered comparisons is false for NaN, so a NaN input is refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values the model writes on every non-1 status: zero heat, efficiency and fan power, the
// outlet at ambient, the pressure drop equal to PressExtra, and -99.9 for the sky view and plate.
void ExpectFailureValues(const CBpCall& c, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(c.QColl, 0.0);
    // NaN never equals NaN, so a NaN ambient is checked through isnan instead of equality.
    if (std::isnan(c.TAmb))
        EXPECT_TRUE(std::isnan(c.TColl));
    else
        EXPECT_EQ(c.TColl, c.TAmb);
    EXPECT_EQ(c.PressDrop, c.PressExtra);
    EXPECT_EQ(c.Eff, 0.0);
    EXPECT_EQ(c.FanPower, 0.0);
    EXPECT_EQ(c.QRad, 0.0);
    EXPECT_EQ(c.QConv, 0.0);
    EXPECT_EQ(c.TSkyViewOut, -99.9);
    EXPECT_EQ(c.TPlate, -99.9);
}

// Rebuilds the density from the elevation's pressure. The hand checks of pressure drop and heat
// gain below use it.
double Density(const CBpCall& c) {
    return MoistAirDensity(c.TAmb, c.HumRatio, AtmPressure(c.Elevation));
}

// Flow giving channel Reynolds number re (Re = Flow / (Width nu)) exactly in double arithmetic.
double FlowForReynolds(const CBpCall& c, double re) {
    const double nu = KinViscosity(c.TAmb);
    // Starts from re × Width × nu, then steps one ulp down while the quotient overshoots and up
    // while it undershoots. The model's own division then lands on re exactly, so bound cases sit
    // on 2000 or 150000 and not one ulp beside.
    double flow = re * c.Width * nu;
    while (flow / (c.Width * nu) > re) flow = std::nextafter(flow, 0.0);
    while (flow / (c.Width * nu) < re) flow = std::nextafter(flow, 1e9);
    return flow;
}

// One mutation of a fresh default bundle and the status that run must return.
struct ValidationCase {
    const char* what;
    void (*set)(CBpCall&);
    int status;
};

// Bounds are inclusive, as each "accepted" edge shows. The two-field case fixes the order in which
// the checks run.
const ValidationCase kValidation[] = {
    {"TAmb 120 accepted",
     [](CBpCall& c) {
         c.TAmb = 120.0;
         c.TInlet = 120.0;
     },
     1},
    {"TAmb 120.01", [](CBpCall& c) { c.TAmb = 120.01; }, -3},
    {"TAmb -100.01", [](CBpCall& c) { c.TAmb = -100.01; }, -3},
    {"TAmb -80, below the air fits", [](CBpCall& c) { c.TAmb = -80.0; }, -3},
    {"HumRatio 0.05 accepted", [](CBpCall& c) { c.HumRatio = 0.05; }, 1},
    {"HumRatio 0.0501", [](CBpCall& c) { c.HumRatio = 0.0501; }, -4},
    {"HumRatio NaN", [](CBpCall& c) { c.HumRatio = kNaN; }, -4},
    {"AreaFactor 0.9, although otherwise unused", [](CBpCall& c) { c.AreaFactor = 0.9; }, -10},
    {"AreaFactor 1.7 accepted", [](CBpCall& c) { c.AreaFactor = 1.7; }, 1},
    {"AreaFactor 1.71", [](CBpCall& c) { c.AreaFactor = 1.71; }, -10},
    {"Clearness 1.01", [](CBpCall& c) { c.Clearness = 1.01; }, -21},
    {"QSol 1400 accepted", [](CBpCall& c) { c.QSol = 1400.0; }, 1},
    {"QSol 1400.1", [](CBpCall& c) { c.QSol = 1400.1; }, -22},
    {"QSol 2000, accepted by the transpired model only", [](CBpCall& c) { c.QSol = 2000.0; }, -22},
    {"humidity checked before area factor",
     [](CBpCall& c) {
         c.HumRatio = 0.1;
         c.AreaFactor = 3.0;
     },
     -4},
    // Not a validation: a non-physical emittance makes the surface iteration run away.
    {"surface iteration beyond 50 passes", [](CBpCall& c) { c.Emittance = -3.0; }, -2},
    // A NaN that reaches the balance never settles; it must not pass for a converged surface.
    {"TInlet NaN", [](CBpCall& c) { c.TInlet = kNaN; }, -2},
    {"VWind NaN", [](CBpCall& c) { c.VWind = kNaN; }, -2},
};

// A fresh bundle per case keeps one mutation from leaking into the next. Success needs finite
// results; any other status needs the full set of failure values.
TEST(BackPassValidation, BoundsStatusesAndFailureValues) {
    for (const ValidationCase& vc : kValidation) {
        CBpCall c;
        vc.set(c);
        EXPECT_EQ(c.Run(), vc.status) << vc.what;
        if (vc.status == 1)
            EXPECT_TRUE(std::isfinite(c.QColl) && std::isfinite(c.TPlate)) << vc.what;
        else
            ExpectFailureValues(c, vc.what);
    }
}

// Exact equality, not nearness: zero humidity must be computed as 0.0001 itself.
TEST(BackPassValidation, DryAirIsComputedAsHumidityRatio0001) {
    CBpCall dry, floor;
    dry.HumRatio = 0.0;
    floor.HumRatio = 0.0001;
    ASSERT_EQ(dry.Run(), 1);
    ASSERT_EQ(floor.Run(), 1);
    EXPECT_EQ(dry.QColl, floor.QColl);
    EXPECT_EQ(dry.TPlate, floor.TPlate);
    EXPECT_EQ(dry.PressDrop, floor.PressDrop);
}

// TInlet 25 differs from TAmb 0, so an outlet equal to ambient shows the inlet is not echoed at
// night.
TEST(BackPassNight, OutletIsAmbientNotInletAndFrictionIsStillComputed) {
    CBpCall c;
    c.QSol = 0.0;
    c.TInlet = 25.0;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.TColl, c.TAmb);
    EXPECT_EQ(c.QColl, 0.0);
    EXPECT_EQ(c.Eff, 0.0);
    EXPECT_EQ(c.TPlate, -99.9);
    EXPECT_EQ(c.TSkyViewOut, -99.9);
    EXPECT_GT(c.PressDrop, 0.0);
    EXPECT_DOUBLE_EQ(c.FanPower, (c.PressDrop + c.PressExtra) * c.Flow);

    // The Reynolds limit belongs to the heat balance, which a night hour never reaches.
    c.Flow = FlowForReynolds(c, 200000.0);
    // 200000 lies past the 150000 limit that fails a sunny hour, yet the night call still
    // succeeds.
    EXPECT_EQ(c.Run(), 1);
}

// Zero flow must not divide into a non-finite result; both pressure outputs come out exactly zero.
TEST(BackPassNight, ZeroFlowIsFinite) {
    CBpCall c;
    c.Flow = 0.0;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.QColl, 0.0);
    EXPECT_EQ(c.PressDrop, 0.0);
    EXPECT_EQ(c.FanPower, 0.0);
}

// Channel correlations: Nu 5.0 laminar up to and including Re 2000, 0.00269 Re to 10000 (5.38 just
// above 2000), 0.03 Re^0.74 to 150000; Fanning f = 24/Re, 0.1335 Re^-0.317, 0.0454 Re^-0.2.
TEST(BackPassChannel, RegimesSwitchAboveTheirBounds) {
    struct Case {
        double re, nu, f;
    };
    // Pairs sit on and just past each bound: 2000 stays laminar, while 2000.01 switches regime. At
    // 10000 the transitional fit gives 0.00269 × 10000 = 26.9.
    const Case cases[] = {
        {1000.0, 5.0, 24.0 / 1000.0},
        {2000.0, 5.0, 24.0 / 2000.0},
        {2000.01, 0.00269 * 2000.01, 0.1335 * std::pow(2000.01, -0.317)},
        {10000.0, 26.9, 0.1335 * std::pow(10000.0, -0.317)},
        {10000.01, 0.03 * std::pow(10000.01, 0.74), 0.0454 * std::pow(10000.01, -0.2)},
        {150000.0, 0.03 * std::pow(150000.0, 0.74), 0.0454 * std::pow(150000.0, -0.2)},
    };
    for (const Case& k : cases) {
        EXPECT_DOUBLE_EQ(collperf::ChannelNusselt(k.re), k.nu) << k.re;
        EXPECT_DOUBLE_EQ(collperf::ChannelFriction(k.re), k.f) << k.re;
    }
    // 0.00269 × 2000.01 ≈ 5.38, so the Nusselt number jumps up from 5.0 across the bound.
    EXPECT_NEAR(collperf::ChannelNusselt(2000.01), 5.38, 1e-4);
}

// Expected drop is f ρ v² (H/D)³ with v = Flow / (Width × Height). FlowForReynolds fixes Re
// exactly, so ChannelFriction(re) is the factor the model uses.
TEST(BackPassChannel, PressureDropUsesTheChannelReynoldsNumber) {
    for (double re : {2000.0, 2000.01, 50000.0}) {
        CBpCall c;
        c.Flow = FlowForReynolds(c, re);
        ASSERT_EQ(c.Run(), 1) << re;
        const double v = c.Flow / (c.Width * c.Height);
        const double ratio = c.Height / c.PlenumDepth;
        EXPECT_NEAR(c.PressDrop,
                    collperf::ChannelFriction(re) * Density(c) * v * v * ratio * ratio * ratio,
                    1e-12 * c.PressDrop)
            << re;
    }
}

// Exactly 150000 passes; the next representable flow above it fails with -1 and the failure
// values.
TEST(BackPassChannel, ReynoldsAbove150000FailsInSunshine) {
    CBpCall ok, high;
    ok.Flow = FlowForReynolds(ok, 150000.0);
    high.Flow = std::nextafter(FlowForReynolds(high, 150000.0), 1e9);
    EXPECT_EQ(ok.Run(), 1);
    EXPECT_EQ(high.Run(), -1);
    ExpectFailureValues(high, "Re above 150000");
}

// Without glass, transmittance must not enter at all, so results match bit for bit. Under glass,
// 0.5 must collect less than 0.9.
TEST(BackPassGlazing, TransmittanceMattersOnlyUnderGlass) {
    CBpCall a, b;
    a.Transmittance = 0.5;
    b.Transmittance = 0.9;
    ASSERT_EQ(a.Run(), 1);
    ASSERT_EQ(b.Run(), 1);
    EXPECT_EQ(a.QColl, b.QColl);
    EXPECT_EQ(a.TPlate, b.TPlate);

    a.Glazed = b.Glazed = true;
    ASSERT_EQ(a.Run(), 1);
    ASSERT_EQ(b.Run(), 1);
    EXPECT_LT(a.QColl, b.QColl);
    EXPECT_GT(b.Eff, 0.0);
    EXPECT_LT(b.Eff, 1.0);
}

TEST(BackPassGlazing, GlassKeepsHeatInWhenTheInletIsWarm) {
    // A warm inlet makes the top loss matter; glass cuts it, so the glazed collector collects more
    // and its outer surface (the glass) stays cooler than a bare absorber.
    CBpCall bare, glazed;
    bare.TInlet = glazed.TInlet = 20.0;
    glazed.Glazed = true;
    ASSERT_EQ(bare.Run(), 1);
    ASSERT_EQ(glazed.Run(), 1);
    EXPECT_GT(glazed.QColl, bare.QColl);
    EXPECT_LT(glazed.TPlate, bare.TPlate);
}

// QLongwave is per wall area: 40 × 5 × 10 = 2000 W. HConv 7 is checked through QConv = (TPlate −
// TAmb) × 7 × 50.
TEST(BackPassOverrides, EchoesAndImposedLoss) {
    CBpCall view;
    view.TSkyView = -5.0;
    ASSERT_EQ(view.Run(), 1);
    EXPECT_EQ(view.TSkyViewOut, -5.0);

    CBpCall lw;
    lw.QLongwave = 40.0;
    ASSERT_EQ(lw.Run(), 1);
    EXPECT_DOUBLE_EQ(lw.QRad, 40.0 * lw.Height * lw.Width);
    EXPECT_NE(lw.TSkyViewOut, -99.9);  // this model reports the sky view even with the loss imposed

    CBpCall conv;
    conv.HConv = 7.0;
    ASSERT_EQ(conv.Run(), 1);
    EXPECT_NEAR(conv.QConv, (conv.TPlate - conv.TAmb) * 7.0 * conv.Height * conv.Width,
                1e-9 * conv.QConv);
}

// The radiative coefficient is referred to Tc - Ta. An inlet 30 K below ambient starts the
// iteration with the outer surface exactly at ambient (Tc = Ti + 30).
TEST(BackPassGuard, OuterSurfaceExactlyAtAmbientStaysFinite) {
    for (bool useLongwave : {false, true}) {
        for (bool useView : {false, true}) {
            CBpCall c;
            c.TAmb = 10.0;
            c.TInlet = -20.0;
            // Checks that the floating-point sums match exactly, since only then does the first
            // pass start on the singular point.
            ASSERT_EQ((c.TInlet + 273.15) + 30.0, c.TAmb + 273.15);
            if (useLongwave) c.QLongwave = 30.0;
            if (useView) c.TSkyView = -10.0;
            const int status = c.Run();
            // Either convergence or the iteration-limit status is allowed, but every output must
            // stay finite in both.
            EXPECT_TRUE(status == 1 || status == -2) << useLongwave << useView;
            EXPECT_TRUE(std::isfinite(c.QColl) && std::isfinite(c.TColl) &&
                        std::isfinite(c.TPlate) && std::isfinite(c.QRad) && std::isfinite(c.Eff))
                << useLongwave << useView;
        }
    }
}

// A warm inlet and little sun give a strongly negative efficiency; values that happen to fall in
// (-11, -9) or (-21, -19) are computed results, not the balance's failure signals.
TEST(BackPassMends, NegativeEfficiencyBandsAreResults) {
    struct Band {
        double lo, hi;
    };
    // Counting hits keeps the sweep from passing without ever reaching a band.
    for (const Band band : {Band{-11.0, -9.0}, Band{-21.0, -19.0}}) {
        int found = 0;
        // Half-kelvin steps are exact in binary, giving 201 inlet temperatures from 0 to 100.
        for (double tin = 0.0; tin <= 100.0; tin += 0.5) {
            CBpCall c;
            c.QSol = 10.0;
            c.TInlet = tin;
            ASSERT_EQ(c.Run(), 1) << tin;
            if (c.Eff > band.lo && c.Eff < band.hi) {
                ++found;
                // An in-band result must still be a consistent balance: heat lost, outlet between
                // ambient and inlet, and QColl = Eff × QSol × area.
                EXPECT_LT(c.QColl, 0.0);
                EXPECT_LT(c.TColl, c.TInlet);
                EXPECT_GT(c.TColl, c.TAmb);
                EXPECT_NEAR(c.QColl, c.Eff * c.QSol * c.Height * c.Width,
                            1e-9 * std::fabs(c.QColl));
            }
        }
        EXPECT_GT(found, 0) << band.lo;
    }
}

// Reference hours in the three channel regimes, bare and glazed: a slip in any constant of the
// balance or the friction shows here. Expected values were evaluated independently of this code
// from the model's equations in double precision (Python).
TEST(BackPassReference, KnownHours) {
    // Expected results per hour after the case's mutation, in the bundle's result order except fan
    // power, which is checked by its identity.
    struct Case {
        const char* what;
        void (*set)(CBpCall&);
        double qColl, tColl, pressDrop, tPlate, qRad, qConv, tSkyView;
    };
    const Case cases[] = {
        {"bare, laminar (Re 1478)", [](CBpCall& c) { c.Flow = 0.2; }, 1364.7832238756946,
         5.3954128435283906, 0.012086524639232221, 36.457610599936572, 10791.249350531902,
         16041.348663972092, -8.1502390536443272},
        {"glazed, warm inlet, transitional (Re 5545)",
         [](CBpCall& c) {
             c.Glazed = true;
             c.TInlet = 20.0;
             c.Flow = 0.8;
             c.Slope = 60.0;
             c.TAmb = 10.0;
             c.Clearness = 0.8;
             c.Hour = 14;
         },
         5607.8844396101704, 25.745335988546856, 0.099747696023916421, 31.609070262647151,
         9086.0541389117607, 9507.9909155647474, -9.2728823289465936},
        {"bare, turbulent (Re 31594)",
         [](CBpCall& c) {
             c.Flow = 4.0;
             c.TAmb = -10.0;
             c.TInlet = 0.0;
             c.VWind = 5.0;
             c.QSol = 900.0;
             c.Elevation = 800;
         },
         7147.197437686691, 1.4625681460569808, 1.6439185780502208, 20.427146292682153,
         8070.739863432962, 27080.160200487113, -17.96192783902228},
    };
    for (const Case& k : cases) {
        CBpCall c;
        k.set(c);
        ASSERT_EQ(c.Run(), 1) << k.what;
        SCOPED_TRACE(k.what);
        // Powers and pressure use a 1e-9 relative tolerance, while temperatures use 1e-9 K
        // absolute.
        EXPECT_NEAR(c.QColl, k.qColl, 1e-9 * k.qColl);
        EXPECT_NEAR(c.TColl, k.tColl, 1e-9);
        EXPECT_NEAR(c.PressDrop, k.pressDrop, 1e-9 * k.pressDrop);
        EXPECT_NEAR(c.TPlate, k.tPlate, 1e-9);
        EXPECT_NEAR(c.QRad, k.qRad, 1e-9 * k.qRad);
        EXPECT_NEAR(c.QConv, k.qConv, 1e-9 * k.qConv);
        EXPECT_NEAR(c.TSkyViewOut, k.tSkyView, 1e-9);
        EXPECT_DOUBLE_EQ(c.FanPower, (c.PressDrop + c.PressExtra) * c.Flow);
    }
}

// 2 × 3 × 3 × 4 = 72 runs. prevEff restarts for each glazing, irradiance and wind, so efficiency
// must rise along each flow sweep.
TEST(BackPassPhysics, TypicalGridMakesSense) {
    for (bool glazed : {false, true}) {
        for (double g : {200.0, 500.0, 1000.0}) {
            for (double wind : {0.0, 2.0, 5.0}) {
                double prevEff = -1.0;
                for (double perArea : {0.01, 0.02, 0.04, 0.08}) {
                    CBpCall c;
                    c.Glazed = glazed;
                    c.QSol = g;
                    c.VWind = wind;
                    // Flow per unit wall area × 50 m², giving 0.5, 1, 2 and 4.
                    c.Flow = perArea * c.Height * c.Width;
                    ASSERT_EQ(c.Run(), 1);
                    const std::string at = std::string(glazed ? "glazed" : "bare") + " G " +
                                           std::to_string(g) + " wind " + std::to_string(wind) +
                                           " flow " + std::to_string(perArea);
                    EXPECT_GT(c.Eff, 0.0) << at;
                    EXPECT_LT(c.Eff, 1.0) << at;
                    EXPECT_GT(c.TColl, c.TAmb) << at;
                    EXPECT_GT(c.TPlate, c.TAmb) << at;
                    EXPECT_GT(c.Eff, prevEff) << at;  // more flow, lower mean absorber temperature
                    prevEff = c.Eff;
                    // What the air gains is the useful heat.
                    EXPECT_NEAR(c.QColl, Density(c) * 1007.0 * c.Flow * (c.TColl - c.TInlet),
                                1e-9 * c.QColl)
                        << at;
                }
            }
        }
    }
}

}  // namespace
