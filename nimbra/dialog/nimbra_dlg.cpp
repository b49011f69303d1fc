/*
 * Builds and runs the generator's window: a site block and a twelve-row month grid whose controls
 * carry numeric ids and are bound to the form m_form, plus Help, Create and Return buttons.
 * Exchange moves a CGeneratorFields value to or from those controls in one pass; ShowFields uses
 * it to fill the window and ReadFields to check and collect it. Create reads the fields, calls
 * CreateWeatherFile with the program folder and the shared messenger, and points the form at the
 * field a refusal named. Changing the region swaps the subregion list, its label and the
 * abbreviation field.
 */
#include "nimbra/dialog/nimbra_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "maker/cp1252.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "nimbra/regions.h"
#include "qtcommon/about.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/program.h"
#include "qtcommon/wait_cursor.h"

// The window's pictures live in this static library, which the linker would otherwise leave out.
static void InitNimbraResources() { Q_INIT_RESOURCE(nimbra); }

namespace nimbra {

namespace {

using qtcommon::CFieldSpec;
using qtcommon::EFieldType;

// Index 0 is empty so month m reads kMonths[m] directly, matching the 1 to 12 indexing of the
// month arrays.
const char* const kMonths[13] = {"",     "January", "February", "March",     "April",   "May",     "June",
                                 "July", "August",  "September", "October", "November", "December"};

// Each control's object name is its id prefixed with "id", e.g. 1003 gives "id1003".
QString Name(int id) { return QStringLiteral("id%1").arg(id); }

// A right-aligned entry of fixed width, used for every number of the site block and the month
// grid.
QLineEdit* NumberEdit(int id) {
    auto* e = new QLineEdit;
    e->setObjectName(Name(id));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(84);
    return e;
}

// Numbers are read with "." whatever the user's language (the values are the same as in a sites
// file), within the ranges the generator checks.
CFieldSpec Number(double min = -qtcommon::kNoLimit, double max = qtcommon::kNoLimit) {
    CFieldSpec s;
    s.min = min;
    s.max = max;
    return s;
}

// The spec used for every combo of the site block.
CFieldSpec Choice() {
    CFieldSpec s;
    s.type = EFieldType::Index;
    return s;
}

// The city and the country code go into the weather file's header as stored texts.
CFieldSpec Text(std::string name, int maxBytes) {
    CFieldSpec s;
    s.type = EFieldType::Text;
    s.name = std::move(name);
    s.maxBytes = maxBytes;
    return s;
}

// The site's fields, and the field a refusal of the generator names for each.
struct CSiteField {
    int control;
    EGeneratorField field;
    CFieldSpec entry;
};
const std::vector<CSiteField>& SiteFields() {
    static const std::vector<CSiteField> fields = {
        {1003, EGeneratorField::Region, Choice()},
        {1007, EGeneratorField::SubRegion, Choice()},
        {1089, EGeneratorField::Abbreviation, Text("Country", 0)},
        {1009, EGeneratorField::City, Text("City", 99)},
        {1014, EGeneratorField::Latitude, Number(-90, 90)},
        {1082, EGeneratorField::None, Choice()},
        // The longitude text has three characters for the degrees.
        {1086, EGeneratorField::Longitude, Number(-180, 180)},
        {1085, EGeneratorField::None, Choice()},
        {1088, EGeneratorField::Elevation, Number(-1000, 8000)},
        {1080, EGeneratorField::RadiationSource, Choice()},
    };
    return fields;
}

// The four monthly columns.
struct CMonthColumn {
    // control maps a month 1 to 12 to that month's entry id; values points at the matching
    // 13-element array of CGeneratorFields, so Exchange reaches month m as (f.*values)[m].
    int (*control)(int month);
    EGeneratorField field;
    double (CGeneratorFields::*values)[13];
    CFieldSpec entry;
};
const std::vector<CMonthColumn>& MonthColumns() {
    // The order of the entries sets grid columns 1 to 4, which must stay in step with the source
    // combo over column 1 and the three headings over columns 2 to 4. Radiation gets no range from
    // the form.
    static const std::vector<CMonthColumn> columns = {
        {NimbraRadiationId, EGeneratorField::Radiation, &CGeneratorFields::radiation, Number()},
        {NimbraTemperatureId, EGeneratorField::Temperature, &CGeneratorFields::temperature, Number(-80, 80)},
        {NimbraHumidityId, EGeneratorField::Humidity, &CGeneratorFields::humidity, Number(0, 100)},
        {NimbraWindId, EGeneratorField::Wind, &CGeneratorFields::wind, Number(0, 30)},
    };
    return columns;
}

// None gives 0, a site field its own control, and a monthly field the control of its month, with a
// month outside 1 to 12 falling back to January; e.g. Temperature in month 12 gives 1081. A field
// found nowhere gives 0.
int ControlOf(const CGeneratorFieldRef& r) {
    if (r.field == EGeneratorField::None) return 0;
    for (const CSiteField& f : SiteFields())
        if (f.field == r.field) return f.control;
    const int m = r.month >= 1 && r.month <= 12 ? r.month : 1;
    for (const CMonthColumn& c : MonthColumns())
        if (c.field == r.field) return c.control(m);
    return 0;
}

// A text of the generator (UTF-8) as the field shows it: a stored text (empty for one the code page
// cannot hold, which the field would not have let through).
std::string Stored(const std::string& utf8) {
    std::string stored;
    CP1252_FromUtf8(utf8, stored);
    return stored;
}

}  // namespace

// Each month takes a block of five ids: in January radiation is 1021, humidity 1023, wind 1024 and
// temperature 1027, and each later month adds 5, so March radiation is 1031.
int NimbraRadiationId(int month) { return 1021 + 5 * (month - 1); }
// December's temperature would be 1027 + 55 = 1082, the id of the hemisphere combo, so it takes
// 1081, the one id between the radiation-source combo at 1080 and that.
int NimbraTemperatureId(int month) { return month == 12 ? 1081 : 1027 + 5 * (month - 1); }
int NimbraHumidityId(int month) { return 1023 + 5 * (month - 1); }
int NimbraWindId(int month) { return 1024 + 5 * (month - 1); }

CNimbraDlg::CNimbraDlg(CMessenger& messenger, std::string programFolder, QWidget* parent)
    : QDialog(parent),
      m_messenger(messenger),
      m_programFolder(std::move(programFolder)),
      m_form(this, messenger, kGeneratorCaption) {
    // Must run before the window icon is loaded from the resource path below.
    InitNimbraResources();
    setWindowTitle(QStringLiteral("Nimbra"));
    setWindowIcon(QIcon(QStringLiteral(":/nimbra/nimbra.svg")));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // Site.
    m_region = new QComboBox;
    m_region->setObjectName(Name(1003));
    for (const std::string& r : RegionList()) m_region->addItem(QString::fromStdString(r));
    m_subLabel = new QLabel(QStringLiteral("Country"));
    m_subLabel->setObjectName(Name(1006));
    m_subRegion = new QComboBox;
    m_subRegion->setObjectName(Name(1007));
    m_subRegion->setMinimumContentsLength(18);
    m_abbreviation = new QLineEdit;
    m_abbreviation->setObjectName(Name(1089));
    m_abbreviation->setMaximumWidth(60);
    auto* city = new QLineEdit;
    city->setObjectName(Name(1009));
    auto* hemisphere = new QComboBox;
    hemisphere->setObjectName(Name(1082));
    hemisphere->addItems({QStringLiteral("N"), QStringLiteral("S")});
    auto* eastWest = new QComboBox;
    eastWest->setObjectName(Name(1085));
    eastWest->addItems({QStringLiteral("W"), QStringLiteral("E")});

    // The label beside the second field grows to "Enter country abreviation (2 letters)": it shares
    // a row of its own with the field, so that the region and city fields stay where they are.
    auto* regionLabel = new QLabel(QStringLiteral("Region"));
    auto* cityLabel = new QLabel(QStringLiteral("City"));
    // The three labels of the first column share the width of "Province" plus 8 pixels, so the
    // fields beside them line up whichever subregion label shows.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Province")) + 8;
    for (QLabel* l : {regionLabel, cityLabel, m_subLabel}) l->setMinimumWidth(labelWidth);
    auto* site = new QGridLayout;
    site->addWidget(regionLabel, 0, 0);
    site->addWidget(m_region, 0, 1, 1, 3);
    auto* sub = new QHBoxLayout;
    sub->addWidget(m_subLabel);
    sub->addWidget(m_subRegion);
    sub->addWidget(m_abbreviation);
    sub->addStretch();
    site->addLayout(sub, 1, 0, 1, 4);
    site->addWidget(cityLabel, 2, 0);
    site->addWidget(city, 2, 1, 1, 3);
    site->addWidget(new QLabel(QStringLiteral("Latitude")), 0, 4);
    site->addWidget(NumberEdit(1014), 0, 5);
    site->addWidget(new QLabel(QStringLiteral("Degrees")), 0, 6);
    site->addWidget(hemisphere, 0, 7);
    site->addWidget(new QLabel(QStringLiteral("Longitude")), 1, 4);
    site->addWidget(NumberEdit(1086), 1, 5);
    site->addWidget(new QLabel(QStringLiteral("Degrees")), 1, 6);
    site->addWidget(eastWest, 1, 7);
    site->addWidget(new QLabel(QStringLiteral("Elevation (m)")), 2, 4);
    site->addWidget(NumberEdit(1088), 2, 5);
    // Column 3 takes the spare width and pushes the latitude block to the right.
    site->setColumnStretch(3, 1);
    site->setColumnMinimumWidth(3, 12);

    // The twelve months: the radiation column is headed by its source combo.
    auto* source = new QComboBox;
    source->setObjectName(Name(1080));
    // Item 0 is the placeholder, so the combo's index is the source number itself: 1 clearness, 2
    // daily radiation, 0 none chosen.
    source->addItems({QStringLiteral("Select Solar Radiation Source"), QStringLiteral("Clearness Value ( 0-1 )"),
                        QStringLiteral("Average Daily Horz. Radiation ( MJ/m²-day )")});
    auto* group = new QGroupBox(QStringLiteral("Monthly Daily Average Values"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(source, 0, 1, Qt::AlignBottom | Qt::AlignHCenter);
    const char* const headings[] = {"Temperature\n( °C )", "Relative Humidity\n( % )", "Wind Speed\n( m/s )"};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(QString::fromUtf8(headings[c]));
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, 2 + c, Qt::AlignBottom | Qt::AlignHCenter);
    }
    for (int m = 1; m <= 12; ++m) {
        grid->addWidget(new QLabel(QString::fromLatin1(kMonths[m])), m, 0);
        int column = 1;
        for (const CMonthColumn& c : MonthColumns())
            grid->addWidget(NumberEdit(c.control(m)), m, column++, Qt::AlignHCenter);
    }

    // No button is the default: Enter in a field must not press "Return", which would end the
    // program and lose every entry.
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(Name(57670));
    auto* create = new QPushButton(QStringLiteral("Create"));
    create->setObjectName(Name(1001));
    auto* ret = new QPushButton(QStringLiteral("Return"));
    ret->setObjectName(Name(1));
    for (QPushButton* b : {help, create, ret}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(ret);

    auto* menuBar = new QMenuBar;
    QMenu* helpMenu = menuBar->addMenu(QStringLiteral("&Help"));
    QAction* helpAction = helpMenu->addAction(QStringLiteral("&Help"));
    helpAction->setObjectName(QStringLiteral("actionHelp"));
    helpMenu->addSeparator();
    QAction* about = helpMenu->addAction(QStringLiteral("&About Nimbra..."));
    about->setObjectName(QStringLiteral("actionAbout"));

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addLayout(site);
    top->addWidget(group);
    top->addLayout(buttons);

    // Create's result is not used here; its messages have already reached the user through the
    // messenger.
    connect(create, &QPushButton::clicked, this, [this] { Create(); });
    // Return ends exec() with 0, after which main ends the program.
    connect(ret, &QPushButton::clicked, this, [this] { done(0); });
    connect(help, &QPushButton::clicked, this, &CNimbraDlg::ShowHelp);
    connect(helpAction, &QAction::triggered, this, &CNimbraDlg::ShowHelp);
    connect(about, &QAction::triggered, this, &CNimbraDlg::ShowAbout);

    // The fields are the form's from here on; the window opens on the fields' defaults.
    // A number's refusal names its field and month, as the generator's own messages do.
    for (const CSiteField& f : SiteFields()) {
        CFieldSpec entry = f.entry;
        // Site numbers get the generator's name for their field with month 0; choices and texts
        // keep the spec they were given, e.g. "City".
        if (entry.type == EFieldType::Real) entry.name = GeneratorFieldName({f.field, 0});
        m_form.Bind(f.control, entry);
    }
    for (const CMonthColumn& c : MonthColumns())
        for (int m = 1; m <= 12; ++m) {
            CFieldSpec entry = c.entry;
            // Each monthly entry is named by its field and month, so a refusal tells the twelve
            // temperatures apart.
            entry.name = GeneratorFieldName({c.field, m});
            m_form.Bind(c.control(m), entry);
        }
    // The defaults of CGeneratorFields fill every control before the region signal is connected;
    // OnRegionChanged is called once by hand so the subregion row matches the first region, and
    // later changes, ChooseRegion's included, arrive through the signal.
    ShowFields(CGeneratorFields());
    OnRegionChanged(m_region->currentIndex());
    connect(m_region, &QComboBox::currentIndexChanged, this, &CNimbraDlg::OnRegionChanged);
}

void CNimbraDlg::ChooseRegion(int region) {
    // An index outside the combo's items is ignored and the current region stays.
    if (region >= 0 && region < m_region->count()) m_region->setCurrentIndex(region);
}

// Canada and USA get their list behind a placeholder that takes the place of list entry 0, leaving
// out entries without a list text. Regions from kRegionCentralAmerica to kRegionAsia show the
// abbreviation field instead; any other region hides the whole row.
void CNimbraDlg::OnRegionChanged(int region) {
    const bool listed = region == kRegionCanada || region == kRegionUSA;
    const bool world = region >= kRegionCentralAmerica && region <= kRegionAsia;
    if (listed) {
        const bool canada = region == kRegionCanada;
        m_subRegion->clear();
        m_subRegion->addItem(canada ? QStringLiteral("Select a Province") : QStringLiteral("Select a State"));
        const std::vector<CSubRegion>& list = canada ? Provinces() : States();
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i].listText) m_subRegion->addItem(QString::fromLatin1(list[i].listText));
        // The list is rebuilt and reset to the placeholder on each change between the listed
        // regions, so a province chosen before switching to USA is not carried over.
        m_subRegion->setCurrentIndex(0);
        m_subLabel->setText(canada ? QStringLiteral("Province") : QStringLiteral("State"));
    } else if (world) {
        m_subLabel->setText(QStringLiteral("Enter country abreviation (2 letters)"));
    }
    m_subLabel->setVisible(listed || world);
    m_subRegion->setVisible(listed);
    m_abbreviation->setVisible(world);
}

