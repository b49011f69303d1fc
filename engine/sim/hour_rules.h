#pragma once
// Two small rules of an hour that the hourly driver and the application models share.

// Three-way comparison with an absolute tolerance of 1e-7: 0 equal, 1 a > b, -1 otherwise.
int CompareTol(double a, double b);

// Daylight fraction of `hour` (1..24) for a day of `dayLength` hours.
float DaylightFraction(float dayLength, int hour);
