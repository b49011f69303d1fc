/*
 * Reads, validates and writes fixed-size weather files. Reading runs ReadNamed, then
 * ParseWeatherFile, then CheckWeatherFileData: the exact size is checked, the bytes are decoded
 * little-endian into a separate object, and the caller's data is replaced only when every check
 * passes. Writing runs the same check first, then EncodeWeatherFile and FILE_ReplaceContents, so a
 * record the reader would refuse is never written. The header holds the station code, name,
 * latitude field, longitude text and elevation, and the day records follow it.
 */
#include "weather/weather_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "maker/file.h"

namespace {

// pi to double precision, the value the solar routines use.
constexpr double kPi = 3.141592653589793;

// Parse and Encode walk a pointer through the header and every day record, and this keeps that
// walk ending exactly at the last byte of the file.
static_assert(kWeatherHeaderSize + kDaysPerYear * kWeatherDayRecordSize == kWeatherFileSize);

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The bytes of a text field as a message shows them: padding zeros as blanks, other control
// characters as '?'.
std::string Printable(const char* p, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        // Example: 'N', a zero and byte 1 show as "N ?".
        s += c == 0 ? ' ' : (c < 32 || c == 127) ? '?' : static_cast<char>(c);
    }
    return s;
}

std::int16_t GetI16(const unsigned char* p) {
    // The value goes through uint16 so that the high bit becomes the sign: bytes 0xe4 0xff give
    // 0xffe4, which is -28.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void PutI16(unsigned char* p, std::int16_t v) {
    // This is the inverse of GetI16: -28 becomes 0xffe4 and is stored low byte first, as 0xe4
    // 0xff.
    auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xff);
    p[1] = static_cast<unsigned char>(u >> 8);
}

// A two-character decimal field: blanks or zeros around one or two digits.
bool ParseTwoDigits(const char* p, int& value) {
    int i = 0;
    while (i < 2 && (p[i] == ' ' || p[i] == '\0')) ++i;
    int digits = 0;
    value = 0;
    while (i < 2 && p[i] >= '0' && p[i] <= '9') {
        value = value * 10 + (p[i] - '0');
        ++i;
        ++digits;
    }
    while (i < 2 && (p[i] == ' ' || p[i] == '\0')) ++i;
    // Both characters must be consumed and at least one digit seen. " 5" and "5 " give 5. "4x"
    // stops at i = 1. Two blanks have no digit, and "-1" fails on the sign.
    return digits > 0 && i == 2;
}

// name appears only in messages, while path is what gets opened.
int ReadNamed(const std::string& path, std::string_view name, CWeatherFileData& data,
              std::string& error) {
    CFile file;
    if (FILE_Open(file, path, 0, 0) != 0) {
        error = "Cannot open the weather file " + Quoted(name) + ".";
        return WEATHER_CANNOT_OPEN;
    }
    // One size check for every reader: choosing a location and a run refuse the same files.
    const std::size_t size = file.Remaining();
    // Longer files are refused here too, although ParseWeatherFile on its own only rejects buffers
    // that are too short.
    if (size != kWeatherFileSize) {
        FILE_Close(file);
        error = "The weather file " + Quoted(name) + " is " + std::to_string(size) +
                " bytes long; a weather file has " + std::to_string(kWeatherFileSize) + ".";
        return WEATHER_TOO_SHORT;
    }
    std::vector<unsigned char> bytes(kWeatherFileSize);
    const int rc = FILE_Read(file, bytes.data(), bytes.size(), 0);
    FILE_Close(file);
    if (rc != 0) {
        error = "Cannot read the weather file " + Quoted(name) + ".";
        return WEATHER_CANNOT_OPEN;
    }
    return ParseWeatherFile(bytes.data(), bytes.size(), data, name, error);
}

}  // namespace

// Builds the field from integers: "ON", 'N', 43, 40 give "ONN 43 40" plus the zero that snprintf
// adds. Missing region characters become blanks. The bound is in minutes, so 90 00 passes and 90
// 01 is refused. Minutes stop at 59 here, though the reader accepts 60.
bool SetWeatherLatitudeField(CWeatherFileData& data, std::string_view region, char hemisphere,
                             int degrees, int minutes) {
    if (hemisphere != 'N' && hemisphere != 'S') return false;
    if (degrees < 0 || minutes < 0 || minutes > 59 || degrees * 60 + minutes > 90 * 60) return false;
    char f[32];
    std::snprintf(f, sizeof f, "%c%c%c %02d %02d", region.size() > 0 ? region[0] : ' ',
                  region.size() > 1 ? region[1] : ' ', hemisphere, degrees, minutes);
    std::memcpy(data.latitudeField, f, kWeatherLatitudeFieldBytes);  // the tenth byte is the zero
    return true;
}

