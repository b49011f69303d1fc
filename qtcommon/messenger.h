#pragma once
// Every message box of the desktop programs: the core's CMessenger shown as a modal QMessageBox.

#include "maker/messages.h"

class QWidget;

namespace qtcommon {

class CQtMessenger final : public CMessenger {
public:
    // Boxes are parented to the active modal window, else to `mainWindow` (may be null).
    explicit CQtMessenger(QWidget* mainWindow = nullptr) : m_mainWindow(mainWindow) {}
    void SetMainWindow(QWidget* w) { m_mainWindow = w; }

    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override;

private:
    QWidget* m_mainWindow;
};

}  // namespace qtcommon
