#pragma once
// The printed report drawn over any QPainter: the printer, the preview, a PDF, the shots program
// and the suites' images all go through DrawReportPage, so they show the same pages. The page
// texts come from the records of results/report.h; this only lays them out.

#include <QRectF>
#include <QString>

#include "results/report.h"

class QPainter;
class QPagedPaintDevice;

namespace halvo_ui {

// The report's logo: "Pictures/QLTLogo.svg" of the program's folder.
QString ReportLogoPath();

// Draws page `page` (1-based) of `report`: the footer, then the summary (page 1), the walls'
// collector and air handling data (page 2) or a monthly page (3 on). `printable` is the printable
// area in the painter's coordinates and `dpi` the device's resolution, which scales the fixed lengths of the
// layout (taken at 600 dpi) so every device lays the pages out alike. Without a logo file the
// footer leaves it out.
void DrawReportPage(QPainter& p, const CReport& report, int page, const QRectF& printable, double dpi);

// The pages `from`..`to` (1-based, clamped to the report; 0, 0 for all) on a printer or PDF
// writer, a new page between them. False when the device cannot be painted on.
bool PaintReport(QPagedPaintDevice& device, const CReport& report, int from = 0, int to = 0);

}  // namespace halvo_ui
