#pragma once
// The results document ("format": "halvo-results") that `halvo-cli simulate --json` prints: the
// monthly result tables, the design fans, the results pages and the financial results of a run,
// in the vocabulary of every document the programs write (docs/json.md lists its keys):
// camelCase keys, a "unit" member beside every value or array that has a unit, and null for a value
// that does not exist.

#include <nlohmann/json.hpp>
#include <string>

#include "results/cli_report.h"

class CHalvo98Doc;

// Raised with every change of a key or of a value's meaning.
inline constexpr int kResultsFormatVersion = 1;

// A monthly result table as `simulate` shows it in every form (text, CSV, JSON).
struct CResultTableInfo {
    EResultTable id;
    const char* key;      // JSON and CSV name
    const char* caption;  // text output
    bool energy;          // GJ in the project; MMBTU with --units ip
    const char* unit;     // unit of a table that is not an energy
};
extern const CResultTableInfo kResultTables[kResultTableCount];

// Unit of a table in the chosen unit system, as the text and CSV outputs write it.
const char* ResultTableUnit(const CResultTableInfo& t, bool ip);

// One row of a monthly table as every output form shows it: the twelve months (IP energies in
// MMBTU) and their sum.
struct CShownRow {
    double months[12];
    double year = 0;
};
CShownRow ShownRow(const CResultTableInfo& t, const MonthlyTable& table, int row, bool ip);

// Unit of a wall's fuel savings for heating fuel 0..8 ("m3", "kWh", ...; IP "therm", "USgal", ...);
// "" for a fuel outside the list.
std::string FuelUnit(int fuelType, bool ip);

// The whole document of a run of `doc` (its results must be those of the run). `file` is the project
// file as named on the command line; `report` holds the pages and the financial results over the
// chosen months, in the chosen units.
nlohmann::ordered_json ResultsDocument(const CHalvo98Doc& doc, const std::string& file, bool ip,
                                       const CResultsReport& report);
