#pragma once
// A project window: the project it owns and its view, a strip of four page tabs.

#include <QMdiSubWindow>
#include <QTabWidget>

#include <memory>

#include "project/doc.h"

namespace halvo_ui {

class CDocumentManager;
class CCollectorSpecsPage;
class CAirHandlerSpecsPage;
class CFinancialResultsPage;
class CMonthlyResultsPage;

// The view: tabs "Collector Specs", "Air Handler Specs", "Annual Results", "Monthly Results"
// over the pages 321, 323, 182 and 183 (the tab strip is "id100", each page "id<page>"). Each page
// sits in a scroll area of its tab ("scroll<page>"), so a window smaller than a page scrolls it.
class CHalvo98View final : public QTabWidget {
    Q_OBJECT
public:
    explicit CHalvo98View(QWidget* parent = nullptr);
    // Object name of the page shown ("id321" ...), the help anchor of the window.
    QString CurrentPageName() const;
    // The page of tab `index` (the tab's widget is the scroll area around it).
    QWidget* Page(int index) const;
    // Recomputes and redraws every page from the project.
    void RefreshPages(CHalvo98Doc& doc);
    // Another project was read into the window: the month rows of the one before go, and the
    // monthly page starts again from "All Walls" and every month.
    void ProjectRead();

    CCollectorSpecsPage* CollectorPage() const { return m_collector; }
    CAirHandlerSpecsPage* AirHandlerPage() const { return m_airHandler; }
    CFinancialResultsPage* FinancialPage() const { return m_financial; }
    CMonthlyResultsPage* MonthlyPage() const { return m_monthly; }

private:
    CHalvo98Doc* m_doc = nullptr;
    CCollectorSpecsPage* m_collector;
    CAirHandlerSpecsPage* m_airHandler;
    CFinancialResultsPage* m_financial;
    CMonthlyResultsPage* m_monthly;
};

class CChildFrame final : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<CHalvo98Doc> doc, const QString& title, CDocumentManager& manager);
    ~CChildFrame() override;

    CHalvo98Doc& Doc() { return *m_doc; }
    CHalvo98View* View() const { return m_view; }
    // The project's title (its path, or "Halvo<n>"), without the modified mark.
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    // RefreshViews: redraws every page from the project and shows its modified mark; the shell
    // hears of it (the units pane, the title) through `refreshed`.
    void RefreshViews();
    // The "*" of the title follows the project's modified flag (the core cannot tell the window
    // when it changes, so whoever changed it calls this).
    void ShowModified();
    // True once its close was accepted (the window goes away at the next turn of the event loop).
    bool IsClosing() const { return m_closing; }

signals:
    void titleChanged();  // also when the modified mark comes or goes
    void refreshed();
    void closing(CChildFrame* frame);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CHalvo98Doc> m_doc;
    CDocumentManager& m_manager;
    CHalvo98View* m_view;
    QString m_title;
    bool m_closing = false;
};

}  // namespace halvo_ui
