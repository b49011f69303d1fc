// Cost / Financial Information: the three pages driven by object name (the Costs and Credits pages
// share control numbers, so every control is looked up within its page), and the command around it.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <cstring>

#include "project/doc.h"
#include "qtcommon/help_viewer.h"
#include "results/cost_pages.h"
#include "ui/command_ids.h"
#include "ui/dialogs/cost_sheet.h"
#include "ui/pages/financial_page.h"
#include "ui_fixture.h"

namespace {

using halvo_test::CProgramTest;
using halvo_ui::CCostFinancialSheet;

template <typename T = QLineEdit>
T* In(QWidget* root, const char* page, int control) {
    QWidget* p = root->findChild<QWidget*>(page);
    EXPECT_NE(p, nullptr) << page;
    T* w = p ? p->findChild<T*>(QStringLiteral("id%1").arg(control)) : nullptr;
    EXPECT_NE(w, nullptr) << page << " id" << control;
    return w;
}

// Types `text` over what the field holds, as a user would.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void ShowPage(CCostFinancialSheet& sheet, int index) { sheet.Tabs()->setCurrentIndex(index); }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every value the pages show and the user may type, bit for bit (amounts and the quantities that
// follow from the walls are the arithmetic's, not the user's).
void ExpectSameInputs(const CEconomicInputs& a, const CEconomicInputs& b) {
    const double CEconomicInputs::*reals[] = {
        &CEconomicInputs::projectLife,      &CEconomicInputs::inflation,
        &CEconomicInputs::discountRate,     &CEconomicInputs::debtRatio,
        &CEconomicInputs::debtInterestRate, &CEconomicInputs::depreciationRate,
        &CEconomicInputs::debtTerm,         &CEconomicInputs::grant,
        &CEconomicInputs::corporateTaxRate, &CEconomicInputs::fuelEscalationRate,
        &CEconomicInputs::tax1Rate,         &CEconomicInputs::tax2Rate};
    for (auto r : reals) EXPECT_TRUE(SameBits(a.*r, b.*r)) << a.*r << " vs " << b.*r;
    for (int c = 0; c < kEconFuelClasses; ++c)
        EXPECT_TRUE(SameBits(a.fuelPrice[c], b.fuelPrice[c])) << c;
    const CEconQtyItem CEconomicInputs::*qty[] = {
        &CEconomicInputs::ducting, &CEconomicInputs::creditWallCladding,
        &CEconomicInputs::creditMakeupAir, &CEconomicInputs::creditFreight,
        &CEconomicInputs::creditInstallation};
    for (auto q : qty) {
        EXPECT_TRUE(SameBits((a.*q).quantity, (b.*q).quantity))
            << (a.*q).quantity << " vs " << (b.*q).quantity;
        EXPECT_TRUE(SameBits((a.*q).unitCost, (b.*q).unitCost))
            << (a.*q).unitCost << " vs " << (b.*q).unitCost;
    }
    for (auto q :
         {&CEconomicInputs::collector, &CEconomicInputs::bypassDamper, &CEconomicInputs::fans})
        EXPECT_TRUE(SameBits((a.*q).unitCost, (b.*q).unitCost))
            << (a.*q).unitCost << " vs " << (b.*q).unitCost;
    for (auto l : {&CEconomicInputs::collectorInstallation, &CEconomicInputs::freight,
                   &CEconomicInputs::mechInstallation})
        EXPECT_TRUE(SameBits((a.*l).cost, (b.*l).cost));
    for (auto p : {&CEconomicInputs::overheadProfit, &CEconomicInputs::engineering,
                   &CEconomicInputs::creditOverheadProfit, &CEconomicInputs::creditEngineering}) {
        EXPECT_TRUE(SameBits((a.*p).percent, (b.*p).percent));
        EXPECT_TRUE(SameBits((a.*p).lumpSum, (b.*p).lumpSum))
            << (a.*p).lumpSum << " vs " << (b.*p).lumpSum;
        EXPECT_EQ((a.*p).lumpSumFlag, (b.*p).lumpSumFlag);
        EXPECT_EQ((a.*p).tax1Flag, (b.*p).tax1Flag);
    }
    EXPECT_EQ(a.ductingUnitIndex, b.ductingUnitIndex);
    EXPECT_EQ(a.fuelTax1Flag, b.fuelTax1Flag);
    EXPECT_STREQ(a.tax1Name, b.tax1Name);
    EXPECT_STREQ(a.tax2Name, b.tax2Name);
}

// Figures no text shows exactly, in every row that converts.
void OddFigures(CEconomicInputs& e) {
    e.tax1Rate = 8.123456789;
    e.discountRate = 7.777777777;
    e.fuelPrice[0] = 0.3123456789;
    e.collector.unitCost = 71.23456789;
    e.ducting = {1, 0, 12.3456789, 3.33333333, 0.0};
    e.ductingUnitIndex = 1;  // kg / lb
    e.creditWallCladding = {1, 1, 123.456789, 9.87654321, 0.0};
    e.creditMakeupAir = {0, 1, 987.654321, 1.23456789, 0.0};
    e.overheadProfit = {1, 1, 12.3456789, 1234.56789, 0.0, 0};
    e.engineering = {1, 0, 7.777, 2345.6789, 0.0, 1};
    e.creditEngineering = {1, 1, 3.333333, 99.999999, 0.0, 1};
}

class CostSheetTest : public CProgramTest {
protected:
    CHalvo98Doc& Doc() { return Active()->Doc(); }
};

TEST_F(CostSheetTest, ATaxRateTypedOnFinancialReachesTheCostsBeforeOKAndTheNamesFollow) {
    Start();
    CHalvo98Doc doc = Doc();
    doc.economics.ducting = {1, 0, 10.0, 100.0, 0.0};
    CCostFinancialSheet sheet(doc, msg);
    QLineEdit* rate1 = In(&sheet, "id168", 1261);
    Type(rate1, "10");
    ShowPage(sheet, 1);
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1142)->text(), "$     1100.00");  // 10 x 100 x 1.10

    // Each keystroke of a name re-captions its fuel tax box; the Costs headers follow when shown.
    ShowPage(sheet, 0);
    QLineEdit* name1 = In(&sheet, "id168", 1113);
    Type(name1, "QS");
    EXPECT_EQ(In<QCheckBox>(&sheet, "id168", 1271)->text(), "QS");
    QTest::keyClicks(name1, "TXY");
    EXPECT_EQ(name1->text(), "QSTX");  // no fifth character
    EXPECT_EQ(In<QCheckBox>(&sheet, "id168", 1271)->text(), "QSTX");
    ShowPage(sheet, 1);
    EXPECT_EQ(sheet.findChild<QWidget*>("id167")->findChild<QLabel*>("tax1Header")->text(), "QSTX");
    EXPECT_EQ(sheet.findChild<QWidget*>("id167")->findChild<QLabel*>("tax2Header")->text(), "GST");

    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_STREQ(sheet.Result().tax1Name, "QSTX");
    EXPECT_EQ(sheet.Result().tax1Rate, 10.0);

    // A character a project file cannot hold is refused, naming the field.
    CCostFinancialSheet again(doc, msg);
    again.show();
    In(&again, "id168", 1113)->setText(QString::fromUtf8("Ω"));
    msg.shown.clear();
    again.accept();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_NE(msg.shown[0].text.find("Tax 1"), std::string::npos) << msg.shown[0].text;
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.focusWidget(), In(&again, "id168", 1113));
}

