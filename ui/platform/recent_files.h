#pragma once
// The recent-file list: the last files opened through the program's own route (command line,
// drops, the list itself), newest first, kept in the settings under "Recent File List".

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace halvo_ui {

class CRecentFiles {
public:
    static constexpr int kMaxFiles = 7;

    // `settingsFile` empty: the user's settings store of the program.
    explicit CRecentFiles(const QString& settingsFile = {});
    ~CRecentFiles();

    const QStringList& Files() const { return m_files; }
    // Puts `path` first (once), drops what falls beyond seven, and writes the list.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Save();

    std::unique_ptr<QSettings> m_settings;
    QStringList m_files;
};

// The settings store of the program, or the given file in the same format.
std::unique_ptr<QSettings> OpenSettings(const QString& settingsFile);

}  // namespace halvo_ui
