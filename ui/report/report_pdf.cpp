/*
 * Turns a PDF request into an exit code. It checks the unit and month options, reads the project,
 * simulates it with run messages going to `err`, builds the report, and paints every page into an
 * in-memory PDF before writing the file in one step. Options are checked first, so a usage error
 * costs no read or run. The output file is touched only after the whole PDF exists. Fail formats
 * the one-line messages and passes the code through, and LocalPaper picks the paper from the
 * locale.
 */
#include "ui/report/report_pdf.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/control/control.h"
#include "engine/sim/simulate.h"
#include "maker/cli_messenger.h"
#include "maker/file.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "project/project_file.h"
#include "results/report.h"
#include "ui/report/report_painter.h"

namespace halvo_ui {

namespace {

// The codes WriteReportPdf returns, in the order the header lists them.
constexpr int kWritten = 0, kFailed = 1, kUsage = 2, kUnreadable = 3;

// Returns `code` so callers can fail in one statement; for option errors the option name, such as
// "--units", takes the file's place in the line.
int Fail(std::ostream& err, int code, const std::string& file, const std::string& problem) {
    err << "halvo: " << file << ": " << problem << '\n';
    return code;
}

// Only the metric measurement system gets A4; the imperial US and UK systems both get Letter.
QPageSize LocalPaper() {
    const QLocale::MeasurementSystem m = QLocale().measurementSystem();
    return m == QLocale::MetricSystem ? QPageSize(QPageSize::A4) : QPageSize(QPageSize::Letter);
}

}  // namespace

int WriteReportPdf(const CPdfRequest& request, std::ostream& err) {
    const std::string file = request.project.toStdString();
    const std::string output = request.output.toStdString();
    if (!request.units.isEmpty() && request.units != "si" && request.units != "ip")
        return Fail(err, kUsage, "--units", "expected si or ip, not " + request.units.toStdString());
    CMonthSelection months;
    std::string badMonths;
    if (!request.months.isEmpty() && !ParseMonthSelection(request.months.toStdString(), months, &badMonths))
        return Fail(err, kUsage, "--months", badMonths);

    auto doc = std::make_unique<CHalvo98Doc>();
    CScriptedMessenger quiet;
    std::string problem;
    // Messages of the read go to a local messenger, not to `err`; only the `problem` text is
    // printed.
    if (ReadProject(*doc, file, quiet, &problem) != kReadOk) return Fail(err, kUnreadable, file, problem);
    doc->pathName = file;

    CCliMessenger messenger(err, "halvo");
    messenger.file = file;
    CControlOptions control;
    control.NoHourlyOutput = true;
    const ESimulateResult r = SimulateProject(*doc, messenger, nullptr, &control);
    // The run has already written its own message through `messenger`, so these returns add no
    // line; a bad result maps to 1, any other unfinished run to 3.
    if (r == kSimulateBadResult) return kFailed;
    if (r != kSimulateDone) return kUnreadable;

    std::optional<EUnitSystem> units;
    if (request.units == "si") units = EUnitSystem::SI;
    if (request.units == "ip") units = EUnitSystem::IP;
    // An empty `units` stays unset, so the report keeps the project's own units; the date text is
    // taken from the current time.
    const CReport report = BuildReport(*doc, months, ReportDateText(std::time(nullptr)), units);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is gone before the buffer's bytes are read
        // below.
        QPdfWriter pdf(&buffer);
        // 600 dpi is the resolution the layout's fixed lengths are taken at, so DrawReportPage
        // scales them by exactly one here.
        pdf.setResolution(600);
        pdf.setTitle(QStringLiteral("HALVO ENERGY SAVINGS ANALYSIS"));
        pdf.setCreator(QStringLiteral("Halvo"));
        pdf.setPageLayout(QPageLayout(LocalPaper(), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        if (!PaintReport(pdf, report)) return Fail(err, kFailed, output, "the report could not be drawn");
    }
    const QByteArray& bytes = buffer.data();
    std::string why;
    // A nonzero result means the file was not replaced; `why` carries the reason into the error
    // line.
    if (FILE_ReplaceContents(output, reinterpret_cast<const unsigned char*>(bytes.constData()),
                             std::size_t(bytes.size()), why) != 0)
        return Fail(err, kFailed, output, why);
    return kWritten;
}

}  // namespace halvo_ui
