/*
 * Builds the entries of a city dialog's list. Candidate files are weather tree entries for
 * fileKind 1, or otherwise a folder's ".wvn" files. Each file's header gives a station code and a
 * name. These yield the display text and the columns, and the name also looks up a code in the
 * state's city table. ListOrder and CurrentFile return positions in the resulting vector, so that
 * vector must keep its order while those positions are in use.
 */
#include "terrapick/core/city_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>
#include <system_error>

#include "maker/file.h"
#include "terrapick/core/city_tables.h"
#include "weather/weather_tree.h"

namespace fs = std::filesystem;

namespace terrapick {

namespace {

// Station code (2 bytes) plus the name field; ReadStationHeader refuses any shorter buffer.
constexpr std::size_t kHeaderBytes = 102;

// Sizes are compared first, so std::equal never reads past b; each char goes through unsigned char
// because tolower of a negative value is undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct CListed {
    std::string name;
    std::string host;
};

// "*.wvn" files have no user tree: nothing makes them.
std::vector<CListed> ListWvn(std::string_view programFolder, std::string_view storedFolder) {
    std::vector<CListed> out;
    std::string folder;
    FILE_PathFile(folder, programFolder, storedFolder);
    const std::string host = FILE_HostPath(folder);
    // With the error_code forms, a missing or unreadable folder yields an empty list, and an error
    // while iterating ends the listing instead of throwing.
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name needs at least five characters, so a bare ".wvn" is skipped; the extension is
        // compared lower-cased, so "A.WVN" counts.
        if (name.size() < 5 || Lower(name.substr(name.size() - 4)) != ".wvn") continue;
        if (!it->is_regular_file(ec)) continue;
        out.push_back({name, it->path().string()});
    }
    // Sorts ignoring case, with the exact bytes as tie-break: "b.wvn", "a.wvn", "A.wvn" come out
    // as "A.wvn", "a.wvn", "b.wvn".
    std::sort(out.begin(), out.end(), [](const CListed& a, const CListed& b) {
        const std::string la = Lower(a.name), lb = Lower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return out;
}

bool ReadHeaderFile(const std::string& host, int& stationCode, std::string& name) {
    CFile file;
    // A nonzero result from FILE_Open or FILE_Read counts as failure; the file is closed before
    // the header is parsed.
    if (FILE_Open(file, host, 0, 0) != 0) return false;
    unsigned char bytes[kHeaderBytes];
    const bool read = FILE_Read(file, bytes, sizeof bytes, 0) == 0;
    FILE_Close(file);
    return read && ReadStationHeader(bytes, sizeof bytes, stationCode, name);
}

}  // namespace

bool ReadStationHeader(const unsigned char* bytes, std::size_t size, int& stationCode,
                       std::string& name) {
    if (bytes == nullptr || size < kHeaderBytes) return false;
    // The code is little-endian and signed: bytes 0x0B 0x00 give 11, and bytes 0xFF 0xFF give -1
    // through the int16_t cast.
    stationCode = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    // At most 99 name bytes are scanned, so a field without a zero byte yields its first 99
    // characters.
    const unsigned char* text = bytes + 2;
    std::size_t length = 0;
    while (length < 99 && text[length] != 0) ++length;
    name.assign(reinterpret_cast<const char*>(text), length);
    return true;
}

std::string CityDisplayText(int fileKind, int stationCode, std::string_view name) {
    // Any fileKind other than 1, not only 2, shows the bare name.
    if (fileKind != 1) return std::string(name);
    const char* prefix = stationCode == 11  ? "Hourly       Yes      "
                         : stationCode == 0 ? "Monthly                 "
                                            : "Hourly                  ";
    return prefix + std::string(name);
}

std::array<std::string, 3> CityColumns(int fileKind, int stationCode, std::string_view name) {
    if (fileKind != 1) return {"", "", std::string(name)};
    // Makes the same choice as CityDisplayText: code 11 gives "Hourly", "Yes"; 0 gives "Monthly",
    // ""; any other code, e.g. 5, gives "Hourly", "".
    return {stationCode == 0 ? "Monthly" : "Hourly", stationCode == 11 ? "Yes" : "", std::string(name)};
}

std::vector<CCityFile> ListCityFiles(int state, std::string_view programFolder,
                                     std::string_view storedFolder, int fileKind) {
    std::vector<CListed> listed;
    if (fileKind == 1) {
        for (CWeatherTreeEntry& e : ListWeatherFolder(storedFolder))
            listed.push_back({std::move(e.name), std::move(e.hostPath)});
    } else {
        listed = ListWvn(programFolder, storedFolder);
    }
    // A state with no table gives an empty span, so every entry keeps code 0.
    const auto table = CityTable(state);
    std::vector<CCityFile> files;
    int made = 0;
    for (const CListed& l : listed) {
        int stationCode = 0;
        std::string name;
        // A file whose header cannot be opened or read is left out.
        if (!ReadHeaderFile(l.host, stationCode, name)) continue;
        CCityFile f;
        f.fileName = l.name;
        f.display = CityDisplayText(fileKind, stationCode, name);
        f.columns = CityColumns(fileKind, stationCode, name);
        for (const CCity& c : table)
            if (SameIgnoringCase(name, c.name)) {
                f.code = c.code;
                break;
            }
        // A file the generator made never stands for a city of the map.
        if (fileKind == 1 && stationCode == 0) f.code = --made;
        files.push_back(std::move(f));
    }
    return files;
}

std::vector<std::size_t> ListOrder(const std::vector<CCityFile>& files) {
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Letter case ignored, so "churchill", "THE PAS" and "WINNIPEG" come in name order; the exact
    // bytes decide between texts that differ only in case, and equal texts keep the folder's order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::string la = Lower(files[a].display), lb = Lower(files[b].display);
        return la != lb ? la < lb : files[a].display < files[b].display;
    });
    return order;
}

ESelect SelectedPath(const std::vector<CCityFile>& files, std::string_view display,
                     std::string_view storedFolder, std::size_t capacity, std::string& path) {
    for (const CCityFile& f : files) {
        if (f.display != display) continue;
        std::string p = std::string(storedFolder) + "\\" + f.fileName;
        // The terminator counts: folder "\W" plus "\a.wsw" is 8 characters and needs capacity 9.
        // The first match alone decides the result, and path changes only on Chosen.
        if (p.size() + 1 > capacity) return ESelect::TooLong;
        path = std::move(p);
        return ESelect::Chosen;
    }
    return ESelect::NoMatch;
}

std::optional<std::size_t> CurrentFile(const std::vector<CCityFile>& files, std::string_view storedFolder,
                                       std::string_view current) {
    // A path with no backslash has no folder part and matches nothing.
    const std::size_t slash = current.find_last_of('\\');
    if (slash == std::string_view::npos || !SameIgnoringCase(current.substr(0, slash), storedFolder))
        return std::nullopt;
    const std::string_view name = current.substr(slash + 1);
    std::optional<std::size_t> found;
    // An exact name returns at once; otherwise the first case-insensitive match wins. With
    // "toronto.wsw" and "Toronto.wsw" listed, "...\TORONTO.WSW" gives 0 and "...\Toronto.wsw"
    // gives 1.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].fileName == name) return i;
        if (!found && SameIgnoringCase(files[i].fileName, name)) found = i;
    }
    return found;
}

}  // namespace terrapick
