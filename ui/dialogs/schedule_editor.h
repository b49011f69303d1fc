#pragma once
// The fan operating schedule editor and the schedule list of the air handling dialog. The list and
// the editor share one rule for what the list holds (ScheduleChoices), so an entry's position never
// stands for a schedule: every entry carries its schedule's id.

#include <QDialog>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "maker/schedule.h"

class CMessenger;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvo_ui {

// Fills `list` with the built-in schedules, those of the schedule library, and, when `selected` is
// in neither, an entry under its stored name; each entry's item data is its id. Selects the entry
// of `selected.id`.
void FillScheduleList(QComboBox* list, const C_Schedule4Occ& selected);

// The 24 x 7 table of operating hours: a row per hour ("0:00" ... "23:00"), a column per weekday
// (Monday ... Sunday). A click toggles a cell; a drag paints every cell it crosses with the value
// the first cell took.
class CHourGrid final : public QWidget {
public:
    explicit CHourGrid(QWidget* parent = nullptr);
    void SetHours(const std::uint8_t (&hours)[24][7]);
    const std::uint8_t (&Hours() const)[24][7] { return m_hours; }
    // Called after every change made with the mouse.
    void OnChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    // The middle of the cell of `hour` and `weekday` (0 Monday), in the grid's coordinates.
    QPoint CellCentre(int hour, int weekday) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool CellAt(const QPoint& p, int& hour, int& weekday) const;
    void Paint(const QPoint& p);
    int LabelWidth() const;
    int HeaderHeight() const;
    int CellWidth() const;
    int CellHeight() const;

    std::uint8_t m_hours[24][7] = {};
    bool m_dragging = false;
    std::uint8_t m_paint = 1;
    std::function<void()> m_changed;
};

class CScheduleEditor final : public QDialog {
public:
    // `schedule`: the wall's record (its own schedule, offered even when in no library).
    CScheduleEditor(const QString& title, const C_Schedule4Occ& schedule, CMessenger& msg,
                    QWidget* parent = nullptr);

    // The schedule shown when OK was pressed (the record given, until then).
    const C_Schedule4Occ& Result() const { return m_result; }

    void accept() override;

private:
    void Rebuild();                       // the chooser, from the library as it is now
    void Choose(int index);               // the chooser's entry `index` is shown
    void Show(const C_Schedule4Occ& s);   // the controls from `s`
    void Changed(bool byName);            // a flag or the name changed
    void Save();
    void Delete();
    bool ReadName(std::string& stored);   // false after a refusal (shown, focus on the name)
    void Warn(const std::string& text);

    CMessenger& m_msg;
    const C_Schedule4Occ m_wall;
    C_Schedule4Occ m_shown;
    C_Schedule4Occ m_result;
    std::vector<C_Schedule4Occ> m_library;
    bool m_filling = false;

    QComboBox* m_chooser = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_state = nullptr;
    QCheckBox* m_halfMonths[24] = {};
    CHourGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
};

// Edits `schedule` (the wall's record, a copy the caller owns). `flag` 1: the fan operating
// schedule. On OK the record is the schedule shown, `list` (when given) is refilled by
// FillScheduleList and selects it. Returns QDialog::Accepted or QDialog::Rejected; the record is
// unchanged on Cancel (the library keeps what Save and Delete did).
int CallDlg4Editor4OccSched(QWidget* parent, const QString& title, int flag, C_Schedule4Occ& schedule,
                            QComboBox* list, CMessenger& messenger);

}  // namespace halvo_ui
