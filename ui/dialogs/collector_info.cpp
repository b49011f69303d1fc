/*
 * Edits the collector side of every wall on a copy (m_edit) of the project's collector data,
 * showing one wall at a time. Two row tables bind each list and number to a control in the forms
 * layer. Exchange moves one wall's collector record to those controls or back from them, while
 * direction, wind sheltering and the test-data check box are handled beside it. Every action that
 * leaves the shown wall (switching, adding, removing, OK, going on to air handling) first calls
 * StoreWall, which keeps the wall on screen when a value is refused. Only OK and the air-handling
 * button copy m_edit into m_result with its units and changed flags, and RunCollectorInfo writes
 * that result to the document.
 */
#include "ui/dialogs/collector_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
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
#include "results/wall_sheets.h"
#include "qtcommon/forms.h"
#include "ui/dialogs/field_spec.h"
#include "ui/platform/pictures.h"

namespace halvo_ui {

namespace {

// Control ids act as the form's keys and as "id<number>" object names. kTestTauAlpha through
// kTestArea run consecutively, because BuildLists reaches them as kTestTauAlpha + i.
constexpr int kWallList = 1542, kCollectorType = 1206, kCanopyType = 1204, kBypassType = 1687,
              kBypassTemp = 1044, kWind = 1192, kLength = 1037, kHeight = 1015, kChannel = 1018,
              kCanopyHeight = 1568, kCanopyDepth = 1056, kTilt = 1571, kDirection = 1040,
              kUseTestData = 1397, kTestKind = 1186, kTestTauAlpha = 1045, kTestHeatLoss = 1046,
              kTestFlow = 1047, kTestArea = 1048, kUnits = 1193, kPicture = 1585,
              kHelpLine = 1026, kAddWall = 1431, kRemoveWall = 1436, kAirHandling = 1061;
// Object ids of the four test-data captions, in the same order as the four test fields.
constexpr int kCaptionIds[4] = {2087, 2088, 2089, 2090};
constexpr QSize kAirHandlingIconSize{32, 32};

// The numbers of a collector record the dialog shows, in screen order.
struct CRealRow {
    int control;
    const char* key;
    // The member pointer lets one table drive both the binding in BuildLists and the copying in
    // Exchange.
    float CCollectorSpec::*member;
    const char* caption;  // beside the field; empty for the test data, captioned apart
    const char* help;
    // Null leaves the IP help that the project's field spec already gives.
    const char* helpIp;
};
const CRealRow kRealRows[] = {
    {kBypassTemp, "walls[].collector.bypassTemp", &CCollectorSpec::bypassTemp, "Bypass Temperature",
     "Ambient Temperature above which bypass damper opens.  (°C)",
     "Ambient Temperature above which bypass damper opens.  (°F)"},
    {kLength, "walls[].collector.collectorWidth", &CCollectorSpec::collectorWidth, "Collector Length",
     "Collector Length  (meters)", "Collector Length  (feet)"},
    {kHeight, "walls[].collector.collectorHeight", &CCollectorSpec::collectorHeight, "Collector Height",
     "Collector Height  (meters)", "Collector Height  (feet)"},
    {kChannel, "walls[].collector.plenumDepth", &CCollectorSpec::plenumDepth, "Channel Depth",
     "Channel Depth  (meters)", "Channel Depth  (inches)"},
    {kCanopyHeight, "walls[].collector.canopyHeight", &CCollectorSpec::canopyHeight, "Canopy Height",
     "Canopy Height  (meters)", "Canopy Height  (feet)"},
    {kCanopyDepth, "walls[].collector.canopyDepth", &CCollectorSpec::canopyDepth, "Canopy Depth",
     "Canopy Depth  (meters) - Must be greater than wall depth.",
     "Canopy Depth  (feet) - Must be greater than wall depth."},
    {kTilt, "walls[].collector.slope", &CCollectorSpec::slope, "Tilt", "Wall Tilt up from the Horizontal (degrees)",
     nullptr},
    {kTestTauAlpha, "walls[].collector.testFrTauAlpha", &CCollectorSpec::testFrTauAlpha, "",
     "Transmitance Absorbtance related test data", nullptr},
    {kTestHeatLoss, "walls[].collector.testFrUL", &CCollectorSpec::testFrUL, "",
     "Collector heat loss related test data - W/(m²-°C)", "Collector heat loss related test data - Btu/(hr-ft²-°F)"},
    {kTestFlow, "walls[].collector.testFlow", &CCollectorSpec::testFlow, "",
     "flow rate at which test data was obtained - L/s", "flow rate at which test data was obtained - CFM"},
    {kTestArea, "walls[].collector.testArea", &CCollectorSpec::testArea, "", "", nullptr},
};

// The lists stored as a position.
struct CIndexRow {
    int control;
    const char* key;  // null: the test data kind, stored as its item data
    int CCollectorSpec::*member;
    const char* caption;
    const char* help;
};
const CIndexRow kIndexRows[] = {
    {kCollectorType, "walls[].collector.collectorType", &CCollectorSpec::collectorType, "Transpira Type",
     "Transpira Type and Colour"},
    {kCanopyType, "walls[].collector.canopyType", &CCollectorSpec::canopyType, "Canopy Type", "Canopy Type and Colour"},
    {kBypassType, "walls[].collector.bypassType", &CCollectorSpec::bypassType, "Summer Bypass", ""},
    {kTestKind, nullptr, &CCollectorSpec::testDataKind, "", "Choose the Type of Test Data"},
};

const char* const kWallListHelp = "Select the wall you wish to view/edit";
const char* const kDirectionHelp = "Direction of the Wall (+ve is West -ve is East 0° is South)";
const char* const kMissingPicture = "A Halvo file is missing. Please reinstall Halvo.";

// One exchange over the shown wall, either way, in screen order (a refusal stops at the first
// field refused); the test data kind goes as its list position.
void Exchange(qtcommon::CExchange& x, CCollectorSpec& c) {
    // Only lists with a key are exchanged here. The test-data kind, whose key is null, is handled
    // below by position.
    for (const CIndexRow& row : kIndexRows)
        if (row.key) x.Field(row.control, c.*row.member);
    for (const CRealRow& row : kRealRows)
        if (*row.caption) x.Field(row.control, c.*row.member);
    // The kind is stored as item data but shown as a list position, found by offset from the first
    // entry's data. For example, with first data d, a stored d + 2 shows the third entry.
    int position = c.testDataKind - kTestDataKindList[0].itemData;
    x.Field(kTestKind, position);
    // The kind is written back only when the read succeeded and the position lies inside the list.
    // Otherwise testDataKind keeps its stored value.
    if (x.Reading() && x.Ok() && position >= 0 && position < int(kTestDataKindCount))
        c.testDataKind = kTestDataKindList[position].itemData;
    for (const CRealRow& row : kRealRows)
        if (!*row.caption) x.Field(row.control, c.*row.member);
}

// Captions sit right-aligned against their fields.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The form has to exist before BuildLists binds controls to it, and the units are set before
// UpdateUnits writes the unit labels. ClearChanged comes after ShowWall, so filling the fields
// does not count as an edit.
CCollectorInfo::CCollectorInfo(const CCollectorEdit& edit, CMessenger& msg, QWidget* parent)
    : QDialog(parent), m_msg(msg), m_edit(edit), m_result(edit) {
    setObjectName("id138");
    setWindowTitle("Collector Information");
    m_form = std::make_unique<qtcommon::CForm>(this, msg, kProgramCaption);
    BuildLists();
    // A units flag of 0 means IP, as accept writes it. Any other value keeps the form's starting
    // units.
    if (m_edit.unitsFlag == 0) m_form->SetUnits(qtcommon::EUnitSystem::IP);
    UpdateUnits();
    FillWallList();
    ShowWall(1);
    m_form->ClearChanged();
}

CCollectorInfo::~CCollectorInfo() = default;

void CCollectorInfo::BuildLists() {
    // Left: the wall and its collector, one row each with its unit.
    auto* left = new QGridLayout;
    left->setColumnStretch(1, 1);
    int row = 0;
    // Each row puts its caption in column 0, the control in the stretching column 1 and an
    // optional unit label in column 2.
    auto addRow = [&](const QString& caption, QWidget* w, QLabel* unit = nullptr) {
        left->addWidget(Caption(caption, this), row, 0);
        left->addWidget(w, row, 1);
        if (unit) left->addWidget(unit, row, 2);
        ++row;
    };

    m_walls = new QComboBox(this);
    m_walls->setObjectName(QStringLiteral("id%1").arg(kWallList));
    addRow("Wall", m_walls);

    for (const CIndexRow& r : kIndexRows) {
        qtcommon::CFieldSpec desc;
        // The test-data kind has no key, so it starts from an empty spec. All four lists are then
        // typed as Index fields.
        if (r.key) desc = ProjectFieldSpec(r.key, EUnitPlace::Dialog);
        desc.type = qtcommon::EFieldType::Index;
        desc.help = r.help;
        auto* combo = static_cast<QComboBox*>(m_form->Bind(r.control, desc));
        // The collector, canopy and test-kind lists carry their item data. The bypass list carries
        // text only, so it is stored purely by position.
        if (r.control == kCollectorType)
            for (const CListEntry& e : kCollectorTypeList) combo->addItem(e.text, e.itemData);
        else if (r.control == kCanopyType)
            for (std::size_t i = 0; i < kCanopyTypeCount; ++i)
                combo->addItem(CanopyTypeEntry(i).text, CanopyTypeEntry(i).itemData);
        else if (r.control == kBypassType)
            for (const char* t : kBypassTypeList) combo->addItem(t);
        else
            for (const CListEntry& e : kTestDataKindList) combo->addItem(e.text, e.itemData);
        if (r.control == kTestKind) continue;  // placed with the test data
        addRow(r.caption, combo);
        // The picture shows the collector, the canopy and the bypass.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RedrawPicture(); });
    }

    for (const CRealRow& r : kRealRows) {
        qtcommon::CFieldSpec desc = ProjectFieldSpec(r.key, EUnitPlace::Dialog);
        desc.help = r.help;
        if (r.helpIp) desc.helpIp = r.helpIp;
        // The list gives the test area no limit; the dialog takes it within the areas' 0 to 9999.
        if (r.control == kTestArea) {
            desc.min = 0;
            desc.max = 9999;
        }
        QWidget* w = m_form->Bind(r.control, desc);
        // Only captioned rows get a unit label and a row on the left. The test data are placed in
        // the test box further down.
        if (*r.caption) {
            // The test data carry their units in their captions.
            auto* unit = new QLabel(this);
            unit->setObjectName(QStringLiteral("unit%1").arg(r.control));
            addRow(r.caption, w, unit);
            // Wind sheltering is not bound to the form. It sits directly under the bypass
            // temperature, with each entry's factor as its item data.
            if (r.control == kBypassTemp) {
                m_wind = new QComboBox(this);
                m_wind->setObjectName(QStringLiteral("id%1").arg(kWind));
                for (const CWindSheltering& s : kWindShelteringList) m_wind->addItem(s.text, double(s.factor));
                addRow("Wind Sheltering", m_wind);
            }
        }
    }

    m_direction = new QComboBox(this);
    m_direction->setObjectName(QStringLiteral("id%1").arg(kDirection));
    // The direction list is editable: entries carry their azimuth as item data, and typed text is
    // parsed by ReadDirection. NoInsert stops typing from adding items, since ShowDirection
    // manages the single extra entry.
    m_direction->setEditable(true);
    m_direction->setInsertPolicy(QComboBox::NoInsert);
    for (const CCompassDirection& d : kCompassDirectionList) m_direction->addItem(d.text, double(d.azimuth));
    addRow("Direction", m_direction);
    left->setRowStretch(row, 1);

    // Right: the picture and the test data.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("id%1").arg(kPicture));
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);

