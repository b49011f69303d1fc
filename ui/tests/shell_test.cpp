// The main frame: start-up, the two menu sets, the command table, tool bar, status bar, splash.

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <ctime>
#include <iterator>

#include "ui/documents/project_commands.h"
#include "ui/platform/recent_files.h"
#include "ui/shell/commands.h"
#include "ui/shell/splash.h"
#include "ui_fixture.h"

namespace {

using halvo_test::CProgramTest;

QString MenuBarTexts(QMenuBar* bar) {
    QStringList t;
    // Texts keep their "&" mnemonics and are joined with single spaces.
    for (QAction* a : bar->actions()) t << a->text();
    return t.join(' ');
}

class ShellTest : public CProgramTest {};

TEST_F(ShellTest, MenusFollowTheActiveProjectAndNewWorksEitherWay) {
    Start();
    EXPECT_EQ(Title(), "Halvo 99 - Halvo1");
    EXPECT_EQ(MenuBarTexts(frame->menuBar()), "&File &Edit &Simulate &View &Help");
    EXPECT_TRUE(Cmd(32811)->isEnabled());

    // Closing asks whether to save the new project; No closes it without saving.
    msg.SetNextAnswer(MsgAnswer::No);  // a new project counts as changed
    Cmd(57602)->trigger();
    EXPECT_EQ(WindowCount(), 0);
    // With no project open, Edit and Simulate leave the menu bar, and 32811 is disabled both in
    // the menu and on its tool button.
    EXPECT_EQ(MenuBarTexts(frame->menuBar()), "&File &View &Help");
    EXPECT_EQ(Title(), "Halvo 99");
    EXPECT_FALSE(Cmd(32811)->isEnabled());
    EXPECT_FALSE(frame->ToolBar()->widgetForAction(Cmd(32811))->isEnabled());
    EXPECT_TRUE(Cmd(57600)->isEnabled());

    // The shortcut reaches the frame only once it is the active window.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
    // New works with no project open and with one open, and numbering goes on from Halvo1 (Halvo2,
    // Halvo3) after the first project was closed.
    EXPECT_EQ(Title(), "Halvo 99 - Halvo2");
    EXPECT_EQ(MenuBarTexts(frame->menuBar()), "&File &Edit &Simulate &View &Help");
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Title(), "Halvo 99 - Halvo3");
    EXPECT_EQ(WindowCount(), 2);
}

// The texts as the program's resources give them: menu text (a tab before the shortcut) and
// prompt (status text, a line break, the tool tip).
struct CExpectedCommand {
    int id;
    const char* menu;
    const char* prompt;
};
// A null menu marks a command with no menu text to check; a null prompt means its status tip must
// be empty.
const CExpectedCommand kExpected[] = {
    {57600, "&New File\tCtrl+N", "Create a new document\nNew"},
    {32811, "&Open...\tCtrl+O", "Open a Halvo file\nOpens a Halvo file"},
    {57602, "&Close", "Close the active document\nClose"},
    {32810, "&Save\tCtrl+S", "Save a Halvo file\nSaves a file"},
    {32812, "Save &As...", nullptr},
    {57607, "&Print...\tCtrl+P", "Print the active document\nPrint"},
    {57609, "Print Pre&view", "Display full pages\nPrint Preview"},
    {57606, "P&rint Setup...", "Change the printer and printing options\nPrint Setup"},
    {32772, "Preferences", "Opens a dialog box to set global preferences.\nPreferences"},
    {57616, "Recent File", "Open this document"},
    {57665, "E&xit", "Quit the application\nExit"},
    {32779, "File &Wizard\tCtrl+W", "File Wizard\n File Wizard"},
    {32823, "Application", "Selects the application type to analyze\nApplication"},
    {32821, nullptr, "Choose Application\nApplication"},
    {32780, "Location", "Select the weather data file to use for analysis\nLocation"},
    {32788, nullptr, "Location Selector\nSelect your Location/Climate information"},
    {32781, "Air Handling System Information", "Edit the Air Handling System parameters\nAir Handling System Information"},
    {32778, nullptr, "Air Handling System\nAir Handling System Information"},
    {32782, "Collector Information", "Edit the Collector parameters\nCollector"},
    {32777, nullptr, "Collector Information\nCollector Information"},
    {32783, "Cost/Financial Information", "Edit the Cost/Financial Information\nEdit the Cost/Financial Information"},
    {32773, nullptr, "Cost/Financial Information\nCost/Financial Information"},
    {32828, "Client Information", "Edit the Client Information\nEdit the Client Information"},
    {32795, nullptr, "Client Information\nEnter Client Information"},
    {32829, "Dealer/Simulator Information", "Edit the Dealer Simulator Information\nEdit the Dealer Simulator Information"},
    {32785, "&Simulate", nullptr},
    {32776, nullptr, "Simulate\nRun Simulation"},
    {59392, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "&Status Bar", "Show or hide the status bar\nToggle StatusBar"},
    {32770, "Design &Guide", "Displays the Design Guide\nDesign Guide"},
    {57667, "&Help Topics", "List Help topics\nHelp Topics"},
    {57670, "\tF1", "Display help for current task or command\nHelp"},
    {57669, "\tShift+F1", "Display help for clicked on buttons, menus and windows\nHelp"},
    {57664, "&About HALVO 99...", "Display Version Information\nAbout"},
};

