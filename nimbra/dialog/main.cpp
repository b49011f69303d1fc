// nimbra: the weather generator's window. Takes no arguments of its own; closing the window ends
// the program.

#include <QApplication>
#include <QIcon>

#include <string>

#include "maker/file.h"
#include "nimbra/dialog/nimbra_dlg.h"
#include "qtcommon/messenger.h"
#include "qtcommon/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qtcommon::SetProgramLocale();
    QApplication::setOrganizationName(qtcommon::kOrganisation);
    QApplication::setApplicationName(QStringLiteral("Nimbra"));
    QApplication::setDesktopFileName(QStringLiteral("nimbra"));

    qtcommon::CQtMessenger messenger;
    std::string folder;
    if (!FILE_GetModulePathName(folder)) {
        messenger.Show("The program folder cannot be found, so there is no weather folder to write into.",
                       nimbra::kGeneratorCaption, MsgIcon::Error, MsgButtons::Ok);
        return 1;
    }
    nimbra::CNimbraDlg dialog(messenger, folder);
    messenger.SetMainWindow(&dialog);
    QApplication::setWindowIcon(dialog.windowIcon());
    dialog.exec();
    return 0;
}
