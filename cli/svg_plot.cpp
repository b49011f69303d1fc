/*
 * Builds the text of two SVG charts: stacked line panels sharing one x axis, and a heat map with a
 * colour scale beside it. Small helpers format coordinates to two decimals and tick labels with
 * %g, escape text, and emit text and line elements. Header opens each document with a white
 * background and a bold title at y 28, above plots that start at y 50. NiceTicks chooses the
 * values for y axes, the colour scale and crowded numeric x axes, while XTicks thins x labels to
 * about one per 45 units of width.
 */
#include "cli/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Only the element text is escaped; apostrophes pass unchanged, and every attribute written here
// is double-quoted.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string Tick(double v) {
    // Snaps near-zero values to exactly 0, so a computed tick such as 1.4e-17 or -0 prints as "0".
    if (std::fabs(v) < 1e-12) v = 0.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// `extra` goes into the opening tag unescaped, so callers start it with a space and quote their
// own attribute values.
std::string Text(double x, double y, const std::string& s, const char* anchor, int size = 12,
                 const std::string& extra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + std::to_string(size) + "\"" + extra + ">" + Escape(s) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* stroke, double width = 1) {
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
           Num(y2) + "\" stroke=\"" + stroke + "\" stroke-width=\"" + Num(width) + "\"/>\n";
}

std::string Header(int w, int h, const std::string& title) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
           std::to_string(w) + " " + std::to_string(h) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n" +
           "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
           Text(w / 2.0, 28, title, "middle", 16, " font-weight=\"bold\"");
}

// Positions of the x points: their values, or 0..n-1 for named points.
std::vector<double> Positions(const CPlotAxis& x) {
    // A numeric axis uses its values as given; XTicks still reads `labels[i]` by position, so both
    // lists need one entry per point.
    if (x.numeric) return x.values;
    std::vector<double> p;
    for (std::size_t i = 0; i < x.labels.size(); ++i) p.push_back(static_cast<double>(i));
    return p;
}

// The x tick positions and labels: every point while they fit, else nice values (numeric) or every
// k-th point (named).
void XTicks(const CPlotAxis& x, double width, std::vector<double>& at,
            std::vector<std::string>& text) {
    const std::vector<double> p = Positions(x);
    // Allows one tick per 45 units of width, and at least 2: a width of 640 gives 14.
    const std::size_t fit = static_cast<std::size_t>(std::max(2.0, width / 45.0));
    // Only a numeric axis with more points than fit switches to NiceTicks, whose labels come from
    // Tick rather than from `labels`.
    if (x.numeric && p.size() > fit) {
        const auto [lo, hi] = std::minmax_element(p.begin(), p.end());
        for (double t : NiceTicks(*lo, *hi, static_cast<int>(fit))) {
            at.push_back(t);
            text.push_back(Tick(t));
        }
        return;
    }
    // Ceiling division: 30 named points with fit 14 give step 3, labelling points 0, 3, …, 27. No
    // points give step 1 and no ticks.
    const std::size_t step = std::max<std::size_t>(1, (p.size() + fit - 1) / fit);
    for (std::size_t i = 0; i < p.size(); i += step) {
        at.push_back(p[i]);
        text.push_back(x.labels[i]);
    }
}

// A colour of the scale for t in 0..1: dark blue through teal and green to yellow.
std::string Colour(double t) {
    static constexpr double kStops[5][3] = {
        {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};
    // Scales t to 0..4, so i selects one of four segments between the five stops and f is the
    // fraction along it. For t 0.6: 2.4, i 2, f 0.4, giving red 33 + 0.4 × 61 = 57 and the colour
    // #39a77b. At t 1, i is capped at 3 with f 1, giving the last stop.
    t = std::clamp(t, 0.0, 1.0) * 4.0;
    const int i = std::min(3, static_cast<int>(t));
    const double f = t - i;
    char buf[16];
    std::snprintf(
        buf, sizeof buf, "#%02x%02x%02x",
        static_cast<int>(std::lround(kStops[i][0] + f * (kStops[i + 1][0] - kStops[i][0]))),
        static_cast<int>(std::lround(kStops[i][1] + f * (kStops[i + 1][1] - kStops[i][1]))),
        static_cast<int>(std::lround(kStops[i][2] + f * (kStops[i + 1][2] - kStops[i][2]))));
    return buf;
}

}  // namespace

