#pragma once
// The client editor: the twelve texts of a project's client record, in the form the client command
// shows (OK, Cancel) or the wizard's (Back, Next). Texts are stored as Windows-1252 bytes.

#include <QDialog>
#include <QString>

#include "maker/client.h"

class CMessenger;
class QLineEdit;

namespace halvo_ui {

// What the editor returns.
enum EClientEditorResult : int { kClientOk = 0, kClientBack = 1, kClientCancel = 2 };

class CClientEditor final : public QDialog {
    Q_OBJECT
public:
    // `wizard`: the Back and Next buttons in place of OK and Cancel.
    CClientEditor(const QString& title, bool wizard, const C_ClientData& record, CMessenger& msg,
                  QWidget* parent = nullptr);

    // The record as the last OK, Back or Next stored it (the record given, until then).
    const C_ClientData& Result() const { return m_result; }
    // kClientOk (OK or Next), kClientBack (Back, or in the wizard form Escape and closing) or
    // kClientCancel.
    int Outcome() const { return m_outcome; }
    // The field's object name: its key in the project's field list ("name", "address1").
    static QString FieldName(int field);

    void reject() override;

private:
    // Stores the texts; false after a refusal (shown, focus on the field refused).
    bool Store();
    void Finish(int outcome, bool store);

    CMessenger& m_msg;
    bool m_wizard;
    QLineEdit* m_edits[C_ClientData::kFieldCount] = {};
    C_ClientData m_result;
    int m_outcome = kClientCancel;
};

// The client library's editor as the design program calls it: the record is edited in place. `b` =
// 1 gives the wizard form; the other numbers are kept for the callers' sake and select nothing.
// Returns an EClientEditorResult.
int CallDlg4Editor4Client(QWidget* parent, const QString& title, int a, int b, int c, int d, int e,
                          C_ClientData& client, CMessenger& msg);

}  // namespace halvo_ui