TEST_F(ShellTest, EveryCommandCarriesItsTextsShortcutAndPrompts) {
    Start();
    // The table and this list must be the same size, so a command added to the table needs a row
    // here.
    EXPECT_EQ(halvo_ui::CommandTable().size(), std::size(kExpected));
    for (const CExpectedCommand& e : kExpected) {
        SCOPED_TRACE(e.id);
        QAction* a = frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(e.id));
        ASSERT_NE(a, nullptr);
        const QString menu = e.menu ? QString::fromUtf8(e.menu) : QString();
        // The text before the tab is the menu text and the rest is the shortcut:
        // "&Open...\tCtrl+O" gives "&Open..." and Ctrl+O. A leading tab ("\tF1") checks only the
        // shortcut, and a missing tab means no shortcut.
        const qsizetype tab = menu.indexOf('\t');
        if (e.menu && tab != 0) {
            EXPECT_EQ(a->text(), tab < 0 ? menu : menu.left(tab));
        }
        EXPECT_EQ(a->shortcut(), QKeySequence(tab < 0 ? QString() : menu.mid(tab + 1)));
        const QString prompt = e.prompt ? QString::fromUtf8(e.prompt) : QString();
        // "Save a Halvo file\nSaves a file" gives that status tip and the tool tip "Saves a file".
        // A prompt without a line break checks only the status tip.
        const qsizetype nl = prompt.indexOf('\n');
        EXPECT_EQ(a->statusTip(), nl < 0 ? prompt : prompt.left(nl));
        if (nl >= 0) {
            EXPECT_EQ(a->toolTip(), prompt.mid(nl + 1));
        }
    }
}

// Ids in menu order, 0 for a separator; the recent entries sit behind their placeholder.
void ExpectMenu(QMenu* menu, std::initializer_list<int> ids) {
    ASSERT_NE(menu, nullptr);
    SCOPED_TRACE(menu->objectName().toStdString());
    QStringList got, want;
    for (QAction* a : menu->actions())
        if (!a->objectName().startsWith("recentFile")) got << (a->isSeparator() ? "-" : a->objectName());
    for (int id : ids) want << (id == 0 ? QString("-") : QStringLiteral("cmd%1").arg(id));
    EXPECT_EQ(got, want);
}

