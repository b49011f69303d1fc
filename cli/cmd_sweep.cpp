// halvo-cli sweep BASE.hvf STUDY.json: every variant of a study run through the Simulate command,
// one row of figures per variant, as a table, CSV or JSON, and a chart on request. Neither file is
// written.

#include <CLI/CLI.hpp>
#include <unistd.h>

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
#include "cli/results_json.h"
#include "cli/study.h"
#include "cli/svg_plot.h"
#include "cli/sweep.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"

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
    bool ip;
    int walls;             // wall columns: the most walls a variant had
    std::string currency;  // the base project's
    const CHalvo98Doc& base;
};

const char* EnergyUnit(bool ip) { return ip ? "MMBTU" : "GJ"; }
const char* PowerUnit(bool ip) { return ip ? "HP" : "kW"; }
const char* PressureUnit(bool ip) { return ip ? "in-WG" : "Pa"; }
const char* Co2Unit(bool ip) { return ip ? "ton" : "tonne"; }

std::string Fmt(const char* format, double v) {
    char buf[64];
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

std::string Csv(const CSweepView& v) {
    std::ostringstream out;
    const bool ip = v.ip;
    out << "variant";
    for (const CStudyField& f : v.study.fields) out << ',' << CsvCell(HeaderOf(f));
    out << ",status,solarCollected [" << EnergyUnit(ip) << "],totalSavings [" << EnergyUnit(ip)
        << "],collectorEfficiency [%],totalCost [" << CsvCell(v.currency) << "],simplePayback [yr]"
        << ",internalRateOfReturn [%/yr],lifeCycleSavings [" << CsvCell(v.currency)
        << "],totalCo2 [" << Co2Unit(ip) << "]";
    for (int w = 1; w <= v.walls; ++w)
        out << ",wall" << w << "Fuel,wall" << w << "FuelUnit,wall" << w << "DesignFanPower ["
            << PowerUnit(ip) << "],wall" << w << "DesignFanPressure [" << PressureUnit(ip) << "]";
    out << ",reason\n";
    const int fixed = 9 + 4 * v.walls;
    for (std::size_t i = 0; i < v.result.rows.size(); ++i) {
        const CSweepRow& r = v.result.rows[i];
        out << i + 1;
        const std::vector<int> choice = v.study.Choice(static_cast<std::int64_t>(i));
        for (std::size_t f = 0; f < v.study.fields.size(); ++f)
            out << ',' << CsvCell(ValueText(v.study.Shown(static_cast<int>(f), choice[f])));
        if (r.refused) {
            out << ",refused" << std::string(fixed - 1, ',') << ',' << CsvCell(r.reason) << '\n';
            continue;
        }
        out << ",ok," << Fmt("%.9g", r.solarCollected) << ',' << Fmt("%.9g", r.totalSavings) << ','
            << JsonNumber(r.efficiency) << ',' << JsonNumber(r.cost) << ','
            << (r.paybackShown ? JsonNumber(r.payback) : "") << ','
            << (r.irrShown ? JsonNumber(r.irr) : "") << ','
            << (r.irrShown ? JsonNumber(r.lifeCycleSavings) : "") << ',' << JsonNumber(r.co2);
        for (int w = 0; w < v.walls; ++w) {
            if (w >= r.walls) {
                out << ",,,,";
                continue;
            }
            const CSweepWall& sw = r.wall[w];
            out << ',' << JsonNumber(sw.fuel) << ',' << FuelUnit(sw.fuelType, ip) << ','
                << Fmt("%.9g", sw.power) << ',' << Fmt("%.9g", sw.pressure);
        }
        out << ",\n";
    }
    if (v.result.interrupted)
        out << std::string(v.study.fields.size() + 1, ',') << "interrupted"
            << std::string(fixed, ',')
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
    const bool ip = v.ip;
    ojson j;
    j["format"] = "halvo-sweep";
    j["formatVersion"] = kSweepFormatVersion;
    j["project"] = v.o.base;
    j["study"] = v.o.study;
    j["variants"] = v.study.design == EStudyDesign::Grid ? "grid" : "oneAtATime";
    j["units"] = ip ? "IP" : "SI";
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
        rj["solarCollected"] = Quantity(r.solarCollected, EnergyUnit(ip), ok);
        rj["totalSavings"] = Quantity(r.totalSavings, EnergyUnit(ip), ok);
        rj["collectorEfficiency"] = Quantity(r.efficiency, "%", ok);
        const std::string currency = ok ? r.currency : v.currency;
        rj["totalCost"] = Quantity(r.cost, currency, ok);
        rj["simplePayback"] = Quantity(r.payback, "yr", ok && r.paybackShown);
        rj["internalRateOfReturn"] = Quantity(r.irr, "%/yr", ok && r.irrShown);
        rj["lifeCycleSavings"] = Quantity(r.lifeCycleSavings, currency, ok && r.irrShown);
        rj["totalCo2"] = Quantity(r.co2, Co2Unit(ip), ok);
        ojson walls = ojson::array();
        for (int w = 0; w < v.walls; ++w) {
            const bool has = ok && w < r.walls;
            const CSweepWall& sw = r.wall[w];
            ojson wj;
            wj["wall"] = w + 1;
            // A variant without figures shows the unit of the base's fuel.
            const int fuel = has ? sw.fuelType : v.base.airSystems[w].heatingFuel;
            wj["fuel"] = Quantity(sw.fuel, FuelUnit(fuel, ip), has);
            wj["designFanPower"] = Quantity(sw.power, PowerUnit(ip), has);
            wj["designFanPressure"] = Quantity(sw.pressure, PressureUnit(ip), has);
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
    const bool ip = v.ip;
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> head{"Variant"};
    for (std::size_t f = 0; f < v.study.fields.size(); ++f) {
        const std::string& unit = v.study.fields[f].unit;
        head.push_back(ShortName(v.study, f) + (unit.empty() ? "" : " [" + unit + "]"));
    }
    for (const std::string& h :
         {std::string("Collected [") + EnergyUnit(ip) + "]",
          std::string("Savings [") + EnergyUnit(ip) + "]", std::string("Eff. [%]"),
          "Cost [" + v.currency + "]", std::string("Payback [yr]"), std::string("IRR [%/yr]"),
          "LCS [" + v.currency + "]", std::string("CO2 [") + Co2Unit(ip) + "]"})
        head.push_back(h);
    for (int w = 1; w <= v.walls; ++w) {
        const std::string p = v.walls > 1 ? "W" + std::to_string(w) + " " : "";
        head.push_back(p + "Fuel");
        head.push_back(p + "Fan [" + PowerUnit(ip) + "]");
        head.push_back(p + "Fan [" + PressureUnit(ip) + "]");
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
            cells.push_back(Fmt("%.4g", r.solarCollected));
            cells.push_back(Fmt("%.4g", r.totalSavings));
            cells.push_back(Fmt("%.0f", r.efficiency));
            cells.push_back(Fmt("%.2f", r.cost));
            cells.push_back(r.paybackShown ? Fmt("%.1f", r.payback) : "N/A");
            cells.push_back(r.irrShown ? Fmt("%.1f", r.irr) : "N/A");
            cells.push_back(r.irrShown ? Fmt("%.0f", r.lifeCycleSavings) : "N/A");
            cells.push_back(Fmt("%.1f", r.co2));
            for (int w = 0; w < v.walls && w < r.walls; ++w) {
                cells.push_back(Fmt("%.1f ", r.wall[w].fuel) + FuelUnit(r.wall[w].fuelType, ip));
                cells.push_back(Fmt("%.3f", r.wall[w].power));
                cells.push_back(Fmt(ip ? "%.3f" : "%.1f", r.wall[w].pressure));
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
    const std::string unit = EnergyUnit(v.ip);
    // The project's file name, not its path: a deep folder would run the title off the picture.
    const std::string title = "Sweep of " + std::filesystem::path(v.o.base).filename().string();
    if (v.study.fields.size() == 1) {
        CPlotPanel savings{"Total savings [" + unit + "]", {}}, payback{"Simple payback [yr]", {}};
        for (const CSweepRow& r : v.result.rows) {
            savings.y.push_back({r.totalSavings, !r.refused});
            payback.y.push_back({r.payback, !r.refused && r.paybackShown});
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
        cells[i / x.labels.size()][i % x.labels.size()] = {r.totalSavings, !r.refused};
    }
    return HeatMapSvg(title, x, y, "Total savings [" + unit + "]", cells);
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

// SIGINT stops the sweep while it runs; the handler before it is back afterwards.
class CInterruptGuard {
public:
    CInterruptGuard() {
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;  // a worker reading a control file reads on
        m_installed = sigaction(SIGINT, &sa, &m_old) == 0;
    }
    ~CInterruptGuard() {
        if (m_installed) sigaction(SIGINT, &m_old, nullptr);
    }
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

private:
    struct sigaction m_old {};
    bool m_installed = false;
};

int RunSweepCommand(const CSweepCliOptions& o, CCliContext& ctx) {
    if (o.json && !o.csv.empty())
        return ctx.Fail(kExitUsage, o.csv, "--json and --csv exclude each other");
    auto base = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger quiet;
    std::string problem;
    if (ReadProject(*base, o.base, quiet, &problem) != kReadOk)
        return ctx.Fail(kExitUnreadable, o.base, problem);
    base->pathName = o.base;

    std::ifstream in(FILE_HostPath(o.study), std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || !text) return ctx.Fail(kExitUnreadable, o.study, "cannot read the study file");
    CStudy study;
    if (!ReadStudy(text.str(), *base, study, problem))
        return ctx.Fail(kExitUnreadable, o.study, problem);
    const bool oneField = study.fields.size() == 1;
    const bool gridOfTwo = study.fields.size() == 2 && study.design == EStudyDesign::Grid;
    if (!o.plot.empty() && !oneField && !gridOfTwo)
        return ctx.Fail(kExitUsage, o.plot,
                        "--plot draws a study of one field or a grid of two; this study varies " +
                            std::to_string(study.fields.size()) + " fields");

    if (ControlAsksForHourlyOutput())
        ctx.err << "halvo-cli: " << o.base
                << ": the control file asks for hourly output; a sweep runs without it\n";

    CSweepOptions options;
    options.ip = o.units == "ip";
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
    {
        CInterruptGuard guard;
        RunSweep(*base, study, options, result);
    }
    SweepStopFlag().store(false);
    if (bar) progress.Close();

    // The engine's other messages, each once, with the number of variants that showed it.
    std::map<std::string, int> seen;
    std::vector<std::string> order;
    for (const CSweepRow& r : result.rows)
        for (const std::string& n : r.notes)
            if (seen[n]++ == 0) order.push_back(n);
    for (const std::string& n : order)
        ctx.err << "halvo-cli: " << o.base << ": " << n << " (" << seen[n] << " variant"
                << (seen[n] == 1 ? "" : "s") << ")\n";

    int walls = 0;
    for (const CSweepRow& r : result.rows) walls = std::max(walls, r.walls);
    if (walls == 0) walls = base->WallCount();
    const CSweepView view{o,    study, result, options.ip, walls, CurrencySymbol(base->currency),
                          *base};

    int code = kExitOk;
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
    if (result.interrupted) {
        ctx.err << "halvo-cli: " << o.study << ": interrupted after " << result.rows.size()
                << " of " << result.variantCount << " variants\n";
        return kExitInterrupted;
    }
    return code;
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