// Serves both directions: the same Field calls write the struct into the controls when showing and
// read them back when reading. The flags and texts go through locals because their controls hold
// an index and a CP1252 text; the locals are copied back only when reading.
void CNimbraDlg::Exchange(qtcommon::CExchange& x, CGeneratorFields& f) {
    int south = f.south ? 1 : 0;
    int east = f.east ? 1 : 0;
    std::string abbreviation = Stored(f.abbreviation);
    std::string city = Stored(f.city);
    x.Field(1003, f.region);
    x.Field(1007, f.subRegion);
    x.Field(1089, abbreviation);
    x.Field(1009, city);
    x.Field(1014, f.latitude);
    x.Field(1082, south);
    x.Field(1086, f.longitude);
    x.Field(1085, east);
    x.Field(1088, f.elevation);
    x.Field(1080, f.radiationSource);
    for (int m = 1; m <= 12; ++m)
        for (const CMonthColumn& c : MonthColumns()) x.Field(c.control(m), (f.*c.values)[m]);
    if (x.Reading()) {
        f.south = south == 1;
        f.east = east == 1;
        // The generator takes its texts as UTF-8, as the picker shows them.
        f.abbreviation = CP1252_ToUtf8(abbreviation);
        f.city = CP1252_ToUtf8(city);
    }
}