TEST_F(ShellTest, MenusAndToolBarHoldTheCommandsInOrder) {
    Start();
    ExpectMenu(frame->findChild<QMenu*>("menuFile129"),
               {32779, 32811, 57602, 0, 32810, 32812, 0, 57607, 57609, 57606, 0, 32772, 0, 57616, 0, 57665});
    ExpectMenu(frame->findChild<QMenu*>("menuEdit"), {32823, 32780, 32781, 32782, 32783, 0, 32828, 32829});
    ExpectMenu(frame->findChild<QMenu*>("menuView"), {59392, 59393});
    ExpectMenu(frame->findChild<QMenu*>("menuHelp129"), {32770, 57667, 0, 57664});
    ExpectMenu(frame->findChild<QMenu*>("menuFile128"), {57600, 32811, 0, 57606, 0, 57616, 0, 57665});
    ExpectMenu(frame->findChild<QMenu*>("menuHelp128"), {57667, 0, 57664});
    // The third menu bar entry is command 32785 itself rather than a submenu.
    EXPECT_EQ(frame->menuBar()->actions().at(2), Cmd(32785));

    QStringList bar;
    // mid(3) drops the "cmd" prefix of the object name, leaving the id.
    for (QAction* a : frame->ToolBar()->actions()) bar << (a->isSeparator() ? "-" : a->objectName().mid(3));
    EXPECT_EQ(bar.join(' '), "32779 32811 32810 57607 - 32821 32795 32788 32777 32778 32773 - 32776 - 32770 57667");
    EXPECT_FALSE(frame->ToolBar()->isMovable());
    EXPECT_EQ(frame->ToolBar()->iconSize(), QSize(27, 28));
    for (QAction* a : frame->ToolBar()->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }

    // With a project window open, every command of the menus and the tool bar can be chosen.
    for (int id : {32779, 32823, 32821, 32811, 57602, 32810, 32812, 57607, 57609, 32772, 32782, 32777, 32781, 32778,
                   32828, 32795, 32829, 32785, 32776, 32780, 32788, 57606, 57665, 32770, 57667, 57664, 32783, 32773})
        EXPECT_TRUE(Cmd(id)->isEnabled()) << id;

    // Toolbar and Status Bar are checked while shown.
    Cmd(59392)->trigger();
    EXPECT_TRUE(frame->ToolBar()->isHidden());
    EXPECT_FALSE(Cmd(59392)->isChecked());
    Cmd(59393)->trigger();
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(Cmd(59393)->isChecked());
}

TEST_F(ShellTest, CommandsOnAProjectGoToTheProjectWindowAndTheProgramKeepsItsOwn) {
    // The frame keeps New, Open, the recent files, Exit, Print Setup, help, About and the View
    // toggles; every other command a user can choose has a row of the project window.
    const int programs[] = {57600, 32811, 57616, 57665, 57606, 59392, 59393, 32770, 57667, 57670, 57669, 57664};
    for (const halvo_ui::CCommand& c : halvo_ui::CommandTable()) {
        SCOPED_TRACE(c.id);
        // A command belongs either to the frame list or to the project window's rows, never both.
        const bool program = std::find(std::begin(programs), std::end(programs), c.id) != std::end(programs);
        const bool row = halvo_ui::CProjectCommands::Find(c.id) != nullptr;
        EXPECT_FALSE(program && row);
        // Commands scoped Later may as yet have neither.
        if (c.scope != halvo_ui::EScope::Later) {
            EXPECT_TRUE(program || row);
        }
    }
}

TEST_F(ShellTest, ToolButtonPromptInTheMessagePaneAndIdleTextOtherwise) {
    Start();
    auto* idle = frame->statusBar()->findChild<QLabel*>("messagePane");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), "For Help, press F1");
    EXPECT_TRUE(idle->isVisible());
    QWidget* save = frame->ToolBar()->widgetForAction(Cmd(32810));
    EXPECT_EQ(save->toolTip(), "Saves a file");
    // Entering the tool button shows its status tip in the bar and hides the idle label. Leaving
    // clears the message and brings the idle text back.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), save->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(save, &enter);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Save a Halvo file");
    EXPECT_FALSE(idle->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(save, &leave);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
    EXPECT_TRUE(idle->isVisible());
}

