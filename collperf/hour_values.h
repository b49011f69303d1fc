// The values one hour's model calls share, and their keeping in the caller's COLLPERF_HourMemo.
// Internal to collperf.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "collperf/air_props.h"
#include "collperf/collperf.h"
#include "collperf/model_common.h"

namespace collperf {

// Formed from the hour's ambient state and the wall's slope; none depends on the air flow.
struct CHourValues {
    double nu;    // kinematic viscosity of air at TAmb [m2/s]
    double pr;    // Prandtl number at TAmb [-] (the transpired model uses it)
    double rho;   // moist-air density at TAmb [kg/m3]
    double fSky;  // view factor of the slope to the sky [-]
    double fGnd;  // and to the ground [-]
    double tSky;  // the model's own sky temperature [K], used when none is imposed
};

// Forms the hour's values. `dewHumRatio` is the humidity the model takes for the dew point of its sky
// temperature (the models floor it differently); every value is formed whatever is imposed.
inline CHourValues FormHourValues(double tAmb, double humRatio, double dewHumRatio,
                                  double clearness, double slope, double pAtm, std::int16_t hour) {
    CHourValues v;
    v.nu = KinViscosity(tAmb);
    v.pr = PrandtlNumber(tAmb);
    v.rho = MoistAirDensity(tAmb, humRatio, pAtm);
    const double td = DewPointTemp(VapourPressure(pAtm, dewHumRatio));
    v.tSky = SkyTemperature(tAmb + kKelvin, td, hour, CloudFraction(clearness));
    const double cosSlope = std::cos(slope * kDegToRad);
    v.fSky = (1.0 + cosSlope) / 2.0;
    v.fGnd = (1.0 - cosSlope) / 2.0;
    return v;
}

enum : std::uint64_t { kMemoTranspired = 1, kMemoBackPass = 2 };

// The values from `memo` when they were formed from the same inputs bit for bit; otherwise formed by
// `form()` (and kept in `memo` when there is one). The key holds every input the values depend on,
// so a record used across hours, walls or models can only cost a new forming, never a wrong value.
template <typename Form>
inline CHourValues RecallHourValues(COLLPERF_HourMemo* memo, std::uint64_t model, double tAmb,
                                    double humRatio, double clearness, double slope, double pAtm,
                                    std::int16_t hour, Form form) {
    if (!memo) return form();
    const std::uint64_t key[6] = {
        std::bit_cast<std::uint64_t>(tAmb),      std::bit_cast<std::uint64_t>(humRatio),
        std::bit_cast<std::uint64_t>(clearness), std::bit_cast<std::uint64_t>(slope),
        std::bit_cast<std::uint64_t>(pAtm),
        static_cast<std::uint16_t>(hour) | (model << 16)};
    if (memo->Formed && std::memcmp(memo->Key, key, sizeof key) == 0) {
        const double* v = memo->Values;
        return CHourValues{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    const CHourValues v = form();
    std::memcpy(memo->Key, key, sizeof key);
    memo->Formed = 1;
    const double values[6] = {v.nu, v.pr, v.rho, v.fSky, v.fGnd, v.tSky};
    std::memcpy(memo->Values, values, sizeof values);
    return v;
}

}  // namespace collperf
