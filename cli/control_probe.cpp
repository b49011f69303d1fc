// Kept apart from the sweep: the wall state's header and the results' headers each define the
// month count.
#include <memory>

#include "cli/sweep.h"
#include "engine/control/control_file.h"
#include "engine/sim/wall_run.h"
#include "maker/messages.h"

bool ControlAsksForHourlyOutput() {
    auto run = std::make_unique<CWallRun>();
    CScriptedMessenger quiet;
    ReadControlFile(*run, quiet);
    return !run->Control.Settings.HourlyName.empty();
}
