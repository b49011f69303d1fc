// nimbra: the weather generator's window. One argument of its own, "--region N" (the picker passes
// the region the user came from); closing the window ends the program.

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "maker/file.h"
#include "nimbra/dialog/nimbra_dlg.h"
#include "nimbra/dialog/start.h"
#include "qtcommon/messenger.h"
#include "qtcommon/program.h"

namespace {

// The picker that started the generator keeps a pipe to its standard input and writes "raise" on
// it when the user asks for a second generator: the window comes to the front instead. Started
// any other way, standard input is no pipe and nothing listens.
void ListenForRaise(QWidget& window) {
    struct stat in {};
    if (fstat(STDIN_FILENO, &in) != 0 || !S_ISFIFO(in.st_mode)) return;
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    auto line = std::make_shared<std::string>();
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier, line] {
        char bytes[256];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) {  // the picker's program has ended
            notifier->setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] != '\n') {
                if (line->size() < 64) *line += bytes[i];
                continue;
            }
            if (*line == nimbra::kRaiseRequest) {
                window.showNormal();
                window.raise();
                window.activateWindow();
            }
            line->clear();
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The help and the version need no display: both are answered before the toolkit starts.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(nimbra::kNimbraHelp, stdout);
            return 0;
        }
        if (a == "--version") {
            std::fputs("nimbra " HALVO_VERSION "\n", stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);  // takes the toolkit's own arguments out of argv
    std::vector<std::string> args(argv + 1, argv + argc);
    nimbra::CNimbraStart start;
    std::string error;
    if (!nimbra::ParseNimbraArguments(args, start, error)) {
        std::fprintf(stderr, "nimbra: %s\n", error.c_str());
        return 2;
    }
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
    dialog.ChooseRegion(start.region);
    messenger.SetMainWindow(&dialog);
    QApplication::setWindowIcon(dialog.windowIcon());
    ListenForRaise(dialog);
    dialog.exec();
    return 0;
}
