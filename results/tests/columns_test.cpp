// The column tables: each is in the order of its enum with one key per column, a page caption
// names the unit its column is counted in, and the command line converts the energy tables only.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>
#include <string>

#include "results/columns.h"

namespace {

template <typename Table>
void ExpectUniqueKeys(const Table& table, const char* what) {
    std::set<std::string> keys;
    for (const auto& c : table) EXPECT_TRUE(keys.insert(c.key).second) << what << ": " << c.key;
}

TEST(ResultsColumns, TablesFollowTheirEnumsWithOneKeyEach) {
    for (int t = 0; t < kResultTableCount; ++t)
        EXPECT_EQ(static_cast<int>(kResultTables[t].id), t) << kResultTables[t].key;
    ExpectUniqueKeys(kResultTables, "monthly tables");
    ExpectUniqueKeys(kResultsColumns, "page columns");
    ExpectUniqueKeys(kBottomColumns, "bottom lines");
    ExpectUniqueKeys(kRunFigureColumns, "run figures");
    ExpectUniqueKeys(kWallFigureColumns, "wall figures");
    // A page column that shows one monthly table is named as that table.
    std::set<std::string> tableKeys;
    for (const CResultTableInfo& t : kResultTables) tableKeys.insert(t.key);
    for (int c : {kColDegreeDays, kColSolarIncident, kColSolarOperation, kColSolarCollected,
                  kColInsulation, kColDestrat, kColTotalSavings})
        EXPECT_EQ(tableKeys.count(kResultsColumns[c].key), 1u) << kResultsColumns[c].key;
}

// The page's captions carry their unit in their own spelling ("(GJ)", "(MMBTU/ft²)", "(%)"); the
// unit a machine reads beside the value must be the same one.
TEST(ResultsColumns, CaptionsNameTheUnitOfTheirValues) {
    const struct {
        EResultsUnit unit;
        const char* si;
        const char* ip;
    } spelled[] = {
        {EResultsUnit::Energy, "(GJ)", "(MMBTU)"},
        {EResultsUnit::EnergyPerArea, "(GJ/m²)", "(MMBTU/ft²)"},
        {EResultsUnit::DegreeDays, "18°C)", "65°F)"},
        {EResultsUnit::TemperatureDifference, "(°C)", "(°F)"},
        {EResultsUnit::Percent, "(%)", "(%)"},
    };
    std::vector<CResultsColumn> all(kResultsColumns.begin(), kResultsColumns.end());
    all.insert(all.end(), kBottomColumns.begin(), kBottomColumns.end());
    for (const CResultsColumn& c : all) {
        bool found = false;
        for (const auto& s : spelled) {
            if (s.unit != c.unit) continue;
            found = true;
            const std::string si = c.Caption(EUnitSystem::SI), ip = c.Caption(EUnitSystem::IP);
            EXPECT_EQ(si.substr(si.size() - std::string(s.si).size()), s.si) << c.key;
            EXPECT_EQ(ip.substr(ip.size() - std::string(s.ip).size()), s.ip) << c.key;
        }
        EXPECT_TRUE(found) << c.key;
    }
}

TEST(ResultsColumns, OnlyTheEnergyTablesAreShownInIP) {
    auto results = std::make_unique<CProjectResults>();
    for (int m = 0; m < 12; ++m) {
        results->totalSavings[1][m] = 10.0f;
        results->degreeDays[1][m] = 500.0f;
    }
    const CResultTableInfo& savings = kResultTables[static_cast<int>(EResultTable::TotalSavings)];
    const CResultTableInfo& degreeDays = kResultTables[static_cast<int>(EResultTable::DegreeDays)];
    const CShownRow ip = ShownRow(savings, results->totalSavings, 1, EUnitSystem::IP);
    EXPECT_NEAR(ip.months[0], 9.4781699,
                1e-7);  // 10 GJ = 1e10 J / 1055.056 J/Btu = 9.4781699 MMBTU
    EXPECT_NEAR(ip.year, 12 * ip.months[0], 1e-9);
    EXPECT_STREQ(ResultTableUnit(savings, EUnitSystem::IP), "MMBTU");
    const CShownRow dd = ShownRow(degreeDays, results->degreeDays, 1, EUnitSystem::IP);
    EXPECT_EQ(dd.months[0], 500.0);  // as stored
    EXPECT_EQ(dd.year, 6000.0);
    EXPECT_STREQ(ResultTableUnit(degreeDays, EUnitSystem::IP), "C day");
}

}  // namespace
