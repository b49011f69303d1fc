/*
 * Draws the report onto any Qt paint device: page 1 holds the summary panels, page 2 the wall
 * tables, and later pages a monthly table, two performance panels and a stacked bar graph, each
 * with a five-line footer. PaintReport opens one painter on a paged device, clamps the page range
 * and calls DrawReportPage for each page. DrawReportPage builds a CResources from the printable
 * size and the device dpi, moves the origin to the printable corner, and dispatches on the page
 * number. Layout lengths are either 600-dpi units scaled by CResources::s or fractions of the
 * page's width and height. All text goes through Text, which clips it to its cell.
 */
#include "ui/report/report_painter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "maker/file.h"

namespace halvo_ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Trimmed(const std::string& s) { return Q(s).trimmed(); }

// The drawing resources of one page, made when drawing begins and released after.
struct CResources {
    // Point sizes, so their device size follows the device's dpi through QFontMetricsF(font,
    // device).
    QFont value, heading, small, caption, title;
    QBrush box{QColor(230, 230, 230)};
    QBrush panel{Qt::white};
    QBrush black{Qt::black};
    QBrush hatch{Qt::black, Qt::DiagCrossPattern};
    QPen thin, thick;
    // At 300 dpi s is 0.5, so the 120-unit left margin used on each page becomes 60 device units.
    double s = 1.0;   // device units per unit of the layout's 600-dpi lengths
    // The printable width and height in device units; drawing is done after translating to the
    // printable corner, so (0,0)..(W,H) is the page.
    double W = 0.0, H = 0.0;

    CResources(const QRectF& printable, double dpi) {
        auto font = [](double points, bool bold) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(points);
            f.setBold(bold);
            return f;
        };
        value = font(10, false);
        heading = font(9.5, true);
        small = font(9, false);
        caption = font(8.5, true);
        title = font(14, true);
        s = dpi / 600.0;
        W = printable.width();
        H = printable.height();
        // The thin pen is at least one device unit wide, so it stays visible on low-dpi devices
        // where s is below 1.
        thin = QPen(Qt::black, std::max(1.0, s));
        thick = QPen(Qt::black, 5.0 * s);
    }
};

// Measured against the painter's device so heights match what drawText uses there.
double LineHeight(QPainter& p, const QFont& f) { return QFontMetricsF(f, p.device()).height(); }

// A text in its cell: transparent, clipped to the cell. A one-line text too wide for its cell
// keeps its start and loses its end, centred or not.
void Text(QPainter& p, const QFont& f, const QRectF& cell, int flags, const QString& text) {
    if (text.isEmpty()) return;
    // horizontalAdvance measures a single line, so wrapped and multi-line texts keep their own
    // alignment. A centred single line that overflows is drawn left-aligned, so the clip cuts only
    // its end.
    if ((flags & Qt::AlignHCenter) && !(flags & Qt::TextWordWrap) && !text.contains('\n') &&
        QFontMetricsF(f, p.device()).horizontalAdvance(text) > cell.width())
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    p.save();
    p.setFont(f);
    p.setPen(Qt::black);
    // IntersectClip keeps any outer clip, such as the graph's plot area, and the restore undoes
    // font, pen and clip.
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell, flags, text);
    p.restore();
}

void Box(QPainter& p, const QRectF& r, const QBrush& brush, const QPen& pen) {
    p.save();
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRect(r);
    p.restore();
}

// The bottom of the room the pages may fill: the footer takes the last five lines.
double ContentBottom(QPainter& p, const CResources& r) { return r.H - 5.0 * LineHeight(p, r.small); }

void DrawLogo(QPainter& p, const QRectF& frame) {
    // A missing file, an invalid SVG or a zero-height view box each leave the logo out without an
    // error.
    QFile file(ReportLogoPath());
    if (!file.open(QIODevice::ReadOnly)) return;
    QSvgRenderer svg(file.readAll());
    if (!svg.isValid()) return;
    const QRectF box = svg.viewBoxF();
    if (box.height() <= 0.0) return;
    // The width keeps the view box's proportions at the frame's height: a 200×50 box in a frame
    // 150 high gets a width of 600, with no limit from the frame's width.
    const double width = frame.height() * box.width() / box.height();
    svg.render(&p, QRectF(frame.left(), frame.top(), width, frame.height()));
}

