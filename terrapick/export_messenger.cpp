// The exported picker shows its messages in the desktop's own message boxes, over the dialog that
// is open.
#include "terrapick/export_messenger.h"

#include "qtcommon/messenger.h"

namespace terrapick {

CMessenger& ExportMessenger() {
    static qtcommon::CQtMessenger messenger;
    return messenger;
}

}  // namespace terrapick
