// halvo: the desktop program. Everything but the process set-up lives in halvo_ui.

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

#include "qtcommon/program.h"
#include "ui/platform/services.h"
#include "ui/shell/startup.h"

int main(int argc, char** argv) {
    // The command line is read before Qt looks for a display: --help, --version, a wrong option
    // and --pdf all work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const halvo_ui::CStartOptions options = halvo_ui::ParseCommandLine(arguments);
    if (options.done) return halvo_ui::EndEarly(options);
    if (!options.pdf.isEmpty()) {
        // A report needs fonts and pictures but no screen, whatever DISPLAY says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about the missing screen or runtime folder are not the run's: only its
        // errors reach stderr, as lines of this program.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "halvo: %s\n", qPrintable(text));
        });
        QGuiApplication app(argc, argv);
        qtcommon::SetProgramLocale();
        return halvo_ui::RunPdf(options);
    }
    QApplication app(argc, argv);
    qtcommon::SetProgramLocale();
    QApplication::setOrganizationName(qtcommon::kOrganisation);
    QApplication::setApplicationName(halvo_ui::kApplicationName);
    QApplication::setApplicationVersion(qtcommon::ProgramVersion());
    QApplication::setDesktopFileName("halvo");
    return halvo_ui::RunProgram(QApplication::arguments());
}
