#pragma once
// Preferences (dialog 187): language, display units and currency of the project.

#include <QDialog>

class CHalvo98Doc;
class QComboBox;

namespace halvo_ui {

class CPreferences final : public QDialog {
    Q_OBJECT
public:
    // The three indexes the dialog starts from and, after OK, returns.
    int languageIndex = 0;
    int unitsIndex = 0;     // 0 SI, 1 IP
    int currencyIndex = 0;  // -1: none (a project that never had one keeps none)

    explicit CPreferences(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

private:
    QComboBox* m_language;
    QComboBox* m_units;
    QComboBox* m_currency;
};

// The Preferences command on `doc`: fills the dialog from the project, runs it and writes the
// indexes back however it was closed (Cancel writes the indexes it started from). Does not mark
// the project modified; the caller redraws the views.
void RunPreferences(CHalvo98Doc& doc, QWidget* parent);

}  // namespace halvo_ui
