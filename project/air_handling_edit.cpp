/*
 * Reads one project's air handling settings into an editable copy, lets a wall's fan schedule be
 * swapped, and writes the edited walls back. AirHandlingEditOf copies the walls and derives each
 * wall's recirculation share as 100 minus its outside air percent. The dialog then changes that
 * copy, calling ChooseSchedule on a wall's schedule record. WriteAirHandlingEdit copies the
 * present walls back into the document and compares each share with the document's current value.
 * AirHandlingLayout is separate: it starts from one template of field rectangles and hides or
 * moves fields for the application type and picture options.
 */
#include "project/air_handling_edit.h"

#include <cstdio>

#include "project/doc.h"

const char* const kScheduleReadFailedMessage = "The schedule library cannot be read: %s. Wall %d keeps its schedule.";

CAirHandlingEdit AirHandlingEditOf(const CHalvo98Doc& doc) {
    CAirHandlingEdit edit;
    edit.walls = WallsOf(doc);
    edit.unitsFlag = doc.unitsFlag;
    // Example: a stored outside air of 30 gives a share of 70; the write compares against this
    // same expression, so an untouched 70 matches.
    for (int w = 0; w < kWallCount; ++w) edit.recirculationShare[w] = 100.0 - doc.airSystems[w].outsideAirPercent;
    return edit;
}

bool WriteAirHandlingEdit(CHalvo98Doc& doc, const CAirHandlingEdit& edit, EAirHandlingConfirm how) {
    // Returns before touching `doc`, so leaving for the collector dialog with nothing changed
    // keeps the document as it was.
    if (how == EAirHandlingConfirm::GoOnToCollector && !edit.changed) return false;
    doc.unitsFlag = edit.unitsFlag;
    // Flags are copied for all walls, but the loop below skips walls not equal to 1, so an absent
    // wall's records in `doc` stay as they were.
    for (int w = 0; w < kWallCount; ++w) doc.wallPresent[w] = edit.walls.present[w];
    // A local copy is needed because SelectPorosity changes the walls and `edit` is const.
    CWallSet walls = edit.walls;
    for (int w = 0; w < kWallCount; ++w) {
        if (walls.present[w] != 1) continue;
        CAirSystem& a = walls.airSystems[w];
        const C_Schedule4Occ& schedule = walls.schedules[w];
        a.scheduleId = schedule.id;
        // A share shown and not changed leaves the stored outside air as it was (100 - (100 - x)
        // need not give x back).
        const double share = edit.recirculationShare[w];
        // Example: stored 30 and share still 70 leaves `a` with the value carried by the edit; a
        // share typed as 75 stores 25.
        if (share != 100.0 - doc.airSystems[w].outsideAirPercent) a.outsideAirPercent = 100.0 - share;
        // Set before SelectPorosity, so the collector copied into `doc` below carries both the
        // damper count and the chosen porosity.
        walls.collectors[w].numberOfBypassDampers = a.numberOfFans;
        walls.SelectPorosity(w + 1);
        doc.schedules[w] = schedule;
        doc.airSystems[w] = a;
        // Must follow the assignment above: the tables are filled inside `doc`, and assigning `a`
        // afterwards would replace them with the edit copy's tables.
        schedule.Convert2BOOLs(doc.airSystems[w].halfMonthOperation, doc.airSystems[w].hourlyOperation);
        doc.collectors[w] = walls.collectors[w];
    }
    return true;
}

// Returns 0 on success, -1 for an unknown built-in id, or the library read's nonzero code; on
// failure `record` is untouched.
int ChooseSchedule(C_Schedule4Occ& record, int id, const std::string& libraryPath, std::string& error) {
    // Cleared first, so a success always leaves `error` empty.
    error.clear();
    if (id == record.id) return 0;
    if (!C_Schedule4Occ::IsChangable(id)) {
        if (record.AssignSchedule(id) == 0) return 0;
        error = "schedule " + std::to_string(id) + " is no built-in schedule";
        return -1;
    }
    // Reads into a copy so a failed or partial read cannot alter `record`.
    C_Schedule4Occ read = record;
    const int rc = read.ReadFromLib(id, libraryPath, &error);
    if (rc == 0) {
        record = read;
        return 0;
    }
    // Only fills in a reason when the library read gave none: -1 means not opened, -2 id absent,
    // any other code malformed.
    if (error.empty())
        error = rc == -1 ? "the file cannot be opened" : rc == -2 ? "schedule " + std::to_string(id) + " is not in it"
                                                                : "the file is malformed";
    return rc;
}

// Example: error "the file cannot be opened" and wall 2 give "The schedule library cannot be read:
// the file cannot be opened. Wall 2 keeps its schedule."
std::string ScheduleReadFailedText(const std::string& error, int wall) {
    const std::string format = kScheduleReadFailedMessage;
    std::string text;
    const std::size_t s = format.find("%s"), d = format.find("%d");
    // Splices by hand rather than through printf, so a '%' inside `error` is copied literally; the
    // middle piece is the text between the two markers, taking "%s" to come before "%d".
    text = format.substr(0, s) + error + format.substr(s + 2, d - s - 2) + std::to_string(wall) + format.substr(d + 2);
    return text;
}

