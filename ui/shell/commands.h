#pragma once
// The command table of the main frame: one row per command id, with the menu text (the part after
// a tab is the shortcut), the prompt (status bar text, then after a line break the tool tip) and
// whether it needs a project window. One QAction per id, named "cmd<id>".

#include <vector>

#include "ui/command_ids.h"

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

const std::vector<CCommand>& CommandTable();
const CCommand* FindCommand(int id);

// The tool bar, left to right; 0 is a separator.
const std::vector<int>& ToolBarLayout();

// The action of a command row: text, shortcut, status tip, tool tip, What's This text, icon of a
// tool bar command, object name "cmd<id>".
QAction* MakeCommandAction(const CCommand& command, QObject* parent);

}  // namespace halvo_ui