// The field is zero-filled first and then gets at most its own size copied in. A longer name is
// cut, and a name that fills the field ends without a zero.
void SetWeatherStationName(CWeatherFileData& data, std::string_view name) {
    std::memset(data.stationName, 0, sizeof data.stationName);
    std::memcpy(data.stationName, name.data(),
                name.size() < sizeof data.stationName ? name.size() : sizeof data.stationName);
}

// Degrees come from characters 5-6 and minutes from 8-9, then the hemisphere from character 3 in
// either case. The region characters and the blanks between fields are not checked. The checks run
// in that order, so "XXN 4x 00" reports the degrees. latitude is assigned only on success.
bool WeatherLatitude(const char (&field)[kWeatherLatitudeFieldBytes], double& latitude,
                     std::string& error) {
    const std::string shown = Quoted(Printable(field, kWeatherLatitudeFieldBytes));
    int degrees = 0, minutes = 0;
    if (!ParseTwoDigits(field + 4, degrees)) {
        error = "latitude field " + shown + ": the degrees (characters 5-6) are not a number";
        return false;
    }
    if (!ParseTwoDigits(field + 7, minutes)) {
        error = "latitude field " + shown + ": the minutes (characters 8-9) are not a number";
        return false;
    }
    // 60 is what the weather generator writes for minutes that round up (43.999 degrees: "43 60").
    if (minutes > 60) {
        error = "latitude field " + shown + ": the minutes (characters 8-9) are " + std::to_string(minutes) +
                " (0 to 60 allowed)";
        return false;
    }
    const char hemisphere = field[2];
    if (hemisphere != 'N' && hemisphere != 'n' && hemisphere != 'S' && hemisphere != 's') {
        error = "latitude field " + shown + ": the hemisphere (character 3) must be N or S";
        return false;
    }
    // For "ONN 43 40": (43 + 40/60) * pi / 180 = 0.7621271 rad. "XXN 90 01" gives 90.0167 degrees
    // and fails the range test below.
    double lat = (degrees + minutes / 60.0) * kPi / 180.0;
    if (hemisphere == 'S' || hemisphere == 's') lat = -lat;
    // The same closed interval the sun-position routines accept.
    if (!(lat >= -kPi / 2.0 && lat <= kPi / 2.0)) {
        error = "latitude field " + shown + ": the latitude lies beyond 90 degrees";
        return false;
    }
    latitude = lat;
    return true;
}

// Stops at the first problem, checking the latitude, then the longitude minutes, then day by day
// each hour before that day's reflectance. Days are shown counted from 1 and hours from 0, so
// days[3] is reported as day 4.
int CheckWeatherFileData(const CWeatherFileData& data, std::string_view name, std::string& error) {
    double lat = 0;
    std::string why;
    if (!WeatherLatitude(data.latitudeField, lat, why)) {
        error = "The weather file " + Quoted(name) + " cannot be used: " + why + ".";
        return WEATHER_BAD_FIELD;
    }
    // The longitude is only shown, but minutes of 60 or more mean the field is not one.
    int lonMinutes = 0;
    // In "W  79 24", characters 7-8 are "24". A longitude whose minutes do not parse is let
    // through; only a parsed value above 60 is refused.
    if (ParseTwoDigits(data.longitudeText + 6, lonMinutes) && lonMinutes > 60) {
        error = "The weather file " + Quoted(name) + " cannot be used: longitude field " +
                Quoted(Printable(data.longitudeText, kWeatherLongitudeBytes)) + ": the minutes (characters 7-8) are " +
                std::to_string(lonMinutes) + " (0 to 60 allowed).";
        return WEATHER_BAD_FIELD;
    }
    for (int d = 0; d < kDaysPerYear; ++d) {
        // Only what cannot be: below absolute zero, a negative humidity ratio or wind speed.
        for (int h = 0; h < kHoursPerDay; ++h) {
            const CWeatherHour& hour = data.days[d].hours[h];
            const char* field = nullptr;
            double value = 0;
            // The message scales the stored integers: dry bulb and wind speed by 1/10 and humidity
            // ratio by 1e-6, so -2731 is -273.1. The else-if chain reports one field per hour, dry
            // bulb first.
            if (hour.dryBulb < -2731) field = "dry-bulb temperature", value = hour.dryBulb / 10.0;
            else if (hour.humidityRatio < 0) field = "humidity ratio", value = hour.humidityRatio * 1e-6;
            else if (hour.windSpeed < 0) field = "wind speed", value = hour.windSpeed / 10.0;
            if (field != nullptr) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "the %s of day %d, hour %d is %g, which cannot be", field, d + 1, h,
                              value);
                error = "The weather file " + Quoted(name) + " cannot be used: " + buf + ".";
                return WEATHER_BAD_FIELD;
            }
        }
        // Reflectance is in tenths and may run from 0 to 10 inclusive.
        const int rho = data.days[d].groundReflectance;
        if (rho < 0 || rho > 10) {
            error = "The weather file " + Quoted(name) + " cannot be used: the ground reflectance of day " +
                    std::to_string(d + 1) + " is " + std::to_string(rho) +
                    " tenths (0 to 10 allowed).";
            return WEATHER_BAD_FIELD;
        }
    }
    return 0;
}

