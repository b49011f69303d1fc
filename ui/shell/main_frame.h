#pragma once
// The main window: the project windows in an MDI area, the two menu sets (no project / a project
// window active), the tool bar, the status bar with its panes, and the program's own commands.
// A command that acts on a project goes to the active project window (CProjectCommands).

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>
#include <memory>

#include "ui/platform/services.h"
#include "ui/shell/splash.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/messenger.h"

class QLabel;
class QMimeData;
class QMdiArea;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;

namespace halvo_ui {

class CChildFrame;
class CDocumentManager;
class CProjectCommands;
using qtcommon::CHelpViewer;
using qtcommon::CQtMessenger;
class CRecentFiles;
class CSplash;

class CMainFrame final : public QMainWindow {
    Q_OBJECT
public:
    // Null services take the platform's own; `services.splash` is ignored here (see ShowSplash).
    explicit CMainFrame(const CServices& services);
    ~CMainFrame() override;

    QAction* Command(int id) const { return m_commands.value(id); }
    CDocumentManager& Documents() { return *m_documents; }
    CProjectCommands& ProjectCommands() { return *m_projectCommands; }
    QMdiArea* MdiArea() const { return m_area; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CMessenger& Messenger() { return *m_msg; }
    CRecentFiles& RecentFiles() { return *m_recent; }
    CSplash* Splash() const { return m_splash; }

    // Files named on the command line: each through the open route; with none, or with none that
    // could be read, one new project window.
    void OpenStartFiles(const QStringList& files);
    // The splash window, unless bitmap 115 cannot be drawn.
    void ShowSplash();

    // The project window's RefreshViews, for callers that hold the main window (the shell hears
    // of it like of any other refresh).
    void RefreshViews(CChildFrame* frame);
    // Date, time and lock-key panes (the 1000 ms timer).
    void UpdatePanes();
    QTimer* PaneTimer() const { return m_paneTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCommands();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateShell();  // menu set, enabled commands, title and modified mark, units pane
    void UpdateRecentEntries();
    void OnCommand(int id);
    QPrinter& Printer();  // made on first use: finding the printers takes a while
    void ShowHelpFile(const QString& relative, const QString& anchor);
    QString HelpAnchor() const;
    static QStringList LocalProjectFiles(const QMimeData* data);

    // Services, with the platform's own where none was given.
    std::unique_ptr<CQtMessenger> m_ownMessenger;
    std::unique_ptr<CFileChooser> m_ownChooser;
    std::unique_ptr<CClock> m_ownClock;
    std::unique_ptr<CLockKeys> m_ownLockKeys;
    std::unique_ptr<CPrintDialogs> m_ownPrintDialogs;
    CMessenger* m_msg;
    CFileChooser* m_chooser;
    CClock* m_clock;
    CLockKeys* m_lockKeys;
    CPrintDialogs* m_printDialogs;

    std::unique_ptr<CRecentFiles> m_recent;
    std::unique_ptr<QPrinter> m_printer;
    QMdiArea* m_area;
    CDocumentManager* m_documents;
    CProjectCommands* m_projectCommands;
    QMap<int, QAction*> m_commands;
    QList<QAction*> m_recentEntries;
    QList<QMenu*> m_noProjectMenus;
    QList<QAction*> m_projectBar;  // menus and the Simulate command, in order
    bool m_projectMenusShown = false;
    bool m_menusBuilt = false;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_idle = nullptr;
    QLabel* m_lockPanes[3] = {};
    QLabel* m_units = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_time = nullptr;
    QTimer* m_paneTimer = nullptr;
    QPointer<CSplash> m_splash;
    QPointer<CHelpViewer> m_help;
    // The wizard's wall selections, from one run of it to the next (not saved).
    std::array<bool, 4> m_wizardSelections = {true, false, false, false};
};

}  // namespace halvo_ui
