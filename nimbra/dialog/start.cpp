/*
 * Parses the generator's own command-line arguments into a CNimbraStart and stops at the first
 * argument it cannot take, with a one-line message. A region number must be a single digit no
 * larger than the last index of RegionList().
 */
#include "nimbra/dialog/start.h"

#include "nimbra/regions.h"

namespace nimbra {

bool ParseNimbraArguments(const std::vector<std::string>& args, CNimbraStart& start, std::string& error) {
    // Resets first, so an empty argument list gives region 0 and no help. A repeated --region
    // keeps the last value.
    start = {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            start.help = true;
            continue;
        }
        std::string value;
        if (a == "--region") {
            if (i + 1 >= args.size()) {
                error = "--region needs a region number (0 to 9).";
                return false;
            }
            value = args[++i];
        } else if (a.rfind("--region=", 0) == 0) {
            value = a.substr(9);
        } else {
            error = "unknown argument \"" + a + "\" (see --help).";
            return false;
        }
        const int last = static_cast<int>(RegionList().size()) - 1;
        // Only one digit passes. "10", "-1" and an empty "--region=" all fail on size before the
        // range check is reached.
        if (value.size() != 1 || value[0] < '0' || value[0] - '0' > last) {
            error = "--region takes a region number from 0 to " + std::to_string(last) + ", not \"" + value + "\".";
            return false;
        }
        start.region = value[0] - '0';
    }
    return true;
}

}  // namespace nimbra
