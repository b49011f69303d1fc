#include "ui/documents/project_commands.h"

#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <iterator>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "results/report.h"
#include "ui/command_ids.h"
#include "ui/dialogs/application_dialog.h"
#include "ui/dialogs/air_handling.h"
#include "ui/dialogs/client_editor.h"
#include "ui/dialogs/collector_info.h"
#include "ui/dialogs/cost_sheet.h"
#include "ui/dialogs/dealer.h"
#include "ui/dialogs/location_choice.h"
#include "ui/dialogs/preferences.h"
#include "ui/dialogs/wizard.h"
#include "ui/documents/child_frame.h"
#include "ui/documents/document_manager.h"
#include "ui/pages/monthly_page.h"
#include "ui/pages/progress_window.h"
#include "ui/platform/services.h"
#include "ui/report/report_painter.h"
#include "qtcommon/program.h"

namespace halvo_ui {

using qtcommon::ClearUpperVectorState;

namespace {

// The progress of a run as the desktop shows it: the window and the wait cursor from the moment
// the engine starts the run (after its checks, so a refusal shows neither) until it returns.
class CDesktopProgress final : public CRunProgress {
public:
    CDesktopProgress(CProjectCommands& commands, QWidget* parent)
        : m_commands(commands), m_parent(parent) {}
    ~CDesktopProgress() override { Close(); }

    bool Started() const { return m_started; }

