#pragma once
// Simulator / Dealer (dialog 344): the eleven texts of the project's dealer record.

#include <QDialog>

#include "project/records.h"

class CHalvo98Doc;
class QWidget;

namespace halvo_ui {

class CDealerInfo final : public QDialog {
    Q_OBJECT
public:
    explicit CDealerInfo(QWidget* parent = nullptr);
    void SetRecord(const C_Doc4Dealer& record);
    C_Doc4Dealer Record() const;

    // The control id of record field i (0..10).
    static int ControlId(int field);

private:
    QWidget* m_edits[C_Doc4Dealer::kFieldCount] = {};
};

// The dealer command: on OK the texts go back into the project, which is then modified; Cancel
// changes nothing. Returns true on OK.
bool RunDealerInfo(CHalvo98Doc& doc, QWidget* parent);

}  // namespace halvo_ui