    auto* testBox = new QGroupBox(this);
    auto* test = new QGridLayout(testBox);
    m_useTestData = new QCheckBox("Use Test Data", testBox);
    m_useTestData->setObjectName(QStringLiteral("id%1").arg(kUseTestData));
    test->addWidget(m_useTestData, 0, 0, 1, 3);
    // The kind list was bound above and is only placed here. m_testDataControls holds the kind at
    // 0, the four edits at 1..4 and their captions at 5..8, all shown or hidden together by
    // UpdateTestData.
    QWidget* kind = m_form->Widget(kTestKind);
    test->addWidget(kind, 1, 0, 1, 3);
    m_testDataControls[0] = kind;
    for (int i = 0; i < 4; ++i) {
        m_captions[i] = new QLabel(testBox);
        m_captions[i]->setObjectName(QStringLiteral("id%1").arg(kCaptionIds[i]));
        QWidget* edit = m_form->Widget(kTestTauAlpha + i);
        test->addWidget(m_captions[i], 2 + i, 0);
        test->addWidget(edit, 2 + i, 1);
        m_testDataControls[1 + i] = edit;
        m_testDataControls[5 + i] = m_captions[i];
    }
    test->setColumnStretch(1, 1);
    test->setRowStretch(6, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_picture, 0, Qt::AlignHCenter);
    right->addWidget(testBox, 1);

