// Transpired collector: validation, night hours, optional overrides, the correction factor, energy
// balance and physical sense.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "collperf/air_props.h"
#include "collperf/tests/collperf_calls.h"
#include "collperf/model_common.h"
#include "collperf/transpired.h"

using collperf_test::CTpCall;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectFailureValues(const CTpCall& c, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(c.QColl, 0.0);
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
    EXPECT_EQ(c.FlowMalCorr, -9.9);
}

// Absorbed sun equals what goes to the air plus both losses. The balance of the last pass is exact
// in its own coefficients, so this holds to rounding whatever the iteration tolerance.
void ExpectEnergyBalance(const CTpCall& c) {
    const double absorbed = c.Absorptance * c.QSol * c.Height * c.Width;
    EXPECT_NEAR(c.QColl + c.QRad + c.QConv, absorbed, 1e-9 * absorbed);
    EXPECT_NEAR(c.QColl, c.Eff * c.QSol * c.Height * c.Width, 1e-9 * std::fabs(c.QColl) + 1e-12);
    const double rho = MoistAirDensity(c.TAmb, c.HumRatio, AtmPressure(c.Elevation));
    EXPECT_NEAR(c.TColl - c.TAmb, c.QColl / (rho * 1007.0 * c.Flow), 1e-9);
}

struct ValidationCase {
    const char* what;
    void (*set)(CTpCall&);
    int status;
};

// Bounds are inclusive; the first failing check decides the status.
const ValidationCase kValidation[] = {
    {"TAmb 120 accepted", [](CTpCall& c) { c.TAmb = 120.0; }, 1},
    {"TAmb 120.01", [](CTpCall& c) { c.TAmb = 120.01; }, -3},
    {"TAmb -100.01", [](CTpCall& c) { c.TAmb = -100.01; }, -3},
    {"TAmb -80, below the air fits", [](CTpCall& c) { c.TAmb = -80.0; }, -3},
    {"TAmb -70 accepted", [](CTpCall& c) { c.TAmb = -70.0; }, 1},
    {"TAmb NaN", [](CTpCall& c) { c.TAmb = kNaN; }, -3},
    {"HumRatio 0 accepted", [](CTpCall& c) { c.HumRatio = 0.0; }, 1},
    {"HumRatio 0.05 accepted", [](CTpCall& c) { c.HumRatio = 0.05; }, 1},
    {"HumRatio 0.0501", [](CTpCall& c) { c.HumRatio = 0.0501; }, -4},
    {"HumRatio negative", [](CTpCall& c) { c.HumRatio = -1e-4; }, -4},
    {"temperature checked before humidity",
     [](CTpCall& c) {
         c.TAmb = 200.0;
         c.HumRatio = 1.0;
     },
     -3},
    {"AreaFactor 1.0 accepted", [](CTpCall& c) { c.AreaFactor = 1.0; }, 1},
    {"AreaFactor 1.7 accepted", [](CTpCall& c) { c.AreaFactor = 1.7; }, 1},
    {"AreaFactor 0.999", [](CTpCall& c) { c.AreaFactor = 0.999; }, -10},
    {"AreaFactor 1.7001", [](CTpCall& c) { c.AreaFactor = 1.7001; }, -10},
    {"Clearness 0 accepted", [](CTpCall& c) { c.Clearness = 0.0; }, 1},
    {"Clearness 1 accepted", [](CTpCall& c) { c.Clearness = 1.0; }, 1},
    {"Clearness 1.001", [](CTpCall& c) { c.Clearness = 1.001; }, -21},
    {"Clearness -0.001", [](CTpCall& c) { c.Clearness = -0.001; }, -21},
    {"QSol 2000 accepted", [](CTpCall& c) { c.QSol = 2000.0; }, 1},
    {"QSol 2000.5", [](CTpCall& c) { c.QSol = 2000.5; }, -22},
    {"QSol negative", [](CTpCall& c) { c.QSol = -1.0; }, -22},
    {"QSol NaN", [](CTpCall& c) { c.QSol = kNaN; }, -22},
    {"clearness checked before sun",
     [](CTpCall& c) {
         c.Clearness = 2.0;
         c.QSol = 3000.0;
     },
     -21},
    // Not a validation: a non-physical emittance makes the absorber iteration run away.
    {"absorber iteration beyond 50 passes", [](CTpCall& c) { c.Emittance = -3.0; }, -2},
    // A NaN that reaches the balance never settles; it must not pass for a converged plate.
    {"VWind NaN", [](CTpCall& c) { c.VWind = kNaN; }, -2},
    {"Emittance NaN", [](CTpCall& c) { c.Emittance = kNaN; }, -2},
};

