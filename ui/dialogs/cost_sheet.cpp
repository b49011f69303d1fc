/*
 * Shows a three-page tabbed dialog (Financial, Costs, Credits) for editing a document's economic
 * inputs, and writes them back only when every page accepts its texts. Each page binds its widgets
 * to a CForm by control number; the form holds the values in SI and shows them in the display
 * units. The Costs and Credits pages share one base class that builds a grid of rows and
 * recomputes every amount from the live texts on each edit. The derived classes supply the record
 * item, the display units and the arithmetic for each row, and they must call Build themselves.
 * Both pages read the tax rates and names live from the Financial page through callbacks. On OK,
 * the pages store in order into one copy of the record; the first refusal switches to that page,
 * points at the refused control and keeps the dialog open.
 */
#include "ui/dialogs/cost_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qtcommon/forms.h"
#include "results/cost_pages.h"
#include "results/fuel.h"

namespace halvo_ui {

namespace {

using qtcommon::CFieldSpec;
using qtcommon::CForm;

// Gives a control's widget its object name, e.g. Id(1227) gives "id1227"; the form's
// Widget(control) returns the widget named this way, since nothing else links a control number to
// its widget.
QString Id(int control) { return QStringLiteral("id%1").arg(control); }

// Brace order follows CScale's members. LiveValue and UnitChanged undo the display through factor,
// offset and divisor as (shown - offset) * divisor / factor.
qtcommon::CScale ScaleOf(const CUnitDisplay& d) { return {d.scale, d.offset, d.label, d.divisor}; }

qtcommon::EUnitSystem FormUnits(EUnitSystem units) {
    // Any unit system other than IP is shown as SI.
    return units == EUnitSystem::IP ? qtcommon::EUnitSystem::IP : qtcommon::EUnitSystem::SI;
}

// A figure of the pages: "%8.2f" in the display units, with no range (the pages check none).
CFieldSpec FigureSpec(const CUnitDisplay& si, const CUnitDisplay& ip) {
    // Holds both scales, so the form can show the same SI value in either system.
    CFieldSpec s;
    s.type = qtcommon::EFieldType::Real;
    s.si = ScaleOf(si);
    s.ip = ScaleOf(ip);
    s.format = "%8.2f";
    s.padded = true;
    return s;
}
// Used for years, percentages and the money fields of percentage rows, which take no unit
// conversion here.
CFieldSpec PlainSpec() { return FigureSpec({}, {}); }

// For combo boxes; the form's value is the current item index.
CFieldSpec IndexSpec() {
    CFieldSpec s;
    s.type = qtcommon::EFieldType::Index;
    return s;
}

// "%s %11.2f": the currency, then the amount.
QString AmountText(const QString& currency, double amount) {
    // E.g. "$" and 1234.5 give "$" + " " + "    1234.50", with the amount padded to 11 characters.
    return currency + QString::asprintf(" %11.2f", amount);
}

QLineEdit* NewEdit(QWidget* page, int control) {
    // The edit is parented to the page. Its object name lets the form find it once the control is
    // bound.
    auto* edit = new QLineEdit(page);
    edit->setObjectName(Id(control));
    edit->setAlignment(Qt::AlignRight);
    // Wide enough for "%8.2f" of any likely figure, no wider.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000.00")) +
                        12);
    return edit;
}

// A field shown but not typed in: no focus, and the window's colour behind it, as read-only
// fields are drawn on the platforms the program came from.
void SetShownOnly(QLineEdit* edit, bool shownOnly) {
    edit->setReadOnly(shownOnly);
    edit->setFocusPolicy(shownOnly ? Qt::NoFocus : Qt::StrongFocus);
    // A fresh palette clears any earlier Base colour, so making the field editable again restores
    // the normal background.
    QPalette palette;
    if (shownOnly) palette.setColor(QPalette::Base, edit->palette().color(QPalette::Window));
    edit->setPalette(palette);
}

// The object name is set only when one is given; plain captions stay unnamed.
QLabel* NewLabel(QWidget* page, const QString& text, const QString& name = {}) {
    auto* label = new QLabel(text, page);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

// What a field holds while the user types: its value when its text was not edited, else the text
// read in the C locale and taken to SI. A text that is not a number counts as 0 here; OK refuses
// it.
double LiveValue(CForm& form, int control) {
    // A combo box yields its index as a double, e.g. item 1 gives 1.0.
    if (auto* combo = qobject_cast<QComboBox*>(form.Widget(control))) return combo->currentIndex();
    double v = 0.0;
    // While unedited, the exact stored SI value is returned rather than the "%8.2f" text. A stored
    // 12.345 therefore stays 12.345 and is not rounded to 12.35.
    if (!form.Edited(control)) {
        form.Read(control, v);  // as set: nothing to refuse
        return v;
    }
    auto* edit = qobject_cast<QLineEdit*>(form.Widget(control));
    const CFieldSpec* desc = form.Spec(control);
    double shown = 0.0;
    // Parsing fails both for a missing widget or spec and for a non-number, and every such case
    // yields 0.
    if (!edit || !desc || !qtcommon::ParseReal(edit->text(), shown)) return 0.0;
    const qtcommon::CScale& s = form.Units() == qtcommon::EUnitSystem::IP ? desc->ip : desc->si;
    // This inverts the display scale of the system the form shows. E.g. with factor 2, offset 0
    // and divisor 1, a shown 10 gives 5.
    return (shown - s.offset) * s.divisor / s.factor;
}

// Reads a figure for OK: an emptied text is 0; a text that is not a number is refused.
bool ReadFigure(CForm& form, int control, double& value) {
    // A field whose text was not edited keeps its value. Only an edited text that is blank after
    // trimming is replaced by 0.
    auto* edit = qobject_cast<QLineEdit*>(form.Widget(control));
    if (edit && form.Edited(control) && edit->text().trimmed().isEmpty())
        form.SetValue(control, 0.0);
    // On a refusal, the form keeps the refused control, which the sheet's accept later points at.
    return form.Read(control, value);
}

// Zero-fills the whole field, then copies at most kEconTaxNameMax bytes. The last byte therefore
// always stays 0, and a longer name is cut to that length.
void StoreName(const std::string& name, char (&field)[kEconTaxNameMax + 1]) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), kEconTaxNameMax));
}

}  // namespace

