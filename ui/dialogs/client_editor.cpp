/*
 * Edits a copy of a client record's twelve texts in a column of line edits, each limited to the
 * byte limit that the project's field list gives for its key. Every button and Escape goes through
 * Finish. OK, Next and Back first call Store, which converts every text into a scratch record and
 * replaces m_result only when all of them are accepted. Cancel and Escape close without storing.
 * CallDlg4Editor4Client runs the editor and copies its result into the caller's record for every
 * outcome except Cancel.
 */
#include "ui/dialogs/client_editor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/fields.h"
#include "qtcommon/stored_text.h"

namespace halvo_ui {

namespace {
// The record's fields as the project's field list names them, in stored order.
constexpr const char* kKeys[C_ClientData::kFieldCount] = {
    "name", "job", "address1", "address2", "city", "provinceState",
    "country", "postalCode", "telephone", "fax", "email", "contact"};

// Looks up "client." plus the key, for example "client.email". A key missing from the list falls
// back to kFileMaxCStringBytes.
int ByteLimit(int field) {
    const CFieldInfo* info = FindProjectField(std::string("client.") + kKeys[field]);
    return info ? static_cast<int>(info->byteLimit) : static_cast<int>(kFileMaxCStringBytes);
}
}  // namespace

// Any index outside the record's field range gives an empty name.
QString CClientEditor::FieldName(int field) {
    return field >= 0 && field < C_ClientData::kFieldCount ? QString(kKeys[field]) : QString();
}

CClientEditor::CClientEditor(const QString& title, bool wizard, const C_ClientData& record, CMessenger& msg,
                             QWidget* parent)
    : QDialog(parent), m_msg(msg), m_wizard(wizard), m_result(record) {
    setObjectName("clientEditor");
    setWindowTitle(title);
    // Made in stored order, which is the screen's: the tab order follows it from "Name".
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (int i = 0; i < C_ClientData::kFieldCount; ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(FieldName(i));
        // Qt's own limit (32767) is not the file's.
        m_edits[i]->setMaxLength(ByteLimit(i));
        m_edits[i]->setText(qtcommon::FromStored(record.Field(i)));
        // The cursor goes to the start, so a long text shows its beginning.
        m_edits[i]->setCursorPosition(0);
        // Each edit is about 64 average characters wide.
        m_edits[i]->setMinimumWidth(m_edits[i]->fontMetrics().averageCharWidth() * 64);
        form->addRow(QString(C_ClientData::FieldLabel(i)) + ":", m_edits[i]);
    }
    m_edits[0]->setFocus();

    auto* buttons = new QDialogButtonBox(this);
    if (wizard) {
        auto* back = buttons->addButton("<- Back", QDialogButtonBox::ActionRole);
        back->setObjectName("back");
        auto* next = buttons->addButton("Next ->", QDialogButtonBox::ActionRole);
        next->setObjectName("next");
        next->setDefault(true);
        connect(back, &QPushButton::clicked, this, [this] { Finish(kClientBack, true); });
        connect(next, &QPushButton::clicked, this, [this] { Finish(kClientOk, true); });
    } else {
        auto* ok = buttons->addButton(QDialogButtonBox::Ok);
        ok->setObjectName("ok");
        auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
        cancel->setObjectName("cancel");
        connect(ok, &QPushButton::clicked, this, [this] { Finish(kClientOk, true); });
        connect(cancel, &QPushButton::clicked, this, [this] { Finish(kClientCancel, false); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool CClientEditor::Store() {
    // Converting into a copy means a refusal at any field leaves m_result exactly as it was,
    // including the fields already converted.
    C_ClientData result = m_result;
    for (int i = 0; i < C_ClientData::kFieldCount; ++i) {
        QString why;
        if (qtcommon::ToStored(m_edits[i]->text(), result.Field(i), ByteLimit(i), &why, C_ClientData::FieldLabel(i)))
            continue;
        // `why` is filled in by ToStored, which is given the field's label for its message.
        m_msg.Show(why.toStdString(), kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        m_edits[i]->setFocus(Qt::OtherFocusReason);
        m_edits[i]->selectAll();
        return false;
    }
    m_result = result;
    return true;
}

// When storing is refused the dialog stays open and m_outcome is unchanged. Otherwise Cancel
// closes as Rejected, while OK and Back close as Accepted.
void CClientEditor::Finish(int outcome, bool store) {
    if (store && !Store()) return;
    m_outcome = outcome;
    done(outcome == kClientCancel ? QDialog::Rejected : QDialog::Accepted);
}

void CClientEditor::reject() {
    // Escape and the close button: Cancel, or in the wizard Back without storing.
    Finish(m_wizard ? kClientBack : kClientCancel, false);
}

// Only `b` is read, and b == 1 selects the wizard form. A Back from Escape stored nothing, so the
// record that is copied back is the one that was given.
int CallDlg4Editor4Client(QWidget* parent, const QString& title, int /*a*/, int b, int /*c*/, int /*d*/,
                          int /*e*/, C_ClientData& client, CMessenger& msg) {
    CClientEditor editor(title, b == 1, client, msg, parent);
    editor.exec();
    if (editor.Outcome() != kClientCancel) client = editor.Result();
    return editor.Outcome();
}

}  // namespace halvo_ui
