#pragma once
// A program folder of the test's own (HALVO_HOME) and a user data folder (HALVO_DATA) below the
// test's fresh working folder, with weather files that carry only what the picker reads.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace terrapick_test {

namespace fs = std::filesystem;

class PickerFolders : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path() / ("home-" + std::to_string(getpid()));
        user = fs::current_path() / ("user-" + std::to_string(getpid()));
        fs::create_directories(home / "Weather");
        fs::create_directories(user);
        setenv("HALVO_HOME", home.c_str(), 1);
        setenv("HALVO_DATA", user.c_str(), 1);
    }
    // A weather file's first bytes (station code, name) padded to the header's 102 bytes and more.
    static void WriteStation(const fs::path& file, int code, const std::string& name,
                             std::size_t size = 126) {
        fs::create_directories(file.parent_path());
        std::string bytes(size, '\0');
        bytes[0] = static_cast<char>(code & 0xFF);
        bytes[1] = static_cast<char>((code >> 8) & 0xFF);
        bytes.replace(2, name.size(), name);
        bytes.resize(size);
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static void WriteText(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path Region(const std::string& folder) const { return home / "Weather" / folder; }

    fs::path home, user;
};

}  // namespace terrapick_test