    // Below: the help line and the buttons.
    auto* helpBox = new QGroupBox("System Information", this);
    auto* help = new QVBoxLayout(helpBox);
    m_helpLine = new QLabel(helpBox);
    m_helpLine->setObjectName(QStringLiteral("id%1").arg(kHelpLine));
    m_helpLine->setWordWrap(true);
    m_helpLine->setMinimumHeight(m_helpLine->fontMetrics().lineSpacing() * 2);
    help->addWidget(m_helpLine);
    m_form->SetHelpLine(m_helpLine);

    m_units = new QPushButton(this);
    m_units->setObjectName(QStringLiteral("id%1").arg(kUnits));
    m_add = new QPushButton("Add a Wall", this);
    m_add->setObjectName(QStringLiteral("id%1").arg(kAddWall));
    m_remove = new QPushButton("Remove a Wall", this);
    m_remove->setObjectName(QStringLiteral("id%1").arg(kRemoveWall));
    m_airHandling = new QPushButton(this);
    m_airHandling->setObjectName(QStringLiteral("id%1").arg(kAirHandling));
    m_airHandling->setIcon(QIcon(FixedPicture(kAirHandling, kAirHandlingIconSize)));
    m_airHandling->setIconSize(kAirHandlingIconSize);
    m_airHandling->setToolTip("Air Handling System Information");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id2");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_units);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_airHandling);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(helpBox);
    layout->addLayout(buttons);

