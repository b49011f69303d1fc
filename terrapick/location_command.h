#pragma once
// The design program's choice of a location, shared by the Edit menu's Location command and the
// project wizard's location page: the picker from the world map, for weather files, with the
// capacity of the caller's weather file field, so a chosen path always fits the project.

#include <cstddef>
#include <string>

namespace terrapick {

// `storedPath`: on entry the project's weather file as stored (or empty), whose city the picker
// shows selected when the user reaches its region; true with the chosen file's stored path
// ("\Weather\...\Toronto.wsw") when the user chose a file. False, `storedPath` as it came, when the
// user cancelled, the picker refused the call, or the loop ended without a choice (an empty path
// names no file): the caller then keeps the project's location as it is. `topIsBack`: the
// wizard's page passes true (its back button leads back a page), the Location command false.
// `maxBytes`: the longest path the caller can store (its terminator not counted); the picker
// refuses a longer one.
bool PickWeatherLocation(bool topIsBack, std::size_t maxBytes, std::string& storedPath);

}  // namespace terrapick
