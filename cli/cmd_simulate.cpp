// halvo-cli simulate FILE.hvf: runs the Simulate command on a project and prints the monthly result
// tables of all walls and of each wall, with the design fan power and pressure of each wall, then
// the results pages ("All Walls" and each wall: monthly rows, annual row, bottom block) and the
// financial results over the months chosen with --months. The project file is only read, never
// written.

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/results_json.h"
#include "engine/control/control.h"
#include "maker/cp1252.h"
#include "engine/sim/run_progress.h"
#include "engine/sim/simulate.h"
#include "project/doc.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "project/project_file.h"
#include "results/cli_report.h"

namespace {

struct CSimulateOptions {
    std::string file;
    std::string units = "si";
    bool json = false;
    bool csv = false;
    std::string control;
    std::string hourly;
    std::string columns;
    std::string months = "1-12";  // months of the annual results and the financial analysis
};

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A progress bar on a terminal: "Wall 2  Day 120  [#####.....]  45 %".
class CCliProgress final : public CRunProgress {
public:
    explicit CCliProgress(std::ostream& err) : m_err(err) {}
    void Start(int walls) override {
        m_walls = walls;
        m_last = -1;
    }
    void Update(int wall, int day, int hours) override {
        const int p = RunProgressPercent(m_walls, wall, day, hours);
        if (p == m_last) return;
        m_last = p;
        char bar[21];
        for (int i = 0; i < 20; ++i) bar[i] = i < p / 5 ? '#' : '.';
        bar[20] = 0;
        char line[96];
        std::snprintf(line, sizeof line, "\rWall %d  Day %-3d  [%s] %3d %%", wall, day, bar, p);
        m_err << line << std::flush;
    }
    void Close() override { m_err << "\r" << std::string(48, ' ') << "\r" << std::flush; }

private:
    std::ostream& m_err;
    int m_walls = 1;
    int m_last = -1;
};

std::string RowName(int row) { return row == 0 ? "All walls" : "Wall " + std::to_string(row); }
std::string RowKey(int row) { return row == 0 ? "all" : "wall" + std::to_string(row); }

std::string Fmt(const char* format, double v) {
    char buf[400];  // room for the largest double in fixed notation
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

void PrintText(const CHalvo98Doc& doc, int n, EUnitSystem units, std::ostream& out) {
    char buf[256];
    out << "Project: " << doc.pathName << "\n";
    out << "Application: " << ApplicationTypeName(doc.applicationType) << "\n";
    out << "Weather: " << CP1252_ToUtf8(doc.location.stationName) << " (" << CP1252_ToUtf8(doc.location.weatherFile)
        << ")\n";
    const CFigureColumn& power = kWallFigureColumns[kWallFigFanPower];
    const CFigureColumn& pressure = kWallFigureColumns[kWallFigFanPressure];
    for (int w = 0; w < n; ++w) {
        const CShownFan fan = ShownDesignFan(doc.results, w, units);
        out << "Wall " << w + 1 << ": design fan power " << Fmt(power.Format(units), fan.power)
            << ' ' << ResultsUnitLabel(power.unit, units) << " ea. fan, design fan pressure "
            << Fmt(pressure.Format(units), fan.pressure) << ' '
            << ResultsUnitLabel(pressure.unit, units) << '\n';
    }
    for (const CResultTableInfo& t : kResultTables) {
        const MonthlyTable& table = doc.results.Table(t.id);
        out << "\n" << t.caption << " [" << ResultTableUnit(t, units) << "]\n";
        std::snprintf(buf, sizeof buf, "%-10s", "");
        out << buf;
        for (const char* m : kMonthNames) {
            std::snprintf(buf, sizeof buf, "%11s", m);
            out << buf;
        }
        out << "       Year\n";
        for (int row = 0; row <= n; ++row) {
            std::snprintf(buf, sizeof buf, "%-10s", RowName(row).c_str());
            out << buf;
            const CShownRow shown = ShownRow(t, table, row, units);
            for (double v : shown.months) {
                std::snprintf(buf, sizeof buf, " %10.4g", v);
                out << buf;
            }
            std::snprintf(buf, sizeof buf, " %10.4g\n", shown.year);
            out << buf;
        }
    }
}

void PrintCsv(const CHalvo98Doc& doc, int n, EUnitSystem units, std::ostream& out) {
    out << "table,unit,row";
    for (const char* m : kMonthNames) out << ',' << m;
    out << ",Year\n";
    for (const CResultTableInfo& t : kResultTables) {
        const MonthlyTable& table = doc.results.Table(t.id);
        for (int row = 0; row <= n; ++row) {
            out << t.key << ',' << ResultTableUnit(t, units) << ',' << RowKey(row);
            const CShownRow shown = ShownRow(t, table, row, units);
            for (double v : shown.months) out << ',' << Fmt(kFullPrecisionFormat, v);
            out << ',' << Fmt(kFullPrecisionFormat, shown.year) << '\n';
        }
    }
    for (int w = 0; w < n; ++w) {
        const CShownFan fan = ShownDesignFan(doc.results, w, units);
        for (const EWallFigure f : {kWallFigFanPower, kWallFigFanPressure}) {
            const CFigureColumn& c = kWallFigureColumns[f];
            out << c.key << ',' << ResultsUnitLabel(c.unit, units) << ",wall" << w + 1 << ','
                << Fmt(c.csvFormat, f == kWallFigFanPower ? fan.power : fan.pressure) << '\n';
        }
    }
}

int RunSimulate(const CSimulateOptions& o, CCliContext& ctx) {
    if (o.json && o.csv) return ctx.Fail(kExitUsage, o.file, "--json and --csv exclude each other");
    if (!o.hourly.empty() && o.columns.empty())
        return ctx.Fail(kExitUsage, o.hourly, "--hourly needs --columns");
    CMonthSelection months;
    std::string badMonths;
    if (!ParseMonthSelection(o.months, months, &badMonths)) return ctx.Fail(kExitUsage, "--months", badMonths);
    // A control file named on the command line is an input of this command: one that cannot be read
    // stops it like an unreadable project, where the desktop program only warns and runs without.
    if (!o.control.empty()) {
        std::error_code ec;
        const std::string host = FILE_HostPath(o.control);
        std::ifstream probe(host, std::ios::binary);
        if (!probe || std::filesystem::is_directory(host, ec))
            return ctx.Fail(kExitUnreadable, o.control, "cannot open the control file");
    }
    auto doc = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger quiet;
    std::string problem;
    if (ReadProject(*doc, o.file, quiet, &problem) != kReadOk) return ctx.Fail(kExitUnreadable, o.file, problem);
    doc->pathName = o.file;
    const int n = doc->WallCount();

    CControlOptions control;
    control.ControlPath = o.control;
    if (!o.hourly.empty()) {
        control.HourlyPath = o.hourly;
        if (SetHourlyColumns(control, o.columns) <= 0)
            return ctx.Fail(kExitUsage, o.hourly, "--columns names no column");
        if (const std::string unknown = UnknownHourlyKeyword(o.columns); !unknown.empty())
            return ctx.Fail(kExitUsage, "--columns",
                            "\"" + unknown + "\" is not a column; the columns are " + HourlyKeywordList());
    }
    // The control file's settings and names before anything runs: a setting outside its range
    // stops the command, and no output may replace a file the run reads.
    CControlFileNames named;
    if (!CheckControlFile(control, named, problem)) {
        ctx.err << "halvo-cli: " << problem << '\n';
        return kExitUnreadable;
    }
    std::vector<std::string> outputs;
    if (!o.hourly.empty())
        for (int w = 1; w <= n; ++w) outputs.push_back(HourlyPathForWall(o.hourly, w));
    else
        outputs.push_back(named.HourlyName);
    const std::string weather = doc->location.weatherFile.empty() ? "" : FILE_ProgramPath(doc->location.weatherFile);
    if (const int code = ctx.CheckOutputs(
            outputs, {o.file, ControlFilePath(control), named.AltInputName, weather});
        code != kExitOk)
        return code;

    // A bar only where someone watches it: stderr of this process on a terminal.
    const bool bar = &ctx.err == &std::cerr && isatty(STDERR_FILENO);
    CCliProgress progress(ctx.err);
    int hourlyFailures = 0;
    control.HourlyFailures = &hourlyFailures;
    // Every message of the run names the project it is about.
    ctx.messenger.file = o.file;
    const ESimulateResult r = SimulateProject(*doc, ctx.messenger, bar ? &progress : nullptr, &control);
    ctx.messenger.file.clear();
    if (r == kSimulateBadResult) return kExitFailure;
    if (r != kSimulateDone) return kExitUnreadable;

    const bool ip = o.units == "ip";
    const EUnitSystem units = ip ? EUnitSystem::IP : EUnitSystem::SI;
    if (o.json || !o.csv) {
        // A figure that is not a number is a failed run, never a result.
        const CResultsReport report = BuildResultsReport(*doc, months, units);
        if (const char* bad = NonFiniteFinancialFigure(report.financial))
            return ctx.Fail(kExitFailure, o.file,
                            std::string("the financial results gave a value that is not a number in \"") +
                                bad + "\"; no results are shown");
        if (o.json) {
            ctx.out << ResultsDocument(*doc, o.file, ip, report).dump(2) << '\n';
        } else {
            PrintText(*doc, n, units, ctx.out);
            ctx.out << '\n';
            PrintResultsText(report, ctx.out);
        }
    } else {
        PrintCsv(*doc, n, units, ctx.out);
    }
    // The results stand; an hourly output asked for and not written is still a failed command.
    if (hourlyFailures > 0)
        return ctx.Fail(kExitFailure, o.file, "the hourly output could not be written");
    return kExitOk;
}

}  // namespace

void AddSimulateCommand(CLI::App& app, CCliContext& ctx) {
    auto opts = std::make_shared<CSimulateOptions>();
    CLI::App* cmd = app.add_subcommand(
        "simulate",
        "run the Simulate command on a project and print the monthly results of all walls and of each "
        "wall, with each wall's design fan power and pressure, then the results pages and the financial "
        "results over the --months (the project file is not changed); "
        "exit code 3 when the project or its weather file cannot be read");
    cmd->add_option("FILE", opts->file, "project file to simulate (.hvf)")->required();
    cmd->add_option("--units", opts->units, "si: energies in GJ; ip: in MMBTU, fan power in HP, pressure in in-WG")
        ->check(CLI::IsMember({"si", "ip"}))
        ->capture_default_str();
    cmd->add_flag("--json", opts->json, "print the results as one JSON document (format \"halvo-results\")");
    cmd->add_flag("--csv", opts->csv, "print the results as CSV (one line per table and row)");
    cmd->add_option("--control", opts->control,
                    "control file to use instead of \"halvopro.csv\" beside the program");
    cmd->add_option("--hourly", opts->hourly,
                    "write hourly output to this file, one per wall (FILE-w1.csv, FILE-w2.csv, ...)");
    cmd->add_option("--columns", opts->columns, "hourly output keywords, for example tamb,qsol,qcoll");
    cmd->add_option("--months", opts->months,
                    "months that enter the annual results and the financial analysis, for example 1-4,10-12")
        ->capture_default_str();
    cmd->callback([opts, &ctx] { ctx.exitCode = RunSimulate(*opts, ctx); });
}
