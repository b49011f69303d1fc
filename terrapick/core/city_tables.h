#pragma once
// City tables of the Canadian and US city dialogs (state 1000-9000, 21000-29000).

#include <span>

namespace terrapick {

struct CCity {
    int code;
    const char* name;
};

// The table of a city dialog's state; empty for the world-region dialogs and any other state.
std::span<const CCity> CityTable(int state);

}  // namespace terrapick
