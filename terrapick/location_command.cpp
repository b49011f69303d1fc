/*
 * Runs the exported picker from the world map for weather files, seeded with the caller's stored
 * path, and writes back a chosen path only when one came out non-empty.
 */
#include "terrapick/location_command.h"

#include <vector>

#include "maker/file.h"
#include "terrapick/core/navigation.h"
#include "terrapick/terrapick.h"

namespace terrapick {

bool PickWeatherLocation(bool topIsBack, std::size_t maxBytes, std::string& storedPath) {
    std::string folder;
    if (!FILE_GetModulePathName(folder)) return false;
    // maxBytes plus one for the terminator, so the picker refuses any longer path.
    std::vector<char> path(maxBytes + 1, '\0');
    const int32_t rc = LocationCityNameFrom(kStateWorld, folder.c_str(), 1, storedPath.c_str(), path.data(),
                                            static_cast<int32_t>(path.size()), topIsBack ? 1 : 0);
    if (rc < 0 || path[0] == '\0') return false;
    storedPath = path.data();
    return true;
}

}  // namespace terrapick
