// halvo-cli sweep BASE.hvf STUDY.json: every variant of a study run through the Simulate command,
// one row of figures per variant, as a table, CSV or JSON, and a chart on request. Neither file is
// written.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "cli/project_json.h"
#include "cli/study.h"
#include "cli/svg_plot.h"
#include "cli/sweep.h"
#include "engine/control/control.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "results/columns.h"

namespace {

using ojson = nlohmann::ordered_json;

inline constexpr int kSweepFormatVersion = 1;
constexpr int kExitInterrupted = 130;  // as a shell reports a command ended by Ctrl-C

struct CSweepCliOptions {
    std::string base;
    std::string study;
    int jobs = 0;
    std::string csv;
    bool json = false;
    std::string plot;
    std::string units = "si";
};

// What every output form shows of the sweep.
struct CSweepView {
    const CSweepCliOptions& o;
    const CStudy& study;
    const CSweepResult& result;
    EUnitSystem units;
    int walls;             // wall columns: the most walls a variant had
    std::string currency;  // the base project's
    const CHalvo98Doc& base;
};

EUnitSystem UnitsOf(const CSweepCliOptions& o) {
    return o.units == "ip" ? EUnitSystem::IP : EUnitSystem::SI;
}

// The unit of a column; money in `currency`. A wall's fuel has a unit per row (FuelUnit).
std::string UnitText(const CFigureColumn& c, EUnitSystem units, const std::string& currency) {
    return c.unit == EResultsUnit::Currency ? currency : ResultsUnitLabel(c.unit, units);
}

std::string Fmt(const char* format, double v) {
    char buf[400];  // room for the largest double in fixed notation
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// A number as the results document writes it, so that a CSV cell reads like `simulate --json`.
std::string JsonNumber(double v) { return std::isfinite(v) ? ojson(v).dump() : ""; }

std::string ValueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string HeaderOf(const CStudyField& f) {
    return f.unit.empty() ? f.key : f.key + " [" + f.unit + "]";
}

// A CSV cell of a figure: in the column's CSV format, or as the results document writes the number.
std::string CsvNumber(const CFigureColumn& c, double v) {
    return c.csvFormat ? Fmt(c.csvFormat, v) : JsonNumber(v);
}

// "wall2" and the key with a capital: "wall2DesignFanPower".
std::string WallColumnName(int wall, const char* key) {
    std::string name = key;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "wall" + std::to_string(wall) + name;
}

std::string Csv(const CSweepView& v) {
    std::ostringstream out;
    out << "variant";
    for (const CStudyField& f : v.study.fields) out << ',' << CsvCell(HeaderOf(f));
    out << ",status";
    for (const CFigureColumn& c : kRunFigureColumns)
        out << ',' << c.key << " [" << CsvCell(UnitText(c, v.units, v.currency)) << ']';
    for (int w = 1; w <= v.walls; ++w)
        for (const CFigureColumn& c : kWallFigureColumns) {
            const std::string name = WallColumnName(w, c.key);
            // The fuel's unit differs from row to row: it has a column of its own.
            if (c.unit == EResultsUnit::Fuel)
                out << ',' << name << ',' << name << "Unit";
            else
                out << ',' << name << " [" << CsvCell(UnitText(c, v.units, v.currency)) << ']';
        }
    out << ",reason\n";
    const int figureCells = kRunFigureCount + v.walls * (kWallFigureCount + 1);
    for (std::size_t i = 0; i < v.result.rows.size(); ++i) {
        const CSweepRow& r = v.result.rows[i];
        out << i + 1;
        const std::vector<int> choice = v.study.Choice(static_cast<std::int64_t>(i));
        for (std::size_t f = 0; f < v.study.fields.size(); ++f)
            out << ',' << CsvCell(ValueText(v.study.Shown(static_cast<int>(f), choice[f])));
        if (r.refused) {
            out << ",refused" << std::string(figureCells, ',') << ',' << CsvCell(r.reason) << '\n';
            continue;
        }
        out << ",ok";
        for (int f = 0; f < kRunFigureCount; ++f)
            out << ',' << (r.shown[f] ? CsvNumber(kRunFigureColumns[f], r.figure[f]) : "");
        for (int w = 0; w < v.walls; ++w) {
            if (w >= r.walls) {
                out << std::string(kWallFigureCount + 1, ',');
                continue;
            }
            const CSweepWall& sw = r.wall[w];
            for (int f = 0; f < kWallFigureCount; ++f) {
                out << ',' << CsvNumber(kWallFigureColumns[f], sw.figure[f]);
                if (kWallFigureColumns[f].unit == EResultsUnit::Fuel)
                    out << ',' << FuelUnit(sw.fuelType, v.units);
            }
        }
        out << ",\n";
    }
    if (v.result.interrupted)
        out << std::string(v.study.fields.size() + 1, ',') << "interrupted"
            << std::string(figureCells + 1, ',')
            << CsvCell("interrupted after " + std::to_string(v.result.rows.size()) + " of " +
                       std::to_string(v.result.variantCount) + " variants")
            << '\n';
    return out.str();
}

// A study value (a number, a text or null) in the ordered form of the output documents.
ojson Scalar(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>();
    return nullptr;
}

ojson Quantity(double value, const std::string& unit, bool exists) {
    ojson q;
    q["value"] = exists && std::isfinite(value) ? ojson(value) : ojson(nullptr);
    q["unit"] = unit;
    return q;
}

ojson Json(const CSweepView& v) {
    ojson j;
    j["format"] = "halvo-sweep";
    j["formatVersion"] = kSweepFormatVersion;
    j["project"] = v.o.base;
    j["study"] = v.o.study;
    j["variants"] = v.study.design == EStudyDesign::Grid ? "grid" : "oneAtATime";
    j["units"] = v.units == EUnitSystem::IP ? "IP" : "SI";
    j["variantCount"] = v.result.variantCount;
    j["interrupted"] = v.result.interrupted;
    ojson fields = ojson::array();
    for (const CStudyField& f : v.study.fields) {
        ojson fj;
        fj["key"] = f.key;
        fj["unit"] = f.unit.empty() ? ojson(nullptr) : ojson(f.unit);
        fields.push_back(fj);
    }
    j["fields"] = fields;
    ojson rows = ojson::array();
    for (std::size_t i = 0; i < v.result.rows.size(); ++i) {
        const CSweepRow& r = v.result.rows[i];
        const bool ok = !r.refused;
        ojson rj;
        rj["variant"] = i + 1;
        const std::vector<int> choice = v.study.Choice(static_cast<std::int64_t>(i));
        ojson values = ojson::array();
        for (std::size_t f = 0; f < v.study.fields.size(); ++f)
            values.push_back(Scalar(v.study.Shown(static_cast<int>(f), choice[f])));
        rj["values"] = values;
        rj["refused"] = r.refused;
        rj["reason"] = ok ? ojson(nullptr) : ojson(r.reason);
        const std::string currency = ok ? r.currency : v.currency;
        for (int f = 0; f < kRunFigureCount; ++f) {
            const CFigureColumn& c = kRunFigureColumns[f];
            rj[c.key] = Quantity(r.figure[f], UnitText(c, v.units, currency), ok && r.shown[f]);
        }
        ojson walls = ojson::array();
        for (int w = 0; w < v.walls; ++w) {
            const bool has = ok && w < r.walls;
            const CSweepWall& sw = r.wall[w];
            ojson wj;
            wj["wall"] = w + 1;
            for (int f = 0; f < kWallFigureCount; ++f) {
                const CFigureColumn& c = kWallFigureColumns[f];
                // A variant without figures shows the unit of the base's fuel.
                const std::string unit =
                    c.unit == EResultsUnit::Fuel
                        ? FuelUnit(has ? sw.fuelType : v.base.airSystems[w].heatingFuel, v.units)
                        : UnitText(c, v.units, currency);
                wj[c.key] = Quantity(sw.figure[f], unit, has);
            }
            walls.push_back(wj);
        }
        rj["walls"] = walls;
        rows.push_back(rj);
    }
    j["rows"] = rows;
    return j;
}

// The last part of a key ("azimuth"), or the whole key where two fields end alike.
std::string ShortName(const CStudy& s, std::size_t f) {
    const std::string& key = s.fields[f].key;
    const std::string last = key.substr(key.rfind('.') + 1);
    for (std::size_t g = 0; g < s.fields.size(); ++g) {
        const std::string& other = s.fields[g].key;
        if (g != f && other.substr(other.rfind('.') + 1) == last) return key;
    }
    return last;
}

std::string Text(const CSweepView& v) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> head{"Variant"};
    for (std::size_t f = 0; f < v.study.fields.size(); ++f) {
        const std::string& unit = v.study.fields[f].unit;
        head.push_back(ShortName(v.study, f) + (unit.empty() ? "" : " [" + unit + "]"));
    }
    for (const CFigureColumn& c : kRunFigureColumns)
        head.push_back(std::string(c.caption) + " [" + UnitText(c, v.units, v.currency) + "]");
    for (int w = 1; w <= v.walls; ++w) {
        const std::string p = v.walls > 1 ? "W" + std::to_string(w) + " " : "";
        // The fuel's unit differs from row to row: it is in each cell.
        for (const CFigureColumn& c : kWallFigureColumns) {
            std::string h = p + c.caption;
            if (c.unit != EResultsUnit::Fuel) h += " [" + UnitText(c, v.units, v.currency) + "]";
            head.push_back(h);
        }
    }
    table.push_back(head);
    std::vector<std::string> reasons;
    for (std::size_t i = 0; i < v.result.rows.size(); ++i) {
        const CSweepRow& r = v.result.rows[i];
        std::vector<std::string> cells{std::to_string(i + 1)};
        const std::vector<int> choice = v.study.Choice(static_cast<std::int64_t>(i));
        for (std::size_t f = 0; f < v.study.fields.size(); ++f)
            cells.push_back(ValueText(v.study.Shown(static_cast<int>(f), choice[f])));
        if (r.refused) {
            reasons.push_back("refused: " + r.reason);
        } else {
            reasons.emplace_back();
            for (int f = 0; f < kRunFigureCount; ++f)
                cells.push_back(r.shown[f] ? Fmt(kRunFigureColumns[f].Format(v.units), r.figure[f])
                                           : "N/A");
            for (int w = 0; w < v.walls && w < r.walls; ++w)
                for (int f = 0; f < kWallFigureCount; ++f) {
                    const CFigureColumn& c = kWallFigureColumns[f];
                    std::string cell = Fmt(c.Format(v.units), r.wall[w].figure[f]);
                    if (c.unit == EResultsUnit::Fuel)
                        cell += std::string(" ") + FuelUnit(r.wall[w].fuelType, v.units);
                    cells.push_back(cell);
                }
        }
        table.push_back(cells);
    }
    std::vector<std::size_t> width(head.size(), 0);
    for (const auto& row : table)
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());