void DrawFooter(QPainter& p, const CResources& r, const CReport& report, int page) {
    const double line = LineHeight(p, r.small);
    // The footer's left margin, a sixteenth of the page width.
    const double m = r.W / 16.0;
    const QRectF bottom(0, r.H - line, r.W, line);
    const QString label = Q(ReportPageLabel(page, report.pageCount));
    const QFontMetricsF fm(r.small, p.device());
    const double labelWidth = fm.horizontalAdvance(label);
    // The label is centred in the span from m to W rather than across the whole page: with W 4800,
    // m 300 and a label 200 wide, it starts at 2450.
    const QRectF labelRect(m + (r.W - m - labelWidth) / 2.0, bottom.top(), labelWidth, line);
    // Two scaled units of slack on each side, so the exact measured width does not clip the
    // label's last glyph.
    Text(p, r.small, labelRect.adjusted(-2 * r.s, 0, 2 * r.s, 0), Qt::AlignCenter, label);
    // The path takes the right half but never the page label's room: long paths lose their start.
    const double pathLeft = std::max(r.W / 2.0, labelRect.right() + 40.0 * r.s);
    const QRectF pathRect(pathLeft, bottom.top(), r.W - pathLeft, line);
    // ElideLeft keeps the end of the path, where the file name is.
    const QString path = fm.elidedText(Q(report.footer.path), Qt::ElideLeft, pathRect.width());
    Text(p, r.small, pathRect, Qt::AlignRight | Qt::AlignVCenter, path);
    // The date goes right on the second line from the bottom. The produced-by caption goes on the
    // fourth line, and the logo fills the lowest three lines on the left; with the label line this
    // is the five lines ContentBottom reserves.
    Text(p, r.small, QRectF(r.W / 2.0, r.H - 2 * line, r.W / 2.0, line), Qt::AlignRight | Qt::AlignVCenter,
         Q(report.footer.date));
    Text(p, r.caption, QRectF(m, r.H - 4 * line, r.W / 2.0 - m, line), Qt::AlignLeft | Qt::AlignVCenter,
         Q(report.footer.producedBy));
    DrawLogo(p, QRectF(m, r.H - 3 * line, r.W / 2.0 - m, 3 * line));
}

// ---- Page 1

// A panel of labels and values; returns its height. Labels from `labelLeft` over `labelWidth`,
// values from there to `right`.
double InfoRows(QPainter& p, const CResources& r, double top, double labelLeft, double labelWidth, double right,
                const std::vector<CReportField>& fields, double row, bool draw) {
    const double line = LineHeight(p, r.value);
    double y = top;
    for (const CReportField& f : fields) {
        // The number of lines is one more than the count of newlines in the value.
        const int lines = 1 + int(std::count(f.value.begin(), f.value.end(), '\n'));
        const double h = std::max(row, lines * line + row - line);
        if (draw) {
            Text(p, r.heading, QRectF(labelLeft, y, labelWidth, row), Qt::AlignLeft | Qt::AlignVCenter, Q(f.label));
            // The value cell starts (row - line) / 2 down, so its first line sits level with the
            // label, which is centred in the first row.
            Text(p, r.value, QRectF(labelLeft + labelWidth, y + (row - line) / 2.0, right - labelLeft - labelWidth,
                                    h - (row - line)),
                 Qt::AlignLeft | Qt::AlignTop, Q(f.value));
        }
        y += h;
    }
    return y - top;
}

