#include "ui/dialogs/dealer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "project/doc.h"

namespace halvo_ui {

namespace {
// Control ids in the record's field order (Address, City, Company, ...).
constexpr int kControlIds[C_Doc4Dealer::kFieldCount] = {1411, 1412, 1410, 1414, 1418, 1417,
                                                        1409, 1415, 1413, 1416, 1419};
constexpr int kAddress = 0;
}  // namespace

int CDealerInfo::ControlId(int field) {
    return field >= 0 && field < C_Doc4Dealer::kFieldCount ? kControlIds[field] : 0;
}

CDealerInfo::CDealerInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("id344");
    setWindowTitle("Simulator / Dealer");
    for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) {
        if (i == kAddress) {
            auto* address = new QPlainTextEdit(this);  // Enter starts a new line
            address->setTabChangesFocus(true);
            address->setFixedHeight(address->fontMetrics().lineSpacing() * 4 + 12);
            m_edits[i] = address;
        } else {
            m_edits[i] = new QLineEdit(this);
        }
        m_edits[i]->setObjectName(QStringLiteral("id%1").arg(kControlIds[i]));
    }
    // Shown in the order of the control ids: Name, Company, Address, City, ...
    auto* form = new QFormLayout;
    for (int id = 1409; id <= 1419; ++id)
        for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i)
            if (kControlIds[i] == id) form->addRow(C_Doc4Dealer::FieldLabel(i), m_edits[i]);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void CDealerInfo::SetRecord(const C_Doc4Dealer& record) {
    for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) {
        const QString text = QString::fromStdString(record.Field(i));
        if (auto* line = qobject_cast<QLineEdit*>(m_edits[i])) line->setText(text);
        else static_cast<QPlainTextEdit*>(m_edits[i])->setPlainText(text);
    }
}

C_Doc4Dealer CDealerInfo::Record() const {
    C_Doc4Dealer record;
    for (int i = 0; i < C_Doc4Dealer::kFieldCount; ++i) {
        const auto* line = qobject_cast<const QLineEdit*>(m_edits[i]);
        const QString text = line ? line->text() : static_cast<const QPlainTextEdit*>(m_edits[i])->toPlainText();
        record.Field(i) = text.toStdString();
    }
    return record;
}

bool RunDealerInfo(CHalvo98Doc& doc, QWidget* parent) {
    CDealerInfo dialog(parent);
    dialog.SetRecord(doc.dealer);
    if (dialog.exec() != QDialog::Accepted) return false;
    doc.dealer = dialog.Record();
    doc.SetModifiedFlag(true);
    return true;
}

}  // namespace halvo_ui