TEST_F(CostSheetTest, TheFuelShownIsWall1sAndItsPriceIsPerTheUnitShown) {
    Start();
    CHalvo98Doc doc = Doc();
    doc.airSystems[0].heatingFuel = 2;  // Electricity from Gas
    {
        CCostFinancialSheet sheet(doc, msg);
        EXPECT_EQ(In<QComboBox>(&sheet, "id168", 1068)->currentText(), "Electricity");
        EXPECT_EQ(In<QLabel>(&sheet, "id168", 1265)->text(), "kWh");
    }

    // IP natural gas: 0.30 per m3 is 0.85 per therm; 1.00 per therm is stored per m3.
    doc.airSystems[0].heatingFuel = 0;
    doc.unitsFlag = 0;
    doc.economics.fuelPrice[0] = 0.30;
    doc.economics.fuelPrice[1] = 0.12;
    CCostFinancialSheet sheet(doc, msg);
    QLineEdit* price = In(&sheet, "id168", 1267);
    EXPECT_EQ(price->text(), "    0.85");
    EXPECT_EQ(In<QLabel>(&sheet, "id168", 1265)->text(), "therm");
    Type(price, "1.00");
    // Another class shows its own price, and the typed one stays with its class.
    In<QComboBox>(&sheet, "id168", 1068)->setCurrentIndex(1);
    EXPECT_EQ(price->text(), "    0.12");
    EXPECT_EQ(In<QLabel>(&sheet, "id168", 1265)->text(), "kWh");
    In<QComboBox>(&sheet, "id168", 1068)->setCurrentIndex(0);
    EXPECT_EQ(price->text(), "    1.00");
    sheet.accept();
    EXPECT_EQ(sheet.Result().fuelPrice[0], 1 / 2.8316819907857065);
    EXPECT_EQ(sheet.Result().fuelPrice[1], 0.12);
    EXPECT_EQ(sheet.Result().fuelCostClassShown, 0);
}

