#pragma once
// Layout data that belongs with the map images: image size, clickable areas and city marker
// positions, in image pixels. The data (map_layout_data.cpp) is written by tools/maps/make_maps.py
// together with the images; only the hit test is written by hand.

#include <span>
#include <string_view>

namespace terrapick {

struct SPoint {
    int x;
    int y;
};

// One closed polygon leading to a state.
struct SHitArea {
    int state;
    std::span<const SPoint> points;
};

struct SMarker {
    int code;
    int x;
    int y;
};

struct SMapLayout {
    const char* image;
    int width;
    int height;
    std::span<const SHitArea> areas;  // in testing order
    std::span<const SMarker> markers;
};

// The layout of a map image by name ("CANADA.BMP"); nullptr for an unknown name.
const SMapLayout* FindMapLayout(std::string_view image);
std::span<const SMapLayout> MapLayouts();

// Non-zero winding rule: the point is inside when the polygon winds around it.
bool PolygonContains(std::span<const SPoint> polygon, SPoint p);

// The state of the first area in `areas` containing `p`, or `none`.
int HitState(std::span<const SHitArea> areas, SPoint p, int none);
// Whether an area of `state` contains `p`.
bool StateContains(std::span<const SHitArea> areas, int state, SPoint p);

}  // namespace terrapick
