/*
 * Turns the text of an EPW typical-year file into the weather file layout through a fixed chain of
 * steps. ImportEpw splits the text into lines; ReadLocation finds the LOCATION and DATA PERIODS
 * lines and checks the coordinates; ReadHourlyRows puts each hourly row into one slot of a 365 x
 * 24 calendar; FillMissingValues interpolates the gaps. ToSolarHours then moves the hours from
 * local standard time to solar time, and FillHeader and FillDays write the stored fields. Each
 * checking step returns kEpwOk or kEpwMalformed with `error` set, the first failure ends the
 * import, and warnings pile up in step order. ImportEpwFile reads a host file first, and
 * ConvertEpwFile adds the option check before it and the write after it.
 */
#include "nimbra/epw_import.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "maker/atmosphere.h"
#include "maker/calendar.h"
#include "maker/cp1252.h"
#include "nimbra/generator.h"
#include "weather/fields.h"
#include "solar/astro.h"
#include "solar/psy.h"

namespace nimbra {

namespace {

// Number of calendar slots; the too-few-rows message in ReadHourlyRows writes this count as 8760.
constexpr int kHours = kDaysPerYear * kHoursPerDay;
// Every hourly row must split into exactly this many comma-separated fields, or the import is
// refused at that row.
constexpr int kFields = 35;

// Data columns used (0-based) with their names for messages.
enum EColumn { kDryBulb, kDewPoint, kPressure, kGlobal, kWind, kSnow, kColumns };
// 0-based field index of each EColumn, in EColumn order; messages add 1 to name the field, so dry
// bulb is reported as field 7.
constexpr int kColumnIndex[kColumns] = {6, 7, 9, 13, 21, 30};
constexpr const char* kColumnName[kColumns] = {"dry bulb temperature", "dew point temperature",
                                               "station pressure", "global horizontal radiation",
                                               "wind speed", "snow depth"};

// Values at or past a column's bound count as missing: they are stored but marked invalid, so
// FillGaps replaces them later. A column outside EColumn gives false.
bool Missing(int column, double v) {
    switch (column) {
        case kDryBulb:
        case kDewPoint: return v >= 99.9 || v < -90.0;
        case kPressure: return v >= 999999.0 || v <= 0.0;
        case kGlobal: return v >= 9999.0 || v < 0.0;
        case kWind: return v >= 999.0 || v < 0.0;
        // A depth of exactly 0 is valid here; FillDays uses that to tell files that hold no snow
        // data apart from snowy ones.
        case kSnow: return v < 0.0 || v > 500.0;
    }
    return false;
}

// Splits at every comma without quoting, so "a,,b," gives four fields: "a", "", "b" and "". An
// empty line gives one empty field. The views point into `line`.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            out.push_back(line.substr(start));
            return out;
        }
        out.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Only spaces and tabs are removed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// strtod needs a NUL-terminated string and a string_view has none, so the trimmed field is copied
// into a local buffer; fields over 40 characters are refused rather than cut.
bool ParseNumber(std::string_view field, double& v) {
    field = Trim(field);
    if (field.empty() || field.size() > 40) return false;
    char buf[48];
    std::memcpy(buf, field.data(), field.size());
    buf[field.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    v = std::strtod(buf, &end);
    // Succeeds only when strtod used the whole field without a range error and the value is
    // finite: "12.5x" fails because `end` stops at 'x', and "inf" parses but fails isfinite.
    return end == buf + field.size() && errno == 0 && std::isfinite(v);
}

// Any whole-valued number passes, so "3.0" and "3e0" give 3 and "3.5" is refused; the magnitude
// cap keeps the int cast in range.
bool ParseInt(std::string_view field, int& v) {
    double d = 0;
    if (!ParseNumber(field, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
    v = static_cast<int>(d);
    return true;
}

// Callers pass the 1-based line number, i.e. the line index plus one.
std::string Where(std::string_view name, size_t line) {
    return std::string(name) + ", line " + std::to_string(line);
}

// Fills missing entries of a cyclic hourly series by linear interpolation between the nearest
// valid neighbours. Returns false when no entry is valid.
bool FillGaps(std::vector<double>& v, const std::vector<bool>& valid) {
    // The series wraps around the year, so a gap at its end is interpolated toward the first valid
    // entry at its start.
    const int n = static_cast<int>(v.size());
    int first = -1;
    for (int i = 0; i < n; ++i)
        if (valid[i]) {
            first = i;
            break;
        }
    if (first < 0) return false;
    int prev = first;
    // Running `step` up to n brings the walk back to `first`, which closes the wrap-around gap.
    // With n = 8 and valid entries 2 and 5: step 3 fills 3 and 4, step 8 (gap 5) fills 6, 7, 0 and
    // 1. With one valid entry, every other entry gets its value.
    for (int step = 1; step <= n; ++step) {
        const int i = (first + step) % n;
        if (!valid[i]) continue;
        const int gap = (i - prev + n) % n;  // distance to the next valid entry
        for (int k = 1; k < gap; ++k) {
            const double a = static_cast<double>(k) / gap;
            v[(prev + k) % n] = (1.0 - a) * v[prev] + a * v[i];
        }
        prev = i;
    }
    return true;
}

// Halves round up, so 2.5 gives 3 and -2.5 gives -2. Clamping before the cast keeps the int16_t
// conversion in range: 12.34 C stored as 123.4 becomes 123.
int16_t Stored(double v, double lo, double hi) {
    const double r = std::floor(v + 0.5);  // nearest, halves up
    return static_cast<int16_t>(std::clamp(r, lo, hi));
}

}  // namespace

// Called by ToSolarHours for each day 1 to 365; the result is in minutes.
double EquationOfTime(int n) {
    const double g = ASTRO_DayAngle(n);
    return 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                     0.014615 * std::cos(2 * g) - 0.04089 * std::sin(2 * g));
}

namespace {

// The LOCATION line's fields the import uses.
struct CEpwLocation {
    std::vector<std::string_view> fields;  // the whole line split at commas
    size_t line = 0;                       // 0-based line index
    // Fields 7 to 10 of the LOCATION line, each checked against its range in ReadLocation.
    double lat = 0, lon = 0, tz = 0, elev = 0;
};

// The used columns of the 8760 hours of the 365-day year, hour-ending local standard time.
struct CEpwColumns {
    // Indexed by EColumn, then by slot 24 * (day of year - 1) + hour - 1; `valid` stays false for
    // missing values until FillMissingValues.
    std::vector<double> value[kColumns];
    std::vector<bool> valid[kColumns];
};

// Removes one trailing '\r' so CRLF files read like LF files. Empty lines are kept so that an
// index plus one is the file's line number, and a final newline adds no empty line because the
// loop stops when `start` reaches the end.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// LOCATION,station,state,country,source,WMO,latitude,longitude,timezone,elevation; `dataLine`
// receives the index of the DATA PERIODS line, after which the hourly rows follow.
int ReadLocation(const std::vector<std::string_view>& lines, std::string_view name,
                 CEpwLocation& loc, size_t& dataLine, std::string& error) {
    size_t locLine = lines.size();
    dataLine = lines.size();
    // The scan stops at the first DATA PERIODS line while LOCATION keeps its first match, so a
    // LOCATION line found only after DATA PERIODS counts as no LOCATION line.
    for (size_t i = 0; i < lines.size() && dataLine == lines.size(); ++i) {
        // rfind with position 0 is a prefix test.
        if (locLine == lines.size() && lines[i].rfind("LOCATION", 0) == 0) locLine = i;
        if (lines[i].rfind("DATA PERIODS", 0) == 0) dataLine = i;
    }
    if (locLine == lines.size()) {
        error = std::string(name) + ": no LOCATION line; this is not an EPW weather file.";
        return kEpwMalformed;
    }
    if (dataLine == lines.size()) {
        error = std::string(name) + ": no DATA PERIODS line; this is not an EPW weather file.";
        return kEpwMalformed;
    }
    loc.line = locLine;
    loc.fields = Split(lines[locLine]);
    // The checks below read fields up to index 9; fields after that are ignored.
    if (loc.fields.size() < 10) {
        error = Where(name, locLine + 1) + ": the LOCATION line has " +
                std::to_string(loc.fields.size()) + " fields, 10 expected.";
        return kEpwMalformed;
    }
    // Each entry parses one field into `loc` and checks it against [lo, hi]; the first failure
    // stops, and the message gives the 1-based field, e.g. field 7 for latitude.
    const struct {
        int index;
        const char* what;
        double* value;
        double lo, hi;
    } locFields[] = {{6, "latitude", &loc.lat, -90, 90},
                     {7, "longitude", &loc.lon, -180, 180},
                     {8, "time zone", &loc.tz, -14, 14},
                     {9, "elevation", &loc.elev, -1000, 9000}};
    for (const auto& lf : locFields) {
        if (!ParseNumber(loc.fields[lf.index], *lf.value) || *lf.value < lf.lo ||
            *lf.value > lf.hi) {
            error = Where(name, locLine + 1) + ", field " + std::to_string(lf.index + 1) + " (" +
                    lf.what + "): \"" + std::string(Trim(loc.fields[lf.index])) +
                    "\" is not a valid " + lf.what + ".";
            return kEpwMalformed;
        }
    }
    return kEpwOk;
}

// The hourly rows after `dataLine` into the 365 x 24 calendar; 29 February is dropped with a
// warning, every other hour must have exactly one row.
int ReadHourlyRows(const std::vector<std::string_view>& lines, size_t dataLine,
                   std::string_view name, CEpwColumns& cols, std::vector<std::string>& warnings,
                   std::string& error) {
    for (int c = 0; c < kColumns; ++c) {
        cols.value[c].assign(kHours, 0.0);
        cols.valid[c].assign(kHours, false);
    }
    // The 1-based file line that filled each slot, or 0 for none; real line numbers start at 1, so
    // 0 always means empty.
    std::vector<size_t> rowLine(kHours, 0);
    int rows = 0, leapRows = 0;
    for (size_t i = dataLine + 1; i < lines.size(); ++i) {
        // Blank rows after trimming are skipped anywhere after DATA PERIODS.
        if (Trim(lines[i]).empty()) continue;
        const auto f = Split(lines[i]);
        if (f.size() != kFields) {
            error = Where(name, i + 1) + ": " + std::to_string(f.size()) + " fields, " +
                    std::to_string(kFields) + " expected.";
            return kEpwMalformed;
        }
        int month = 0, day = 0, hour = 0;
        if (!ParseInt(f[1], month) || month < 1 || month > 12) {
            error = Where(name, i + 1) + ", field 2 (month): \"" + std::string(Trim(f[1])) +
                    "\" is not a month 1-12.";
            return kEpwMalformed;
        }
        // February allows day 29 so that a leap-day row passes this check and is dropped below.
        const int maxDay = month == 2 ? 29 : kDaysInMonth[month];
        if (!ParseInt(f[2], day) || day < 1 || day > maxDay) {
            error = Where(name, i + 1) + ", field 3 (day): \"" + std::string(Trim(f[2])) +
                    "\" is not a day of month " + std::to_string(month) + ".";
            return kEpwMalformed;
        }
        if (!ParseInt(f[3], hour) || hour < 1 || hour > 24) {
            error = Where(name, i + 1) + ", field 4 (hour): \"" + std::string(Trim(f[3])) +
                    "\" is not an hour 1-24.";
            return kEpwMalformed;
        }
        // All six columns must parse, even on 29 February rows, so a bad leap-day row still fails
        // the import.
        double v[kColumns];
        for (int c = 0; c < kColumns; ++c) {
            if (!ParseNumber(f[kColumnIndex[c]], v[c])) {
                error = Where(name, i + 1) + ", field " + std::to_string(kColumnIndex[c] + 1) + " (" +
                        kColumnName[c] + "): \"" + std::string(Trim(f[kColumnIndex[c]])) +
                        "\" is not a number.";
                return kEpwMalformed;
            }
        }
        if (month == 2 && day == 29) {
            ++leapRows;
            continue;
        }
        // kMonthEnd[month - 1] is the number of days before the month; with January's 31 days, 1
        // February hour 1 is slot 24 * 31 + 0 = 744.
        const int slot = 24 * (kMonthEnd[month - 1] + day - 1) + hour - 1;
        // A filled slot means a second row for the same month, day and hour, so duplicates fail
        // instead of overwriting.
        if (rowLine[slot] != 0) {
            error = Where(name, i + 1) + ": a second row for " + std::to_string(month) + "/" +
                    std::to_string(day) + " hour " + std::to_string(hour) + " (the first is line " +
                    std::to_string(rowLine[slot]) + ").";
            return kEpwMalformed;
        }
        rowLine[slot] = i + 1;
        ++rows;
        for (int c = 0; c < kColumns; ++c) {
            cols.value[c][slot] = v[c];
            cols.valid[c][slot] = !Missing(c, v[c]);
        }
    }
    // Duplicates are refused above, so `rows` counts distinct slots, and fewer than kHours means
    // at least one slot has no row.
    if (rows < kHours) {
        // The first empty slot becomes month, day and hour for the message: slot 744 is day of
        // year 32, February, day 32 - 31 = 1, hour 744 % 24 + 1 = 1.
        int firstGap = 0;
        while (firstGap < kHours && rowLine[firstGap] != 0) ++firstGap;
        const int doy = firstGap / 24 + 1;
        const int month = MonthOfDay(doy);
        error = std::string(name) + ": too few rows: " + std::to_string(rows) +
                " hourly rows of a 365-day year (8760 needed); the first missing is " +
                std::to_string(month) + "/" + std::to_string(doy - kMonthEnd[month - 1]) + " hour " +
                std::to_string(firstGap % 24 + 1) + ".";
        return kEpwMalformed;
    }
    // The leap-day warning is added only once all rows are accepted.
    if (leapRows > 0)
        warnings.push_back(std::string(name) + ": 29 February dropped (" + std::to_string(leapRows) +
                           " rows).");
    return kEpwOk;
}

// Missing values filled by interpolation from neighbouring hours; a file without any station
// pressure gets the standard pressure at `elevation`. Missing snow data has a rule of its own.
int FillMissingValues(CEpwColumns& cols, double elevation, std::string_view name,
                      std::vector<std::string>& warnings, std::string& error) {
    // Collects "name count" pairs for one combined warning.
    std::string filled;
    int filledTotal = 0;
    for (int c = 0; c < kColumns; ++c) {
        // Invalid snow hours are not filled; FillDays skips them when it counts.
        if (c == kSnow) continue;
        const int missing =
            static_cast<int>(std::count(cols.valid[c].begin(), cols.valid[c].end(), false));
        if (missing == 0) continue;
        // FillGaps fails only when a whole column is missing. Station pressure alone has a
        // fallback; any other fully missing column refuses the file.
        if (!FillGaps(cols.value[c], cols.valid[c])) {
            if (c == kPressure) {
                const double p = StandardAtmospherePressure(std::max(elevation, 0.0),
                                                            kStandardSeaLevelPressure);  // [Pa]
                std::fill(cols.value[c].begin(), cols.value[c].end(), p);
                warnings.push_back(std::string(name) +
                                   ": no station pressure given; the standard pressure at the "
                                   "station's elevation is used.");
                // A pressure fallback is not counted in `filledTotal`; it has its own warning.
                continue;
            }
            error = std::string(name) + ": no valid " + kColumnName[c] + " in any row.";
            return kEpwMalformed;
        }
        filledTotal += missing;
        if (!filled.empty()) filled += ", ";
        filled += std::string(kColumnName[c]) + " " + std::to_string(missing);
    }
    if (filledTotal > 0)
        warnings.push_back(std::string(name) + ": " + std::to_string(filledTotal) +
                           " missing values filled by interpolation from neighbouring hours (" + filled +
                           ").");
    return kEpwOk;
}

// The EPW hours moved to solar hours: radiation split between the two solar hours an EPW hour
// overlaps, point values (temperature, humidity ratio, wind) interpolated to the end of each solar
// hour.
struct CSolarHours {
    std::vector<double> global;    // [Wh/m2]
    std::vector<double> dryBulb;   // [C]
    std::vector<double> humidity;  // [kg/kg]
    std::vector<double> wind;      // [m/s]
};

// Needs every value of the used columns filled, so it runs after FillMissingValues; its output is
// indexed by solar hour, 24 per solar day.
void ToSolarHours(const CEpwColumns& cols, double lon, double tz, CSolarHours& out) {
    // Humidity ratio of each EPW hour from its dew point and station pressure.
    std::vector<double> w(kHours);
    for (int i = 0; i < kHours; ++i) {
        const double td = std::clamp(cols.value[kDewPoint][i], -100.0, 200.0);
        const double pws = PSY_SatPressure(td);
        const double p = cols.value[kPressure][i];
        // When the saturation pressure reaches the station pressure, a fixed ratio is used instead
        // of dividing by zero or a negative number.
        w[i] = p > pws ? 0.62198 * pws / (p - pws) : 0.032767;
    }

    // Solar time minus local standard time [h] of each day.
    double shift[kDaysPerYear + 1] = {};
    // Four minutes per degree of longitude east of the zone's meridian (15 degrees per hour of
    // `tz`), plus the equation of time, in hours; index 0 is unused. For longitude 4.8 and zone 1
    // the longitude part is 4 * (4.8 - 15) = -40.8 min.
    for (int n = 1; n <= kDaysPerYear; ++n)
        shift[n] = (4.0 * (lon - 15.0 * tz) + EquationOfTime(n)) / 60.0;

    // Radiation: EPW row i covers standard time [i, i+1) h, i.e. solar time [i+s, i+1+s).
    const std::vector<double>& global = cols.value[kGlobal];
    out.global.assign(kHours, 0.0);
    for (int i = 0; i < kHours; ++i) {
        // With s = 10.3, 70 % of the row's radiation goes to solar hour 10 and 30 % to hour 11, so
        // the year's total is kept. The double modulo wraps negative hours to the year's end, e.g.
        // j0 = -1 gives 8759.
        const double s = i + shift[i / 24 + 1];
        const double j0 = std::floor(s);
        const double frac = s - j0;
        const int a = ((static_cast<int>(j0) % kHours) + kHours) % kHours;
        out.global[a] += (1.0 - frac) * global[i];
        out.global[(a + 1) % kHours] += frac * global[i];
    }
    // Point values: solar hour j ends at solar time j+1, standard time j+1-s, which is EPW row
    // j-s (row k stands for standard time k+1).
    auto at = [&](const std::vector<double>& v, int j) {
        // With a shift of 0.25 h at j = 10, q = 9.75 and the value is 0.25 * v[9] + 0.75 * v[10];
        // the day of the shift comes from the solar hour j.
        const double q = j - shift[j / 24 + 1];
        const double k0 = std::floor(q);
        const double a = q - k0;
        const int i0 = ((static_cast<int>(k0) % kHours) + kHours) % kHours;
        return (1.0 - a) * v[i0] + a * v[(i0 + 1) % kHours];
    };
    out.dryBulb.resize(kHours);
    out.humidity.resize(kHours);
    out.wind.resize(kHours);
    for (int j = 0; j < kHours; ++j) {
        out.dryBulb[j] = at(cols.value[kDryBulb], j);
        out.humidity[j] = at(w, j);
        out.wind[j] = at(cols.value[kWind], j);
    }
}

// The header: station name and code, region, latitude, longitude and elevation (a negative one
// written as 0 m with a warning).
void FillHeader(const CEpwLocation& loc, const CEpwImportOptions& options, std::string_view name,
                CWeatherFileData& data, std::vector<std::string>& warnings) {
    data.stationCode = static_cast<int16_t>(options.stationCode);
    // Weather files hold their texts in Windows-1252: a name given on the command line was checked
    // to convert; a LOCATION line's characters that cannot be held become "?", with a warning.
    std::string station;
    if (options.stationName) {
        CP1252_FromUtf8(*options.stationName, station);
    } else {
        int replaced = 0;
        station = CP1252_FromUtf8Lossy(Trim(loc.fields[1]), &replaced);
        if (replaced > 0)
            warnings.push_back("the station name \"" + std::string(Trim(loc.fields[1])) + "\" has " +
                               std::to_string(replaced) +
                               " character(s) a weather file cannot hold; each is written as \"?\".");
    }
    // Cut after the conversion to Windows-1252, where each character is one byte.
    if (station.size() > kEpwStationNameMax) station.resize(kEpwStationNameMax);
    SetWeatherStationName(data, station);
    // The option, else the state field; when that is empty and no option was given, the country
    // field. A region option given as empty stays empty.
    std::string region =
        options.regionCode ? *options.regionCode : std::string(Trim(loc.fields[2]));
    if (region.empty() && !options.regionCode) region = std::string(Trim(loc.fields[3]));
    FillLatitudeField(data, region, false, loc.lat);
    FillLongitudeText(data, loc.lon >= 0.0, loc.lon);
    double elev = loc.elev;
    if (elev < 0.0) {
        warnings.push_back(std::string(name) + ": elevation " + std::string(Trim(loc.fields[9])) +
                           " m written as 0 m.");
        elev = 0.0;
    }
    data.elevation = static_cast<int16_t>(std::min(RoundGenerator(elev), 32767.0));
}

// The days: ground reflectance (from the snow column where the file has snow data, else the
// generator's rule from the monthly mean temperature) and the stored hourly values.
void FillDays(const CEpwColumns& cols, const CSolarHours& solar, CWeatherFileData& data) {
    // Means of the solar-hour dry bulb per month, feeding the temperature rule for ground
    // reflectance; index 0 is unused.
    double monthMean[kMonthsPerYear + 1] = {};
    for (int m = 1; m <= kMonthsPerYear; ++m) {
        double sum = 0;
        for (int j = 24 * kMonthEnd[m - 1]; j < 24 * kMonthEnd[m]; ++j) sum += solar.dryBulb[j];
        monthMean[m] = sum / (24.0 * kDaysInMonth[m]);
    }
    // Snow on the ground: files with real data carry a depth above 0 somewhere; files whose snow
    // column is all zero (no snow data) or outside 0..500 cm (missing) get the generator's rule.
    const std::vector<double>& snow = cols.value[kSnow];
    const std::vector<bool>& snowValid = cols.valid[kSnow];
    bool snowData = false;
    // True as soon as any valid hour holds a depth above 0.
    for (int i = 0; i < kHours && !snowData; ++i) snowData = snowValid[i] && snow[i] > 0.0;

    for (int d = 0; d < kDaysPerYear; ++d) {
        const int month = MonthOfDay(d + 1);
        CWeatherDay& day = data.days[d];
        int reflect = ReflectanceFromMonthMean(monthMean[month]);
        if (snowData) {
            int valid = 0, snowy = 0;
            for (int h = 0; h < 24; ++h) {
                const int i = 24 * d + h;
                if (!snowValid[i]) continue;
                ++valid;
                if (snow[i] > 0.0) ++snowy;
            }
            // A day snowy in at least half its valid hours gets 6, otherwise 2: 12 valid and 6
            // snowy gives 12 >= 12, so 6. A day without any valid snow hour keeps the temperature
            // rule. Snow slots are EPW hours, not solar hours.
            if (valid > 0) reflect = 2 * snowy >= valid ? 6 : 2;
        }
        day.groundReflectance = static_cast<int16_t>(reflect);
        for (int h = 0; h < 24; ++h) {
            const int j = 24 * d + h;
            CWeatherHour& hr = day.hours[h];
            // Stored as tenths of a degree, millionths of kg/kg, tenths of m/s, and Wh/m2 times
            // 3.6, i.e. kJ/m2: 21.46 C becomes 214.6 and then 215.
            hr.dryBulb = Stored(10.0 * solar.dryBulb[j], -32768, 32767);
            hr.humidityRatio = Stored(1.0e6 * solar.humidity[j], 0, 32767);
            hr.windSpeed = Stored(10.0 * solar.wind[j], 0, 32767);
            hr.globalHoriz = Stored(3.6 * solar.global[j], 0, 32767);
        }
    }
}

}  // namespace

int ImportEpw(std::string_view text, std::string_view name, const CEpwImportOptions& options,
              CWeatherFileData& result, std::vector<std::string>& warnings, std::string& error) {
    // A byte-order mark that an editor put before the first line is not part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(text);
    CEpwLocation loc;
    size_t dataLine = 0;
    if (const int rc = ReadLocation(lines, name, loc, dataLine, error); rc != kEpwOk) return rc;
    CEpwColumns cols;
    if (const int rc = ReadHourlyRows(lines, dataLine, name, cols, warnings, error); rc != kEpwOk)
        return rc;
    if (const int rc = FillMissingValues(cols, loc.elev, name, warnings, error); rc != kEpwOk)
        return rc;
    CSolarHours solar;
    ToSolarHours(cols, loc.lon, loc.tz, solar);
    // `result` is assigned only after every step has succeeded, so a failed import leaves it as it
    // was.
    auto data = std::make_unique<CWeatherFileData>();
    FillHeader(loc, options, name, *data, warnings);
    FillDays(cols, solar, *data);
    result = *data;
    return kEpwOk;
}

int ImportEpwFile(const std::string& path, const CEpwImportOptions& options, CWeatherFileData& data,
                  std::vector<std::string>& warnings, std::string& error) {
    // Binary mode passes '\r' through unchanged to SplitLines, which removes it itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open the EPW file \"" + path + "\".";
        return kEpwUnreadable;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this check and is refused by ReadLocation for having no LOCATION line.
    if (in.bad()) {
        error = "Cannot read the EPW file \"" + path + "\".";
        return kEpwUnreadable;
    }
    // Messages name only the last path component, split at either separator.
    std::string name = path;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    return ImportEpw(text.str(), name, options, data, warnings, error);
}

bool CheckEpwImportOptions(const CEpwImportOptions& options, std::string& error) {
    // The length is counted in bytes of the UTF-8 text.
    if (options.stationName &&
        (options.stationName->empty() || options.stationName->size() > kEpwStationNameMax)) {
        error = "the station name must have 1 to " + std::to_string(kEpwStationNameMax) +
                " characters.";
        return false;
    }
    std::string stored, bad;
    // `bad` receives the first character that cannot be converted, for the message.
    if (options.stationName && !CP1252_FromUtf8(*options.stationName, stored, &bad)) {
        error = "the station name has a character a weather file cannot hold, \"" + bad +
                "\" (Windows-1252 characters only).";
        return false;
    }
    // Counted in bytes; an empty region code passes.
    if (options.regionCode && options.regionCode->size() > 2) {
        error = "the region code has at most two characters.";
        return false;
    }
    return true;
}

EEpwImport ConvertEpwFile(const std::string& in, const std::string& out,
                          const CEpwImportOptions& options, std::vector<std::string>& warnings,
                          std::string& error) {
    // The options are checked before the input is read, and the input is fully imported before
    // anything is written, so a refused option or an unusable input leaves `out` untouched.
    if (!CheckEpwImportOptions(options, error)) return EEpwImport::BadOptions;
    auto data = std::make_unique<CWeatherFileData>();
    if (ImportEpwFile(in, options, *data, warnings, error) != kEpwOk)
        return EEpwImport::InputNotUsable;
    if (WriteWeatherFile(out, *data, error) != 0) return EEpwImport::OutputNotWritten;
    return EEpwImport::Written;
}

}  // namespace nimbra