    std::ostringstream out;
    out << "Project: " << v.o.base << "\nStudy: " << v.o.study << " (" << v.result.variantCount
        << " variants, " << (v.study.design == EStudyDesign::Grid ? "grid" : "one at a time")
        << ")\n\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& row = table[i];
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += c == 0 ? "" : "  ";
            line += std::string(width[c] - row[c].size(), ' ') + row[c];
        }
        if (i > 0 && !reasons[i - 1].empty()) line += "  " + reasons[i - 1];
        out << line << '\n';
    }
    if (v.result.interrupted)
        out << "\nInterrupted after " << v.result.rows.size() << " of " << v.result.variantCount
            << " variants.\n";
    return out.str();
}

// A value of the x or y axis of the chart for every value of field f.
CPlotAxis Axis(const CStudy& s, std::size_t f) {
    CPlotAxis a;
    const CStudyField& field = s.fields[f];
    a.label = field.key + (field.unit.empty() ? "" : " [" + field.unit + "]");
    for (std::size_t k = 0; k < field.values.size(); ++k) {
        const nlohmann::json v = s.Shown(static_cast<int>(f), static_cast<int>(k));
        a.numeric = a.numeric && v.is_number();
        a.values.push_back(v.is_number() ? v.get<double>() : 0.0);
        std::string text = ValueText(v);
        // A weather file by its station: the last part of the stored path, without the extension.
        const std::size_t slash = text.find_last_of("\\/");
        if (v.is_string() && slash != std::string::npos) text = text.substr(slash + 1);
        if (v.is_string() && text.size() > 4 && text.compare(text.size() - 4, 4, ".wsw") == 0)
            text.resize(text.size() - 4);
        a.labels.push_back(text);
    }
    return a;
}

