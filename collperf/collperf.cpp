// Exported entry points of the collector performance library: validation, failure values, the order
// of the model steps, and the status texts. Nothing here keeps state or allocates.
#include "collperf/collperf.h"

#include <cmath>
#include <cstring>

#include "collperf/air_props.h"
#include "collperf/backpass.h"
#include "collperf/model_common.h"
#include "collperf/transpired.h"

using namespace collperf;

namespace {

// A result the caller did not ask for (null address) is simply dropped.
inline void Put(double* dst, double v) {
    // Every result store goes through here, so each of the nine results and FlowMalCorr can be
    // left out on its own. The value is still computed; only the write is skipped.
    if (dst) *dst = v;
}

// The nine result addresses common to both models, in the order of the exported parameters.
// FlowMalCorr is kept apart because it is read as well as written, and only by the transpired
// model.
struct CResults {
    double* QColl;
    double* TColl;
    double* PressDrop;
    double* Eff;
    double* FanPower;
    double* QRad;
    double* QConv;
    double* TSkyView;
    double* TPlate;
};

// Fixed failure values. TColl falls back to the ambient temperature and PressDrop to PressExtra,
// but FanPower is 0 even when PressExtra is not. The two temperatures get the kNoTemperature
// marker.
void WriteFailure(const CResults& r, double tAmb, double pressExtra) {
    Put(r.QColl, 0.0);
    Put(r.TColl, tAmb);
    Put(r.PressDrop, pressExtra);
    Put(r.Eff, 0.0);
    Put(r.FanPower, 0.0);
    Put(r.QRad, 0.0);
    Put(r.QConv, 0.0);
    Put(r.TSkyView, kNoTemperature);
    Put(r.TPlate, kNoTemperature);
}

// A template so that one writer serves both models' thermal results. Thermal needs the fields
// QColl, TColl, Eff, QRad, QConv, TSkyView and TPlate.
template <typename Thermal>
void WriteSuccess(const CResults& r, const Thermal& th, double pressDrop, double fanPower) {
    Put(r.QColl, th.QColl);
    Put(r.TColl, th.TColl);
    Put(r.PressDrop, pressDrop);
    Put(r.Eff, th.Eff);
    Put(r.FanPower, fanPower);
    Put(r.QRad, th.QRad);
    Put(r.QConv, th.QConv);
    Put(r.TSkyView, th.TSkyView);
    Put(r.TPlate, th.TPlate);
}

// Checks shared by both models, in their fixed order; returns 1 or the failing status. The air
// property fits end at 200 K, so an ambient between -100 C and -73.15 C, which the range test lets
// through, is refused as a bad temperature too rather than computed from fits that answer -1.
int ValidateCommon(double tAmb, double humRatio, double areaFactor, double clearness, double qSol,
                   double qSolMax) {
    // The checks run in a fixed order and the first failure decides the status. For example, TAmb
    // 150 with HumRatio 0.1 returns the temperature status, not the humidity one. KinViscosity is
    // only reached once the range test has passed.
    if (!InRange(tAmb, -100.0, 120.0) || KinViscosity(tAmb) < 0.0) return COLLPERF_ERR_TEMPERATURE;
    if (!InRange(humRatio, 0.0, 0.05)) return COLLPERF_ERR_HUMIDITY;
    if (!InRange(areaFactor, 1.0, 1.7)) return COLLPERF_ERR_AREA_FACTOR;
    if (!InRange(clearness, 0.0, 1.0)) return COLLPERF_ERR_CLEARNESS;
    // qSolMax is the model's own limit: 2000 W/m2 for the transpired model, 1400 W/m2 for the
    // back-pass model.
    if (!InRange(qSol, 0.0, qSolMax)) return COLLPERF_ERR_SOLAR;
    return COLLPERF_OK;
}

// One status code and its text. Lookup goes by the code's value, so a table's order and the gaps
// in its numbering do not matter.
struct CStatusRow {
    int status;
    const char* text;
};

// Code -1 has a different text here than in the back-pass table, which is why each model keeps its
// own table.
constexpr CStatusRow kTpTexts[] = {
    {-1,
     "Maximium iterations reached in function TP_Performance.  Results are suspect!  Call for "
     "Technical Assistance."},
    {-2,
     "Maximium iterations reached in function TranspiraEff.  Results are suspect!  Call for "
     "Technical Assistance."},
    {-3, "Bad Temperature Value passed.  Results are suspect!  Call for Technical Assistance."},
    {-4, "Bad Humidity Ratio passed.  Results are suspect!  Call for Technical Assistance."},
    {-10,
     "Bad Area Correction Factor passed.  Results are suspect!  Call for Technical Assistance."},
    {-11,
     "Flow Rate to Wall Area too Large!!!!!.  Results are suspect!  Call for Technical "
     "Assistance."},
    {-12, "Bad Slope passed.  Results are suspect!  Call for Technical Assistance."},
    {-21, "Bad Clearness Value passed.  Results are suspect!  Call for Technical Assistance."},
    {-22, "Bad Solar Radiation passed.  Results are suspect!  Call for Technical Assistance."},
};

// This table has no -11 row, so BP_StatusText(-11) returns false.
constexpr CStatusRow kBpTexts[] = {
    {-1,
     "Reynold Number is too High in function BackPlateCollEff.  Results are suspect!  Call for "
     "Technical Assistance."},
    {-2,
     "Maximium iterations reached in function BackPlateCollEff.  Results are suspect!  Call for "
     "Technical Assistance."},
    {-3, "Bad Temperature Value passed.  Results are suspect!  Call for Technical Assistance."},
    {-4, "Bad Humidity Ratio passed.  Results are suspect!  Call for Technical Assistance."},
    {-10,
     "Bad Area Correction Factor passed.  Results are suspect!  Call for Technical Assistance."},
    {-12, "Bad Slope passed.  Results are suspect!  Call for Technical Assistance."},
    {-21, "Bad Clearness Value passed.  Results are suspect!  Call for Technical Assistance."},
    {-22, "Bad Solar Radiation passed.  Results are suspect!  Call for Technical Assistance."},
};

// A linear search that stops at the first row with a matching code. A status with no row, such as
// 1, falls through to the false at the end.
template <size_t N>
bool CopyStatusText(const CStatusRow (&rows)[N], int status, char* buffer, size_t capacity) {
    for (const CStatusRow& row : rows) {
        if (row.status != status) continue;
        const size_t len = std::strlen(row.text);
        // The capacity must exceed the text length to hold the NUL: a 40-character text needs at
        // least 41 bytes. A null buffer or a short capacity returns false before anything is
        // written, so the buffer is never partly filled.
        if (!buffer || capacity <= len) return false;
        std::memcpy(buffer, row.text, len + 1);
        return true;
    }
    return false;
}

// The site pressure of the elevation, kept in the memo: it changes only with the site.
double SitePressure(COLLPERF_HourMemo* memo, uint16_t elevation) {
    // Without a memo, the pressure is computed afresh on every call.
    if (!memo) return AtmPressure(elevation);
    // The stored key is the elevation plus one, so a zeroed memo (Elevation1 == 0) never matches,
    // not even for elevation 0, whose key is 1. The largest uint16_t plus one still fits in
    // uint32_t.
    const uint32_t key = static_cast<uint32_t>(elevation) + 1;
    // The pressure is recomputed only when the elevation differs from the one it was formed for.
    if (memo->Elevation1 != key) {
        memo->SitePressure = AtmPressure(elevation);
        memo->Elevation1 = key;
    }
    return memo->SitePressure;
}

// Both results that need the pressure drop were left out: an hourly caller saves the fits.
bool WantsPressure(const CResults& r) { return r.PressDrop || r.FanPower; }

// The shared body of both transpired entry points; memo is null for the plain call. The order is:
// validate, default the humidity, choose the flow correction, build the inputs, solve the thermal
// balance, then form the pressure drop only if it is wanted.
int TranspiredCall(COLLPERF_HourMemo* memo, double TAmb, double HumRatio, double VWind,
                   double Height, double Width, double PlenumDepth, double AreaFactor, double Slope,
                   double Flow, double Clearness, double QSol, int16_t Hour, uint16_t Elevation,
                   double PressExtra, double HolePitch, double PitchFactor, double HoleDiam,
                   double Porosity, double Thickness, double Absorptance, double Emittance,
                   double TSky, double TSkyView, double QLongwave, double HConv,
                   double* FlowMalCorr, const CResults& res) {
    const int status = ValidateCommon(TAmb, HumRatio, AreaFactor, Clearness, QSol, 2000.0);
    // Failure also writes the no-correction marker to FlowMalCorr, so an in/out caller does not
    // read its own input back as a result.
    if (status != COLLPERF_OK) {
        WriteFailure(res, TAmb, PressExtra);
        Put(FlowMalCorr, kNoFlowMalCorr);
        return status;
    }
    // Validation accepts an exact zero, so zero and tiny humidities reach this point. They are
    // replaced by 0.0005 after the checks, so the substitution never changes the status.
    if (HumRatio < 1e-6) HumRatio = 0.0005;

    // The correction factor scales the air-side heat transfer, so only a positive value means
    // anything. The not-supplied marker, the hourly "not applicable" -9.9, zero and negatives all
    // mean "no correction". The model's own maldistribution estimate is not fed back here.
    const double given = FlowMalCorr ? *FlowMalCorr : 0.0;
    // std::isfinite rejects NaN and infinities before the sign test. Traced values: -9.9 gives
    // 1.0, 0 gives 1.0, and 1.2 is used as 1.2.
    const double f = (std::isfinite(given) && given > 0.0) ? given : 1.0;

    // The site pressure is resolved here, before TranspiraEff runs, and reaches the model only
    // through these inputs.
    const CTpInputs in{TAmb,      HumRatio,    VWind,
                       Height,    Width,       PlenumDepth,
                       AreaFactor, Slope,      Flow,
                       Clearness, QSol,        Hour,
                       SitePressure(memo, Elevation),
                       HolePitch, PitchFactor, HoleDiam,
                       Porosity,  Thickness,   Absorptance,
                       Emittance, TSky,        TSkyView,
                       QLongwave, HConv};

    // Convergence is reported apart from the efficiency, so a genuine efficiency however negative
    // (a trace of sun on a plate below ambient) is never mistaken for a failed iteration.
    CTpThermal th;
    // TranspiraEff reports convergence through its return value and fills th; a false return maps
    // to the iteration status.
    if (!TranspiraEff(in, f, memo, th)) {
        WriteFailure(res, TAmb, PressExtra);
        Put(FlowMalCorr, kNoFlowMalCorr);
        return COLLPERF_ERR_ITERATION;
    }
    // The transpired pressure drop depends on the outlet temperature, so it can only be formed
    // after the thermal solution. When neither PressDrop nor FanPower is wanted, dp stays 0 and no
    // caller sees it.
    const double dp = WantsPressure(res) ? TranspiraPressDrop(in, th.TColl) : 0.0;
    // Fan power is pressure times flow, since Pa times m3/s is W. For example, a 50 Pa collector
    // drop plus 100 Pa PressExtra at 2 m3/s gives 300 W.
    WriteSuccess(res, th, dp, (dp + PressExtra) * Flow);
    // On success the caller gets the factor actually used, for example 1.0 where -9.9 was passed.
    Put(FlowMalCorr, f);
    return COLLPERF_OK;
}

// Follows the same order as TranspiredCall but has no flow correction. AreaFactor is validated and
// then not passed on, since CBpInputs has no field for it.
int BackPassCall(COLLPERF_HourMemo* memo, double TAmb, double HumRatio, double VWind,
                 double Height, double Width, double PlenumDepth, double AreaFactor, double Slope,
                 double Flow, double Clearness, double QSol, int16_t Hour, uint16_t Elevation,
                 double PressExtra, double TInlet, bool Glazed, double Absorptance,
                 double Emittance, double Transmittance, double TSky, double TSkyView,
                 double QLongwave, double HConv, const CResults& res) {
    const int status = ValidateCommon(TAmb, HumRatio, AreaFactor, Clearness, QSol, 1400.0);
    if (status != COLLPERF_OK) {
        WriteFailure(res, TAmb, PressExtra);
        return status;
    }
    // The back-pass model substitutes 0.0001, not the transpired model's 0.0005.
    if (HumRatio < 1e-6) HumRatio = 0.0001;

    // The braces fill CBpInputs by position, in its declared field order. Reordering that struct
    // would silently misassign these doubles, so the two must change together.
    const CBpInputs in{TAmb,      HumRatio,  VWind,     Height,      Width,
                       PlenumDepth, Slope,   Flow,      Clearness,   QSol,
                       Hour,      SitePressure(memo, Elevation),     TInlet,
                       Glazed,    Absorptance, Emittance, Transmittance,
                       TSky,      TSkyView,  QLongwave, HConv};

    // The balance reports its failures apart from the efficiency, so an inlet well above ambient
    // with little sun, whose efficiency is strongly negative, still reports its computed results.
    CBpThermal th;
    // The switch names all three EBpBalance values. th is written only on Ok, so it is read only
    // after the break.
    switch (BackPlateCollEff(in, memo, th)) {
    case EBpBalance::ReynoldsTooHigh:
        WriteFailure(res, TAmb, PressExtra);
        return COLLPERF_ERR_REYNOLDS;
    case EBpBalance::NotConverged:
        WriteFailure(res, TAmb, PressExtra);
        return COLLPERF_ERR_ITERATION;
    case EBpBalance::Ok: break;
    }
    // The channel pressure drop needs only the inputs, not the computed outlet temperature.
    const double dp = WantsPressure(res) ? BackPlatePressDrop(in) : 0.0;
    WriteSuccess(res, th, dp, (dp + PressExtra) * Flow);
    return COLLPERF_OK;
}

}  // namespace

