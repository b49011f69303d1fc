// libFuzzer target: the schedule library file on arbitrary bytes. Every id either reads a whole
// schedule of flags 0 and 1 or fails with the record unchanged; the list never holds a bad entry.
// A library that reads is written again, and what the writer takes reads back equal.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "maker/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "schedule-fuzz-" + std::to_string(::getpid()) + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    for (const CScheduleListEntry& e : C_Schedule4Occ::MakeListOfOccScheds(path)) {
        if (e.id < 0) std::abort();
        C_Schedule4Occ s;
        s.AssignSchedule(0);
        const C_Schedule4Occ before = s;
        const int rc = C_Schedule4Occ::IsChangable(e.id) ? s.ReadFromLib(e.id, path) : s.AssignSchedule(e.id);
        if (rc != 0) {
            if (!(s == before)) std::abort();
            continue;
        }
        for (int k = 0; k < 24; ++k)
            if (s.halfMonth[k] > 1) std::abort();
        for (const auto& row : s.hours)
            for (std::uint8_t v : row)
                if (v > 1) std::abort();
    }
    std::vector<C_Schedule4Occ> all;
    if (ReadScheduleLibrary(path, all) == 0) {
        static const std::string copy = "schedule-fuzz-" + std::to_string(::getpid()) + "-copy.txt";
        std::string error;
        if (WriteScheduleLibrary(copy, all, error) == 0) {
            std::vector<C_Schedule4Occ> back;
            if (ReadScheduleLibrary(copy, back) != 0 || back != all) std::abort();
        } else {
            // Refused only for a name the editor would not take either (more than 100 bytes).
            bool badName = false;
            for (const C_Schedule4Occ& s : all) badName = badName || CheckStoredScheduleName(s.name, error) != 0;
            if (!badName) std::abort();
        }
    }
    for (int id : {100, 101, 120, 2147483647}) {
        C_Schedule4Occ s;
        const C_Schedule4Occ before = s;
        if (s.ReadFromLib(id, path) != 0 && !(s == before)) std::abort();
    }
    return 0;
}
