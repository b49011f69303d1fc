#pragma once
// How the generator's window is started: its one argument of its own, and the line on its standard
// input with which the picker that started it asks for its window.

#include <string>
#include <vector>

namespace nimbra {

inline constexpr const char* kNimbraHelp =
    "usage: nimbra [--region N] | --version | --help\n"
    "The weather generator: makes a weather file from twelve monthly mean values.\n"
    "  --region N   open with region N of the region list chosen (and its province or state\n"
    "               list filled): 1 Canada, 2 USA, 3 Japan, 4 Central America, 5 South America,\n"
    "               6 Europe, 7 Africa, 8 Asia, 9 Australia; 0 none (the default)\n"
    "  --version    the program's version\n"
    "  -h, --help   this text\n"
    "New weather files go into the program folder's weather tree while it is the user's own;\n"
    "an installed program folder is never written into, even by root: they go to the user's\n"
    "weather tree ($HALVO_DATA, else $XDG_DATA_HOME/halvo, else ~/.local/share/halvo).\n";

struct CNimbraStart {
    int region = 0;
    bool help = false;
};

// Reads the arguments after the program name (the toolkit's own already taken out): "--region N",
// "--region=N", "-h", "--help". False with `error` (one line) for anything else.
bool ParseNimbraArguments(const std::vector<std::string>& args, CNimbraStart& start, std::string& error);

// The request the picker writes on the generator's standard input: bring the window to the front.
inline constexpr const char* kRaiseRequest = "raise";

}  // namespace nimbra