    void Start(int walls) override {
        m_started = true;
        if (!m_cursor) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursor = true;
        }
        if (!m_dialog) {
            m_dialog = std::make_unique<CRunProgressDialog>(m_parent);
            emit m_commands.runProgressShown(m_dialog.get());
        }
        m_dialog->Start(walls);
        ClearUpperVectorState();
    }
    void Update(int wall, int day, int hoursPerDay) override {
        if (m_dialog) m_dialog->Update(wall, day, hoursPerDay);
        ClearUpperVectorState();  // the update may have painted
    }
    void Close() override {
        m_dialog.reset();
        if (m_cursor) QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
    }

private:
    CProjectCommands& m_commands;
    QWidget* m_parent;
    std::unique_ptr<CRunProgressDialog> m_dialog;
    bool m_cursor = false;
    bool m_started = false;
};

// Simulate: the progress window while it runs. A refused run changed nothing; a run that started
// may have changed every figure.
bool Simulate(CCommandContext& c) {
    CDesktopProgress progress(c.commands, c.services.parent);
    // The run stays on this thread (the engine's messages need it) and keeps the windows painted
    // from the progress updates; the busy flag refuses closing and opening meanwhile.
    CDocumentManager& documents = *c.services.documents;
    documents.SetBusy(true);
    ClearUpperVectorState();
    SimulateProject(c.doc, *c.services.messenger, &progress);
    progress.Close();
    documents.SetBusy(false);
    return progress.Started();
}

// Location: a cancelled or refused choice, or a file that cannot be read (its message shown),
// changes nothing.
bool Location(CCommandContext& c) {
    return ChooseLocation(c.doc, c.services.pickLocation, *c.services.messenger, false) == ELocationChoice::Chosen;
}

// The wizard: each page that changes the project ends its edit as it goes, so the results are
// invalid and the "*" shows whenever the wizard is left; the views are redrawn however it ends.
bool Wizard(CCommandContext& c) {
    CWizardServices services;
    services.messenger = c.services.messenger;
    services.pickLocation = c.services.pickLocation;
    services.edited = [&c](bool invalidate) {
        CProjectCommands::EndEdit(c, (invalidate ? kInvalidate : kAfterNothing) | kModified);
    };
    CWallSelections once = kFirstWallOnly;  // a caller that keeps none
    RunWizard(c.doc, services, c.services.wizardSelections ? *c.services.wizardSelections : once, c.services.parent);
    return true;
}

bool Application(CCommandContext& c) { return RunApplicationDialog(c.doc, c.services.parent); }

// Preferences writes its indexes back however it is closed, and the views follow.
bool Preferences(CCommandContext& c) {
    RunPreferences(c.doc, c.services.parent);
    return true;
}

// Collector Information and Air Handling System Information hand over to each other: one loop
// runs the command's own dialog, then the other while the one that closed asks to go on, so at
// most one of them is open. Each dialog that wrote ends its edit; afterwards the pages and the
// units pane are redrawn however the loop ended.
bool CollectorAndAirHandling(CCommandContext& c, bool airHandlingFirst) {
    bool airHandling = airHandlingFirst, edited = false;
    for (;;) {
        bool written = false, goOn = false;
        if (airHandling)
            goOn = RunAirHandling(c.doc, *c.services.messenger, c.services.parent, &written) ==
                   EAirHandlingResult::GoOnToCollector;
        else
            goOn = RunCollectorInfo(c.doc, *c.services.messenger, c.services.parent, &written) ==
                   ECollectorInfoResult::GoOnToAirHandling;
        if (written) CProjectCommands::EndEdit(c, kInvalidate | kModified | kRefresh);
        edited = edited || written;
        if (!goOn) break;
        airHandling = !airHandling;
    }
    c.window.RefreshViews();
    return edited;
}
bool CollectorInfo(CCommandContext& c) { return CollectorAndAirHandling(c, false); }
bool AirHandling(CCommandContext& c) { return CollectorAndAirHandling(c, true); }

// Client Information: whatever the editor answers, the project counts as changed; the results
// do not depend on the client.
bool Client(CCommandContext& c) {
    CallDlg4Editor4Client(c.services.parent, "Client Database", 0, 0, 0, 1, 0, c.doc.client, *c.services.messenger);
    return true;
}

// Cost / Financial Information: OK is an edit that leaves the results valid (nothing the simulation
// reads changed); Cancel still leaves recomputed amounts, so the pages are redrawn either way.
bool CostFinancial(CCommandContext& c) {
    const bool accepted = OpenCostFinancialSheet(c.doc, *c.services.messenger, c.services.parent);
    if (!accepted) c.window.RefreshViews();
    return accepted;
}

bool Dealer(CCommandContext& c) {
    return RunDealerInfo(c.doc.dealer, *c.services.messenger, c.services.parent);
}

// The report of the window's project over the window's month selection, computed now so every
// page shows the same figures. Refused, with the message, until the project has been simulated.
std::optional<CReport> PrepareReport(CCommandContext& c) {
    if (c.doc.resultsValid != 1) {
        c.services.messenger->Show("You are required to Run the Simulation before Printing!", kProgramCaption,
                                   MsgIcon::Warning, MsgButtons::Ok);
        return std::nullopt;
    }
    const std::time_t now = c.services.clock ? c.services.clock->Now() : std::time(nullptr);
    return BuildReport(c.doc, c.window.View()->MonthlyPage()->Selection(), ReportDateText(now));
}

// Printing changes nothing in the project.
bool Print(CCommandContext& c) {
    const std::optional<CReport> report = PrepareReport(c);
    if (!report) return false;
    QPrinter& printer = c.services.printer();
    if (c.services.printDialogs->Print(printer, report->pageCount, c.services.parent))
        PaintReport(printer, *report, printer.fromPage(), printer.toPage());
    return false;
}

bool Preview(CCommandContext& c) {
    const std::optional<CReport> report = PrepareReport(c);
    if (!report) return false;
    c.services.printDialogs->Preview(
        c.services.printer(), [&report](QPrinter& printer) { PaintReport(printer, *report); }, c.services.parent);
    return false;
}

// The file commands keep the title and the modified mark themselves.
bool Close(CCommandContext& c) {
    c.window.close();
    return false;
}
bool Save(CCommandContext& c) { return c.services.documents->Save(c.window); }
bool SaveAs(CCommandContext& c) { return c.services.documents->SaveAs(c.window); }

constexpr unsigned kEdited = kInvalidate | kModified | kRefresh;

const CProjectCommand kCommands[] = {
    {kCmdFileClose, Close, kAfterNothing},
    {kCmdFileSave, Save, kAfterNothing},
    {kCmdFileSaveAs, SaveAs, kAfterNothing},
    {kCmdPreferences, Preferences, kRefresh},  // the units choice is not an unsaved change
    {kCmdWizard, Wizard, kRefresh},
    {kCmdApplication, Application, kEdited},
    {kCmdApplicationTool, Application, kEdited},
    {kCmdLocation, Location, kEdited},
    {kCmdLocationTool, Location, kEdited},
    // Each dialog of the loop ends its own edit.
    {kCmdCollector, CollectorInfo, kAfterNothing},
    {kCmdCollectorTool, CollectorInfo, kAfterNothing},
    {kCmdAirHandling, AirHandling, kAfterNothing},
    {kCmdAirHandlingTool, AirHandling, kAfterNothing},
    {kCmdClient, Client, kModified | kRefresh},
    {kCmdClientTool, Client, kModified | kRefresh},
    {kCmdDealer, Dealer, kModified},
    {kCmdCost, CostFinancial, kModified | kRefresh},
    {kCmdCostTool, CostFinancial, kModified | kRefresh},
    {kCmdSimulate, Simulate, kRefresh},
    {kCmdSimulateTool, Simulate, kRefresh},
    {kCmdFilePrint, Print, kAfterNothing},
    {kCmdFilePrintPreview, Preview, kAfterNothing},
};

}  // namespace

CProjectCommands::CProjectCommands(CCommandServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

const CProjectCommand* CProjectCommands::Find(int id) {
    const auto* it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [id](const CProjectCommand& c) { return c.id == id; });
    return it == std::end(kCommands) ? nullptr : it;
}

bool CProjectCommands::Run(int id, CChildFrame& window) {
    const CProjectCommand* command = Find(id);
    if (!command || (m_services.documents && m_services.documents->Busy())) return false;
    CCommandContext context{window, window.Doc(), m_services, *this};
    const bool edited = command->run(context);
    EndEdit(context, edited ? command->after : kAfterNothing);
    return edited;
}

void CProjectCommands::EndEdit(CCommandContext& c, unsigned after) {
    if (after & kInvalidate) c.doc.InvalidateResults();
    if (after & kModified) c.doc.SetModifiedFlag(true);
    if (after & kRefresh)
        c.window.RefreshViews();
    else
        c.window.ShowModified();
}

}  // namespace halvo_ui
