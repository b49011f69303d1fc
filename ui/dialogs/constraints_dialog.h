#pragma once
// The Building Constraints page of the wizard (dialog 147): the ventilation rate or the collector
// area wanted, the design goal and, per wall, what the building allows. "Next ->" sizes the design
// (RecommendDesign) and closes only when it is complete; "<- Back", Escape and the close button go
// back with what the page shows.

#include <QDialog>

#include <functional>
#include <memory>

#include "project/recommend.h"

class CMessenger;
class QCheckBox;
class QLabel;
class QPushButton;

namespace qtcommon {
class CForm;
class CExchange;
}  // namespace qtcommon

namespace halvo_ui {

class CConstraintsDialog final : public QDialog {
    Q_OBJECT
public:
    // Shows `constraints` (SI) in IP when `ip`; `applicationType` chooses the design table's column.
    CConstraintsDialog(const CBuildingConstraints& constraints, int applicationType, bool ip, CMessenger& msg,
                       QWidget* parent = nullptr);
    ~CConstraintsDialog() override;

    // The values as Next or Back left them (SI); the values given until then.
    const CBuildingConstraints& Result() const { return m_constraints; }
    // The design of the last Next that completed it.
    const CWallRecommendation& Recommendation() const { return m_recommendation; }
    bool Ip() const;
    // Called at each press of the units button with the units now shown.
    std::function<void(bool ip)> unitsSwitched;

    void accept() override;  // Next
    void reject() override;  // Back

    // The control ids of wall k (0..3): check box, maximum area, maximum height, orientation,
    // slope, fan connections.
    static int WallControl(int wall, int row);

private:
    void Exchange(qtcommon::CExchange& x, CBuildingConstraints& c);
    void SwitchUnits();
    void UpdateUnits();
    void UpdateModes(QCheckBox* switched);
    void UpdateWalls();

    CMessenger& m_msg;
    int m_type;
    CBuildingConstraints m_constraints;
    CWallRecommendation m_recommendation;
    std::unique_ptr<qtcommon::CForm> m_form;
    QCheckBox* m_ventilation = nullptr;
    QCheckBox* m_area = nullptr;
    QCheckBox* m_walls[4] = {};
    QLabel* m_flowUnit = nullptr;
    QLabel* m_areaUnit = nullptr;
    QLabel* m_maxAreaUnit = nullptr;
    QLabel* m_heightUnit = nullptr;
    QPushButton* m_units = nullptr;
};

}  // namespace halvo_ui