void CNimbraDlg::ShowFields(const CGeneratorFields& fields) {
    // Works on a copy so showing never changes the caller's struct.
    CGeneratorFields f = fields;
    qtcommon::CExchange show = m_form.Showing();
    Exchange(show, f);
}

// Reads into a fresh struct and assigns fields only when every control was accepted, so a refusal
// leaves the caller's value as it was.
bool CNimbraDlg::ReadFields(CGeneratorFields& fields) {
    CGeneratorFields f;
    qtcommon::CExchange read = m_form.Reading();
    Exchange(read, f);
    if (!read.Ok()) return false;
    // A hidden subregion list means the region has none, so whatever the combo last held is
    // dropped and 0 is passed, as the command-line tool does for such regions.
    if (!m_subRegion->isVisibleTo(this)) f.subRegion = 0;
    fields = f;
    return true;
}

// Maps a generator field to its widget through ControlOf; a field with no control asks the form
// for control 0.
QWidget* CNimbraDlg::FieldWidget(const CGeneratorFieldRef& field) const { return m_form.Widget(ControlOf(field)); }

ECreate CNimbraDlg::Create() {
    CGeneratorFields fields;
    if (!ReadFields(fields)) return ECreate::Refused;
    CGeneratorFieldRef failed;
    ECreate result;
    {
        // The wait cursor lasts only for the synthesis and is gone before the form points at a
        // field.
        qtcommon::CWaitCursor wait;
        qtcommon::ClearUpperVectorState();  // the synthesis is scalar code after Qt's
        // No stored path is asked for; failed is filled when Create refuses a field.
        result = CreateWeatherFile(fields, m_programFolder, m_messenger, nullptr, &failed);
    }
    // Runs after every attempt; when nothing was refused failed stays None and control 0 is
    // passed.
    m_form.Point(ControlOf(failed));
    return result;
}

// Enter would press a default button and Escape would close the window: either ends the program
// and loses every entry, so only "Return" and the window's close box end it.
void CNimbraDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CNimbraDlg::ShowAbout() {
    qtcommon::ShowAbout({QStringLiteral("About Nimbra"), QIcon(QStringLiteral(":/nimbra/nimbra.svg")).pixmap(64, 64),
                         {}, QStringLiteral("Nimbra Version 1.0\nPackage version " HALVO_VERSION)},
                        this);
}

// The help viewer is created on first use and kept, parented to the window, so later requests
// reuse it.
void CNimbraDlg::ShowHelp() {
    std::string page;
    // The page path is built with a backslash and passed through FILE_HostPath before the viewer
    // opens it.
    FILE_PathFile(page, m_programFolder, "help\\nimbra.html");
    if (!m_help) m_help = new qtcommon::CHelpViewer(QStringLiteral("Nimbra Help"), kGeneratorCaption, this);
    m_help->ShowFile(QString::fromStdString(FILE_HostPath(page)), {}, m_messenger);
}

}  // namespace nimbra
