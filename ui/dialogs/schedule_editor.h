#pragma once
// The fan operating schedule editor and the schedule list of the air handling dialog. The list and
// the editor share one rule for what the list holds, so an entry's position never stands for a
// schedule: every entry carries its schedule's id.

#include <QString>

#include "maker/schedule.h"

class CMessenger;
class QComboBox;
class QWidget;

namespace halvo_ui {

// Fills `list` with the built-in schedules, those of the schedule library, and, when `selected` is
// in neither, an entry under its stored name; each entry's item data is its id. Selects the entry
// of `selected.id`.
void FillScheduleList(QComboBox* list, const C_Schedule4Occ& selected);

// Edits `schedule` (the wall's record, a copy the caller owns). `flag` 1: the fan operating
// schedule. On OK the record is the schedule shown, `list` (when given) is refilled by
// FillScheduleList and selects it. Returns QDialog::Accepted or QDialog::Rejected; the record is
// unchanged on Cancel (the library keeps what Save and Delete did).
int CallDlg4Editor4OccSched(QWidget* parent, const QString& title, int flag, C_Schedule4Occ& schedule,
                            QComboBox* list, CMessenger& messenger);

}  // namespace halvo_ui
