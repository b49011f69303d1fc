// Pictures of every window of the design program, for looking at before and after a change (not a
// test: run it by hand under a display or xvfb-run and open the pictures):
//   halvo_shots OUT_DIR [FILE.hvf]
// It opens the project (the canopy example of the program folder when none is named), simulates,
// and writes one PNG per window, named by the window's object name (a page by the page's name):
// "id321.png" ... "id183.png", the savings graph "graphics.png", the progress window "id232.png",
// the printed report's pages "report-1.png" ... (drawn as the preview draws them),
// the dialogs (the cost sheet by its pages, "id168", "id167", "id258"); the pages again in IP units
// ("-ip"), the results after a change of location ("-outofdate") and of a new project ("-new"), the
// wizard's pages ("id222", "id147", "id259"), the main window ("mainFrame", modified; with no project
// "mainFrame-noproject") and a restored project window ("childFrame"). A virtual display has no window
// manager, so each picture gets a drawn title bar showing the window's title as a desktop would (a
// modified project's "*" included).
//
// Adding a window is one line in Shoot() below.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maker/file.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "ui/dialogs/schedule_editor.h"
#include "ui/documents/child_frame.h"
#include "ui/documents/document_manager.h"
#include "ui/pages/monthly_page.h"
#include "ui/report/report_painter.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/startup.h"

namespace {

using namespace halvo_ui;

constexpr const char* kDefaultExample = "ventilation-preheat-canopy.hvf";
// The location a change of location picks (stored form, relative to the program folder).
constexpr const char* kOtherLocation = "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw";

// The title a desktop shows for `w`: Qt's "[*]" becomes "*" while the window is modified.
QString ShownTitle(const QWidget* w) {
    QString title = w->windowTitle();
    title.replace("[*]", w->isWindowModified() ? "*" : "");
    return title;
}

class CShots {
public:
    CShots(const QString& folder, CMainFrame& frame) : m_folder(folder), m_frame(frame) {}

    int Failures() const { return m_failures; }

    // `w` as the screen shows it, under its title bar, as <name>.png.
    void Save(QWidget* w, const QString& name) {
        QCoreApplication::processEvents();
        const QPixmap body = w->grab();
        const QFontMetrics fm(w->font());
        const int bar = fm.height() + 10;
        QImage image(body.width(), body.height() + bar, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(0, 0, image.width(), bar, QColor(0x3c, 0x4a, 0x5e));
        p.setPen(Qt::white);
        p.setFont(w->font());
        p.drawText(QRect(8, 0, image.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
                   ShownTitle(w));
        p.drawPixmap(0, bar, body);
        p.end();
        const QString file = QDir(m_folder).filePath(name + ".png");
        if (!image.save(file)) {
            Fail("cannot write " + file);
            return;
        }
        QString note;
        const QRect screen = w->screen()->availableGeometry();
        if (w->width() > screen.width() || w->height() > screen.height())
            note = QStringLiteral("  LARGER THAN THE SCREEN (%1 x %2)")
                       .arg(screen.width())
                       .arg(screen.height());
        std::printf("%-28s %4d x %-4d %s\n", qPrintable(name + ".png"), w->width(), w->height(),
                    qPrintable(note));
    }

    // The main window as it is now.
    void Frame(const QString& name) { Save(&m_frame, name); }

    // The main window showing page `index` of the active project window, named by the page.
    void Page(int index, const QString& suffix = {}) {
        CHalvo98View* view = Active()->View();
        view->setCurrentIndex(index);
        Save(&m_frame, view->CurrentPageName() + suffix);
    }

    // Runs `open`; once the modal window it brings up is there and `ready` (when given) agrees,
    // `act` gets it and closes it.
    void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act,
                   const std::function<bool(QWidget*)>& ready = {}) {
        bool acted = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (acted || !modal || (ready && !ready(modal))) return;
            acted = true;
            poll.stop();
            act(modal);
        });
        poll.start();
        open();
        poll.stop();
        if (!acted) Fail("no window came up");
    }

