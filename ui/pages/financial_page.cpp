/*
 * Builds the financial results page once and refills it on demand: the constructor creates, names
 * and lays out every label in a per-wall table and a summary list, and Refresh only sets texts,
 * visibility and enabled state from what RefreshFinancialResults returns. Labels looked up by name
 * go through Add into m_fields. The column captions, the out-of-date notice and the container of
 * both tables are kept in members of their own.
 */
#include "ui/pages/financial_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "results/pages.h"

namespace halvo_ui {

namespace {

// The page texts keep the dialog's "&&" escape; a label shows them as they are.
QString Text(const std::string& s) { return QString::fromStdString(s).replace("&&", "&"); }

// Figure texts are trimmed of surrounding blanks so each right-aligned cell ends at its figure;
// titles and labels go through Text alone and keep theirs.
QString Trimmed(const std::string& s) { return Text(s).trimmed(); }

// The five label columns of a wall row, in grid order from column 1; Refresh walks the same list
// to show or hide a wall. Only "fuelLabel" is made as plain text rather than a framed cell.
const char* const kWallFields[] = {"size", "energy", "fuel", "fuelLabel", "cost"};

}  // namespace

// Creates a label owned by the page under object name `name` and registers it for Field and
// Refresh; `cell` makes it a right-aligned sunken box at least 90 pixels wide. Adding a name twice
// points the map at the newer label.
QLabel* CFinancialResultsPage::Add(const QString& name, bool cell) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    if (cell) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(90);
    }
    m_fields[name] = l;
    return l;
}

CFinancialResultsPage::CFinancialResultsPage(QWidget* parent) : QWidget(parent) {
    QLabel* heading = Add("heading", false);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    Add("location", false);

    // Columns: 0 the wall title, 1 size, 2 energy, 3 and 4 the fuel figure and its label under one
    // spanning caption, 5 cost. Row 0 holds the captions, rows 1 to 4 the walls and row 5 the
    // totals, which have no fuel cells.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    m_sizeCaption = new QLabel(this);
    m_energyCaption = new QLabel(this);
    m_costCaption = new QLabel(this);
    auto* fuelCaption = new QLabel("Fuel Savings", this);
    for (QLabel* c : {m_sizeCaption, m_energyCaption, fuelCaption, m_costCaption})
        c->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_sizeCaption, 0, 1);
    grid->addWidget(m_energyCaption, 0, 2);
    grid->addWidget(fuelCaption, 0, 3, 1, 2);
    grid->addWidget(m_costCaption, 0, 5);
    for (int w = 0; w < 4; ++w) {
        const QString prefix = QStringLiteral("wall_%1_").arg(w + 1);
        grid->addWidget(Add(prefix + "title", false), w + 1, 0);
        int column = 1;
        for (const char* f : kWallFields) {
            const bool label = QString(f) == "fuelLabel";
            QLabel* l = Add(prefix + f, !label);
            grid->addWidget(l, w + 1, column++);
        }
    }
    grid->addWidget(new QLabel("Total", this), 5, 0);
    grid->addWidget(Add("total_size", true), 5, 1);
    grid->addWidget(Add("total_energy", true), 5, 2);
    grid->addWidget(Add("total_cost", true), 5, 5);
    // The empty stretching column keeps the table packed at the left as the page widens.
    grid->setColumnStretch(6, 1);

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(10);
    const struct {
        const char* name;
        const char* caption;  // null: the caption follows the currency or the units
    } lines[] = {
        {"capitalCost", nullptr},
        {"grant", nullptr},
        {"credits", nullptr},
        {"netCost", nullptr},
        {"payback", "Simple Payback (yrs)"},
        {"irr", "Internal Rate of Return (%/yr)"},
        {"lifeCycleSavings", nullptr},
        {"co2", nullptr},
    };
    int row = 0;
    for (const auto& line : lines) {
        // The CO2 caption is the only summary caption made through Add, so Refresh sets it by
        // name; every caption, this one too, is also kept in m_captions under its line's name.
        QLabel* caption = QString(line.name) == "co2"
                              ? Add("co2Caption", false)
                              : new QLabel(line.caption ? line.caption : "", this);
        m_captions[line.name] = caption;
        summary->addWidget(caption, row, 0);
        summary->addWidget(Add(line.name, true), row, 1);
        ++row;
    }
    summary->setColumnStretch(2, 1);

    // The notice starts hidden; m_figures gathers both tables so Refresh can grey them with one
    // call.
    m_notice = new QLabel(QString::fromUtf8(kResultsOutOfDateText), this);
    m_notice->setObjectName("outOfDate");
    QFont noticeFont = m_notice->font();
    noticeFont.setBold(true);
    m_notice->setFont(noticeFont);
    m_notice->hide();
    m_figures = new QWidget(this);
    auto* figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->addLayout(grid);
    figures->addSpacing(12);
    figures->addLayout(summary);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_fields["location"]);
    layout->addWidget(m_notice);
    layout->addSpacing(8);
    layout->addWidget(m_figures);
    layout->addStretch(1);
}