TEST(TranspiredValidation, BoundsStatusesAndFailureValues) {
    for (const ValidationCase& vc : kValidation) {
        CTpCall c;
        c.FlowMalCorr = 0.9;
        vc.set(c);
        EXPECT_EQ(c.Run(), vc.status) << vc.what;
        if (vc.status == 1) {
            EXPECT_TRUE(std::isfinite(c.QColl) && std::isfinite(c.PressDrop)) << vc.what;
            EXPECT_EQ(c.FlowMalCorr, 0.9) << vc.what;
        } else {
            ExpectFailureValues(c, vc.what);
        }
    }
}

TEST(TranspiredValidation, DryAirIsComputedAsHumidityRatio0005) {
    CTpCall dry, floor, tiny;
    dry.HumRatio = 0.0;
    floor.HumRatio = 0.0005;
    tiny.HumRatio = 1e-6;  // not below 1e-6: used as given
    ASSERT_EQ(dry.Run(), 1);
    ASSERT_EQ(floor.Run(), 1);
    ASSERT_EQ(tiny.Run(), 1);
    EXPECT_EQ(dry.QColl, floor.QColl);
    EXPECT_EQ(dry.TColl, floor.TColl);
    EXPECT_EQ(dry.PressDrop, floor.PressDrop);
    EXPECT_EQ(dry.TPlate, floor.TPlate);
    EXPECT_NE(tiny.PressDrop, floor.PressDrop);
}

TEST(TranspiredNight, NoSunStillGivesPressureDropAndFanPower) {
    CTpCall c;
    c.QSol = 0.0;
    c.FlowMalCorr = -9.9;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.QColl, 0.0);
    EXPECT_EQ(c.Eff, 0.0);
    EXPECT_EQ(c.TColl, c.TAmb);
    EXPECT_EQ(c.QRad, 0.0);
    EXPECT_EQ(c.QConv, 0.0);
    EXPECT_EQ(c.TPlate, -99.9);
    EXPECT_EQ(c.TSkyViewOut, -99.9);
    EXPECT_EQ(c.FlowMalCorr, 1.0);
    EXPECT_GT(c.PressDrop, 0.0);
    EXPECT_DOUBLE_EQ(c.FanPower, (c.PressDrop + c.PressExtra) * c.Flow);

    // The same flow in sunshine: the warmer plenum air adds a buoyant (negative) stack term, so
    // the night drop is the friction alone and larger.
    CTpCall day;
    ASSERT_EQ(day.Run(), 1);
    const double rhoA = MoistAirDensity(day.TAmb, day.HumRatio, AtmPressure(day.Elevation));
    const double rhoO = MoistAirDensity(day.TColl, day.HumRatio, AtmPressure(day.Elevation));
    EXPECT_NEAR(day.PressDrop - c.PressDrop, (rhoO - rhoA) * 9.80665 * day.Height, 1e-9);
}

TEST(TranspiredNight, ZeroFlowCollectsNothingAndStaysFinite) {
    for (double qsol : {0.0, 600.0}) {
        CTpCall c;
        c.Flow = 0.0;
        ASSERT_EQ(c.Run(), 1) << qsol;
        EXPECT_EQ(c.QColl, 0.0);
        EXPECT_EQ(c.TColl, c.TAmb);
        EXPECT_EQ(c.PressDrop, 0.0);
        EXPECT_EQ(c.FanPower, 0.0);
        EXPECT_EQ(c.TPlate, -99.9);
    }
}

TEST(TranspiredOverrides, ImposedLongwaveLossIsAClosedForm) {
    CTpCall c;
    c.QLongwave = 50.0;
    c.HConv = 4.0;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.TSkyViewOut, -99.9);
    EXPECT_DOUBLE_EQ(c.QRad, 50.0 * c.Height * c.Width);
    EXPECT_NEAR(c.QConv, (c.TPlate - c.TAmb) * 4.0 * c.Height * c.Width, 1e-9 * c.QConv);
    // With the loss imposed the new plate temperature does not depend on the old one: the second
    // pass repeats the first exactly and the balance closes to rounding.
    ExpectEnergyBalance(c);
}

