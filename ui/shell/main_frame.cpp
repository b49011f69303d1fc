/*
 * Builds and runs the main window. The constructor resolves each service, falling back to one it
 * owns. It then makes the MDI area, the document manager and the project commands before the
 * actions, menus, tool bar and status bar that use them. Every command action funnels into
 * OnCommand, which hands project commands to CProjectCommands for the active window and handles
 * the rest itself. UpdateShell runs whenever the frames change or a window is activated; it swaps
 * the two menu sets and enables rows by scope. UpdateRecentEntries follows each step that may
 * change the recent list.
 */
#include "ui/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <ctime>
#include <functional>

#include "project/doc.h"
#include "ui/documents/child_frame.h"
#include "ui/documents/document_manager.h"
#include "qtcommon/about.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/messenger.h"
#include "qtcommon/program.h"
#include "ui/documents/project_commands.h"
#include "ui/platform/pictures.h"
#include "ui/platform/recent_files.h"
#include "ui/shell/commands.h"
#include "ui/shell/splash.h"

namespace halvo_ui {

using qtcommon::ProgramFile;

namespace {

// Shown in the status bar's stretching message pane.
const QString kIdleText = QStringLiteral("For Help, press F1");
// Both paths are relative to the program's folder; ShowHelpFile resolves them with ProgramFile.
const QString kHelpContents = QStringLiteral("help/index.html");
const QString kDesignGuide = QStringLiteral("Halvo Design Guide.html");
const QString kHelpTitle = QStringLiteral("Halvo 99 Help");

// Formats `t` in local time; strftime returns 0 when the text does not fit 128 bytes, which yields
// an empty string. The bytes are decoded with the local 8-bit encoding, as strftime writes them in
// the locale's.
QString Strftime(const char* format, std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return QString::fromLocal8Bit(text, qsizetype(n));
}

// The About box (dialog 100): the program picture (bitmap 115) and "OK".
void ShowAbout(QWidget* parent) { qtcommon::ShowAbout({"About Halvo 99", SplashPicture(), "id115", {}}, parent); }

}  // namespace

// For each null service, an owned default is made first and the plain pointer then points at it.
// The rest of the class uses only the m_ pointers, whichever object they point at.
CMainFrame::CMainFrame(const CServices& services) {
    setObjectName("mainFrame");
    setWindowIcon(ProgramIcon());
    if (!services.messenger) m_ownMessenger = std::make_unique<CQtMessenger>(this);
    if (!services.chooser) m_ownChooser = MakeDialogFileChooser();
    if (!services.clock) m_ownClock = MakeSystemClock();
    if (!services.lockKeys) m_ownLockKeys = MakeX11LockKeys();
    if (!services.printDialogs) m_ownPrintDialogs = MakePrintDialogs();
    m_msg = services.messenger ? services.messenger : m_ownMessenger.get();
    m_chooser = services.chooser ? services.chooser : m_ownChooser.get();
    m_clock = services.clock ? services.clock : m_ownClock.get();
    m_lockKeys = services.lockKeys ? services.lockKeys : m_ownLockKeys.get();
    m_printDialogs = services.printDialogs ? services.printDialogs : m_ownPrintDialogs.get();
    // The recent list is read from and kept in `services.settingsFile`.
    m_recent = std::make_unique<CRecentFiles>(services.settingsFile);

    m_area = new QMdiArea(this);
    m_area->setObjectName("mdiArea");
    m_area->setViewMode(QMdiArea::SubWindowView);
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(m_area);
    // The manager holds references to the resolved services, so these must outlive it; the
    // destructor deletes the area for that reason.
    m_documents = new CDocumentManager(*m_area, *m_msg, *m_chooser, *m_recent, this);
    connect(m_documents, &CDocumentManager::framesChanged, this, &CMainFrame::UpdateShell);
    connect(m_area, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateShell);
    CCommandServices commands;
    commands.messenger = m_msg;
    commands.pickLocation = services.pickLocation ? services.pickLocation
                                                  : std::function<bool(bool, std::string&)>(PickProjectLocation);
    // Hands out the printer through Printer(), so a QPrinter is made only when a command first
    // needs one.
    commands.printer = [this]() -> QPrinter& { return Printer(); };
    commands.printDialogs = m_printDialogs;
    commands.clock = m_clock;
    commands.parent = this;
    commands.documents = m_documents;
    commands.wizardSelections = &m_wizardSelections;
    m_projectCommands = new CProjectCommands(std::move(commands), this);

    // Order matters: menus and the tool bar read the actions made by BuildCommands. The first
    // UpdateShell, with m_menusBuilt false, puts a menu set on the bar.
    BuildCommands();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    UpdateRecentEntries();
    UpdateShell();
    setAcceptDrops(true);
    // Application-wide, so eventFilter also sees key presses in modal dialogs that the frame does
    // not own.
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // Removed first, so no event reaches the frame while its members are being destroyed.
    qApp->removeEventFilter(this);
    // The project windows go first, while the services and the recent list they use still exist,
    // and without telling the shell about each window that goes.
    disconnect(m_area, nullptr, this, nullptr);
    disconnect(m_documents, nullptr, this, nullptr);
    delete m_area;
}

void CMainFrame::BuildCommands() {
    for (const CCommand& c : CommandTable()) {
        QAction* a = MakeCommandAction(c, this);
        m_commands.insert(c.id, a);
        const int id = c.id;
        // The id is captured by value, so each action reports its own row.
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    // Shortcuts work while their action sits on a visible widget of the window; the menu set that
    // holds them may be hidden (New is in the no-project menus only), and F1 and Shift+F1 have no
    // menu item at all. The frame carries them all.
    for (const CCommand& c : CommandTable())
        if (!m_commands[c.id]->shortcut().isEmpty()) addAction(m_commands[c.id]);
    // BuildToolBar and BuildStatusBar check these and connect them to the bars they show.
    m_commands[kCmdViewToolbar]->setCheckable(true);
    m_commands[kCmdViewStatusBar]->setCheckable(true);
    // The Recent File row stands in for an empty list; UpdateShell skips it, so it stays disabled
    // and only UpdateRecentEntries shows or hides it.
    m_commands[kCmdRecentFile]->setEnabled(false);
    // All kMaxFiles entries are made up front and hidden or relabelled as the list changes; entry
    // `i` opens whatever file is at index `i` when triggered.
    for (int i = 0; i < CRecentFiles::kMaxFiles; ++i) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        entry->setStatusTip("Open this document");
        connect(entry, &QAction::triggered, this, [this, i] {
            // A copy: the open may take the entry out of the list.
            if (i < m_recent->Files().size()) {
                const QString path = m_recent->Files()[i];
                m_documents->OpenByRoute(path, CDocumentManager::ERoute::Recent);
            }
            // The open may have moved, added or dropped files in the list.
            UpdateRecentEntries();
        });
        m_recentEntries.push_back(entry);
    }
}

void CMainFrame::BuildMenus() {
    // 0 becomes a separator, and the Recent File id expands into its placeholder followed by every
    // entry. Both menu sets hold the same action objects, so state set on one shows in both.
    auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == kCmdRecentFile) {
                menu->addAction(m_commands[id]);
                menu->addActions(m_recentEntries);
            } else {
                menu->addAction(m_commands[id]);
            }
        }
    };
    auto menu = [this](const char* title, const char* name) {
        auto* m = new QMenu(QString::fromUtf8(title), this);
        m->setObjectName(name);
        return m;
    };
    // The set shown with no project window; File and Help differ from the project set's.
    QMenu* file128 = menu("&File", "menuFile128");
    add(file128, {kCmdFileNew, kCmdFileOpen, 0, kCmdFilePrintSetup, 0, kCmdRecentFile, 0, kCmdExit});
    QMenu* view = menu("&View", "menuView");
    add(view, {kCmdViewToolbar, kCmdViewStatusBar});
    QMenu* help128 = menu("&Help", "menuHelp128");
    add(help128, {kCmdHelpTopics, 0, kCmdAbout});
    m_noProjectMenus = {file128, view, help128};

    QMenu* file129 = menu("&File", "menuFile129");
    add(file129, {kCmdWizard, kCmdFileOpen, kCmdFileClose, 0, kCmdFileSave, kCmdFileSaveAs, 0, kCmdFilePrint,
                  kCmdFilePrintPreview, kCmdFilePrintSetup, 0, kCmdPreferences, 0, kCmdRecentFile, 0, kCmdExit});
    QMenu* edit = menu("&Edit", "menuEdit");
    add(edit, {kCmdApplication, kCmdLocation, kCmdAirHandling, kCmdCollector, kCmdCost, 0, kCmdClient, kCmdDealer});
    QMenu* help129 = menu("&Help", "menuHelp129");
    add(help129, {kCmdDesignGuide, kCmdHelpTopics, 0, kCmdAbout});
    // Simulate sits directly on the menu bar between Edit and View, as an action rather than a
    // menu.
    m_projectBar = {file129->menuAction(), edit->menuAction(), m_commands[kCmdSimulate], view->menuAction(),
                    help129->menuAction()};
}

