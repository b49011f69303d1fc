// halvo: the desktop program. Everything but the process set-up lives in halvo_ui.

#include <QApplication>

#include "qtcommon/program.h"
#include "ui/platform/services.h"
#include "ui/shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qtcommon::SetProgramLocale();
    QApplication::setOrganizationName(qtcommon::kOrganisation);
    QApplication::setApplicationName(halvo_ui::kApplicationName);
    QApplication::setApplicationVersion(qtcommon::ProgramVersion());
    QApplication::setDesktopFileName("halvo");
    return halvo_ui::RunProgram(QApplication::arguments());
}
