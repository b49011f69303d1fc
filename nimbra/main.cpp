// nimbra-cli: the weather generator's Create for a file of sites, and the EPW import.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "nimbra/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = nimbra::NimbraCliRun(args, std::cout, std::cerr);
    // The results are only written once they reach the file behind standard output.
    errno = 0;
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "nimbra-cli: write error: %s\n", errno != 0 ? std::strerror(errno) : "standard output");
        return code == 0 ? 1 : code;
    }
    return code;
}
