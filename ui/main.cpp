// halvo: the desktop program. Everything but the process set-up lives in halvo_ui.

#include <QApplication>
#include <QMainWindow>

#include "ui/platform/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    halvo_ui::SetProgramLocale();
    QApplication::setOrganizationName(halvo_ui::kOrganisation);
    QApplication::setApplicationName(halvo_ui::kApplicationName);
    QMainWindow frame;
    frame.setWindowTitle(halvo_ui::kApplicationName);
    frame.showMaximized();
    return app.exec();
}
