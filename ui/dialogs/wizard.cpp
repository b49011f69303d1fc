#include "ui/dialogs/wizard.h"

#include "maker/messages.h"
#include "project/doc.h"
#include "project/recommend.h"
#include "ui/dialogs/application_dialog.h"
#include "ui/dialogs/client_editor.h"
#include "ui/dialogs/constraints_dialog.h"
#include "ui/dialogs/recommended_dialog.h"

namespace halvo_ui {

EWizardPage CWizardFlow::Following(EWizardPage page, EPageAnswer answer) {
    if (page == EWizardPage::Done) return page;
    if (answer == EPageAnswer::Next) return static_cast<EWizardPage>(static_cast<int>(page) + 1);
    if (page == EWizardPage::Application) return EWizardPage::Done;  // Exit Wizard (or its Escape)
    if (answer == EPageAnswer::Exit) return EWizardPage::Done;
    return static_cast<EWizardPage>(static_cast<int>(page) - 1);
}

bool CWizardFlow::Run() {
    m_page = EWizardPage::Application;
    bool confirmed = false;
    while (m_page != EWizardPage::Done) {
        const EPageAnswer answer = m_pages.Run(m_page);
        confirmed = m_page == EWizardPage::Recommended && answer == EPageAnswer::Next;
        m_page = Following(m_page, answer);
    }
    return confirmed;
}

namespace {

// The pages as the desktop shows them, over one project. The Building Constraints page's values
// and the recommendation live for this one run.
class CDesktopPages final : public CWizardPageRunner {
public:
    CDesktopPages(CHalvo98Doc& doc, const CWizardServices& services, CWallSelections& kept, QWidget* parent)
        : m_doc(doc), m_services(services), m_kept(kept), m_parent(parent) {
        for (int k = 0; k < 4; ++k) m_constraints.walls[k].selected = kept[k];
        m_constraints.walls[0].selected = true;
    }

    EPageAnswer Run(EWizardPage page) override {
        switch (page) {
            case EWizardPage::Application: return Application();
            case EWizardPage::Client: return Client();
            case EWizardPage::Location: return Location();
            case EWizardPage::Constraints: return Constraints();
            case EWizardPage::Recommended: return Recommended();
            case EWizardPage::Done: break;
        }
        return EPageAnswer::Exit;
    }

private:
    void Edited(bool invalidate) {
        if (m_services.edited) m_services.edited(invalidate);
    }

    // Next stores the type at once.
    EPageAnswer Application() {
        CApplicationDialog dialog(m_doc.applicationType, true, m_parent);
        if (dialog.exec() != QDialog::Accepted) return EPageAnswer::Exit;
        if (m_doc.applicationType != dialog.Result()) {
            m_doc.applicationType = static_cast<std::int16_t>(dialog.Result());
            Edited(true);
        }
        return EPageAnswer::Next;
    }

    // The client editor's wizard form edits the client record in place; as the Client command,
    // the project counts as changed however it is left.
    EPageAnswer Client() {
        const int answer = CallDlg4Editor4Client(m_parent, "Client Database", 0, 1, 1, 0, 0, m_doc.client,
                                                 *m_services.messenger);
        Edited(false);
        return answer == kClientBack ? EPageAnswer::Back : EPageAnswer::Next;
    }

    // The picker with its Back; a file that cannot be read was shown and the picker comes again.
    EPageAnswer Location() {
        for (;;) {
            switch (ChooseLocation(m_doc, m_services.pickLocation, *m_services.messenger, true)) {
                case ELocationChoice::Chosen: Edited(true); return EPageAnswer::Next;
                case ELocationChoice::Cancelled: return EPageAnswer::Back;
                case ELocationChoice::Failed: break;
            }
        }
    }

    EPageAnswer Constraints() {
        CConstraintsDialog dialog(m_constraints, m_doc.applicationType, m_doc.unitsFlag == 0, *m_services.messenger,
                                  m_parent);
        dialog.unitsSwitched = [this](bool ip) { m_doc.unitsFlag = ip ? 0 : 1; };
        const bool next = dialog.exec() == QDialog::Accepted;
        m_constraints = dialog.Result();
        for (int k = 0; k < 4; ++k) m_kept[k] = m_constraints.walls[k].selected;
        if (!next) return EPageAnswer::Back;
        m_recommendation = dialog.Recommendation();
        return EPageAnswer::Next;
    }

    // Before the page opens, the walls present are the walls the design uses.
    EPageAnswer Recommended() {
        if (ApplyUsedFlags(m_doc, m_recommendation)) Edited(true);
        CRecommendedDialog dialog(m_recommendation, m_doc.unitsFlag == 0, m_parent);
        const bool ok = dialog.exec() == QDialog::Accepted;
        m_doc.unitsFlag = dialog.Ip() ? 0 : 1;
        if (!ok) return EPageAnswer::Back;
        ApplyRecommendation(m_doc, m_recommendation);
        Edited(true);
        return EPageAnswer::Next;
    }

    CHalvo98Doc& m_doc;
    const CWizardServices& m_services;
    CWallSelections& m_kept;
    QWidget* m_parent;
    CBuildingConstraints m_constraints;
    CWallRecommendation m_recommendation;
};

}  // namespace

bool RunWizard(CHalvo98Doc& doc, const CWizardServices& services, CWallSelections& keptSelections,
               QWidget* parent) {
    CDesktopPages pages(doc, services, keptSelections, parent);
    return CWizardFlow(pages).Run();
}

}  // namespace halvo_ui
