#pragma once
// The results document ("format": "halvo-results") that `halvo-cli simulate --json` prints: the
// monthly result tables, the design fans, the results pages and the financial results of a run,
// in the vocabulary of every document the programs write (docs/json.md lists its keys):
// camelCase keys, a "unit" member beside every value or array that has a unit, and null for a value
// that does not exist.

#include <nlohmann/json.hpp>
#include <string>

#include "results/cli_report.h"
#include "results/columns.h"

class CHalvo98Doc;

// Raised with every change of a key or of a value's meaning.
inline constexpr int kResultsFormatVersion = 1;

// The whole document of a run of `doc` (its results must be those of the run). `file` is the project
// file as named on the command line; `report` holds the pages and the financial results over the
// chosen months, in the chosen units.
nlohmann::ordered_json ResultsDocument(const CHalvo98Doc& doc, const std::string& file, bool ip,
                                       const CResultsReport& report);
