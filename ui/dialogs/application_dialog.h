#pragma once
// The application page (dialog 222): the three application types as buttons. The Application
// command shows it with OK and Cancel; the wizard as its first page, with "Exit Wizard" and
// "Next ->". A double-click on a type chooses it and goes on.

#include <QDialog>

class CHalvo98Doc;
class QPushButton;

namespace halvo_ui {

class CApplicationDialog final : public QDialog {
    Q_OBJECT
public:
    // `type` is preselected (a type outside 1..3 preselects 1). `wizard`: "Exit Wizard" at the left
    // edge and "Next ->" at the right in place of OK and Cancel.
    CApplicationDialog(int type, bool wizard, QWidget* parent = nullptr);

    // The type chosen, 1..3.
    int Result() const { return m_type; }
    // The button of type 1..3.
    QPushButton* TypeButton(int type) const { return m_buttons[type - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_buttons[3] = {};
    int m_type = 1;
};

// The Application command: the stand-alone form on `doc`'s type; OK stores the type chosen (true),
// Cancel changes nothing (false).
bool RunApplicationDialog(CHalvo98Doc& doc, QWidget* parent);

}  // namespace halvo_ui
