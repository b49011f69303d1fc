#pragma once
// The project wizard: five pages from an empty project to a recommended design (application,
// client, location, building constraints, recommended walls). The pages mix our dialogs with the
// client editor and the location picker, so the sequence is a small flow over page states that runs
// the pages through an interface: the suites script the flow without a widget.

#include <array>
#include <functional>

#include "ui/dialogs/location_choice.h"

class CHalvo98Doc;
class CMessenger;
class QWidget;

namespace halvo_ui {

enum class EWizardPage { Application, Client, Location, Constraints, Recommended, Done };

// How a page was left. Only the first page can be left by Exit; the others' Escape and close
// button are Back.
enum class EPageAnswer { Next, Back, Exit };

// Shows one page and answers how it was left.
class CWizardPageRunner {
public:
    virtual ~CWizardPageRunner() = default;
    virtual EPageAnswer Run(EWizardPage page) = 0;
};

// The sequence: Next goes on, Back goes to the page before (Back on the first page ends, as Exit
// does), and Next on the last page ends.
class CWizardFlow {
public:
    explicit CWizardFlow(CWizardPageRunner& pages) : m_pages(pages) {}
    // Runs the pages from the first until the wizard ends; true when the last page was confirmed.
    bool Run();
    EWizardPage Page() const { return m_page; }
    // The page that follows `page` left by `answer`.
    static EWizardPage Following(EWizardPage page, EPageAnswer answer);

private:
    CWizardPageRunner& m_pages;
    EWizardPage m_page = EWizardPage::Application;
};

// The wall selections of the Building Constraints page, kept from one run of the wizard to the
// next by whoever runs it (the main frame), never saved.
using CWallSelections = std::array<bool, 4>;
inline constexpr CWallSelections kFirstWallOnly = {true, false, false, false};

struct CWizardServices {
    CMessenger* messenger = nullptr;
    CPickLocation pickLocation;
    // A page changed the project: invalidate its results when asked, mark it modified, show it.
    std::function<void(bool invalidate)> edited;
};

// The wizard on `doc`. What each page stores stays when the wizard is left early (type, client,
// location, wall-present flags, units flag); the design is written only by the last page's OK.
// True when it was. The caller redraws the views however it ends.
bool RunWizard(CHalvo98Doc& doc, const CWizardServices& services, CWallSelections& keptSelections,
               QWidget* parent);

}  // namespace halvo_ui
