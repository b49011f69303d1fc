#pragma once
// Layout data that belongs with the map images: image size, clickable areas and city marker
// positions, in image pixels. The data (map_layout_data.cpp) is written by tools/maps/make_maps.py
// together with the images; only the hit test is written by hand.

#include <span>
#include <string_view>

namespace terrapick {

struct CPoint {
    int x;
    int y;
};

// One closed polygon leading to a state.
struct CHitArea {
    int state;
    std::span<const CPoint> points;
};

struct CMarker {
    int code;
    int x;
    int y;
};

struct CMapLayout {
    const char* image;
    int width;
    int height;
    std::span<const CHitArea> areas;  // in testing order
    std::span<const CMarker> markers;
};

// The layout of a map image by name ("CANADA.BMP"); nullptr for an unknown name.
const CMapLayout* FindMapLayout(std::string_view image);
std::span<const CMapLayout> MapLayouts();

// Non-zero winding rule: the point is inside when the polygon winds around it.
bool PolygonContains(std::span<const CPoint> polygon, CPoint p);

// The state of the first area in `areas` containing `p`, or `none`.
int HitState(std::span<const CHitArea> areas, CPoint p, int none);
// Whether an area of `state` contains `p`.
bool StateContains(std::span<const CHitArea> areas, int state, CPoint p);

}  // namespace terrapick
