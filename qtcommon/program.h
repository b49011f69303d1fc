#pragma once
// What the three desktop programs share about the process: the settings store's organisation,
// the version, the locale and the processor state around Qt code.

#include <QString>

namespace qtcommon {

// The settings store's organisation key of every program of the system.
inline const QString kOrganisation = QStringLiteral("Orvathane");

// The program's version text ("0.1.0").
QString ProgramVersion();

// Every locale category from the user's environment except numbers, which stay "C": the hourly
// output and the page texts must read "12.5" whatever the desktop's language. Call after the
// QApplication is built (Qt takes LC_ALL from the environment on Unix).
void SetProgramLocale();

// Returns the processor's vector registers to the state the numeric code expects, after Qt has run.
// Qt's drawing and start-up code use 256-bit vector instructions and may leave the upper halves of
// the registers in use; the engine, the collector and solar libraries are scalar SSE code, which
// then pays a state-transition penalty on many x86 processors (measured here: a four-wall year took
// 160-240 ms after QApplication started instead of 20 ms). Call it before handing control from Qt
// code to a long computation, and after each progress callback that let Qt paint.
void ClearUpperVectorState();

}  // namespace qtcommon