void CFinancialResultsPage::Refresh(CHalvo98Doc& doc, const CMonthSelection& sel,
                                    EResultsShown shown) {
    const CFinancialResults f = RefreshFinancialResults(doc, sel, shown);
    // Out-of-date figures are still written below, only shown greyed under the notice.
    m_notice->setVisible(f.outOfDate);
    m_figures->setEnabled(!f.outOfDate);
    const QString cur = QString::fromStdString(f.currency);
    m_fields["heading"]->setText(Text(f.heading));
    m_fields["location"]->setText(Text(f.locationLine));
    // Each column caption is two lines, the fixed name and then the unit or currency from the
    // results; only the energy label is trimmed.
    m_sizeCaption->setText("Collector Size\n" + Text(f.sizeLabel));
    m_energyCaption->setText("Energy Savings\n" + Text(f.energyLabel).trimmed());
    m_costCaption->setText("Cost Savings\n(" + cur + ")");
    for (int w = 0; w < 4; ++w) {
        const CFinancialWall& wall = f.walls[w];
        const QString prefix = QStringLiteral("wall_%1_").arg(w + 1);
        m_fields[prefix + "title"]->setText(Text(wall.title));
        m_fields[prefix + "size"]->setText(Trimmed(wall.sizeText));
        m_fields[prefix + "energy"]->setText(Trimmed(wall.energyText));
        m_fields[prefix + "fuel"]->setText(Trimmed(wall.fuelText));
        m_fields[prefix + "fuelLabel"]->setText(Text(wall.fuelLabel));
        m_fields[prefix + "cost"]->setText(Trimmed(wall.costText));
        // Rows of absent walls take no room, so the total follows the last wall.
        m_fields[prefix + "title"]->setVisible(wall.active);
        for (const char* field : kWallFields) m_fields[prefix + field]->setVisible(wall.active);
    }
    m_fields["total_size"]->setText(Trimmed(f.totalSizeText));
    m_fields["total_energy"]->setText(Trimmed(f.totalEnergyText));
    m_fields["total_cost"]->setText(Trimmed(f.totalCostText));
    // Their money captions are rewritten below as label and currency, so a label L with currency C
    // reads "L (C)".
    m_fields["capitalCost"]->setText(Trimmed(f.capitalCostText));
    m_fields["grant"]->setText(Trimmed(f.grantText));
    m_fields["credits"]->setText(Trimmed(f.creditsText));
    m_fields["netCost"]->setText(Trimmed(f.netCostText));
    m_fields["payback"]->setText(Trimmed(f.paybackText));
    m_fields["irr"]->setText(Trimmed(f.irrText));
    m_fields["lifeCycleSavings"]->setText(Trimmed(f.lifeCycleSavingsText));
    m_fields["co2"]->setText(Trimmed(f.co2Text));
    m_fields["co2Caption"]->setText(Text(f.co2Caption));
    // The captions of the printed summary page, so screen and paper agree.
    for (const CMoneyCaption& c : kMoneyCaptions)
        m_captions[c.key]->setText(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.label), cur));
}

}  // namespace halvo_ui