namespace {

using namespace air_handling;

// The dialog template: every canvas field beside what it describes on the type-1 picture; the fan
// count, the pressure drop, the check boxes and the recirculation share sit where all three
// pictures leave room for them.
const CFieldPlace kTemplate[] = {
    {kGoOnToCollector, true, {14, 284, 64, 325}},
    {kFans, true, {175, 40, 205, 60}},
    {kTaperedInlet, true, {255, 2, 385, 20}},
    {kFlowStraightener, true, {255, 21, 385, 39}},
    {kRoofTop, true, {390, 2, 515, 20}},
    {kRecirculation, true, {390, 21, 515, 39}},
    {kPressureCaption, true, {430, 148, 515, 164}},
    {kPressureDrop, true, {450, 166, 500, 186}},
    {kFanEfficiency, true, {70, 175, 150, 195}},
    {kMotorEfficiency, true, {70, 198, 150, 218}},
    {kDesignFlow, true, {160, 118, 210, 138}},
    {kDuctDiameter, true, {250, 165, 290, 185}},
    {kDuctLength, true, {330, 165, 370, 185}},
    {kMinSupplyTemp, true, {200, 195, 230, 215}},
    {kMaxSupplyTemp, true, {235, 195, 265, 215}},
    {kRoofRValue, true, {300, 82, 340, 102}},
    {kCeilingTemp, true, {300, 115, 340, 135}},
    {kExhaustFlow, true, {445, 60, 485, 80}},
    {kExhaustLocation, true, {400, 112, 490, 132}},
    {kWallRValue, true, {70, 285, 105, 305}},
    {kIndoorTemp, true, {300, 270, 340, 290}},
    {kFuel, true, {360, 230, 480, 250}},
    {kHeatingEfficiency, true, {400, 255, 430, 275}},
    {kRecirculationShare, true, {150, 254, 175, 274}},
};

// Linear search over the copied template; null when the control is not in it.
CFieldPlace* Find(std::vector<CFieldPlace>& places, int control) {
    for (CFieldPlace& p : places)
        if (p.control == control) return &p;
    return nullptr;
}
void Hide(std::vector<CFieldPlace>& places, std::initializer_list<int> controls) {
    for (int c : controls) Find(places, c)->shown = false;
}
// Also marks the field shown, so a field hidden earlier comes back once placed.
void Place(std::vector<CFieldPlace>& places, int control, CCanvasRect rect) {
    CFieldPlace* p = Find(places, control);
    p->shown = true;
    p->rect = rect;
}

}  // namespace

std::vector<CFieldPlace> AirHandlingLayout(int applicationType, bool roofTop, bool recirculation) {
    // Every call starts from a fresh copy of the template, so one type's moves never leak into
    // another.
    std::vector<CFieldPlace> places(std::begin(kTemplate), std::end(kTemplate));
    switch (applicationType) {
    case 2:
        Hide(places, {kExhaustLocation, kExhaustFlow, kRoofRValue, kCeilingTemp, kDuctDiameter, kDuctLength});
        if (recirculation)
            Place(places, kRecirculationShare, {150, 254, 175, 274});
        else
            Hide(places, {kRecirculationShare});
        Place(places, kFanEfficiency, {100, 70, 170, 90});
        Place(places, kMotorEfficiency, {100, 95, 170, 115});
        Place(places, kIndoorTemp, {390, 300, 430, 320});
        // The roof-top picture moves the heating, supply temperature, flow and wall R-value fields
        // to other spots.
        if (roofTop) {
            Place(places, kMinSupplyTemp, {370, 125, 400, 145});
            Place(places, kMaxSupplyTemp, {405, 125, 435, 145});
            Place(places, kHeatingEfficiency, {250, 110, 280, 130});
            Place(places, kFuel, {230, 80, 350, 100});
            Place(places, kDesignFlow, {278, 155, 328, 175});
            Place(places, kWallRValue, {83, 286, 118, 306});
        } else {
            Place(places, kMinSupplyTemp, {357, 147, 387, 167});
            Place(places, kMaxSupplyTemp, {392, 147, 422, 167});
            Place(places, kHeatingEfficiency, {250, 260, 280, 280});
            Place(places, kFuel, {230, 230, 350, 250});
            Place(places, kDesignFlow, {272, 174, 322, 194});
            Place(places, kWallRValue, {83, 306, 118, 326});
        }
        break;
    case 3:
        Hide(places, {kRoofTop, kRecirculation, kRecirculationShare, kExhaustLocation, kExhaustFlow, kRoofRValue,
                      kCeilingTemp, kDuctDiameter, kDuctLength, kWallRValue, kIndoorTemp});
        Place(places, kGoOnToCollector, {45, 84, 95, 125});
        Place(places, kFanEfficiency, {9, 219, 92, 240});
        Place(places, kMotorEfficiency, {9, 244, 92, 265});
        Place(places, kFuel, {337, 305, 457, 325});
        Place(places, kHeatingEfficiency, {390, 328, 420, 348});
        Place(places, kDesignFlow, {180, 165, 230, 185});
        Place(places, kMinSupplyTemp, {238, 319, 268, 339});
        Place(places, kMaxSupplyTemp, {288, 319, 318, 339});
        break;
    default:
        // Types 1 and any unknown value keep the template places and only hide the type 2 options
        // and the pressure fields.
        Hide(places, {kRoofTop, kRecirculation, kRecirculationShare, kPressureDrop, kPressureCaption});
        break;
    }
    return places;
}