void CMainFrame::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("id59392");
    m_toolBar->setWindowTitle("Toolbar");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(kToolButtonWidth, kToolButtonHeight));
    // The View menu's Toolbar command is the only way to hide the bar.
    m_toolBar->toggleViewAction()->setVisible(false);
    for (int id : ToolBarLayout()) {
        if (id == 0) m_toolBar->addSeparator();
        else m_toolBar->addAction(m_commands[id]);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    QAction* toggle = m_commands[kCmdViewToolbar];
    toggle->setChecked(true);
    // The two connections keep the check mark and the bar in step in both directions.
    connect(toggle, &QAction::toggled, m_toolBar, &QWidget::setVisible);
    connect(m_toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
    // No context menu offering to hide bars: the View menu does that.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("id59393");
    m_idle = new QLabel(kIdleText, bar);
    m_idle->setObjectName("messagePane");
    bar->addWidget(m_idle, 1);
    const QFontMetrics fm(bar->font());
    // Indicator panes read as panes even while empty (the style draws no frame of its own).
    auto framed = [](QLabel* pane) {
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        return pane;
    };
    const char* lockTexts[3] = {"CAP", "NUM", "SCRL"};
    const int lockIds[3] = {59137, 59138, 59139};
    for (int i = 0; i < 3; ++i) {
        m_lockPanes[i] = framed(new QLabel(bar));
        m_lockPanes[i]->setObjectName(QStringLiteral("id%1").arg(lockIds[i]));
        // Fixed at the width of the longest text plus 8 px, so a pane does not change size as its
        // text appears and disappears.
        m_lockPanes[i]->setFixedWidth(fm.horizontalAdvance(lockTexts[i]) + 8);
        bar->addPermanentWidget(m_lockPanes[i]);
    }
    m_units = framed(new QLabel(bar));
    m_units->setObjectName("id120");
    // Sized for " SI "; UpdateShell also writes " IP " or " N/A" into the same fixed width.
    m_units->setFixedWidth(fm.horizontalAdvance(" SI ") + 8);
    bar->addPermanentWidget(m_units);
    m_date = framed(new QLabel("Date", bar));
    m_date->setObjectName("id103");
    bar->addPermanentWidget(m_date);
    m_time = framed(new QLabel("Time", bar));
    m_time->setObjectName("id105");
    bar->addPermanentWidget(m_time);
    QAction* toggle = m_commands[kCmdViewStatusBar];
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    m_paneTimer = new QTimer(this);
    m_paneTimer->setObjectName("paneTimer");
    connect(m_paneTimer, &QTimer::timeout, this, &CMainFrame::UpdatePanes);
    // The first update comes after one second; until then the panes read "Date" and "Time".
    m_paneTimer->start(1000);
}

void CMainFrame::UpdatePanes() {
    const QFontMetrics fm(statusBar()->font());
    const std::time_t now = m_clock->Now();
    // %x and %X give the locale's date and time. The minimum width only ever grows with the text.
    for (auto [label, format] : {std::pair{m_date, "%x"}, std::pair{m_time, "%X"}}) {
        const QString text = Strftime(format, now);
        label->setText(text);
        label->setMinimumWidth(fm.horizontalAdvance(text) + 10);
    }
    CLockState lock;
    // When the key state cannot be read, all three panes go blank.
    const bool known = m_lockKeys->Read(lock);
    m_lockPanes[0]->setText(known && lock.caps ? "CAP" : "");
    m_lockPanes[1]->setText(known && lock.num ? "NUM" : "");
    m_lockPanes[2]->setText(known && lock.scroll ? "SCRL" : "");
}

void CMainFrame::UpdateShell() {
    CChildFrame* active = m_documents->Active();
    const bool project = active != nullptr;
    // The bar is rebuilt only on the first call or when the set must change, not on every
    // activation.
    if (!m_menusBuilt || project != m_projectMenusShown) {
        // QMenuBar::clear keeps the menus' own actions and the maximised window's buttons.
        menuBar()->clear();
        if (project) {
            menuBar()->addActions(m_projectBar);
        } else {
            for (QMenu* m : m_noProjectMenus) menuBar()->addMenu(m);
        }
        m_projectMenusShown = project;
        m_menusBuilt = true;
    }
    for (const CCommand& c : CommandTable()) {
        if (c.id == kCmdRecentFile) continue;
        // Later rows are never enabled; Project rows only while a project window is active.
        m_commands[c.id]->setEnabled(c.scope == EScope::Frame || (c.scope == EScope::Project && project));
    }
    // "[*]" marks where Qt shows the modified mark that setWindowModified turns on.
    setWindowTitle(project ? kApplicationName + " - " + active->Title() + "[*]" : kApplicationName);
    setWindowModified(project && active->Doc().IsModified());
    // With no project window the pane keeps what the last one showed.
    if (project && m_units) {
        const int units = active->Doc().unitsFlag;
        // A flag of 1 shows SI, 0 shows IP, and any other value shows N/A.
        m_units->setText(units == 1 ? " SI " : units == 0 ? " IP " : " N/A");
    }
}

void CMainFrame::UpdateRecentEntries() {
    const QStringList& files = m_recent->Files();
    // The placeholder is shown only while the list is empty.
    m_commands[kCmdRecentFile]->setVisible(files.isEmpty());
    for (int i = 0; i < m_recentEntries.size(); ++i) {
        QAction* entry = m_recentEntries[i];
        entry->setVisible(i < files.size());
        if (i < files.size()) {
            QString shown = files[i];
            // Doubling `&` shows it literally, and the "&n" prefix makes the digit the mnemonic:
            // the third file "/a&b.hvf" reads "&3 /a&&b.hvf".
            shown.replace('&', "&&");
            entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        }
    }
}

void CMainFrame::OpenStartFiles(const QStringList& files) {
    bool opened = false;
    for (const QString& f : files)
        opened = m_documents->OpenByRoute(f, CDocumentManager::ERoute::CommandLine) != nullptr || opened;
    // Without a window Open would stay disabled: leave one new project to work from.
    if (!opened) m_documents->NewProject();
    UpdateRecentEntries();
}

void CMainFrame::ShowSplash() {
    // At most one splash at a time, and none when the picture cannot be loaded.
    if (m_splash) return;
    const QPixmap picture = SplashPicture();
    if (picture.isNull()) return;
    m_splash = new CSplash(picture, this);
}

QPrinter& CMainFrame::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void CMainFrame::RefreshViews(CChildFrame* frame) {
    if (frame) frame->RefreshViews();
}

void CMainFrame::OnCommand(int id) {
    // The project a command works on is the one active when it starts.
    CChildFrame* frame = m_documents->Active();
    // With no active window a project command does nothing.
    if (CProjectCommands::Find(id)) {
        if (frame) m_projectCommands->Run(id, *frame);
        return;
    }
    switch (id) {
    case kCmdFileNew: m_documents->NewProject(); break;
    case kCmdFileOpen:
        // Open works through the active window; with none it does nothing.
        if (frame) m_documents->Open(*frame);
        break;
    case kCmdFilePrintSetup: m_printDialogs->PageSetup(Printer(), this); break;
    case kCmdExit: close(); break;
    case kCmdDesignGuide: ShowHelpFile(kDesignGuide, {}); break;
    case kCmdHelpTopics: ShowHelpFile(kHelpContents, {}); break;
    case kCmdHelp: ShowHelpFile(kHelpContents, HelpAnchor()); break;
    case kCmdContextHelp: QWhatsThis::enterWhatsThisMode(); break;
    case kCmdAbout: ShowAbout(this); break;
    default: break;  // toggles are wired directly; the others stay disabled until their dialogs exist
    }
    // Any command may have opened or saved a file and changed the recent list.
    UpdateRecentEntries();
}

QString CMainFrame::HelpAnchor() const {
    // A dialog of several pages names the anchor of the page it shows.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const QString anchor = modal->property("helpAnchor").toString();
        // Without a `helpAnchor` property, the dialog's object name is the anchor.
        return anchor.isEmpty() ? modal->objectName() : anchor;
    }
    // The active window's current page names the anchor; with neither a dialog nor a window, the
    // help opens with no anchor.
    if (CChildFrame* f = m_documents->Active()) return f->View()->CurrentPageName();
    return {};
}

