/*
 * Parses the halvo-cli command line with CLI11, runs the chosen subcommand and turns the outcome
 * into an exit code. RunCommand registers the global --answer option and each subcommand on a
 * shared context that holds the output streams and a messenger. It refuses an unknown command word
 * before CLI11 parses, and maps help, version, parse errors and exceptions to output and exit
 * codes. Otherwise the exit code is the one the subcommand left in the context. run then flushes
 * the output, so that a failed write turns success into a failure.
 */
#include "cli/run.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "cli/commands.h"

#ifndef HALVO_VERSION
#define HALVO_VERSION "0.0.0"
#endif

namespace {

// The first word that is not an option (or the value of --answer): the command the user meant.
const std::string* CommandWord(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--answer") {
            // The value of --answer is skipped, so for "--answer no simulate" the word found is
            // "simulate", not "no".
            ++i;
            continue;
        }
        // An empty argument also counts as the command word.
        if (a.empty() || a[0] != '-') return &a;
    }
    return nullptr;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CCliMessenger messenger(err);
    CCliContext ctx{out, err, messenger};

    CLI::App app("Halvo batch front door: make, inspect and run solar air-heating wall projects.\n"
                 "Exit codes: 0 success, 1 failure of the work itself, 2 usage error, "
                 "3 input file unreadable or invalid.",
                 "halvo-cli");
    app.set_version_flag("--version", std::string("halvo-cli ") + HALVO_VERSION);
    // The default "yes" answers questions with OK/Yes unless the user gives --answer no.
    std::string answer = "yes";
    app.add_option("--answer", answer, "answer to questions the program would ask (yes: OK/Yes, no: Cancel/No)")
        ->check(CLI::IsMember({"yes", "no"}))
        ->capture_default_str();
    app.require_subcommand(1);

    // One line per subcommand.
    AddNewCommand(app, ctx);
    AddShowCommand(app, ctx);
    AddSimulateCommand(app, ctx);
    AddSweepCommand(app, ctx);
    AddRecommendCommand(app, ctx);
    AddImportEpwCommand(app, ctx);

    // CLI11 would only say that a command is required; name the word and the commands there are.
    const std::vector<CLI::App*> commands = app.get_subcommands([](CLI::App*) { return true; });
    const std::string* word = CommandWord(args);
    // With no command word at all, this check is skipped and CLI11's own require_subcommand error
    // applies.
    if (word && std::none_of(commands.begin(), commands.end(),
                             [&](const CLI::App* c) { return c->check_name(*word); })) {
        std::string names;
        for (const CLI::App* c : commands) names += (names.empty() ? "" : ", ") + c->get_name();
        err << "halvo-cli: \"" << *word << "\" is not a command; the commands are: " << names << '\n'
            << "Run with --help for more information.\n";
        return kExitUsage;
    }

    // CLI11 takes the arguments in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // The messenger learns the answer only once the whole line has been parsed.
        app.parse_complete_callback([&] { messenger.affirmative = answer == "yes"; });
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::CallForVersion&) {
        out << app.version() << '\n';
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "halvo-cli: " << e.what() << '\n' << "Run with --help for more information.\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        err << "halvo-cli: internal error: " << e.what() << '\n';
        return kExitFailure;
    }
    // Whatever the subcommand set in the shared context is the result when parsing succeeds.
    return ctx.exitCode;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const int code = RunCommand(args, out, err);
    // What a command printed is its result: output that did not reach its file is a failure.
    errno = 0;
    out.flush();
    if (!out) {
        const int e = errno;
        err << "halvo-cli: write error: " << (e != 0 ? std::strerror(e) : "the standard output could not be written")
            << '\n';
        // A failing code from the command is kept; only success is replaced with kExitFailure.
        return code == kExitOk ? kExitFailure : code;
    }
    return code;
}