    // The modal window `open` brings up, pictured as <object name><suffix>.png and closed.
    void Modal(const std::function<void()>& open, const QString& suffix = {},
               const std::function<bool(QWidget*)>& ready = {}) {
        WithModal(
            open,
            [&](QWidget* w) {
                Save(w, w->objectName() + suffix);
                w->close();
            },
            ready);
    }

    void Fail(const QString& why) {
        std::fprintf(stderr, "halvo_shots: %s\n", qPrintable(why));
        ++m_failures;
    }

    CChildFrame* Active() const { return m_frame.Documents().Active(); }
    void Command(int id) { m_frame.Command(id)->trigger(); }
    void GraphButton() {
        if (auto* button = Active()->View()->findChild<QPushButton*>("graphButton")) button->click();
    }

    // Every page of the active project's printed report, drawn as the preview draws it on an A4
    // page at 80 dpi, as report-<page><suffix>.png.
    void Report(const QString& suffix = {}) {
        CChildFrame* child = Active();
        const CReport report = BuildReport(child->Doc(), child->View()->MonthlyPage()->Selection(),
                                           ReportDateText(std::time(nullptr)));
        constexpr double kDpi = 80.0;
        for (int page = 1; page <= report.pageCount; ++page) {
            QImage image(int(210 / 25.4 * kDpi), int(297 / 25.4 * kDpi), QImage::Format_RGB32);
            image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
            image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
            image.fill(Qt::white);
            QPainter p(&image);
            const double margin = 15 / 25.4 * kDpi;  // the PDF's margins
            DrawReportPage(p, report, page,
                           QRectF(margin, margin, image.width() - 2 * margin, image.height() - 2 * margin), kDpi);
            p.end();
            const QString name = QStringLiteral("report-%1%2").arg(page).arg(suffix);
            if (!image.save(QDir(m_folder).filePath(name + ".png"))) Fail("cannot write " + name);
            std::printf("%-28s %4d x %-4d\n", qPrintable(name + ".png"), image.width(), image.height());
        }
    }

    // Runs `open` and hands each modal window that comes up to the next of `steps` (windows that
    // lead to one another, as the wizard's pages).
    void Chain(const std::function<void()>& open, const std::vector<std::function<void(QWidget*)>>& steps) {
        std::size_t next = 0;
        QPointer<QWidget> last;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last) return;
            last = modal;
            if (next < steps.size()) {
                steps[next++](modal);
                return;
            }
            Fail("one window too many: " + modal->objectName());
            QMetaObject::invokeMethod(modal, "reject");
        });
        poll.start();
        open();
        poll.stop();
        if (next < steps.size()) Fail("a window of the chain did not come up");
    }

    // Preferences with the units list set to `units` (0 SI, 1 IP) and OK.
    void SetUnits(int units) {
        WithModal([&] { Command(kCmdPreferences); },
                  [&](QWidget* d) {
                      d->findChild<QComboBox*>("id1562")->setCurrentIndex(units);
                      QMetaObject::invokeMethod(d, "accept");
                  });
    }

private:
    QString m_folder;
    CMainFrame& m_frame;
    int m_failures = 0;
};

// The run's progress window half-way through.
bool HalfWay(QWidget* w) {
    auto* bar = w->findChild<QProgressBar*>();
    return bar && bar->value() >= 50;
}

