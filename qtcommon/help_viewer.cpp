/*
 * Shows an HTML page in a top-level window that holds one text browser filling it without margins;
 * a missing file is reported through the messenger instead of opening an empty page.
 */
#include "qtcommon/help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "maker/file.h"
#include "maker/messages.h"

namespace qtcommon {

QString ProgramFile(const QString& relative) {
    std::string folder;
    // When the program's folder cannot be found, the relative path is returned unchanged.
    if (!FILE_GetModulePathName(folder)) return relative;
    return QString::fromStdString(folder) + '/' + relative;
}

CHelpViewer::CHelpViewer(const QString& title, std::string caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_caption(std::move(caption)) {
    setObjectName("helpViewer");
    setWindowTitle(title);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("helpBrowser");
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 600);
}

bool CHelpViewer::ShowFile(const QString& file, const QString& anchor, CMessenger& msg) {
    if (!QFileInfo(file).isFile()) {
        msg.Show("The help file " + file.toStdString() + " cannot be found.", m_caption,
                 MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(file);
    // The anchor goes into the URL's fragment and is also scrolled to once the page is set.
    if (!anchor.isEmpty()) url.setFragment(anchor);
    m_browser->setSource(url);
    if (!anchor.isEmpty()) m_browser->scrollToAnchor(anchor);
    // The window may already be open behind others, so it is raised and activated as well as
    // shown.
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace qtcommon
