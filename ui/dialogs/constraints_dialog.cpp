/*
 * Builds the wizard's Building Constraints page and moves values between a CBuildingConstraints
 * copy and the form's fields. ForEachField is the one map from struct member to control id. The
 * constructor uses it to show every value, accept uses it to read only the active fields before
 * RecommendDesign, and reject uses it to read back every field. The mode and wall check boxes are
 * not form fields: UpdateModes and UpdateWalls keep them consistent, and accept and reject copy
 * their states in. Values are held in SI, and the form's unit system decides what is shown.
 */
#include "ui/dialogs/constraints_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <type_traits>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/units.h"
#include "qtcommon/forms.h"

namespace halvo_ui {

namespace {

// Control ids of the page's other controls; they become object names "id<number>" or are bound as
// form fields.
enum : int { kVentilationMode = 1371, kRate = 1012, kAreaMode = 1374, kTarget = 1377, kGoal = 1014 };
// Row indices into kWallControls; kWallRows, six, also sizes the caption array in the constructor.
enum : int { kSelected, kMaxArea, kMaxHeight, kOrientation, kSlope, kFans, kWallRows };
// Column k holds wall k's ids, so kWallControls[row][wall] is one wall field.
constexpr int kWallControls[kWallRows][4] = {
    {1038, 1060, 1081, 1098},  // check boxes
    {1017, 1042, 1065, 1084},  // maximum area
    {1020, 1046, 1067, 1088},  // maximum height
    {1028, 1053, 1075, 1094},  // orientation
    {1023, 1049, 1071, 1091},  // slope
    {1032, 1057, 1078, 1095},  // fan connections
};
// A number of the page, from the constraints' limits: its range holds in the unit shown,
// whichever it is.
qtcommon::CFieldSpec Number(const char* key) {
    // A key with no limit gives the spec as default-constructed, with no type, range or units set.
    const CConstraintLimit* limit = FindConstraintLimit(key);
    qtcommon::CFieldSpec d;
    if (!limit) return d;
    d.min = limit->min;
    d.max = limit->max;
    // An integer limit keeps only its range, with no unit displays or format.
    if (limit->integer) {
        d.type = qtcommon::EFieldType::Integer;
        return d;
    }
    d.type = qtcommon::EFieldType::Real;
    d.rangeAsShown = true;
    const EUnitKind kind = limit->kind;
    // Both displays are stored so the same spec serves either unit system; the last argument
    // selects IP.
    const CUnitDisplay si = UnitDisplay(kind, EUnitPlace::Wizard, false);
    const CUnitDisplay ip = UnitDisplay(kind, EUnitPlace::Wizard, true);
    d.si = {si.scale, si.offset, si.label, si.divisor};
    d.ip = {ip.scale, ip.offset, ip.label, ip.divisor};
    d.format = "%.8g";
    return d;
}

// Spec for a combo box whose value is the chosen item's index; the caller adds the items.
qtcommon::CFieldSpec Index() {
    qtcommon::CFieldSpec d;
    d.type = qtcommon::EFieldType::Index;
    return d;
}

// Every field of the page in screen order, with the part of `c` it shows: `f(control, value)`.
// `onlyActive` limits the walls' fields to the selected walls and the modes' fields to the modes on.
template <class F>
void ForEachField(CBuildingConstraints& c, bool onlyActive, F&& f) {
    // The order here is also the read order: in accept the first field that fails to read ends the
    // reading.
    if (!onlyActive || c.ventilationMode) f(kRate, c.ventilationRate);
    if (!onlyActive || c.areaMode) f(kTarget, c.areaTarget);
    f(kGoal, c.designGoal);
    for (int k = 0; k < 4; ++k) {
        CWallConstraints& w = c.walls[k];
        // An unselected wall is skipped whole, all five of its fields, when onlyActive.
        if (onlyActive && !w.selected) continue;
        f(kWallControls[kMaxArea][k], w.maxArea);
        f(kWallControls[kMaxHeight][k], w.maxHeight);
        f(kWallControls[kOrientation][k], w.orientation);
        f(kWallControls[kSlope][k], w.slope);
        f(kWallControls[kFans][k], w.maxFanConnections);
    }
}

// Converts the form's double to the member's own type, so one generic lambda serves every member;
// for an integer member the fraction is dropped, e.g. 3.9 becomes 3.
template <class T>
void Assign(T& target, double value) {
    target = static_cast<T>(value);
}

}  // namespace

int CConstraintsDialog::WallControl(int wall, int row) {
    // An out-of-range wall or row gives 0 instead of indexing past the table; e.g. WallControl(2,
    // kSlope) is 1071.
    return wall >= 0 && wall < 4 && row >= 0 && row < kWallRows ? kWallControls[row][wall] : 0;
}

CConstraintsDialog::CConstraintsDialog(const CBuildingConstraints& constraints, int applicationType, bool ip,
                                       CMessenger& msg, QWidget* parent)
    : QDialog(parent), m_msg(msg), m_type(applicationType), m_constraints(constraints) {
    setObjectName("id147");
    setWindowTitle("Building Constraints");
    m_form = std::make_unique<qtcommon::CForm>(this, msg, kProgramCaption);

    // Made in screen order, so the tab order follows the screen: the modes, the goal, the units,
    // then wall by wall.
    auto* top = new QGridLayout;
    m_ventilation = new QCheckBox("Ventilation Rate", this);
    m_ventilation->setObjectName(QStringLiteral("id%1").arg(kVentilationMode));
    QWidget* rate = m_form->Bind(kRate, Number("ventilationRate"));
    m_flowUnit = new QLabel(this);
    m_area = new QCheckBox("Transpira Area", this);
    m_area->setObjectName(QStringLiteral("id%1").arg(kAreaMode));
    QWidget* target = m_form->Bind(kTarget, Number("areaTarget"));
    m_areaUnit = new QLabel(this);
    auto* goalLabel = new QLabel("Design Goal", this);
    // The static_cast relies on Bind making a QComboBox for an Index spec.
    auto* goal = static_cast<QComboBox*>(m_form->Bind(kGoal, Index()));
    for (const char* g : kDesignGoalTexts) goal->addItem(g);
    goalLabel->setBuddy(goal);
    m_units = new QPushButton(this);
    m_units->setObjectName("unitsButton");
    m_units->setAutoDefault(false);
    top->addWidget(m_ventilation, 0, 0);
    top->addWidget(rate, 0, 1);
    top->addWidget(m_flowUnit, 0, 2);
    top->addWidget(m_area, 1, 0);
    top->addWidget(target, 1, 1);
    top->addWidget(m_areaUnit, 1, 2);
    // Column 3 is an empty spacer at least 24 pixels wide that takes the extra width, pushing the
    // goal and the units button right.
    top->setColumnMinimumWidth(3, 24);
    top->addWidget(goalLabel, 0, 4);
    top->addWidget(goal, 0, 5);
    top->addWidget(m_units, 1, 5);
    top->setColumnStretch(3, 1);
    // The unit labels get a fixed minimum width so the layout does not follow the unit text as
    // units switch.
    m_flowUnit->setMinimumWidth(fontMetrics().horizontalAdvance("( CFM )") + 4);
    m_areaUnit->setMinimumWidth(fontMetrics().horizontalAdvance("( ft² )") + 4);

    auto* grid = new QGridLayout;
    m_maxAreaUnit = new QLabel(this);
    m_heightUnit = new QLabel(this);
    const QString captions[kWallRows] = {QString(), "Max. Area Available for Transpira",
                                         "Max. Height Available for Transpira", "Orientation", "Slope ( degrees )",
                                         "Maximum Number of Fan Connections"};
    // Row 0 holds the wall check boxes and has no caption, hence r starts at 1.
    for (int r = 1; r < kWallRows; ++r) {
        auto* caption = new QLabel(captions[r], this);
        grid->addWidget(caption, r, 0);
    }
    // Column 1 carries the unit of the area and height rows; the wall columns start at 2.
    grid->addWidget(m_maxAreaUnit, kMaxArea, 1);
    grid->addWidget(m_heightUnit, kMaxHeight, 1);
    const int editWidth = fontMetrics().horizontalAdvance("0000000.00") + 12;
    for (int k = 0; k < 4; ++k) {
        m_walls[k] = new QCheckBox(QStringLiteral("Wall %1").arg(k + 1), this);
        m_walls[k]->setObjectName(QStringLiteral("id%1").arg(kWallControls[kSelected][k]));
        grid->addWidget(m_walls[k], kSelected, k + 2);
        QWidget* fields[kWallRows] = {};
        // Every wall binds the same limit key, so all four walls share range and units.
        fields[kMaxArea] = m_form->Bind(kWallControls[kMaxArea][k], Number("walls[].maxArea"));
        fields[kMaxHeight] = m_form->Bind(kWallControls[kMaxHeight][k], Number("walls[].maxHeight"));
        auto* orientation = static_cast<QComboBox*>(m_form->Bind(kWallControls[kOrientation][k], Index()));
        for (const char* o : kConstraintOrientationTexts) orientation->addItem(o);
        fields[kOrientation] = orientation;
        fields[kSlope] = m_form->Bind(kWallControls[kSlope][k], Number("walls[].slope"));
        fields[kFans] = m_form->Bind(kWallControls[kFans][k], Number("walls[].maxFanConnections"));
        for (int r = 1; r < kWallRows; ++r) {
            fields[r]->setMinimumWidth(editWidth);
            grid->addWidget(fields[r], r, k + 2);
        }
        // Any wall toggle re-applies the rule that the selection is walls 1..k.
        connect(m_walls[k], &QCheckBox::toggled, this, [this] { UpdateWalls(); });
    }
    grid->setHorizontalSpacing(10);

    auto* back = new QPushButton("<- Back", this);
    back->setObjectName("back");
    back->setAutoDefault(false);
    auto* next = new QPushButton("Next ->", this);
    next->setObjectName("next");
    next->setDefault(true);
    connect(back, &QPushButton::clicked, this, &CConstraintsDialog::reject);
    connect(next, &QPushButton::clicked, this, &CConstraintsDialog::accept);
    connect(m_units, &QPushButton::clicked, this, &CConstraintsDialog::SwitchUnits);
    connect(m_ventilation, &QCheckBox::toggled, this, [this] { UpdateModes(m_ventilation); });
    connect(m_area, &QCheckBox::toggled, this, [this] { UpdateModes(m_area); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(next);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // The values, then the units they are shown in.
    {
        // Blocked so that UpdateModes does not act on half-set boxes, e.g. forcing area on while
        // ventilation is being unchecked.
        const QSignalBlocker a(m_ventilation), b(m_area);
        // With neither mode stored, ventilation is turned on; e.g. both false gives ventilation
        // on, area off.
        m_ventilation->setChecked(m_constraints.ventilationMode || !m_constraints.areaMode);
        m_area->setChecked(m_constraints.areaMode);
    }
    // Wall 1 is always selected; setting it in the copy keeps Result in line with its disabled,
    // checked box.
    m_constraints.walls[0].selected = true;
    for (int k = 0; k < 4; ++k) {
        const QSignalBlocker block(m_walls[k]);
        m_walls[k]->setChecked(m_constraints.walls[k].selected);
    }
    // All fields are filled, active or not, so a wall or mode switched on later shows its stored
    // value.
    ForEachField(m_constraints, false, [this](int control, auto& value) { m_form->SetValue(control, double(value)); });
    // The values are given, in SI, before the unit system is set.
    if (ip) m_form->SetUnits(qtcommon::EUnitSystem::IP);
    UpdateUnits();
    // With nullptr only visibility is applied; no mode is forced on.
    UpdateModes(nullptr);
    UpdateWalls();
}

CConstraintsDialog::~CConstraintsDialog() = default;

// The form's unit system is the only record of which units are shown.
bool CConstraintsDialog::Ip() const { return m_form->Units() == qtcommon::EUnitSystem::IP; }

void CConstraintsDialog::SwitchUnits() {
    const bool ip = !Ip();
    m_form->SetUnits(ip ? qtcommon::EUnitSystem::IP : qtcommon::EUnitSystem::SI);
    UpdateUnits();
    // The callback is optional and gets the new system, true for IP.
    if (unitsSwitched) unitsSwitched(ip);
}

void CConstraintsDialog::UpdateUnits() {
    // All walls share one spec, so wall 1's label serves each row.
    const auto unit = [this](int control) { return "( " + m_form->UnitLabel(control) + " )"; };
    m_units->setText(Ip() ? "IP->SI" : "SI->IP");
    m_flowUnit->setText(unit(kRate));
    m_areaUnit->setText(unit(kTarget));
    m_maxAreaUnit->setText(unit(kWallControls[kMaxArea][0]));
    m_heightUnit->setText(unit(kWallControls[kMaxHeight][0]));
}

// At least one mode stays on: the one switched off while the other is off turns the other on.
void CConstraintsDialog::UpdateModes(QCheckBox* switched) {
    // E.g. area is off and the user unchecks ventilation: both are off, so area, the other box, is
    // checked.
    if (switched && !m_ventilation->isChecked() && !m_area->isChecked()) {
        QCheckBox* other = switched == m_ventilation ? m_area : m_ventilation;
        // Blocked so the forced toggle does not re-enter UpdateModes.
        const QSignalBlocker block(other);
        other->setChecked(true);
    }
    const bool ventilation = m_ventilation->isChecked(), area = m_area->isChecked();
    // A hidden field keeps its value, and accept does not read it, since ForEachField skips a mode
    // that is off.
    m_form->Widget(kRate)->setVisible(ventilation);
    m_flowUnit->setVisible(ventilation);
    m_form->Widget(kTarget)->setVisible(area);
    m_areaUnit->setVisible(area);
}

// The selection is always walls 1..k: a wall can be switched only next to the end of it.
void CConstraintsDialog::UpdateWalls() {
    bool selected[4];
    for (int k = 0; k < 4; ++k) selected[k] = m_walls[k]->isChecked();
    // Wall 1 is forced on, checked under a blocker so UpdateWalls is not re-entered, and disabled.
    selected[0] = true;
    {
        const QSignalBlocker block(m_walls[0]);
        m_walls[0]->setChecked(true);
    }
    m_walls[0]->setEnabled(false);
    // E.g. walls 1 and 2 selected: wall 2 can be unchecked, wall 3 can be checked, wall 4 stays
    // disabled until wall 3 is on.
    m_walls[1]->setEnabled(selected[0] && !selected[2]);
    m_walls[2]->setEnabled(selected[1] && !selected[3]);
    m_walls[3]->setEnabled(selected[2]);
    // Fields of unselected walls are disabled, not hidden, and keep their values.
    for (int k = 0; k < 4; ++k)
        for (int r = 1; r < kWallRows; ++r) m_form->Widget(kWallControls[r][k])->setEnabled(selected[k]);
}

void CConstraintsDialog::accept() {
    // Works on a copy, so a failed read leaves m_constraints as it was.
    CBuildingConstraints c = m_constraints;
    c.ventilationMode = m_ventilation->isChecked();
    c.areaMode = m_area->isChecked();
    for (int k = 0; k < 4; ++k) c.walls[k].selected = m_walls[k]->isChecked();
    bool ok = true;
    ForEachField(c, true, [this, &ok](int control, auto& value) {
        double read = 0;
        // Once a read fails, ok stays false and the remaining fields are not read.
        if (!ok || !(ok = m_form->Read(control, read))) return;
        Assign(value, read);
    });
    // A failed read keeps the page open.
    if (!ok) return;
    // Stored before sizing, so Result holds the values read even when RecommendDesign does not
    // complete and the page stays.
    m_constraints = c;
    CWallRecommendation recommendation;
    // Only a return of 1 closes the page; otherwise m_recommendation keeps the design of the last
    // completed Next.
    if (RecommendDesign(c, m_type, recommendation, m_msg, Ip()) != 1) return;  // the page stays, as it is
    m_recommendation = recommendation;
    QDialog::accept();
}

// Back keeps what reads; a text that does not read leaves its value as it was.
void CConstraintsDialog::reject() {
    m_form->ClearChanged();
    // Writes straight into m_constraints; the modes and wall selections are taken as the boxes
    // show them.
    CBuildingConstraints& c = m_constraints;
    c.ventilationMode = m_ventilation->isChecked();
    c.areaMode = m_area->isChecked();
    for (int k = 0; k < 4; ++k) c.walls[k].selected = m_walls[k]->isChecked();
    // Every field is considered, selected or not; one is taken only when the form does not report
    // it Edited and its text reads.
    ForEachField(c, false, [this](int control, auto& value) {
        double read = 0;
        if (!m_form->Edited(control) && m_form->Read(control, read)) Assign(value, read);
    });
    QDialog::reject();
}

}  // namespace halvo_ui
