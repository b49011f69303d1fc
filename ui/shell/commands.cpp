/*
 * Holds the frame's commands as one static table built on first use. It looks rows up by id with a
 * linear search and turns a row into a QAction. MakeCommandAction splits the menu text at its tab
 * into label and shortcut, and the prompt at its line break into status text and tool tip. Only
 * ids in ToolBarLayout get an icon. The table and the layout live until the program ends, so
 * pointers and references into them stay valid.
 */
#include "ui/shell/commands.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>

#include "ui/platform/pictures.h"

namespace halvo_ui {

// Rows keep their order; only the two help rows set `keys`, and the rest default to null. Rows
// with null menu text are the tool bar twins and the keyboard-only help commands.
const std::vector<CCommand>& CommandTable() {
    static const std::vector<CCommand> table = {
        {kCmdFileNew, "&New File\tCtrl+N", "Create a new document\nNew", EScope::Frame},
        {kCmdFileOpen, "&Open...\tCtrl+O", "Open a Halvo file\nOpens a Halvo file", EScope::Project},
        {kCmdFileClose, "&Close", "Close the active document\nClose", EScope::Project},
        {kCmdFileSave, "&Save\tCtrl+S", "Save a Halvo file\nSaves a file", EScope::Project},
        {kCmdFileSaveAs, "Save &As...", nullptr, EScope::Project},
        {kCmdFilePrint, "&Print...\tCtrl+P", "Print the active document\nPrint", EScope::Project},
        {kCmdFilePrintPreview, "Print Pre&view", "Display full pages\nPrint Preview", EScope::Project},
        {kCmdFilePrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", EScope::Frame},
        {kCmdPreferences, "Preferences", "Opens a dialog box to set global preferences.\nPreferences", EScope::Project},
        {kCmdRecentFile, "Recent File", "Open this document", EScope::Frame},
        {kCmdExit, "E&xit", "Quit the application\nExit", EScope::Frame},
        {kCmdWizard, "File &Wizard\tCtrl+W", "File Wizard\n File Wizard", EScope::Project},
        {kCmdApplication, "Application", "Selects the application type to analyze\nApplication", EScope::Project},
        {kCmdApplicationTool, nullptr, "Choose Application\nApplication", EScope::Project},
        {kCmdLocation, "Location", "Select the weather data file to use for analysis\nLocation", EScope::Project},
        {kCmdLocationTool, nullptr, "Location Selector\nSelect your Location/Climate information", EScope::Project},
        {kCmdAirHandling, "Air Handling System Information",
         "Edit the Air Handling System parameters\nAir Handling System Information", EScope::Project},
        {kCmdAirHandlingTool, nullptr, "Air Handling System\nAir Handling System Information", EScope::Project},
        {kCmdCollector, "Collector Information", "Edit the Collector parameters\nCollector", EScope::Project},
        {kCmdCollectorTool, nullptr, "Collector Information\nCollector Information", EScope::Project},
        {kCmdCost, "Cost/Financial Information",
         "Edit the Cost/Financial Information\nEdit the Cost/Financial Information", EScope::Project},
        {kCmdCostTool, nullptr, "Cost/Financial Information\nCost/Financial Information", EScope::Project},
        {kCmdClient, "Client Information", "Edit the Client Information\nEdit the Client Information", EScope::Project},
        {kCmdClientTool, nullptr, "Client Information\nEnter Client Information", EScope::Project},
        {kCmdDealer, "Dealer/Simulator Information",
         "Edit the Dealer Simulator Information\nEdit the Dealer Simulator Information", EScope::Project},
        {kCmdSimulate, "&Simulate", nullptr, EScope::Project},
        {kCmdSimulateTool, nullptr, "Simulate\nRun Simulation", EScope::Project},
        {kCmdViewToolbar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", EScope::Frame},
        {kCmdViewStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", EScope::Frame},
        {kCmdDesignGuide, "Design &Guide", "Displays the Design Guide\nDesign Guide", EScope::Frame},
        {kCmdHelpTopics, "&Help Topics", "List Help topics\nHelp Topics", EScope::Frame},
        {kCmdHelp, nullptr, "Display help for current task or command\nHelp", EScope::Frame, "F1"},
        {kCmdContextHelp, nullptr, "Display help for clicked on buttons, menus and windows\nHelp", EScope::Frame,
         "Shift+F1"},
        {kCmdAbout, "&About HALVO 99...", "Display Version Information\nAbout", EScope::Frame},
    };
    return table;
}

// Scans the table front to back and returns the first row with `id`, or null when no row has it;
// the pointer points into the static table.
const CCommand* FindCommand(int id) {
    const auto& t = CommandTable();
    auto it = std::find_if(t.begin(), t.end(), [id](const CCommand& c) { return c.id == id; });
    return it == t.end() ? nullptr : &*it;
}

// Each nonzero entry is a command id whose action the frame puts on the bar; MakeCommandAction
// also uses this list to decide which actions get icons.
const std::vector<int>& ToolBarLayout() {
    static const std::vector<int> layout = {
        kCmdWizard, kCmdFileOpen, kCmdFileSave, kCmdFilePrint, 0,
        kCmdApplicationTool, kCmdClientTool, kCmdLocationTool, kCmdCollectorTool, kCmdAirHandlingTool, kCmdCostTool, 0,
        kCmdSimulateTool, 0,
        kCmdDesignGuide, kCmdHelpTopics,
    };
    return layout;
}

QAction* MakeCommandAction(const CCommand& c, QObject* parent) {
    auto* a = new QAction(parent);
    // The name is "cmd" followed by the decimal id, which is how the frame's actions can be found
    // by name.
    a->setObjectName(QStringLiteral("cmd%1").arg(c.id));
    const QString prompt = c.prompt ? QString::fromUtf8(c.prompt) : QString();
    // For "Simulate\nRun Simulation" the status text is "Simulate" and the tool tip "Run
    // Simulation". The Recent File prompt has no break, so its whole prompt is the status text and
    // it gets no tip.
    const qsizetype nl = prompt.indexOf('\n');
    const QString status = nl < 0 ? prompt : prompt.left(nl);
    const QString tip = nl < 0 ? QString() : prompt.mid(nl + 1);
    QString text;
    if (c.menuText) {
        const QString menu = QString::fromUtf8(c.menuText);
        // For "&Print...\tCtrl+P" the label is "&Print..." and the shortcut is parsed from
        // "Ctrl+P"; menu text without a tab gives no shortcut.
        const qsizetype tab = menu.indexOf('\t');
        text = tab < 0 ? menu : menu.left(tab);
        if (tab >= 0) a->setShortcut(QKeySequence(menu.mid(tab + 1)));
    }
    // Set after the menu shortcut, so `keys` wins when a row has both.
    if (c.keys) a->setShortcut(QKeySequence(QString::fromUtf8(c.keys)));
    // A tool bar or keyboard command has no menu text; its tool tip names it.
    a->setText(text.isEmpty() ? tip : text);
    a->setStatusTip(status);
    a->setWhatsThis(status);
    // With no tip, QAction's tool tip keeps its default, derived from the text.
    if (!tip.isEmpty()) a->setToolTip(tip);
    const auto& bar = ToolBarLayout();
    // Only tool bar ids get a picture: kCmdSimulateTool does, kCmdSimulate does not.
    if (std::find(bar.begin(), bar.end(), c.id) != bar.end()) a->setIcon(CommandIcon(c.id));
    return a;
}

}  // namespace halvo_ui
