// libFuzzer target: the control file's settings check on arbitrary bytes (the control-run target
// simulates a year per input and rarely reaches the settings lines). Any input ends accepted or
// refused with a message naming the file, a line 4..11 and the setting; never in a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/control/control.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = "control-settings-fuzz.csv";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    CControlOptions options;
    options.ControlPath = path;
    CControlFileNames names;
    std::string error;
    if (CheckControlFile(options, names, error)) return 0;
    if (error.rfind(path + ", line ", 0) != 0) std::abort();
    const int line = std::atoi(error.c_str() + path.size() + 7);
    if (line < 4 || line > 11 || line == 9) std::abort();
    return 0;
}
