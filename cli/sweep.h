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

class CHalvo98Doc;

struct CSweepWall {
    double fuel = 0.0;      // fuel saved, in the unit FuelUnit(fuelType, ip) names
    double power = 0.0;     // design fan power, kW or HP
    double pressure = 0.0;  // design fan pressure, Pa or in-WG
    int fuelType = 0;
};

// What a sweep keeps of a variant: the figures a row shows, in the units of the sweep.
struct CSweepRow {
    bool refused = false;
    std::string reason;              // the message the Simulate command showed, when refused
    std::vector<std::string> notes;  // its other messages (warnings), one line each
    int walls = 0;
    std::string currency;
    double solarCollected = 0.0, totalSavings = 0.0;  // GJ or MMBTU, all walls, the year
    double efficiency = 0.0;                          // collector efficiency [%]
    double cost = 0.0, co2 = 0.0;                     // fuel cost saved; CO2 avoided (tonne or ton)
    double payback = 0.0, irr = 0.0, lifeCycleSavings = 0.0;
    bool paybackShown = false, irrShown = false;
    std::array<CSweepWall, kWallCount> wall{};
};

struct CSweepOptions {
    int jobs = 1;
    bool ip = false;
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
