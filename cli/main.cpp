#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = run(args, std::cout, std::cerr);
    // run() has checked the stream; what stdio still holds is checked here.
    errno = 0;
    if (code == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        std::fprintf(stderr, "halvo-cli: write error: %s\n", errno != 0 ? std::strerror(errno) : "standard output");
        return 1;
    }
    return code;
}
