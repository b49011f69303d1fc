// The documents the programs write: the results document's units and nulls, and the key set of
// both documents against the key tables of docs/json.md.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/results_json.h"
#include "cli/run.h"
#include "cli/tests/cli_run.h"
#include "project/doc.h"
#include "results/tests/two_wall_project.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

using clitest::Slurp;
using resultstest::TwoWallProject;

// Builds the results document of `doc` in SI or IP, from a report over the default month
// selection, with "p.hvf" as the project name it records.
ordered_json Document(const CHalvo98Doc& doc, bool ip) {
    const EUnitSystem units = ip ? EUnitSystem::IP : EUnitSystem::SI;
    return ResultsDocument(doc, "p.hvf", ip, BuildResultsReport(doc, CMonthSelection{}, units));
}

// Finds the entry of the page's "columns" array whose "key" matches; on a miss it records a
// non-fatal failure and returns a static null value, so the returned reference stays valid after
// the call.
const ordered_json& Column(const ordered_json& page, const char* key) {
    for (const ordered_json& c : page["columns"])
        if (c["key"] == key) return c;
    static const ordered_json none;
    ADD_FAILURE() << "no column " << key;
    return none;
}

// Both unit systems come from one two-wall project, so the same paths must carry the SI unit in
// one document and the IP unit in the other.
TEST(ResultsDocument, EveryQuantityHasItsUnitInEitherUnitSystem) {
    auto doc = TwoWallProject();
    doc->applicationType = 3;
    const ordered_json si = Document(*doc, false), ip = Document(*doc, true);
    // Shape checks first: the case table below indexes walls[1], pages[1] and designFan[0] on both
    // documents.
    for (const ordered_json* j : {&si, &ip}) {
        EXPECT_EQ((*j)["format"], "halvo-results");
        EXPECT_EQ((*j)["formatVersion"], 1);
        EXPECT_EQ((*j)["wallCount"], 2);
        ASSERT_EQ((*j)["pages"].size(), 3u);
        ASSERT_EQ((*j)["financial"]["walls"].size(), 2u);
        ASSERT_EQ((*j)["tables"]["solarCollected"]["walls"].size(), 2u);
    }
    // `got` holds the SI unit; the IP value of each case is read through `ipFor` at the same
    // index, so the two lists must stay in the same order.
    struct Case { const char* what; ordered_json got; const char* si; const char* ip; };
    const auto unit = [](const ordered_json& j) { return j["unit"]; };
    const Case cases[] = {
        {"fan power", unit(si["designFan"][0]["power"]), "kW", "HP"},
        {"fan pressure", unit(si["designFan"][0]["pressure"]), "Pa", "in-WG"},
        {"table", unit(si["tables"]["totalSavings"]), "GJ", "MMBTU"},
        {"page column", unit(Column(si["pages"][0], "solarCollected")), "GJ", "MMBTU"},
        {"degree days", unit(Column(si["pages"][0], "degreeDays")), "C day", "F day"},
        {"bottom line", unit(si["pages"][1]["bottom"][0]), "GJ/m2", "MMBTU/ft2"},
        {"fuel", unit(si["financial"]["walls"][1]["fuel"]), "l", "USgal"},
        {"CO2", unit(si["financial"]["walls"][1]["co2"]), "tonne", "ton"},
        {"cost", unit(si["financial"]["totalCost"]), "$", "$"},
    };
    const ordered_json* ipFor[] = {
        &ip["designFan"][0]["power"], &ip["designFan"][0]["pressure"], &ip["tables"]["totalSavings"],
        &Column(ip["pages"][0], "solarCollected"), &Column(ip["pages"][0], "degreeDays"),
        &ip["pages"][1]["bottom"][0], &ip["financial"]["walls"][1]["fuel"],
        &ip["financial"]["walls"][1]["co2"], &ip["financial"]["totalCost"]};
    // For example, case 1 compares si fan power with "kW" and ipFor[1], the IP fan power, with
    // "HP".
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].si) << cases[i].what;
        EXPECT_EQ((*ipFor[i])["unit"], cases[i].ip) << cases[i].what;
    }
    // One quantity, one name: the page's column and the table it shows agree on the annual value.
    EXPECT_EQ(Column(si["pages"][1], "solarCollected")["annual"].get<double>(),
              si["tables"]["solarCollected"]["walls"][0]["year"].get<double>());
    EXPECT_EQ(si["financial"]["walls"][1]["fuelName"], "Propane");
}

