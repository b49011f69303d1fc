#pragma once
// Air Handling System Information (dialog 142): the building and fan-system side of every wall, its
// fields laid on a picture of the building, on a copy of the project's walls and units that reaches
// the project only when the user confirms.

#include <QDialog>

#include <memory>

#include "project/air_handling_edit.h"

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
enum class EAirHandlingResult { Ok, Cancel, GoOnToCollector };

class CAirHandling final : public QDialog {
    Q_OBJECT
public:
    // The canvas: the building picture with the fields on it (the lowest reach below the picture).
    static constexpr QSize kPictureSize{520, 330};
    static constexpr QSize kCanvasSize{520, 350};

    CAirHandling(const CAirHandlingEdit& edit, int applicationType, CMessenger& msg, QWidget* parent = nullptr);
    ~CAirHandling() override;

    // The walls and units as confirmed (the edit given, until then).
    const CAirHandlingEdit& Result() const { return m_result; }
    EAirHandlingResult Outcome() const { return m_outcome; }
    // The picture shown last (its file name in "Pictures/Buildings").
    const QString& PictureName() const { return m_pictureName; }

    void accept() override;

private:
    void Build();
    void FillWallList();
    void ShowWall(int index);
    // Reads the shown wall into the copy; false after a refusal (shown, focus on the field).
    bool StoreWall();
    void SwitchWall(int index);
    void SwitchUnits();
    void ChooseScheduleEntry(int index);
    void EditSchedule();
    void GoOnToCollector();
    void OptionClicked(QCheckBox* box, const char* help, bool relayout);
    void UpdateUnits();
    void Relayout();
    void ReloadPicture();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CMessenger& m_msg;
    CAirHandlingEdit m_edit;
    CAirHandlingEdit m_result;
    C_Schedule4Occ m_opened[kWallCount];  // each wall's schedule as the dialog found it
    int m_type = 1;
    EAirHandlingResult m_outcome = EAirHandlingResult::Cancel;
    std::unique_ptr<qtcommon::CForm> m_form;
    int m_selected = 0;  // index of the wall shown
    bool m_changed = false;
    QString m_pictureName;
    QWidget* m_canvas = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pressureCaption = nullptr;
    QLabel* m_helpLine = nullptr;
    QComboBox* m_walls = nullptr;
    QComboBox* m_schedules = nullptr;
    QCheckBox* m_roofTop = nullptr;
    QCheckBox* m_recirculation = nullptr;
    QCheckBox* m_tapered = nullptr;
    QCheckBox* m_straightener = nullptr;
    QPushButton* m_units = nullptr;
    QPushButton* m_goOn = nullptr;
};

// Edit > Air Handling System Information: the dialog over the project's walls; OK writes them back
// (the caller ends the edit); going on to the collector dialog writes only what was changed.
// `written` (when given) tells whether the project was written.
EAirHandlingResult RunAirHandling(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent, bool* written = nullptr);

}  // namespace halvo_ui