TEST_F(CostSheetTest, OKWithoutEditsKeepsEveryFigureBitForBitInBothUnitSystems) {
    Start();
    CHalvo98Doc doc = Doc();
    OddFigures(doc.economics);
    for (int unitsFlag : {0, 1}) {
        SCOPED_TRACE(unitsFlag);
        doc.unitsFlag = unitsFlag;
        CEconomicInputs econ = doc.economics;
        for (int pass = 0; pass < 2; ++pass) {
            CHalvo98Doc d = doc;
            d.economics = econ;
            CCostFinancialSheet sheet(d, msg);
            ShowPage(sheet, 1);
            ShowPage(sheet, 2);
            sheet.accept();
            ASSERT_EQ(sheet.result(), QDialog::Accepted);
            econ = sheet.Result();
        }
        ExpectSameInputs(econ, doc.economics);
    }
    EXPECT_TRUE(msg.shown.empty());

    // What is typed in IP is converted by the pages' figures: 100 lb of ducting at 2.00 per lb.
    doc.unitsFlag = 0;
    CCostFinancialSheet sheet(doc, msg);
    Type(In(&sheet, "id167", 1130), "100");
    Type(In(&sheet, "id167", 1140), "2");
    Type(In(&sheet, "id258", 1224), "1000");    // ft2 of cladding
    Type(In(&sheet, "id258", 1130), "2118.6");  // cfm of makeup air
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1142)->text(),
              "$      216.25");  // 100 x 2 x 1.08123456789
    sheet.accept();
    EXPECT_EQ(sheet.Result().ducting.quantity, 100 / 2.205);
    EXPECT_EQ(sheet.Result().ducting.unitCost, 2 * 2.205);
    EXPECT_EQ(sheet.Result().creditWallCladding.quantity, 1000 / 10.7639);
    EXPECT_DOUBLE_EQ(sheet.Result().creditMakeupAir.quantity, 1000.0);
}

TEST_F(CostSheetTest, ATextThatIsNotANumberCountsAsZeroWhileTypingAndIsRefusedOnOK) {
    Start();
    CHalvo98Doc doc = Doc();
    doc.economics.ducting = {0, 0, 10.0, 100.0, 0.0};
    CCostFinancialSheet sheet(doc, msg);
    sheet.show();
    ShowPage(sheet, 1);
    QLineEdit* cost = In(&sheet, "id167", 1140);
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1142)->text(), "$     1000.00");
    Type(cost, "1,200");
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1142)->text(), "$        0.00");
    ShowPage(sheet, 0);
    msg.shown.clear();
    sheet.accept();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "Please enter a number.");
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    EXPECT_EQ(sheet.focusWidget(), cost);
    EXPECT_NE(sheet.result(), QDialog::Accepted);

    Type(cost, "");
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.Result().ducting.unitCost, 0.0);
    EXPECT_EQ(sheet.Result().ducting.quantity, 10.0);
}

TEST_F(CostSheetTest, PercentageRowsShowTheSubtotalOrKeepTheirLumpSumAndTheCurrency) {
    Start();
    CHalvo98Doc doc = Doc();
    doc.currency = 2;
    doc.economics = CEconomicInputs{};  // nothing from the template: only the rows below cost
    doc.economics.collector.unitCost = 0.0;
    doc.economics.freight = {0, 0, 1000.0, 0.0};
    doc.economics.overheadProfit = {1, 1, 10.0, 250.0, 0.0, 0};
    CCostFinancialSheet sheet(doc, msg);
    QComboBox* mode = In<QComboBox>(&sheet, "id167", 1187);
    ASSERT_EQ(mode->count(), 2);
    EXPECT_EQ(mode->itemText(0), "%");
    EXPECT_EQ(mode->itemText(1), QString::fromUtf8("£"));
    QLineEdit* base = In(&sheet, "id167", 1208);
    EXPECT_EQ(base->text(), " 1000.00");  // the subtotal, read-only
    EXPECT_TRUE(base->isReadOnly());
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1209)->text(), QString::fromUtf8("£      115.00"));
    mode->setCurrentIndex(1);
    EXPECT_EQ(base->text(), "  250.00");  // the lump sum comes back
    EXPECT_FALSE(base->isReadOnly());
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1209)->text(), QString::fromUtf8("£      287.50"));
    Type(base, "300");
    mode->setCurrentIndex(0);
    mode->setCurrentIndex(1);
    EXPECT_EQ(base->text(), "  300.00");
    mode->setCurrentIndex(0);  // OK in % mode keeps the lump sum typed before
    sheet.accept();
    EXPECT_EQ(sheet.Result().overheadProfit.lumpSumFlag, 0);
    EXPECT_EQ(sheet.Result().overheadProfit.lumpSum, 250.0);
    EXPECT_EQ(In<QLabel>(&sheet, "id167", 1210)->text(), QString::fromUtf8("£     1115.00"));
}

