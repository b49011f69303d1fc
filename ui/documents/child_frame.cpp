/*
 * Builds a project window's view as four tabs, each page wrapped in its own scroll area, and keeps
 * the window's title and modified mark in step with the project the window owns. RefreshViews
 * pushes the project through every page, then updates the mark and emits refreshed so the shell
 * can follow. A close first asks the document manager; once a close is accepted, m_closing lets
 * later close events through without asking again, and the frame announces itself through closing.
 */
#include "ui/documents/child_frame.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QTabBar>

#include "ui/documents/document_manager.h"
#include "ui/pages/financial_page.h"
#include "ui/pages/monthly_page.h"
#include "ui/pages/wall_sheet_pages.h"
#include "ui/platform/pictures.h"

namespace halvo_ui {

CHalvo98View::CHalvo98View(QWidget* parent) : QTabWidget(parent) {
    setObjectName("view");
    tabBar()->setObjectName("id100");
    setDocumentMode(true);
    // The pages are created with the view as parent and then moved into their scroll areas by
    // setWidget in the loop below.
    m_collector = new CCollectorSpecsPage(this);
    m_airHandler = new CAirHandlerSpecsPage(this);
    m_financial = new CFinancialResultsPage(this);
    m_monthly = new CMonthlyResultsPage(this);
    const struct {
        QWidget* page;
        const char* text;
        int id;
    } tabs[] = {{m_collector, "Collector Specs", 321},
                {m_airHandler, "Air Handler Specs", 323},
                {m_financial, "Annual Results", 182},
                {m_monthly, "Monthly Results", 183}};
    for (const auto& t : tabs) {
        t.page->setObjectName(QStringLiteral("id%1").arg(t.id));
        // A page keeps its own size and the window scrolls it: the pages never set the window's
        // (and so the main window's) minimum size.
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scroll%1").arg(t.id));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(t.page);
        addTab(scroll, QString::fromUtf8(t.text));
    }
    // Starts the view on the Collector Specs tab.
    setCurrentIndex(0);
    // The annual figures follow the months ticked on the monthly page: recomputed whenever shown.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // m_doc stays null until the first RefreshPages, so a tab switch before then recomputes
        // nothing.
        if (m_doc && Page(currentIndex()) == m_financial)
            m_financial->Refresh(*m_doc, m_monthly->Selection(), m_monthly->Shown(*m_doc));
    });
}

QWidget* CHalvo98View::Page(int index) const {
    // The cast yields null for an index with no tab, so Page and CurrentPageName answer null and
    // an empty name there.
    auto* scroll = qobject_cast<QScrollArea*>(widget(index));
    return scroll ? scroll->widget() : nullptr;
}

QString CHalvo98View::CurrentPageName() const {
    QWidget* page = Page(currentIndex());
    return page ? page->objectName() : QString();
}

void CHalvo98View::RefreshPages(CHalvo98Doc& doc) {
    m_doc = &doc;
    m_collector->Refresh(doc);
    m_airHandler->Refresh(doc);
    m_monthly->Refresh(doc);
    // The financial page comes last because it reads the monthly page's selection, which the line
    // before has just refreshed.
    m_financial->Refresh(doc, m_monthly->Selection(), m_monthly->Shown(doc));
}

void CHalvo98View::ProjectRead() { m_monthly->Reset(); }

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
    setWindowTitle(isMaximized() ? QString() : title + QStringLiteral("[*]"));
    ShowModified();
}

void CChildFrame::ShowModified() {
    setWindowModified(m_doc->IsModified());
    emit titleChanged();
}

void CChildFrame::RefreshViews() {
    m_view->RefreshPages(*m_doc);
    ShowModified();
    emit refreshed();
}

void CChildFrame::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    // Maximising or restoring changes which title form applies, so the title is rebuilt from the
    // stored m_title.
    if (event->type() == QEvent::WindowStateChange) SetTitle(m_title);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // A frame already accepted for closing is not asked again, and a refusal from the manager
    // keeps the window open.
    if (!m_closing && !m_manager.QueryClose(*this)) {
        event->ignore();
        return;
    }
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    emit closing(this);
}

}  // namespace halvo_ui
