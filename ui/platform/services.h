#pragma once
// What the desktop program asks of its surroundings, behind small interfaces so the suites can
// stand in for the file dialog, the clock, the keyboard's lock lights and the settings file.

#include <QString>
#include <QStringList>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

class CMessenger;
class QPrinter;
class QWidget;

namespace halvo_ui {

// The design program's name: the settings store's application key and the main window's title.
inline const QString kApplicationName = QStringLiteral("Halvo 99");

// The project file chooser's three modes.
enum class EChooseMode { Open = 0, Save = 1, Pick = 2 };

// One question to the file dialog: title, filters (the first selected), default suffix, start.
struct CFileRequest {
    EChooseMode mode = EChooseMode::Open;
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString initialPath;  // a folder, or a folder and a name or pattern
};

class CFileChooser {
public:
    virtual ~CFileChooser() = default;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString Choose(const CFileRequest& request, QWidget* owner) = 0;
};

class CClock {
public:
    virtual ~CClock() = default;
    virtual std::time_t Now() = 0;
};

struct CLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

class CLockKeys {
public:
    virtual ~CLockKeys() = default;
    // False when the platform cannot tell (the panes stay empty).
    virtual bool Read(CLockState& state) = 0;
};

class CPrintDialogs {
public:
    virtual ~CPrintDialogs() = default;
    virtual void PageSetup(QPrinter& printer, QWidget* owner) = 0;
    // The print dialog over pages 1..pageCount; true to print (the chosen range is the printer's
    // fromPage/toPage, both 0 for all pages).
    virtual bool Print(QPrinter& printer, int pageCount, QWidget* owner) = 0;
    // The preview dialog (object name "printPreview"), which calls `paint` whenever it needs the
    // pages.
    virtual void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint, QWidget* owner) = 0;
};

// Everything the main frame is given from outside. Null members take the platform's own.
struct CServices {
    CMessenger* messenger = nullptr;
    CFileChooser* chooser = nullptr;
    CClock* clock = nullptr;
    CLockKeys* lockKeys = nullptr;
    CPrintDialogs* printDialogs = nullptr;
    bool splash = true;
    QString settingsFile;  // empty: the user's settings store ("Orvathane", "Halvo 99")
    // The location picker: given the project's stored weather path (its city shown selected), true
    // with the stored path of the chosen weather file. Empty: the picker library's own
    // (PickProjectLocation).
    std::function<bool(bool topIsBack, std::string& storedPath)> pickLocation;
};

// The picker library's choice of a weather file (terrapick::PickWeatherLocation), limited to what
// the project's weather file field holds; `storedPath` comes in as the project's current file.
bool PickProjectLocation(bool topIsBack, std::string& storedPath);

// The platform's own implementations.
std::unique_ptr<CFileChooser> MakeDialogFileChooser();
std::unique_ptr<CClock> MakeSystemClock();
std::unique_ptr<CLockKeys> MakeX11LockKeys();  // reads nothing unless the platform is X11
std::unique_ptr<CPrintDialogs> MakePrintDialogs();

// The project file chooser (Open, Save As): asks `chooser`, adds the default extension to a name
// typed without one and refuses a name whose last extension is not "hvf" (with the message).
// Returns the chosen path or an empty string.
QString ChooseProjectFile(EChooseMode mode, const QString& initialPath, QWidget* owner,
                          CFileChooser& chooser, CMessenger& msg);

}  // namespace halvo_ui
