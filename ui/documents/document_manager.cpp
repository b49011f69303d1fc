/*
 * Creates, opens, saves and closes project windows in one MDI area, keeping at most one window per
 * file by comparing canonical paths. Every window enters through AddFrame, which folds its
 * closing, title and refresh signals into framesChanged. Save falls back to SaveAs for a project
 * with no path, and SaveAs and Open put back the previous pathName when the write or read fails.
 * Frames whose close was accepted are left out of Frames and Active, so callers never act on a
 * window that is going away.
 */
#include "ui/documents/document_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QStandardPaths>

#include <memory>
#include <string>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/messenger.h"
#include "ui/documents/child_frame.h"
#include "ui/platform/recent_files.h"
#include "ui/platform/services.h"

namespace halvo_ui {

using qtcommon::ProgramFile;

namespace {

QString Canonical(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist; the absolute path stands in so
    // such paths still compare.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

}  // namespace

CDocumentManager::CDocumentManager(QMdiArea& area, CMessenger& msg, CFileChooser& chooser,
                                   CRecentFiles& recent, QWidget* owner)
    : QObject(owner), m_area(area), m_msg(msg), m_chooser(chooser), m_recent(recent), m_owner(owner) {}

CChildFrame* CDocumentManager::AddFrame(std::unique_ptr<CHalvo98Doc> doc, const QString& title) {
    auto* frame = new CChildFrame(std::move(doc), title, *this);
    m_area.addSubWindow(frame);
    connect(frame, &CChildFrame::closing, this, &CDocumentManager::framesChanged);
    connect(frame, &CChildFrame::titleChanged, this, &CDocumentManager::framesChanged);
    connect(frame, &CChildFrame::refreshed, this, &CDocumentManager::framesChanged);
    // Each new frame is shown maximised and made active, and listeners hear of it once its signals
    // are connected.
    frame->showMaximized();
    m_area.setActiveSubWindow(frame);
    emit framesChanged();
    return frame;
}

CChildFrame* CDocumentManager::NewProject() {
    auto doc = std::make_unique<CHalvo98Doc>();
    ::NewProject(*doc, m_msg);
    // The counter only grows, so new projects are Halvo1, Halvo2 and so on, and a number is not
    // reused after its window closes.
    CChildFrame* frame = AddFrame(std::move(doc), QStringLiteral("Halvo%1").arg(++m_untitled));
    frame->RefreshViews();
    return frame;
}

CChildFrame* CDocumentManager::FindOpen(const QString& path, const CChildFrame* except) const {
    const QString wanted = Canonical(path);
    // `except` lets Open skip the frame being replaced; frames never saved have no path and never
    // match.
    for (CChildFrame* f : Frames())
        if (f != except && !f->Doc().pathName.empty() &&
            Canonical(QString::fromStdString(f->Doc().pathName)) == wanted)
            return f;
    return nullptr;
}

CChildFrame* CDocumentManager::OpenByRoute(const QString& path, ERoute route) {
    // While m_busy is set nothing opens, and QueryClose refuses every close.
    if (m_busy) return nullptr;
    const QString full = QFileInfo(path).absoluteFilePath();
    if (CChildFrame* open = FindOpen(full)) {
        // A second window on one file would let two saves overwrite each other's work.
        m_area.setActiveSubWindow(open);
        m_recent.Add(QString::fromStdString(open->Doc().pathName));
        return open;
    }
    auto doc = std::make_unique<CHalvo98Doc>();
    std::string problem;
    const int rc = OpenProject(*doc, full.toStdString(), m_msg, &problem);
    if (rc != kReadOk) {
        // A bad header and a corrupt file have already been reported by the reader.
        if (rc == kReadCannotOpen)
            m_msg.Show("The file " + full.toStdString() + " cannot be opened: " + problem, kProgramCaption,
                       MsgIcon::Warning, MsgButtons::Ok);
        // Only an entry taken from the recent list is dropped from it, under the path exactly as
        // it was given.
        if (route == ERoute::Recent) m_recent.Remove(path);
        return nullptr;
    }
    CChildFrame* frame = AddFrame(std::move(doc), full);
    m_recent.Add(full);
    frame->RefreshViews();
    return frame;
}

bool CDocumentManager::Open(CChildFrame& frame) {
    CHalvo98Doc& doc = frame.Doc();
    // The project is replaced: offer to save it first. "No" clears the modified flag; when nothing
    // is read into it after all, the project must still count as changed.
    const ESaveAnswer answer = SaveModified(doc, m_msg, [this, &frame](CHalvo98Doc&) { return SaveAs(frame); });
    if (answer == ESaveAnswer::Cancelled) return false;
    // Every path through keep answers false and leaves the frame's mark matching the flag.
    auto keep = [&] {
        if (answer == ESaveAnswer::Discarded) doc.SetModifiedFlag(true);
        frame.ShowModified();
        return false;
    };
    const QString chosen =
        ChooseProjectFile(EChooseMode::Open, ProgramFile(QStringLiteral("*.hvf")), m_owner, m_chooser, m_msg);
    if (chosen.isEmpty()) return keep();
    if (CChildFrame* open = FindOpen(chosen, &frame)) {
        // One window per file: two would let their saves overwrite each other's work.
        m_area.setActiveSubWindow(open);
        return keep();
    }
    const std::string previous = doc.pathName;
    // Here the existing project's record is read into directly, unlike OpenByRoute, which reads
    // into a fresh one.
    if (OpenProject(doc, chosen.toStdString(), m_msg) != kReadOk) {
        doc.pathName = previous;  // the title and Save keep naming the file the project came from
        return keep();
    }
    frame.SetTitle(chosen);
    // The monthly page is reset before the refresh so the new project's pages start from every
    // month.
    frame.View()->ProjectRead();
    frame.RefreshViews();
    return true;
}

bool CDocumentManager::Save(CChildFrame& frame) {
    switch (WriteProject(frame.Doc(), m_msg)) {
    case ESaveResult::Saved:
        frame.SetTitle(QString::fromStdString(frame.Doc().pathName));
        return true;
    case ESaveResult::NoPath: return SaveAs(frame);
    // Any other write result gives false with the path untouched.
    default: return false;
    }
}

bool CDocumentManager::SaveAs(CChildFrame& frame) {
    CHalvo98Doc& doc = frame.Doc();
    // Start in the project's own folder; the program folder is read-only once installed.
    QString start = doc.pathName.empty() ? QString() : QFileInfo(QString::fromStdString(doc.pathName)).absolutePath();
    if (start.isEmpty()) start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    const QString chosen =
        ChooseProjectFile(EChooseMode::Save, start + QStringLiteral("/*.hvf"), m_owner, m_chooser, m_msg);
    if (chosen.isEmpty()) return false;
    const std::string previous = doc.pathName;
    // The new path is set before writing and restored when the write fails, so the project keeps
    // naming its old file.
    doc.pathName = chosen.toStdString();
    if (WriteProject(doc, m_msg) != ESaveResult::Saved) {
        doc.pathName = previous;
        return false;
    }
    frame.SetTitle(chosen);
    return true;
}

bool CDocumentManager::QueryClose(CChildFrame& frame) {
    if (m_busy) return false;
    return SaveModified(frame.Doc(), m_msg, [this, &frame](CHalvo98Doc&) { return SaveAs(frame); }) !=
           ESaveAnswer::Cancelled;
}

bool CDocumentManager::CloseAll() {
    // Frames is a copy taken once; the loop stops at the first refused close, and windows closed
    // before it stay closed.
    for (CChildFrame* f : Frames())
        if (!f->close()) return false;
    return true;
}

QList<CChildFrame*> CDocumentManager::Frames() const {
    QList<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_area.subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<CChildFrame*>(w); f && !f->IsClosing()) frames.push_back(f);
    return frames;
}

CChildFrame* CDocumentManager::Active() const {
    auto* f = qobject_cast<CChildFrame*>(m_area.currentSubWindow());
    // The active sub-window when it is a frame still open, otherwise the newest open frame, or
    // null when none remain.
    if (f && !f->IsClosing()) return f;
    const auto frames = Frames();
    return frames.isEmpty() ? nullptr : frames.back();
}

}  // namespace halvo_ui
