#pragma once
// The project document: everything a user enters about one installation plus the results of the
// last simulation. One instance per open project; it owns all its records by value. No UI here:
// every message and question goes through the CMessenger handed to an operation.
//
// The document is large (a year of hourly weather); allocate it on the heap
// (std::make_unique<CHalvo98Doc>()).

#include <cstdint>
#include <string>

#include "project/economic_inputs.h"
#include "maker/client.h"
#include "maker/schedule.h"
#include "project/records.h"
#include "project/walls.h"

class CMessenger;

constexpr std::int32_t kFileVersion12 = 1020;
constexpr std::int32_t kFileVersion13 = 1030;
constexpr const char* kTemplateFileName = "default.hvf";
constexpr const char* kProgramCaption = "Halvo";

enum EApplicationType : std::int16_t {
    kAppDestratMakeup = 1,     // "Destratification & Makeup Air Heater"
    kAppVentilationPreheat = 2,  // "Ventilation Air Preheater"
    kAppProcessAir = 3,        // "Process Air Heater"
};
// Display name of an application type; empty for any other value.
const char* ApplicationTypeName(int type);

class CHalvo98Doc {
public:
    // --- Project header ---
    std::int16_t applicationType = kAppDestratMakeup;  // 1, 2 or 3
    std::int32_t wallPresent[kWallCount] = {1, 0, 0, 0};  // walls 1..n present, contiguous
    std::int32_t fileVersion = 0;   // 1020 / 1030 after a read; 0 while a read runs
    std::string pathName;           // host path of the project file; empty for a new project
    std::int32_t unitsFlag = 1;     // 1 SI display, 0 IP display (values are always held in SI)
    std::int32_t currency = 0;      // 0 "$", 1 "¥", 2 "£"
    std::int32_t language = 0;      // Preferences language index; not stored
    std::int32_t resultsValid = 0;  // 1 after a completed Simulate command
    bool modified = false;          // the document's modified flag

    // --- Records (index 0..3 = walls 1..4) ---
    CLocationData location;
    CAirSystem airSystems[kWallCount];
    CCollectorSpec collectors[kWallCount];
    C_Schedule4Occ schedules[kWallCount];
    C_ClientData client;
    C_Doc4Dealer dealer;
    CEconomicInputs economics;
    CProjectResults results;

    // Number of wall present entries equal to 1.
    int WallCount() const;

    // Resets the project to the record defaults with the changes of a new project. The New command
    // (NewProject in project_file.h) then reads the template over it.
    void ResetForNewProject();

    // The wall rules of CWallSet (project/walls.h) applied to this project's walls in place.
    int AddWall(int selectedWall, CMessenger& msg);
    int RemoveWall(int selectedWall, CMessenger& msg);

    void InvalidateResults() { resultsValid = 0; }
    void SetModifiedFlag(bool m = true) { modified = m; }
    bool IsModified() const { return modified; }
};

// Currency symbol of index 0..2 ("$", "¥", "£", UTF-8); empty for any other index.
std::string CurrencySymbol(int index);
