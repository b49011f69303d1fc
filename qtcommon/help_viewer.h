#pragma once
// The help viewer: an HTML page of the program folder in a small browser window.

#include <QString>
#include <QWidget>

#include <string>

class CMessenger;
class QTextBrowser;

namespace qtcommon {

class CHelpViewer final : public QWidget {
    Q_OBJECT
public:
    // `title`: the window's title ("Halvo 99 Help"); `caption`: the caption of its messages.
    CHelpViewer(const QString& title, std::string caption, QWidget* parent = nullptr);
    // Shows `file` (host path), scrolled to `anchor` when given. A missing file shows "The help file
    // %s cannot be found." through `msg` and returns false.
    bool ShowFile(const QString& file, const QString& anchor, CMessenger& msg);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    std::string m_caption;
};

// Host path of a file of the program folder.
QString ProgramFile(const QString& relative);

}  // namespace qtcommon
