#pragma once
// Import of EnergyPlus weather (EPW) typical-year files into the weather file layout.
//
// The calendar is built from month, day and hour alone (typical years mix years); 29 February is
// dropped. EPW hours are hour-ending local standard time, the weather file's hours are solar
// hours: each EPW hour's radiation is split between the two solar hours it overlaps (so daily
// totals are kept), and temperature, humidity and wind are interpolated linearly to the end of
// each solar hour, as the EPW values stand for the end of theirs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/weather_file.h"

namespace nimbra {

// The longest station name the weather file holds.
inline constexpr std::size_t kEpwStationNameMax = kWeatherStationNameBytes - 1;

struct CEpwImportOptions {
    std::optional<std::string>
        stationName;  // default: the station of the LOCATION line (cut to 99)
    std::optional<std::string> regionCode;   // default: the state/province field of LOCATION
    int stationCode = 1;                     // 11 for a city shown on a map, 1 for other hourly data
};

// Result codes.
inline constexpr int kEpwOk = 0;
inline constexpr int kEpwUnreadable = 3;  // cannot open or read the file
inline constexpr int kEpwMalformed = 4;   // not an EPW year we can use; `error` names the line

// Converts the text of an EPW file. `name` is the file name used in messages. Warnings (filled
// missing values, dropped 29 February, negative elevation) go to `warnings`.
int ImportEpw(std::string_view text, std::string_view name, const CEpwImportOptions& options,
              CWeatherFileData& data, std::vector<std::string>& warnings, std::string& error);

// Reads and converts the EPW file at the host path `path`.
int ImportEpwFile(const std::string& path, const CEpwImportOptions& options, CWeatherFileData& data,
                  std::vector<std::string>& warnings, std::string& error);

// Whether the options can be used: a given station name has 1 to 99 characters, a given region code
// at most two. Otherwise false and `error` says why.
bool CheckEpwImportOptions(const CEpwImportOptions& options, std::string& error);

// How the import of one file into a weather file ended.
enum class EEpwImport {
    Written,
    BadOptions,        // CheckEpwImportOptions refused the options
    InputNotUsable,    // the EPW file cannot be read or is not a usable year
    OutputNotWritten,  // the weather file could not be written (the previous one is kept)
};

// The import-epw operation of both command lines: checks the options, imports `in` and writes the
// weather file `out` (replaced only when complete). Warnings go to `warnings`; on failure `error`
// says why, without a program prefix.
EEpwImport ConvertEpwFile(const std::string& in, const std::string& out,
                          const CEpwImportOptions& options, std::vector<std::string>& warnings,
                          std::string& error);

// Equation of time [min] of day n (Spencer 1971): apparent solar time minus mean solar time.
double EquationOfTime(int n);

}  // namespace nimbra