std::string Plot(const CSweepView& v) {
    auto caption = [&](const char* text, ERunFigure f) {
        return std::string(text) + " [" + ResultsUnitLabel(kRunFigureColumns[f].unit, v.units) +
               "]";
    };
    const std::string savingsCaption = caption("Total savings", kFigTotalSavings);
    // The project's file name, not its path: a deep folder would run the title off the picture.
    std::string title = "Sweep of " + std::filesystem::path(v.o.base).filename().string();
    // Variants never run would look like refused ones: the picture says the sweep was stopped.
    if (v.result.interrupted)
        title += " (interrupted after " + std::to_string(v.result.rows.size()) + " of " +
                 std::to_string(v.result.variantCount) + " variants)";
    if (v.study.fields.size() == 1) {
        CPlotPanel savings{savingsCaption, {}};
        CPlotPanel payback{caption("Simple payback", kFigSimplePayback), {}};
        for (const CSweepRow& r : v.result.rows) {
            const bool ok = !r.refused;
            savings.y.push_back({r.figure[kFigTotalSavings], ok});
            payback.y.push_back({r.figure[kFigSimplePayback], ok && r.shown[kFigSimplePayback]});
        }
        CPlotAxis x = Axis(v.study, 0);
        const std::size_t n = v.result.rows.size();
        x.values.resize(std::min(x.values.size(), n));
        x.labels.resize(std::min(x.labels.size(), n));
        return LinePanelsSvg(title, x, {savings, payback});
    }
    const CPlotAxis y = Axis(v.study, 0), x = Axis(v.study, 1);
    std::vector<std::vector<CPlotValue>> cells(y.labels.size(),
                                               std::vector<CPlotValue>(x.labels.size()));
    for (std::size_t i = 0; i < v.result.rows.size(); ++i) {
        const CSweepRow& r = v.result.rows[i];
        cells[i / x.labels.size()][i % x.labels.size()] = {r.figure[kFigTotalSavings], !r.refused};
    }
    return HeatMapSvg(title, x, y, savingsCaption, cells);
}

