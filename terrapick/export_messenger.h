#pragma once
// Where the exported picker's messages go: the desktop's message boxes.

#include "maker/messages.h"

namespace terrapick {

CMessenger& ExportMessenger();

}  // namespace terrapick
