#include "cli/sweep.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "maker/cli_messenger.h"
#include "engine/sim/simulate.h"
#include "engine/sim/weather_cache.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "results/cli_report.h"

namespace {

std::atomic<bool> g_stop{false};
std::function<void(std::int64_t)> g_testHook;

// The figures of a run, as `simulate` prints them: the monthly tables' years through ShownRow, the
// design fans through ShownDesignFan, the rest from the results pages and the financial results
// over all twelve months.
// False with the reason when a financial figure is not a number: the variant is a refused row.
bool Figures(const CHalvo98Doc& doc, EUnitSystem units, CSweepRow& row) {
    const int n = doc.WallCount();
    row.walls = n;
    for (const CResultTableInfo& t : kResultTables) {
        if (t.id == EResultTable::SolarCollected)
            row.figure[kFigSolarCollected] = ShownRow(t, doc.results.Table(t.id), 0, units).year;
        if (t.id == EResultTable::TotalSavings)
            row.figure[kFigTotalSavings] = ShownRow(t, doc.results.Table(t.id), 0, units).year;
    }
    const CResultsReport report = BuildResultsReport(doc, CMonthSelection{}, units);
    row.figure[kFigCollectorEfficiency] =
        report.pages.front().annual.bottom[kBottomEfficiency].first;
    const CFinancialResults& f = report.financial;
    if (const char* bad = NonFiniteFinancialFigure(f)) {
        row.reason = std::string("the financial results gave a value that is not a number in \"") + bad + "\"";
        return false;
    }
    row.currency = f.currency;
    row.figure[kFigTotalCost] = f.totalCost;
    row.figure[kFigSimplePayback] = f.payback;
    row.figure[kFigInternalRateOfReturn] = f.irr;
    row.figure[kFigLifeCycleSavings] = f.lifeCycleSavings;
    row.figure[kFigTotalCo2] = f.totalCO2;
    row.shown.fill(true);
    row.shown[kFigSimplePayback] = f.paybackShown;
    row.shown[kFigInternalRateOfReturn] = f.irrShown;
    row.shown[kFigLifeCycleSavings] = f.irrShown;
    for (int w = 0; w < n; ++w) {
        CSweepWall& sw = row.wall[w];
        const CShownFan fan = ShownDesignFan(doc.results, w, units);
        sw.figure[kWallFigFuel] = f.walls[w].fuel;
        sw.figure[kWallFigFanPower] = fan.power;
        sw.figure[kWallFigFanPressure] = fan.pressure;
        sw.fuelType = doc.airSystems[w].heatingFuel;
    }
    return true;
}

}  // namespace

std::atomic<bool>& SweepStopFlag() { return g_stop; }

void SetSweepTestHook(std::function<void(std::int64_t)> hook) { g_testHook = std::move(hook); }

void RunSweep(const CHalvo98Doc& base, const CStudy& study, const CSweepOptions& options,
              CSweepResult& result) {
    const std::int64_t count = study.VariantCount();
    result.variantCount = count;
    result.rows.assign(static_cast<std::size_t>(count), CSweepRow{});
    result.interrupted = false;

    CControlOptions control = options.control;
    control.NoHourlyOutput = true;
    // One cache for every thread: each weather file read once, each orientation composed once (it
    // lets the least recently used go when a study turns through many).
    CWeatherCache weather;
    std::atomic<std::int64_t> next{0};
    std::mutex doneMutex;
    std::int64_t done = 0;

    auto worker = [&] {
        // Each thread its own document, messenger and (inside SimulateProject) wall state.
        auto doc = std::make_unique<CHalvo98Doc>();
        CScriptedMessenger messages;
        for (;;) {
            if (g_stop.load()) break;
            const std::int64_t i = next.fetch_add(1);
            if (i >= count) break;
            CSweepRow& row = result.rows[static_cast<std::size_t>(i)];
            *doc = base;
            std::string why;
            if (!ApplyVariant(study, study.Choice(i), *doc, why)) {
                row.refused = true;
                row.reason = why;
            } else {
                messages.shown.clear();
                const ESimulateResult r =
                    SimulateProject(*doc, messages, nullptr, &control, &weather);
                for (const CShownMessage& m : messages.shown) {
                    if (r != kSimulateDone && m.icon == MsgIcon::Error && row.reason.empty())
                        row.reason = MessageLine(m.text);
                    else
                        row.notes.push_back(MessageLine(m.text));
                }
                if (r != kSimulateDone || !Figures(*doc, options.units, row)) row.refused = true;
            }
            std::lock_guard<std::mutex> lock(doneMutex);
            ++done;
            if (options.progress) options.progress(done, count);
            if (g_testHook) g_testHook(done);
        }
    };

    const int jobs =
        static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(options.jobs, count)));
    if (jobs == 1) {
        worker();
    } else {
        std::vector<std::thread> threads;
        for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
        for (std::thread& t : threads) t.join();
    }
    // Every variant taken was finished, and they were taken in order: the first `done` are there.
    if (done < count) {
        result.interrupted = true;
        result.rows.resize(static_cast<std::size_t>(done));
    }
    result.weatherFilesRead = weather.FilesRead();
}
