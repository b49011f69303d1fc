#pragma once
// The design program's dialogs bind their controls to fields of the project's field list: a row of
// that list, and the place the dialog shows it in, become the forms layer's plain description, so
// the kind, the entry limits, the byte limit and the display figures are never written twice.

#include <string>
#include <string_view>

#include "project/units.h"
#include "qtcommon/forms.h"

namespace halvo_ui {

// The description of the field at `keyPath` ("walls[].collector.collectorWidth") shown at `place`:
// a real in the place's display units (its entry limits as typed in the unit shown), an integer,
// a list index or a text with its stored-byte limit. `decimals` fixes the shown decimals of a real
// (-1: shortest form). A key that names no stored value gives a real without limits and a false
// `found`, so a dialog built against a misspelt key fails its tests rather than the user.
qtcommon::CFieldSpec ProjectFieldSpec(std::string_view keyPath, EUnitPlace place, int decimals = -1,
                                      bool* found = nullptr);

}  // namespace halvo_ui
