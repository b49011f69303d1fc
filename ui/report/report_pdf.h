#pragma once
// `halvo --pdf OUT.pdf FILE.hvf`: the printed report of a project written as a PDF file without a
// display or a window, so a folder of projects becomes a folder of reports.

#include <QString>

#include <iosfwd>

namespace halvo_ui {

struct CPdfRequest {
    QString output;   // OUT.pdf
    QString project;  // FILE.hvf
    QString units;    // "si", "ip", or empty for the project's own
    QString months;   // a month list for ParseMonthSelection; empty for all
};

// Reads the project, simulates it (the project file is never written, no hourly output) and writes
// every report page to `request.output`: A4 portrait, or Letter where the locale measures in
// imperial units. Needs a Qt GUI application object (the offscreen platform will do). Returns the
// exit code of halvo-cli: 0 written; 1 the PDF cannot be written or a result is not finite; 2 a
// wrong --units or --months; 3 the project unreadable, the weather missing or refused, a wall or
// the project refused by the run. Each problem is one line "halvo: FILE: problem" on `err`. A
// failure leaves no file, or the old one as it was.
int WriteReportPdf(const CPdfRequest& request, std::ostream& err);

}  // namespace halvo_ui
