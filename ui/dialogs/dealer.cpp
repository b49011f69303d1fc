/*
 * Builds the dealer dialog with one edit per field of the dealer record. The address gets a
 * multi-line box and every other field a single line, laid out and tab-ordered by ascending
 * control id. Stored Windows-1252 bytes are shown through UTF-8. On OK each text is converted back
 * and length-checked in screen order. The first failure shows a warning, focuses and selects that
 * edit, and keeps the dialog open. RunDealerInfo copies the result into the caller's record only
 * when the dialog is accepted.
 */
#include "ui/dialogs/dealer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "maker/cp1252.h"
#include "maker/messages.h"
#include "project/doc.h"

namespace halvo_ui {

namespace {
// Control ids in the record's field order (Address, City, Company, ...).
constexpr int kControlIds[C_Doc4Dealer::kFieldCount] = {1411, 1412, 1410, 1414, 1418, 1417,
                                                        1409, 1415, 1413, 1416, 1419};
// Record index of the address, the one field that gets a multi-line box.
constexpr int kAddress = 0;

// The fields as the screen shows them: in the order of their control ids, Name first.
std::array<int, C_Doc4Dealer::kFieldCount> ScreenOrder() {
    std::array<int, C_Doc4Dealer::kFieldCount> order;
    // Record field indexes 0 to kFieldCount-1, then sorted so that a field with a smaller control
    // id comes first, whatever its place in the record.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return kControlIds[a] < kControlIds[b]; });
    return order;
}

// Stored bytes are Windows-1252 and are converted to UTF-8 before Qt sees them.
QString FromStored(const std::string& bytes) {
    return QString::fromStdString(CP1252_ToUtf8(bytes));
}
}  // namespace

int CDealerInfo::ControlId(int field) {
    // An index outside the table gives 0 instead of reading past kControlIds.
    return field >= 0 && field < C_Doc4Dealer::kFieldCount ? kControlIds[field] : 0;
}

CDealerInfo::CDealerInfo(const C_Doc4Dealer& record, CMessenger& msg, QWidget* parent)
    : QDialog(parent), m_msg(msg), m_result(record) {
    setObjectName("id344");
    setWindowTitle("Simulator / Dealer");
    // Made in screen order, so the tab order follows the screen.
    auto* form = new QFormLayout;
    for (int i : ScreenOrder()) {
        const QString text = FromStored(record.Field(i));
        if (i == kAddress) {
            auto* address = new QPlainTextEdit(this);  // Enter starts a new line
            // Tab leaves the box instead of inserting a tab character, so keyboard movement
            // through the form is the same as for the line edits.
            address->setTabChangesFocus(true);
            // Four lines of the current font plus a fixed margin.
            address->setFixedHeight(address->fontMetrics().lineSpacing() * 4 + 12);
            address->setPlainText(text);
            m_edits[i] = address;
        } else {
            auto* line = new QLineEdit(this);
            // Counts characters, and each character the code page stores is one byte. accept still
            // checks the converted byte count.
            line->setMaxLength(int(kMaxBytes));
            line->setText(text);
            m_edits[i] = line;
        }
        m_edits[i]->setObjectName(QStringLiteral("id%1").arg(kControlIds[i]));
        form->addRow(C_Doc4Dealer::FieldLabel(i), m_edits[i]);
    }
    // The first field in screen order starts with the focus.
    m_edits[ScreenOrder()[0]]->setFocus();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString CDealerInfo::Text(int field) const {
    // m_edits holds only QLineEdit and QPlainTextEdit, so a failed cast means the address box.
    if (const auto* line = qobject_cast<const QLineEdit*>(m_edits[field])) return line->text();
    return static_cast<const QPlainTextEdit*>(m_edits[field])->toPlainText();
}

void CDealerInfo::accept() {
    // Built apart from m_result, so a refused OK leaves Result() as it was.
    C_Doc4Dealer result;
    for (int i : ScreenOrder()) {
        const std::string label = C_Doc4Dealer::FieldLabel(i);
        std::string bad;
        std::string problem;
        // Conversion is checked first and fills `bad` with the text it cannot store. The size
        // check applies only to text that converted.
        if (!CP1252_FromUtf8(Text(i).toStdString(), result.Field(i), &bad))
            problem = "The " + label + " cannot hold \"" + bad +
                      "\": project files store only the characters of the Windows-1252 code page.";
        else if (result.Field(i).size() > kMaxBytes)
            problem = "The " + label + " is longer than the " + std::to_string(kMaxBytes) +
                      " characters a project file stores.";
        // Only the first failing field in screen order is reported, and each press of OK shows at
        // most one warning.
        if (problem.empty()) continue;
        m_msg.Show(problem, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        m_edits[i]->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(m_edits[i]))
            line->selectAll();
        else
            static_cast<QPlainTextEdit*>(m_edits[i])->selectAll();
        return;
    }
    m_result = result;
    QDialog::accept();
}

// `dealer` is written only when the dialog returns Accepted.
bool RunDealerInfo(C_Doc4Dealer& dealer, CMessenger& msg, QWidget* parent) {
    CDealerInfo dialog(dealer, msg, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    dealer = dialog.Result();
    return true;
}

}  // namespace halvo_ui
