#pragma once
// The results' texts made by printf formats ("%8.2f", "%6d"), shared by every page, report and
// command-line text so a figure reads the same wherever it is shown.

#include <cstdio>
#include <string>

// Room for the largest double in fixed notation, so no text is cut short.
inline std::string FormatReal(const char* format, double v) {
    char text[400];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

inline std::string FormatInt(const char* format, int v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}
