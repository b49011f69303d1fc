/*
 * Turns the command line into a CStartOptions and then takes one of three paths. It can print the
 * help, the version or a usage error and end; write one project's report to a PDF with no window;
 * or show the maximised main frame, with the splash when asked, and run the Qt event loop.
 * RunProgram chooses among EndEarly, RunPdf and StartProgram from the fields that ParseCommandLine
 * sets.
 */
#include "ui/shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <cstdio>
#include <iostream>

#include "qtcommon/program.h"
#include "ui/platform/pictures.h"
#include "ui/report/report_pdf.h"
#include "ui/shell/main_frame.h"

namespace halvo_ui {

CStartOptions ParseCommandLine(const QStringList& arguments) {
    CStartOptions o;
    QCommandLineParser parser;
    parser.setApplicationDescription("Halvo 99: design of solar air-heating walls.");
    const QCommandLineOption help({"h", "help"}, "Show this help and end.");
    const QCommandLineOption version({"v", "version"}, "Show the version and end.");
    const QCommandLineOption noSplash("no-splash", "Start without the splash window.");
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption pdf("pdf",
                                 "Write the printed report of FILE to OUT.pdf without a window, and end. Exit "
                                 "codes: 0 written, 1 the PDF cannot be written or a result is not finite, 2 "
                                 "usage, 3 the project unreadable or refused by the run, the weather missing.",
                                 "OUT.pdf");
    const QCommandLineOption units("units", "With --pdf: the report in si or ip units (default: the project's).",
                                   "si|ip");
    const QCommandLineOption months("months", "With --pdf: the months that count, such as 1-4,10-12 (default: all).",
                                    "LIST");
    parser.addOption(noSplash);
    parser.addOption(pdf);
    parser.addOption(units);
    parser.addOption(months);
    parser.addPositionalArgument("files", "Project files (.hvf) to open.", "[FILE...]");
    // Every usage error ends with exit code 2 and its message on stderr; for example, --units si
    // without --pdf yields "halvo: --units and --months go with --pdf".
    const auto usage = [&o](const QString& text) {
        o.done = true;
        o.exitCode = 2;
        o.output = "halvo: " + text + "\n";
        return o;
    };
    if (!parser.parse(arguments)) return usage(parser.errorText());
    // Help is tested before version, so giving both prints only the help.
    if (parser.isSet(help)) {
        o.done = true;
        // The command line is read before any application object exists, so the parser cannot know
        // the program's name and would print a placeholder in the usage line.
        o.output = parser.helpText().replace("<executable_name>", "halvo");
        return o;
    }
    if (parser.isSet(version)) {
        o.done = true;
        o.output = "halvo " + qtcommon::ProgramVersion() + "\n";
        return o;
    }
    o.splash = !parser.isSet(noSplash);
    o.files = parser.positionalArguments();
    if (parser.isSet(pdf)) {
        // Zero or several files with --pdf are refused; RunPdf later takes the one file as
        // files.value(0).
        if (o.files.size() != 1) return usage("--pdf needs exactly one project file");
        o.pdf = parser.value(pdf);
        // An empty value such as --pdf= would otherwise fall through to the window run, since
        // RunProgram tests pdf.isEmpty() to choose the PDF path.
        if (o.pdf.isEmpty()) return usage("--pdf needs the name of the PDF file");
        o.units = parser.value(units);
        o.months = parser.value(months);
    } else if (parser.isSet(units) || parser.isSet(months)) {
        return usage("--units and --months go with --pdf");
    }
    return o;
}

std::unique_ptr<CMainFrame> StartProgram(const CStartOptions& options, const CServices& services) {
    auto frame = std::make_unique<CMainFrame>(services);
    // OpenStartFiles runs before showMaximized, so the frame already holds the projects when it
    // first appears.
    frame->OpenStartFiles(options.files);
    // Without a window manager "maximised" means nothing: fill the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    if (options.splash && services.splash) frame->ShowSplash();
    return frame;
}

int EndEarly(const CStartOptions& options) {
    // Help and version go to stdout with code 0; usage errors, with code 2, go to stderr.
    std::fputs(options.output.toLocal8Bit().constData(), options.exitCode ? stderr : stdout);
    return options.exitCode;
}

int RunPdf(const CStartOptions& options) {
    return WriteReportPdf({options.pdf, options.files.value(0), options.units, options.months}, std::cerr);
}

int RunProgram(const QStringList& arguments) {
    const CStartOptions options = ParseCommandLine(arguments);
    if (options.done) return EndEarly(options);
    if (!options.pdf.isEmpty()) return RunPdf(options);
    QApplication::setWindowIcon(ProgramIcon());
    // The frame is held until exec returns, so the window lives for the whole event loop and is
    // destroyed after it.
    auto frame = StartProgram(options, CServices{});
    return QApplication::exec();
}

}  // namespace halvo_ui
