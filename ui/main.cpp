// halvo: the desktop program. Everything but the process set-up lives in halvo_ui.

#include <QApplication>

#include "ui/platform/program.h"
#include "ui/shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    halvo_ui::SetProgramLocale();
    QApplication::setOrganizationName(halvo_ui::kOrganisation);
    QApplication::setApplicationName(halvo_ui::kApplicationName);
    QApplication::setApplicationVersion(halvo_ui::ProgramVersion());
    QApplication::setDesktopFileName("halvo");
    return halvo_ui::RunProgram(QApplication::arguments());
}