// --- Financial (dialog 168) -------------------------------------------------------------------

class CFinancial final : public QWidget {
public:
    // Loads every figure, tax name, price and check box from `econ`, and shows the price of
    // `fuelClass`.
    CFinancial(const CEconomicInputs& econ, int fuelClass, EUnitSystem units,
               const QString& currency, CMessenger& msg, QWidget* parent);

    CForm& Form() { return m_form; }
    // The tax rates and names as the page's texts hold them now.
    double Rate(int tax) { return LiveValue(m_form, tax == 1 ? kTax1Rate : kTax2Rate); }
    // `tax` is 1 or 2; it returns the name's text as typed, not as stored.
    QString TaxName(int tax) const { return m_names[tax - 1]->text(); }
    // The page's texts into `econ`; false at a refusal.
    bool Store(CEconomicInputs& econ);

private:
    // Control numbers; each names its widget through Id and keys it in the form.
    static constexpr int kTax1Name = 1113, kTax2Name = 1115, kTax1Rate = 1261, kTax2Rate = 1263;
    static constexpr int kFuel = 1068, kCostCaption = 2093, kPrice = 1267, kPriceUnit = 1265;
    static constexpr int kEscalation = 1269, kFuelTax1 = 1271, kFuelTax2 = 1273;

    // One row of the left column: its control, its caption, its unit text, and the CEconomicInputs
    // member it edits.
    struct CField {
        int control;
        const char* caption;
        const char* unit;
        double CEconomicInputs::*field;
    };
    static const CField kFields[];

    void ShowClass(int costClass);
    void PriceEdited();

    // Binds and reads every field of this page; its refused control is used when OK fails here.
    CForm m_form;
    EUnitSystem m_units;
    CEconomicInputs m_econ;
    // One SI price per fuel class, edited in place. Only the class shown has a text field, so the
    // others live here.
    double m_prices[kEconFuelClasses];
    // Always a valid class index, because ShowClass maps out-of-range classes to 0.
    int m_class = 0;
    // Kept so TaxName and the tax check boxes can read the typed names.
    QLineEdit* m_names[2] = {};
    QCheckBox* m_fuelTax[2] = {};
    QLabel* m_priceUnit = nullptr;
};

// The caption of 1242 holds a newline, so its label takes two lines.
const CFinancial::CField CFinancial::kFields[] = {
    {1227, "Project Life", "Yrs", &CEconomicInputs::projectLife},
    {1232, "Inflation", "%", &CEconomicInputs::inflation},
    {1237, "Discount Rate (Cost of Money)", "%", &CEconomicInputs::discountRate},
    {1242, "Debt Ratio\n (% of Total Cost Borrowed)", "%", &CEconomicInputs::debtRatio},
    {1248, "Debt Interest Rate", "%", &CEconomicInputs::debtInterestRate},
    {1254, "Depreciation Rate", "%", &CEconomicInputs::depreciationRate},
    {1257, "Debt Term", "Yrs.", &CEconomicInputs::debtTerm},
    {1259, "Grant or Subsidy", "%", &CEconomicInputs::grant},
    {1277, "Corporate Tax Rate", "%", &CEconomicInputs::corporateTaxRate},
};

