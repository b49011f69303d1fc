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

// Forwards to another messenger and remembers the last answer given (to tell a "No" from a save).
class CAnswerRecorder final : public CMessenger {
public:
    explicit CAnswerRecorder(CMessenger& inner) : m_inner(inner) {}
    MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override {
        lastAnswer = m_inner.Show(text, caption, icon, buttons);
        ++count;
        return lastAnswer;
    }
    MsgAnswer lastAnswer = MsgAnswer::Ok;
    int count = 0;

private:
    CMessenger& m_inner;
};

}  // namespace qtcommon
