/*
 * Edits the air handling system of each wall of a project on a copy of its data, over a fixed
 * canvas that holds the building picture with the fields placed on it. The constructor builds the
 * widgets, binds each field to the forms layer and shows wall 0. Whenever the roof-top and
 * recirculation boxes or the wall changes, Relayout places the fields from the application type
 * and those boxes, and ReloadPicture picks the picture. ShowWall pushes one wall's values into the
 * fields, and StoreWall reads them back and can refuse, which blocks switching walls, OK and going
 * on to the collector. RunAirHandling runs the dialog and writes the accepted copy back to the
 * document.
 */
#include "ui/dialogs/air_handling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "maker/messages.h"
#include "project/doc.h"
#include "project/lists.h"
#include "qtcommon/forms.h"
#include "results/wall_sheets.h"
#include "ui/dialogs/field_spec.h"
#include "ui/dialogs/schedule_editor.h"
#include "ui/platform/pictures.h"

namespace halvo_ui {

namespace {

using namespace air_handling;

// Control ids double as object names of the form "id<n>", which is how Relayout and outside code
// find the widgets.
constexpr int kWallList = 1542, kScheduleList = 1043, kScheduleEditor = 2032, kPicture = 1001, kUnits = 1562,
              kHelpLine = 1109;
constexpr QSize kGoOnIconSize{32, 32};

// A field of the canvas bound through the forms layer, in screen order (a refusal stops at the
// first field refused). Reals, integers and lists of the air system; the share has no member.
struct CFieldRow {
    int control;
    // The recirculation share is kept beside the air system rather than in it, so it has no
    // project key.
    const char* key;  // null: the recirculation share
    const char* help;
    const char* helpIp;  // null: `help`
    // When set, the field is a combo holding these listSize entries, and its value is the entry
    // index.
    const char* const* list = nullptr;
    std::size_t listSize = 0;
};
// Build walks this table to create and bind the canvas fields, and Exchange touches the same
// controls in the same order.
const CFieldRow kFieldRows[] = {
    {kFans, "numberOfFans", "Number of fan systems", nullptr},
    {kPressureDrop, "ductPressureDrop", "Static Pressure Drop of Ducting (Pa)", "Static Pressure Drop of Ducting (in-WG)"},
    {kFanEfficiency, "fanEfficiencyClass", "Fan Efficency", nullptr, kEfficiencyClassList, kEfficiencyClassCount},
    {kMotorEfficiency, "motorEfficiencyClass", "Motor Efficency", nullptr, kEfficiencyClassList, kEfficiencyClassCount},
    {kRoofRValue, "roofRValue", "Roof R-Value (m²/W) - 1/U-Value", "Roof R-Value (hr*ft²*°F/BTU) - 1/U-Value"},
    {kCeilingTemp, "ceilingTemp", "Ceiling Temperature before solar system is added in (°C)",
     "Ceiling Temperature before solar system is added in (°F)"},
    {kExhaustFlow, "exhaustFlow", "Exhaust Flow (l/s)", "Exhaust Flow (CFM)"},
    {kExhaustLocation, "exhaustFanLocation", "Location within the Building that Exhaust Fan Draws from", nullptr,
     kExhaustFanLocationList, kExhaustFanLocationCount},
    {kMinSupplyTemp, "minSupplyTemp", "Minimum Supply Temperature. (°C)", "Minimum Supply Temperature. (°F)"},
    {kMaxSupplyTemp, "maxUsefulSupplyTemp", "Maximum Useful Supply Temperature. (°C)",
     "Maximum Useful Supply Temperature. (°F)"},
    {kDesignFlow, "designFlow", "Duct Flow Rate for all fans in (l/s)", "Duct Flow Rate for all fans in (CFM)"},
    {kDuctDiameter, "ductDiameter", "Duct Diameter for each duct in ( m ) ", "Duct Diameter for each duct in ( feet )"},
    {kDuctLength, "ductLength", "Duct Length in (m)", "Duct Length in (ft)"},
    {kRecirculationShare, nullptr, "Maximum amount of Recirculated Return Air ( % )", nullptr},
    {kWallRValue, "wallRValue", "Wall R-Value (m²/W) - 1/U-Value", "Wall R-Value (hr*ft²*°F/BTU) - 1/U-Value"},
    {kIndoorTemp, "indoorTemp", "Indoor Temperature in (°C)", "Indoor Temperature in (°F)"},
    {kFuel, "heatingFuel", "Fuel Type", nullptr, kHeatingFuelList, kHeatingFuelCount},
    {kHeatingEfficiency, "heatingEfficiency", "Fuel Efficency", nullptr},
};

const char* const kWallListHelp = "Select Wall to display";
const char* const kScheduleListHelp = "Select desired operating schedule";
const char* const kRoofTopHelp = "Is your system on Rooftop?";
const char* const kTaperedHelp = "Does your system have a tapered inlet?";
const char* const kStraightenerHelp = "Is the system equiped with a Flow Straightener";
const char* const kRecirculationHelp = "Does your system have recirc?";

// One exchange over the shown wall's air system and share, either way.
void Exchange(qtcommon::CExchange& x, CAirSystem& a, double& share) {
    x.Field(kFans, a.numberOfFans);
    x.Field(kPressureDrop, a.ductPressureDrop);
    x.Field(kFanEfficiency, a.fanEfficiencyClass);
    x.Field(kMotorEfficiency, a.motorEfficiencyClass);
    x.Field(kRoofRValue, a.roofRValue);
    x.Field(kCeilingTemp, a.ceilingTemp);
    x.Field(kExhaustFlow, a.exhaustFlow);
    x.Field(kExhaustLocation, a.exhaustFanLocation);
    x.Field(kMinSupplyTemp, a.minSupplyTemp);
    x.Field(kMaxSupplyTemp, a.maxUsefulSupplyTemp);
    x.Field(kDesignFlow, a.designFlow);
    x.Field(kDuctDiameter, a.ductDiameter);
    x.Field(kDuctLength, a.ductLength);
    x.Field(kRecirculationShare, share);
    x.Field(kWallRValue, a.wallRValue);
    x.Field(kIndoorTemp, a.indoorTemp);
    x.Field(kFuel, a.heatingFuel);
    x.Field(kHeatingEfficiency, a.heatingEfficiency);
}

// A keyed row takes its type and range from the project's field spec for
// "walls[].airSystem.<key>". The share gets a bare real spec instead. Help, format and the ranges
// below then override.
qtcommon::CFieldSpec FieldSpec(const CFieldRow& row) {
    qtcommon::CFieldSpec desc;
    if (row.key) {
        desc = ProjectFieldSpec(std::string("walls[].airSystem.") + row.key, EUnitPlace::Dialog);
    } else {
        desc.type = qtcommon::EFieldType::Real;
        desc.rangeAsShown = true;
    }
    desc.help = row.help;
    if (row.helpIp) desc.helpIp = row.helpIp;
    // Five figures fit the narrow edits on the picture (a value not edited keeps all its bits).
    desc.format = row.control == kPressureDrop ? "%.4g" : "%.5g";
    switch (row.control) {
    case kRecirculationShare:  // below 0 % outside air, or above 100 %, is no share
        desc.min = 0;
        desc.max = 100;
        break;
    case kHeatingEfficiency:  // 0 % would make the fuel used infinite
        desc.min = 1;
        desc.max = 100;
        break;
    // Diameter and length are bounded to 0..9999 in the units the field is shown in.
    case kDuctDiameter:
    case kDuctLength:
        desc.min = 0;
        desc.max = 9999;
        break;
    default: break;
    }
    return desc;
}

// Turns the layout's left/top/width/height rectangle into Qt's form.
QRect Geometry(const CCanvasRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

CAirHandling::CAirHandling(const CAirHandlingEdit& edit, int applicationType, CMessenger& msg, QWidget* parent)
    : QDialog(parent), m_msg(msg), m_edit(edit), m_result(edit), m_type(applicationType) {
    setObjectName("id142");
    setWindowTitle("Air Handling System Information");
    // Keeps each wall's schedule as opened, so picking that schedule's entry again restores it
    // exactly (see ChooseScheduleEntry).
    for (int w = 0; w < kWallCount; ++w) m_opened[w] = m_edit.walls.schedules[w];
    m_form = std::make_unique<qtcommon::CForm>(this, msg, kProgramCaption);
    Build();
    // unitsFlag 0 means IP, the reverse of what accept stores. Units are set before ShowWall so
    // that the first values appear in those units.
    if (m_edit.unitsFlag == 0) m_form->SetUnits(qtcommon::EUnitSystem::IP);
    FillWallList();
    ShowWall(0);
    // Relayout and ReloadPicture need the checks that Build and ShowWall have just set.
    Relayout();
    ReloadPicture();
    // Showing wall 0 fills every field, so the change record is cleared here or every dialog would
    // count as changed.
    m_form->ClearChanged();
    m_walls->setFocus(Qt::OtherFocusReason);
}

CAirHandling::~CAirHandling() = default;

void CAirHandling::Build() {
    m_canvas = new QWidget(this);
    m_canvas->setObjectName("canvas");
    // Fixed size, because Relayout places every canvas child at absolute positions.
    m_canvas->setFixedSize(kCanvasSize);
    // The fields on the picture are small: an 8 point font and no inner margins keep a 30 x 20
    // edit legible.
    QFont small = font();
    small.setPointSize(8);
    m_canvas->setFont(small);
    m_canvas->setStyleSheet("QLineEdit { padding: 0px; } QComboBox { padding: 0px 0px 0px 2px; }");

    m_picture = new QLabel(m_canvas);
    m_picture->setObjectName(QStringLiteral("id%1").arg(kPicture));
    // The picture is created first so that the fields created after it stack above it.
    m_picture->setGeometry(QRect(QPoint(0, 0), kPictureSize));

    // For each row: a combo of the row's list entries, or a right-aligned edit with no margins. It
    // is named by its control id, the same id the form binds it under.
    for (const CFieldRow& row : kFieldRows) {
        QWidget* w;
        if (row.list) {
            auto* combo = new QComboBox(m_canvas);
            for (std::size_t i = 0; i < row.listSize; ++i) combo->addItem(row.list[i]);
            w = combo;
        } else {
            auto* line = new QLineEdit(m_canvas);
            line->setTextMargins(0, 0, 0, 0);
            line->setAlignment(Qt::AlignRight);
            w = line;
        }
        w->setObjectName(QStringLiteral("id%1").arg(row.control));
        w->setToolTip(row.help);
        m_form->Bind(row.control, FieldSpec(row));
    }
    m_pressureCaption = new QLabel(m_canvas);
    m_pressureCaption->setObjectName(QStringLiteral("id%1").arg(kPressureCaption));
    m_pressureCaption->setAlignment(Qt::AlignCenter);

    auto makeBox = [this](int control, const char* text) {
        auto* box = new QCheckBox(text, m_canvas);
        box->setObjectName(QStringLiteral("id%1").arg(control));
        return box;
    };
    // Roof top and recirculation are not read by StoreWall; they only steer the layout and the
    // picture. Tapered inlet and flow straightener are set per wall by ShowWall.
    m_roofTop = makeBox(kRoofTop, "Roof Top");
    m_tapered = makeBox(kTaperedInlet, "Tapered Inlet");
    m_straightener = makeBox(kFlowStraightener, "Flow Straightener");
    m_recirculation = makeBox(kRecirculation, "Recirculation");
    m_roofTop->setChecked(true);
    m_recirculation->setChecked(true);

    m_goOn = new QPushButton(m_canvas);
    m_goOn->setObjectName(QStringLiteral("id%1").arg(kGoOnToCollector));
    m_goOn->setIcon(QIcon(FixedPicture(252, kGoOnIconSize)));
    m_goOn->setIconSize(kGoOnIconSize);
    m_goOn->setToolTip("Collector Information");

    // The strip below the picture: the wall and its schedule, the units, the help line, the buttons.
    m_walls = new QComboBox(this);
    m_walls->setObjectName(QStringLiteral("id%1").arg(kWallList));
    m_schedules = new QComboBox(this);
    m_schedules->setObjectName(QStringLiteral("id%1").arg(kScheduleList));
    m_schedules->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_schedules->setMinimumContentsLength(16);
    auto* editor = new QPushButton("...", this);
    editor->setObjectName(QStringLiteral("id%1").arg(kScheduleEditor));
    // Just wide enough for "..." plus 24 pixels of button margin.
    editor->setFixedWidth(editor->fontMetrics().horizontalAdvance("...") + 24);
    m_units = new QPushButton(this);
    m_units->setObjectName(QStringLiteral("id%1").arg(kUnits));
    m_helpLine = new QLabel(this);
    m_helpLine->setObjectName(QStringLiteral("id%1").arg(kHelpLine));
    m_helpLine->setAlignment(Qt::AlignCenter);
    m_helpLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One line of text plus 8 pixels, so the sunken panel keeps its height while it is empty.
    m_helpLine->setMinimumHeight(m_helpLine->fontMetrics().lineSpacing() + 8);
    m_form->SetHelpLine(m_helpLine);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id2");

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel("Wall", this));
    strip->addWidget(m_walls);
    strip->addSpacing(8);
    strip->addWidget(new QLabel("Fan Schedule", this));
    strip->addWidget(m_schedules, 1);
    strip->addWidget(editor);
    strip->addSpacing(8);
    strip->addWidget(m_units);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpLine, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 0, Qt::AlignHCenter);
    layout->addLayout(strip);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized, which matches the fixed canvas.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Changed: a field but the two lists gets the focus (the forms layer tells of its fields).
    m_form->SetFocusHook([this](int) { m_changed = true; });
    // The two lists are not among the form's bound fields, so their help text comes from focus-in
    // events in eventFilter.
    m_walls->installEventFilter(this);
    m_schedules->installEventFilter(this);
    // activated fires only on a user choice, so the setCurrentIndex calls made elsewhere do not
    // come back here.
    connect(m_walls, &QComboBox::activated, this, &CAirHandling::SwitchWall);
    connect(m_schedules, &QComboBox::activated, this, &CAirHandling::ChooseScheduleEntry);
    connect(editor, &QPushButton::clicked, this, &CAirHandling::EditSchedule);
    connect(m_units, &QPushButton::clicked, this, &CAirHandling::SwitchUnits);
    connect(m_goOn, &QPushButton::clicked, this, &CAirHandling::GoOnToCollector);
    connect(ok, &QPushButton::clicked, this, &CAirHandling::accept);
    connect(cancel, &QPushButton::clicked, this, &CAirHandling::reject);
    // The straightener passes false because it changes only the picture; the other three boxes
    // also change where the fields go.
    connect(m_roofTop, &QCheckBox::clicked, this, [this] { OptionClicked(m_roofTop, kRoofTopHelp, true); });
    connect(m_recirculation, &QCheckBox::clicked, this,
            [this] { OptionClicked(m_recirculation, kRecirculationHelp, true); });
    connect(m_tapered, &QCheckBox::clicked, this, [this] { OptionClicked(m_tapered, kTaperedHelp, true); });
    connect(m_straightener, &QCheckBox::clicked, this,
            [this] { OptionClicked(m_straightener, kStraightenerHelp, false); });
}

void CAirHandling::FillWallList() {
    // Blocks signals while the list is cleared and refilled.
    const QSignalBlocker block(m_walls);
    m_walls->clear();
    // Walls are numbered from 1 in the list, and a project with no walls gets an empty list.
    for (int w = 1; w <= m_edit.walls.Count(); ++w) m_walls->addItem(QStringLiteral("Wall %1").arg(w));
}

void CAirHandling::ShowWall(int index) {
    // n is at least 1, so a bad index falls back to wall 0: with 4 walls, ShowWall(5) shows wall
    // 0, and with 0 walls index 0 is still used.
    const int n = std::max(1, m_edit.walls.Count());
    m_selected = index >= 0 && index < n ? index : 0;
    {
        // Signals stay blocked so these programmatic changes do not fire the combos' handlers.
        const QSignalBlocker block(m_walls);
        m_walls->setCurrentIndex(m_selected);
    }
    {
        const QSignalBlocker block(m_schedules);
        FillScheduleList(m_schedules, m_edit.walls.schedules[m_selected]);
    }
    // These are copies; the exchange only writes them into the fields.
    CAirSystem a = m_edit.walls.airSystems[m_selected];
    double share = m_edit.recirculationShare[m_selected];
    auto show = m_form->Showing();
    Exchange(show, a, share);
    // Any non-zero stored value shows as checked.
    m_tapered->setChecked(a.taperedInlet != 0);
    m_straightener->setChecked(a.flowStraightener != 0);
    UpdateUnits();
}

bool CAirHandling::StoreWall() {
    // Starts from the stored values. If the form refuses a field, it returns before m_edit is
    // touched, so nothing of this wall is stored.
    CAirSystem a = m_edit.walls.airSystems[m_selected];
    double share = m_edit.recirculationShare[m_selected];
    auto read = m_form->Reading();
    Exchange(read, a, share);
    if (!read.Ok()) return false;
    // A check box that was not clicked keeps whatever the project held (any non-zero is "on").
    if (m_tapered->isChecked() != (a.taperedInlet != 0)) a.taperedInlet = m_tapered->isChecked() ? 1 : 0;
    if (m_straightener->isChecked() != (a.flowStraightener != 0))
        a.flowStraightener = m_straightener->isChecked() ? 1 : 0;
    m_edit.walls.airSystems[m_selected] = a;
    m_edit.recirculationShare[m_selected] = share;
    return true;
}

void CAirHandling::SwitchWall(int index) {
    // Choosing the wall already shown does nothing, so the fields are not re-read.
    if (index == m_selected) return;
    // On a refusal the list goes back to the wall still being edited, with signals blocked so this
    // handler is not run again.
    if (!StoreWall()) {
        const QSignalBlocker block(m_walls);
        m_walls->setCurrentIndex(m_selected);
        return;
    }
    ShowWall(index);
    Relayout();
    // The new wall's tapered and straightener boxes can change the picture name.
    ReloadPicture();
}

void CAirHandling::SwitchUnits() {
    // Flips between IP and SI, then relabels the button and the pressure caption to match.
    const bool ip = m_form->Units() == qtcommon::EUnitSystem::IP;
    m_form->SetUnits(ip ? qtcommon::EUnitSystem::SI : qtcommon::EUnitSystem::IP);
    UpdateUnits();
}

void CAirHandling::ChooseScheduleEntry(int index) {
    m_changed = true;
    C_Schedule4Occ& record = m_edit.walls.schedules[m_selected];
    // Each schedule entry carries the schedule id as its item data.
    const int id = m_schedules->itemData(index).toInt();
    if (id == m_opened[m_selected].id) {
        // The wall's own schedule comes back as the project holds it, library or not.
        record = m_opened[m_selected];
        return;
    }
    std::string error;
    // A non-zero return is a failure. The warning numbers walls from 1, and the list is refilled
    // from the wall's record as it now stands.
    if (ChooseSchedule(record, id, ScheduleLibraryPath(), error) != 0) {
        m_msg.Show(ScheduleReadFailedText(error, m_selected + 1), kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        const QSignalBlocker block(m_schedules);
        FillScheduleList(m_schedules, record);
    }
}

void CAirHandling::EditSchedule() {
    m_changed = true;
    // The editor works on the shown wall's schedule record itself and is given the schedule list
    // as well.
    CallDlg4Editor4OccSched(this, "Fan Operating Schedule", 1, m_edit.walls.schedules[m_selected], m_schedules, m_msg);
}

void CAirHandling::OptionClicked(QCheckBox* box, const char* help, bool relayout) {
    m_changed = true;
    m_helpLine->setText(help);
    (void)box;
    // Relayout runs only for boxes that move fields; the picture is always reloaded.
    if (relayout) Relayout();
    ReloadPicture();
}

void CAirHandling::UpdateUnits() {
    const bool ip = m_form->Units() == qtcommon::EUnitSystem::IP;
    // The button names the switch it would make, so it reads "IP->SI" while IP is shown.
    m_units->setText(ip ? "IP->SI" : "SI->IP");
    m_pressureCaption->setText(ip ? "PD ( in-WG )" : "PD ( Pa )");
}

void CAirHandling::Relayout() {
    // Each place names a control, which is looked up among the canvas's direct children. A control
    // that is not on the canvas is skipped.
    for (const CFieldPlace& p :
         AirHandlingLayout(m_type, m_roofTop->isChecked(), m_recirculation->isChecked())) {
        QWidget* w = m_canvas->findChild<QWidget*>(QStringLiteral("id%1").arg(p.control), Qt::FindDirectChildrenOnly);
        if (!w) continue;
        w->setGeometry(Geometry(p.rect));
        w->setVisible(p.shown);
    }
}

void CAirHandling::ReloadPicture() {
    // The name depends on the application type and all four boxes; m_pictureName keeps the name
    // that was last loaded.
    m_pictureName = QString::fromStdString(BuildingPictureName(m_type, m_roofTop->isChecked(),
                                                               m_recirculation->isChecked(), m_tapered->isChecked(),
                                                               m_straightener->isChecked()));
    m_picture->setPixmap(BuildingPicture(m_pictureName, m_type, kPictureSize));
}

void CAirHandling::GoOnToCollector() {
    // A refused field keeps the dialog open on the field that was refused.
    if (!StoreWall()) return;
    m_result = m_edit;
    m_result.unitsFlag = m_form->Units() == qtcommon::EUnitSystem::IP ? 0 : 1;
    // Changed counts list, schedule and option changes (m_changed) and any field edit the form
    // recorded.
    m_result.changed = m_changed || m_form->Changed();
    m_outcome = EAirHandlingResult::GoOnToCollector;
    // Calls the base accept, not the override, so StoreWall does not run twice and the outcome
    // stays GoOnToCollector.
    QDialog::accept();
}

void CAirHandling::accept() {
    // Same steps as GoOnToCollector, reached by OK or by the default button.
    if (!StoreWall()) return;
    m_result = m_edit;
    m_result.unitsFlag = m_form->Units() == qtcommon::EUnitSystem::IP ? 0 : 1;
    m_result.changed = m_changed || m_form->Changed();
    m_outcome = EAirHandlingResult::Ok;
    QDialog::accept();
}

bool CAirHandling::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Puts the help text for the two lists, which the form does not cover; the event is still
        // passed on to the base.
        if (watched == m_walls) m_helpLine->setText(kWallListHelp);
        else if (watched == m_schedules) m_helpLine->setText(kScheduleListHelp);
    }
    return QDialog::eventFilter(watched, event);
}

EAirHandlingResult RunAirHandling(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent, bool* written) {
    // The dialog works on a copy built from the document, which is changed only by the writes
    // below.
    CAirHandling dialog(AirHandlingEditOf(doc), doc.applicationType, msg, parent);
    dialog.exec();
    bool wrote = false;
    switch (dialog.Outcome()) {
    case EAirHandlingResult::Ok: wrote = WriteAirHandlingEdit(doc, dialog.Result()); break;
    case EAirHandlingResult::GoOnToCollector:
        // Going on to the collector writes with its own confirmation mode.
        wrote = WriteAirHandlingEdit(doc, dialog.Result(), EAirHandlingConfirm::GoOnToCollector);
        break;
    // A cancelled dialog writes nothing, so `written` reports false.
    case EAirHandlingResult::Cancel: break;
    }
    if (written) *written = wrote;
    return dialog.Outcome();
}

}  // namespace halvo_ui
