#pragma once
// Start-up of the desktop program: the command line, the main frame, the first project windows.

#include <QStringList>

#include <memory>

#include "ui/platform/services.h"

namespace halvo_ui {

class CMainFrame;

struct CStartOptions {
    bool splash = true;
    QStringList files;
    bool done = false;  // --help, --version or a wrong option: nothing more to do
    int exitCode = 0;
    QString output;     // what to print then
    // --pdf OUT.pdf [--units si|ip] [--months LIST] FILE: the report as a PDF, no window.
    QString pdf;
    QString units;
    QString months;
};

// Reads `arguments` (the program name first): --help, --version, --no-splash, --pdf with its
// --units and --months, and file names. Needs no Qt application object, so --help, --version and
// a wrong option work without a display.
CStartOptions ParseCommandLine(const QStringList& arguments);

// The main frame shown maximised with the command line's files (or one new project) and, when
// wanted, the splash window. `services.splash` and `options.splash` must both ask for it.
std::unique_ptr<CMainFrame> StartProgram(const CStartOptions& options, const CServices& services);

// The whole program after the QApplication is built; returns the exit code.
int RunProgram(const QStringList& arguments);

// What `main` does before any Qt application object exists: prints the help, the version or the
// parser's error and returns its exit code.
int EndEarly(const CStartOptions& options);
// The --pdf run; needs a Qt GUI application object on any platform.
int RunPdf(const CStartOptions& options);

}  // namespace halvo_ui
