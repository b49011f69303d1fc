// halvo-cli simulate on a shipped example: it prints the results and never writes the project; a
// control file or weather file that cannot be read stops it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/run.h"

namespace fs = std::filesystem;

namespace {

// The repository's data folder has the program folder's layout (Weather tree, template, examples).
fs::path DataFolder() { return fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data"; }

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedProjects, SimulateCommandPrintsAndNeverWritesTheProject) {
    setenv("HALVO_HOME", fs::absolute(DataFolder()).string().c_str(), 1);
    const fs::path src = DataFolder() / "examples" / "ventilation-preheat-canopy.hvf";
    const fs::path copy = fs::absolute("cli-example.hvf");
    fs::copy_file(src, copy, fs::copy_options::overwrite_existing);
    const std::string before = Bytes(copy);

    std::ostringstream out, err;
    EXPECT_EQ(run({"simulate", copy.string(), "--csv"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("\nsolarCollected,GJ,wall1,"), std::string::npos);
    EXPECT_NE(out.str().find("\ndesignFanPressure,Pa,wall1,"), std::string::npos);
    std::ostringstream outIp, errIp;
    EXPECT_EQ(run({"simulate", copy.string(), "--json", "--units", "ip"}, outIp, errIp), 0);
    EXPECT_NE(outIp.str().find("\"unit\": \"MMBTU\""), std::string::npos);
    EXPECT_EQ(Bytes(copy), before);

    // A control file named on the command line that cannot be read stops the command.
    std::ostringstream outC, errC;
    EXPECT_EQ(run({"simulate", copy.string(), "--control", "no-such-control.csv"}, outC, errC), 3);
    EXPECT_NE(errC.str().find("no-such-control.csv: cannot open the control file"),
              std::string::npos);
    EXPECT_TRUE(outC.str().empty());

    // Without its weather file the command stops with the message and exit code 3.
    setenv("HALVO_HOME", fs::absolute("no-weather-here").string().c_str(), 1);
    std::ostringstream out3, err3;
    EXPECT_EQ(run({"simulate", copy.string()}, out3, err3), 3);
    // The message's second line names the file as the project stores it.
    EXPECT_NE(err3.str().find("error: Weather File Cannot be Found. Please Select a valid Location. "
                              "\\Weather\\North America\\Canada\\Quebec\\Montreal.wsw\n"),
              std::string::npos)
        << err3.str();
    EXPECT_TRUE(out3.str().empty());
    EXPECT_EQ(Bytes(copy), before);
}