// Through the command: Cancel keeps the inputs and leaves the amounts the record's own; OK marks
// the project modified; the Annual Results page follows either way, its capital cost the sheet's
// total; F1 opens the help of the page shown.
TEST_F(CostSheetTest, TheCommandRefreshesTheResultsAndOnlyOKMarksTheProject) {
    Start({"--no-splash", Example()});
    ASSERT_NE(Active(), nullptr);
    CEconomicInputs& econ = Doc().economics;
    econ.collector.unitCost = 81.0;  // not on the page yet: the command's refresh shows it
    econ.creditWallCladding = {1, 1, 10.0, 10.0, 5.0};  // an amount out of step with its inputs
    Doc().SetModifiedFlag(false);
    const CEconomicInputs before = econ;

    QString cancelTotal;
    WithModal(
        [&](QWidget* d) {
            auto& sheet = *static_cast<CCostFinancialSheet*>(d);
            Type(In(d, "id168", 1261), "20");
            ShowPage(sheet, 1);
            cancelTotal = In<QLabel>(d, "id167", 1210)->text();
            Type(In(d, "id167", 1140), "55");
            sheet.reject();
        },
        [&] { Cmd(halvo_ui::kCmdCost)->trigger(); });
    EXPECT_FALSE(Doc().IsModified());
    ExpectSameInputs(econ, before);
    CEconomicInputs expected = before;
    RecomputeCostAmounts(expected, CostWallsOf(Doc()));
    EXPECT_EQ(econ.creditWallCladding.amount, 115.0);
    EXPECT_EQ(econ.collector.amount, expected.collector.amount);
    EXPECT_EQ(econ.collector.quantity, expected.collector.quantity);
    CEconomicInputs k = econ;
    const double capital = CapitalCostTotal(k, CostWallsOf(Doc()).walls).total;
    auto* page = Active()->View()->FinancialPage();
    EXPECT_EQ(page->Field("capitalCost")->text().trimmed(),
              QString::asprintf("%14.0f", capital).trimmed());
    EXPECT_NE(cancelTotal,
              QString::asprintf("$ %11.2f", RoundCents(capital)));  // it had the 20 % rate

    QString total, anchor;
    WithModal(
        [&](QWidget* d) {
            auto& sheet = *static_cast<CCostFinancialSheet*>(d);
            ShowPage(sheet, 1);
            In<QComboBox>(d, "id167", 1188)->setCurrentIndex(1);  // Engineering as a lump sum
            Type(In(d, "id167", 1250), "1234.56");
            total = In<QLabel>(d, "id167", 1210)->text();
            QTest::keyClick(d, Qt::Key_F1);
            if (auto* viewer = d->findChild<qtcommon::CHelpViewer*>())
                anchor = viewer->Browser()->source().fragment();
            sheet.accept();
        },
        [&] { Cmd(halvo_ui::kCmdCostTool)->trigger(); });
    EXPECT_EQ(anchor, "id167");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().economics.engineering.lumpSumFlag, 1);
    EXPECT_EQ(Doc().economics.engineering.lumpSum, 1234.56);
    k = Doc().economics;
    const double accepted = CapitalCostTotal(k, CostWallsOf(Doc()).walls).total;
    EXPECT_EQ(total, QString::asprintf("$ %11.2f", RoundCents(accepted)));
    EXPECT_EQ(page->Field("capitalCost")->text().trimmed(),
              QString::asprintf("%14.0f", accepted).trimmed());
}

}  // namespace
