#pragma once
// What the desktop program is called and how it sets up the process.

#include <QString>

namespace halvo_ui {

inline const QString kOrganisation = QStringLiteral("Orvathane");
inline const QString kApplicationName = QStringLiteral("Halvo 99");

// The program's version text ("0.1.0").
QString ProgramVersion();

// Every locale category from the user's environment except numbers, which stay "C": the hourly
// output and the page texts must read "12.5" whatever the desktop's language. Call after the
// QApplication is built (Qt takes LC_ALL from the environment on Unix).
void SetProgramLocale();

}  // namespace halvo_ui
