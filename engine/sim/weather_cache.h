#pragma once
// The weather of many runs at once. A parametric study runs hundreds of variants of one project on
// a few weather files and a few orientations: each file is read and checked once, and its
// irradiance on a wall plane is composed once per (file, slope, azimuth). What the cache hands out
// is read-only and shared; it stays valid while anyone holds it, whatever the cache does later.
//
// Thread-safe: any number of runs on any threads may ask at the same time. A Simulate command
// without a cache of its own uses a private one for its walls, so both paths read and compose the
// weather the same way and give the same results bit for bit.

#include <cstddef>
#include <cstdint>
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
    // Keeps at most `maxFiles` files (about 0.6 MB each once read) and `maxWalls` compositions
    // (about 0.25 MB each); beyond that the least recently used go first, so a study over hundreds
    // of stations or orientations stays small. What a run holds stays valid when it goes.
    explicit CWeatherCache(int maxFiles = 4, int maxWalls = 32);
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

    // Reads and compositions made so far (a file read again after it went counts again), and the
    // compositions held now (for the tests and the benchmarks).
    int FilesRead() const;
    int Compositions() const;
    int Held() const;

private:
    struct CFile {
        std::unique_ptr<CWeatherSky> sky;
        std::uint64_t used = 0;
    };
    struct CWall {
        std::shared_ptr<const CLocationData> location;
        std::uint64_t used = 0;
    };
    CFile* FileLocked(const std::string& stored, ESimulateResult& result, std::string& error);
    template <typename Map>
    static void DropOldest(Map& map, std::size_t keep);

    const std::size_t m_maxFiles;
    const std::size_t m_maxWalls;
    mutable std::mutex m_mutex;
    std::map<std::string, CFile> m_files;
    std::map<std::tuple<std::string, double, double>, CWall> m_walls;
    std::uint64_t m_tick = 0;
    int m_reads = 0;
    int m_compositions = 0;
};
