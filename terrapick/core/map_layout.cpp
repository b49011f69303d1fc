/*
 * Point-in-polygon tests behind map clicks: PolygonContains applies the non-zero winding rule to
 * one polygon, and HitState and StateContains scan a layout's areas with it, the first taking the
 * earliest area and the second filtering by state.
 */
#include "terrapick/core/map_layout.h"

#include <cstdint>

namespace terrapick {

bool PolygonContains(std::span<const CPoint> polygon, CPoint p) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint a = polygon[i];
        const CPoint b = polygon[(i + 1) % n];
        // The products are taken in 64 bits, and the sign of cross gives p's side of the edge: an
        // edge with a.y <= p.y < b.y adds one when cross > 0, an edge going the other way
        // subtracts one when cross < 0.
        const std::int64_t cross = static_cast<std::int64_t>(b.x - a.x) * (p.y - a.y) -
                                   static_cast<std::int64_t>(p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && cross > 0) ++winding;
        } else if (b.y <= p.y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

int HitState(std::span<const CHitArea> areas, CPoint p, int none) {
    for (const CHitArea& a : areas)
        if (PolygonContains(a.points, p)) return a.state;
    return none;
}

bool StateContains(std::span<const CHitArea> areas, int state, CPoint p) {
    for (const CHitArea& a : areas)
        if (a.state == state && PolygonContains(a.points, p)) return true;
    return false;
}

}  // namespace terrapick
