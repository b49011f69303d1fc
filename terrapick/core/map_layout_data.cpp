// Written by tools/maps/make_maps.py; do not edit.
#include "terrapick/core/map_layout.h"

namespace terrapick {

namespace {

const SMapLayout kLayouts[] = {
    {"WORLD.BMP", 720, 370, {}, {}},
    {"NORTH_AMERICA.BMP", 600, 520, {}, {}},
    {"CANADA.BMP", 640, 520, {}, {}},
    {"USA.BMP", 720, 460, {}, {}},
    {"CANADA_ATLANTIC.BMP", 600, 480, {}, {}},
    {"CANADA_QUEBEC.BMP", 600, 480, {}, {}},
    {"CANADA_ONTARIO.BMP", 600, 480, {}, {}},
    {"CANADA_BC.BMP", 600, 480, {}, {}},
    {"CANADA_NWT.BMP", 600, 480, {}, {}},
    {"CANADA_YUKON.BMP", 600, 480, {}, {}},
    {"CANADA_ALBERTA.BMP", 600, 480, {}, {}},
    {"CANADA_MANITOBA.BMP", 600, 480, {}, {}},
    {"CANADA_SASKATCHEWAN.BMP", 600, 480, {}, {}},
    {"USA_PACIFIC.BMP", 600, 480, {}, {}},
    {"USA_MOUNTAIN.BMP", 600, 480, {}, {}},
    {"USA_NORTH_WEST_CENTRAL.BMP", 600, 480, {}, {}},
    {"USA_SOUTH_WEST_CENTRAL.BMP", 600, 480, {}, {}},
    {"USA_NORTH_EAST_CENTRAL.BMP", 600, 480, {}, {}},
    {"USA_SOUTH_EAST_CENTRAL.BMP", 600, 480, {}, {}},
    {"SOUTH_ATLANTIC.BMP", 600, 480, {}, {}},
    {"USA_NEW_ENGLAND.BMP", 600, 480, {}, {}},
    {"USA_MID_ATLANTIC.BMP", 600, 480, {}, {}},
    {"MEXICO.BMP", 600, 480, {}, {}},
    {"SOUTH_AMERICA.BMP", 600, 480, {}, {}},
    {"EUROPE.BMP", 600, 480, {}, {}},
    {"ASIA.BMP", 600, 480, {}, {}},
    {"JAPAN.BMP", 600, 480, {}, {}},
    {"AFRICA.BMP", 600, 480, {}, {}},
    {"AUSTRALIA.BMP", 600, 480, {}, {}},
};

}  // namespace

std::span<const SMapLayout> MapLayouts() { return kLayouts; }

const SMapLayout* FindMapLayout(std::string_view image) {
    for (const SMapLayout& m : kLayouts)
        if (image == m.image) return &m;
    return nullptr;
}

}  // namespace terrapick
