/*
 * Provides the platform's own service objects: a Qt file dialog behind CFileChooser, the system
 * time behind CClock, an XKB indicator reader behind CLockKeys and the Qt page setup, print and
 * preview dialogs behind CPrintDialogs, each handed out by a Make function as a unique_ptr to its
 * interface. ChooseProjectFile builds a CFileRequest for the project format, asks any chooser,
 * then completes and checks the name before returning it. PickProjectLocation forwards to the
 * picker library with the project's weather field size.
 */
#include "ui/platform/services.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "project/project_file.h"
#include "project/records.h"
#include "terrapick/location_command.h"

#ifdef HALVO_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace halvo_ui {

namespace {

class CDialogFileChooser final : public CFileChooser {
public:
    QString Choose(const CFileRequest& r, QWidget* owner) override {
        QFileDialog dialog(owner, r.title);
        dialog.setObjectName("fileChooser");
        dialog.setNameFilters(r.filters);
        // With no filters there is nothing to preselect; otherwise the dialog starts on the first
        // filter.
        if (!r.filters.isEmpty()) dialog.selectNameFilter(r.filters.front());
        dialog.setDefaultSuffix(r.defaultSuffix);
        // Save and Pick take any name, so a new file can be typed; only Open insists on an
        // existing file.
        if (r.mode == EChooseMode::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(r.mode == EChooseMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }
        const QFileInfo start(r.initialPath);
        if (start.isDir()) {
            dialog.setDirectory(start.filePath());
        } else {
            dialog.setDirectory(start.absolutePath());
            if (!start.fileName().contains('*')) dialog.selectFile(start.fileName());
        }
        // A cancel and an accepted dialog with no selection both give the empty string that
        // callers treat as a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().front();
    }
};

class CSystemClock final : public CClock {
public:
    std::time_t Now() override { return std::time(nullptr); }
};

class CX11LockKeys final : public CLockKeys {
public:
    bool Read(CLockState& state) override {
#ifdef HALVO_HAVE_XKB
        // Without an application object or an X11 native interface there is no display, and the
        // lock state counts as unknown.
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (display == nullptr) return false;
        auto lit = [display](const char* name) {
            Bool on = False;
            // The last argument True only looks the atom up, so an unknown indicator name gives
            // None and reads as off.
            const Atom atom = XInternAtom(display, name, True);
            return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
        };
        state.caps = lit("Caps Lock");
        state.num = lit("Num Lock");
        state.scroll = lit("Scroll Lock");
        return true;
#else
        (void)state;
        return false;
#endif
    }
};

class CQtPrintDialogs final : public CPrintDialogs {
public:
    void PageSetup(QPrinter& printer, QWidget* owner) override {
        QPageSetupDialog dialog(&printer, owner);
        dialog.exec();
    }
    bool Print(QPrinter& printer, int pageCount, QWidget* owner) override {
        QPrintDialog dialog(&printer, owner);
        // The user can only enter pages within 1..pageCount, and the page range option is offered.
        dialog.setMinMax(1, pageCount);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget* owner) override {
        QPrintPreviewDialog dialog(&printer, owner);
        dialog.setObjectName(QStringLiteral("printPreview"));
        // The lambda holds `paint` by reference, which holds because exec() runs the dialog to its
        // end inside this call.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&paint](QPrinter* p) { paint(*p); });
        dialog.exec();
    }
};

}  // namespace

std::unique_ptr<CFileChooser> MakeDialogFileChooser() { return std::make_unique<CDialogFileChooser>(); }
std::unique_ptr<CClock> MakeSystemClock() { return std::make_unique<CSystemClock>(); }
std::unique_ptr<CLockKeys> MakeX11LockKeys() { return std::make_unique<CX11LockKeys>(); }
std::unique_ptr<CPrintDialogs> MakePrintDialogs() { return std::make_unique<CQtPrintDialogs>(); }

QString ChooseProjectFile(EChooseMode mode, const QString& initialPath, QWidget* owner,
                          CFileChooser& chooser, CMessenger& msg) {
    CFileRequest r;
    r.mode = mode;
    r.title = mode == EChooseMode::Open   ? QStringLiteral("Indicate what file you wish to open")
              : mode == EChooseMode::Save ? QStringLiteral("Indicate where to save the current data")
                                          : QStringLiteral("Pick a file");
    r.filters = {QStringLiteral("Halvo File (*.hvf)"), QStringLiteral("All Files (*.*)")};
    // The dialog adds this suffix itself, but any chooser may return a bare name, so the extension
    // is added again below.
    r.defaultSuffix = QStringLiteral("HVF");
    r.initialPath = initialPath;
    const QString chosen = chooser.Choose(r, owner);
    if (chosen.isEmpty()) return {};
    const std::string path = WithDefaultProjectExtension(chosen.toStdString());
    // A refused name has already been reported through `msg` and returns the same empty string as
    // a cancel.
    if (!AcceptProjectFileName(path, msg)) return {};
    return QString::fromStdString(path);
}

bool PickProjectLocation(bool topIsBack, std::string& storedPath) {
    // kWeatherFileBytes limits the chosen path to what the project's weather file field can hold.
    return terrapick::PickWeatherLocation(topIsBack, kWeatherFileBytes, storedPath);
}

}  // namespace halvo_ui