void DrawSummary(QPainter& p, const CResources& r, const CReport& report) {
    const CReportSummary& s = report.summary;
    // L is the left margin and `in` the inner padding, both in scaled units; o is a 143rd of the
    // page height, and a row is three of them.
    const double L = 120.0 * r.s, in = 20.0 * r.s, o = r.H / 143.0;
    const double row = 3.0 * o;
    Text(p, r.title, QRectF(L, 0, r.W - L, 6 * o), Qt::AlignCenter, Q(s.title));
    double y = 6.0 * o;

    // Project information.
    const double mid = (r.W + L) / 2.0;
    const double labelWidth = 11.0 * (r.W - L) / 83.0;
    const double clientLabels = 160.0 * r.s, dealerLabels = mid + 30.0 * r.s;
    // With draw false, InfoRows only measures, so the placeholder x values do not matter. Both
    // panels get the height of the taller list, plus the heading row and a gap o.
    const double panelsHeight =
        row + std::max(InfoRows(p, r, 0, 0, labelWidth, 1, s.client, row, false),
                       InfoRows(p, r, 0, 0, labelWidth, 1, s.dealer, row, false)) + o;
    Box(p, QRectF(L, y, r.W - L, row + panelsHeight + in), r.box, r.thin);
    Text(p, r.heading, QRectF(L, y, r.W - L, row), Qt::AlignCenter, QStringLiteral("PROJECT INFORMATION"));
    const QRectF client(L + in, y + row, mid - L - 1.5 * in, panelsHeight);
    const QRectF dealer(mid + in / 2.0, y + row, r.W - mid - 1.5 * in, panelsHeight);
    Box(p, client, r.panel, r.thin);
    Box(p, dealer, r.panel, r.thin);
    Text(p, r.heading, QRectF(client.left(), client.top(), client.width(), row), Qt::AlignCenter,
         QStringLiteral("CLIENT"));
    Text(p, r.heading, QRectF(dealer.left(), dealer.top(), dealer.width(), row), Qt::AlignCenter,
         QStringLiteral("DEALER / SIMULATOR"));
    // Client labels start at a fixed 160 units from the page's left, and dealer labels at 30 units
    // past the middle.
    InfoRows(p, r, client.top() + row, clientLabels, labelWidth, client.right() - in / 2.0, s.client, row, true);
    InfoRows(p, r, dealer.top() + row, dealerLabels, labelWidth, dealer.right() - in / 2.0, s.dealer, row, true);
    y += row + panelsHeight + in + o;

    // Annual results.
    // The captions may take two lines ("Energy Savings (MMBTU)" in a narrow column).
    const double captionRow = 1.6 * row;
    // One caption band plus one row per annual row; with no rows the table holds just the
    // captions.
    const double tableHeight = captionRow + row * double(s.annualRows.size());
    Box(p, QRectF(L, y, r.W - L, row + tableHeight + in), r.box, r.thin);
    Text(p, r.heading, QRectF(L, y, r.W - L, row), Qt::AlignCenter, QStringLiteral("ANNUAL RESULTS"));
    const QRectF table(L + in, y + row, r.W - L - 2 * in, tableHeight);
    Box(p, table, r.panel, r.thin);
    // The fuel savings carry their fuel's name and unit: that column is the widest.
    const double shares[5] = {0.12, 0.17, 0.22, 0.29, 0.20};
    double x = table.left();
    for (int c = 0; c < 5; ++c) {
        const double column = table.width() * shares[c];
        Text(p, r.heading, QRectF(x + 2 * r.s, table.top(), column - 4 * r.s, captionRow),
             Qt::AlignCenter | Qt::TextWordWrap, Q(s.annualCaptions[c]));
        for (std::size_t w = 0; w < s.annualRows.size(); ++w)
            Text(p, r.value, QRectF(x, table.top() + captionRow + row * double(w), column, row), Qt::AlignCenter,
                 Q(s.annualRows[w][c]));
        x += column;
    }
    p.setPen(r.thin);
    // The rule under the captions is drawn after the texts, with the thin pen set here because
    // Text and Box restore the pen they change.
    p.drawLine(QPointF(table.left(), table.top() + captionRow), QPointF(table.right(), table.top() + captionRow));
    y += row + tableHeight + in + o;

    // Financial results.
    const double panelHeight = row * 5.0;
    Box(p, QRectF(L, y, r.W - L, row + panelHeight + in), r.box, r.thin);
    Text(p, r.heading, QRectF(L, y, r.W - L, row), Qt::AlignCenter, QStringLiteral("FINANCIAL RESULTS"));
    const QRectF costs(L + in, y + row, mid - L - 1.5 * in, panelHeight);
    const QRectF benefits(mid + in / 2.0, y + row, r.W - mid - 1.5 * in, panelHeight);
    const struct {
        QRectF frame;
        const char* title;
        const std::vector<CReportMoneyLine>* lines;
    } panels[] = {{costs, "COSTS", &s.costs}, {benefits, "BENEFITS/PAYBACK", &s.benefits}};
    const double currencyWidth = QFontMetricsF(r.value, p.device()).horizontalAdvance(QStringLiteral("$$")) ;
    for (const auto& panel : panels) {
        Box(p, panel.frame, r.panel, r.thin);
        Text(p, r.heading, QRectF(panel.frame.left(), panel.frame.top(), panel.frame.width(), row), Qt::AlignCenter,
             QString::fromLatin1(panel.title));
        const double left = panel.frame.left() + in, right = panel.frame.right() - in;
        // Values are right-aligned in the last 17% of the panel so their figures line up, the
        // currency sign sits in a "$$"-wide slot just before them, and the label takes the rest.
        const double valueWidth = panel.frame.width() * 0.17;
        double ly = panel.frame.top() + row;
        for (const CReportMoneyLine& l : *panel.lines) {
            Text(p, r.heading, QRectF(left, ly, right - left - valueWidth - currencyWidth, row),
                 Qt::AlignLeft | Qt::AlignVCenter, Q(l.label));
            Text(p, r.value, QRectF(right - valueWidth - currencyWidth, ly, currencyWidth, row),
                 Qt::AlignLeft | Qt::AlignVCenter, Q(l.currency));
            Text(p, r.value, QRectF(right - valueWidth, ly, valueWidth, row), Qt::AlignRight | Qt::AlignVCenter,
                 Q(l.value));
            ly += row;
        }
    }
}

