// halvo-cli import-epw IN.epw -o OUT.wsw: converts an EPW typical-year file into a weather file.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "nimbra/epw_import.h"

namespace {
// Holds the parsed import-epw arguments; an unset --name or --region stays empty, and the station
// code defaults to 1.
struct CImportArgs {
    std::string in, out;
    std::optional<std::string> name, region;
    int code = 1;
};

// Checks the output against the input before converting, so a refusal there stops the command
// untouched; each kind of conversion failure then maps to its own exit code.
int RunImportEpwCommand(const CImportArgs& a, CCliContext& ctx) {
    if (const int code = ctx.CheckOutputs({a.out}, {a.in}); code != kExitOk) return code;
    nimbra::CEpwImportOptions options;
    options.stationName = a.name;
    options.regionCode = a.region;
    options.stationCode = a.code;
    std::vector<std::string> warnings;
    std::string error;
    const nimbra::EEpwImport result = nimbra::ConvertEpwFile(a.in, a.out, options, warnings, error);
    // Warnings are printed before the result is examined, so they reach stderr even when the
    // conversion fails.
    for (const std::string& w : warnings) ctx.err << "halvo-cli: warning: " << w << '\n';
    switch (result) {
    case nimbra::EEpwImport::Written: break;
    case nimbra::EEpwImport::BadOptions: return ctx.Fail(kExitUsage, "import-epw", error);
    case nimbra::EEpwImport::InputNotUsable: return ctx.Fail(kExitUnreadable, a.in, error);
    case nimbra::EEpwImport::OutputNotWritten: return ctx.Fail(kExitFailure, a.out, error);
    }
    ctx.out << "Wrote " << a.out << '\n';
    return kExitOk;
}
}  // namespace

void AddImportEpwCommand(CLI::App& app, CCliContext& ctx) {
    // Shared so the callback keeps the arguments alive after this function returns; the parser
    // writes into them.
    auto a = std::make_shared<CImportArgs>();
    CLI::App* cmd = app.add_subcommand(
        "import-epw",
        "convert an EPW typical-year weather file into a weather file (.wsw): solar hours, 365 days");
    cmd->add_option("IN", a->in, "EPW file to read")->required();
    cmd->add_option("-o,--output", a->out, "weather file to write (replaced only when complete)")->required();
    cmd->add_option("--name", a->name, "station name (default: the station of the LOCATION line)");
    cmd->add_option("--region", a->region, "two-character region code (default: the LOCATION state field)");
    // The range is that of a signed 16-bit value; capture_default_str shows the default of 1 in
    // the help.
    cmd->add_option("--code", a->code, "station code: 11 a city shown on a map, 1 other hourly data")
        ->check(CLI::Range(-32768, 32767))
        ->capture_default_str();
    // Runs after parsing; its exit code is left in the context.
    cmd->callback([a, &ctx] { ctx.exitCode = RunImportEpwCommand(*a, ctx); });
}
