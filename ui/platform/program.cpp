/*
 * Supplies the compiled-in version text and sets the C library's locale categories.
 */
#include "ui/platform/program.h"

#include <clocale>

namespace halvo_ui {

QString ProgramVersion() { return QStringLiteral(HALVO_VERSION); }

void SetProgramLocale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace halvo_ui
