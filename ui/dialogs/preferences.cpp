#include "ui/dialogs/preferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "project/doc.h"

namespace halvo_ui {

CPreferences::CPreferences(QWidget* parent) : QDialog(parent) {
    setObjectName("id187");
    setWindowTitle("Preferences");
    m_language = new QComboBox(this);
    m_language->setObjectName("id1386");
    m_units = new QComboBox(this);
    m_units->setObjectName("id1562");
    m_currency = new QComboBox(this);
    m_currency->setObjectName("id1391");
    // A list to choose from, not a box to type in: the project stores an index, and a typed symbol
    // would leave every money caption without one.
    m_currency->setEditable(false);
    auto* form = new QFormLayout;
    form->addRow("Language:", m_language);
    form->addRow("Units", m_units);
    form->addRow("Currency", m_currency);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int CPreferences::exec() {
    // The lists are filled each time the dialog opens, selected at the indexes given.
    m_language->clear();
    m_language->addItem("English");
    m_language->setCurrentIndex(0);
    m_units->clear();
    m_units->addItems({"SI", "IP"});
    m_units->setCurrentIndex(unitsIndex);
    m_currency->clear();
    for (int i = 0; i < 3; ++i) m_currency->addItem(QString::fromStdString(CurrencySymbol(i)));
    m_currency->setCurrentIndex(currencyIndex);
    return QDialog::exec();
}

void CPreferences::accept() {
    languageIndex = m_language->currentIndex();
    unitsIndex = m_units->currentIndex();
    currencyIndex = m_currency->currentIndex();
    QDialog::accept();
}

void RunPreferences(CHalvo98Doc& doc, QWidget* parent) {
    CPreferences dialog(parent);
    dialog.unitsIndex = doc.unitsFlag != 0 ? 0 : 1;
    dialog.currencyIndex = doc.currency;
    dialog.languageIndex = doc.language;
    dialog.exec();
    doc.unitsFlag = dialog.unitsIndex == 0 ? 1 : 0;
    doc.currency = dialog.currencyIndex;
    doc.language = dialog.languageIndex;
}

}  // namespace halvo_ui
