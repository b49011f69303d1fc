// The field list read as a table: what a dialog, a study or a check finds under a key.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "project/fields.h"

namespace {
constexpr double kNoRange = -1.0;  // in the table below: the field has no entry limits
}

// Ranges from the dialogs' control tables (slope 0..90, fans 1..25, test FRta 0..1, bypass
// temperature -9999..9999, lengths 0..9999); limits from the file layout (tax names keep 4
// characters, the station name 100, the region code is 2 raw bytes).
TEST(FieldTable, LookupsByKeyPath) {
    struct Case {
        const char* key;
        EFieldType type;
        int bits;
        EUnitKind unit;
        double min, max;
        std::size_t byteLimit;
        int count;
    };
    using T = EFieldType;
    using K = EUnitKind;
    const Case cases[] = {
        {"applicationType", T::Integer, 16, K::None, 1, 3, 0, 0},
        {"currency", T::ListIndex, 32, K::None, 0, 2, 0, 0},
        {"format", T::Info, 0, K::None, kNoRange, 0, 0, 0},
        {"walls[]", T::Group, 0, K::None, kNoRange, 0, 0, 4},
        {"walls[].wall", T::Position, 0, K::None, kNoRange, 0, 0, 0},
        {"walls[2].present", T::Flag, 32, K::None, 0, 1, 0, 0},
        {"walls[].collector.slope", T::Real, 32, K::Angle, 0, 90, 0, 0},
        {"walls[3].collector.bypassTemp", T::Real, 32, K::Temperature, -9999, 9999, 0, 0},
        {"walls[0].collector.plenumDepth", T::Real, 32, K::SmallLength, 0, 9999, 0, 0},
        {"walls[].collector.testFrTauAlpha", T::Real, 32, K::None, 0, 1, 0, 0},
        {"walls[].collector.canopyType", T::ListIndex, 32, K::None, 0, 15, 0, 0},
        {"walls[].airSystem.numberOfFans", T::Integer, 32, K::None, 1, 25, 0, 0},
        {"walls[].airSystem.outsideAirPercent", T::Real, 64, K::Percent, kNoRange, 0, 0, 0},
        {"walls[].airSystem.designFlow", T::Real, 32, K::Flow, kNoRange, 0, 0, 0},
        {"walls[].airSystem.roofRValue", T::Real, 32, K::Resistance, kNoRange, 0, 0, 0},
        {"walls[].schedule.name", T::Text, 0, K::None, kNoRange, 0, 65535, 0},
        {"walls[].schedule.halfMonths", T::Digits, 0, K::None, kNoRange, 0, 24, 0},
        {"walls[1].schedule.hours[23]", T::Digits, 0, K::None, kNoRange, 0, 7, 24},
        {"location.stationName", T::Text, 0, K::None, kNoRange, 0, 100, 0},
        {"location.regionCode", T::Bytes, 0, K::None, kNoRange, 0, 2, 0},
        {"location.elevation", T::Real, 32, K::Length, kNoRange, 0, 0, 0},
        {"client.name", T::Text, 0, K::None, kNoRange, 0, 65535, 0},
        {"economics.tax1Name", T::Text, 0, K::None, kNoRange, 0, 4, 0},
        {"economics.fuelPrice[5]", T::Real, 64, K::Money, -1e9, 1e9, 0, 6},
        {"economics.collector.unitCost", T::Real, 64, K::Money, -1e9, 1e9, 0, 0},
        {"economics.collector.quantity", T::Real, 64, K::Area, 0, 1e9, 0, 0},
        {"economics.debtRatio", T::Real, 64, K::Percent, 0, 100, 0, 0},
        {"economics.reserved[0]", T::Real, 64, K::None, kNoRange, 0, 0, 3},
        {"economics.ductingUnitIndex", T::ListIndex, 32, K::None, 0, 2, 0, 0},
        {"economics.inflation", T::Real, 64, K::PercentPerYear, -100, 100, 0, 0},
        {"dealer.webSite", T::Text, 0, K::None, kNoRange, 0, 65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CFieldInfo* f = FindProjectField(c.key);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        EXPECT_EQ(f->bits, c.bits);
        EXPECT_EQ(f->unit, c.unit);
        EXPECT_EQ(f->hasRange, c.min != kNoRange);
        if (f->hasRange) {
            EXPECT_EQ(f->min, c.min);
            EXPECT_EQ(f->max, c.max);
        }
        EXPECT_EQ(f->byteLimit, c.byteLimit);
        EXPECT_EQ(f->count, c.count);
    }
    // The collector's unit cost is money per square metre; the ducting row's unit follows its index.
    EXPECT_EQ(FindProjectField("economics.collector.unitCost")->per, EUnitKind::Area);
    EXPECT_TRUE(FindProjectField("economics.collector.quantity")->unitChecked);
    EXPECT_FALSE(FindProjectField("economics.ducting.quantity")->unitChecked);
    EXPECT_EQ(FindProjectField("walls[].airSystem.heatingFuel")->listSize, 9);
}

TEST(FieldTable, KeysThatNameNoField) {
    for (const char* key : {"", "nosuch", "walls", "walls[4].collector.slope", "walls[0].collector.slope.value",
                            "economics.fuelPrice", "economics.fuelPrice[6]", "walls[0", "walls[x].present",
                            "walls[].collector.slope[0]", "walls[99999999999999999999].present",
                            "walls[0].schedule.hours[24]", ".format", "format."})
        EXPECT_EQ(FindProjectField(key), nullptr) << key;
}

// Every key appears once, every key's enclosing group is listed before it, and each kind a value
// has is one the display table can show.
TEST(FieldTable, OneEntryPerKeyUnderItsGroup) {
    std::set<std::string> seen;
    for (const CFieldInfo& f : ProjectFieldTable()) {
        EXPECT_TRUE(seen.insert(f.key).second) << f.key;
        const std::size_t dot = f.key.rfind('.');
        if (dot != std::string::npos) {
            EXPECT_TRUE(seen.count(f.key.substr(0, dot))) << f.key;
        }
        EXPECT_EQ(FindProjectField(f.key), &f) << f.key;
        if (f.hasRange) {
            EXPECT_LE(f.min, f.max) << f.key;
        }
        if (f.type == EFieldType::ListIndex) {
            EXPECT_GT(f.listSize, 0) << f.key;
        }
    }
    EXPECT_GT(seen.size(), 200u);
}
