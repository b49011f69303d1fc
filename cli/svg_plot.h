#pragma once
// Small SVG charts of a sweep: stacked line panels over one varied value, and a heat map over two.
// Plain text out; nothing here touches a file.

#include <string>
#include <vector>

// A value that may be missing (a refused variant): missing values are gaps in a line or empty
// cells.
struct CPlotValue {
    double v = 0.0;
    bool has = false;
};

struct CPlotPanel {
    std::string label;  // "Total savings [GJ]"
    std::vector<CPlotValue> y;
};

// x: the varied value. When `xNumeric` is false, `xLabels` name the points, evenly spaced.
struct CPlotAxis {
    std::string label;
    bool numeric = true;
    std::vector<double> values;       // when numeric
    std::vector<std::string> labels;  // one per point
};

// One panel per series, stacked, sharing the x axis.
std::string LinePanelsSvg(const std::string& title, const CPlotAxis& x,
                          const std::vector<CPlotPanel>& panels);

// `cells[r][c]` for y point r and x point c, coloured on a scale from the smallest to the largest.
std::string HeatMapSvg(const std::string& title, const CPlotAxis& x, const CPlotAxis& y,
                       const std::string& valueLabel,
                       const std::vector<std::vector<CPlotValue>>& cells);

// "Nice" tick values covering lo..hi: about `target` of them, at 1, 2 or 5 times a power of ten.
std::vector<double> NiceTicks(double lo, double hi, int target);
