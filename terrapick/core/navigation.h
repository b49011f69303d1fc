#pragma once
// The picker's navigation: every dialog belongs to a state; closing a dialog yields the next state,
// and a state outside the table ends the loop.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace terrapick {

enum class EDialog { World, NorthAmerica, Canada, Usa, City };

struct CNavState {
    int state;
    EDialog dialog;
    const char* title;
    const char* image;   // file name in the program folder's "Maps"
    const char* folder;  // stored folder below the program folder ("\Weather\...")
    int back;            // city dialogs: the state of the back button
};

constexpr int kStateWorld = 100000;
constexpr int kStateNorthAmerica = 150000;
constexpr int kStateCanada = 0;
constexpr int kStateUsa = 20000;
// Not a state: leads out of the loop with no choice (a list entry the dialog does not know).
constexpr int kStateNone = -100;
// Next state of a city dialog that set the result.
constexpr int kStateChosen = 1;

std::span<const CNavState> NavStates();
const CNavState* FindState(int state);

// Where the back button of a map dialog leads: nullopt when it cancels.
std::optional<int> MapBackState(int state, int fileKind);

// The state a name of a map dialog's list leads to; nullopt: the dialog stays open.
std::optional<int> WorldNextState(std::string_view name);
std::optional<int> NorthAmericaNextState(std::string_view name);
// Canada's list and the USA's combo: a name the dialog does not know leads to kStateNone.
int CanadaRegionState(std::string_view name);
int UsaDivisionState(std::string_view name);

// The weather generator's region list index (its "--region") for the region a dialog of `state`
// shows: 1 Canada and its provinces, 2 the USA and its divisions, 3 Japan, 4 Central America,
// 5 South America, 6 Europe, 7 Africa, 8 Asia, 9 Australia; 0 for the world and North America.
int GeneratorRegion(int state);

// What a dialog ended with.
struct CDialogEnd {
    bool cancelled = false;
    int next = kStateNone;
};

// Runs the dialog of a state; a city dialog may set `result` (a stored path).
using DialogRunner = std::function<CDialogEnd(const CNavState& state, std::string& result)>;

// The loop: from `startState` while the state is in the table. Returns -1 (cancelled, `result`
// empty) or 0 (`result` the chosen stored path, or empty when the loop ended without a choice).
int RunNavigation(int startState, const DialogRunner& run, std::string& result);

}  // namespace terrapick
