#include "nimbra/dialog/nimbra_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "maker/file.h"
#include "maker/messages.h"
#include "nimbra/regions.h"
#include "qtcommon/about.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/program.h"
#include "qtcommon/wait_cursor.h"

// The window's pictures live in this static library, which the linker would otherwise leave out.
static void InitNimbraResources() { Q_INIT_RESOURCE(nimbra); }

namespace {

const char* const kMonths[13] = {"",     "January", "February", "March",     "April",   "May",     "June",
                                 "July", "August",  "September", "October", "November", "December"};

QString Name(int id) { return QStringLiteral("id%1").arg(id); }

QLineEdit* NumberEdit(int id) {
    auto* e = new QLineEdit(QStringLiteral("0"));
    e->setObjectName(Name(id));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(84);
    return e;
}

// Numbers are read with "." whatever the user's language (the values are the same as in a sites
// file); blanks around them do not count.
double ReadNumber(const QLineEdit* e) {
    bool ok = false;
    const double v = QLocale::c().toDouble(e->text().trimmed(), &ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

int NimbraRadiationId(int month) { return 1021 + 5 * (month - 1); }
int NimbraTemperatureId(int month) { return month == 12 ? 1081 : 1027 + 5 * (month - 1); }
int NimbraHumidityId(int month) { return 1023 + 5 * (month - 1); }
int NimbraWindId(int month) { return 1024 + 5 * (month - 1); }

CNimbraDlg::CNimbraDlg(CMessenger& messenger, std::string programFolder, QWidget* parent)
    : QDialog(parent), m_messenger(messenger), m_programFolder(std::move(programFolder)) {
    InitNimbraResources();
    setWindowTitle(QStringLiteral("Nimbra"));
    setWindowIcon(QIcon(QStringLiteral(":/nimbra/nimbra.svg")));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // Site.
    m_region = new QComboBox;
    m_region->setObjectName(Name(1003));
    for (const std::string& r : nimbra::RegionList()) m_region->addItem(QString::fromStdString(r));
    m_subLabel = new QLabel(QStringLiteral("Country"));
    m_subLabel->setObjectName(Name(1006));
    m_subRegion = new QComboBox;
    m_subRegion->setObjectName(Name(1007));
    m_subRegion->setMinimumContentsLength(18);
    m_abbreviation = new QLineEdit;
    m_abbreviation->setObjectName(Name(1089));
    m_abbreviation->setMaximumWidth(60);
    m_city = new QLineEdit;
    m_city->setObjectName(Name(1009));
    m_latitude = NumberEdit(1014);
    m_hemisphere = new QComboBox;
    m_hemisphere->setObjectName(Name(1082));
    m_hemisphere->addItems({QStringLiteral("N"), QStringLiteral("S")});
    m_longitude = NumberEdit(1086);
    m_eastWest = new QComboBox;
    m_eastWest->setObjectName(Name(1085));
    m_eastWest->addItems({QStringLiteral("W"), QStringLiteral("E")});
    m_elevation = NumberEdit(1088);

    // The label beside the second field grows to "Enter country abreviation (2 letters)": it shares
    // a row of its own with the field, so that the region and city fields stay where they are.
    auto* regionLabel = new QLabel(QStringLiteral("Region"));
    auto* cityLabel = new QLabel(QStringLiteral("City"));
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
    site->addWidget(m_city, 2, 1, 1, 3);
    site->addWidget(new QLabel(QStringLiteral("Latitude")), 0, 4);
    site->addWidget(m_latitude, 0, 5);
    site->addWidget(new QLabel(QStringLiteral("Degrees")), 0, 6);
    site->addWidget(m_hemisphere, 0, 7);
    site->addWidget(new QLabel(QStringLiteral("Longitude")), 1, 4);
    site->addWidget(m_longitude, 1, 5);
    site->addWidget(new QLabel(QStringLiteral("Degrees")), 1, 6);
    site->addWidget(m_eastWest, 1, 7);
    site->addWidget(new QLabel(QStringLiteral("Elevation (m)")), 2, 4);
    site->addWidget(m_elevation, 2, 5);
    site->setColumnStretch(3, 1);
    site->setColumnMinimumWidth(3, 12);

    // The twelve months: the radiation column is headed by its source combo.
    m_source = new QComboBox;
    m_source->setObjectName(Name(1080));
    m_source->addItems({QStringLiteral("Select Solar Radiation Source"), QStringLiteral("Clearness Value ( 0-1 )"),
                        QStringLiteral("Average Daily Horz. Radiation ( MJ/m²-day )")});
    auto* group = new QGroupBox(QStringLiteral("Monthly Daily Average Values"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_source, 0, 1, Qt::AlignBottom | Qt::AlignHCenter);
    const char* const headings[] = {"Temperature\n( °C )", "Relative Humidity\n( % )", "Wind Speed\n( m/s )"};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(QString::fromUtf8(headings[c]));
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, 2 + c, Qt::AlignBottom | Qt::AlignHCenter);
    }
    for (int m = 1; m <= 12; ++m) {
        grid->addWidget(new QLabel(QString::fromLatin1(kMonths[m])), m, 0);
        m_radiation[m] = NumberEdit(NimbraRadiationId(m));
        m_temperature[m] = NumberEdit(NimbraTemperatureId(m));
        m_humidity[m] = NumberEdit(NimbraHumidityId(m));
        m_wind[m] = NumberEdit(NimbraWindId(m));
        grid->addWidget(m_radiation[m], m, 1, Qt::AlignHCenter);
        grid->addWidget(m_temperature[m], m, 2, Qt::AlignHCenter);
        grid->addWidget(m_humidity[m], m, 3, Qt::AlignHCenter);
        grid->addWidget(m_wind[m], m, 4, Qt::AlignHCenter);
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

    connect(m_region, &QComboBox::currentIndexChanged, this, &CNimbraDlg::OnRegionChanged);
    connect(create, &QPushButton::clicked, this, [this] { Create(); });
    connect(ret, &QPushButton::clicked, this, [this] { done(0); });
    connect(help, &QPushButton::clicked, this, &CNimbraDlg::ShowHelp);
    connect(helpAction, &QAction::triggered, this, &CNimbraDlg::ShowHelp);
    connect(about, &QAction::triggered, this, &CNimbraDlg::ShowAbout);

    m_region->setCurrentIndex(0);
    OnRegionChanged(0);
}

void CNimbraDlg::OnRegionChanged(int region) {
    const bool listed = region == nimbra::kRegionCanada || region == nimbra::kRegionUSA;
    const bool world = region >= nimbra::kRegionCentralAmerica && region <= nimbra::kRegionAsia;
    if (listed) {
        const bool canada = region == nimbra::kRegionCanada;
        m_subRegion->clear();
        m_subRegion->addItem(canada ? QStringLiteral("Select a Province") : QStringLiteral("Select a State"));
        const std::vector<nimbra::CSubRegion>& list = canada ? nimbra::Provinces() : nimbra::States();
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i].listText) m_subRegion->addItem(QString::fromLatin1(list[i].listText));
        m_subRegion->setCurrentIndex(0);
        m_subLabel->setText(canada ? QStringLiteral("Province") : QStringLiteral("State"));
    } else if (world) {
        m_subLabel->setText(QStringLiteral("Enter country abreviation (2 letters)"));
    }
    m_subLabel->setVisible(listed || world);
    m_subRegion->setVisible(listed);
    m_abbreviation->setVisible(world);
}

nimbra::CGeneratorFields CNimbraDlg::Fields() const {
    nimbra::CGeneratorFields f;
    f.region = m_region->currentIndex();
    f.subRegion = m_subRegion->isVisibleTo(this) ? m_subRegion->currentIndex() : 0;
    f.abbreviation = m_abbreviation->text().toStdString();
    f.city = m_city->text().toStdString();  // UTF-8, as the picker shows it
    f.latitude = ReadNumber(m_latitude);
    f.south = m_hemisphere->currentIndex() == 1;
    f.longitude = ReadNumber(m_longitude);
    f.east = m_eastWest->currentIndex() == 1;
    f.elevation = ReadNumber(m_elevation);
    f.radiationSource = m_source->currentIndex();
    for (int m = 1; m <= 12; ++m) {
        f.radiation[m] = ReadNumber(m_radiation[m]);
        f.temperature[m] = ReadNumber(m_temperature[m]);
        f.humidity[m] = ReadNumber(m_humidity[m]);
        f.wind[m] = ReadNumber(m_wind[m]);
    }
    return f;
}

QWidget* CNimbraDlg::FieldWidget(const nimbra::CGeneratorFieldRef& r) const {
    const int m = r.month >= 1 && r.month <= 12 ? r.month : 1;
    switch (r.field) {
    case nimbra::EGeneratorField::None: return nullptr;
    case nimbra::EGeneratorField::Region: return m_region;
    case nimbra::EGeneratorField::SubRegion: return m_subRegion;
    case nimbra::EGeneratorField::Abbreviation: return m_abbreviation;
    case nimbra::EGeneratorField::City: return m_city;
    case nimbra::EGeneratorField::Latitude: return m_latitude;
    case nimbra::EGeneratorField::Longitude: return m_longitude;
    case nimbra::EGeneratorField::Elevation: return m_elevation;
    case nimbra::EGeneratorField::RadiationSource: return m_source;
    case nimbra::EGeneratorField::Radiation: return m_radiation[m];
    case nimbra::EGeneratorField::Temperature: return m_temperature[m];
    case nimbra::EGeneratorField::Humidity: return m_humidity[m];
    case nimbra::EGeneratorField::Wind: return m_wind[m];
    }
    return nullptr;
}

nimbra::ECreate CNimbraDlg::Create() {
    const nimbra::CGeneratorFields fields = Fields();
    nimbra::CGeneratorFieldRef failed;
    nimbra::ECreate result;
    {
        qtcommon::CWaitCursor wait;
        qtcommon::ClearUpperVectorState();  // the synthesis is scalar code after Qt's
        result = nimbra::CreateWeatherFile(fields, m_programFolder, m_messenger, nullptr, &failed);
    }
    if (QWidget* w = FieldWidget(failed)) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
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
                         {}, QStringLiteral("Nimbra Version 1.0")},
                        this);
}

void CNimbraDlg::ShowHelp() {
    std::string page;
    FILE_PathFile(page, m_programFolder, "help\\nimbra.html");
    if (!m_help) m_help = new qtcommon::CHelpViewer(QStringLiteral("Nimbra Help"), nimbra::kGeneratorCaption, this);
    m_help->ShowFile(QString::fromStdString(FILE_HostPath(page)), {}, m_messenger);
}
