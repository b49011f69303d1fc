#pragma once
// The Simulate command: every present wall of a project through its year of hourly weather, with the
// results stored back into the project's CProjectResults. No UI: messages go through the CMessenger,
// progress through the CRunProgress; the caller redraws its views afterwards.

#include <string>

#include "engine/control/control.h"
#include "project/records.h"

class CHalvo98Doc;
class CMessenger;
class CRunProgress;
struct CWallRun;
class CWeatherCache;

// What a Simulate command ended with.
enum ESimulateResult : int {
    kSimulateDone = 0,         // every present wall ran; results valid
    kSimulateNoWeather = 1,    // the weather file is missing: "Weather File Cannot be Found. ..."
    kSimulateBadWeather = 2,   // the weather file is of the wrong size or refused by the reader
    kSimulateBadWall = 3,      // a wall's input would make the run meaningless (named in the message)
    kSimulateBadProject = 4,   // no model to run (application type, which walls are present), or an
                               // economic input the financial results cannot be formed from
    kSimulateBadResult = 5,    // a result came out not finite; the results are left as they were
    kSimulateBadControl = 6,   // a setting of the control file is outside its range (named in the message)
};

constexpr const char* kWeatherNotFoundText =
    "Weather File Cannot be Found. Please Select a valid Location.";
constexpr const char* kWeatherCaption = "Weather Data";

// The refusal of a run whose weather file is missing: the text above and, on a second line, the
// stored path the project names ("\Weather\Europe\Testville.wsw"), so the user knows which file
// to look for; the text alone when the project names none.
std::string WeatherNotFoundMessage(const std::string& storedPath);

// Runs the command on `doc`. When refused, nothing in the project changes (results, their valid
// flag, the location). `progress` may be null; `control` gives a command line's control-file
// options (null: the control file beside the program, as the desktop program has it).
// Never writes a file of the project. `weather` shares read weather between runs (a parametric
// study; see engine/sim/weather_cache.h); null: the run reads the file for itself. Two runs on two
// threads need two documents and two messengers, and may share one cache.
ESimulateResult SimulateProject(CHalvo98Doc& doc, CMessenger& messenger, CRunProgress* progress,
                                const CControlOptions* control = nullptr,
                                CWeatherCache* weather = nullptr);

// Pressure of the wall's air handling system [Pa] (single precision): bypass damper inlet loss plus
// the duct pressure drop (types 2 and 3, x 1.2 with a flow straightener), or for the
// destratification ducts of type 1 the duct friction, discharge openings and inlet loss.
float SystemPressure(const CAirSystem& air, const CCollectorSpec& collector, int appType);

// The bypass input of a wall [C]: 9999.9 without a summer bypass; else the bypass temperature, or the
// minimum supply temperature + 0.05 when the bypass temperature is below it.
float TBypass(const CCollectorSpec& collector, const CAirSystem& air);

// An azimuth [deg] brought into -180..180 (270 -> -90).
double NormalizeAzimuth(double azimuth);

// Checks the inputs of wall index 0..3 that the run depends on; false with a message naming the wall
// and the field.
bool CheckWallInputs(const CHalvo98Doc& doc, int wallIndex, std::string& error);

// Checks what the run needs of the project as a whole: an application type 1..3 and present walls
// 1..n (n >= 1, no gap); false with a message naming what is wrong.
bool CheckProjectWalls(const CHalvo98Doc& doc, std::string& error);

// Fills the run's inputs of wall index 0..3 from the project (the location's hourly weather must
// already describe this wall's orientation). `controlPresent` becomes ControlFilePresent.
void FillWallRun(CWallRun& run, const CHalvo98Doc& doc, int wallIndex, int controlPresent);