// A missing value is written as JSON null beside its display text, and a quantity keeps its unit
// even when its value is null.
TEST(ResultsDocument, ValuesThatDoNotExistAreNull) {
    auto doc = TwoWallProject();
    doc->applicationType = 3;  // no fresh air, insulation or destratification savings
    for (double& price : doc->economics.fuelPrice) price = 0.0;  // no savings in money: no payback, no IRR
    ordered_json j = Document(*doc, false);
    const ordered_json& wall1 = j["pages"][1];
    EXPECT_TRUE(Column(wall1, "freshAirVentilation")["annual"].is_null());
    EXPECT_EQ(Column(wall1, "freshAirVentilation")["annualText"], "N/A");
    EXPECT_TRUE(Column(wall1, "insulationSavings")["months"][0].is_null());
    EXPECT_TRUE(wall1["bottom"][1]["total"].is_null());  // efficiency has no total
    EXPECT_FALSE(wall1["bottom"][1]["first"].is_null());
    EXPECT_TRUE(j["financial"]["internalRateOfReturn"]["value"].is_null());
    EXPECT_EQ(j["financial"]["internalRateOfReturn"]["unit"], "%/yr");
    EXPECT_EQ(j["financial"]["internalRateOfReturnText"], "N/A");
    EXPECT_TRUE(j["financial"]["simplePayback"]["value"].is_null());

    // With results marked invalid the document still has its pages and units, but every computed
    // figure is null.
    doc->resultsValid = 0;
    j = Document(*doc, false);
    EXPECT_EQ(j["pages"][0]["hasResults"], false);
    EXPECT_TRUE(j["pages"][0]["annualTotalSavings"]["value"].is_null());
    EXPECT_EQ(j["pages"][0]["annualTotalSavings"]["unit"], "GJ");
    EXPECT_TRUE(Column(j["pages"][0], "totalSavings")["months"][5].is_null());
    EXPECT_TRUE(j["financial"]["simplePayback"]["value"].is_null());
    EXPECT_TRUE(j["financial"]["walls"][0]["energy"]["value"].is_null());
    EXPECT_EQ(j["financial"]["walls"][0]["area"]["value"], 700.0);  // the size is known without a run
}

// Every key path of a document: array elements are merged under "[]", and a {"value", "unit"} pair
// is one quantity, listed under its own key.
void CollectKeys(const nlohmann::json& j, const std::string& path, std::set<std::string>& keys) {
    // An object of exactly the two keys "value" and "unit" counts as one leaf, so a quantity's
    // path is listed once and not as path.value and path.unit.
    if (j.is_object()) {
        if (j.size() == 2 && j.contains("value") && j.contains("unit")) {
            keys.insert(path);
            return;
        }
        // The top level has an empty path, so its keys appear without a leading dot; an empty
        // object adds no key at all.
        for (auto it = j.begin(); it != j.end(); ++it)
            CollectKeys(it.value(), path.empty() ? it.key() : path + "." + it.key(), keys);
    } else if (j.is_array() && !j.empty() && (j[0].is_object() || j[0].is_array())) {
        for (const auto& e : j) CollectKeys(e, path + "[]", keys);
    } else {
        keys.insert(path);
    }
}

