// halvo-cli recommend CONSTRAINTS.json [--json] [--units si|ip]: the recommended design of the
// building constraints in a document, as the wizard's Recommended Wall page shows it and as a
// project would store it. No project is read or written.

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands.h"
#include "cli/project_json.h"
#include "cli/recommend.h"

namespace {

// Parsed recommend options; the check on --units limits units to "si" or "ip".
struct CRecommendOptions {
    std::string file;
    std::string units = "si";
    bool json = false;
};

// Passes every message on, keeping the warnings' lines for the document.
class CWarningRecorder final : public CMessenger {
public:
    // warnings may be null, and then every message is only passed on.
    CWarningRecorder(CMessenger& inner, std::vector<std::string>* warnings) : m_inner(inner), m_warnings(warnings) {}
    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) override {
        // Only Warning-icon messages are kept, flattened to one line so each fits one entry of the
        // JSON document.
        if (icon == MsgIcon::Warning && m_warnings) m_warnings->push_back(MessageLine(text));
        // Passing on after recording means the user still sees the message and the inner
        // messenger's answer is returned unchanged.
        return m_inner.Show(text, caption, icon, buttons);
    }

private:
    CMessenger& m_inner;
    std::vector<std::string>* m_warnings;
};

int RunRecommend(const CRecommendOptions& o, CCliContext& ctx) {
    const bool ip = o.units == "ip";
    CWallRecommendation r;
    int type = 1;
    std::vector<std::string> warnings;
    // A project type of 0 means none: a document without an application type ends at type 1
    // through the range check in MakeRecommendation.
    if (const int code = MakeRecommendation(ctx, o.file, 0, ip, r, type, &warnings); code != kExitOk) return code;
    if (o.json)
        ctx.out << RecommendationDocument(r, type, o.file, ip, warnings).dump(2) << '\n';
    else
        ctx.out << RecommendationText(r, type, ip);
    return kExitOk;
}

}  // namespace

int MakeRecommendation(CCliContext& ctx, const std::string& file, int projectType, bool ip,
                       CWallRecommendation& recommendation, int& type, std::vector<std::string>* warnings) {
    std::string text, problem;
    if (!ReadJsonFile(file, text, problem)) return ctx.Fail(kExitUnreadable, file, problem);
    CConstraintsDocument d;
    if (!ReadConstraints(text, d, problem)) return ctx.Fail(kExitUnreadable, file, problem);
    // The document's type wins when nonzero. Example: document 0 with project type 2 gives 2;
    // document 5 gives 5, which the next line turns into 1.
    type = d.applicationType != 0 ? d.applicationType : projectType;
    if (type < 1 || type > 3) type = 1;
    // Every line of the design names the constraints file.
    const std::string before = ctx.messenger.file;
    ctx.messenger.file = file;
    // Wraps the context's messenger after the file is set, so recorded and printed warnings go
    // through the same messenger.
    CWarningRecorder messenger(ctx.messenger, warnings);
    const int made = RecommendDesign(d.constraints, type, recommendation, messenger, ip);
    ctx.messenger.file = before;
    // Only a return of 1 from RecommendDesign is success; any other value is reported as an
    // unreadable document.
    return made == 1 ? kExitOk : kExitUnreadable;
}

void AddRecommendCommand(CLI::App& app, CCliContext& ctx) {
    // Shared so the callback can read the options after parsing.
    auto opts = std::make_shared<CRecommendOptions>();
    CLI::App* cmd = app.add_subcommand(
        "recommend", "print the recommended design of the building constraints in a JSON document "
                     "(\"halvo-constraints\"), as the wizard's Recommended Wall page shows it");
    cmd->add_option("CONSTRAINTS", opts->file, "building constraints document (.json)")->required();
    cmd->add_flag("--json", opts->json, "write the \"halvo-recommendation\" JSON document");
    cmd->add_option("--units", opts->units, "units of the page's texts and of the refusals' limits")
        ->check(CLI::IsMember({"si", "ip"}))
        ->capture_default_str();
    cmd->callback([opts, &ctx] { ctx.exitCode = RunRecommend(*opts, ctx); });
}
