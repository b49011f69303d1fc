// libFuzzer target: the sites file of nimbra-cli on arbitrary text, through Create into a weather
// tree of its own. Every row makes a weather file or is refused with a message; never a crash, a
// read past the input or the solar library's fatal report. Inputs with a folder separator or ".."
// are left out, so that no file is written outside that tree.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "nimbra/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find_first_of("/\\") != std::string_view::npos || text.find("..") != std::string_view::npos) return 0;
    static const std::string home =
        std::filesystem::absolute("sites-fuzz-" + std::to_string(::getpid())).string();
    std::filesystem::create_directories(home + "/Weather");
    std::ofstream("sites.csv", std::ios::binary | std::ios::trunc) << text;
    std::ostringstream out, err;
    nimbra::NimbraCliRun({"--home", home, "--force", "sites.csv"}, out, err);
    return 0;
}