// Bytes past kWeatherFileSize are ignored. Decoding goes into a separate object, so data keeps its
// old contents when the check fails.
int ParseWeatherFile(const void* bytes, std::size_t size, CWeatherFileData& data,
                     std::string_view name, std::string& error) {
    if (size < kWeatherFileSize) {
        error = "The weather file " + Quoted(name) + " is incomplete: it has " +
                std::to_string(size) + " bytes, a weather file has " +
                std::to_string(kWeatherFileSize) + ".";
        return WEATHER_TOO_SHORT;
    }
    auto parsed = std::make_unique<CWeatherFileData>();
    const auto* p = static_cast<const unsigned char*>(bytes);
    parsed->stationCode = GetI16(p);
    std::memcpy(parsed->stationName, p + 2, kWeatherStationNameBytes);
    std::memcpy(parsed->latitudeField, p + 102, kWeatherLatitudeFieldBytes);
    std::memcpy(parsed->longitudeText, p + 112, kWeatherLongitudeBytes);
    parsed->elevation = GetI16(p + 124);
    // Each day record is 2 bytes of reflectance, then 8 bytes per hour: dry bulb, humidity ratio,
    // wind speed, irradiation.
    p += kWeatherHeaderSize;
    for (auto& day : parsed->days) {
        day.groundReflectance = GetI16(p);
        p += 2;
        for (auto& hour : day.hours) {
            hour.dryBulb = GetI16(p);
            hour.humidityRatio = GetI16(p + 2);
            hour.windSpeed = GetI16(p + 4);
            hour.globalHoriz = GetI16(p + 6);
            p += 8;
        }
    }
    if (int rc = CheckWeatherFileData(*parsed, name, error); rc != 0) return rc;
    data = *parsed;
    return 0;
}

// Works as the mirror of ParseWeatherFile but runs no checks. Assigning zeros first sizes the
// buffer and leaves every byte the loop does not write as zero.
void EncodeWeatherFile(const CWeatherFileData& data, std::vector<unsigned char>& bytes) {
    bytes.assign(kWeatherFileSize, 0);
    unsigned char* p = bytes.data();
    PutI16(p, data.stationCode);
    std::memcpy(p + 2, data.stationName, kWeatherStationNameBytes);
    std::memcpy(p + 102, data.latitudeField, kWeatherLatitudeFieldBytes);
    std::memcpy(p + 112, data.longitudeText, kWeatherLongitudeBytes);
    PutI16(p + 124, data.elevation);
    p += kWeatherHeaderSize;
    for (const auto& day : data.days) {
        PutI16(p, day.groundReflectance);
        p += 2;
        for (const auto& hour : day.hours) {
            PutI16(p, hour.dryBulb);
            PutI16(p + 2, hour.humidityRatio);
            PutI16(p + 4, hour.windSpeed);
            PutI16(p + 6, hour.globalHoriz);
            p += 8;
        }
    }
}

// The path also serves as the name shown in messages.
int ReadWeatherFile(const std::string& path, CWeatherFileData& data, std::string& error) {
    return ReadNamed(path, path, data, error);
}

// Validation comes before anything touches the disk, so a refused record leaves an existing file
// unchanged. kFileAlreadyExists from FILE_ReplaceContents becomes WEATHER_ALREADY_EXISTS; any
// other failure becomes WEATHER_CANNOT_WRITE with its reason.
int WriteWeatherFile(const std::string& path, const CWeatherFileData& data, std::string& error,
                     EFileReplace how) {
    if (int rc = CheckWeatherFileData(data, path, error); rc != 0) return rc;
    std::vector<unsigned char> bytes;
    EncodeWeatherFile(data, bytes);

    std::string why;
    const int rc = FILE_ReplaceContents(path, bytes.data(), bytes.size(), why, how);
    if (rc == kFileAlreadyExists) {
        error = "The weather file " + Quoted(path) + " already exists.";
        return WEATHER_ALREADY_EXISTS;
    }
    if (rc != 0) {
        error = "Cannot write the weather file " + Quoted(path) + ": " + why + ".";
        return WEATHER_CANNOT_WRITE;
    }
    return 0;
}

// Works like the other overload, except that messages show name instead of path.
int ReadWeatherFile(const std::string& path, std::string_view name, CWeatherFileData& data,
                    std::string& error) {
    return ReadNamed(path, name, data, error);
}
