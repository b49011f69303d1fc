#pragma once
// Simulator / Dealer (dialog 344): the eleven texts of the project's dealer record.

#include <QDialog>

#include <cstddef>

#include "maker/file.h"
#include "project/records.h"

class CMessenger;
class QWidget;

namespace halvo_ui {

class CDealerInfo final : public QDialog {
    Q_OBJECT
public:
    // A file stores each dealer text as one length-prefixed item of at most this many bytes; a
    // text the dialog accepts has one byte per character.
    static constexpr std::size_t kMaxBytes = kFileMaxCStringBytes;

    // `record` holds stored (Windows-1252) bytes.
    CDealerInfo(const C_Doc4Dealer& record, CMessenger& msg, QWidget* parent = nullptr);
    // The texts as stored bytes, as accepted by OK.
    C_Doc4Dealer Result() const { return m_result; }
    // Refuses a text that a project file cannot store, naming its field, with the focus on it.
    void accept() override;

    // The control id of record field i (0..10).
    static int ControlId(int field);

private:
    QString Text(int field) const;

    CMessenger& m_msg;
    QWidget* m_edits[C_Doc4Dealer::kFieldCount] = {};
    C_Doc4Dealer m_result;
};

// The dealer command: on OK the texts go back into `dealer`; Cancel changes nothing. True on OK.
bool RunDealerInfo(C_Doc4Dealer& dealer, CMessenger& msg, QWidget* parent);

}  // namespace halvo_ui
