#include "project/doc.h"

#include <memory>

const char* ApplicationTypeName(int type) {
    switch (type) {
    case kAppDestratMakeup: return "Destratification & Makeup Air Heater";
    case kAppVentilationPreheat: return "Ventilation Air Preheater";
    case kAppProcessAir: return "Process Air Heater";
    default: return "";
    }
}

int CHalvo98Doc::WallCount() const {
    int n = 0;
    for (std::int32_t p : wallPresent)
        if (p == 1) ++n;
    return n;
}

void CHalvo98Doc::ResetForNewProject() {
    // Every field back to its record default first: a document may be reused for a new project.
    // The fresh copy lives on the heap: a document is too large for a small thread stack.
    *this = *std::make_unique<CHalvo98Doc>();
    pathName.clear();
    applicationType = kAppDestratMakeup;
    wallPresent[0] = 1;
    wallPresent[1] = wallPresent[2] = wallPresent[3] = 0;

    CAirSystem& air = airSystems[0];
    air.motorEfficiencyClass = 0;
    air.fanEfficiencyClass = 0;
    air.heatingFuel = 0;
    air.scheduleId = 0;
    air.exhaustFanLocation = 0;
    air.reservedA = 0;
    air.numberOfFans = 1;
    air.flowStraightener = 0;
    air.taperedInlet = 0;

    collectors[0].reservedD = 0;
    collectors[0].reservedE = 0;
    collectors[0].canopyType = 0;

    location.weatherFile.clear();

    schedules[0].AssignSchedule(0);
    schedules[0].Convert2BOOLs(air.halfMonthOperation, air.hourlyOperation);
}

int CHalvo98Doc::AddWall(int selectedWall, CMessenger& msg) {
    CWallSet walls = WallsOf(*this);
    const int selected = walls.AddWall(selectedWall, msg);
    PutWalls(*this, walls);
    return selected;
}

int CHalvo98Doc::RemoveWall(int selectedWall, CMessenger& msg) {
    CWallSet walls = WallsOf(*this);
    const int selected = walls.RemoveWall(selectedWall, msg);
    PutWalls(*this, walls);
    return selected;
}

std::string CurrencySymbol(int index) {
    switch (index) {
    case 0: return "$";
    case 1: return "\xC2\xA5";  // YEN SIGN
    case 2: return "\xC2\xA3";  // POUND SIGN
    default: return "";
    }
}
