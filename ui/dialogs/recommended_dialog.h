#pragma once
// The Recommended Wall page of the wizard (dialog 259): per wall whether the design uses it, its
// area, height, air flow, fans and orientation, and below the total air flow and the design goal.
// It has its own units button; "<- Back", Escape and the close button go back, OK confirms.

#include <QDialog>

#include "project/recommend.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvo_ui {

class CRecommendedDialog final : public QDialog {
    Q_OBJECT
public:
    CRecommendedDialog(const CWallRecommendation& recommendation, bool ip, QWidget* parent = nullptr);

    bool Ip() const { return m_ip; }
    // The texts of wall k (0..3): area, height, air flow, fans, orientation.
    enum EColumn { kArea, kHeight, kFlow, kFans, kOrientation, kColumns };
    QLineEdit* Field(int wall, EColumn column) const { return m_fields[wall][column]; }

private:
    void Fill();

    CWallRecommendation m_recommendation;
    bool m_ip;
    QLineEdit* m_fields[4][kColumns] = {};
    QLabel* m_units[3] = {};
    QLineEdit* m_total = nullptr;
    QLineEdit* m_goal = nullptr;
    QLabel* m_totalUnit = nullptr;
    QPushButton* m_unitsButton = nullptr;
};

}  // namespace halvo_ui