void CMainFrame::ShowHelpFile(const QString& relative, const QString& anchor) {
    CHelpViewer* viewer = m_help;
    // A modal dialog blocks every other window: the viewer then belongs to the dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A viewer already opened from this dialog is reused. Otherwise a new one is parented to
        // the dialog, and it goes with the dialog; m_help stays unchanged.
        viewer = modal->findChild<CHelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
        if (!viewer) viewer = new CHelpViewer(kHelpTitle, kProgramCaption, modal);
    } else if (!viewer) {
        viewer = m_help = new CHelpViewer(kHelpTitle, kProgramCaption, this);
    }
    viewer->ShowFile(ProgramFile(relative), anchor, *m_msg);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // F1 inside a modal dialog: the frame's shortcut cannot fire there.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() != nullptr) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F1 is handled here; returning true keeps the dialog from seeing the key.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            ShowHelpFile(kHelpContents, HelpAnchor());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing is refused while the manager is busy or when CloseAll reports false, and the window
    // stays open.
    if (m_documents->Busy() || !m_documents->CloseAll()) {
        event->ignore();
        return;
    }
    // The shared help viewer is closed before the window accepts the close.
    if (m_help) m_help->close();
    event->accept();
}

QStringList CMainFrame::LocalProjectFiles(const QMimeData* data) {
    QStringList files;
    // Any local file counts, whatever its extension; URLs that are not local files are dropped.
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    return files;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag carrying no local file is not accepted, so the drop is refused.
    if (!LocalProjectFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = LocalProjectFiles(event->mimeData());
    // While the manager is busy, the drop is ignored and not accepted.
    if (files.isEmpty() || m_documents->Busy()) return;
    event->acceptProposedAction();
    for (const QString& f : files) m_documents->OpenByRoute(f, CDocumentManager::ERoute::Drop);
    UpdateRecentEntries();
}

}  // namespace halvo_ui
