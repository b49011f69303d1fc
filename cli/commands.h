#pragma once
// The subcommands of halvo-cli. Each lives in its own cmd_<name>.cpp and registers itself on the
// application with one function declared here; run.cpp calls the registration functions.

#include <ostream>
#include <string>
#include <vector>

#include "maker/cli_messenger.h"
#include "maker/file.h"

namespace CLI {
class App;
}
struct CWallRecommendation;

// Exit codes of halvo-cli.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;     // the work itself failed (for example an output file could not be written)
constexpr int kExitUsage = 2;       // wrong command line
constexpr int kExitUnreadable = 3;  // an input file cannot be read or is not valid

// What a subcommand works with. A subcommand's callback stores its result in `exitCode`.
struct CCliContext {
    std::ostream& out;
    std::ostream& err;
    CCliMessenger& messenger;
    int exitCode = kExitOk;

    // Reports one problem with a file as one stderr line "halvo-cli: FILE: problem" and returns `code`.
    int Fail(int code, const std::string& file, const std::string& problem) const {
        err << "halvo-cli: " << file << ": " << problem << '\n';
        return code;
    }

    // Before anything runs or is written: an output that names a file the command reads is
    // refused (kExitUsage), and so is one that names a folder, a device, a socket or a link loop
    // (kExitFailure). kExitOk when every output may be written. Empty names are left out.
    int CheckOutputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs) const {
        for (const std::string& output : outputs) {
            if (output.empty()) continue;
            for (const std::string& input : inputs)
                if (!input.empty() && FILE_SameFile(output, input)) {
                    err << "halvo-cli: " << output << " is also an input of this command; nothing was written\n";
                    return kExitUsage;
                }
            std::string why;
            if (FILE_CheckOutputTarget(output, why) != 0) return Fail(kExitFailure, output, why + "; nothing was written");
        }
        return kExitOk;
    }
};

void AddNewCommand(CLI::App& app, CCliContext& ctx);
void AddShowCommand(CLI::App& app, CCliContext& ctx);
void AddSimulateCommand(CLI::App& app, CCliContext& ctx);
void AddImportEpwCommand(CLI::App& app, CCliContext& ctx);
void AddSweepCommand(CLI::App& app, CCliContext& ctx);
void AddRecommendCommand(CLI::App& app, CCliContext& ctx);

// The recommended design of the constraints document `file` (docs/json.md, `halvo-constraints`),
// for the document's application type, else `projectType` (outside 1..3: 1), which `type`
// receives. Its warnings go to stderr as "halvo-cli: FILE: warning: ..." lines and into `warnings`
// when given; a refused document or design is reported naming the file. kExitOk with
// `recommendation` filled, else the exit code (kExitUnreadable). Limits in feet when `ip`.
int MakeRecommendation(CCliContext& ctx, const std::string& file, int projectType, bool ip,
                       CWallRecommendation& recommendation, int& type, std::vector<std::string>* warnings);
