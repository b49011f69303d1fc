#pragma once
// Choosing a project's location: the picker, then the chosen weather file read for wall 1's
// orientation into the project's location. The Location command and the wizard's location page
// both go through it.

#include <functional>
#include <string>

class CHalvo98Doc;
class CMessenger;

namespace halvo_ui {

// The picker: given the stored path of the project's weather file (its city shown selected), true
// with the stored path of the chosen file; false for a cancel (the wizard's Back).
using CPickLocation = std::function<bool(bool topIsBack, std::string& storedPath)>;

enum class ELocationChoice {
    Chosen,     // the file was read into the project's location
    Cancelled,  // the picker gave no file (or there is no picker): nothing changed
    Failed,     // the file could not be read: its message was shown and the location kept
};

ELocationChoice ChooseLocation(CHalvo98Doc& doc, const CPickLocation& pick, CMessenger& msg, bool topIsBack);

}  // namespace halvo_ui
