/*
 * Caches weather for many simulation runs: one formed sky per stored weather path, and one
 * composed location record per (path, slope, azimuth). Location answers from the wall map first;
 * on a miss it gets the file's sky through FileLocked, which reads it with ReadStoredWeather and
 * forms it with FormWeatherSky, and then composes the wall into a new shared record. All state
 * sits behind m_mutex, and each hit or insert stamps an entry with the next m_tick. DropOldest
 * removes the smallest stamps before each insert, so both maps stay within their limits. Failed
 * reads and compositions are never stored.
 */
#include "engine/sim/weather_cache.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/weather/read_weather.h"
#include "maker/file.h"
#include "weather/weather_file.h"
#include "weather/weather_tree.h"

// Limits below 1 become 1, so the `max - 1` passed to DropOldest is never less than 0; with a
// limit of 0, m_maxFiles - 1 would wrap to the largest size_t.
CWeatherCache::CWeatherCache(int maxFiles, int maxWalls)
    : m_maxFiles(maxFiles > 1 ? static_cast<std::size_t>(maxFiles) : 1),
      m_maxWalls(maxWalls > 1 ? static_cast<std::size_t>(maxWalls) : 1) {}
CWeatherCache::~CWeatherCache() = default;

// Linear scan for the smallest `used` stamp on each removal; that is cheap only because the limits
// keep the maps small.
template <typename Map>
void CWeatherCache::DropOldest(Map& map, std::size_t keep) {
    while (map.size() > keep) {
        auto oldest = map.begin();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (it->second.used < oldest->second.used) oldest = it;
        map.erase(oldest);
    }
}

namespace {

// Reads and checks the file a project names; the messages are the Simulate command's.
std::unique_ptr<CWeatherFileData> ReadStoredWeather(const std::string& stored,
                                                    ESimulateResult& result, std::string& error) {
    // An empty path skips the tree check and is reported below as missing weather.
    if (!stored.empty() && !StoredWeatherPathInTree(stored, error)) {
        result = kSimulateBadWeather;
        return nullptr;
    }
    const std::string path = stored.empty() ? std::string() : FILE_ProgramPath(stored);
    std::error_code ec;
    // The error_code overload does not throw, so a file-system error counts as a missing file.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        result = kSimulateNoWeather;
        error = WeatherNotFoundMessage(stored);
        return nullptr;
    }
    auto data = std::make_unique<CWeatherFileData>();
    const int rc = ReadWeatherFile(path, *data, error);
    // A file that exists but cannot be opened gets the same message as a missing one; any other
    // reader code is bad weather, with the reader's own message.
    if (rc == WEATHER_CANNOT_OPEN) {
        result = kSimulateNoWeather;
        error = WeatherNotFoundMessage(stored);
        return nullptr;
    }
    if (rc != 0) {
        result = kSimulateBadWeather;
        return nullptr;
    }
    return data;
}

}  // namespace

// The caller must hold m_mutex. The returned pointer stays valid only until a later call removes
// this entry.
CWeatherCache::CFile* CWeatherCache::FileLocked(const std::string& stored, ESimulateResult& result,
                                                std::string& error) {
    auto it = m_files.find(stored);
    if (it == m_files.end()) {
        auto data = ReadStoredWeather(stored, result, error);
        if (!data) return nullptr;
        CFile file;
        file.sky = std::make_unique<CWeatherSky>();
        // If the sky cannot be formed, nothing is inserted and m_reads is not counted, so the next
        // call reads the file again.
        if (FormWeatherSky(*file.sky, stored, *data, error) != 0) {
            result = kSimulateBadWeather;
            return nullptr;
        }
        ++m_reads;
        // Made room for before the new one goes in, so the new one is never the one dropped.
        DropOldest(m_files, m_maxFiles - 1);
        it = m_files.emplace(stored, std::move(file)).first;
    }
    // Hits and inserts both refresh the stamp, which makes the order least recently used.
    it->second.used = ++m_tick;
    return &it->second;
}

bool CWeatherCache::Prepare(const std::string& stored, ESimulateResult& result, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return FileLocked(stored, result, error) != nullptr;
}

std::shared_ptr<const CLocationData> CWeatherCache::Location(const std::string& stored,
                                                             double slope, double azimuth,
                                                             ESimulateResult& result,
                                                             std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Slope and azimuth are matched exactly, so 90 and 90.0000001 are composed and held
    // separately.
    auto key = std::make_tuple(stored, slope, azimuth);
    if (auto it = m_walls.find(key); it != m_walls.end()) {
        it->second.used = ++m_tick;
        return it->second.location;
    }
    // Removing a file here leaves the wall entries alone, because each wall holds its own copy of
    // the location data.
    CFile* file = FileLocked(stored, result, error);
    if (!file) return nullptr;
    auto location = std::make_shared<CLocationData>();
    if (ComposeWallIrradiance(*location, *file->sky, slope, azimuth, error) != 0) {
        result = kSimulateBadWeather;
        return nullptr;
    }
    ++m_compositions;
    DropOldest(m_walls, m_maxWalls - 1);
    // The cache keeps one reference and the caller gets another, so a later removal does not
    // invalidate what a run holds.
    m_walls.emplace(std::move(key), CWall{location, ++m_tick});
    return location;
}

int CWeatherCache::FilesRead() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reads;
}

int CWeatherCache::Compositions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_compositions;
}

// Counts held wall compositions only, not files.
int CWeatherCache::Held() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_walls.size());
}
