#pragma once
// The weather generator's Create command without its dialog: the checks and messages, the output
// path from the region tables, the synthesis through libnimbra32 and the weather file.

#include <string>

#include "maker/messages.h"

namespace nimbra {

// Ground reflectance of the generator's rule in tenths: 2 (no snow) when the month's mean
// temperature is above 0 C, otherwise 6 (snow).
inline int ReflectanceFromMonthMean(double meanTemperature) { return meanTemperature > 0.0 ? 2 : 6; }


// The fields of the generator dialog. Arrays are indexed by month 1..12 (element 0 unused).
struct CGeneratorFields {
    int region = 0;             // index of the region list (0 "Please Select a region")
    int subRegion = 0;          // province (Canada) or state (USA) list index, 0 = none chosen
    std::string abbreviation;   // country code for the world regions 4..8
    std::string city;           // city name, also the file name
    double latitude = 0;        // [deg]
    bool south = false;         // hemisphere combo "S"
    double longitude = 0;       // [deg]
    bool east = false;          // east/west combo "E"
    double elevation = 0;       // [m]
    int radiationSource = 0;    // 1 clearness, 2 mean daily radiation [MJ/m2 per day]
    double radiation[13] = {};
    double temperature[13] = {};  // [C]
    double humidity[13] = {};     // relative humidity [%]
    double wind[13] = {};         // [m/s]
};

// The field of the dialog a refusal is about, so that the dialog can put the cursor there.
enum class EGeneratorField {
    None, Region, SubRegion, Abbreviation, City, Latitude, Longitude, Elevation, RadiationSource,
    Radiation, Temperature, Humidity, Wind
};
struct CGeneratorFieldRef {
    EGeneratorField field = EGeneratorField::None;
    int month = 0;  // 1..12 for the monthly columns
};

// The field as the generator's messages name it: "Latitude", "Relative humidity, March" (empty for
// None and for the choices, which name themselves).
std::string GeneratorFieldName(const CGeneratorFieldRef& field);

// Caption of the generator's messages.
inline constexpr const char* kGeneratorCaption = "Nimbra";

// Outcome of a Create.
enum class ECreate {
    Created,  // the file was written and confirmed
    Refused,  // a check failed; its message was shown and nothing was written
    Failed,   // the file could not be written; reported, and any earlier file is untouched
};

// Runs Create for `fields` below the program folder `programFolder`: every check with its message
// (a number out of its range named by its field and month), a question for each month without
// solar radiation or with a relative humidity of 0 or 100 % (a typing slip, or meant: No stops with
// the month's field as `failedField`), then the synthesis and the file "Weather\<region folders>\<city>.wsw" of the weather tree: the
// program folder's when its region folder can be written, else the user's (weather/weather_tree.h).
// A file of that name already in the tree is replaced only when the user says so (otherwise a
// measured year could be silently replaced by a synthetic one). The confirmation says which folder
// the file is in; paths shown to the user are host paths, stored paths keep their backslashes.
// `storedPath` receives the path as a project stores it ("\Weather\...\<city>.wsw"), `hostPath`
// where the file was written, and `failedField` the field a refusal of the fields is about.
ECreate CreateWeatherFile(const CGeneratorFields& fields, const std::string& programFolder,
                          CMessenger& messenger, std::string* storedPath = nullptr,
                          CGeneratorFieldRef* failedField = nullptr, std::string* hostPath = nullptr);

// Humidity ratio [kg/kg] of the generator from t [C], relative humidity rh [%] and altitude z [m]:
// -1 for z outside 0..8853.5, -2 for t outside -120..120, -3 for rh outside 0..100.
double GeneratorHumidityRatio(double t, double rh, double z);

}  // namespace nimbra