CFinancial::CFinancial(const CEconomicInputs& econ, int fuelClass, EUnitSystem units,
                       const QString& currency, CMessenger& msg, QWidget* parent)
    : QWidget(parent), m_form(this, msg, kProgramCaption), m_units(units), m_econ(econ) {
    setObjectName("id168");
    m_form.SetUnits(FormUnits(units));
    // Taken so that prices typed for one class survive while another class is shown.
    std::copy(std::begin(econ.fuelPrice), std::end(econ.fuelPrice), m_prices);

    auto* left = new QGridLayout;
    int row = 0;
    for (const CField& f : kFields) {
        left->addWidget(NewLabel(this, f.caption, Id(f.control) + "Label"), row, 0);
        left->addWidget(NewEdit(this, f.control), row, 1);
        left->addWidget(NewLabel(this, f.unit), row, 2);
        // Each field is bound before its value is set, so the value is shown through the field's
        // spec.
        m_form.Bind(f.control, PlainSpec());
        m_form.SetValue(f.control, econ.*f.field);
        ++row;
    }

    // The two sales taxes: name and rate.
    auto* taxes = new QGroupBox("Taxes", this);
    auto* taxGrid = new QGridLayout(taxes);
    // Index t is tax t + 1 in every one of these arrays.
    const int nameIds[2] = {kTax1Name, kTax2Name}, rateIds[2] = {kTax1Rate, kTax2Rate};
    const char* names[2] = {econ.tax1Name, econ.tax2Name};
    const double rates[2] = {econ.tax1Rate, econ.tax2Rate};
    for (int t = 0; t < 2; ++t) {
        taxGrid->addWidget(NewLabel(this, QStringLiteral("Tax %1").arg(t + 1)), t, 0);
        m_names[t] = new QLineEdit(this);
        m_names[t]->setObjectName(Id(nameIds[t]));
        m_names[t]->setFixedWidth(
            m_names[t]->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
        taxGrid->addWidget(m_names[t], t, 1);
        taxGrid->addWidget(NewEdit(this, rateIds[t]), t, 2);
        taxGrid->addWidget(NewLabel(this, "%"), t, 3);
        CFieldSpec name;
        name.type = qtcommon::EFieldType::Text;
        name.maxBytes = int(kEconTaxNameMax);
        name.name = t == 0 ? "Tax 1" : "Tax 2";
        m_form.Bind(nameIds[t], name);
        // strnlen stops at the stored field's width when no zero byte comes earlier.
        m_form.SetText(nameIds[t], std::string(names[t], strnlen(names[t], kEconTaxNameMax + 1)));
        m_form.Bind(rateIds[t], PlainSpec());
        m_form.SetValue(rateIds[t], rates[t]);
    }
    // The empty column 4 takes the spare width, which keeps the name and rate columns packed to
    // the left.
    taxGrid->setColumnStretch(4, 1);

    // The displaced fuel: its price per class, escalation and the taxes on it.
    auto* fuel = new QGroupBox("Fuel", this);
    auto* fuelGrid = new QGridLayout(fuel);
    auto* classes = new QComboBox(this);
    classes->setObjectName(Id(kFuel));
    // Items follow class order, so the item index is the cost class.
    for (int c = 0; c < kEconFuelClasses; ++c)
        classes->addItem(QString::fromStdString(FuelCostClassName(c)));
    fuelGrid->addWidget(NewLabel(this, "Fuel"), 0, 0);
    fuelGrid->addWidget(classes, 0, 1, 1, 2);
    // The caption ends in "/"; m_priceUnit, set by ShowClass, finishes it with the class's unit.
    fuelGrid->addWidget(NewLabel(this, "Cost :     " + currency + "/", Id(kCostCaption)), 1, 0);
    fuelGrid->addWidget(NewEdit(this, kPrice), 1, 1);
    m_priceUnit = NewLabel(this, {}, Id(kPriceUnit));
    fuelGrid->addWidget(m_priceUnit, 1, 2);
    fuelGrid->addWidget(NewLabel(this, "Fuel Escalation Rate  %"), 2, 0);
    fuelGrid->addWidget(NewEdit(this, kEscalation), 2, 1);
    m_form.Bind(kEscalation, PlainSpec());
    m_form.SetValue(kEscalation, econ.fuelEscalationRate);
    auto* applicable = new QGroupBox("Applicable Taxes", this);
    auto* boxes = new QHBoxLayout(applicable);
    const int boxIds[2] = {kFuelTax1, kFuelTax2};
    const int flags[2] = {econ.fuelTax1Flag, econ.fuelTax2Flag};
    for (int t = 0; t < 2; ++t) {
        // The names were already set in the loop above, so each box starts with its tax's current
        // name.
        m_fuelTax[t] = new QCheckBox(m_names[t]->text(), this);
        m_fuelTax[t]->setObjectName(Id(boxIds[t]));
        m_fuelTax[t]->setChecked(flags[t] != 0);
        boxes->addWidget(m_fuelTax[t]);
        // The box is captioned with its tax's name as it is typed.
        connect(m_names[t], &QLineEdit::textChanged, m_fuelTax[t], &QCheckBox::setText);
    }
    fuelGrid->addWidget(applicable, 3, 0, 1, 3);
    fuelGrid->setColumnStretch(3, 1);
    m_form.Bind(kFuel, IndexSpec());
    // The combo's change signal is not connected yet, so ShowClass is called directly below, and
    // only once.
    m_form.SetValue(kFuel, fuelClass);
    ShowClass(fuelClass);
    connect(classes, &QComboBox::currentIndexChanged, this, [this](int c) { ShowClass(c); });
    // textEdited fires only for typing. Reformatted text set by ShowClass therefore never
    // overwrites m_prices.
    connect(static_cast<QLineEdit*>(m_form.Widget(kPrice)), &QLineEdit::textEdited, this,
            [this] { PriceEdited(); });

    auto* note = NewLabel(
        this,
        "Note: The selected fuel cost does NOT necessarily indicate the fuel type used in the "
        "simulations.",
        "fuelNote");
    note->setWordWrap(true);

    auto* right = new QVBoxLayout;
    right->addWidget(taxes);
    right->addWidget(fuel);
    right->addWidget(note);
    right->addStretch(1);
    // The stretch below the last field keeps the left rows at the top.
    left->setRowStretch(row, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(16);
    layout->addLayout(right, 1);
}

void CFinancial::ShowClass(int costClass) {
    // E.g. class -1, or kEconFuelClasses, is shown as class 0.
    if (costClass < 0 || costClass >= kEconFuelClasses) costClass = 0;
    m_class = costClass;
    // Each class has its own price unit, so the price field is rebound before its value is shown.
    m_form.Bind(kPrice, FigureSpec(FuelPriceDisplay(costClass, EUnitSystem::SI),
                                   FuelPriceDisplay(costClass, EUnitSystem::IP)));
    m_form.SetValue(kPrice, m_prices[costClass]);
    m_priceUnit->setText(QString::fromStdString(FuelPriceUnit(costClass, m_units)));
}

// The price typed is the shown class's at once, so another class can be shown and come back.
void CFinancial::PriceEdited() { m_prices[m_class] = LiveValue(m_form, kPrice); }

bool CFinancial::Store(CEconomicInputs& econ) {
    // Works on a copy, so a refusal part-way through leaves `econ` unchanged.
    CEconomicInputs e = econ;
    for (const CField& f : kFields)
        if (!ReadFigure(m_form, f.control, e.*f.field)) return false;
    std::string names[2];
    const int nameIds[2] = {kTax1Name, kTax2Name};
    for (int t = 0; t < 2; ++t)
        if (!m_form.ReadText(nameIds[t], names[t])) return false;
    if (!ReadFigure(m_form, kTax1Rate, e.tax1Rate) || !ReadFigure(m_form, kTax2Rate, e.tax2Rate) ||
        !ReadFigure(m_form, kEscalation, e.fuelEscalationRate))
        return false;
    // Only the shown class has a field to read. The other classes keep the prices PriceEdited
    // already put in m_prices.
    double price = m_prices[m_class];
    if (!ReadFigure(m_form, kPrice, price)) return false;
    // Written back so that the copy below holds the price as read, e.g. an emptied field stored as
    // 0.
    m_prices[m_class] = price;
    StoreName(names[0], e.tax1Name);
    StoreName(names[1], e.tax2Name);
    e.fuelTax1Flag = m_fuelTax[0]->isChecked() ? 1 : 0;
    e.fuelTax2Flag = m_fuelTax[1]->isChecked() ? 1 : 0;
    // Remembers which class was shown at OK.
    e.fuelCostClassShown = m_class;
    std::copy(std::begin(m_prices), std::end(m_prices), e.fuelPrice);
    econ = e;
    return true;
}

// --- Costs (dialog 167) and Credits (dialog 258) ----------------------------------------------

namespace {

// Decides which fields a row has, which are typed, and where its figures are stored.
enum class ERowKind {
    Priced,     // quantity x unit cost, both typed
    FromWalls,  // quantity x unit cost, the quantity from the walls (read-only)
    Lump,       // one cost
    Percent,    // a percentage of the subtotal or a lump sum
};
// What is added to the caption in brackets: the quantity's area unit, "#", or the currency. None
// and List add nothing.
enum class EUnitCaption { None, Area, Count, Money, List };

// Control numbers for the row's widgets. A quantity of 0 means the row has no quantity field, as
// for Lump rows.
struct CRowDef {
    const char* caption;
    ERowKind kind;
    int tax1, tax2, quantity, unitCost, amount;
    EUnitCaption unit;
    int list;  // the row's unit or mode list (0: none)
};

// The record's item behind a row.
struct CRowRef {
    // Every Ref shown here sets exactly one of qty, lump or percent; unitIndex is set only for
    // rows whose list picks a unit.
    CEconQtyItem* qty = nullptr;
    CEconLumpItem* lump = nullptr;
    CEconPercentItem* percent = nullptr;
    int* unitIndex = nullptr;
};

// Picks the flag of whichever item is set and returns it by reference, so callers can write it as
// well as read it.
int& Flag1(const CRowRef& r) {
    return r.qty ? r.qty->tax1Flag : r.lump ? r.lump->tax1Flag : r.percent->tax1Flag;
}
int& Flag2(const CRowRef& r) {
    return r.qty ? r.qty->tax2Flag : r.lump ? r.lump->tax2Flag : r.percent->tax2Flag;
}

}  // namespace

// The rows, their recomputation on every edit and their store on OK; the two pages differ in their
// rows, the record's items behind them and their arithmetic.
class CCostRowsPage : public QWidget {
public:
    // The Financial page's rates and names, read when the page recomputes and when it is shown.
    struct CTaxSource {
        // Called with 1 or 2; returns the rate as the Financial page's text holds it now.
        std::function<double(int tax)> rate;
        std::function<QString(int tax)> name;
    };

    // Only stores its arguments. The rows are built by Build, which the derived constructor calls
    // once Ref and Display can be dispatched to it.
    CCostRowsPage(const char* objectName, const std::vector<CRowDef>& rows,
                  const char* totalCaption, const CEconomicInputs& econ, EUnitSystem units,
                  const QString& currency, CMessenger& msg, CTaxSource taxes, QWidget* parent);

    CForm& Form() { return m_form; }
    // Shown: the column headers take the tax names, and every row is recomputed.
    void Activate();
    void Recompute();
    bool Store(CEconomicInputs& econ);

protected:
    // Maps a row index to the item inside `e`, so the same row can point into m_record, a working
    // copy or the copy being stored.
    virtual CRowRef Ref(CEconomicInputs& e, int row) const = 0;
    virtual CCostRowDisplay Display(int row, int unitIndex, EUnitSystem units) const = 0;
    // Amounts of every row, the subtotal the percentage rows show and the total.
    virtual std::vector<CCostPageRow> Rows(const CEconomicInputs& e, double& total) const = 0;
    // Called by the derived constructor, once its tables are there.
    void Build();

private:
    // Asked only for percentage rows, whose list holds the percent text at 0 and the currency
    // (lump sum) at 1. Rows without a list are never in lump mode.
    bool LumpMode(int row) const { return m_lists[row] && m_lists[row]->currentIndex() == 1; }
    void ModeChanged(int row);
    void UnitChanged(int row);
    void BindFigures(int row);
    // The page's record with what its texts hold now.
    CEconomicInputs Working();

    // Copied, so each row index here lines up with the amounts that Rows returns.
    const std::vector<CRowDef> m_defs;
    const char* m_totalCaption;
    CForm m_form;
    EUnitSystem m_units;
    QString m_currency;
    // The record as the sheet opened. Working starts from it, so typed values never reach it.
    CEconomicInputs m_record;
    CTaxSource m_taxes;
    std::vector<double>
        m_lumpSums;  // percentage rows: the lump sum, kept while % mode shows the subtotal
    // Null for rows without a list; m_boxes1, m_boxes2 and m_amounts are never null once Build has
    // run.
    std::vector<QComboBox*> m_lists;
    std::vector<QCheckBox*> m_boxes1, m_boxes2;
    std::vector<QLabel*> m_amounts;
    // Column headers for the two tax boxes, captioned with the tax names by Activate.
    QLabel* m_headers[2] = {};
    QLabel* m_total = nullptr;
    // Recompute touches every row's widgets, so it does nothing until Build has created them all.
    bool m_built = false;
};

CCostRowsPage::CCostRowsPage(const char* objectName, const std::vector<CRowDef>& rows,
                             const char* totalCaption, const CEconomicInputs& econ,
                             EUnitSystem units, const QString& currency, CMessenger& msg,
                             CTaxSource taxes, QWidget* parent)
    : QWidget(parent),
      m_defs(rows),
      m_totalCaption(totalCaption),
      m_form(this, msg, kProgramCaption),
      m_units(units),
      m_currency(currency),
      m_record(econ),
      m_taxes(std::move(taxes)) {
    setObjectName(objectName);
    // The pure virtuals cannot be used from here, because a base constructor does not reach the
    // derived overrides.
    m_form.SetUnits(FormUnits(units));
}

void CCostRowsPage::Build() {
    const int n = int(m_defs.size());
    // Every per-row vector gets one slot per row definition, so each is indexed by the same row
    // number.
    m_lumpSums.assign(n, 0.0);
    m_lists.assign(n, nullptr);
    m_boxes1.assign(n, nullptr);
    m_boxes2.assign(n, nullptr);
    m_amounts.assign(n, nullptr);

    // Columns: caption, the two tax boxes, quantity, its unit or mode list, unit cost, amount.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    m_headers[0] = NewLabel(this, {}, "tax1Header");
    m_headers[1] = NewLabel(this, {}, "tax2Header");
    grid->addWidget(m_headers[0], 0, 1, Qt::AlignHCenter);
    grid->addWidget(m_headers[1], 0, 2, Qt::AlignHCenter);
    grid->addWidget(NewLabel(this, "Qty"), 0, 3, Qt::AlignHCenter);
    grid->addWidget(NewLabel(this, "Unit Cost"), 0, 5, Qt::AlignHCenter);
    grid->addWidget(NewLabel(this, "Amount"), 0, 6, Qt::AlignRight);

    QFont figures = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int r = 0; r < n; ++r) {
        const CRowDef& d = m_defs[r];
        // Grid row 0 holds the headers, so row r sits on line r + 1.
        const int line = r + 1;
        // Initial values come from the record the page opened with.
        CRowRef ref = Ref(m_record, r);
        QString caption = QString::fromUtf8(d.caption);
        // Table captions double the ampersand, e.g. "Overhead && Profit" is shown as "Overhead &
        // Profit".
        caption.replace("&&", "&");
        // Rows without a unit list are shown with unit 0.
        const CCostRowDisplay shown = Display(r, ref.unitIndex ? *ref.unitIndex : 0, m_units);
        switch (d.unit) {
        case EUnitCaption::Area:
            caption += QStringLiteral(" (%1)").arg(QString::fromUtf8(shown.quantity.label));
            break;
        case EUnitCaption::Count: caption += " (#)"; break;
        case EUnitCaption::Money: caption += " (" + m_currency + ")"; break;
        default: break;
        }
        grid->addWidget(NewLabel(this, caption, Id(d.amount) + "Caption"), line, 0);

        m_boxes1[r] = new QCheckBox(this);
        m_boxes1[r]->setObjectName(Id(d.tax1));
        // Checked before the toggled signal is connected, so setting the state triggers no
        // recompute.
        m_boxes1[r]->setChecked(Flag1(ref) != 0);
        m_boxes2[r] = new QCheckBox(this);
        m_boxes2[r]->setObjectName(Id(d.tax2));
        m_boxes2[r]->setChecked(Flag2(ref) != 0);
        grid->addWidget(m_boxes1[r], line, 1, Qt::AlignHCenter);
        grid->addWidget(m_boxes2[r], line, 2, Qt::AlignHCenter);
        connect(m_boxes1[r], &QCheckBox::toggled, this, [this] { Recompute(); });
        connect(m_boxes2[r], &QCheckBox::toggled, this, [this] { Recompute(); });

        // Lump rows have no quantity field; FromWalls quantities are shown but not typed.
        if (d.quantity) {
            QLineEdit* q = NewEdit(this, d.quantity);
            SetShownOnly(q, d.kind == ERowKind::FromWalls);
            grid->addWidget(q, line, 3);
            // textEdited is not emitted when Recompute sets a FromWalls quantity through SetValue,
            // so recomputing does not loop.
            connect(q, &QLineEdit::textEdited, this, [this] { Recompute(); });
        }
        QLineEdit* cost = NewEdit(this, d.unitCost);
        grid->addWidget(cost, line, 5);
        connect(cost, &QLineEdit::textEdited, this, [this] { Recompute(); });

        if (d.list) {
            auto* list = new QComboBox(this);
            list->setObjectName(Id(d.list));
            // Percentage rows get the mode list. The ducting row, recognised by its unit index,
            // gets the ducting units. Any other listed row gets the single makeup-air unit.
            if (d.kind == ERowKind::Percent) {
                list->addItems({kPercentModeText, m_currency});
            } else if (ref.unitIndex == &m_record.ductingUnitIndex) {
                for (int u = 0; u < kDuctingUnits; ++u)
                    list->addItem(QString::fromStdString(DuctingUnitText(u, m_units)));
            } else {
                list->addItem(QString::fromStdString(MakeupAirUnitText(m_units)));
            }
            m_lists[r] = list;
            grid->addWidget(list, line, 4);
            m_form.Bind(d.list, IndexSpec());
            // For a percentage row the index is the mode (1 for lump sum); for other rows it is
            // the stored unit.
            m_form.SetValue(d.list, d.kind == ERowKind::Percent ? (ref.percent->lumpSumFlag ? 1 : 0)
                                                                : *ref.unitIndex);
        }

        m_amounts[r] = NewLabel(this, {}, Id(d.amount));
        m_amounts[r]->setFont(figures);
        m_amounts[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_amounts[r], line, 6);

        // Bound before the values are set, so each value is shown in the row's current unit.
        BindFigures(r);
        if (ref.qty) {
            // FromWalls quantities are not loaded here; Recompute fills them from the walls.
            if (d.kind == ERowKind::Priced) m_form.SetValue(d.quantity, ref.qty->quantity);
            m_form.SetValue(d.unitCost, ref.qty->unitCost);
        } else if (ref.lump) {
            m_form.SetValue(d.unitCost, ref.lump->cost);
        } else {
            // In a percentage row the quantity field holds the percent, and the unit-cost field
            // holds the lump sum or the subtotal.
            m_form.SetValue(d.quantity, ref.percent->percent);
            // Shown until ModeChanged puts the subtotal in its place in % mode; kept from then on.
            m_form.SetValue(d.unitCost, ref.percent->lumpSum);
        }
        if (m_lists[r]) {
            // `r` is captured by value, so each handler keeps its own row.
            connect(m_lists[r], &QComboBox::currentIndexChanged, this, [this, r] {
                if (m_defs[r].kind == ERowKind::Percent)
                    ModeChanged(r);
                else
                    UnitChanged(r);
                Recompute();
            });
        }
    }
    const int totalLine = n + 1;
    // The total has the fixed control 1210 on both pages.
    grid->addWidget(NewLabel(this, m_totalCaption, "id1210Caption"), totalLine, 0);
    m_total = NewLabel(this, {}, Id(1210));
    m_total->setFont(figures);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_total, totalLine, 6);
    grid->setRowStretch(totalLine + 1, 1);
    // The empty column 7 takes the spare width, so the grid stays packed to the left.
    grid->setColumnStretch(7, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // Set before the calls below, so their recomputes run. In % mode, ModeChanged keeps the loaded
    // lump sum in m_lumpSums and makes the base read-only; Recompute then shows the subtotal
    // there.
    m_built = true;
    for (int r = 0; r < n; ++r)
        if (m_defs[r].kind == ERowKind::Percent) ModeChanged(r);
    Activate();
}

// The row's figures in the units of its list (ducting, makeup air) or as stored.
void CCostRowsPage::BindFigures(int row) {
    const CRowDef& d = m_defs[row];
    // A percentage row's list is a mode, not a unit, so its figures use unit 0.
    const int unit = m_lists[row] && d.kind != ERowKind::Percent ? m_lists[row]->currentIndex() : 0;
    const CCostRowDisplay si = Display(row, unit, EUnitSystem::SI),
                          ip = Display(row, unit, EUnitSystem::IP);
    if (d.quantity)
        m_form.Bind(d.quantity, d.kind == ERowKind::Percent ? PlainSpec()
                                                            : FigureSpec(si.quantity, ip.quantity));
    m_form.Bind(d.unitCost,
                d.kind == ERowKind::Percent ? PlainSpec() : FigureSpec(si.unitCost, ip.unitCost));
}

// A new unit: the figures as shown now are taken in the new unit.
void CCostRowsPage::UnitChanged(int row) {
    const CRowDef& d = m_defs[row];
    // Copied before rebinding, because the old spec is needed to tell whether the unit's scale
    // changed.
    const CFieldSpec before = *m_form.Spec(d.unitCost);
    const int controls[2] = {d.quantity, d.unitCost};
    double shown[2] = {0.0, 0.0};
    bool read[2] = {false, false};
    // The texts as shown are read before the rebind; texts that are not numbers are left alone.
    for (int i = 0; i < 2; ++i) {
        auto* edit = qobject_cast<QLineEdit*>(m_form.Widget(controls[i]));
        read[i] = edit && qtcommon::ParseReal(edit->text(), shown[i]);
    }
    BindFigures(row);
    const CFieldSpec& after = *m_form.Spec(d.unitCost);
    // In SI the figures are always taken to stand as they are. In IP they are re-read only when
    // the new unit's divisor differs.
    const bool same = m_units == EUnitSystem::IP ? before.ip.divisor == after.ip.divisor : true;
    if (same) return;  // the same figure: the values stand as they are
    for (int i = 0; i < 2; ++i) {
        if (!read[i]) continue;
        const qtcommon::CScale& s = m_form.Spec(controls[i])->ip;
        // The text is kept and read in the new unit, so the SI value changes. E.g. a shown 10 with
        // offset 0, divisor 12 and factor 1 becomes 120.
        m_form.SetValue(controls[i], (shown[i] - s.offset) * s.divisor / s.factor);
    }
}

// % mode shows the subtotal, read-only; lump-sum mode the lump sum, which survives the other mode.
void CCostRowsPage::ModeChanged(int row) {
    const CRowDef& d = m_defs[row];
    // Percentage rows always have both a quantity and a unit-cost edit.
    auto* base = static_cast<QLineEdit*>(m_form.Widget(d.unitCost));
    auto* percent = static_cast<QLineEdit*>(m_form.Widget(d.quantity));
    const bool lump = LumpMode(row);
    // The base field's read-only state tells the previous mode. Coming from % mode, the kept lump
    // sum returns.
    if (lump && base->isReadOnly()) m_form.SetValue(d.unitCost, m_lumpSums[row]);
    // Going to % mode from an editable base keeps what was typed there before the subtotal
    // replaces it.
    if (!lump && !base->isReadOnly()) m_lumpSums[row] = LiveValue(m_form, d.unitCost);
    // Exactly one of the two fields is typed in: the lump sum in lump mode, the percent in % mode.
    SetShownOnly(base, !lump);
    SetShownOnly(percent, lump);
}

CEconomicInputs CCostRowsPage::Working() {
    CEconomicInputs e = m_record;
    // Rates come live from the Financial page, so its edits show in these amounts without OK.
    e.tax1Rate = m_taxes.rate(1);
    e.tax2Rate = m_taxes.rate(2);
    for (int r = 0; r < int(m_defs.size()); ++r) {
        const CRowDef& d = m_defs[r];
        const CRowRef ref = Ref(e, r);
        Flag1(ref) = m_boxes1[r]->isChecked() ? 1 : 0;
        Flag2(ref) = m_boxes2[r]->isChecked() ? 1 : 0;
        // Unlike Store, this always takes the list's current index.
        if (ref.unitIndex) *ref.unitIndex = m_lists[r]->currentIndex();
        if (ref.qty) {
            if (d.kind == ERowKind::Priced) ref.qty->quantity = LiveValue(m_form, d.quantity);
            ref.qty->unitCost = LiveValue(m_form, d.unitCost);
        } else if (ref.lump) {
            ref.lump->cost = LiveValue(m_form, d.unitCost);
        } else {
            ref.percent->percent = LiveValue(m_form, d.quantity);
            ref.percent->lumpSumFlag = LumpMode(r) ? 1 : 0;
            // In % mode the base field shows the subtotal, so the lump sum comes from m_lumpSums.
            ref.percent->lumpSum = LumpMode(r) ? LiveValue(m_form, d.unitCost) : m_lumpSums[r];
        }
    }
    return e;
}

void CCostRowsPage::Activate() {
    // Tax numbers are 1 and 2, so header t takes the name of tax t + 1.
    for (int t = 0; t < 2; ++t) m_headers[t]->setText(m_taxes.name(t + 1));
    Recompute();
}

void CCostRowsPage::Recompute() {
    if (!m_built) return;
    double total = 0.0;
    // rows[r] is taken as the result for m_defs[r], so Rows must return one entry per row, in the
    // table's order.
    const std::vector<CCostPageRow> rows = Rows(Working(), total);
    for (int r = 0; r < int(m_defs.size()); ++r) {
        const CRowDef& d = m_defs[r];
        m_amounts[r]->setText(AmountText(m_currency, rows[r].amount));
        // What follows from the walls, and the subtotal a percentage row takes, are shown, not
        // typed.
        if (d.kind == ERowKind::FromWalls) m_form.SetValue(d.quantity, rows[r].quantity);
        if (d.kind == ERowKind::Percent && !LumpMode(r)) {
            auto* base = static_cast<QLineEdit*>(m_form.Widget(d.unitCost));
            // In % mode the read-only base shows the subtotal, formatted through the field's spec.
            base->setText(qtcommon::FormatReal(*m_form.Spec(d.unitCost), rows[r].unitCost));
        }
    }
    m_total->setText(AmountText(m_currency, total));
}

bool CCostRowsPage::Store(CEconomicInputs& econ) {
    // Works on a copy of what the earlier pages stored, so a refusal leaves `econ` unchanged.
    CEconomicInputs e = econ;
    for (int r = 0; r < int(m_defs.size()); ++r) {
        const CRowDef& d = m_defs[r];
        const CRowRef ref = Ref(e, r);
        Flag1(ref) = m_boxes1[r]->isChecked() ? 1 : 0;
        Flag2(ref) = m_boxes2[r]->isChecked() ? 1 : 0;
        // A unit the list does not hold (an old file) stays as stored until another is chosen.
        if (ref.unitIndex && m_form.Edited(d.list)) *ref.unitIndex = m_lists[r]->currentIndex();
        if (ref.qty) {
            // FromWalls quantities are not read here: they are computed from the walls, not typed.
            if (d.kind == ERowKind::Priced && !ReadFigure(m_form, d.quantity, ref.qty->quantity))
                return false;
            if (!ReadFigure(m_form, d.unitCost, ref.qty->unitCost)) return false;
        } else if (ref.lump) {
            if (!ReadFigure(m_form, d.unitCost, ref.lump->cost)) return false;
        } else {
            // The percent is read in both modes.
            if (!ReadFigure(m_form, d.quantity, ref.percent->percent)) return false;
            ref.percent->lumpSumFlag = LumpMode(r) ? 1 : 0;
            // The lump sum is stored only as typed in lump-sum mode.
            if (LumpMode(r) && !ReadFigure(m_form, d.unitCost, ref.percent->lumpSum)) return false;
        }
    }
    econ = e;
    return true;
}

class CPricing final : public CCostRowsPage {
public:
    // Keeps its own copy of the walls, which Rows uses on every recompute.
    CPricing(const CEconomicInputs& econ, const CCostWalls& walls, EUnitSystem units,
             const QString& currency, CMessenger& msg, CTaxSource taxes, QWidget* parent)
        : CCostRowsPage("id167", kRows, "Total Cost", econ, units, currency, msg, std::move(taxes),
                        parent),
          m_walls(walls) {
        // Called in the body, after m_walls is set, because Build's first recompute reaches Rows
        // and so m_walls.
        Build();
    }

protected:
    CRowRef Ref(CEconomicInputs& e, int row) const override {
        // The row number is taken as an ECostRow, so kRows must follow the enum's order.
        // Engineering, and any number past the cases, falls to the last return.
        switch (ECostRow(row)) {
        case ECostRow::Collector: return {&e.collector};
        case ECostRow::CollectorInstallation: return {nullptr, &e.collectorInstallation};
        case ECostRow::Ducting: return {&e.ducting, nullptr, nullptr, &e.ductingUnitIndex};
        case ECostRow::BypassDamper: return {&e.bypassDamper};
        case ECostRow::Fans: return {&e.fans};
        case ECostRow::Freight: return {nullptr, &e.freight};
        case ECostRow::MechInstallation: return {nullptr, &e.mechInstallation};
        case ECostRow::OverheadProfit: return {nullptr, nullptr, &e.overheadProfit};
        case ECostRow::Engineering: break;
        }
        return {nullptr, nullptr, &e.engineering};
    }
    CCostRowDisplay Display(int row, int unitIndex, EUnitSystem units) const override {
        return CostRowDisplay(ECostRow(row), unitIndex, units);
    }
    std::vector<CCostPageRow> Rows(const CEconomicInputs& e, double& total) const override {
        const CCostPage page = CostPageOf(e, m_walls);
        total = page.total;
        // The page's rows are copied into a vector, in the same order as kRows.
        return {std::begin(page.rows), std::end(page.rows)};
    }

private:
    static const std::vector<CRowDef> kRows;
    CCostWalls m_walls;
};

// Fields: caption, kind, tax 1 box, tax 2 box, quantity, unit cost, amount, unit caption and list.
// Lump rows have no quantity control (0).
const std::vector<CRowDef> CPricing::kRows = {
    {"Collector", ERowKind::FromWalls, 1121, 1123, 1117, 1125, 1128, EUnitCaption::Area, 0},
    {"Collector Installation", ERowKind::Lump, 1231, 1236, 0, 1241, 1246, EUnitCaption::Money, 0},
    {"Ducting", ERowKind::Priced, 1135, 1137, 1130, 1140, 1142, EUnitCaption::List, 1189},
    {"Bypass Damper", ERowKind::FromWalls, 1149, 1151, 1144, 1153, 1156, EUnitCaption::Count, 0},
    {"Fans", ERowKind::FromWalls, 1164, 1166, 1159, 1168, 1170, EUnitCaption::Count, 0},
    {"Freight", ERowKind::Lump, 1177, 1180, 0, 1183, 1185, EUnitCaption::Money, 0},
    {"Mech. Installation", ERowKind::Lump, 1194, 1195, 0, 1198, 1199, EUnitCaption::Money, 0},
    {"Overhead && Profit", ERowKind::Percent, 1205, 1207, 1201, 1208, 1209, EUnitCaption::List,
     1187},
    {"Engineering", ERowKind::Percent, 1235, 1240, 1213, 1250, 1255, EUnitCaption::List, 1188},
};

class CCredits final : public CCostRowsPage {
public:
    CCredits(const CEconomicInputs& econ, EUnitSystem units, const QString& currency,
             CMessenger& msg, CTaxSource taxes, QWidget* parent)
        : CCostRowsPage("id258", kRows, "Total Credits", econ, units, currency, msg,
                        std::move(taxes), parent) {
        // Build runs here for the same reason as in CPricing: the overrides must be reachable.
        Build();
    }

protected:
    CRowRef Ref(CEconomicInputs& e, int row) const override {
        // As in CPricing, the row number is taken as an ECreditRow, and Engineering is the
        // fallback.
        switch (ECreditRow(row)) {
        case ECreditRow::WallCladding: return {&e.creditWallCladding};
        case ECreditRow::MakeupAir:
            return {&e.creditMakeupAir, nullptr, nullptr, &e.creditMakeupAirUnitIndex};
        case ECreditRow::Freight: return {&e.creditFreight};
        case ECreditRow::Installation: return {&e.creditInstallation};
        case ECreditRow::OverheadProfit: return {nullptr, nullptr, &e.creditOverheadProfit};
        case ECreditRow::Engineering: break;
        }
        return {nullptr, nullptr, &e.creditEngineering};
    }
    // The unit index is ignored, so makeup air is shown in the same unit whatever the list holds.
    CCostRowDisplay Display(int row, int, EUnitSystem units) const override {
        return CreditRowDisplay(ECreditRow(row), units);
    }
    std::vector<CCostPageRow> Rows(const CEconomicInputs& e, double& total) const override {
        const CCreditPage page = CreditPageOf(e);
        total = page.total;
        return {std::begin(page.rows), std::end(page.rows)};
    }

private:
    static const std::vector<CRowDef> kRows;
};

// Each page binds its own form, so control numbers already used on the Costs page can be used
// again here.
const std::vector<CRowDef> CCredits::kRows = {
    {"Wall Cladding", ERowKind::Priced, 1214, 1217, 1224, 1219, 1221, EUnitCaption::Area, 0},
    {"Makeup Air System", ERowKind::Priced, 1135, 1137, 1130, 1140, 1142, EUnitCaption::List, 1190},
    {"Freight", ERowKind::Priced, 1177, 1180, 1172, 1183, 1185, EUnitCaption::None, 0},
    {"Installation", ERowKind::Priced, 1194, 1195, 1189, 1198, 1199, EUnitCaption::None, 0},
    {"Overhead && Profit", ERowKind::Percent, 1205, 1207, 1201, 1208, 1209, EUnitCaption::List,
     1187},
    {"Engineering", ERowKind::Percent, 1235, 1240, 1245, 1250, 1255, EUnitCaption::List, 1188},
};

// --- The sheet --------------------------------------------------------------------------------

CCostFinancialSheet::CCostFinancialSheet(const CHalvo98Doc& doc, CMessenger& msg, QWidget* parent)
    : QDialog(parent), m_result(doc.economics) {
    // m_result starts as the document's economics and changes only when accept succeeds.
    setObjectName("costSheet");
    setWindowTitle("Cost / Financial Information");
    const EUnitSystem units = UnitSystemFromFlag(doc.unitsFlag);
    const QString currency = QString::fromStdString(CurrencySymbol(doc.currency));

    m_tabs = new QTabWidget(this);
    // The fuel class shown first comes from the heating fuel of the first air system.
    m_financial = new CFinancial(doc.economics, FuelCostClass(doc.airSystems[0].heatingFuel), units,
                                 currency, msg, m_tabs);
    // m_financial is already set, so the callbacks work during the cost pages' own Build, which
    // recomputes at once.
    CCostRowsPage::CTaxSource taxes{[this](int tax) { return m_financial->Rate(tax); },
                                    [this](int tax) { return m_financial->TaxName(tax); }};
    m_costs = new CPricing(doc.economics, CostWallsOf(doc), units, currency, msg, taxes, m_tabs);
    m_credits = new CCredits(doc.economics, units, currency, msg, taxes, m_tabs);
    m_tabs->addTab(m_financial, "Financial");
    m_tabs->addTab(m_costs, "Costs");
    m_tabs->addTab(m_credits, "Credits");
    connect(m_tabs, &QTabWidget::currentChanged, this, &CCostFinancialSheet::PageShown);
    // Run once by hand for the first page, since the signal fires only on later changes.
    PageShown(m_tabs->currentIndex());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

// Defaulted here, out of line.
CCostFinancialSheet::~CCostFinancialSheet() = default;

// F1 opens the help of the page shown.
void CCostFinancialSheet::PageShown(int index) {
    QWidget* page = m_tabs->widget(index);
    if (!page) return;
    // The anchor is the page's object name, e.g. "id168" for Financial.
    setProperty("helpAnchor", page->objectName());
    // Re-reads the tax names and rates, which may have changed on the Financial page.
    if (page == m_costs) m_costs->Activate();
    if (page == m_credits) m_credits->Activate();
}

void CCostFinancialSheet::accept() {
    // All pages store into this copy, so nothing reaches m_result unless all three accept.
    CEconomicInputs r = m_result;
    const auto refused = [this](QWidget* page, CForm& form) {
        m_tabs->setCurrentWidget(page);
        // The form reports the refused control, which then takes the pointer.
        form.Point(form.RefusedControl());
    };
    // The pages store in order, each starting from what the one before wrote. On a refusal the
    // dialog stays open.
    if (!m_financial->Store(r)) return refused(m_financial, m_financial->Form());
    if (!m_costs->Store(r)) return refused(m_costs, m_costs->Form());
    if (!m_credits->Store(r)) return refused(m_credits, m_credits->Form());
    m_result = r;
    QDialog::accept();
}

bool OpenCostFinancialSheet(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent) {
    CCostFinancialSheet sheet(doc, msg, parent);
    // Shown modally; Result gives m_result, set only by a successful accept.
    const bool accepted = sheet.exec() == QDialog::Accepted;
    if (accepted) doc.economics = sheet.Result();
    // Runs on Cancel as well, so the stored amounts always match the document's walls and
    // economics on return.
    RecomputeCostAmounts(doc.economics, CostWallsOf(doc));
    return accepted;
}

}  // namespace halvo_ui
