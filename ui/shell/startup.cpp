#include "ui/shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <cstdio>

#include "qtcommon/program.h"
#include "ui/platform/pictures.h"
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
    parser.addOption(noSplash);
    parser.addPositionalArgument("files", "Project files (.hvf) to open.", "[FILE...]");
    if (!parser.parse(arguments)) {
        o.done = true;
        o.exitCode = 2;
        o.output = parser.errorText() + "\n";
        return o;
    }
    if (parser.isSet(help)) {
        o.done = true;
        o.output = parser.helpText();
        return o;
    }
    if (parser.isSet(version)) {
        o.done = true;
        o.output = "halvo " + qtcommon::ProgramVersion() + "\n";
        return o;
    }
    o.splash = !parser.isSet(noSplash);
    o.files = parser.positionalArguments();
    return o;
}

std::unique_ptr<CMainFrame> StartProgram(const CStartOptions& options, const CServices& services) {
    auto frame = std::make_unique<CMainFrame>(services);
    frame->OpenStartFiles(options.files);
    // Without a window manager "maximised" means nothing: fill the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    if (options.splash && services.splash) frame->ShowSplash();
    return frame;
}

int RunProgram(const QStringList& arguments) {
    const CStartOptions options = ParseCommandLine(arguments);
    if (options.done) {
        std::fputs(options.output.toLocal8Bit().constData(), options.exitCode ? stderr : stdout);
        return options.exitCode;
    }
    QApplication::setWindowIcon(ProgramIcon());
    auto frame = StartProgram(options, CServices{});
    return QApplication::exec();
}

}  // namespace halvo_ui
