/*
 * Builds the application-type page as three checkable buttons in an exclusive group, with either
 * OK and Cancel or the wizard's "Exit Wizard" and "Next ->" below them. Each button's group id is
 * its type number, so a click stores the chosen type in m_type directly. A double-click, caught by
 * the event filter, checks the button, stores its type and accepts at once. RunApplicationDialog
 * opens the page on the document's type and writes the choice back only when the page is accepted.
 */
#include "ui/dialogs/application_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "project/doc.h"

namespace halvo_ui {

namespace {
struct CTypeButton {
    const char* caption;
    const char* name;
};
// Captions and object names of the type buttons in type order: entry i belongs to type i + 1.
constexpr CTypeButton kTypes[3] = {
    {"&Destratification \n&& Makeup Air", "destratificationButton"},
    {"&Ventilation Air Preheater", "preheaterButton"},
    {"&Process Air Heater", "processButton"},
};
}  // namespace

CApplicationDialog::CApplicationDialog(int type, bool wizard, QWidget* parent) : QDialog(parent) {
    setObjectName("id222");
    setWindowTitle("Please Select your Application");
    // Any type outside 1..3 becomes 1, so m_buttons[m_type - 1] below always names one of the
    // three buttons.
    m_type = type >= 1 && type <= 3 ? type : 1;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const int lineHeight = fontMetrics().lineSpacing();
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(kTypes[i].caption, this);
        b->setObjectName(kTypes[i].name);
        b->setCheckable(true);
        b->setAutoDefault(false);
        // Room for the two lines of the first caption on every button alike.
        b->setMinimumHeight(lineHeight * 2 + 18);
        // Every button gets the width of the longest one-line caption plus a margin, so all three
        // line up.
        b->setMinimumWidth(fontMetrics().horizontalAdvance("Ventilation Air Preheater") + 60);
        b->installEventFilter(this);
        // The group id is the type number, so idClicked passes 1..3 straight into m_type.
        group->addButton(b, i + 1);
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    m_buttons[m_type - 1]->setChecked(true);
    m_buttons[m_type - 1]->setFocus();
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { m_type = id; });

    auto* row = new QHBoxLayout;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    if (wizard) {
        cancel = new QPushButton("Exit Wizard", this);
        cancel->setObjectName("exit");
        ok = new QPushButton("Next ->", this);
        ok->setObjectName("next");
        row->addWidget(cancel);
        row->addStretch(1);
        row->addWidget(ok);
    } else {
        ok = new QPushButton("OK", this);
        ok->setObjectName("ok");
        cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("cancel");
        row->addStretch(1);
        row->addWidget(ok);
        row->addWidget(cancel);
    }
    // Enter confirms, which is OK here and "Next ->" in the wizard.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addSpacing(8);
    layout->addLayout(row);
}

// A double-click on a type button checks it, stores its type and accepts the page. Returning true
// keeps the button from handling the double-click itself; every other event and object goes to
// QDialog.
bool CApplicationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 3; ++i)
            if (watched == m_buttons[i]) {
                m_buttons[i]->setChecked(true);
                m_type = i + 1;
                accept();
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

bool RunApplicationDialog(CHalvo98Doc& doc, QWidget* parent) {
    CApplicationDialog dialog(doc.applicationType, false, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Result() is always 1..3, so the narrowing cast cannot overflow.
    doc.applicationType = static_cast<std::int16_t>(dialog.Result());
    return true;
}

}  // namespace halvo_ui