// ---- Page 2

void DrawWallTables(QPainter& p, const CResources& r, const CReport& report) {
    const double L = 120.0 * r.s;
    const double titleLine = LineHeight(p, r.title);
    Text(p, r.title, QRectF(L, 0, r.W - L, 1.5 * titleLine), Qt::AlignCenter, Q(report.wallTablesTitle));
    double y = 1.5 * titleLine;
    p.setPen(r.thick);
    p.drawLine(QPointF(L, y), QPointF(r.W, y));

    const double headingLine = LineHeight(p, r.heading);
    const double captionLine = LineHeight(p, r.caption);
    const double smallLine = LineHeight(p, r.small);
    // Every table uses the first table's row count for its spacing; a count of zero is taken as
    // one, so the division below always has a divisor of at least one.
    const int walls = report.wallTables[0].rows.empty() ? 1 : int(report.wallTables[0].rows.size());
    // Rows loosen to the room there is, between a tight and a comfortable spacing.
    const double fixed = 1.3 * headingLine + 3.0 * captionLine + 0.2 * captionLine;
    // The room for each table runs from below the rule and its half-line gap down to the footer.
    // `fixed` is a table's heading and caption band. With smallLine 40, room 900, fixed 200 and 10
    // walls, the row height is 70, clamped to 64.
    const double room = (ContentBottom(p, r) - y - 0.5 * titleLine) / kReportWallTables;
    const double rowHeight = std::clamp((room - fixed) / walls, 1.0 * smallLine, 1.6 * smallLine);
    y += 0.5 * titleLine;
    for (const CReportTable& t : report.wallTables) {
        Text(p, r.heading, QRectF(L, y, r.W - L, 1.3 * headingLine), Qt::AlignLeft | Qt::AlignVCenter, Q(t.title));
        y += 1.3 * headingLine;
        const int columns = int(t.captions.size());
        // Columns come from the captions and share the width equally; a row with fewer cells
        // leaves the rest empty (see the skip below).
        const double width = (r.W - L) / columns;
        // Three caption lines plus a fifth of a line of slack, with captions aligned to the band's
        // bottom.
        const double captionHeight = 3.0 * captionLine + 0.2 * captionLine;
        const QRectF frame(L, y, r.W - L, captionHeight + rowHeight * double(t.rows.size()));
        Box(p, frame, r.panel, r.thin);
        p.setPen(r.thin);
        p.drawLine(QPointF(L, y + captionHeight), QPointF(r.W, y + captionHeight));
        for (int c = 0; c < columns; ++c) {
            const double x = L + c * width;
            if (c > 0) p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
            Text(p, r.caption, QRectF(x + 2 * r.s, y, width - 4 * r.s, captionHeight),
                 Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, Q(t.captions[c]));
            for (std::size_t w = 0; w < t.rows.size(); ++w) {
                if (c >= int(t.rows[w].size())) continue;
                // Padded texts centre on their trimmed form.
                Text(p, r.small, QRectF(x, y + captionHeight + rowHeight * double(w), width, rowHeight),
                     Qt::AlignCenter, Trimmed(t.rows[w][c]));
            }
        }
        // The next table's heading starts right at the bottom of this frame.
        y = frame.bottom();
    }
}

