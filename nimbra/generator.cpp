#include "nimbra/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>

#include "weather/weather_file.h"
#include "weather/fields.h"
#include "nimbra/regions.h"
#include "nimbra32/nimbra32.h"
#include "maker/atmosphere.h"
#include "maker/calendar.h"
#include "maker/cp1252.h"
#include "maker/file.h"
#include "maker/refusals.h"
#include "weather/weather_tree.h"
#include "solar/psy.h"

namespace nimbra {

namespace {

void Tell(CMessenger& messenger, std::string_view text, MsgIcon icon = MsgIcon::Warning) {
    messenger.Show(text, kGeneratorCaption, icon, MsgButtons::Ok);
}

const char* const kMonthNames[13] = {"",     "January", "February", "March",     "April",   "May",     "June",
                                     "July", "August",  "September", "October", "November", "December"};

// The range refusal of the dialog's fields, worded as every field of the system words it and named
// by its field.
bool InRange(CMessenger& messenger, const CGeneratorFieldRef& field, double v, double lo, double hi,
             const char* loText, const char* hiText) {
    if (std::isnan(v)) {
        Tell(messenger, MSG_FieldRefusal(GeneratorFieldName(field), MSG_NumberRefusal(ENumberKind::Real)));
        return false;
    }
    if (v < lo || v > hi) {
        Tell(messenger,
             MSG_FieldRefusal(GeneratorFieldName(field), MSG_NumberRefusal(ENumberKind::Real, loText, hiText)));
        return false;
    }
    return true;
}

bool FieldsInRange(const CGeneratorFields& f, CMessenger& m, CGeneratorFieldRef& failed) {
    failed = {EGeneratorField::Latitude, 0};
    if (!InRange(m, failed, f.latitude, -90, 90, "-90", "90")) return false;
    // The longitude text has three characters for the degrees.
    failed = {EGeneratorField::Longitude, 0};
    if (!InRange(m, failed, f.longitude, -180, 180, "-180", "180")) return false;
    failed = {EGeneratorField::Elevation, 0};
    if (!InRange(m, failed, f.elevation, -1000, 8000, "-1000", "8000")) return false;
    for (int i = 1; i <= 12; ++i) {
        failed = {EGeneratorField::Radiation, i};
        if (std::isnan(f.radiation[i]) || std::isinf(f.radiation[i])) {
            Tell(m, MSG_FieldRefusal(GeneratorFieldName(failed), MSG_NumberRefusal(ENumberKind::Real)));
            return false;
        }
        failed = {EGeneratorField::Temperature, i};
        if (!InRange(m, failed, f.temperature[i], -80, 80, "-80", "80")) return false;
        failed = {EGeneratorField::Humidity, i};
        if (!InRange(m, failed, f.humidity[i], 0, 100, "0", "100")) return false;
        failed = {EGeneratorField::Wind, i};
        if (!InRange(m, failed, f.wind[i], 0, 30, "0", "30")) return false;
    }
    failed = {};
    return true;
}

// A month without sun, or with air bone dry or saturated all month, is far more often a slip of the
// keyboard than a climate: each is asked about before anything is written (No is the safe answer).
bool OddMonthsConfirmed(const CGeneratorFields& f, CMessenger& m, CGeneratorFieldRef& failed) {
    for (int i = 1; i <= 12; ++i) {
        const struct {
            bool odd;
            EGeneratorField field;
            const char* what;
        } checks[] = {
            {f.radiation[i] == 0.0, EGeneratorField::Radiation, "no solar radiation"},
            {f.humidity[i] == 0.0, EGeneratorField::Humidity, "a relative humidity of 0 %"},
            {f.humidity[i] == 100.0, EGeneratorField::Humidity, "a relative humidity of 100 %"},
        };
        for (const auto& c : checks) {
            if (!c.odd) continue;
            const std::string question = std::string("Month ") + kMonthNames[i] + " has " + c.what +
                                         ". Write the weather file anyway?";
            if (m.Show(question, kGeneratorCaption, MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes) {
                failed = {c.field, i};
                return false;
            }
        }
    }
    return true;
}

int16_t ToField(double v) {
    // Values are truncated toward zero as stored, then kept within the 16-bit field.
    const double t = std::trunc(v);
    if (!(t >= -32768.0)) return t > 0 ? 32767 : -32768;
    if (t > 32767.0) return 32767;
    return static_cast<int16_t>(t);
}

}  // namespace

std::string GeneratorFieldName(const CGeneratorFieldRef& field) {
    const char* month = field.month >= 1 && field.month <= 12 ? kMonthNames[field.month] : "";
    switch (field.field) {
    case EGeneratorField::City: return "City";
    case EGeneratorField::Abbreviation: return "Country";
    case EGeneratorField::Latitude: return "Latitude";
    case EGeneratorField::Longitude: return "Longitude";
    case EGeneratorField::Elevation: return "Elevation";
    case EGeneratorField::Radiation: return std::string("Solar radiation, ") + month;
    case EGeneratorField::Temperature: return std::string("Temperature, ") + month;
    case EGeneratorField::Humidity: return std::string("Relative humidity, ") + month;
    case EGeneratorField::Wind: return std::string("Wind speed, ") + month;
    case EGeneratorField::None:
    case EGeneratorField::Region:
    case EGeneratorField::SubRegion:
    case EGeneratorField::RadiationSource: break;
    }
    return {};
}

double GeneratorHumidityRatio(double t, double rh, double z) {
    if (z < 0 || z > 8853.5) return -1;
    if (t < -120 || t > 120) return -2;
    if (rh < 0 || rh > 100) return -3;
    const double p = StandardAtmospherePressure(z, kModelSeaLevelPressure);  // [kPa]
    // Below -100 C the vapour pressure is negligible; the saturation formula is not taken there.
    const double pws = PSY_SatPressure(std::max(t, -100.0)) / 1000.0;  // [kPa]
    const double pw = rh / 100.0 * pws;
    return 0.62198 * pw / (p - pw);
}

ECreate CreateWeatherFile(const CGeneratorFields& f, const std::string& programFolder,
                          CMessenger& messenger, std::string* storedPath,
                          CGeneratorFieldRef* failedField, std::string* hostPath) {
    CGeneratorFieldRef ignored;
    CGeneratorFieldRef& failed = failedField ? *failedField : ignored;
    failed = {};
    if (!FieldsInRange(f, messenger, failed)) return ECreate::Refused;
    if (f.radiationSource != 1 && f.radiationSource != 2) {
        failed = {EGeneratorField::RadiationSource, 0};
        Tell(messenger, "Type of radiation data not chosen!");
        return ECreate::Refused;
    }

    // Region folders (below the weather root), region code and the empty-city message.
    std::string folders, code;
    const char* emptyCity = nullptr;
    if (f.region == kRegionCanada) {
        if (f.subRegion < 1 || f.subRegion >= static_cast<int>(Provinces().size())) {
            failed = {EGeneratorField::SubRegion, 0};
            Tell(messenger, "No Province Selected");
            return ECreate::Refused;
        }
        const CSubRegion& p = Provinces()[f.subRegion];
        folders = std::string("North America\\Canada\\") + p.folder;
        code = p.code;
        emptyCity = p.emptyCity;
    } else if (f.region == kRegionUSA) {
        if (f.subRegion < 1 || f.subRegion >= static_cast<int>(States().size())) {
            failed = {EGeneratorField::SubRegion, 0};
            Tell(messenger, "No State Selected");
            return ECreate::Refused;
        }
        const CSubRegion& s = States()[f.subRegion];
        folders = std::string("North America\\USA\\") + s.folder;
        code = s.code;
        emptyCity = s.emptyCity;
    } else if (const CWorldRegion* w = WorldRegion(f.region)) {
        folders = w->folder;
        code = w->code ? w->code : f.abbreviation.substr(0, std::min<size_t>(2, f.abbreviation.size()));
        emptyCity = w->emptyCity;
    } else {
        failed = {EGeneratorField::Region, 0};
        Tell(messenger, "No Region Selected");
        return ECreate::Refused;
    }
    failed = {EGeneratorField::City, 0};
    if (f.city.empty()) {
        Tell(messenger, emptyCity);
        return ECreate::Refused;
    }
    // The header keeps the name as the files of the platform hold texts (Windows-1252); the file
    // name stays the host's UTF-8.
    std::string storedCity, badCharacter;
    if (!CP1252_FromUtf8(f.city, storedCity, &badCharacter)) {
        Tell(messenger, MSG_CharacterRefusal("City", badCharacter));
        return ECreate::Refused;
    }
    if (f.city.size() > 99) {
        Tell(messenger, "The City Name is too long (at most 99 characters).");
        return ECreate::Refused;
    }
    // The city name is also the file name: it must stay inside the region's folder.
    if (f.city.find_first_of("\\/:*?\"<>|") != std::string::npos || f.city == "." || f.city == ".." ||
        f.city.find('\0') != std::string::npos) {
        Tell(messenger, "The City Name cannot contain any of the characters \\ / : * ? \" < > |");
        return ECreate::Refused;
    }

    if (!OddMonthsConfirmed(f, messenger, failed)) return ECreate::Refused;

    const std::string storedFolder = "\\Weather\\" + folders;
    const std::string storedFile = storedFolder + "\\" + f.city + ".wsw";
    failed = {};
    std::string folder, error;
    bool inUserTree = false;
    if (!WeatherWriteFolder(programFolder, storedFolder, folder, inUserTree, error)) {
        Tell(messenger, error + " No weather file was created.", MsgIcon::Error);
        return ECreate::Failed;
    }
    std::string path;
    FILE_PathFile(path, folder, f.city + ".wsw");
    path = FILE_HostPath(path);  // an existing file of another letter case is the one replaced

    // A file of that name anywhere in the tree: the new one would replace it or hide it.
    std::string shipped;
    FILE_PathFile(shipped, programFolder, storedFile);
    std::error_code ec;
    const std::string shippedHost = FILE_HostPath(shipped);
    // The question names the folder of the file that would be replaced, as the host writes it.
    const auto replaceAnswered = [&] {
        std::error_code e;
        const std::string existing = std::filesystem::exists(path, e) ? path : shippedHost;
        const std::string question = "A weather file for \"" + f.city + "\" already exists in " +
                                     std::filesystem::path(existing).parent_path().string() + ". Replace it?";
        return messenger.Show(question, kGeneratorCaption, MsgIcon::Question, MsgButtons::YesNoDefaultNo) ==
               MsgAnswer::Yes;
    };
    // Replaced only when the user said so; otherwise created only where no file is, which the final
    // rename itself checks (another run may create it meanwhile).
    EFileReplace how = EFileReplace::CreateOnly;
    if (std::filesystem::exists(path, ec) || std::filesystem::exists(shippedHost, ec)) {
        if (!replaceAnswered()) return ECreate::Refused;
        how = EFileReplace::Replace;
    }

    // Synthesis. The working storage for the year and the file is taken without exceptions, so
    // that a failure reaches the user as the generator's own message.
    std::unique_ptr<int32_t[]> hourly(new (std::nothrow) int32_t[8761]());
    std::unique_ptr<CWeatherFileData> data(new (std::nothrow) CWeatherFileData());
    if (!hourly || !data) {
        Tell(messenger, "Memory allocation failure!", MsgIcon::Error);
        return ECreate::Failed;
    }
    const double phi = f.latitude * (3.14159265358979323846 / 180.0) * (f.south ? -1.0 : 1.0);
    double typical[289] = {};
    double temps[13] = {}, rad[13] = {};
    for (int m = 1; m <= 12; ++m) {
        temps[m] = f.temperature[m];
        rad[m] = f.radiation[m];
    }
    NIMBRA_Temperature(typical, temps, phi, f.radiationSource, rad);
    NIMBRA_Radiation(hourly.get(), 1, 1, phi, f.radiationSource, rad);

    data->stationCode = 0;
    SetWeatherStationName(*data, storedCity);
    FillLatitudeField(*data, code, f.south, f.latitude);
    FillLongitudeText(*data, f.east, f.longitude);
    data->elevation = static_cast<int16_t>(RoundGenerator(f.elevation));
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        const int16_t v10 = ToField(10.0 * f.wind[m]);
        for (int d = 0; d < kDaysInMonth[m]; ++d, ++n) {
            CWeatherDay& day = data->days[n];
            day.groundReflectance = static_cast<int16_t>(ReflectanceFromMonthMean(f.temperature[m]));
            for (int h = 1; h <= 24; ++h) {
                CWeatherHour& hr = day.hours[h - 1];
                hr.dryBulb = ToField(10.0 * typical[24 * (m - 1) + h]);
                const double w = GeneratorHumidityRatio(hr.dryBulb / 10.0, f.humidity[m], 0.0);
                hr.humidityRatio = w < 0 ? 0 : ToField(1.0e6 * w);
                hr.windSpeed = v10;
                hr.globalHoriz = ToField(3.6 * hourly[24 * n + h]);
            }
        }
    }

    int written = WriteWeatherFile(path, *data, error, how);
    if (written == WEATHER_ALREADY_EXISTS) {
        if (!replaceAnswered()) return ECreate::Refused;
        written = WriteWeatherFile(path, *data, error, EFileReplace::Replace);
    }
    if (written != 0) {
        Tell(messenger, error.empty() ? "The weather file \"" + path + "\" could not be written." : error,
             MsgIcon::Error);
        return ECreate::Failed;
    }
    if (storedPath) *storedPath = storedFile;
    if (hostPath) *hostPath = path;
    std::string text = "City: " + f.city + "\nWas created successfully!";
    // Where the file went, so the user can find it again, and why it went to their own tree: an
    // installed program folder belongs to the package manager, even for the superuser.
    const std::string shownFolder = std::filesystem::path(path).parent_path().string();
    text += inUserTree ? "\nIt is in your weather folder " + shownFolder +
                             " (the program's own folder is installed or cannot be written, so it is never "
                             "written into)."
                       : "\nIt is in the program's weather folder " + shownFolder + ".";
    messenger.Show(text, "Weather File Created", MsgIcon::Information, MsgButtons::Ok);
    return ECreate::Created;
}

}  // namespace nimbra
