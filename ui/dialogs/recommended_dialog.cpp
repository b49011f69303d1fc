/*
 * Builds the read-only recommended-wall page. The grid has a row per quantity and a column per
 * wall, with a check box per wall for whether the design uses it. The total air flow and the
 * design goal sit below. Fill writes every text, unit label and the units button's caption from
 * RecommendationTexts for the current unit system. The units button flips m_ip and calls Fill
 * again, so Ip() reports the system last shown. Back rejects and OK accepts.
 */
#include "ui/dialogs/recommended_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "results/recommend_texts.h"

namespace halvo_ui {

namespace {
// Object-name parts in EColumn order; wall 2's flow field, for example, is named "wall2Flow".
constexpr const char* kNames[CRecommendedDialog::kColumns] = {"Area", "Height", "Flow", "Fans", "Orientation"};
}  // namespace

CRecommendedDialog::CRecommendedDialog(const CWallRecommendation& recommendation, bool ip, QWidget* parent)
    : QDialog(parent), m_recommendation(recommendation), m_ip(ip) {
    setObjectName("id259");
    setWindowTitle("Recommended Wall");

    auto* grid = new QGridLayout;
    // Captions for grid rows 1 to 5; row 0 holds the wall check boxes.
    const QString captions[kColumns] = {"Area", "Height", "Air Flow", "Number of Fans", "Orientation"};
    for (int r = 0; r < kColumns; ++r) {
        grid->addWidget(new QLabel(captions[r], this), r + 1, 0);
        // Only area, height and air flow have a unit column; fans and orientation are plain
        // figures.
        if (r < 3) {
            m_units[r] = new QLabel(this);
            // Sized for a sample unit text so the unit column keeps a minimum width when the units
            // switch.
            m_units[r]->setMinimumWidth(fontMetrics().horizontalAdvance("( CFM )") + 4);
            grid->addWidget(m_units[r], r + 1, 1);
        }
    }
    // Every figure field, the total included, gets this width, which fits the sample figure plus a
    // margin.
    const int fieldWidth = fontMetrics().horizontalAdvance(" 00000000.00 ") + 12;
    // Walls take grid columns 2 to 5; column 0 holds captions and column 1 units.
    for (int k = 0; k < 4; ++k) {
        auto* used = new QCheckBox(QStringLiteral("Wall %1").arg(k + 1), this);
        used->setObjectName(QStringLiteral("wall%1Used").arg(k + 1));
        used->setChecked(m_recommendation.walls[k].used);
        // Shows the design's choice; not a choice of the user.
        used->setAttribute(Qt::WA_TransparentForMouseEvents);
        used->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(used, 0, k + 2);
        for (int r = 0; r < kColumns; ++r) {
            auto* field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("wall%1%2").arg(k + 1).arg(kNames[r]));
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);  // figures to read: the focus stays on the buttons
            field->setAlignment(Qt::AlignRight);
            field->setMinimumWidth(fieldWidth);
            // An unused wall's fields are disabled but still filled by Fill.
            field->setEnabled(m_recommendation.walls[k].used);
            grid->addWidget(field, r + 1, k + 2);
            m_fields[k][r] = field;
        }
    }
    grid->setHorizontalSpacing(10);

    auto* below = new QGridLayout;
    m_total = new QLineEdit(this);
    m_total->setObjectName("totalFlow");
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setMinimumWidth(fieldWidth);
    m_totalUnit = new QLabel(this);
    auto* goal = new QLineEdit(this);
    goal->setObjectName("designGoal");
    m_goal = goal;
    goal->setReadOnly(true);
    goal->setFocusPolicy(Qt::NoFocus);
    below->addWidget(new QLabel("Total Air Flow", this), 0, 0);
    below->addWidget(m_total, 0, 1);
    below->addWidget(m_totalUnit, 0, 2);
    below->addWidget(new QLabel("Design Goal", this), 1, 0);
    below->addWidget(goal, 1, 1);
    // The stretching empty column keeps the total and goal fields at their natural width on the
    // left.
    below->setColumnStretch(3, 1);

    m_unitsButton = new QPushButton(this);
    m_unitsButton->setObjectName("unitsButton");
    // Neither Back nor the units button takes Enter; OK is the default, so Enter confirms.
    m_unitsButton->setAutoDefault(false);
    connect(m_unitsButton, &QPushButton::clicked, this, [this] {
        m_ip = !m_ip;
        // The recommendation itself never changes; only its texts are rebuilt in the other unit
        // system.
        Fill();
    });
    auto* back = new QPushButton("<- Back", this);
    back->setObjectName("back");
    back->setAutoDefault(false);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(m_unitsButton);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(below);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // Runs after every widget exists, since Fill writes to all of them.
    Fill();
}

void CRecommendedDialog::Fill() {
    const CRecommendationTexts texts = RecommendationTexts(m_recommendation, m_ip);
    // The caption names the switch a click would make.
    m_unitsButton->setText(m_ip ? "IP->SI" : "SI->IP");
    const std::string* units[3] = {&texts.areaUnit, &texts.heightUnit, &texts.airFlowUnit};
    for (int r = 0; r < 3; ++r) m_units[r]->setText(QStringLiteral("( %1 )").arg(QString::fromStdString(*units[r])));
    // Copies the air flow unit, already in its parentheses.
    m_totalUnit->setText(m_units[2]->text());
    for (int k = 0; k < 4; ++k) {
        const CRecommendedWallTexts& w = texts.walls[k];
        // Listed in EColumn order, so index c matches m_fields[k][c].
        const std::string* shown[kColumns] = {&w.area, &w.height, &w.airFlow, &w.fans, &w.orientation};
        for (int c = 0; c < kColumns; ++c) m_fields[k][c]->setText(QString::fromStdString(*shown[c]));
    }
    m_total->setText(QString::fromStdString(texts.totalAirFlow));
    m_goal->setText(QString::fromStdString(texts.designGoal));
}

}  // namespace halvo_ui