TEST(TranspiredOverrides, ImposedRadiantTemperatureIsEchoed) {
    CTpCall c;
    c.TSkyView = -12.5;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.TSkyViewOut, -12.5);
    EXPECT_GT(c.QRad, 0.0);  // the plate is warmer than its surroundings
    ExpectEnergyBalance(c);

    // The radiant temperature wins over an imposed long-wave loss.
    CTpCall both = c;
    both.QLongwave = 500.0;
    ASSERT_EQ(both.Run(), 1);
    EXPECT_EQ(both.TPlate, c.TPlate);
    EXPECT_EQ(both.QRad, c.QRad);
}

TEST(TranspiredOverrides, ImposedSkyAndConvection) {
    CTpCall base, sky, conv;
    sky.TSky = -40.0;
    conv.HConv = 25.0;
    ASSERT_EQ(base.Run(), 1);
    ASSERT_EQ(sky.Run(), 1);
    ASSERT_EQ(conv.Run(), 1);
    EXPECT_LT(sky.QColl, base.QColl);  // a colder sky takes more
    EXPECT_LT(conv.QColl, base.QColl);
    EXPECT_NEAR(sky.TSkyViewOut,
                (1.0 + std::cos(collperf::kPi / 2)) / 2 * (-40.0 + 273.15) +
                    (1.0 - std::cos(collperf::kPi / 2)) / 2 * 273.15 - 273.15,
                1e-9);
    ExpectEnergyBalance(sky);
    ExpectEnergyBalance(conv);
}

TEST(TranspiredOverrides, CalmAirWithoutImposedConvectionLosesNoHeatByConvection) {
    CTpCall c;
    c.VWind = 0.0;
    ASSERT_EQ(c.Run(), 1);
    EXPECT_EQ(c.QConv, 0.0);
    ExpectEnergyBalance(c);
}

TEST(TranspiredSky, CloudFractionBandEdgesReachTheSkyTemperature) {
    auto skyView = [](double kt) {
        CTpCall c;
        c.Clearness = kt;
        EXPECT_EQ(c.Run(), 1);
        return c.TSkyViewOut;
    };
    // 0.7501 and 1.0 are both cloudless; 0.75 still has a trace of cloud (0.0244) and a warmer sky.
    EXPECT_EQ(skyView(0.7501), skyView(1.0));
    EXPECT_GT(skyView(0.75), skyView(0.7501));
    // Below 0.35 the sky is fully overcast; at 0.35 it is 0.9186 overcast, so a little colder.
    EXPECT_EQ(skyView(0.3499), skyView(0.0));
    EXPECT_LT(skyView(0.35), skyView(0.3499));
}

TEST(TranspiredCorrection, OnlyAPositiveFactorIsUsed) {
    struct Case {
        double in, used;
    };
    const Case cases[] = {{-9.9, 1.0}, {-9999.9, 1.0}, {0.0, 1.0}, {-0.5, 1.0},
                          {kNaN, 1.0}, {1.0, 1.0},     {0.9, 0.9}, {1.1, 1.1}};
    CTpCall ref;
    ref.FlowMalCorr = 1.0;
    ASSERT_EQ(ref.Run(), 1);
    for (const Case& k : cases) {
        CTpCall c;
        c.FlowMalCorr = k.in;
        ASSERT_EQ(c.Run(), 1);
        EXPECT_EQ(c.FlowMalCorr, k.used) << k.in;
        if (k.used == 1.0) {
            EXPECT_EQ(c.QColl, ref.QColl) << k.in;
        }
    }

    CTpCall scaled;
    scaled.FlowMalCorr = 0.9;
    ASSERT_EQ(scaled.Run(), 1);
    EXPECT_LT(scaled.QColl, ref.QColl);
    EXPECT_LT(scaled.Eff, ref.Eff);
    EXPECT_GT(scaled.TPlate, ref.TPlate);  // less heat taken by the air leaves a hotter plate
    EXPECT_GT(scaled.QColl, 0.85 * ref.QColl);
    ExpectEnergyBalance(scaled);

    // A caller that passes no address for the factor gets the uncorrected model.
    double q = 0, t = 0, dp = 0, e = 0, fp = 0, qr = 0, qc = 0, tv = 0, tp = 0;
    CTpCall a;
    EXPECT_EQ(
        TP_Performance(a.TAmb, a.HumRatio, a.VWind, a.Height, a.Width, a.PlenumDepth, a.AreaFactor,
                       a.Slope, a.Flow, a.Clearness, a.QSol, a.Hour, a.Elevation, a.PressExtra,
                       a.HolePitch, a.PitchFactor, a.HoleDiam, a.Porosity, a.Thickness,
                       a.Absorptance, a.Emittance, a.TSky, a.TSkyView, a.QLongwave, a.HConv,
                       nullptr, &q, &t, &dp, &e, &fp, &qr, &qc, &tv, &tp),
        1);
    EXPECT_EQ(q, ref.QColl);
}

