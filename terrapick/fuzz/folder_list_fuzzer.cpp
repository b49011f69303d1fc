/*
 * Fuzz entry point that passes each input unchanged to both the folder list parser and the station
 * header reader and discards their results.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terrapick/core/city_list.h"
#include "terrapick/core/folder_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    terrapick::ParseFolderList(std::string_view(reinterpret_cast<const char*>(data), size));
    int code = 0;
    std::string name;
    terrapick::ReadStationHeader(data, size, code, name);
    return 0;
}
