/*
 * Finds files beside the program and shows HTML help in a separate top-level window holding a text
 * browser. ShowFile reports a missing file through the messenger and returns false. Otherwise it
 * loads the file, optionally at an anchor, and brings the window to the front.
 */
#include "ui/platform/help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

#include "maker/file.h"
#include "maker/messages.h"
#include "project/doc.h"

namespace halvo_ui {

// When the program folder cannot be found, the relative path is returned unchanged and resolves
// against the working directory.
QString ProgramFile(const QString& relative) {
    std::string folder;
    if (!FILE_GetModulePathName(folder)) return relative;
    return QString::fromStdString(folder) + '/' + relative;
}

// The Qt::Window flag makes the viewer its own top-level window despite having a parent.
CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpViewer");
    setWindowTitle("Halvo 99 Help");
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("helpBrowser");
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 600);
}

bool CHelpViewer::ShowFile(const QString& file, const QString& anchor, CMessenger& msg) {
    // On a missing file the viewer is neither loaded nor shown.
    if (!QFileInfo(file).isFile()) {
        msg.Show("The help file " + file.toStdString() + " cannot be found.", kProgramCaption,
                 MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    m_browser->setSource(url);
    if (!anchor.isEmpty()) m_browser->scrollToAnchor(anchor);
    // Show, raise and activate together bring forward a viewer that was hidden or behind other
    // windows.
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace halvo_ui
