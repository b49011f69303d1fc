// Review pictures of the weather generator's window and its boxes (not a test: run it by hand,
// under a display or xvfb-run, and look at the pictures).
//   nimbra_shots <out folder> <program folder to write into>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <string>

#include "nimbra/dialog/nimbra_dlg.h"
#include "qtcommon/messenger.h"

namespace {

// Every box the generator shows is pictured, then answered with its default button.
void GrabBoxes(const QString& out, int& count) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [out, &count] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const QString file = out + QStringLiteral("/box%1.png").arg(++count);
        box->grab().save(file);
        std::printf("%s %dx%d \"%s\"\n", qPrintable(file), box->width(), box->height(), qPrintable(box->windowTitle()));
        if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->accept();
    });
    timer->start(50);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nimbra_shots <out folder> <program folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    qtcommon::CQtMessenger messenger;
    nimbra::CNimbraDlg dialog(messenger, argv[2]);
    messenger.SetMainWindow(&dialog);
    dialog.ChooseRegion(6);  // as "nimbra --region 6" opens
    dialog.show();
    for (int i = 0; i < 20; ++i) app.processEvents();
    dialog.grab().save(out + "/nimbra-region6.png");
    std::printf("%s/nimbra-region6.png %dx%d\n", qPrintable(out), dialog.width(), dialog.height());

    // Testville, Europe, with a March the user typed 0 % into: the question (answered No), then the
    // humidity corrected, the confirmation.
    auto type = [&](int id, const QString& text) {
        if (auto* e = dialog.findChild<QLineEdit*>(QStringLiteral("id%1").arg(id))) e->setText(text);
    };
    type(1089, "FR");
    type(1009, "Testville");
    type(1014, "45.5");
    type(1086, "4.8");
    dialog.findChild<QComboBox*>("id1085")->setCurrentIndex(1);
    dialog.findChild<QComboBox*>("id1080")->setCurrentIndex(2);
    for (int m = 1; m <= 12; ++m) {
        type(nimbra::NimbraRadiationId(m), QString::number(2 + (m < 7 ? m : 13 - m) * 3));
        type(nimbra::NimbraTemperatureId(m), QString::number((m < 7 ? m : 13 - m) * 4 - 2));
        type(nimbra::NimbraHumidityId(m), m == 3 ? "0" : "72");
        type(nimbra::NimbraWindId(m), "3.5");
    }
    int boxes = 0;
    GrabBoxes(out, boxes);
    dialog.Create();
    type(nimbra::NimbraHumidityId(3), "70");
    dialog.Create();
    type(nimbra::NimbraHumidityId(5), "170");
    dialog.Create();
    for (int i = 0; i < 20; ++i) app.processEvents();
    dialog.grab().save(out + "/nimbra-filled.png");
    return 0;
}