// The keys in the first column of the tables of one section of docs/json.md ("## ... `format`").
std::set<std::string> DocumentedKeys(const std::string& format) {
    // docs/json.md is found relative to the test source folder, two levels up.
    const fs::path md = fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "docs" / "json.md";
    std::ifstream in(md);
    EXPECT_TRUE(in) << md;
    std::set<std::string> keys;
    // Matches a table row whose first cell is a single backquoted name, and captures that name.
    const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Every "## " heading turns collection on or off, so only rows between a heading naming
        // `format` in backquotes and the next heading are taken.
        if (line.rfind("## ", 0) == 0) inSection = line.find("`" + format + "`") != std::string::npos;
        std::smatch m;
        if (inSection && std::regex_search(line, m, row)) keys.insert(m[1]);
    }
    return keys;
}

// Lists the keys of `a` that `b` lacks, one indented per line; "" means every key of `a` is in
// `b`.
std::string Difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::string s;
    for (const std::string& k : a)
        if (!b.count(k)) s += "  " + k + "\n";
    return s;
}

// A changed key must be a deliberate change: docs/json.md lists every key of the documents of a
// shipped example, and no key that they do not hold.
TEST(JsonDocuments, KeysAreTheOnesDocsJsonLists) {
    const fs::path data = fs::path(HALVO_TEST_SOURCE_DIR) / ".." / ".." / "data";
    const std::string example = (data / "examples" / "warehouse-makeup-air.hvf").string();
    const std::string constraints = (data / "examples" / "two-wall-constraints.json").string();
    // HALVO_HOME is pointed at the repository's data folder for the commands and set back to its
    // earlier value at the end.
    const char* old = std::getenv("HALVO_HOME");
    const std::string oldHome = old ? old : "";
    setenv("HALVO_HOME", fs::absolute(data).c_str(), 1);
    struct Case { std::vector<std::string> args; const char* format; };
    // `show` and `recommend` take no weather path, while `simulate` and `sweep` run the example;
    // both unit systems of the results document must give the same key set.
    const Case cases[] = {{{"show", example}, "halvo-project"},
                          {{"simulate", example, "--json"}, "halvo-results"},
                          {{"simulate", example, "--json", "--units", "ip"}, "halvo-results"},
                          {{"sweep", example, (data / "examples" / "warehouse-azimuth-study.json").string(), "--json"},
                           "halvo-sweep"},
                          {{"recommend", constraints, "--json"}, "halvo-recommendation"},
                          // A document read: the shipped example that gives every key.
                          {{}, "halvo-constraints"}};
    for (const Case& c : cases) {
        std::ostringstream out, err;
        // The constraints case runs no command: the shipped file's text stands in for the output,
        // so a document that is read is held to docs/json.md the same way.
        if (c.args.empty())
            out << Slurp(constraints);
        else
            ASSERT_EQ(run(c.args, out, err), 0) << err.str();
        const nlohmann::json j = nlohmann::json::parse(out.str());
        EXPECT_EQ(j["format"], c.format);
        std::set<std::string> keys;
        CollectKeys(j, "", keys);
        const std::set<std::string> documented = DocumentedKeys(c.format);
        // Checked in both directions: a key written but not documented and a documented key never
        // written each fail, listed by path.
        EXPECT_EQ(Difference(keys, documented), "") << c.format << ": keys missing from docs/json.md";
        EXPECT_EQ(Difference(documented, keys), "") << c.format << ": keys docs/json.md lists that are not written";
        // Each dot-separated segment starts with a lowercase letter, is letters and digits only,
        // and may end in "[]".
        const std::regex camelCase(R"([a-z][A-Za-z0-9]*(\[\])?(\.[a-z][A-Za-z0-9]*(\[\])?)*)");
        for (const std::string& k : keys) EXPECT_TRUE(std::regex_match(k, camelCase)) << k << " is not camelCase";
    }
    setenv("HALVO_HOME", oldHome.c_str(), 1);
}

}  // namespace
