#include "ui/documents/child_frame.h"

#include <QCloseEvent>
#include <QTabBar>

#include "ui/documents/document_manager.h"
#include "ui/platform/pictures.h"

namespace halvo_ui {

namespace {
struct CTab {
    const char* text;
    int page;
};
constexpr CTab kTabs[] = {
    {"Collector Specs", 321}, {"Air Handler Specs", 323}, {"Annual Results", 182}, {"Monthly Results", 183}};
}  // namespace

CHalvo98View::CHalvo98View(QWidget* parent) : QTabWidget(parent) {
    setObjectName("view");
    tabBar()->setObjectName("id100");
    setDocumentMode(true);
    for (const CTab& t : kTabs) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("id%1").arg(t.page));
        addTab(page, QString::fromUtf8(t.text));
    }
    setCurrentIndex(0);
}

QString CHalvo98View::CurrentPageName() const {
    return currentWidget() ? currentWidget()->objectName() : QString();
}

void CHalvo98View::RefreshPages(CHalvo98Doc&) {}

CChildFrame::CChildFrame(std::unique_ptr<CHalvo98Doc> doc, const QString& title, CDocumentManager& manager)
    : m_doc(std::move(doc)), m_manager(manager) {
    setObjectName("childFrame");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(DocumentIcon());
    m_view = new CHalvo98View(this);
    setWidget(m_view);
    SetTitle(title);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetTitle(const QString& title) {
    m_title = title;
    // Maximised, the title is the main window's business ("Halvo 99 - <title>"); a titled
    // maximised sub-window would add its own " - [<title>]" there.
    setWindowTitle(isMaximized() ? QString() : title);
    emit titleChanged();
}

void CChildFrame::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) SetTitle(m_title);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!m_closing && !m_manager.QueryClose(*this)) {
        event->ignore();
        return;
    }
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    emit closing(this);
}

}  // namespace halvo_ui