QString Format(const char* f, std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char s[64];
    // strftime's returned length sizes the string, so a result that overflows the 64-byte buffer
    // gives an empty string.
    return QString::fromLocal8Bit(s, qsizetype(std::strftime(s, sizeof s, f, &tm)));
}

TEST_F(ShellTest, DateTimeAndLockPanesFollowTheClockAndTheKeyboard) {
    Start();
    auto pane = [this](const char* name) { return frame->statusBar()->findChild<QLabel*>(name)->text(); };
    // Before the first update, the panes show their placeholder words.
    EXPECT_EQ(pane("id103"), "Date");
    EXPECT_EQ(pane("id105"), "Time");
    EXPECT_EQ(frame->PaneTimer()->interval(), 1000);
    EXPECT_TRUE(frame->PaneTimer()->isActive());
    lockKeys.state.caps = true;
    lockKeys.state.scroll = true;
    // Called directly instead of waiting for the 1000 ms timer, so the panes reflect clock.now and
    // lockKeys.state at once.
    frame->UpdatePanes();
    EXPECT_EQ(pane("id103"), Format("%x", clock.now));
    EXPECT_EQ(pane("id105"), Format("%X", clock.now));
    EXPECT_EQ(pane("id59137"), "CAP");
    // Num Lock was left unset, so its pane is empty.
    EXPECT_EQ(pane("id59138"), "");
    EXPECT_EQ(pane("id59139"), "SCRL");
    const QString before = pane("id105");
    clock.now += 1;
    lockKeys.state = {};
    frame->UpdatePanes();
    // One second on, %X changes, because the time pane shows seconds.
    EXPECT_NE(pane("id105"), before);
    EXPECT_EQ(pane("id105"), Format("%X", clock.now));
    EXPECT_EQ(pane("id59137"), "");
    EXPECT_EQ(pane("id120"), " SI ");
}

TEST_F(ShellTest, SplashShowsUnlessToldAndGoesAfterItsTime) {
    Start({"--no-splash"}, true);
    EXPECT_EQ(frame->Splash(), nullptr);
    // The first frame is destroyed before the second Start builds a new one.
    frame.reset();
    Start({}, true);
    QPointer<halvo_ui::CSplash> splash = frame->Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(480, 300));
    // The QPointer becomes null once the splash deletes itself, which must happen within 3 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 3000));
}

TEST_F(ShellTest, AKeyPressDuringTheSplashOnlyClosesIt) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QPointer<halvo_ui::CSplash> splash = new halvo_ui::CSplash(QPixmap(48, 30), &window);
    // The first key only closes the splash and never reaches the edit; qWait(0) lets the close
    // take effect before the next key.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "");
    QTest::qWait(0);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->text(), "y");
    // A mouse button anywhere does the same.
    splash = new halvo_ui::CSplash(QPixmap(48, 30), &window);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

TEST_F(ShellTest, CommandLineOptions) {
    const auto version = halvo_ui::ParseCommandLine({"halvo", "--version"});
    EXPECT_TRUE(version.done);
    EXPECT_TRUE(version.output.startsWith("halvo "));
    const QString help = halvo_ui::ParseCommandLine({"halvo", "--help"}).output;
    EXPECT_TRUE(help.contains("--no-splash"));
    EXPECT_FALSE(help.contains("<executable_name>")) << help.toStdString();
    const auto wrong = halvo_ui::ParseCommandLine({"halvo", "--colour"});
    // An unknown option ends with exit code 2.
    EXPECT_EQ(wrong.exitCode, 2);
    const auto files = halvo_ui::ParseCommandLine({"halvo", "--no-splash", "a.hvf", "b.hvf"});
    EXPECT_FALSE(files.done);
    EXPECT_FALSE(files.splash);
    // File arguments are kept in order, and --no-splash turns the splash off.
    EXPECT_EQ(files.files, QStringList({"a.hvf", "b.hvf"}));
}

}  // namespace