// ---- Pages 3 on

void DrawGraph(QPainter& p, const CResources& r, const CReportGraph& g, const QRectF& area) {
    const double headingLine = LineHeight(p, r.heading);
    Text(p, r.heading, QRectF(area.left(), area.top(), area.width(), 1.5 * headingLine), Qt::AlignCenter,
         Q(g.title));
    const double smallLine = LineHeight(p, r.small);
    const QFontMetricsF fm(r.small, p.device());
    double labelWidth = 0.0;
    for (const std::string& l : g.gridLabels) labelWidth = std::max(labelWidth, fm.horizontalAdvance(Q(l)));
    // The plot starts 40 units past the widest grid label and ends 40 units before the right edge;
    // it leaves 3.5 small lines below for the month names and the legend.
    const QRectF plot(area.left() + labelWidth + 40.0 * r.s, area.top() + 2.0 * headingLine,
                      area.width() - labelWidth - 80.0 * r.s, area.height() - 2.0 * headingLine - 3.5 * smallLine);
    // An area too small for a plot leaves only the graph's title.
    if (plot.height() <= 0.0 || plot.width() <= 0.0) return;
    // A non-positive axisTop is taken as 1, so the scale never divides by zero. With a plot 1000
    // high and axisTop 50, a value of 12.5 stands 250 high.
    const double top = g.data.axisTop > 0.0 ? g.data.axisTop : 1.0;
    const double perUnit = plot.height() / top;

    p.save();
    p.setPen(r.thin);
    // Grid labels are read at each grid value's index, so there must be at least as many labels as
    // values.
    for (std::size_t i = 0; i < g.data.gridValues.size(); ++i) {
        const double y = plot.bottom() - g.data.gridValues[i] * perUnit;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        Text(p, r.small, QRectF(area.left(), y - smallLine / 2.0, labelWidth + 20.0 * r.s, smallLine),
             Qt::AlignRight | Qt::AlignVCenter, Q(g.gridLabels[i]));
    }
    // Twelve equal slots; each bar takes the middle 60% of its slot.
    const double slot = plot.width() / kMonths;
    static const char* const kShort[kMonths] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < kMonths; ++m) {
        Text(p, r.small, QRectF(plot.left() + m * slot, plot.bottom() + 10.0 * r.s, slot, smallLine), Qt::AlignCenter,
             QString::fromLatin1(kShort[m]));
        // A month that is not drawn keeps its name but shows no bar.
        if (!g.data.drawn[m]) continue;
        p.save();
        // Clipping to the plot cuts off any stack that rises past axisTop.
        p.setClipRect(plot, Qt::IntersectClip);
        p.setPen(r.thin);
        double base = plot.bottom();
        const struct {
            double value;
            const QBrush* brush;
        } parts[] = {{g.data.solarCollected[m], &r.black}, {g.data.destrat[m], &r.hatch}, {g.data.insulation[m], &r.box}};
        for (const auto& part : parts) {
            // The negated test also skips zero and NaN.
            if (!(part.value > 0.0)) continue;  // a negative part draws nothing
            const double h = part.value * perUnit;
            p.setBrush(*part.brush);
            p.drawRect(QRectF(plot.left() + m * slot + slot * 0.2, base - h, slot * 0.6, h));
            base -= h;
        }
        p.restore();
    }
    // The axes are drawn after the bars so the thick lines lie over the bars' edges.
    p.setPen(r.thick);
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    p.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));

    // The legend, under the month names.
    const double box = smallLine * 0.8;
    // The legend row sits a line and a half below the month names' row. Its three entries use the
    // bars' brushes in stack order, matching legend[0..2].
    const double legendY = plot.bottom() + 10.0 * r.s + 1.5 * smallLine;
    const QBrush* brushes[3] = {&r.black, &r.hatch, &r.box};
    const double entry = plot.width() / 3.0;
    for (int i = 0; i < 3; ++i) {
        const double x = plot.left() + i * entry;
        p.setPen(r.thin);
        p.setBrush(*brushes[i]);
        p.drawRect(QRectF(x, legendY + (smallLine - box) / 2.0, box, box));
        Text(p, r.small, QRectF(x + box * 1.5, legendY, entry - box * 1.5, smallLine),
             Qt::AlignLeft | Qt::AlignVCenter, Q(g.data.legend[i]));
    }
    p.restore();
}

