/*
 * Turns a weather file's integer fields into the engine's location record and computes irradiance
 * on a wall plane. FormWeatherSky checks the data and stores the parts that do not depend on
 * orientation: station header, scaled hourly weather, sun angles at mid-hour, clearness index, and
 * the beam and diffuse split. ComposeWallIrradiance copies that record and applies the Perez tilt
 * model for one slope and azimuth. ComposeWeather runs the two in that order, and ReadWeather
 * first checks the stored path and reads the file. Every failure returns before the caller's
 * location is written.
 */
#include "engine/weather/read_weather.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "maker/file.h"
#include "weather/weather_tree.h"
#include "solar/astro.h"
#include "solar/radproc.h"
#include "solar/tilt.h"

namespace {

// Hourly irradiation [kJ/m2] to mean irradiance [W/m2]: the divisor is the single-precision 3.6
// (3.5999999046...) widened to double; the stored irradiances depend on it.
const double kKiloJoulePerHourToWatt = static_cast<double>(3.6f);

// An hour whose wall-plane irradiance reaches this multiple of the horizontal one is limited to it.
constexpr double kWallGainLimit = 15.0;

// Wraps the file name in double quotes for error messages.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

namespace {

// Degrees to radians with pi as 2 acos(0); the ranges are those the sky model accepts.
bool OrientationInRange(double slope, double azimuth, double& beta, double& gamma,
                        const std::string& weatherFile, std::string& error) {
    const double toRad = 2.0 * std::acos(0.0) / 180.0;
    beta = slope * toRad;
    gamma = azimuth * toRad;
    // Written as negated ranges so that a NaN slope or azimuth fails every comparison and is
    // refused.
    if (!(beta >= 0.0 && beta <= ASTRO_PI) || !(gamma >= -ASTRO_PI && gamma <= ASTRO_PI)) {
        error = "Cannot compute the irradiance on the wall from the weather file " +
                Quoted(weatherFile) + ": the slope must be 0 to 180 degrees and the azimuth -180 to 180 degrees (slope " +
                std::to_string(slope) + ", azimuth " + std::to_string(azimuth) + ").";
        return false;
    }
    return true;
}

}  // namespace

int FormWeatherSky(CWeatherSky& sky, const std::string& weatherFile, const CWeatherFileData& data,
                   std::string& error) {
    // The full check runs first, so the latitude parse below cannot fail and its result is not
    // tested.
    if (int rc = CheckWeatherFileData(data, weatherFile, error); rc != 0) return rc;
    double latitude = 0.0;
    std::string why;
    WeatherLatitude(data.latitudeField, latitude, why);  // checked above

    CLocationData& location = sky.location;
    location.weatherFile = weatherFile;
    location.stationCode = data.stationCode;
    // strnlen stops at the field width, because the name field need not end in a null byte.
    location.stationName.assign(data.stationName,
                                strnlen(data.stationName, kWeatherStationNameBytes));
    // The first two characters of the latitude field are the region code; the text after them is
    // the latitude, e.g. "ON" followed by "N 43 40".
    location.regionCode[0] = data.latitudeField[0];
    location.regionCode[1] = data.latitudeField[1];
    location.regionCode[2] = '\0';
    std::memcpy(location.latitudeText, data.latitudeField + 2, kLatitudeTextChars);
    std::memcpy(location.longitudeText, data.longitudeText, kLongitudeTextChars);
    location.latitude = latitude;
    location.elevation = static_cast<float>(data.elevation);

    for (int d = 0; d < kDaysPerYear; ++d) {
        const CWeatherDay& day = data.days[d];
        // The astronomy routines take a 1-based day number: index 0 is day 1.
        const int n = d + 1;
        // The code is in tenths, so 10 means a reflectance of 1.0.
        sky.groundReflectance[d] = day.groundReflectance / 10.0;
        // Per-day values of the sun-position routine, which are the same for every hour.
        const double declination = ASTRO_Declination(n);
        const double I0n = ASTRO_ExtraterrestrialNormal(n);
        sky.extraterrestrial[d] = I0n;
        for (int h = 0; h < kHoursPerDay; ++h) {
            const CWeatherHour& hour = day.hours[h];
            location.dryBulb[d][h] = static_cast<float>(hour.dryBulb / 10.0);
            // The humidity ratio is stored in millionths.
            location.humidityRatio[d][h] = hour.humidityRatio / 1000000.0;
            location.windSpeed[d][h] = static_cast<float>(hour.windSpeed / 10.0);

            // For example, 360 kJ/m2 in the hour becomes 360 / 3.5999999 = about 100.0000026 W/m2.
            double G = hour.globalHoriz / kKiloJoulePerHourToWatt;
            // Negative readings and NaN become 0.
            if (!(G > 0.0)) G = 0.0;
            // The file's hours are solar hours; the sun is taken at the middle of the hour.
            CWeatherSky::CHour& out = sky.hours[d][h];
            // Hour index 12 is evaluated at solar time 12.5.
            ASTRO_SunAngles(declination, ASTRO_HourAngle(h + 0.5), latitude, out.zenith,
                            out.sunAzimuth);
            double kt = RADPROC_ClearnessIndex(G, I0n, out.zenith);
            // The clearness index is clamped to 0..1 before it is stored or used for the diffuse
            // fraction.
            if (kt > 1.0) kt = 1.0;
            if (kt < 0.0) kt = 0.0;
            const double F = RADPROC_DiffuseFraction(kt);
            out.global = G;
            out.beam = (1.0 - F) * G;
            // Diffuse is taken as the remainder, so beam plus diffuse gives back G.
            out.diffuse = G - out.beam;
            // Dark hours keep the air mass they already had, which is 0 in a new sky.
            if (G > 0.0) out.airMass = ASTRO_AirMass(out.zenith);
            location.clearnessIndex[d][h] = static_cast<float>(kt);
            location.globalHoriz[d][h] = static_cast<float>(G);
            // The sky carries no wall irradiance; ComposeWallIrradiance writes it for each
            // orientation.
            location.wallIrradiance[d][h] = 0.0f;
        }
    }
    return 0;
}

int ComposeWallIrradiance(CLocationData& location, const CWeatherSky& sky, double slope,
                          double azimuth, std::string& error) {
    double beta = 0.0, gamma = 0.0;
    if (!OrientationInRange(slope, azimuth, beta, gamma, sky.location.weatherFile, error))
        return WEATHER_BAD_ORIENTATION;
    // The copy happens only after the orientation check, so a refused orientation leaves
    // `location` untouched.
    location = sky.location;
    for (int d = 0; d < kDaysPerYear; ++d) {
        const double rho = sky.groundReflectance[d];
        const double I0n = sky.extraterrestrial[d];
        for (int h = 0; h < kHoursPerDay; ++h) {
            const CWeatherSky::CHour& hour = sky.hours[d][h];
            const double G = hour.global;
            // Hours with no light skip the sky model and store 0.
            double It = G;
            if (G > 0.0) {
                It = TILT_Perez(hour.beam, hour.diffuse, I0n, hour.zenith, hour.sunAzimuth,
                                hour.airMass, beta, gamma, rho);
                // Example: G = 3 W/m2 and a model value of 54 give a ratio of 18, so 45 W/m2 is
                // stored.
                if (It / G >= kWallGainLimit) It = kWallGainLimit * G;
            }
            location.wallIrradiance[d][h] = static_cast<float>(It);
        }
    }
    return 0;
}

int ComposeWeather(CLocationData& location, const std::string& weatherFile,
                   const CWeatherFileData& data, double slope, double azimuth, std::string& error) {
    // The sky checks the data and the composition the orientation, in that order, each once.
    auto sky = std::make_unique<CWeatherSky>();
    // The sky is allocated on the heap because it is large, and it is discarded once the wall is
    // composed.
    if (int rc = FormWeatherSky(*sky, weatherFile, data, error); rc != 0) return rc;
    return ComposeWallIrradiance(location, *sky, slope, azimuth, error);
}

int ReadWeather(CLocationData& location, const std::string& weatherFile, double slope,
                double azimuth, std::string& error) {
    // A path outside the weather tree is reported with the "cannot open" code.
    if (!StoredWeatherPathInTree(weatherFile, error)) return WEATHER_CANNOT_OPEN;
    auto data = std::make_unique<CWeatherFileData>();
    // The file is read from its resolved location in the program folder, while the stored form is
    // passed for messages.
    if (int rc = ReadWeatherFile(FILE_ProgramPath(weatherFile), weatherFile, *data, error); rc != 0)
        return rc;
    return ComposeWeather(location, weatherFile, *data, slope, azimuth, error);
}