void Shoot(CShots& s) {
    // Simulate: its progress window, then every page and window with the results.
    s.Modal([&] { s.Command(kCmdSimulate); }, {}, HalfWay);
    for (int page = 0; page < 4; ++page) s.Page(page);
    s.Report();
    s.Modal([&] { s.GraphButton(); });
    s.Modal([&] { s.Command(kCmdPreferences); });
    s.Modal([&] { s.Command(kCmdAbout); });

    // The same in IP units.
    s.SetUnits(1);
    for (int page = 0; page < 4; ++page) s.Page(page, "-ip");
    s.Report("-ip");
    s.Modal([&] { s.GraphButton(); }, "-ip");
    s.SetUnits(0);

    // Another location: the results are out of date and the project is modified.
    s.Command(kCmdLocation);
    for (int page = 1; page < 4; ++page) s.Page(page, "-outofdate");
    s.Modal([&] { s.GraphButton(); }, "-outofdate");

    // The dealer's name as typed, stored and shown again.
    s.WithModal([&] { s.Command(kCmdDealer); },
                [](QWidget* d) {
                    d->findChild<QLineEdit*>("id1409")->setText(QString::fromUtf8("Société €"));
                    QMetaObject::invokeMethod(d, "accept");
                });
    s.Modal([&] { s.Command(kCmdDealer); });

    // Collector Information on wall 1 with its test data shown (not confirmed), in SI and in IP;
    // the client editor as its command shows it.
    for (const char* suffix : {"", "-ip"})
        s.WithModal([&] { s.Command(kCmdCollector); },
                    [&](QWidget* d) {
                        d->findChild<QCheckBox*>("id1397")->setChecked(true);
                        if (*suffix) d->findChild<QPushButton*>("id1193")->click();
                        s.Save(d, d->objectName() + suffix);
                        d->close();
                    });
    s.Modal([&] { s.Command(kCmdClient); });
    // The fan operating schedule editor alone, on wall 1's schedule (a copy: nothing is kept).
    s.Modal([&] {
        C_Schedule4Occ schedule = s.Active()->Doc().schedules[0];
        CScriptedMessenger editorMsg;
        CallDlg4Editor4OccSched(s.Active(), "Fan Operating Schedule", 1, schedule, nullptr, editorMsg);
    });

    // Air Handling System Information (cancelled): the project's type in SI and IP, then each type
    // set for the while on the project with roof top and recirculation on, and type 2 with both off.
    const auto airHandling = [&](const QString& name, bool ip, bool optionsOff) {
        s.WithModal([&] { s.Command(kCmdAirHandling); },
                    [&](QWidget* d) {
                        if (ip) d->findChild<QPushButton*>("id1562")->click();
                        if (optionsOff)
                            for (const char* box : {"id1762", "id1763"}) d->findChild<QCheckBox*>(box)->click();
                        s.Save(d, name);
                        d->close();
                    });
    };
    airHandling("id142", false, false);
    airHandling("id142-ip", true, false);
    const std::int16_t type = s.Active()->Doc().applicationType;
    for (int t = 1; t <= 3; ++t) {
        s.Active()->Doc().applicationType = std::int16_t(t);
        airHandling(QStringLiteral("id142-app%1").arg(t), false, false);
        airHandling(QStringLiteral("id142-app%1-ip").arg(t), true, false);
    }
    s.Active()->Doc().applicationType = 2;
    airHandling("id142-app2-roof0-recirc0", false, true);
    s.Active()->Doc().applicationType = type;

    // Cost / Financial Information, each page in SI and IP, on a copy of the economics with
    // Engineering as a lump sum and Overhead & Profit as a percentage (the project keeps its own).
    {
        CEconomicInputs& econ = s.Active()->Doc().economics;
        const CEconomicInputs kept = econ;
        econ.engineering.lumpSumFlag = 1;
        econ.engineering.lumpSum = 1500.0;
        econ.overheadProfit.lumpSumFlag = 0;
        econ.overheadProfit.percent = 12.5;
        for (int units : {0, 1}) {
            s.SetUnits(units);
            for (int page = 0; page < 3; ++page)
                s.WithModal([&] { s.Command(kCmdCost); },
                            [&](QWidget* d) {
                                auto* tabs = d->findChild<QTabWidget*>();
                                tabs->setCurrentIndex(page);
                                s.Save(d, tabs->currentWidget()->objectName() + (units ? "-ip" : ""));
                                d->close();
                            });
        }
        s.SetUnits(0);
        econ = kept;
    }

    // The main window with its modified project, and the project window restored (it scrolls).
    s.Active()->View()->setCurrentIndex(0);
    s.Frame("mainFrame");
    CChildFrame* child = s.Active();
    child->showNormal();
    const QSize area = child->mdiArea()->size();
    child->setGeometry(12, 12, area.width() * 2 / 3, area.height() * 2 / 3);
    s.Frame("childFrame");

    // No project window: the other menu set.
    child->Doc().SetModifiedFlag(false);
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.Frame("mainFrame-noproject");

    // A new project, never run: its results pages.
    s.Command(kCmdFileNew);
    s.Page(2, "-new");
    s.Page(3, "-new");

    // The wizard on the new project: its first page; the Building Constraints page with walls 1 to
    // 3, in SI and IP; then the design of the page's defaults for a make-up air heater, in SI and
    // IP, confirmed.
    const auto click = [](QWidget* d, const char* name) {
        if (auto* b = d->findChild<QPushButton*>(name)) b->click();
    };
    s.Chain([&] { s.Command(kCmdWizard); },
            {[&](QWidget* d) {
                 s.Save(d, d->objectName());
                 click(d, "destratificationButton");
                 click(d, "next");
             },
             [&](QWidget* d) { click(d, "next"); },
             [&](QWidget* d) {
                 for (const char* wall : {"id1060", "id1081"}) d->findChild<QCheckBox*>(wall)->click();
                 s.Save(d, d->objectName());
                 click(d, "unitsButton");
                 s.Save(d, d->objectName() + "-ip");
                 click(d, "unitsButton");
                 for (const char* wall : {"id1081", "id1060"}) d->findChild<QCheckBox*>(wall)->click();
                 click(d, "next");
             },
             [&](QWidget* d) {
                 s.Save(d, d->objectName());
                 click(d, "unitsButton");
                 s.Save(d, d->objectName() + "-ip");
                 click(d, "ok");
             }});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: halvo_shots OUT_DIR [FILE.hvf]  (under a display or xvfb-run)\n");
        return 2;
    }
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "halvo_shots: cannot make %s\n", argv[1]);
        return 3;
    }
    std::string home;
    FILE_GetModulePathName(home);
    const QString project = argc == 3 ? QString::fromLocal8Bit(argv[2])
                                      : QString::fromStdString(home) + "/examples/" + kDefaultExample;

    QTemporaryDir settings;
    CScriptedMessenger msg;
    CServices services;
    services.messenger = &msg;
    services.splash = false;
    services.settingsFile = settings.filePath("settings.ini");
    services.pickLocation = [](bool, std::string& stored) {
        stored = kOtherLocation;
        return true;
    };
    CStartOptions options;
    options.splash = false;
    options.files = {project};
    std::unique_ptr<CMainFrame> frame = StartProgram(options, services);
    QCoreApplication::processEvents();
    CChildFrame* child = frame->Documents().Active();
    if (!child || child->Doc().pathName.empty()) {
        std::fprintf(stderr, "halvo_shots: cannot open %s\n", qPrintable(project));
        for (const CShownMessage& m : msg.shown) std::fprintf(stderr, "  %s\n", m.text.c_str());
        return 3;
    }

    CShots shots(out, *frame);
    Shoot(shots);
    int failures = shots.Failures();
    for (const CShownMessage& m : msg.shown) {
        std::fprintf(stderr, "halvo_shots: message shown: %s\n", m.text.c_str());
        ++failures;
    }
    const QSize least = frame->minimumSizeHint();
    std::printf("main window at least %d x %d; %.1f s\n", least.width(), least.height(),
                clock.elapsed() / 1000.0);
    return failures == 0 ? 0 : 1;
}