void DrawMonthly(QPainter& p, const CResources& r, const CReportMonthlyPage& page) {
    const double L = 120.0 * r.s, in = 20.0 * r.s;
    const double titleLine = LineHeight(p, r.title);
    Text(p, r.title, QRectF(L, 0, r.W - L, 1.5 * titleLine), Qt::AlignCenter, Q(page.title));
    double y = 1.7 * titleLine;

    // The table: the month names take a wider column, the eight values share the rest.
    const double captionLine = LineHeight(p, r.caption);
    const double smallLine = LineHeight(p, r.small);
    // The caption band holds 4.3 caption lines; the frame holds twelve month rows plus one more
    // row, set off by its own rule below.
    const double captionHeight = 4.3 * captionLine;
    const double rowHeight = 1.3 * smallLine;
    const double monthWidth = (r.W - L) * 0.12;
    // The month column takes 12% of the width, and the rest is split equally among the
    // kReportMonthColumns value columns.
    const double width = (r.W - L - monthWidth) / kReportMonthColumns;
    auto columnLeft = [&](int c) { return c == 0 ? L : L + monthWidth + (c - 1) * width; };
    auto columnWidth = [&](int c) { return c == 0 ? monthWidth : width; };
    const QRectF frame(L, y, r.W - L, captionHeight + rowHeight * (kMonths + 1));
    Box(p, frame, r.panel, r.thin);
    p.setPen(r.thin);
    p.drawLine(QPointF(L, y + captionHeight), QPointF(r.W, y + captionHeight));
    p.drawLine(QPointF(L, y + captionHeight + rowHeight * kMonths), QPointF(r.W, y + captionHeight + rowHeight * kMonths));
    // c runs through kReportMonthColumns inclusive, the month column plus the value columns, so
    // captions and each row need that many plus one entries; rows needs kMonths + 1.
    for (int c = 0; c <= kReportMonthColumns; ++c) {
        const double x = columnLeft(c);
        if (c > 0) p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        Text(p, r.caption, QRectF(x + 4 * r.s, y, columnWidth(c) - 8 * r.s, captionHeight),
             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, Q(page.captions[c]));
        for (int m = 0; m <= kMonths; ++m) {
            // Each cell is inset 12 units on both sides inside its column.
            const QRectF cell(x + 12 * r.s, y + captionHeight + rowHeight * m, columnWidth(c) - 24 * r.s, rowHeight);
            // Month names are drawn as given at the left; values are centred on their trimmed
            // form.
            if (c == 0)
                Text(p, r.small, cell, Qt::AlignLeft | Qt::AlignVCenter, Q(page.rows[m][c]));
            else
                Text(p, r.small, cell, Qt::AlignCenter, Trimmed(page.rows[m][c]));
        }
    }
    y = frame.bottom() + 2.0 * in;

    // Annual system performance.
    const double headingLine = LineHeight(p, r.heading);
    const double row = 1.5 * smallLine;
    // The heading band, a caption row and two value lines, then `in` of padding at the bottom.
    const double boxHeight = 1.5 * headingLine + 3.0 * row + in;
    Box(p, QRectF(L, y, r.W - L, boxHeight), r.box, r.thin);
    Text(p, r.heading, QRectF(L, y, r.W - L, 1.5 * headingLine), Qt::AlignCenter, Q(page.performanceTitle));
    const double mid = (r.W + L) / 2.0;
    const struct {
        QRectF frame;
        const std::array<std::string, 3>* captions;
        const std::array<CReportPanelLine, 2>* lines;
    } panels[] = {{QRectF(L + in, y + 1.5 * headingLine, mid - L - 1.5 * in, 3.0 * row), &page.performanceCaptions,
                   &page.performance},
                  {QRectF(mid + in / 2.0, y + 1.5 * headingLine, r.W - mid - 1.5 * in, 3.0 * row), &page.loadCaptions,
                   &page.load}};
    for (const auto& panel : panels) {
        Box(p, panel.frame, r.panel, r.thin);
        const double valueWidth = panel.frame.width() * 0.16;
        // Two value columns of 16% each follow the caption column. With x0 inset by in / 2, the
        // same in / 2 is left free at the panel's right.
        const double captionWidth = panel.frame.width() - 2.0 * valueWidth - in;
        const double x0 = panel.frame.left() + in / 2.0;
        const auto& c = *panel.captions;
        Text(p, r.caption, QRectF(x0, panel.frame.top(), captionWidth, row), Qt::AlignLeft | Qt::AlignVCenter, Q(c[0]));
        Text(p, r.caption, QRectF(x0 + captionWidth, panel.frame.top(), valueWidth, row), Qt::AlignCenter, Q(c[1]));
        Text(p, r.caption, QRectF(x0 + captionWidth + valueWidth, panel.frame.top(), valueWidth, row), Qt::AlignCenter,
             Q(c[2]));
        for (int i = 0; i < 2; ++i) {
            const CReportPanelLine& l = (*panel.lines)[i];
            const double ly = panel.frame.top() + row * (i + 1);
            Text(p, r.small, QRectF(x0, ly, captionWidth, row), Qt::AlignLeft | Qt::AlignVCenter, Q(l.caption));
            Text(p, r.small, QRectF(x0 + captionWidth, ly, valueWidth, row), Qt::AlignCenter, Trimmed(l.first));
            Text(p, r.small, QRectF(x0 + captionWidth + valueWidth, ly, valueWidth, row), Qt::AlignCenter,
                 Trimmed(l.second));
        }
    }
    y += boxHeight + 2.0 * in;

    // The graph gets whatever is left down to the footer's room; when too little is left,
    // DrawGraph draws only its title.
    DrawGraph(p, r, page.graph, QRectF(L, y, r.W - L, ContentBottom(p, r) - y));
}

}  // namespace