std::vector<double> NiceTicks(double lo, double hi, int target) {
    std::vector<double> ticks;
    // Non-finite bounds give no ticks, reversed bounds are swapped, and a span too small to divide
    // gives the single tick lo.
    if (!std::isfinite(lo) || !std::isfinite(hi)) return ticks;
    if (hi < lo) std::swap(lo, hi);
    if (hi - lo < 1e-12 * std::max(1.0, std::fabs(hi))) {
        ticks.push_back(lo);
        return ticks;
    }
    // The raw step is the span over `target`, where a target below 1 counts as 1. For 0..37 with
    // target 5: raw 7.4, mag 1, and 1, 2 and 5 are too small, so the step is 10 and the ticks are
    // 0, 10, 20, 30.
    const double raw = (hi - lo) / std::max(1, target);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * mag >= raw) {
            step = m * mag;
            break;
        }
    // Gives the first multiple of step at or above lo; the 1e-9 slack keeps a lo that is a
    // multiple only up to rounding.
    const double first = std::ceil(lo / step - 1e-9) * step;
    // The slack on hi keeps a last tick that rounding puts just past it; the count is capped at
    // 1000.
    for (int i = 0; first + i * step <= hi + 1e-9 * step && i < 1000; ++i)
        ticks.push_back(first + i * step);
    return ticks;
}

std::string LinePanelsSvg(const std::string& title, const CPlotAxis& x,
                          const std::vector<CPlotPanel>& panels) {
    // Height grows by 230 per panel plus 50 between panels: two panels give 50 + 460 + 50 + 80 =
    // 640.
    const double left = 90, right = 30, top = 50, panelH = 230, gap = 50, bottom = 80, width = 760;
    const double plotW = width - left - right;
    const int height =
        static_cast<int>(top + panels.size() * panelH + (panels.size() - 1) * gap + bottom);
    std::string svg = Header(static_cast<int>(width), height, title);

    const std::vector<double> p = Positions(x);
    double x0 = p.empty() ? 0 : *std::min_element(p.begin(), p.end());
    double x1 = p.empty() ? 1 : *std::max_element(p.begin(), p.end());
    // All x positions equal (or none) would make X divide by zero, so the range is widened by 1 on
    // each side.
    if (x1 - x0 < 1e-12) {
        x0 -= 1;
        x1 += 1;
    }
    // Pads the x range by 3% on each side, so the end points lie inside the frame.
    const double pad = (x1 - x0) * 0.03;
    x0 -= pad;
    x1 += pad;
    auto X = [&](double v) { return left + (v - x0) / (x1 - x0) * plotW; };
    std::vector<double> xAt;
    std::vector<std::string> xText;
    XTicks(x, plotW, xAt, xText);
    // Only named axes are slanted, and only when some label is longer than 6 characters; slanted
    // labels are rotated -30° and anchored at their end.
    const bool slant = !x.numeric && std::any_of(xText.begin(), xText.end(),
                                                 [](const std::string& s) { return s.size() > 6; });

    for (std::size_t k = 0; k < panels.size(); ++k) {
        const CPlotPanel& panel = panels[k];
        const double py = top + k * (panelH + gap);
        double lo = INFINITY, hi = -INFINITY;
        for (const CPlotValue& v : panel.y)
            if (v.has) {
                lo = std::min(lo, v.v);
                hi = std::max(hi, v.v);
            }
        // The range comes from present values only. With none present, lo stays infinite, the
        // comparison fails, and 0..1 is used.
        if (!(lo <= hi)) lo = 0, hi = 1;
        if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) lo -= 1, hi += 1;
        // Adds an 8% margin before choosing ticks. For 10..20: 9.2..20.8, giving ticks 10, 15, 20.
        // The axis limits then take whichever is further out of margin and outer tick.
        const double margin = (hi - lo) * 0.08;
        const std::vector<double> yTicks = NiceTicks(lo - margin, hi + margin, 5);
        double y0 = std::min(lo - margin, yTicks.front()),
               y1 = std::max(hi + margin, yTicks.back());
        // SVG y grows downward, so y0 maps to the bottom edge of the panel.
        auto Y = [&](double v) { return py + panelH - (v - y0) / (y1 - y0) * panelH; };

        svg += "<rect x=\"" + Num(left) + "\" y=\"" + Num(py) + "\" width=\"" + Num(plotW) +
               "\" height=\"" + Num(panelH) + "\" fill=\"none\" stroke=\"#444\"/>\n";
        for (double t : yTicks) {
            svg += Line(left, Y(t), left + plotW, Y(t), "#e4e4e4");
            svg += Line(left - 5, Y(t), left, Y(t), "#444");
            svg += Text(left - 8, Y(t) + 4, Tick(t), "end", 11);
        }
        for (std::size_t i = 0; i < xAt.size(); ++i) {
            svg += Line(X(xAt[i]), py + panelH, X(xAt[i]), py + panelH + 5, "#444");
            // Tick marks go on every panel, but labels only under the last one, since the panels
            // share the x axis.
            if (k + 1 == panels.size()) {
                if (slant)
                    svg += Text(X(xAt[i]), py + panelH + 18, xText[i], "end", 11,
                                " transform=\"rotate(-30 " + Num(X(xAt[i])) + " " +
                                    Num(py + panelH + 18) + ")\"");
                else
                    svg += Text(X(xAt[i]), py + panelH + 19, xText[i], "middle", 11);
            }
        }
        const double midY = py + panelH / 2;
        svg += Text(22, midY, panel.label, "middle", 12,
                    " transform=\"rotate(-90 22 " + Num(midY) + ")\"");
        // The line, broken at every missing value.
        std::string path;
        // A missing value lifts the pen, so the next present point starts a new subpath with M. An
        // isolated point between gaps then shows only as its circle.
        bool pen = false;
        // Runs over the shorter of `panel.y` and the x positions; extra entries in either are
        // ignored.
        for (std::size_t i = 0; i < panel.y.size() && i < p.size(); ++i) {
            if (!panel.y[i].has) {
                pen = false;
                continue;
            }
            path += (pen ? " L " : " M ") + Num(X(p[i])) + " " + Num(Y(panel.y[i].v));
            pen = true;
        }
        // The first panel is blue and every later panel is the same red.
        const char* colour = k == 0 ? "#1f5fa8" : "#c0392b";
        if (!path.empty())
            svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour +
                   "\" stroke-width=\"2\"/>\n";
        // Circles are drawn after the path, so they sit on top of the line.
        for (std::size_t i = 0; i < panel.y.size() && i < p.size(); ++i)
            if (panel.y[i].has)
                svg += "<circle cx=\"" + Num(X(p[i])) + "\" cy=\"" + Num(Y(panel.y[i].v)) +
                       "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    }
    svg += Text(left + plotW / 2, height - 18, x.label, "middle", 13);
    svg += "</svg>\n";
    return svg;
}

