#pragma once
// The command ids of the design program (menu items, tool buttons, keys), known to the shell that
// shows them and to the project window that runs the project's commands.

namespace halvo_ui {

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

}  // namespace halvo_ui
