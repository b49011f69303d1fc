#pragma once
// The engine's weather reader: fills the project's location record from a weather file and
// composes, for one wall orientation, the clearness index and the irradiance on the wall with the
// solar routines. The file format itself is weather/weather_file.h.

#include <string>

#include "project/records.h"
#include "weather/weather_file.h"

// The engine's weather reader. `weatherFile` is the path as a project stores it, relative to the
// program folder in backslash form ("\Weather\Canada\Ontario\Toronto.wsw"); `slope` and `azimuth`
// [deg] are the wall's (slope 0..180 from horizontal, azimuth -180..180, 0 south, positive west).
// On success the location holds the file name, the station header, the latitude, the hourly
// weather and, for this orientation, the clearness index and the wall-plane irradiance.
// On failure `location` is left exactly as it was and `error` holds the message for the user
// (the caller shows it, e.g. through its CMessenger, caption "Weather Data").
int ReadWeather(CLocationData& location, const std::string& weatherFile, double slope,
                double azimuth, std::string& error);

// What a weather file's hours give every wall alike: the location record without the wall-plane
// irradiance (station, latitude, hourly weather, clearness index, horizontal irradiance) and, per
// hour, the sun's position and the beam and diffuse parts of the horizontal irradiance. Formed once
// per file; the walls of a project, and the variants of a study, share it. Large: hold it on the heap.
struct CWeatherSky {
    struct CHour {
        double global = 0.0, beam = 0.0, diffuse = 0.0;  // [W/m2] on the horizontal
        double zenith = 0.0, sunAzimuth = 0.0, airMass = 0.0;
    };
    CLocationData location;  // wallIrradiance left empty
    double extraterrestrial[kDaysPerYear] = {};  // normal extraterrestrial irradiance of the day [W/m2]
    double groundReflectance[kDaysPerYear] = {};  // [-]
    HourlyArray<CHour> hours = {};
};

// Forms the sky of data already read; same checks and messages as ComposeWeather for the data.
int FormWeatherSky(CWeatherSky& sky, const std::string& weatherFile, const CWeatherFileData& data,
                   std::string& error);

// The location record of `sky` for one wall orientation (the irradiance on the wall plane); same
// orientation rule and message as ComposeWeather. On failure `location` is left as it was.
int ComposeWallIrradiance(CLocationData& location, const CWeatherSky& sky, double slope,
                          double azimuth, std::string& error);

// The hourly composition of ReadWeather from data already read and checked; `weatherFile` is only
// stored. Same results and failure rules as ReadWeather (checks the data and the orientation).
int ComposeWeather(CLocationData& location, const std::string& weatherFile,
                   const CWeatherFileData& data, double slope, double azimuth, std::string& error);