std::string HeatMapSvg(const std::string& title, const CPlotAxis& x, const CPlotAxis& y,
                       const std::string& valueLabel,
                       const std::vector<std::vector<CPlotValue>>& cells) {
    // Fixed layout: the width is 110 + 560 + 40 + 22 + 90 = 822, with the colour scale starting 40
    // right of the plot.
    const double left = 110, top = 50, plotW = 560, plotH = 420, scaleW = 22;
    const bool slant = std::any_of(x.labels.begin(), x.labels.end(),
                                   [](const std::string& s) { return s.size() > 6; });
    const double bottom = slant ? 120 : 70;
    const int width = static_cast<int>(left + plotW + 40 + scaleW + 90);
    const int height = static_cast<int>(top + plotH + bottom);
    std::string svg = Header(width, height, title);
    const std::size_t nx = x.labels.size(), ny = y.labels.size();
    // Cell sizes come from the label counts, not from `cells`; a count of at least 1 avoids
    // division by zero.
    const double cw = plotW / std::max<std::size_t>(1, nx),
                 ch = plotH / std::max<std::size_t>(1, ny);

    double lo = INFINITY, hi = -INFINITY;
    for (const auto& row : cells)
        for (const CPlotValue& v : row)
            if (v.has) lo = std::min(lo, v.v), hi = std::max(hi, v.v);
    if (!(lo <= hi)) lo = 0, hi = 1;
    // When every present value is equal, span 1 maps all cells to t 0, the darkest colour.
    const double span = hi - lo > 0 ? hi - lo : 1.0;

    // Row 0 of y at the bottom, as on an axis.
    for (std::size_t r = 0; r < ny && r < cells.size(); ++r)
        for (std::size_t c = 0; c < nx && c < cells[r].size(); ++c) {
            // Row r occupies the band r+1 cells up from the bottom edge.
            const double cx = left + c * cw, cy = top + plotH - (r + 1) * ch;
            const CPlotValue& v = cells[r][c];
            const std::string fill = v.has ? Colour((v.v - lo) / span) : "#ffffff";
            // Each cell is widened by 0.3, so neighbouring cells overlap slightly.
            svg += "<rect x=\"" + Num(cx) + "\" y=\"" + Num(cy) + "\" width=\"" + Num(cw + 0.3) +
                   "\" height=\"" + Num(ch + 0.3) + "\" fill=\"" + fill + "\"" +
                   (v.has ? "" : " stroke=\"#bbb\"") + "/>\n";
            // A missing cell is white with a grey border and a diagonal, matching the "no result"
            // legend entry.
            if (!v.has) svg += Line(cx, cy + ch, cx + cw, cy, "#bbb");
        }
    svg += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(plotW) +
           "\" height=\"" + Num(plotH) + "\" fill=\"none\" stroke=\"#444\"/>\n";

    // plotW/45 truncates to 12 labels at most: 30 columns give step 3.
    const std::size_t xStep = std::max<std::size_t>(
        1, (nx + static_cast<std::size_t>(plotW / 45) - 1) / static_cast<std::size_t>(plotW / 45));
    for (std::size_t c = 0; c < nx; c += xStep) {
        const double cx = left + (c + 0.5) * cw;
        svg += Line(cx, top + plotH, cx, top + plotH + 5, "#444");
        if (slant)
            svg += Text(cx, top + plotH + 18, x.labels[c], "end", 11,
                        " transform=\"rotate(-30 " + Num(cx) + " " + Num(top + plotH + 18) + ")\"");
        else
            svg += Text(cx, top + plotH + 19, x.labels[c], "middle", 11);
    }
    // plotH/20 gives 21 rows at most: 50 rows give step 3.
    const std::size_t yStep = std::max<std::size_t>(
        1, (ny + static_cast<std::size_t>(plotH / 20) - 1) / static_cast<std::size_t>(plotH / 20));
    for (std::size_t r = 0; r < ny; r += yStep) {
        const double cy = top + plotH - (r + 0.5) * ch;
        svg += Line(left - 5, cy, left, cy, "#444");
        svg += Text(left - 8, cy + 4, y.labels[r], "end", 11);
    }
    svg += Text(left + plotW / 2, height - 16, x.label, "middle", 13);
    svg += Text(20, top + plotH / 2, y.label, "middle", 13,
                " transform=\"rotate(-90 20 " + Num(top + plotH / 2) + ")\"");

    // The colour scale, smallest value at the bottom.
    const double sx = left + plotW + 40;
    const int steps = 64;
    // 64 bands, each filled with the colour at its midpoint (i + 0.5)/64 and made 0.5 taller to
    // overlap the next.
    for (int i = 0; i < steps; ++i) {
        const double t0 = static_cast<double>(i) / steps;
        svg += "<rect x=\"" + Num(sx) + "\" y=\"" + Num(top + plotH - (i + 1) * plotH / steps) +
               "\" width=\"" + Num(scaleW) + "\" height=\"" + Num(plotH / steps + 0.5) +
               "\" fill=\"" + Colour(t0 + 0.5 / steps) + "\"/>\n";
    }
    svg += "<rect x=\"" + Num(sx) + "\" y=\"" + Num(top) + "\" width=\"" + Num(scaleW) +
           "\" height=\"" + Num(plotH) + "\" fill=\"none\" stroke=\"#444\"/>\n";
    // Maps ticks linearly from lo..hi over the scale height, the same mapping used to colour the
    // cells.
    for (double t : NiceTicks(lo, hi, 6)) {
        const double ty = top + plotH - (t - lo) / span * plotH;
        svg += Line(sx + scaleW, ty, sx + scaleW + 5, ty, "#444");
        svg += Text(sx + scaleW + 8, ty + 4, Tick(t), "start", 11);
    }
    svg += Text(sx + scaleW / 2, top - 10, valueLabel, "middle", 12);
    // Scans all of `cells`, including entries beyond the label counts that were never drawn.
    const bool gaps =
        std::any_of(cells.begin(), cells.end(), [](const std::vector<CPlotValue>& row) {
            return std::any_of(row.begin(), row.end(), [](const CPlotValue& v) { return !v.has; });
        });
    if (gaps) {
        const double ly = top + plotH + 30;
        svg += "<rect x=\"" + Num(sx) + "\" y=\"" + Num(ly - 11) +
               "\" width=\"14\" height=\"14\" fill=\"#ffffff\" " + "stroke=\"#bbb\"/>\n" +
               Line(sx, ly + 3, sx + 14, ly - 11, "#bbb");
        svg += Text(sx + 20, ly, "no result", "start", 11);
    }
    svg += "</svg>\n";
    return svg;
}
