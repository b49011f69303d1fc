#pragma once
// The picker's dialogs, one per kind of navigation state. A dialog is shown modally by the loop
// (RunPicker) and tells the loop where to go next: accepted with NextState() (and Result() from a
// city dialog), or rejected when the user cancelled.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maker/messages.h"
#include "terrapick/core/city_list.h"
#include "terrapick/core/navigation.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace terrapick {

class CMapView;
class CCityMarker;
struct CMapLayout;

// What every dialog of one call of the picker gets.
struct CPickerContext {
    std::string programFolder;  // without a trailing separator
    int fileKind = 1;
    bool topIsBack = false;
    std::size_t capacity = 1025;  // bytes of the caller's path buffer, terminator included
    CMessenger* messenger = nullptr;
    // Starts the weather generator without waiting; false when it could not be started.
    std::function<bool(const std::string& programFolder)> startGenerator;
};

// Starts the program `nimbra` of the program folder, detached.
bool StartGeneratorProgram(const std::string& programFolder);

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
    void StartGenerator();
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

// The 25 city dialogs.
class CCityDialog : public CPickerDialog {
    Q_OBJECT
public:
    CCityDialog(const CNavState& state, const CPickerContext& context, QWidget* parent);
    const std::vector<CCityFile>& Files() const { return m_files; }

private:
    void RefreshMarkers();
    void MarkerClicked(int code);
    void Select();
    QListWidget* m_list = nullptr;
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
