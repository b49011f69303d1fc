// The dialogs' fields as the project's field list and display table describe them, through the
// forms layer: what a user sees in SI and IP at each place, what a typed value stores, the
// refusals with the limits as the field shows them, and values the user did not edit coming back
// bit for bit after many units switches.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <bit>
#include <cmath>
#include <memory>
#include <string>

#include "maker/messages.h"
#include "project/units.h"
#include "qtcommon/forms.h"
#include "ui/dialogs/field_spec.h"

namespace {

using halvo_ui::ProjectFieldSpec;
using qtcommon::CForm;
using qtcommon::EUnitSystem;

QLineEdit* Edit(CForm& form, int control) { return qobject_cast<QLineEdit*>(form.Widget(control)); }

// Expected texts are the stored value times the place's figure, by hand: 30 m x 3.281 = 98.43 ft
// in a dialog, x 3.28084 = 98.4252 ft in the report; 0.2 m plenum x 1000 / 25.4 = 7.874 in;
// 5000 l/s x 2.1186 = 10593 CFM; 18 C x 9/5 + 32 = 64.4 F; 3.5 m2.K/W x 5.678 = 19.873;
// 125 Pa / 248.84 = 0.50233 in-WG; 180 m2 x 10.7639 = 1937.502 ft2; a percentage and an angle as they are.
TEST(FieldSpec, ProjectFieldsShowAndReadAtEachPlace) {
    struct Case {
        const char* key;
        EUnitPlace place;
        int decimals;
        double si;
        const char* siText;
        const char* ipText;
        const char* ipTyped;  // a value typed in IP ...
        double storedFromIp;  // ... and what it stores, by hand
    };
    const Case cases[] = {
        {"walls[].collector.collectorWidth", EUnitPlace::Dialog, 2, 30.0, "30.00", "98.43", "32.81", 10.0},
        {"walls[].collector.collectorWidth", EUnitPlace::Report, 4, 30.0, "30.0000", "98.4252", "3.28084", 1.0},
        {"walls[].collector.plenumDepth", EUnitPlace::Dialog, 3, 0.2, "0.200", "7.874", "1", 0.0254},
        {"walls[].airSystem.designFlow", EUnitPlace::Dialog, 0, 5000.0, "5000", "10593", "2118.6", 1000.0},
        {"walls[].airSystem.indoorTemp", EUnitPlace::Dialog, 1, 18.0, "18.0", "64.4", "212", 100.0},
        {"walls[].airSystem.wallRValue", EUnitPlace::Dialog, 3, 3.5, "3.500", "19.873", "5.678", 1.0},
        {"walls[].airSystem.ductPressureDrop", EUnitPlace::Dialog, 5, 125.0, "125.00000", "0.50233", "1", 248.84},
        {"walls[].airSystem.heatingEfficiency", EUnitPlace::Dialog, 1, 80.0, "80.0", "80.0", "75", 75.0},
        {"walls[].collector.azimuth", EUnitPlace::Wizard, 1, -45.0, "-45.0", "-45.0", "30", 30.0},
        {"economics.discountRate", EUnitPlace::Dialog, 2, 8.0, "8.00", "8.00", "6.5", 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        bool found = false;
        const qtcommon::CFieldSpec desc = ProjectFieldSpec(c.key, c.place, c.decimals, &found);
        ASSERT_TRUE(found);
        QDialog dialog;
        CScriptedMessenger msg;
        CForm form(&dialog, msg, "Halvo");
        form.Bind(1000, desc);
        form.SetValue(1000, c.si);
        EXPECT_EQ(Edit(form, 1000)->text().toStdString(), c.siText);
        form.SetUnits(EUnitSystem::IP);
        EXPECT_EQ(Edit(form, 1000)->text().toStdString(), c.ipText);
        Edit(form, 1000)->setText(c.ipTyped);
        double stored = 0;
        ASSERT_TRUE(form.Read(1000, stored));
        EXPECT_NEAR(stored, c.storedFromIp, 1e-9 * std::max(1.0, std::abs(c.storedFromIp)));
        EXPECT_TRUE(msg.shown.empty());
    }
}

TEST(FieldSpec, KindsLimitsAndUnknownKeys) {
    bool found = true;
    const auto slope = ProjectFieldSpec("walls[].collector.slope", EUnitPlace::Dialog, 1, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(slope.type, qtcommon::EFieldType::Real);
    EXPECT_EQ(slope.min, 0.0);
    EXPECT_EQ(slope.max, 90.0);
    EXPECT_EQ(ProjectFieldSpec("walls[].collector.collectorType", EUnitPlace::Dialog).type,
              qtcommon::EFieldType::Index);
    const auto name = ProjectFieldSpec("economics.tax1Name", EUnitPlace::Dialog, -1, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(name.type, qtcommon::EFieldType::Text);
    EXPECT_GT(name.maxBytes, 0);
    ProjectFieldSpec("walls[].collector.colectorWidth", EUnitPlace::Dialog, -1, &found);
    EXPECT_FALSE(found);
    ProjectFieldSpec("walls[].collector", EUnitPlace::Dialog, -1, &found);
    EXPECT_FALSE(found);
}

// The dialogs' limits are stated on the number as typed; the refusal shows them as the field does.
TEST(FieldSpec, RefusalsNameTheLimitsAsTheFieldShowsThem) {
    struct Case { const char* key; int decimals; EUnitSystem units; const char* typed; const char* refusal; };
    const Case cases[] = {
        {"walls[].collector.slope", 1, EUnitSystem::SI, "91", "Please enter a number between 0.0 and 90.0."},
        {"walls[].collector.slope", 1, EUnitSystem::IP, "abc", "Please enter a number."},
        {"walls[].collector.azimuth", 0, EUnitSystem::IP, "-181", "Please enter a number between -180 and 180."},
        {"walls[].airSystem.heatingEfficiency", 2, EUnitSystem::SI, "100.01",
         "Please enter a number between 0.00 and 100.00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QDialog dialog;
        new QVBoxLayout(&dialog);
        CScriptedMessenger msg;
        CForm form(&dialog, msg, "Halvo");
        form.Bind(1000, ProjectFieldSpec(c.key, EUnitPlace::Dialog, c.decimals));
        form.SetValue(1000, 10.0);
        form.SetUnits(c.units);
        Edit(form, 1000)->setText(c.typed);
        double value = 10.0;
        EXPECT_FALSE(form.Read(1000, value));
        EXPECT_EQ(value, 10.0);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.refusal);
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(form.RefusedControl(), 1000);
    }
}

// Single-precision record fields through every converted kind of the dialogs: 100 switches
// SI -> IP -> SI and back into the record leave each value's bits as they were.
TEST(FieldSpec, UneditedRecordValuesKeepTheirBitsOverUnitSwitches) {
    const char* keys[] = {"walls[].collector.collectorWidth", "walls[].collector.plenumDepth",
                          "walls[].airSystem.designFlow",     "walls[].airSystem.indoorTemp",
                          "walls[].airSystem.roofRValue",     "walls[].airSystem.ductPressureDrop",
                          "walls[].collector.testFrUL",       "walls[].collector.testArea"};
    float values[] = {30.1f, 0.2f, 5000.3f, 18.7f, 1.234567f, 124.9f, 3.3333333f, 2.7182817f};
    float record[std::size(values)];
    std::copy(std::begin(values), std::end(values), record);
    QDialog dialog;
    CScriptedMessenger msg;
    CForm form(&dialog, msg, "Halvo");
    for (int i = 0; i < int(std::size(keys)); ++i) form.Bind(1000 + i, ProjectFieldSpec(keys[i], EUnitPlace::Dialog, 2));
    auto show = form.Showing();
    for (int i = 0; i < int(std::size(keys)); ++i) show.Field(1000 + i, record[i]);
    for (int n = 0; n < 100; ++n) {
        form.SetUnits(EUnitSystem::IP);
        form.SetUnits(EUnitSystem::SI);
    }
    form.SetUnits(EUnitSystem::IP);
    auto read = form.Reading();
    for (int i = 0; i < int(std::size(keys)); ++i) read.Field(1000 + i, record[i]);
    ASSERT_TRUE(read.Ok());
    for (int i = 0; i < int(std::size(keys)); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record[i]), std::bit_cast<std::uint32_t>(values[i])) << keys[i];
    EXPECT_TRUE(msg.shown.empty());
}

}  // namespace
