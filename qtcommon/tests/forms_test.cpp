/*
 * Exercises the forms layer through a dialog of its own: widgets are bound to field specs built
 * from display scales, values are set and read in SI and IP, and refusals are checked through the
 * scripted messenger's record of shown messages. Each test gets a fresh dialog, help label and
 * form from the fixture. Typed texts go straight into the line edits, so reading sees them as
 * edited, while values put in by SetValue, SetText or a showing exchange count as not edited. The
 * cases carry worked numbers: each expected text or SI value follows from the scale's factor and
 * offset.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <bit>
#include <cstdint>
#include <string>

#include "maker/messages.h"
#include "qtcommon/forms.h"
#include "qtcommon/stored_text.h"

using qtcommon::CExchange;
using qtcommon::CFieldSpec;
using qtcommon::CForm;
using qtcommon::CScale;
using qtcommon::EFieldType;
using qtcommon::EUnitSystem;

namespace {

// Display scales as the places give them (SI value x factor + offset = IP value): the dialogs'
// length, the pages' length, the report's length, area, plenum depth, air flow, temperature,
// temperature difference, thermal resistance, pressure, power, and an unconverted percentage.
const CScale kMetre{1, 0, "m"};
// The three foot factors differ in their last digits, so each shows a different figure for the
// same length.
const CScale kFootDialog{3.281, 0, "ft"};
const CScale kFootPage{3.2808, 0, "ft"};
const CScale kFootReport{3.28084, 0, "ft"};
const CScale kSquareFoot{10.7639, 0, "ft²"};
const CScale kInch{1000 / 25.4, 0, "in"};
const CScale kCfm{2.1186, 0, "CFM"};
const CScale kFahrenheit{1.8, 32, "°F"};
const CScale kFahrenheitDifference{1.8, 0, "°F"};
const CScale kRIp{5.678, 0, "ft²·°F·h/Btu"};
// The factor is written as a division, and the divisor stays 1 because the initializer sets only
// the first three members.
const CScale kInWg{1 / 248.84, 0, "in-WG"};
const CScale kHp{1.341022, 0, "HP"};
const CScale kPercent{1, 0, "%"};

// With the default infinite bounds, the field only has to hold a finite number.
CFieldSpec Real(CScale si, CScale ip, double min = -qtcommon::kNoLimit, double max = qtcommon::kNoLimit) {
    CFieldSpec s;
    s.si = std::move(si);
    s.ip = std::move(ip);
    s.min = min;
    s.max = max;
    return s;
}

// A dialog of the test's own, shown and active so that focus can be checked.
class FormsTest : public ::testing::Test {
public:
    // The vertical layout lets Bind below place each bound widget in the dialog, and the help
    // label is the line that the help tests read.
    void SetUp() override {
        dialog = std::make_unique<QDialog>();
        help = new QLabel(dialog.get());
        new QVBoxLayout(dialog.get());
        form = std::make_unique<CForm>(dialog.get(), msg, "Halvo");
        form->SetHelpLine(help);
    }
    // Focus can only be checked in an active window. The assertion only leaves this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void ShowDialog() {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Returns nullptr when the widget named "id<control>" is not a line edit, for example a combo
    // box.
    QLineEdit* Edit(int control) const { return dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(control)); }
    void Bind(int control, const CFieldSpec& desc) { dialog->layout()->addWidget(form->Bind(control, desc)); }

    CScriptedMessenger msg;
    std::unique_ptr<QDialog> dialog;
    QLabel* help = nullptr;
    std::unique_ptr<CForm> form;
};

// Each case shows an SI value, switches to IP, types an IP text and reads it back as SI. For
// example, 18 °C shows as 18 × 1.8 + 32 = 64.4 °F, and a typed 212 reads as (212 − 32) / 1.8 = 100
// °C. For the plenum depth, 0.2 m × 1000 / 25.4 shows as 7.87402 in, and a typed 12 in reads as
// 0.3048 m.
TEST_F(FormsTest, ShowsAndReadsEveryUnitKindInSiAndIp) {
    // Expected texts: the SI value times the factor plus the offset, as "%g" prints it; a typed IP
    // text comes back divided by the factor (6.3's own examples: 3.281 ft is 1 m, 2118.6 CFM is
    // 1000 l/s).
    struct Case {
        const char* what;
        CScale si, ip;
        double value;
        const char* shownSi;
        const char* shownIp;
        const char* typedIp;
        double readSi;
    };
    const Case cases[] = {
        {"length, dialog", kMetre, kFootDialog, 10, "10", "32.81", "3.281", 1.0},
        {"length, page", kMetre, kFootPage, 10, "10", "32.808", "32.808", 10.0},
        {"length, report", kMetre, kFootReport, 10, "10", "32.8084", "3.28084", 1.0},
        {"area", {1, 0, "m²"}, kSquareFoot, 180, "180", "1937.5", "10.7639", 1.0},
        {"plenum depth", kMetre, kInch, 0.2, "0.2", "7.87402", "12", 0.3048},
        {"air flow", {1, 0, "l/s"}, kCfm, 5000, "5000", "10593", "2118.6", 1000.0},
        {"temperature", {1, 0, "°C"}, kFahrenheit, 18, "18", "64.4", "212", 100.0},
        {"temperature below zero", {1, 0, "°C"}, kFahrenheit, -40, "-40", "-40", "-4", -20.0},
        {"temperature difference", {1, 0, "°C"}, kFahrenheitDifference, 10, "10", "18", "9", 5.0},
        {"thermal resistance", {1, 0, "m²·K/W"}, kRIp, 2, "2", "11.356", "5.678", 1.0},
        {"pressure", {1, 0, "Pa"}, kInWg, 124.42, "124.42", "0.5", "1", 248.84},
        {"power", {1, 0, "kW"}, kHp, 7.5, "7.5", "10.0577", "1.341022", 1.0},
        {"percent", kPercent, kPercent, 80, "80", "80", "95.5", 95.5},
    };
    // Every case is bound first as controls 1001 upward, and the second loop walks the same
    // numbers.
    int control = 1000;
    for (const Case& c : cases) Bind(++control, Real(c.si, c.ip));
    control = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++control;
        // The previous case left the form in IP, so each case starts again in SI before setting
        // its value.
        form->SetUnits(EUnitSystem::SI);
        form->SetValue(control, c.value);
        EXPECT_EQ(Edit(control)->text(), c.shownSi);
        EXPECT_EQ(form->UnitLabel(control), QString::fromStdString(c.si.label));
        form->SetUnits(EUnitSystem::IP);
        EXPECT_EQ(Edit(control)->text(), c.shownIp);
        EXPECT_EQ(form->UnitLabel(control), QString::fromStdString(c.ip.label));
        Edit(control)->setText(c.typedIp);
        double si = 0;
        ASSERT_TRUE(form->Read(control, si));
        // The tolerance is relative to the expected value, and no expected value is zero. For the
        // pressure case, 1 in-WG divided by 1 / 248.84 gives 248.84 Pa.
        EXPECT_NEAR(si, c.readSi, 1e-12 * std::abs(c.readSi));
        // Back in SI the typed value shows as the SI number it became.
        form->SetUnits(EUnitSystem::SI);
        double again = 0;
        // After the switch back to SI the value must come back exactly as it was first read, not
        // just close to it.
        ASSERT_TRUE(form->Read(control, again));
        EXPECT_EQ(again, si);
    }
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(FormsTest, FormatsWithTheFieldsDecimalsOrFormat) {
    CFieldSpec fixed = Real(kMetre, kFootDialog);
    fixed.decimals = 2;
    CFieldSpec printf = Real(kMetre, kMetre);
    printf.format = "%8.0f°";
    Bind(1, fixed);
    Bind(2, printf);
    // With two decimals, -0.001 would print as "-0.00"; the sign of a value that shows as zero is
    // dropped.
    form->SetValue(1, -0.001);  // no "-0.00"
    EXPECT_EQ(Edit(1)->text(), "0.00");
    form->SetValue(1, 1.5);
    EXPECT_EQ(Edit(1)->text(), "1.50");
    form->SetUnits(EUnitSystem::IP);
    // 1.5 m × 3.281 is 4.9215 ft, which shows with two decimals as 4.92.
    EXPECT_EQ(Edit(1)->text(), "4.92");
    form->SetValue(2, 135);
    // The conversion's padding is trimmed because `padded` is false, while its suffix stays.
    EXPECT_EQ(Edit(2)->text(), "135°");

    // A padded format keeps its width, without a "-0" sign, and reads back as typed.
    CFieldSpec padded = Real(kMetre, kMetre);
    padded.format = "%8.2f";
    padded.padded = true;
    Bind(3, padded);
    form->SetValue(3, 0.85);
    EXPECT_EQ(Edit(3)->text(), "    0.85");
    form->SetValue(3, -0.001);
    EXPECT_EQ(Edit(3)->text(), "    0.00");
    // Blanks around a typed number are ignored when the field is read.
    Edit(3)->setText("   12.5 ");
    double v = 0;
    ASSERT_TRUE(form->Read(3, v));
    EXPECT_EQ(v, 12.5);
}

// Each refusal says why in the house words, with the range as the field shows it, through the
// messenger with the warning icon; the refused field gets the focus with its text selected and
// keeps its value.
TEST_F(FormsTest, RefusalsSayWhyAndPointAtTheField) {
    CFieldSpec percent = Real(kPercent, kPercent, 0, 100);
    CFieldSpec temperature = Real({1, 0, "°C"}, kFahrenheit, -80, 80);
    // 9999 Pa is 9999 / 248.84 = 40.1824 in-WG, shown with three decimals.
    CFieldSpec pressure = Real({1, 0, "Pa"}, kInWg, 0, 9999);
    pressure.decimals = 3;
    CFieldSpec shownPressure = pressure;  // "0 to 9999 in the unit shown"
    shownPressure.rangeAsShown = true;
    shownPressure.decimals = 1;
    CFieldSpec fans;
    fans.type = EFieldType::Integer;
    fans.min = 1;
    fans.max = 25;
    CFieldSpec count;
    count.type = EFieldType::Integer;
    CFieldSpec name;
    name.type = EFieldType::Text;
    name.maxBytes = 5;
    name.name = "Name";
    Bind(1, percent);
    Bind(2, temperature);
    Bind(3, pressure);
    Bind(4, shownPressure);
    Bind(5, fans);
    Bind(6, count);
    Bind(7, name);
    // Only a shown and active dialog can give the refused field the focus that each case checks.
    ASSERT_NO_FATAL_FAILURE(ShowDialog());

    struct Case {
        int control;
        EUnitSystem units;
        const char* typed;
        const char* message;  // nullptr: accepted
    };
    // In IP, the temperature bounds are shown converted: -80 °C is -112 °F and 80 °C is 176 °F.
    // The integer bounds stay 1 and 25 in IP because integers have no units. 99999999999 does not
    // fit an int, so it is refused as not an integer.
    const Case cases[] = {
        {1, EUnitSystem::SI, "abc", "Please enter a number."},
        {1, EUnitSystem::SI, "", "Please enter a number."},
        {1, EUnitSystem::SI, "1,5", "Please enter a number."},
        {1, EUnitSystem::SI, "1,000", "Please enter a number."},  // no group separators
        {1, EUnitSystem::SI, "inf", "Please enter a number."},
        {1, EUnitSystem::SI, "100.5", "Please enter a number between 0 and 100."},
        {1, EUnitSystem::SI, " 100 ", nullptr},
        {2, EUnitSystem::SI, "-80.1", "Please enter a number between -80 and 80."},
        {2, EUnitSystem::IP, "177", "Please enter a number between -112 and 176."},
        {2, EUnitSystem::IP, "176", nullptr},
        // 9999 Pa is 40.1824 in-WG: the field shows three decimals, so its bound reads 40.182.
        {3, EUnitSystem::IP, "40.183", "Please enter a number between 0.000 and 40.182."},
        {3, EUnitSystem::IP, "40.182", nullptr},
        {4, EUnitSystem::IP, "10000", "Please enter a number between 0.0 and 9999.0."},
        {4, EUnitSystem::IP, "50", nullptr},
        {5, EUnitSystem::SI, "2.5", "Please enter an integer."},
        {5, EUnitSystem::SI, "26", "Please enter an integer between 1 and 25."},
        {5, EUnitSystem::IP, "0", "Please enter an integer between 1 and 25."},
        {5, EUnitSystem::SI, "25", nullptr},
        {6, EUnitSystem::SI, "99999999999", "Please enter an integer."},
        {7, EUnitSystem::SI, "Łódź", "Name: the character \"Ł\" cannot be stored (Windows-1252 characters only)."},
        {7, EUnitSystem::SI, "Café €", "Name: please enter at most 5 characters."},
        {7, EUnitSystem::SI, "Café€", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + c.typed);
        form->SetUnits(c.units);
        // Putting the focus on another field first makes hasFocus prove that the refusal moved the
        // focus to the refused field.
        const int other = c.control == 1 ? 2 : 1;
        form->Point(other);
        msg.shown.clear();
        QLineEdit* edit = Edit(c.control);
        // A text binding limits its edit to maxBytes characters, so setText would otherwise cut
        // "Café €" to five characters and the length refusal would never be reached. 32767 is Qt's
        // default limit.
        edit->setMaxLength(32767);  // so the length refusal is reached
        edit->setText(QString::fromUtf8(c.typed));
        // The text is captured after setText so that the selection can be compared with all of it.
        const QString shown = edit->text();
        if (c.control == 7) {
            std::string stored = "kept";
            // A refusal must leave the caller's value as it was; the sentinel values "kept" and
            // -1234 show that.
            EXPECT_EQ(form->ReadText(c.control, stored), c.message == nullptr);
            if (c.message) {
                EXPECT_EQ(stored, "kept");
            }
        } else {
            double value = -1234;
            EXPECT_EQ(form->Read(c.control, value), c.message == nullptr);
            if (c.message) {
                EXPECT_EQ(value, -1234);
            }
        }
        if (!c.message) {
            EXPECT_TRUE(msg.shown.empty());
            continue;
        }
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.message);
        EXPECT_EQ(msg.shown[0].caption, "Halvo");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(form->RefusedControl(), c.control);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), shown);
    }
}

// A value that is not edited goes back bit for bit however often the units are switched; an
// edited one is read once and then kept the same way.
TEST_F(FormsTest, UnitSwitchesLeaveUneditedValuesBitIdentical) {
    // The float members stand for 32-bit record fields. Values such as 0.1f / 3 have no short
    // decimal form, so any rounding through the shown text would change their bits.
    struct Record {
        float length = 12.3456789f;
        float depth = 0.1f / 3;
        float flow = 4719.47f;
        double temperature = -17.777777777777778;
        float resistance = 0.176f;
        double pressure = 1e-3;
        int fans = 7;
        int fuel = 2;
    };
    Bind(1, Real(kMetre, kFootDialog));
    Bind(2, Real(kMetre, kInch));
    Bind(3, Real({1, 0, "l/s"}, kCfm));
    Bind(4, Real({1, 0, "°C"}, kFahrenheit, -9999, 9999));
    Bind(5, Real({1, 0, "m²·K/W"}, kRIp));
    Bind(6, Real({1, 0, "Pa"}, kInWg, 0, 9999));
    CFieldSpec fans;
    fans.type = EFieldType::Integer;
    Bind(7, fans);
    CFieldSpec fuel;
    fuel.type = EFieldType::Index;
    // An index binding with no widget of its own creates a combo box; its items are added here,
    // before the showing exchange selects item 2.
    auto* combo = static_cast<QComboBox*>(form->Bind(8, fuel));
    combo->addItems({"Natural Gas", "Electricity", "Propane"});
    auto exchange = [](CExchange& x, Record& r) {
        x.Field(1, r.length);
        x.Field(2, r.depth);
        x.Field(3, r.flow);
        x.Field(4, r.temperature);
        x.Field(5, r.resistance);
        x.Field(6, r.pressure);
        x.Field(7, r.fans);
        x.Field(8, r.fuel);
    };
    Record in;
    auto show = form->Showing();
    exchange(show, in);
    // Showing a record is not an edit.
    EXPECT_FALSE(form->Changed());

    // One field edited in IP: 10 ft of collector length.
    form->SetUnits(EUnitSystem::IP);
    Edit(1)->setText("10");
    // There are 200 switches with one edited text. SetUnits reads the edited real on the first
    // switch, and after that the value is kept rather than taken from a text again.
    for (int i = 0; i < 100; ++i) {
        form->SetUnits(EUnitSystem::SI);
        form->SetUnits(EUnitSystem::IP);
    }
    form->SetUnits(EUnitSystem::SI);
    // Every member is zeroed so that only the reading exchange can fill them.
    Record out{0, 0, 0, 0, 0, 0, 0, 0};
    auto read = form->Reading();
    exchange(read, out);
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_TRUE(form->Changed());
    // The typed 10 ft is read as 10 / 3.281 m and then narrowed to float.
    EXPECT_EQ(out.length, static_cast<float>(10 / 3.281));
    // The fields that were not edited are compared as raw bits, which is stricter than comparing
    // values.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.depth), std::bit_cast<std::uint32_t>(in.depth));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.flow), std::bit_cast<std::uint32_t>(in.flow));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out.temperature), std::bit_cast<std::uint64_t>(in.temperature));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.resistance), std::bit_cast<std::uint32_t>(in.resistance));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(out.pressure), std::bit_cast<std::uint64_t>(in.pressure));
    EXPECT_EQ(out.fans, 7);
    EXPECT_EQ(out.fuel, 2);

    // The edited value, once read, is kept as read through another 100 switches.
    const float edited = out.length;
    for (int i = 0; i < 100; ++i) {
        form->SetUnits(EUnitSystem::IP);
        form->SetUnits(EUnitSystem::SI);
    }
    auto again = form->Reading();
    exchange(again, out);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.length), std::bit_cast<std::uint32_t>(edited));
}

// A refused field ends the reading there: the fields after it keep what the record held.
TEST_F(FormsTest, ReadingStopsAtTheFirstRefusal) {
    // Both fields accept 0 to 10. A typed 11 in the first field stops the reading before the valid
    // "3" in the second is taken.
    Bind(1, Real(kMetre, kMetre, 0, 10));
    Bind(2, Real(kMetre, kMetre, 0, 10));
    double a = 1, b = 2;
    auto show = form->Showing();
    show.Field(1, a);
    show.Field(2, b);
    Edit(1)->setText("11");
    Edit(2)->setText("3");
    auto read = form->Reading();
    read.Field(1, a);
    read.Field(2, b);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "Please enter a number between 0 and 10.");
}

// A number field with a name is named by its refusals, with the house sentence after it.
TEST_F(FormsTest, NamedNumberFieldsAreNamedByTheirRefusals) {
    // A named field prefixes its refusal with the name and a colon, and the sentence after the
    // colon starts in lower case.
    CFieldSpec humidity = Real(kPercent, kPercent, 0, 100);
    humidity.name = "Relative humidity, March";
    CFieldSpec count;
    count.type = EFieldType::Integer;
    count.min = 1;
    count.max = 4;
    count.name = "Walls";
    Bind(1, humidity);
    Bind(2, count);
    const struct {
        int control;
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "101", "Relative humidity, March: please enter a number between 0 and 100."},
        {1, "wet", "Relative humidity, March: please enter a number."},
        {2, "5", "Walls: please enter an integer between 1 and 4."},
    };
    for (const auto& c : cases) {
        msg.shown.clear();
        Edit(c.control)->setText(c.typed);
        double v = 0;
        EXPECT_FALSE(form->Read(c.control, v));
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.message);
        Edit(c.control)->setText("1");
    }
}

TEST_F(FormsTest, HelpLineFollowsTheFocusAndTheUnits) {
    CFieldSpec length = Real(kMetre, kFootDialog);
    length.help = "Collector Length  (meters)";
    length.helpIp = "Collector Length  (feet)";
    CFieldSpec tilt = Real(kMetre, kMetre);
    tilt.help = "Wall Tilt up from the Horizontal (degrees)";
    Bind(1037, length);
    Bind(1571, tilt);
    // This field has no help text, so focusing it leaves the previous help line but still calls
    // the focus hook.
    Bind(1048, Real(kMetre, kMetre));
    int focused = 0;
    form->SetFocusHook([&](int control) { focused = control; });
    ASSERT_NO_FATAL_FAILURE(ShowDialog());
    Edit(1571)->setFocus();
    EXPECT_EQ(help->text(), "Wall Tilt up from the Horizontal (degrees)");
    EXPECT_EQ(focused, 1571);
    Edit(1037)->setFocus();
    EXPECT_EQ(help->text(), "Collector Length  (meters)");
    // The help line of the focused field follows the unit switch and changes to its IP text.
    form->SetUnits(EUnitSystem::IP);
    EXPECT_EQ(help->text(), "Collector Length  (feet)");
    EXPECT_EQ(focused, 1037);
    Edit(1048)->setFocus();  // no hint: the line stays
    EXPECT_EQ(help->text(), "Collector Length  (feet)");
    EXPECT_EQ(focused, 1048);
}

TEST_F(FormsTest, FindsTheDialogsWidgetOrCreatesIt) {
    auto* own = new QLineEdit(dialog.get());
    own->setObjectName("id1009");
    auto* editable = new QComboBox(dialog.get());
    editable->setObjectName("id1040");
    editable->setEditable(true);
    CFieldSpec text;
    text.type = EFieldType::Text;
    CFieldSpec index;
    index.type = EFieldType::Index;
    // A widget that already exists under the dialog with the name "id<control>" is returned as it
    // is, and a real can bind to an editable combo box.
    EXPECT_EQ(form->Bind(1009, text), own);
    EXPECT_EQ(form->Bind(1040, Real(kMetre, kMetre)), editable);
    QWidget* made = form->Bind(1003, index);
    EXPECT_NE(qobject_cast<QComboBox*>(made), nullptr);
    EXPECT_EQ(made->objectName(), "id1003");
    // A created widget is named like a found one and parented to the dialog, so Edit and findChild
    // can reach it.
    EXPECT_EQ(made->parent(), dialog.get());
    form->SetValue(1040, 30);
    EXPECT_EQ(editable->currentText(), "30");
    // The edit text of an editable combo box is read like a line edit's text.
    editable->setEditText("60");
    double direction = 0;
    ASSERT_TRUE(form->Read(1040, direction));
    EXPECT_EQ(direction, 60);
}

// Stored texts are Windows-1252 bytes: a text shows as written and goes back as the same bytes; one
// that was not edited goes back as it came, even with a byte the code page leaves unassigned.
TEST_F(FormsTest, TextsAreStoredAsWindows1252Bytes) {
    CFieldSpec client;
    client.type = EFieldType::Text;
    client.maxBytes = 40;
    client.name = "Name";
    Bind(1, client);
    EXPECT_EQ(Edit(1)->maxLength(), 40);
    // The stored form is raw bytes in the code page, compared below with the text the edit shows.
    const std::string societe = "\x53\x6F\x63\x69\xE9\x74\xE9\x20\x80";
    form->SetText(1, societe);
    EXPECT_EQ(Edit(1)->text(), QString::fromUtf8("Société €"));
    Edit(1)->setText(QString::fromUtf8("Société €"));
    std::string stored;
    ASSERT_TRUE(form->ReadText(1, stored));
    EXPECT_EQ(stored, societe);

    // The middle byte is one the code page leaves unassigned. It shows as U+FFFD, yet the field
    // was not edited, so the same bytes come back and nothing counts as changed.
    const std::string damaged = "A\x81Z";
    form->SetText(1, damaged);
    EXPECT_EQ(Edit(1)->text(), QString::fromUtf8("A\uFFFDZ"));
    ASSERT_TRUE(form->ReadText(1, stored));
    EXPECT_EQ(stored, damaged);
    EXPECT_FALSE(form->Changed());

    QString why;
    // U+FFFD itself cannot be stored, so only the unedited path can keep such a byte.
    EXPECT_FALSE(qtcommon::ToStored(QString::fromUtf8("A\uFFFDZ"), stored, 0, &why, "Name"));
    EXPECT_EQ(why, QString::fromUtf8("Name: the character \"\uFFFD\" cannot be stored (Windows-1252 characters only)."));
    EXPECT_EQ(qtcommon::FromStored(societe), QString::fromUtf8("Société €"));
}

TEST_F(FormsTest, ChangedCountsEditsAndChoicesNotShowing) {
    Bind(1, Real(kMetre, kFootDialog));
    CFieldSpec index;
    index.type = EFieldType::Index;
    auto* combo = static_cast<QComboBox*>(form->Bind(2, index));
    combo->addItems({"Normal", "Protected", "Exposed"});
    // SetValue and a unit switch are not edits; choosing another list item is.
    form->SetValue(1, 5);
    form->SetValue(2, 0);
    form->SetUnits(EUnitSystem::IP);
    EXPECT_FALSE(form->Changed());
    combo->setCurrentIndex(2);
    EXPECT_TRUE(form->Edited(2));
    EXPECT_TRUE(form->Changed());
    // ClearChanged takes the chosen position 2 as the value, and Read then returns that position
    // as a double.
    form->ClearChanged();
    EXPECT_FALSE(form->Changed());
    double fuel = 0;
    ASSERT_TRUE(form->Read(2, fuel));
    EXPECT_EQ(fuel, 2);
    // 5 m × 3.281 is 16.405 ft.
    EXPECT_EQ(Edit(1)->text(), "16.405");
    // Setting the identical text must not count as a change; any different text does.
    Edit(1)->setText("16.405");  // the same text: not an edit
    EXPECT_FALSE(form->Changed());
    Edit(1)->setText("17");
    EXPECT_TRUE(form->Changed());
}

}  // namespace
