/*
 * Keeps the recent file list, most recent first and at most kMaxFiles paths, stored as File1,
 * File2… under one settings group. The constructor loads the list. Add and Remove change it in
 * memory and then rewrite the whole group.
 */
#include "ui/platform/recent_files.h"

#include <QSettings>

#include "qtcommon/program.h"
#include "ui/platform/services.h"

namespace halvo_ui {

namespace {
const QString kGroup = QStringLiteral("Recent File List");
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }
}  // namespace

std::unique_ptr<QSettings> OpenSettings(const QString& settingsFile) {
    // With no file name, the platform's native settings store for the organisation and program is
    // used; otherwise an INI file at that path.
    if (settingsFile.isEmpty()) return std::make_unique<QSettings>(qtcommon::kOrganisation, kApplicationName);
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

CRecentFiles::CRecentFiles(const QString& settingsFile) : m_settings(OpenSettings(settingsFile)) {
    m_settings->beginGroup(kGroup);
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString f = m_settings->value(Key(i)).toString();
        // Empty and repeated entries are skipped, so gaps in the stored keys close up.
        if (!f.isEmpty() && !m_files.contains(f)) m_files.push_back(f);
    }
    m_settings->endGroup();
}

CRecentFiles::~CRecentFiles() = default;

void CRecentFiles::Add(const QString& path) {
    // Add moves an existing path to the front: with [a, b, c], Add(b) gives [b, a, c]. Past
    // kMaxFiles the oldest entries drop off.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kMaxFiles) m_files.removeLast();
    Save();
}

void CRecentFiles::Remove(const QString& path) {
    // Settings are written only when something was actually removed.
    if (m_files.removeAll(path) > 0) Save();
}

void CRecentFiles::Save() {
    m_settings->beginGroup(kGroup);
    // Clearing the whole group first drops FileN keys beyond the new list length.
    m_settings->remove(QString());
    for (int i = 0; i < m_files.size(); ++i) m_settings->setValue(Key(i), m_files[i]);
    m_settings->endGroup();
    m_settings->sync();
}

}  // namespace halvo_ui
