#pragma once
// Collector Information (dialog 138): the collector side of every wall, on a copy of the project's
// walls and units that reaches the project only when the user confirms.

#include <QDialog>

#include <memory>

#include "project/collector_edit.h"

class CHalvo98Doc;
class CMessenger;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qtcommon {
class CForm;
}

namespace halvo_ui {

// How the dialog was closed.
enum class ECollectorInfoResult { Ok, Cancel, GoOnToAirHandling };

class CCollectorInfo final : public QDialog {
    Q_OBJECT
public:
    // Frame of the configuration picture (1585).
    static constexpr QSize kPictureSize{280, 180};

    CCollectorInfo(const CCollectorEdit& edit, CMessenger& msg, QWidget* parent = nullptr);
    ~CCollectorInfo() override;

    // The walls and units as confirmed (the edit given, until then).
    const CCollectorEdit& Result() const { return m_result; }
    ECollectorInfoResult Outcome() const { return m_outcome; }
    // The wall shown, 1-based.
    int SelectedWall() const { return m_selected; }

    // OK: the shown wall checked and stored, then the walls handed back.
    void accept() override;

private:
    void BuildLists();
    void FillWallList();
    void ShowWall(int wall);
    // Reads the shown wall into the copy; false after a refusal (shown, focus on the field).
    bool StoreWall(bool checkCanopy);
    bool ReadDirection();
    void ShowDirection(float azimuth);
    void UpdateTestData();
    void UpdateUnits();
    void UpdateButtons();
    void RedrawPicture();
    void SwitchWall(int index);
    void SwitchUnits();
    void AddWall();
    void RemoveWall();
    void SetHelp(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;

    CMessenger& m_msg;
    CCollectorEdit m_edit;
    CCollectorEdit m_result;
    ECollectorInfoResult m_outcome = ECollectorInfoResult::Cancel;
    std::unique_ptr<qtcommon::CForm> m_form;
    int m_selected = 1;
    float m_azimuth = 0;         // the shown wall's direction as last read
    QString m_directionShown;    // the direction's text as last shown or read
    bool m_changed = false;      // an edit outside the form's fields (lists, walls, check box)
    bool m_pictureMissingShown = false;
    QComboBox* m_walls = nullptr;
    QComboBox* m_direction = nullptr;
    QComboBox* m_wind = nullptr;
    QCheckBox* m_useTestData = nullptr;
    QLabel* m_captions[4] = {};
    QLabel* m_picture = nullptr;
    QLabel* m_helpLine = nullptr;
    QPushButton* m_units = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_airHandling = nullptr;
    QWidget* m_testDataControls[9] = {};
};

// Edit > Collector Information: the dialog over the project's walls; OK writes them back (the
// caller ends the edit). A confirmation that goes on to the air handling dialog writes only when
// something was changed.
// `written` (when given) tells whether the project was written.
ECollectorInfoResult RunCollectorInfo(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent, bool* written = nullptr);

}  // namespace halvo_ui
