#include "ui/dialogs/schedule_editor.h"

#include <QComboBox>
#include <QDialog>

#include "qtcommon/stored_text.h"

namespace halvo_ui {

void FillScheduleList(QComboBox* list, const C_Schedule4Occ& selected) {
    list->clear();
    bool found = false;
    for (const CScheduleListEntry& e : C_Schedule4Occ::MakeListOfOccScheds(ScheduleLibraryPath())) {
        list->addItem(qtcommon::FromStored(e.name), e.id);
        found = found || e.id == selected.id;
    }
    if (!found) list->addItem(qtcommon::FromStored(selected.name), selected.id);
    list->setCurrentIndex(list->findData(selected.id));
}

int CallDlg4Editor4OccSched(QWidget*, const QString&, int, C_Schedule4Occ&, QComboBox*, CMessenger&) {
    return QDialog::Rejected;
}

}  // namespace halvo_ui
