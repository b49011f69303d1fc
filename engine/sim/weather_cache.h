#pragma once
// The weather of many runs at once. A parametric study runs hundreds of variants of one project on
// a few weather files and a few orientations: each file is read and checked once, and its
// irradiance on a wall plane is composed once per (file, slope, azimuth). What the cache hands out
// is read-only and shared; it stays valid while anyone holds it, whatever the cache does later.
//
// Thread-safe: any number of runs on any threads may ask at the same time. A Simulate command
// without a cache of its own uses a private one for its walls, so both paths read and compose the
// weather the same way and give the same results bit for bit.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/sim/simulate.h"
#include "project/records.h"

struct CWeatherSky;

class CWeatherCache {
public:
    CWeatherCache();
    ~CWeatherCache();
    CWeatherCache(const CWeatherCache&) = delete;
    CWeatherCache& operator=(const CWeatherCache&) = delete;

    // Reads and checks the stored weather file once (later calls answer from memory). False with
    // `result` and `error` as for Location.
    bool Prepare(const std::string& stored, ESimulateResult& result, std::string& error);

    // The location record of the stored weather path ("\Weather\...", as a project holds it) for a
    // wall of `slope` and `azimuth` [deg] (azimuth already in -180..180): station header, latitude,
    // hourly weather, and for this orientation the clearness index and the wall-plane irradiance.
    // On failure: null, `result` is kSimulateNoWeather or kSimulateBadWeather and `error` holds
    // the message the Simulate command shows (caption kWeatherCaption). A failure is not kept: the
    // next call tries the file again.
    std::shared_ptr<const CLocationData> Location(const std::string& stored, double slope,
                                                  double azimuth, ESimulateResult& result,
                                                  std::string& error);

    // Files read and orientations composed so far (for the tests and the benchmarks).
    int FilesRead() const;
    int Compositions() const;

private:
    struct CFile;
    CFile* FileLocked(const std::string& stored, ESimulateResult& result, std::string& error);
    mutable std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<CFile>> m_files;
    int m_compositions = 0;
};
