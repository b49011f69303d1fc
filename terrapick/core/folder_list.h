#pragma once
// Folder list files "DIR.DIR": the subregions a map dialog offers, in the file's order.
// Three characters of decimal entry count; per entry two characters of decimal name length L, the
// L characters of the name and one separator character.

#include <string>
#include <string_view>
#include <vector>

namespace terrapick {

// The names of `bytes`. A file cut short or malformed gives the entries complete before the fault
// (a missing last separator is no fault); an unreadable count gives none. At most the count's
// entries are read, so trailing bytes are ignored.
std::vector<std::string> ParseFolderList(std::string_view bytes);

// The names of the folder list of the stored folder `storedFolder` below `programFolder` (empty
// when there is none; the user's tree has copies of the same lists).
std::vector<std::string> ReadFolderList(std::string_view programFolder,
                                        std::string_view storedFolder);

}  // namespace terrapick