extern "C" {

// The plain entry passes a null memo, so the site pressure and the hour's shared values are formed
// on every call. The result addresses are packed in parameter order.
COLLPERF_API int TP_Performance(double TAmb, double HumRatio, double VWind, double Height,
                                double Width, double PlenumDepth, double AreaFactor, double Slope,
                                double Flow, double Clearness, double QSol, int16_t Hour,
                                uint16_t Elevation, double PressExtra, double HolePitch,
                                double PitchFactor, double HoleDiam, double Porosity,
                                double Thickness, double Absorptance, double Emittance, double TSky,
                                double TSkyView, double QLongwave, double HConv,
                                double* FlowMalCorr, double* QColl, double* TColl,
                                double* PressDrop, double* Eff, double* FanPower, double* QRad,
                                double* QConv, double* TSkyViewResult, double* TPlate) {
    return TranspiredCall(nullptr, TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor,
                          Slope, Flow, Clearness, QSol, Hour, Elevation, PressExtra, HolePitch,
                          PitchFactor, HoleDiam, Porosity, Thickness, Absorptance, Emittance, TSky,
                          TSkyView, QLongwave, HConv, FlowMalCorr,
                          CResults{QColl, TColl, PressDrop, Eff, FanPower, QRad, QConv,
                                   TSkyViewResult, TPlate});
}

// The same as TP_Performance, with the caller's record passed through so that repeated trials
// within one hour reuse the shared values.
COLLPERF_API int TP_PerformanceMemo(COLLPERF_HourMemo* Memo, double TAmb, double HumRatio,
                                    double VWind, double Height, double Width, double PlenumDepth,
                                    double AreaFactor, double Slope, double Flow, double Clearness,
                                    double QSol, int16_t Hour, uint16_t Elevation,
                                    double PressExtra, double HolePitch, double PitchFactor,
                                    double HoleDiam, double Porosity, double Thickness,
                                    double Absorptance, double Emittance, double TSky,
                                    double TSkyView, double QLongwave, double HConv,
                                    double* FlowMalCorr, double* QColl, double* TColl,
                                    double* PressDrop, double* Eff, double* FanPower, double* QRad,
                                    double* QConv, double* TSkyViewResult, double* TPlate) {
    return TranspiredCall(Memo, TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor,
                          Slope, Flow, Clearness, QSol, Hour, Elevation, PressExtra, HolePitch,
                          PitchFactor, HoleDiam, Porosity, Thickness, Absorptance, Emittance, TSky,
                          TSkyView, QLongwave, HConv, FlowMalCorr,
                          CResults{QColl, TColl, PressDrop, Eff, FanPower, QRad, QConv,
                                   TSkyViewResult, TPlate});
}

// The back-pass counterpart of TP_Performance; it takes no FlowMalCorr argument and passes a null
// memo.
COLLPERF_API int BP_Performance(double TAmb, double HumRatio, double VWind, double Height,
                                double Width, double PlenumDepth, double AreaFactor, double Slope,
                                double Flow, double Clearness, double QSol, int16_t Hour,
                                uint16_t Elevation, double PressExtra, double TInlet, bool Glazed,
                                double Absorptance, double Emittance, double Transmittance,
                                double TSky, double TSkyView, double QLongwave, double HConv,
                                double* QColl, double* TColl, double* PressDrop, double* Eff,
                                double* FanPower, double* QRad, double* QConv,
                                double* TSkyViewResult, double* TPlate) {
    return BackPassCall(nullptr, TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor,
                        Slope, Flow, Clearness, QSol, Hour, Elevation, PressExtra, TInlet, Glazed,
                        Absorptance, Emittance, Transmittance, TSky, TSkyView, QLongwave, HConv,
                        CResults{QColl, TColl, PressDrop, Eff, FanPower, QRad, QConv,
                                 TSkyViewResult, TPlate});
}

// Passes the caller's memo through to the back-pass balance.
COLLPERF_API int BP_PerformanceMemo(COLLPERF_HourMemo* Memo, double TAmb, double HumRatio,
                                    double VWind, double Height, double Width, double PlenumDepth,
                                    double AreaFactor, double Slope, double Flow, double Clearness,
                                    double QSol, int16_t Hour, uint16_t Elevation,
                                    double PressExtra, double TInlet, bool Glazed,
                                    double Absorptance, double Emittance, double Transmittance,
                                    double TSky, double TSkyView, double QLongwave, double HConv,
                                    double* QColl, double* TColl, double* PressDrop, double* Eff,
                                    double* FanPower, double* QRad, double* QConv,
                                    double* TSkyViewResult, double* TPlate) {
    return BackPassCall(Memo, TAmb, HumRatio, VWind, Height, Width, PlenumDepth, AreaFactor, Slope,
                        Flow, Clearness, QSol, Hour, Elevation, PressExtra, TInlet, Glazed,
                        Absorptance, Emittance, Transmittance, TSky, TSkyView, QLongwave, HConv,
                        CResults{QColl, TColl, PressDrop, Eff, FanPower, QRad, QConv,
                                 TSkyViewResult, TPlate});
}

// Looks the status up in the transpired table only, so -1 yields the outer-iteration text.
COLLPERF_API bool TP_StatusText(int status, char* buffer, size_t capacity) {
    return CopyStatusText(kTpTexts, status, buffer, capacity);
}

// Looks the status up in the back-pass table, where -1 is the Reynolds-number text.
COLLPERF_API bool BP_StatusText(int status, char* buffer, size_t capacity) {
    return CopyStatusText(kBpTexts, status, buffer, capacity);
}

}  // extern "C"
