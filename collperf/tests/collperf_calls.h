// Argument bundles for calling the two exported models from tests: typical daytime inputs of a
// 5 m x 10 m south wall, changed field by field in each case.
#pragma once

#include <cstdint>

#include "collperf/collperf.h"

namespace collperf_test {

// Lies below the -999 threshold of IsSupplied, so every optional override set to it counts as not
// given. It is the hourly marker; the design-condition marker is -9999.0.
constexpr double kNotGiven = -9999.9;

// Fields follow the argument order of the transpired entry points. A case copies this bundle,
// changes a few inputs and runs it; the results then land in the same object.
struct CTpCall {
    double TAmb = 0.0, HumRatio = 0.003, VWind = 2.0, Height = 5.0, Width = 10.0, PlenumDepth = 0.2;
    double AreaFactor = 1.2, Slope = 90.0;
    // 0.03 m/s × 5 m × 10 m × 1.2 = 1.8. Flow is not recomputed when Height, Width or AreaFactor
    // change later.
    double Flow = 0.03 * 5.0 * 10.0 * 1.2;  // suction velocity 0.03 m/s
    double Clearness = 0.6, QSol = 600.0;
    int16_t Hour = 12;
    uint16_t Elevation = 200;
    double PressExtra = 100.0, HolePitch = 25.0, PitchFactor = 1.6, HoleDiam = 1.6, Porosity = 0.01;
    double Thickness = 0.8, Absorptance = 0.94, Emittance = 0.9;
    double TSky = kNotGiven, TSkyView = kNotGiven, QLongwave = kNotGiven, HConv = kNotGiven;
    // Passed by address next to the results and starts at the kNoFlowMalCorr value; a rerun on a
    // copied bundle resets it to this value first.
    double FlowMalCorr = -9.9;
    // Results, pre-filled with a value no path writes so that a missed write shows.
    double QColl = 12345.0, TColl = 12345.0, PressDrop = 12345.0, Eff = 12345.0, FanPower = 12345.0;
    double QRad = 12345.0, QConv = 12345.0, TSkyViewOut = 12345.0, TPlate = 12345.0;

    // Call this after any change to Height, Width or AreaFactor, since Flow only follows the
    // geometry here. For example, vs 0.02 on the default wall gives 0.02 × 50 × 1.2 = 1.2.
    void SetSuction(double vs) { Flow = vs * Height * Width * AreaFactor; }

    template <typename Fn>
    int RunWith(Fn fn) {
        // Inputs go by value and every result by address into this bundle, so a second run
        // overwrites the first run's results in place.
        return fn(TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor, Slope, Flow,
                  Clearness, QSol, Hour, Elevation, PressExtra, HolePitch, PitchFactor, HoleDiam,
                  Porosity, Thickness, Absorptance, Emittance, TSky, TSkyView, QLongwave, HConv,
                  &FlowMalCorr, &QColl, &TColl, &PressDrop, &Eff, &FanPower, &QRad, &QConv,
                  &TSkyViewOut, &TPlate);
    }
    // The plain exported call, with no memo and both pressure outputs requested.
    int Run() { return RunWith(&TP_Performance); }
    // Through the hour's memo; without `pressure` the pressure drop and fan power are not asked for
    // (as the hourly path calls it) and keep their pre-filled values.
    int RunMemo(COLLPERF_HourMemo* memo, bool pressure) {
        // `memo` may be null, which gives the plain call's results.
        return TP_PerformanceMemo(memo, TAmb, HumRatio, VWind, Height, Width, PlenumDepth,
                                  AreaFactor, Slope, Flow, Clearness, QSol, Hour, Elevation,
                                  PressExtra, HolePitch, PitchFactor, HoleDiam, Porosity, Thickness,
                                  Absorptance, Emittance, TSky, TSkyView, QLongwave, HConv,
                                  &FlowMalCorr, &QColl, &TColl, pressure ? &PressDrop : nullptr,
                                  &Eff, pressure ? &FanPower : nullptr, &QRad, &QConv,
                                  &TSkyViewOut, &TPlate);
    }
};

// Back-pass counterpart with no hole geometry and no flow maldistribution output. It adds an inlet
// temperature, glazing and a glass transmittance. The area factor of 1.0 keeps Flow equal to
// suction velocity × wall area.
struct CBpCall {
    double TAmb = 0.0, HumRatio = 0.003, VWind = 2.0, Height = 5.0, Width = 10.0,
           PlenumDepth = 0.15;
    // 0.03 × 5 × 10 = 1.5. This bundle has no SetSuction, so cases set Flow directly.
    double AreaFactor = 1.0, Slope = 90.0, Flow = 0.03 * 5.0 * 10.0, Clearness = 0.6, QSol = 600.0;
    int16_t Hour = 12;
    uint16_t Elevation = 200;
    // With TAmb also at 0, the inlet air starts at ambient until a case changes either value.
    double PressExtra = 100.0, TInlet = 0.0;
    bool Glazed = false;
    double Absorptance = 0.94, Emittance = 0.9, Transmittance = 0.85;
    double TSky = kNotGiven, TSkyView = kNotGiven, QLongwave = kNotGiven, HConv = kNotGiven;
    double QColl = 12345.0, TColl = 12345.0, PressDrop = 12345.0, Eff = 12345.0, FanPower = 12345.0;
    double QRad = 12345.0, QConv = 12345.0, TSkyViewOut = 12345.0, TPlate = 12345.0;

    template <typename Fn>
    int RunWith(Fn fn) {
        // The order differs from CTpCall: TInlet and Glazed follow PressExtra, and Transmittance
        // comes after Emittance.
        return fn(TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor, Slope, Flow,
                  Clearness, QSol, Hour, Elevation, PressExtra, TInlet, Glazed, Absorptance,
                  Emittance, Transmittance, TSky, TSkyView, QLongwave, HConv, &QColl, &TColl,
                  &PressDrop, &Eff, &FanPower, &QRad, &QConv, &TSkyViewOut, &TPlate);
    }
    int Run() { return RunWith(&BP_Performance); }
    // Like the transpired RunMemo: without `pressure`, PressDrop and FanPower get null pointers
    // and keep 12345.
    int RunMemo(COLLPERF_HourMemo* memo, bool pressure) {
        return BP_PerformanceMemo(memo, TAmb, HumRatio, VWind, Height, Width, PlenumDepth,
                                  AreaFactor, Slope, Flow, Clearness, QSol, Hour, Elevation,
                                  PressExtra, TInlet, Glazed, Absorptance, Emittance,
                                  Transmittance, TSky, TSkyView, QLongwave, HConv, &QColl, &TColl,
                                  pressure ? &PressDrop : nullptr, &Eff,
                                  pressure ? &FanPower : nullptr, &QRad, &QConv, &TSkyViewOut,
                                  &TPlate);
    }
};

}  // namespace collperf_test
