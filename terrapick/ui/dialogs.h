#pragma once
// The picker's dialogs, one per kind of navigation state. A dialog is shown modally by the loop
// (RunPicker) and tells the loop where to go next: accepted with NextState() (and Result() from a
// city dialog), or rejected when the user cancelled.

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maker/messages.h"
#include "terrapick/core/city_list.h"
#include "terrapick/core/navigation.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProcess;
class QPushButton;
class QTreeWidget;

namespace terrapick {

class CMapView;
class CCityMarker;
struct CMapLayout;

// The weather generator as the picker runs it: one program at a time, which outlives the picker's
// dialogs (and the picker) and says when it ends.
class CGeneratorRunner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts `program` with `arguments` in `folder`; false when it could not be started.
    virtual bool Start(const QString& program, const QStringList& arguments, const QString& folder) = 0;
    virtual bool Running() const = 0;
    // Asks the running generator to bring its window to the front.
    virtual void Raise() = 0;

signals:
    // The generator started by Start has ended (it may have written a weather file).
    void Finished();
};

// The runner of the process: the generator's standard input is a pipe on which Raise writes
// "raise"; its output goes where the picker's goes.
class CGeneratorProcess final : public CGeneratorRunner {
    Q_OBJECT
public:
    explicit CGeneratorProcess(QObject* parent = nullptr);
    bool Start(const QString& program, const QStringList& arguments, const QString& folder) override;
    bool Running() const override;
    void Raise() override;

private:
    QProcess* m_process;
};

// The picker's one runner for the life of the process. It is never destroyed: a generator still
// open when the design program ends keeps running, with the user's entries.
CGeneratorRunner& PickerGenerator();

// What every dialog of one call of the picker gets.
struct CPickerContext {
    std::string programFolder;  // without a trailing separator
    int fileKind = 1;
    bool topIsBack = false;
    std::size_t capacity = 1025;  // bytes of the caller's path buffer, terminator included
    CMessenger* messenger = nullptr;
    // The stored path of the caller's current weather file ("\Weather\...\Toronto.wsw"), or empty:
    // its city list opens with it selected.
    std::string currentPath;
    // Runs the weather generator; null: PickerGenerator().
    CGeneratorRunner* generator = nullptr;
};

class CPickerDialog : public QDialog {
    Q_OBJECT
public:
    CPickerDialog(const CNavState& state, const CPickerContext& context, QWidget* parent);
    int NextState() const { return m_next; }
    // The stored path a city dialog chose; empty otherwise.
    const std::string& Result() const { return m_result; }
    CMapView* Map() const { return m_map; }

protected:
    void Finish(int next);
    // New...: starts the generator with the region of this dialog ("--region N"), or brings the
    // one the picker started to the front while it runs.
    void StartGenerator();
    CGeneratorRunner& Generator() const;
    QPushButton* Button(const QString& text, const char* name);

    const CNavState& m_state;
    const CPickerContext& m_context;
    const CMapLayout* m_layout = nullptr;
    CMapView* m_map = nullptr;
    int m_next = kStateNone;
    std::string m_result;
};

// World (100000) and North America (150000): a combo of the folder list.
class CRegionComboDialog : public CPickerDialog {
    Q_OBJECT
public:
    CRegionComboDialog(const CNavState& state, const CPickerContext& context, QWidget* parent);

private:
    void Next();
    void Back();
    void Click(QPoint p);
    void DoubleClick(QPoint p);
    // The world map: a click in a region leads where the combo's entry of that region leads.
    void WorldClick(QPoint p);
    QComboBox* m_combo = nullptr;
};

// Canada (0): a list of the regions; USA (20000): a combo of the divisions.
class CCountryDialog : public CPickerDialog {
    Q_OBJECT
public:
    CCountryDialog(const CNavState& state, const CPickerContext& context, QWidget* parent);

private:
    void Next();
    void Click(QPoint p);
    void DoubleClick(QPoint p);
    QListWidget* m_list = nullptr;  // Canada
    QComboBox* m_combo = nullptr;   // USA
};

// The 25 city dialogs. The list ("list") has the columns Data, On Map and City; each row keeps its
// code (kCodeRole) and its index in Files() (kFileRole) in its first column.
class CCityDialog : public CPickerDialog {
    Q_OBJECT
public:
    static constexpr int kCodeRole = Qt::UserRole;
    static constexpr int kFileRole = Qt::UserRole + 1;

    CCityDialog(const CNavState& state, const CPickerContext& context, QWidget* parent);
    const std::vector<CCityFile>& Files() const { return m_files; }
    // Reads the folder again (the generator has ended), keeping the selected entry where it is.
    void Reload();

private:
    // Fills the list from the folder; selects the file `select` names, else the entry whose text
    // is `keep`, else the first.
    void Fill(std::optional<std::size_t> select, const std::string& keep);
    int SelectedCode() const;
    void RefreshMarkers();
    void MarkerClicked(int code);
    void Select();
    QTreeWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_select = nullptr;
    std::string m_folder;  // stored
    std::vector<CCityFile> m_files;
    std::vector<CCityMarker*> m_markers;
};

std::unique_ptr<CPickerDialog> MakePickerDialog(const CNavState& state,
                                                const CPickerContext& context, QWidget* parent);

// The whole loop with modal dialogs, from `startState`: -1 cancelled, 0 otherwise with `result`
// the chosen stored path or empty.
int RunPicker(int startState, const CPickerContext& context, std::string& result);

}  // namespace terrapick
