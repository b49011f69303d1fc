#pragma once
// libFuzzer's -max_len for the JSON readers. Their costly inputs are long keys, deep nesting and
// many keys, which the default length (4 kB, or the longest input of the corpus) never reaches; a
// length given on the command line wins.

#include <cstring>
#include <vector>

inline int AddJsonMaxLen(int* argc, char*** argv) {
    static char flag[] = "-max_len=200000";
    static std::vector<char*> args;
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argv = args.data();
    *argc += 1;
    return 0;
}