    // The hints of what the forms layer does not hold; wind sheltering and the check box have none.
    for (QWidget* w : std::initializer_list<QWidget*>{m_walls, m_direction, m_direction->lineEdit()})
        w->installEventFilter(this);
    connect(m_walls, &QComboBox::activated, this, &CCollectorInfo::SwitchWall);
    // Typed text is checked when editing finishes, which happens on Enter or when focus leaves the
    // line.
    connect(m_direction->lineEdit(), &QLineEdit::editingFinished, this, [this] { ReadDirection(); });
    // A picked entry gives its azimuth directly. Recording its text means ReadDirection will not
    // parse it again.
    connect(m_direction, &QComboBox::activated, this, [this](int index) {
        m_azimuth = m_direction->itemData(index).toFloat();
        m_directionShown = m_direction->currentText();
        m_changed = true;
    });
    // The factor is written straight into the shown wall in m_edit rather than through StoreWall.
    // Indexing kWindShelteringList by the combo position works because the combo was filled in
    // list order.
    connect(m_wind, &QComboBox::activated, this, [this](int index) {
        m_edit.walls.collectors[m_selected - 1].windFactor = kWindShelteringList[index].factor;
        m_changed = true;
    });
    // ShowWall blocks this box's signals, so only the user's clicks mark the walls changed.
    connect(m_useTestData, &QCheckBox::toggled, this, [this] {
        m_changed = true;
        UpdateTestData();
    });
    connect(static_cast<QComboBox*>(kind), &QComboBox::currentIndexChanged, this, [this] { UpdateTestData(); });
    connect(m_units, &QPushButton::clicked, this, &CCollectorInfo::SwitchUnits);
    connect(m_add, &QPushButton::clicked, this, &CCollectorInfo::AddWall);
    connect(m_remove, &QPushButton::clicked, this, &CCollectorInfo::RemoveWall);
    connect(ok, &QPushButton::clicked, this, &CCollectorInfo::accept);
    connect(cancel, &QPushButton::clicked, this, &CCollectorInfo::reject);
    // Follows the same steps as accept, but closes with the outcome that leads on to the air
    // handling dialog.
    connect(m_airHandling, &QPushButton::clicked, this, [this] {
        if (!StoreWall(true)) return;
        m_result = m_edit;
        m_result.unitsFlag = m_form->Units() == qtcommon::EUnitSystem::IP ? 0 : 1;
        m_result.changed = m_changed || m_form->Changed();
        m_outcome = ECollectorInfoResult::GoOnToAirHandling;
        QDialog::accept();
    });
}

void CCollectorInfo::FillWallList() {
    const QSignalBlocker block(m_walls);
    m_walls->clear();
    // The list position is the wall number minus one.
    for (int w = 1; w <= m_edit.walls.Count(); ++w) m_walls->addItem(QStringLiteral("Wall %1").arg(w));
}

void CCollectorInfo::ShowWall(int wall) {
    // Walls are numbered from 1, and the number is clamped into range. For example, ShowWall(5)
    // with 3 walls shows wall 3, and an empty set still shows wall 1.
    m_selected = std::clamp(wall, 1, std::max(1, m_edit.walls.Count()));
    CCollectorSpec c = m_edit.walls.collectors[m_selected - 1];
    {
        const QSignalBlocker block(m_walls);
        m_walls->setCurrentIndex(m_selected - 1);
    }
    {
        // The picture is drawn once, below, for the whole wall.
        const QSignalBlocker a(m_form->Widget(kCollectorType)), b(m_form->Widget(kCanopyType)),
            d(m_form->Widget(kBypassType)), e(m_useTestData);
        auto show = m_form->Showing();
        Exchange(show, c);
        m_useTestData->setChecked(c.useTestData != 0);
    }
    m_wind->setCurrentIndex(WindShelteringIndex(c.windFactor));
    ShowDirection(c.azimuth);
    // The given azimuth is kept exactly, even when ShowDirection matched it to a list entry.
    m_azimuth = c.azimuth;
    UpdateTestData();
    RedrawPicture();
    UpdateButtons();
}

bool CCollectorInfo::StoreWall(bool checkCanopy) {
    // The direction is read first, so a bad direction refuses before any other field is read.
    if (!ReadDirection()) return false;
    // Reading into a copy means a refused field leaves the stored wall untouched; m_edit is
    // updated only at the end.
    CCollectorSpec c = m_edit.walls.collectors[m_selected - 1];
    auto read = m_form->Reading();
    Exchange(read, c);
    if (!read.Ok()) return false;
    c.azimuth = m_azimuth;
    // useTestData is rewritten only when the box disagrees with it, so a stored non-zero value
    // survives while the box stays checked.
    if (m_useTestData->isChecked() != (c.useTestData != 0)) c.useTestData = m_useTestData->isChecked() ? 1 : 0;
    // Only switching walls, OK and going on to air handling ask for the canopy check; adding and
    // removing walls store without it.
    if (checkCanopy && !CanopyDepthFits(c)) {
        m_msg.Show(kCanopyDepthMessage, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        m_form->Point(kCanopyDepth);
        return false;
    }
    m_edit.walls.collectors[m_selected - 1] = c;
    return true;
}

bool CCollectorInfo::ReadDirection() {
    const QString text = m_direction->currentText();
    // Text equal to what was last shown or parsed has not been edited, so it needs no parsing.
    if (text == m_directionShown) return true;
    float azimuth = m_azimuth;
    // The parse starts from the current azimuth.
    if (!ParseDirection(text.toStdString(), azimuth)) {
        m_directionShown = QString();  // asked again however it is left
        m_msg.Show(kDirectionMessage, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        m_direction->setFocus(Qt::OtherFocusReason);
        m_direction->lineEdit()->selectAll();
        return false;
    }
    m_azimuth = azimuth;
    ShowDirection(azimuth);
    m_changed = true;
    return true;
}

void CCollectorInfo::ShowDirection(float azimuth) {
    const QSignalBlocker block(m_direction);
    while (m_direction->count() > int(kCompassDirectionCount)) m_direction->removeItem(m_direction->count() - 1);
    const int entry = CompassDirectionIndex(azimuth);
    if (entry >= 0) {
        m_direction->setCurrentIndex(entry);
    } else {
        m_direction->addItem(QString::fromStdString(DirectionEntryText(azimuth)), double(azimuth));
        m_direction->setCurrentIndex(int(kCompassDirectionCount));
    }
    // The line is set to the entry's text, and m_directionShown records it for ReadDirection's
    // unchanged test.
    m_direction->setEditText(m_direction->itemText(m_direction->currentIndex()));
    m_directionShown = m_direction->currentText();
}

void CCollectorInfo::UpdateTestData() {
    const bool shown = m_useTestData->isChecked();
    for (QWidget* w : m_testDataControls) w->setVisible(shown);
    const int position = static_cast<QComboBox*>(m_form->Widget(kTestKind))->currentIndex();
    // With no selection (-1), the captions follow the first kind.
    const int kind = position >= 0 ? kTestDataKindList[position].itemData : kTestDataKindList[0].itemData;
    // The captions depend on both the kind and the units shown.
    const CTestDataCaptions t = TestDataCaptions(kind, m_form->Units() == qtcommon::EUnitSystem::IP);
    m_captions[0]->setText(QString::fromStdString(t.tauAlpha));
    m_captions[1]->setText(QString::fromStdString(t.heatLoss));
    m_captions[2]->setText(QString::fromStdString(t.flow));
    m_captions[3]->setText(QString::fromStdString(t.area));
}

void CCollectorInfo::UpdateUnits() {
    const bool ip = m_form->Units() == qtcommon::EUnitSystem::IP;
    // The button names the switch it will make.
    m_units->setText(ip ? "IP->SI" : "SI->IP");
    for (const CRealRow& r : kRealRows)
        if (auto* unit = findChild<QLabel*>(QStringLiteral("unit%1").arg(r.control))) unit->setText(m_form->UnitLabel(r.control));
    UpdateTestData();
}

void CCollectorInfo::UpdateButtons() {
    const int n = m_edit.walls.Count();
    // Walls can be added up to kWallCount and removed down to one.
    m_add->setEnabled(n < kWallCount);
    m_remove->setEnabled(n > 1);
}

void CCollectorInfo::RedrawPicture() {
    const int collector = static_cast<QComboBox*>(m_form->Widget(kCollectorType))->currentIndex();
    // The canopy and bypass indexes are floored at 0 for the picture name, while the collector
    // index is passed as it stands.
    const int canopy = std::max(0, static_cast<QComboBox*>(m_form->Widget(kCanopyType))->currentIndex());
    const int bypass = std::max(0, static_cast<QComboBox*>(m_form->Widget(kBypassType))->currentIndex());
    const QString base = QString::fromStdString(ConfigurationPictureName(canopy, bypass));
    const QPixmap picture = ConfigurationPicture(base, collector, canopy, kPictureSize);
    // A missing picture clears the frame, and the warning is shown only once per dialog.
    if (picture.isNull()) {
        m_picture->clear();
        if (!m_pictureMissingShown) {
            m_pictureMissingShown = true;
            m_msg.Show(kMissingPicture, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        }
        return;
    }
    m_picture->setPixmap(picture);
}

void CCollectorInfo::SwitchWall(int index) {
    // Choosing the wall already shown does nothing. When storing is refused, the list goes back to
    // the shown wall, which stays on screen.
    if (index + 1 == m_selected) return;
    if (!StoreWall(true)) {
        const QSignalBlocker block(m_walls);
        m_walls->setCurrentIndex(m_selected - 1);
        return;
    }
    ShowWall(index + 1);
}

void CCollectorInfo::SwitchUnits() {
    const bool ip = m_form->Units() == qtcommon::EUnitSystem::IP;
    m_form->SetUnits(ip ? qtcommon::EUnitSystem::SI : qtcommon::EUnitSystem::IP);
    UpdateUnits();
}

void CCollectorInfo::AddWall() {
    if (!StoreWall(false)) return;
    const CWallSet before = m_edit.walls;
    const int wall = m_edit.walls.AddWall(m_selected, m_msg);
    // AddWall may decline, telling the user through m_msg, and leave the set unchanged. In that
    // case the list and the shown wall stay as they are.
    if (m_edit.walls == before) return;
    m_changed = true;
    FillWallList();
    ShowWall(wall);
}

void CCollectorInfo::RemoveWall() {
    if (!StoreWall(false)) return;
    const CWallSet before = m_edit.walls;
    const int wall = m_edit.walls.RemoveWall(m_selected, m_msg);
    // As with adding: a set left unchanged by RemoveWall means nothing more is done. Otherwise the
    // wall it returns is shown.
    if (m_edit.walls == before) return;
    m_changed = true;
    FillWallList();
    ShowWall(wall);
}

void CCollectorInfo::accept() {
    // A refusal keeps the dialog open with the outcome still Cancel.
    if (!StoreWall(true)) return;
    m_result = m_edit;
    // 0 means IP and 1 means SI, matching how the constructor reads the flag.
    m_result.unitsFlag = m_form->Units() == qtcommon::EUnitSystem::IP ? 0 : 1;
    // Changes the form does not track (direction, wind, the check box, added or removed walls)
    // count through m_changed.
    m_result.changed = m_changed || m_form->Changed();
    m_outcome = ECollectorInfoResult::Ok;
    QDialog::accept();
}

void CCollectorInfo::SetHelp(const QString& text) { m_helpLine->setText(text); }

// Only the wall list and the direction get their help here; the form's own fields set theirs
// through the forms layer.
bool CCollectorInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_walls) SetHelp(kWallListHelp);
        else if (watched == m_direction || watched == m_direction->lineEdit()) SetHelp(kDirectionHelp);
    }
    return QDialog::eventFilter(watched, event);
}

ECollectorInfoResult RunCollectorInfo(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent, bool* written) {
    CCollectorInfo dialog(CollectorEditOf(doc), msg, parent);
    dialog.exec();
    bool wrote = false;
    switch (dialog.Outcome()) {
    // The project is written only on OK or when going on to air handling, and each passes its own
    // confirm kind; Cancel writes nothing.
    case ECollectorInfoResult::Ok: wrote = WriteCollectorEdit(doc, dialog.Result()); break;
    case ECollectorInfoResult::GoOnToAirHandling:
        wrote = WriteCollectorEdit(doc, dialog.Result(), ECollectorConfirm::GoOnToAirHandling);
        break;
    case ECollectorInfoResult::Cancel: break;
    }
    if (written) *written = wrote;
    return dialog.Outcome();
}

}  // namespace halvo_ui