QString ReportLogoPath() {
    std::string folder, path;
    // The picture path is joined to the program's folder and passed through FILE_HostPath. Any
    // failure gives an empty path, and DrawLogo then fails to open it and leaves the logo out.
    if (!FILE_GetModulePathName(folder) || !FILE_PathFile(path, folder, "Pictures\\QLTLogo.svg")) return {};
    return QString::fromStdString(FILE_HostPath(path));
}

void DrawReportPage(QPainter& p, const CReport& report, int page, const QRectF& printable, double dpi) {
    // A page outside 1..pageCount draws nothing, not even a footer.
    if (page < 1 || page > report.pageCount) return;
    // A non-positive dpi is taken as 600, which makes the scale s exactly 1.
    const CResources resources(printable, dpi > 0.0 ? dpi : 600.0);
    p.save();
    // All the drawing helpers work from the printable corner; the final restore undoes this
    // translation.
    p.translate(printable.topLeft());
    p.setBackgroundMode(Qt::TransparentMode);
    DrawFooter(p, resources, report, page);
    if (page == 1)
        DrawSummary(p, resources, report);
    else if (page == 2)
        DrawWallTables(p, resources, report);
    else if (const CReportMonthlyPage* monthly = ReportMonthlyPage(report, page))
        DrawMonthly(p, resources, *monthly);
    p.restore();
}

bool PaintReport(QPagedPaintDevice& device, const CReport& report, int from, int to) {
    // Both bounds at zero or below mean every page, which matches the printer's fromPage and
    // toPage after the print dialog: 0 and 0 print pages 1..pageCount.
    if (from <= 0 && to <= 0) {
        from = 1;
        to = report.pageCount;
    }
    // From 0 to 3 becomes 1 to min(3, pageCount). A range that ends before it starts draws no page
    // but still begins and ends the painter.
    from = std::max(from, 1);
    to = std::min(to, report.pageCount);
    QPainter p;
    if (!p.begin(&device)) return false;
    // The device's full paint area in device pixels serves as the printable rectangle.
    const QRectF printable(0, 0, device.width(), device.height());
    for (int page = from; page <= to; ++page) {
        // begin() has already opened the first page, so a new page is started only before each
        // page after it.
        if (page > from) device.newPage();
        DrawReportPage(p, report, page, printable, device.logicalDpiY());
    }
    // The result of end() is returned, so a failure when the painter ends is reported as false.
    return p.end();
}

}  // namespace halvo_ui
