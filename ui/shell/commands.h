#pragma once
// The command table of the main frame: one row per command id, with the menu text (the part after
// a tab is the shortcut), the prompt (status bar text, then after a line break the tool tip) and
// whether it needs a project window. One QAction per id, named "cmd<id>".

#include <vector>

class QAction;
class QObject;

namespace halvo_ui {

enum class EScope {
    Frame,    // works with or without a project window
    Project,  // needs the active project window
    Later,    // its dialog is not built yet: shown, always disabled
};

struct CCommand {
    int id;
    const char* menuText;  // null: tool bar or keyboard only
    const char* prompt;    // null: no prompt
    EScope scope;
    const char* keys = nullptr;  // the shortcut of a command without a menu item
};

// Command ids used by name in the code.
enum ECommandId : int {
    kCmdFileNew = 57600, kCmdFileOpen = 32811, kCmdFileClose = 57602, kCmdFileSave = 32810,
    kCmdFileSaveAs = 32812, kCmdFilePrint = 57607, kCmdFilePrintPreview = 57609,
    kCmdFilePrintSetup = 57606, kCmdPreferences = 32772, kCmdRecentFile = 57616, kCmdExit = 57665,
    kCmdWizard = 32779, kCmdApplication = 32823, kCmdApplicationTool = 32821, kCmdLocation = 32780,
    kCmdLocationTool = 32788, kCmdAirHandling = 32781, kCmdAirHandlingTool = 32778,
    kCmdCollector = 32782, kCmdCollectorTool = 32777, kCmdCost = 32783, kCmdCostTool = 32773,
    kCmdClient = 32828, kCmdClientTool = 32795, kCmdDealer = 32829, kCmdSimulate = 32785,
    kCmdSimulateTool = 32776, kCmdViewToolbar = 59392, kCmdViewStatusBar = 59393,
    kCmdDesignGuide = 32770, kCmdHelpTopics = 57667, kCmdHelp = 57670, kCmdContextHelp = 57669,
    kCmdAbout = 57664,
};

const std::vector<CCommand>& CommandTable();
const CCommand* FindCommand(int id);

// The tool bar, left to right; 0 is a separator.
const std::vector<int>& ToolBarLayout();

// The action of a command row: text, shortcut, status tip, tool tip, What's This text, icon of a
// tool bar command, object name "cmd<id>".
QAction* MakeCommandAction(const CCommand& command, QObject* parent);

}  // namespace halvo_ui
