#pragma once
// The variants of a study run through the Simulate command on a few threads, one row of figures
// kept per variant. Rows come out in variant order whatever the number of threads: a worker takes
// the next variant by number, so the variants done when a sweep stops are always the first ones.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/study.h"
#include "engine/control/control.h"
#include "project/records.h"
#include "results/columns.h"

class CHalvo98Doc;

struct CSweepWall {
    // Fuel saved (in the unit FuelUnit(fuelType, ...) names), design fan power and pressure, by
    // EWallFigure, in the units of the sweep.
    std::array<double, kWallFigureCount> figure{};
    int fuelType = 0;
};

// What a sweep keeps of a variant: the figures a row shows, in the units of the sweep.
struct CSweepRow {
    bool refused = false;
    std::string reason;              // the message the Simulate command showed, when refused
    std::vector<std::string> notes;  // its other messages (warnings), one line each
    int walls = 0;
    std::string currency;
    // By ERunFigure: all walls, the year; energies in GJ or MMBTU, CO2 in tonne or ton.
    std::array<double, kRunFigureCount> figure{};
    // False where the financial page shows "N/A" (payback, IRR and life-cycle savings).
    std::array<bool, kRunFigureCount> shown{};
    std::array<CSweepWall, kWallCount> wall{};
};

struct CSweepOptions {
    int jobs = 1;
    EUnitSystem units = EUnitSystem::SI;
    CControlOptions control;  // the sweep sets NoHourlyOutput
    // After each variant, one call at a time: variants done so far, variants in all.
    std::function<void(std::int64_t, std::int64_t)> progress;
};

struct CSweepResult {
    std::int64_t variantCount = 0;
    std::vector<CSweepRow> rows;  // the variants done, in order (all of them unless interrupted)
    bool interrupted = false;
    int weatherFilesRead = 0;  // for the benchmarks
};

// Runs the study on `base`. Stops taking variants once SweepStopRequested() (the variants under way
// are finished).
void RunSweep(const CHalvo98Doc& base, const CStudy& study, const CSweepOptions& options,
              CSweepResult& result);

// The stop flag of the running sweep: set from a SIGINT handler (lock-free, so safe there) or a
// test.
std::atomic<bool>& SweepStopFlag();

// Called after every variant (one call at a time) with the number done; tests stop a sweep from
// here.
void SetSweepTestHook(std::function<void(std::int64_t)> hook);

// True when the control file beside the program names an hourly output file (a sweep writes none).
bool ControlAsksForHourlyOutput();
