/*
 * Checks the wall sheet helpers one function at a time: the collector and air handler spec tables,
 * the efficiency, accessory and porosity texts, the picture names and the SVG recolouring. OneWall
 * supplies round SI figures so that each expected cell can be worked by hand, and each case
 * changes only the fields it tests on a fresh copy. unitsFlag 0 selects IP and 1 selects SI.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "results/wall_sheets.h"

namespace {

// A one-wall project with round figures; wall 1 as each case sets it.
CHalvo98Doc OneWall() {
    // Returned by value, so each case edits its own copy. Its figures give 20 m × 7 m = 140.00 m²
    // and 2 m × 1.5 m = 3.00 m² of damper; in IP they give 1506.95 ft², 22.97 ft, 65.62 ft and
    // 0.82 ft, and 99 °C becomes 210.2 °F.
    CHalvo98Doc doc;
    CCollectorSpec& c = doc.collectors[0];
    c.collectorHeight = 7.0f;
    c.collectorWidth = 20.0f;
    c.canopyHeight = 1.0f;
    c.plenumDepth = 0.25f;
    c.porosity = 0.005f;
    c.damperWidth = 2.0f;
    c.damperHeight = 1.5f;
    c.numberOfBypassDampers = 3;
    c.bypassTemp = 99.0f;
    return doc;
}

// A canopy splits the 7 m height into 6.00 of collector and 1.00 of canopy, and it repeats the 20
// m width for the canopy. Without a bypass the damper count reads 0 whatever is stored. Any bypass
// type of 1 or more, even an unknown one printed ERROR, shows the damper figures.
TEST(CollectorSpecs, CanopyBypassAndPorosityCells) {
    struct Case {
        const char* name;
        int canopy, bypass, collectorType;
        float porosity;
        bool ip;
        std::array<const char*, kCollectorSpecColumns> want;
    };
    // clang-format off
    const Case cases[] = {
        {"canopy, wall bypass, SI", 1, 1, 0, 0.005f, false,
         {"  140.00", "Medium", "  0.25", "  6.00", "  1.00", " 20.00", " 20.00",
          "   3", "Wall", "    3.00", "  99.0", "  2.00", "  1.50"}},
        {"no canopy, no bypass", 0, 0, 0, 0.0025f, false,
         {"  140.00", "Low", "  0.25", "  7.00", "N/A", " 20.00", "N/A",
          "   0", "None", "N/A", "N/A", "N/A", "N/A"}},
        {"porosity never set by the rule", 0, 2, 3, 0.05f, false,
         {"  140.00", "ERROR", "  0.25", "  7.00", "N/A", " 20.00", "N/A",
          "   3", "Roof", "    3.00", "  99.0", "  2.00", "  1.50"}},
        {"back-pass, IP", 0, 1, 7, 0.01f, true,
         {" 1506.95", "N/A", "  0.82", " 22.97", "N/A", " 65.62", "N/A",
          "   3", "Wall", "   32.29", " 210.2", "  6.56", "  4.92"}},
        {"glazed, odd bypass type", 2, 5, 14, 0.01f, false,
         {"  140.00", "N/A", "  0.25", "  6.00", "  1.00", " 20.00", " 20.00",
          "   3", "ERROR", "    3.00", "  99.0", "  2.00", "  1.50"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHalvo98Doc doc = OneWall();
        doc.collectors[0].canopyType = c.canopy;
        doc.collectors[0].bypassType = c.bypass;
        doc.collectors[0].collectorType = c.collectorType;
        doc.collectors[0].porosity = c.porosity;
        doc.unitsFlag = c.ip ? 0 : 1;
        const CCollectorSpecTexts t = CollectorSpecTexts(doc);
        for (int col = 0; col < kCollectorSpecColumns; ++col)
            EXPECT_EQ(t.cells[0][col], c.want[col]) << col;
        // Walls not marked present keep every cell empty.
        for (int w = 1; w < kWallCount; ++w)
            for (const std::string& cell : t.cells[w]) EXPECT_EQ(cell, "");
        EXPECT_EQ(t.lengthLabel, c.ip ? "( ft )" : "( m )");
        EXPECT_EQ(t.areaLabel, c.ip ? "( ft² )" : "( m² )");
        EXPECT_EQ(t.tempLabel, c.ip ? "( °F )" : "( °C )");
        EXPECT_EQ(t.pictureCollectorType, c.collectorType);
    }
}

// Power and pressure print only once resultsValid is 1. With results, 1 kW over the combined
// 0.55998 prints 1.8, or 2.4 HP in IP; 250 Pa prints 1.0 in-WG, and 1000 × 2.11888 prints 2119
// CFM.
TEST(AirHandlerSpecs, PowerAndPressureOnlyWithResults) {
    CHalvo98Doc doc = OneWall();
    doc.wallPresent[1] = 1;
    CAirSystem& a = doc.airSystems[0];
    a.numberOfFans = 2;
    a.fanEfficiencyClass = 2;
    a.motorEfficiencyClass = 7;
    a.designFlow = 1000.0f;
    a.ductLength = 10.0f;
    a.ductDiameter = 1.0f;
    a.taperedInlet = 1;
    a.flowStraightener = 0;
    doc.results.designFanPower[0] = 1.0f;
    doc.results.designFanPressure[0] = 250.0f;

    CAirHandlerSpecTexts t = AirHandlerSpecTexts(doc);
    EXPECT_EQ(t.cells[0][kSpecPower], "N/A");
    EXPECT_EQ(t.cells[0][kSpecPressure], "N/A");
    EXPECT_EQ(t.cells[0][kSpecFans], "    2");
    EXPECT_EQ(t.cells[0][kSpecFanEfficiency], "High");
    EXPECT_EQ(t.cells[0][kSpecMotorEfficiency], "Standard");
    EXPECT_EQ(t.cells[0][kSpecFlow], "   1000");
    EXPECT_EQ(t.cells[0][kSpecDuctLength], " 10.00");
    EXPECT_EQ(t.cells[0][kSpecDuctArea], "  0.79");
    EXPECT_EQ(t.cells[0][kSpecAccessories], "Tapered Inlet");
    // Duct type reads N/A on every wall, present or not; the absent fourth wall is otherwise
    // empty.
    for (int w = 0; w < kWallCount; ++w) EXPECT_EQ(t.cells[w][kSpecDuctType], "N/A") << w;
    for (int col = 0; col < kAirHandlerSpecColumns; ++col) {
        if (col == kSpecDuctType) continue;
        EXPECT_EQ(t.cells[3][col], "") << col;
    }

    doc.resultsValid = 1;
    t = AirHandlerSpecTexts(doc);
    // 1 kW = 1.341 HP: motor 3.6315 ln(1.341022) + 73.598 = 74.664 %, high fan 0.75 -> 0.55998.
    EXPECT_EQ(t.cells[0][kSpecPower], "   1.8");
    EXPECT_EQ(t.cells[0][kSpecPressure], " 250.0");
    doc.unitsFlag = 0;
    t = AirHandlerSpecTexts(doc);
    EXPECT_EQ(t.cells[0][kSpecPower], "   2.4");
    EXPECT_EQ(t.cells[0][kSpecPressure], "   1.0");
    EXPECT_EQ(t.cells[0][kSpecFlow], "   2119");
    EXPECT_EQ(t.lengthLabel, "( ft ) ");
    EXPECT_EQ(t.pressureLabel, "( in-WG )");
    EXPECT_EQ(t.flowLabel, "( CFM )");
    EXPECT_EQ(t.powerLabel, "( HP )");
}

// A power of zero or below skips the logarithm and counts as 100 % motor efficiency, so the result
// is the fan factor alone: 0.45 standard, 0.60 medium. 10 / 1.341022 kW converts to 10 HP, so the
// third check is 0.75 times the motor percentage over 100.
TEST(SpecHelpers, EfficiencyAndAccessories) {
    EXPECT_NEAR(CombinedFanEfficiency(0.0, 0, 0), 0.45, 1e-12);
    EXPECT_NEAR(CombinedFanEfficiency(-1.0, 1, 2), 0.60, 1e-12);
    EXPECT_NEAR(CombinedFanEfficiency(10.0 / 1.341022, 2, 0),
                (3.6315 * std::log(10.0) + 73.598) * 0.0075, 1e-12);
    EXPECT_EQ(AccessoriesText(1, 1), "Tapered Inlet/Flow Str.");
    EXPECT_EQ(AccessoriesText(0, 1), "Flow Straightner");
    EXPECT_EQ(AccessoriesText(0, 0), "None");
    EXPECT_EQ(PorosityText(0.0025, 0, true), "Low   ");
    // A porosity within 1e-7 of a standard value matches it, so 5e-8 off still reads High while
    // 2e-7 off reads ERROR.
    EXPECT_EQ(PorosityText(0.01 + 5e-8, 6, false), "High");
    EXPECT_EQ(PorosityText(0.01 + 2e-7, 6, false), "ERROR");
}

// Damper names turn any non-zero canopy into Y and use W or R for a wall or roof bypass.
// Configuration names use C for a canopy type of 1 or more, and D or R for the bypass.
TEST(SpecPictures, NamesOfTheSixCombinations) {
    const struct {
        int canopy, bypass;
        const char *damper, *configuration;
    } cases[] = {
        {0, 0, "Damper NN Blk.bmp", "VTRNN"},    {0, 1, "Damper NW Blk.bmp", "VTRND"},
        {0, 2, "Damper NR Blk.bmp", "VTRNR"},    {3, 0, "Damper YN BlkBlk.bmp", "VTRCN"},
        {1, 1, "Damper YW BlkBlk.bmp", "VTRCD"}, {1, 2, "Damper YR BlkBlk.bmp", "VTRCR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamperPictureName(c.canopy, c.bypass), c.damper);
        EXPECT_EQ(ConfigurationPictureName(c.canopy, c.bypass), c.configuration);
    }
}

// The options a type's picture does not show leave its name alone: 16 names in all.
TEST(SpecPictures, BuildingNamesFollowTheOptionsOfTheirType) {
    // Commercial names carry the roof-top, recirculation and tapered-inlet letters; Industrial and
    // Crop Dry names carry the flow-straightener letter, then the tapered-inlet letter. Type 0
    // falls to Industrial.
    const struct {
        int type;
        bool roof, recirc, tapered, straightener;
        const char* name;
    } cases[] = {
        {2, true, false, true, false, "Commercial  YNY.bmp"}, {2, false, true, false, true, "Commercial  NYN.bmp"},
        {1, false, false, true, true, "Industrial  YY.bmp"},  {1, true, true, false, false, "Industrial  NN.bmp"},
        {3, true, true, true, false, "Crop Dry  NY.bmp"},     {3, false, false, false, true, "Crop Dry  YN.bmp"},
        {0, false, false, false, true, "Industrial  YN.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildingPictureName(c.type, c.roof, c.recirc, c.tapered, c.straightener), c.name);
    // Types 1 to 3 over all 16 option mixes give 8 commercial, 4 industrial and 4 crop-dry names.
    std::set<std::string> names;
    for (int type = 1; type <= 3; ++type)
        for (int bits = 0; bits < 16; ++bits)
            names.insert(BuildingPictureName(type, bits & 1, bits & 2, bits & 4, bits & 8));
    EXPECT_EQ(names.size(), 16u);
}

TEST(SpecPictures, RecolouringIsOnePassOverThePlaceholders) {
    // The three placeholder fills plus one other colour, which must pass through unchanged.
    const std::string svg =
        R"(<rect fill="#000099"/><rect fill="#00ff00"/><rect fill="#4c4c4c"/><rect fill="#123456"/>)";
    const struct {
        int collector, canopy;
        const char* want;
    } cases[] = {
        // Black collector, no canopy: shade kept.
        {0, 0,
         R"(<rect fill="#000000"/><rect fill="#000000"/><rect fill="#4c4c4c"/><rect fill="#123456"/>)"},
        // Blue stays blue and is not replaced again; the canopy (index 5 = Brown) gives the shade.
        {1, 3,
         R"(<rect fill="#000099"/><rect fill="#663300"/><rect fill="#996666"/><rect fill="#123456"/>)"},
        // Back-pass green (7 + 4) without canopy: the collector's shade.
        {11, 0,
         R"(<rect fill="#336666"/><rect fill="#336666"/><rect fill="#009999"/><rect fill="#123456"/>)"},
        // Glazed collector hollow, white canopy.
        {14, 7,
         R"(<rect fill="none"/><rect fill="#e6e6e6"/><rect fill="#ffffff"/><rect fill="#123456"/>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecolourConfigurationSvg(svg, c.collector, c.canopy), c.want);
}

}  // namespace