bool WriteFile(const std::string& path, const std::string& text, std::string& why) {
    return FILE_ReplaceContents(path, reinterpret_cast<const unsigned char*>(text.data()),
                                text.size(), why) == 0;
}

// A bar on a terminal: "Variant 120/1000  [#####...............]  12 %".
class CSweepBar {
public:
    explicit CSweepBar(std::ostream& err) : m_err(err) {}
    void Update(std::int64_t done, std::int64_t total) {
        const int p = total > 0 ? static_cast<int>(done * 100 / total) : 100;
        if (p == m_last && done != total) return;
        m_last = p;
        char bar[21];
        for (int i = 0; i < 20; ++i) bar[i] = i < p / 5 ? '#' : '.';
        bar[20] = 0;
        char line[96];
        std::snprintf(line, sizeof line, "\rVariant %lld/%lld  [%s] %3d %%",
                      static_cast<long long>(done), static_cast<long long>(total), bar, p);
        m_err << line << std::flush;
    }
    void Close() { m_err << "\r" << std::string(60, ' ') << "\r" << std::flush; }

private:
    std::ostream& m_err;
    int m_last = -1;
};

extern "C" void OnInterrupt(int) { SweepStopFlag().store(true); }

// SIGINT stops the sweep while it runs and is held off while its output is written, so that an
// output is written whole; a pipe whose reader went with the Ctrl-C fails a write instead of ending
// the program, so that the cut can be reported. The handlers before it are back afterwards.
class CInterruptGuard {
public:
    CInterruptGuard() {
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;  // a worker reading a control file reads on
        m_installed = sigaction(SIGINT, &sa, &m_old) == 0;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_pipeInstalled = sigaction(SIGPIPE, &ignore, &m_oldPipe) == 0;
    }
    ~CInterruptGuard() {
        if (m_installed) sigaction(SIGINT, &m_old, nullptr);
        if (m_pipeInstalled) sigaction(SIGPIPE, &m_oldPipe, nullptr);
    }
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

private:
    struct sigaction m_old {}, m_oldPipe {};
    bool m_installed = false, m_pipeInstalled = false;
};

