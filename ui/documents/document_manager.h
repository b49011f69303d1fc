#pragma once
// The project windows and their files: New, the program's own open route (command line, drops,
// recent files), Open, Save, Save As and the save question before a window closes.

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CHalvo98Doc;
class CMessenger;
class QMdiArea;
class QWidget;

namespace halvo_ui {

class CChildFrame;
class CFileChooser;
class CRecentFiles;

class CDocumentManager final : public QObject {
    Q_OBJECT
public:
    enum class ERoute { CommandLine, Drop, Recent };

    CDocumentManager(QMdiArea& area, CMessenger& msg, CFileChooser& chooser, CRecentFiles& recent,
                     QWidget* owner);

    // A new project window "Halvo<n>" whose project comes from NewProject.
    CChildFrame* NewProject();
    // Reads `path` into a new project window and puts it first in the recent list. A file already
    // open activates its window. An unreadable file shows why, creates no window and, from the
    // recent list, leaves the list. Returns the window or null.
    CChildFrame* OpenByRoute(const QString& path, ERoute route);
    // The Open command on `frame`: the save question for a modified project, the chooser, then the
    // file read into the same project. Cancel at the question abandons the command. A file already
    // open in another window activates that window and leaves `frame` as it was (its modified flag
    // too). False when nothing was read into `frame`.
    bool Open(CChildFrame& frame);
    // The Save command; without a path name, Save As. True when the file was written.
    bool Save(CChildFrame& frame);
    // The Save As command. True when the file was written; the old path name stays otherwise.
    bool SaveAs(CChildFrame& frame);
    // Whether the window may close: the save question for a modified project (not Cancel).
    bool QueryClose(CChildFrame& frame);
    // Closes every window in turn; false as soon as one stays open.
    bool CloseAll();

    QList<CChildFrame*> Frames() const;  // the windows not closing, in creation order
    CChildFrame* Active() const;

    // While a simulation runs, closing windows and opening files by route are refused.
    void SetBusy(bool busy) { m_busy = busy; }
    bool Busy() const { return m_busy; }

signals:
    // A window came, went, was redrawn or changed its title or modified mark.
    void framesChanged();

private:
    CChildFrame* AddFrame(std::unique_ptr<CHalvo98Doc> doc, const QString& title);
    // The window (other than `except`) whose project was read from `path`.
    CChildFrame* FindOpen(const QString& path, const CChildFrame* except = nullptr) const;

    QMdiArea& m_area;
    CMessenger& m_msg;
    CFileChooser& m_chooser;
    CRecentFiles& m_recent;
    QWidget* m_owner;
    int m_untitled = 0;
    bool m_busy = false;
};

}  // namespace halvo_ui
