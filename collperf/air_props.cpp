/*
 * Air properties for the collector models; the viscosity and Prandtl fits convert to kelvin and
 * return -1 outside 200 to 400 K.
 */
#include "collperf/air_props.h"

#include <cmath>

#include "maker/atmosphere.h"

namespace {
constexpr double kKelvin = 273.15;

bool InFitRange(double tk) { return tk >= 200.0 && tk <= 400.0; }
}  // namespace

double KinViscosity(double t) {
    const double tk = t + kKelvin;
    if (!InFitRange(tk)) return -1.0;
    return 1.114286e-10 * tk * tk + 2.746286e-8 * tk - 2.282571e-6;
}

double PrandtlNumber(double t) {
    const double tk = t + kKelvin;
    if (!InFitRange(tk)) return -1.0;
    return 18.373184 / tk + 0.645794;
}

double AtmPressure(double z) {
    // Written as !(z >= 0) so that a NaN elevation also returns -1.
    if (!(z >= 0.0)) return -1.0;
    return StandardAtmospherePressure(z, kModelSeaLevelPressure);
}

double DewPointTemp(double pw) {
    const double a = std::log(pw);
    const double td =
        6.54 + 14.526 * a + 0.7389 * a * a + 0.09486 * a * a * a + 0.4569 * std::pow(pw, 0.1984);
    if (td < 0.0) return 6.09 + 12.608 * a + 0.4959 * a * a;
    return td;
}

double MoistAirDensity(double t, double w, double p) {
    // At 20 C, dry air and 101.325 kPa: 101.325 / (293.15 × 0.287) ≈ 1.204 kg/m3.
    return p / ((t + kKelvin) * 0.287 * (1.0 + 1.6078 * w));
}
