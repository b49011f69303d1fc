#include "terrapick/location_command.h"

#include "maker/file.h"
#include "project/records.h"
#include "terrapick/core/navigation.h"
#include "terrapick/terrapick.h"

namespace terrapick {

bool PickWeatherLocation(bool topIsBack, std::string& storedPath) {
    std::string folder;
    if (!FILE_GetModulePathName(folder)) return false;
    char path[kWeatherFileBytes + 1] = {};
    const int32_t rc =
        LocationCityNameN(kStateWorld, folder.c_str(), 1, path, sizeof path, topIsBack ? 1 : 0);
    if (rc < 0 || path[0] == '\0') return false;
    storedPath = path;
    return true;
}

}  // namespace terrapick
