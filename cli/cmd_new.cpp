// halvo-cli new FILE.hvf [--from FILE.json] [--location WEATHER] [--recommend CONSTRAINTS.json]
// [--force]: a new project from the template beside the program, optionally changed by the fields of
// a JSON document (the form `show` prints), given a location the way the location picker gives one,
// and given the recommended design of a building constraints document as the wizard gives it.

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "cli/project_json.h"
#include "project/doc.h"
#include "maker/file.h"
#include "project/project_file.h"
#include "project/recommend.h"
#include "engine/weather/read_weather.h"

namespace {
struct CNewOptions {
    std::string file;
    std::string from;
    std::string location;
    std::string recommend;
    bool force = false;
};

int RunNew(const CNewOptions& o, CCliContext& ctx) {
    if (o.file.empty()) return ctx.Fail(kExitUsage, "new", "the project file name is empty");
    // The writer resolves each path component ignoring letter case, so the test must too: "P.HVF"
    // would replace an existing "p.hvf".
    if (!o.force && FILE_FileExists(o.file))
        return ctx.Fail(kExitUsage, o.file, "already exists (use --force to replace it)");
    const std::string weather = o.location.empty() ? std::string() : FILE_ProgramPath(o.location);
    if (const int code = ctx.CheckOutputs({o.file}, {o.from, weather, o.recommend}); code != kExitOk) return code;
    auto doc = std::make_unique<CHalvo98Doc>();
    NewProject(*doc, ctx.messenger);
    if (!o.from.empty()) {
        std::string text, problem;
        if (!ReadJsonFile(o.from, text, problem)) return ctx.Fail(kExitUnreadable, o.from, problem);
        if (!ApplyProjectJson(*doc, text, problem)) return ctx.Fail(kExitUnreadable, o.from, problem);
    }
    if (!o.location.empty()) {
        // As choosing a location does: the weather file is read at once for wall 1's orientation,
        // which stores its station header in the project, and the results are no longer valid.
        std::string problem;
        const CCollectorSpec& wall1 = doc->collectors[0];
        if (ReadWeather(doc->location, o.location, wall1.slope, wall1.azimuth, problem) != 0)
            return ctx.Fail(kExitUnreadable, o.location, problem);
        doc->InvalidateResults();
    }
    if (!o.recommend.empty()) {
        // As the wizard's last page does: the walls the design uses become the present walls, and
        // the design is written into all four. The display units stay the project's.
        CWallRecommendation r;
        int type = 1;
        if (const int code = MakeRecommendation(ctx, o.recommend, doc->applicationType, false, r, type, nullptr);
            code != kExitOk)
            return code;
        doc->applicationType = static_cast<std::int16_t>(type);
        ApplyUsedFlags(*doc, r);
        ApplyRecommendation(*doc, r);
        doc->InvalidateResults();
    }
    std::string problem;
    // Without --force the file is created only where none is, checked by the final rename: of two
    // runs at once, one creates it and the other is told it exists.
    if (!WriteProjectFile(*doc, o.file, &problem, o.force ? EFileReplace::Replace : EFileReplace::CreateOnly))
        return ctx.Fail(problem == "already exists" ? kExitUsage : kExitFailure, o.file,
                        problem == "already exists" ? "already exists (use --force to replace it)" : problem);
    return kExitOk;
}
}  // namespace

void AddNewCommand(CLI::App& app, CCliContext& ctx) {
    auto opts = std::make_shared<CNewOptions>();
    CLI::App* cmd = app.add_subcommand("new", "write a new project made from the template \"default.hvf\" "
                                              "beside the program (record defaults without it)");
    cmd->add_option("FILE", opts->file, "project file to write (.hvf)")->required();
    cmd->add_option("--from", opts->from,
                    "JSON document (as printed by show) whose fields replace the template's; "
                    "fields left out keep the template's values");
    cmd->add_option("--location", opts->location,
                    "weather file of the project's location, as stored: relative to the program folder "
                    "in backslash form (e.g. \"\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw\"); "
                    "its station header is read into the project, after --from");
    cmd->add_option("--recommend", opts->recommend,
                    "building constraints document (\"halvo-constraints\", as `recommend` reads it) "
                    "whose recommended design is written into the project, after --location");
    cmd->add_flag("--force", opts->force, "replace FILE when it exists");
    cmd->callback([opts, &ctx] { ctx.exitCode = RunNew(*opts, ctx); });
}