// What a sweep reads: the base project and the study.
struct CSweepInput {
    std::unique_ptr<CHalvo98Doc> base = std::make_unique<CHalvo98Doc>();
    CStudy study;
};

// Reads the base project and the study and checks the options against them: kExitOk, or the exit
// code of the refusal it reported.
int ReadSweepInput(const CSweepCliOptions& o, CCliContext& ctx, CSweepInput& in) {
    if (o.json && !o.csv.empty())
        return ctx.Fail(kExitUsage, o.csv, "--json and --csv exclude each other");
    CScriptedMessenger quiet;
    std::string problem;
    if (ReadProject(*in.base, o.base, quiet, &problem) != kReadOk)
        return ctx.Fail(kExitUnreadable, o.base, problem);
    in.base->pathName = o.base;

    std::string text;
    if (!ReadJsonFile(o.study, text, problem)) {
        if (problem == "cannot open the file") problem = "cannot read the study file";
        return ctx.Fail(kExitUnreadable, o.study, problem);
    }
    if (!ReadStudy(text, *in.base, in.study, problem))
        return ctx.Fail(kExitUnreadable, o.study, problem);
    const bool oneField = in.study.fields.size() == 1;
    const bool gridOfTwo = in.study.fields.size() == 2 && in.study.design == EStudyDesign::Grid;
    if (!o.plot.empty() && !oneField && !gridOfTwo)
        return ctx.Fail(kExitUsage, o.plot,
                        "--plot draws a study of one field or a grid of two; this study varies " +
                            std::to_string(in.study.fields.size()) + " fields");
    return kExitOk;
}

// Runs every variant, with a bar on a terminal and Ctrl-C stopping the sweep, then reports the
// engine's messages other than refusals, each once.
CSweepResult RunSweepVariants(const CSweepCliOptions& o, CCliContext& ctx, const CSweepInput& in) {
    if (ControlAsksForHourlyOutput())
        ctx.err << "halvo-cli: " << o.base
                << ": the control file asks for hourly output; a sweep runs without it\n";

    CSweepOptions options;
    options.units = UnitsOf(o);
    options.jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const bool bar = &ctx.err == &std::cerr && isatty(STDERR_FILENO);
    CSweepBar progress(ctx.err);
    if (bar)
        options.progress = [&](std::int64_t done, std::int64_t total) {
            progress.Update(done, total);
        };

    CSweepResult result;
    SweepStopFlag().store(false);
    RunSweep(*in.base, in.study, options, result);
    SweepStopFlag().store(false);
    if (bar) progress.Close();

    // Each with the number of variants that showed it.
    std::map<std::string, int> seen;
    std::vector<std::string> order;
    for (const CSweepRow& r : result.rows)
        for (const std::string& n : r.notes)
            if (seen[n]++ == 0) order.push_back(n);
    for (const std::string& n : order)
        ctx.err << "halvo-cli: " << o.base << ": " << n << " (" << seen[n] << " variant"
                << (seen[n] == 1 ? "" : "s") << ")\n";
    return result;
}

