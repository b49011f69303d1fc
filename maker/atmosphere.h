#pragma once
// Air pressure of the standard atmosphere at an elevation, the one formula every part uses. Header
// only, so the shared libraries can use it without linking.
//
// Two sea-level values are in use, on purpose. The collector models, the engine's air density and
// the weather generator's humidity ratio take 101.315 kPa, the value they were built and checked
// with; it is not the textbook 101.325, and changing it would move every result. The EPW importer
// (a file without station pressure) and the alternate input's humidity derivations take the
// textbook 101325 Pa, as the weather files they read are measured against it; their stored outputs
// follow from that value, so it stays too.

#include <cmath>

inline constexpr double kModelSeaLevelPressure = 101.315;      // [kPa]
inline constexpr double kStandardSeaLevelPressure = 101325.0;  // [Pa]

// Pressure at elevation z [m] (0 and above) of an atmosphere whose sea-level pressure is
// `seaLevel`, in the unit of `seaLevel`.
inline double StandardAtmospherePressure(double z, double seaLevel) {
    return seaLevel * std::pow(1.0 - 2.25577e-5 * z, 5.2559);
}
