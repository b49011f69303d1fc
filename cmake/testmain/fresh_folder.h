#pragma once
// Moves the test process into a fresh folder below the current one (see test_main.cpp) and removes
// it again when every test passed.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace halvo_test {

// Returns the folder's path, or an empty string when it could not be made or entered.
inline std::string EnterFreshFolder() {
    std::string pattern = (std::filesystem::current_path() / "case.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("test main: cannot make a working folder");
        return {};
    }
    return pattern;
}

inline void LeaveFreshFolder(const std::string& folder, int rc) {
    if (rc != 0) return;  // kept for inspection
    std::error_code ec;
    std::filesystem::current_path(folder + "/..", ec);
    std::filesystem::remove_all(folder, ec);
}

}  // namespace halvo_test