// A trace of sun on a plate that the clear night sky holds below ambient gives a large negative
// efficiency. It is a computed result, never a failed iteration.
TEST(TranspiredMends, LargeNegativeEfficiencyIsAResultNotAFailure) {
    for (double qsol : {0.1, 0.01, 0.001}) {
        CTpCall c;
        c.QSol = qsol;
        c.Slope = 0.0;
        c.Clearness = 0.8;
        c.VWind = 0.0;
        c.SetSuction(0.01);
        ASSERT_EQ(c.Run(), 1) << qsol;
        EXPECT_LT(c.TPlate, c.TAmb);
        EXPECT_LT(c.QColl, 0.0);
        EXPECT_LT(c.TColl, c.TAmb);
        if (qsol <= 0.01) {
            EXPECT_LE(c.Eff, -999.0);
        }
        EXPECT_EQ(c.FlowMalCorr, 1.0);
        ExpectEnergyBalance(c);
    }
}

// The hole part of the effectiveness fit turns negative at low hole Reynolds numbers (porosity
// 0.05, or a near-zero trial flow); held at zero, the cladding never cools in sunshine.
TEST(TranspiredMends, EffectivenessIsAFractionAtLowSuction) {
    for (double por : {0.0025, 0.005, 0.01, 0.05}) {
        for (double vs : {1e-5, 1e-4, 0.001, 0.005, 0.01, 0.03, 0.08}) {
            CTpCall c;
            c.Porosity = por;
            c.SetSuction(vs);
            collperf::CTpInputs in{};
            in.VWind = 5.0;
            in.HolePitch = c.HolePitch;
            in.PitchFactor = c.PitchFactor;
            in.HoleDiam = c.HoleDiam;
            in.Porosity = por;
            in.Thickness = c.Thickness;
            const double eff =
                collperf::TranspiraEffectiveness(in, KinViscosity(0.0), PrandtlNumber(0.0), vs);
            EXPECT_GE(eff, 0.0) << por << " " << vs;
            EXPECT_LE(eff, 1.0) << por << " " << vs;

            c.VWind = 5.0;
            ASSERT_EQ(c.Run(), 1);
            EXPECT_GE(c.QColl, 0.0) << por << " " << vs;
            EXPECT_GE(c.TPlate, c.TAmb) << por << " " << vs;
        }
    }
}

