#pragma once
// The commands that act on a project, run on the project window they were given: one row per
// command id (its handler and what follows an edit), one context per run, and one helper that ends
// every edit. The main frame only forwards these ids; a new editing command is a new row.

#include <QObject>

#include <array>
#include <functional>
#include <string>

class CHalvo98Doc;
class CMessenger;
class QPrinter;
class QWidget;

namespace halvo_ui {

class CChildFrame;
class CClock;
class CDocumentManager;
class CPrintDialogs;
class CRunProgressDialog;
class CProjectCommands;

// What every project command may use besides its window.
struct CCommandServices {
    CMessenger* messenger = nullptr;
    // The location picker: true with the stored path of the chosen weather file.
    std::function<bool(bool topIsBack, std::string& storedPath)> pickLocation;
    std::function<QPrinter&()> printer;  // the program's printer, made on first use
    CPrintDialogs* printDialogs = nullptr;  // the print and preview dialogs
    CClock* clock = nullptr;                // today's date on the printed pages
    QWidget* parent = nullptr;           // owner of the command's dialogs
    CDocumentManager* documents = nullptr;
    // The wizard's wall selections, kept from one run to the next for the program's life.
    std::array<bool, 4>* wizardSelections = nullptr;
};

// One run of one command.
struct CCommandContext {
    CChildFrame& window;
    CHalvo98Doc& doc;  // the window's project
    const CCommandServices& services;
    CProjectCommands& commands;
};

// What follows an edit that was made (the handler returned true), in this order.
enum EAfterEdit : unsigned {
    kAfterNothing = 0,
    kInvalidate = 1,  // the results no longer match the inputs
    kModified = 2,    // the project has unsaved changes
    kRefresh = 4,     // the window's pages and the units pane are redrawn
};

struct CProjectCommand {
    int id;
    // False when nothing was changed (cancelled, refused): then nothing follows.
    bool (*run)(CCommandContext& context);
    unsigned after;  // EAfterEdit flags
};

class CProjectCommands final : public QObject {
    Q_OBJECT
public:
    explicit CProjectCommands(CCommandServices services, QObject* parent = nullptr);

    static const CProjectCommand* Find(int id);
    // Runs command `id` on `window`'s project. Nothing runs while a simulation is in progress.
    // False when `id` is no project command, the command was refused or it changed nothing.
    bool Run(int id, CChildFrame& window);

    // The one end of every edit: invalidates, marks modified and refreshes as `after` asks; the
    // window's modified mark follows in every case.
    static void EndEdit(CCommandContext& context, unsigned after);

signals:
    // A run got past its checks and shows its progress window (gone when the run returns).
    void runProgressShown(CRunProgressDialog* dialog);

private:
    CCommandServices m_services;
};

}  // namespace halvo_ui
