/*
 * Runs the location picker from the project's current weather file. On a pick, it reads that file
 * into the project's location for wall 1's slope and azimuth. A read error is shown in a message
 * box, and the location stays as it was.
 */
#include "ui/dialogs/location_choice.h"

#include "engine/weather/read_weather.h"
#include "maker/messages.h"
#include "project/doc.h"

namespace halvo_ui {

ELocationChoice ChooseLocation(CHalvo98Doc& doc, const CPickLocation& pick, CMessenger& msg, bool topIsBack) {
    std::string stored = doc.location.weatherFile;  // the picker shows the current city selected
    if (!pick || !pick(topIsBack, stored)) return ELocationChoice::Cancelled;
    const CCollectorSpec& wall1 = doc.collectors[0];
    std::string error;
    // A nonzero return is a failure, and ReadWeather's error text is shown as it is.
    if (ReadWeather(doc.location, stored, wall1.slope, wall1.azimuth, error) != 0) {
        msg.Show(error, "Weather Data", MsgIcon::Error, MsgButtons::Ok);
        return ELocationChoice::Failed;
    }
    return ELocationChoice::Chosen;
}

}  // namespace halvo_ui