// Reference hours: a slip in any constant or exponent of the balance or of the pressure-drop fits
// shows here. Expected values were evaluated independently of this code from the model's equations
// in double precision (Python); the iteration and its 0.1 K test are part of the reference.
TEST(TranspiredReference, KnownHours) {
    struct Case {
        const char* what;
        void (*set)(CTpCall&);
        double qColl, tColl, pressDrop, tPlate, qRad, qConv, tSkyView;
    };
    const Case cases[] = {
        {"typical", [](CTpCall&) {}, 21523.720795419511, 9.4544407890444919, 72.768955030638082,
         17.357525787053532, 5519.1108187770178, 1157.168385803569, -8.1502390536443272},
        {"tilted 30 deg, calm, square pitch, 1500 m",
         [](CTpCall& c) {
             c.Slope = 30.0;
             c.VWind = 0.0;
             c.QSol = 1000.0;
             c.PitchFactor = 1.0;
             c.TAmb = -15.0;
             c.Clearness = 0.8;
             c.Hour = 9;
             c.Elevation = 1500;
         },
         34827.842959983755, 1.9187062255470551, 59.15544171156472, 24.691424420484452,
         12172.157040016227, 0.0, -37.44140160472935},
        {"porosity 0.05 at 0.005 m/s: hole part held at 0",
         [](CTpCall& c) {
             c.Porosity = 0.05;
             c.TAmb = 20.0;
             c.HumRatio = 0.01;
             c.Clearness = 0.3;
             c.Hour = 15;
             c.SetSuction(0.005);
         },
         7729.6392398636117, 42.10828087322723, 28.494743381213059, 48.806263661039168,
         8947.8552957207248, 11522.505464415666, 18.511736192562694},
        {"radiant temperature imposed",
         [](CTpCall& c) {
             c.TSkyView = -12.5;
             c.VWind = 4.0;
         },
         20362.75552160716, 8.9444788942715601, 72.876560803319535, 15.062016364860085,
         5828.9756297447884, 2008.2688486480115, -12.5},
    };
    for (const Case& k : cases) {
        CTpCall c;
        k.set(c);
        ASSERT_EQ(c.Run(), 1) << k.what;
        SCOPED_TRACE(k.what);
        EXPECT_NEAR(c.QColl, k.qColl, 1e-9 * k.qColl);
        EXPECT_NEAR(c.TColl, k.tColl, 1e-9);
        EXPECT_NEAR(c.PressDrop, k.pressDrop, 1e-9 * k.pressDrop);
        EXPECT_NEAR(c.TPlate, k.tPlate, 1e-9);
        EXPECT_NEAR(c.QRad, k.qRad, 1e-9 * k.qRad);
        EXPECT_NEAR(c.QConv, k.qConv, 1e-9 * k.qConv + 1e-12);
        EXPECT_NEAR(c.TSkyViewOut, k.tSkyView, 1e-9);
        EXPECT_DOUBLE_EQ(c.FanPower, (c.PressDrop + c.PressExtra) * c.Flow);
    }
}

// Typical conditions: a sign or unit slip anywhere in the balance shows here.
TEST(TranspiredPhysics, TypicalGridMakesSense) {
    const double suction[] = {0.01, 0.02, 0.04, 0.08};
    for (double g : {200.0, 500.0, 1000.0}) {
        double calm[4] = {}, windy[4] = {};
        for (double wind : {0.0, 2.0, 5.0}) {
            double prevEff = -1.0;
            for (int i = 0; i < 4; ++i) {
                CTpCall c;
                c.QSol = g;
                c.VWind = wind;
                c.SetSuction(suction[i]);
                ASSERT_EQ(c.Run(), 1);
                const std::string at = "G " + std::to_string(g) + " wind " + std::to_string(wind) +
                                       " vs " + std::to_string(suction[i]);
                EXPECT_GT(c.Eff, 0.0) << at;
                EXPECT_LT(c.Eff, 1.0) << at;
                EXPECT_GT(c.TColl, c.TAmb) << at;
                EXPECT_GT(c.TPlate, c.TColl) << at;
                EXPECT_GT(c.Eff, prevEff) << at;  // more suction, better heat exchange
                EXPECT_GT(c.PressDrop, 0.0) << at;
                prevEff = c.Eff;
                if (wind == 0.0) calm[i] = c.Eff;
                if (wind == 5.0) windy[i] = c.Eff;
                ExpectEnergyBalance(c);
            }
        }
        // At low suction the wind strips heat off the face.
        EXPECT_LT(windy[0], calm[0]) << g;
        EXPECT_LT(windy[1], calm[1]) << g;
    }
}

TEST(TranspiredPhysics, PressureDropGrowsWithFlow) {
    double prev = 0.0;
    for (double vs : {0.01, 0.02, 0.04, 0.08}) {
        CTpCall c;
        c.QSol = 0.0;  // no stack term
        c.SetSuction(vs);
        ASSERT_EQ(c.Run(), 1);
        EXPECT_GT(c.PressDrop, prev) << vs;
        prev = c.PressDrop;
    }
}

}  // namespace
