#pragma once
// The list of a city dialog: the files of its folder with their station codes and names, the
// display texts, the codes that tie entries to map markers, and the stored path of a selection.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terrapick {

// The headings of the list's three columns (one text: "Data    On Map   City").
inline constexpr const char* kCityListColumns[3] = {"Data", "On Map", "City"};

struct CCityFile {
    std::string fileName;  // as the folder listing gives it
    std::string display;   // text of the list entry
    int code = 0;          // city-table code; 0 when not in the table; -1, -2, ... for made files
    // The entry's text cut into its columns: "Hourly" or "Monthly", "Yes" or "", the station name
    // (fileKind 2: "", "", the name).
    std::array<std::string, 3> columns;
};

// The header fields a city list uses: the station code (16-bit at offset 0) and the station name
// (bytes 2..101 up to the first zero byte, at most 99 characters). False when `size` < 102.
bool ReadStationHeader(const unsigned char* bytes, std::size_t size, int& stationCode,
                       std::string& name);

// The display text of a file: fileKind 1 a prefix by station code (11 "Hourly       Yes      ",
// 0 "Monthly                 ", other "Hourly                  ") and the name; fileKind 2 the
// name.
std::string CityDisplayText(int fileKind, int stationCode, std::string_view name);

// The display text of CityDisplayText as its three columns.
std::array<std::string, 3> CityColumns(int fileKind, int stationCode, std::string_view name);

// Lists the city dialog of `state` with folder `storedFolder`: fileKind 1 the "*.wsw" files of the
// weather tree (program folder's and user's, merged), fileKind 2 the "*.wvn" files below
// `programFolder`; in file-name order (letter case ignored). A file too short for a header or that
// cannot be opened is left out.
std::vector<CCityFile> ListCityFiles(int state, std::string_view programFolder,
                                     std::string_view storedFolder, int fileKind);

// The order in which the list shows `files`: by full display text (byte order), equal texts in file
// order.
std::vector<std::size_t> ListOrder(const std::vector<CCityFile>& files);

enum class ESelect { Chosen, NoMatch, TooLong };

// The stored path of the list entry whose text is `display`: the first file in file order with that
// text (so of two equal texts the earlier file), as `storedFolder` + "\" + file name. TooLong when
// that path and its terminator exceed `capacity` bytes; NoMatch when no file has the text.
ESelect SelectedPath(const std::vector<CCityFile>& files, std::string_view display,
                     std::string_view storedFolder, std::size_t capacity, std::string& path);

// The file of `files` that the stored path `current` names ("\\Weather\\...\\Toronto.wsw"), when
// it lies in `storedFolder`: folder and file name compared ignoring letter case (as the host path
// of a stored path resolves them), an exact file name first. nullopt otherwise.
std::optional<std::size_t> CurrentFile(const std::vector<CCityFile>& files, std::string_view storedFolder,
                                       std::string_view current);

}  // namespace terrapick
