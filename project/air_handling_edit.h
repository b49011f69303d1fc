#pragma once
// The rules of the air handling system dialog that need no window: the copy it edits, the fan
// schedule chosen in its list, where its fields sit on the building picture, and the write-back of
// the edited walls into the project. The dialog is a form over these.

#include <cstdint>
#include <string>
#include <vector>

#include "project/walls.h"

class CHalvo98Doc;

// What the air handling dialog edits and hands back: its copy of the walls (each wall's schedule
// record as chosen), the recirculation share it shows for each wall, the units it ended in and
// whether the user changed anything.
struct CAirHandlingEdit {
    CWallSet walls;
    // 100 - outside air %, as a 64-bit real; the outside air share is derived from it only when
    // the share was changed, so an untouched wall keeps its stored share bit for bit.
    double recirculationShare[kWallCount] = {};
    std::int32_t unitsFlag = 1;  // 1 SI, 0 IP
    bool changed = false;
};
CAirHandlingEdit AirHandlingEditOf(const CHalvo98Doc& doc);

// How the dialog was confirmed: OK always writes; going on to the collector dialog writes only when
// something was changed.
enum class EAirHandlingConfirm { Ok, GoOnToCollector };

// Writes the edit into `doc`: the units flag and the present flags; for every present wall its
// schedule record and the operation tables made from it, its air handling system (the schedule
// field := the record's id; outside air := 100 - share), the collector's bypass dampers := the
// fans and the porosity chosen by the rule. True when written; the caller ends the edit.
bool WriteAirHandlingEdit(CHalvo98Doc& doc, const CAirHandlingEdit& edit,
                          EAirHandlingConfirm how = EAirHandlingConfirm::Ok);

// A choice of schedule `id` in the list for a wall whose record is `record`: the same id keeps the
// record as it is; a built-in is assigned; a library id is read from `libraryPath`. Returns 0 when
// the record holds the choice; otherwise the record is unchanged and `error` says why the library
// could not give it.
int ChooseSchedule(C_Schedule4Occ& record, int id, const std::string& libraryPath, std::string& error);
// The message of a failed library read: "%s" the reason, "%d" the wall (1-based).
extern const char* const kScheduleReadFailedMessage;
std::string ScheduleReadFailedText(const std::string& error, int wall);

// The fields laid on the building picture (the canvas), by control id.
namespace air_handling {
constexpr int kFans = 1047, kPressureDrop = 1409, kPressureCaption = 2062, kRoofTop = 1762, kTaperedInlet = 1050,
              kFlowStraightener = 1054, kRecirculation = 1763, kFanEfficiency = 1103, kMotorEfficiency = 1105,
              kRoofRValue = 1096, kCeilingTemp = 1082, kExhaustFlow = 1085, kExhaustLocation = 1111,
              kMinSupplyTemp = 1089, kMaxSupplyTemp = 1090, kDesignFlow = 1101, kDuctDiameter = 1107,
              kDuctLength = 1092, kRecirculationShare = 1768, kWallRValue = 1099, kIndoorTemp = 1076,
              kFuel = 1068, kHeatingEfficiency = 1072, kGoOnToCollector = 1058;
}

// A canvas rectangle as (left, top, right, bottom) pixels.
struct CCanvasRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CCanvasRect&) const = default;
};
// Where one canvas field goes, and whether it is shown.
struct CFieldPlace {
    int control = 0;
    bool shown = true;
    CCanvasRect rect;
};
// Every canvas field for an application type (1..3; any other as 1) and the two picture options:
// the template places drawn with the type-1 picture, then the places and hidden fields of the type.
std::vector<CFieldPlace> AirHandlingLayout(int applicationType, bool roofTop, bool recirculation);
