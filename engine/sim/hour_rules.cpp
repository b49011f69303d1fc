/*
 * Implements the tolerant comparison and the hour's daylight fraction declared in hour_rules.h.
 */
#include "engine/sim/hour_rules.h"

#include <cmath>

int CompareTol(double a, double b) {
    if (std::fabs(a - b) < 1e-7) return 0;
    return a > b ? 1 : -1;
}

float DaylightFraction(float dayLength, int hour) {
    const double e = 12.0 - dayLength / 2.0, s = 12.0 + dayLength / 2.0;
    // The hour's midpoint is tested against sunrise e and sunset s; for a 9-hour day, hour 8 has f
    // = 7.5 = e, so it is half lit (0.5).
    const double f = hour - 0.5;
    const bool nearRise = std::fabs(f - e) < 0.5, nearSet = std::fabs(f - s) < 0.5;
    if (!nearRise && !nearSet) return (e <= f && f <= s) ? 1.0f : 0.0f;
    if (nearSet) return static_cast<float>(s - f + 0.5);
    return static_cast<float>(f - e + 0.5);
}