// Writes the rows in the form asked for and the chart, then says how many variants were refused
// and whether the sweep was stopped. Returns the exit code of the command.
int WriteSweepOutput(const CSweepCliOptions& o, CCliContext& ctx, const CSweepInput& in,
                     const CSweepResult& result) {
    int walls = 0;
    for (const CSweepRow& r : result.rows) walls = std::max(walls, r.walls);
    if (walls == 0) walls = in.base->WallCount();
    const CSweepView view{
        o, in.study, result, UnitsOf(o), walls, CurrencySymbol(in.base->currency), *in.base};

    int code = kExitOk;
    std::string problem;
    if (!o.csv.empty()) {
        if (!WriteFile(o.csv, Csv(view), problem)) code = ctx.Fail(kExitFailure, o.csv, problem);
    } else if (o.json) {
        ctx.out << Json(view).dump(2) << '\n';
    } else {
        ctx.out << Text(view);
    }
    if (!o.plot.empty() && !WriteFile(o.plot, Plot(view), problem))
        code = ctx.Fail(kExitFailure, o.plot, problem);

    std::int64_t refused = 0;
    for (const CSweepRow& r : result.rows) refused += r.refused ? 1 : 0;
    if (refused > 0)
        ctx.err << "halvo-cli: " << o.study << ": " << refused << " of " << result.rows.size()
                << " variants refused (the reason is in each one's row)\n";
    // Nothing computed is no result, whatever was written.
    const bool noneDone = !result.rows.empty() && refused == static_cast<std::int64_t>(result.rows.size());
    if (noneDone && !result.interrupted && code == kExitOk) code = kExitUnreadable;
    if (result.interrupted) {
        ctx.err << "halvo-cli: " << o.study << ": interrupted after " << result.rows.size()
                << " of " << result.variantCount << " variants\n";
        return kExitInterrupted;
    }
    return code;
}

int RunSweepCommand(const CSweepCliOptions& o, CCliContext& ctx) {
    CControlOptions control;
    if (const int code = ctx.CheckOutputs({o.csv, o.plot}, {o.base, o.study, ControlFilePath(control)});
        code != kExitOk)
        return code;
    CSweepInput in;
    if (const int code = ReadSweepInput(o, ctx, in); code != kExitOk) return code;
    CInterruptGuard guard;
    const CSweepResult result = RunSweepVariants(o, ctx, in);
    int code = WriteSweepOutput(o, ctx, in, result);
    // A Ctrl-C while the output was written waited for it; a file is whole, a pipe may be cut.
    const bool cut = o.csv.empty() && !(ctx.out << std::flush);
    if (cut) ctx.err << "halvo-cli: " << o.study << ": the output was cut (its reader has gone)\n";
    if (SweepStopFlag().exchange(false) && !result.interrupted) {
        if (!cut) ctx.err << "halvo-cli: " << o.study << ": interrupted; the output was written whole\n";
        code = kExitInterrupted;
    }
    return cut && code == kExitOk ? kExitFailure : code;
}

}  // namespace

void AddSweepCommand(CLI::App& app, CCliContext& ctx) {
    auto opts = std::make_shared<CSweepCliOptions>();
    CLI::App* cmd = app.add_subcommand("sweep",
                                       "run every variant of a study (fields of the project varied "
                                       "over lists or ranges, as a grid or "
                                       "one at a time) and print one row per variant: solar "
                                       "collected, total savings, efficiency, fuel "
                                       "and cost savings, payback, IRR, life-cycle savings, CO2 "
                                       "and each wall's design fan; refused "
                                       "variants are rows with the reason; exit code 3 when the "
                                       "project or the study cannot be read, "
                                       "130 when interrupted (the rows done are written)");
    cmd->add_option("BASE", opts->base, "base project (.hvf)")->required();
    cmd->add_option("STUDY", opts->study,
                    "study document (format \"halvo-study\", see docs/json.md)")
        ->required();
    cmd->add_option("--jobs", opts->jobs,
                    "threads to run the variants on (default: the processor's count)")
        ->check(CLI::Range(1, 256));
    cmd->add_option("--csv", opts->csv, "write the rows as CSV to this file");
    cmd->add_flag("--json", opts->json,
                  "print the rows as one JSON document (format \"halvo-sweep\")");
    cmd->add_option(
        "--plot", opts->plot,
        "draw total savings and payback over the varied value (one field), or a heat map of "
        "total savings (a grid of two fields), as SVG to this file");
    cmd->add_option("--units", opts->units,
                    "si: energies in GJ; ip: in MMBTU, fan power in HP, pressure in in-WG")
        ->check(CLI::IsMember({"si", "ip"}))
        ->capture_default_str();
    cmd->callback([opts, &ctx] { ctx.exitCode = RunSweepCommand(*opts, ctx); });
}
