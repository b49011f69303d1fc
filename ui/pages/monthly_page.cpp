/*
 * Shows a project's monthly results: a table of month rows by results columns, an annual row and
 * grouped bottom lines, plus a stacked bar graph of monthly savings in a modal dialog. Refresh
 * recomputes the page from the document and keeps the document; the month boxes, the wall selector
 * and the graph dialog then change m_selection or m_selectedRow and recompute only what depends on
 * them. ShowEnabled turns the selection and the out-of-date state into checked boxes and greyed
 * cells, ShowAnnual writes the annual and bottom figures, and DrawSavingsGraph paints the graph.
 */
#include "ui/pages/monthly_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "results/pages.h"

namespace halvo_ui {

namespace {

// Object names of the January row's cells, in column order, as "id<n>"; the other months' cells
// are named "cell_<month>_<column>", both counted from 1.
constexpr int kJanuaryIds[kResultsColumnCount] = {1446, 1299, 1497, 1500, 1499,
                                                  1301, 1303, 1305, 1309};
constexpr const char* kMonthLetters[kMonths] = {"J", "F", "M", "A", "M", "J",
                                                "J", "A", "S", "O", "N", "D"};
// Pixel sizes shared by the graph and its dialog: the gap between bars, which also spaces the
// month buttons, and the room left of the bars for axis labels, which also precedes the first
// button.
constexpr int kBarGap = 4;
constexpr int kAxisWidth = 56;
constexpr int kGraphTitleHeight = 18;
constexpr int kGraphLegendHeight = 18;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A figure cell: right-aligned in a sunken panel at least 60 pixels wide.
QLabel* Cell(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(60);
    return l;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(false);
    return l;
}

// A column caption: wraps between its words where the column is narrower than the caption, so nine
// columns fit a 1024-pixel screen without cutting a caption.
QLabel* ColumnCaption(int column, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("caption_%1").arg(column + 1));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    l->setWordWrap(true);
    return l;
}

// The line shown above figures that are out of date.
QLabel* Notice(QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(kResultsOutOfDateText), parent);
    l->setObjectName("outOfDate");
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    // Hidden until a caller shows it: the page through Refresh, the graph dialog when its graph is
    // out of date.
    l->hide();
    return l;
}

// The unit on a line of its own, so nine columns fit the window.
QString Stacked(const std::string& caption) {
    // Only the last " (" is split, and only past the first character: "Savings (X)" becomes
    // "Savings" over "(X)", while a caption without " (" or starting with one stays as it is.
    QString s = Text(caption);
    const int unit = s.lastIndexOf(" (");
    if (unit > 0) s[unit] = '\n';
    return s;
}

}  // namespace

// Paints into `plot` only, clipped to it and with the painter's state restored at the end.
void DrawSavingsGraph(QPainter& p, const QRect& plot, const CSavingsGraph& graph) {
    p.save();
    p.setClipRect(plot);
    p.fillRect(plot, Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    // The title names the row and the unit; the legend under the bars names the colours.
    const QRect title(plot.left(), plot.top() + 2, plot.width(), kGraphTitleHeight - 2);
    QFont bold = f;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(title, Qt::AlignCenter, Text(graph.title));
    p.setFont(f);
    // The bar area leaves 56 pixels for the axis labels, the title band plus 12 on top, 6 on the
    // right and the legend band plus 10 below: a 480 by 260 plot gives bars 418 wide and 202 high.
    const QRect bars = plot.adjusted(kAxisWidth, kGraphTitleHeight + 12, -6, -10 - kGraphLegendHeight);
    // A zero or negative axis top falls back to 1 so the scale stays positive; with a top of 50
    // and bars 202 high, one unit is 4.04 pixels.
    const double top = graph.axisTop > 0.0 ? graph.axisTop : 1.0;
    const double scale = bars.height() / top;
    // Out of date, the three parts stay apart in three greys.
    const bool grey = graph.outOfDate;
    const QColor colours[3] = {grey ? QColor(0x70, 0x70, 0x70) : QColor(Qt::red),
                               grey ? QColor(0xa0, 0xa0, 0xa0) : QColor(Qt::green),
                               grey ? QColor(0xc8, 0xc8, 0xc8) : QColor(Qt::blue)};
    // Grid lines at the round values of the axis, each labelled on its line.
    for (std::size_t i = 0; i < graph.gridValues.size() && i < graph.gridLabels.size(); ++i) {
        // Values count up from the row below the bar area and are rounded: at 4.04 pixels per
        // unit, 25 lands 101 pixels above it.
        const int y = bars.bottom() + 1 - int(graph.gridValues[i] * scale + 0.5);
        p.setPen(QColor(0xc0, 0xc0, 0xc0));
        p.drawLine(bars.left(), y, bars.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(plot.left() + 2, y - 8, kAxisWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   Text(graph.gridLabels[i]));
    }
    p.drawLine(bars.left(), bars.top(), bars.left(), bars.bottom());
    // Twelve equal bars, each with its gap: 418 pixels give (418 - 48) / 12 = 30 per bar, never
    // less than 1 pixel.
    const int width = std::max(1, (bars.width() - kMonths * kBarGap) / kMonths);
    for (int m = 0; m < kMonths; ++m) {
        // A month switched off in the dialog leaves its slot empty; the other bars keep their
        // places.
        if (!graph.drawn[m]) continue;
        const int x = bars.left() + kBarGap / 2 + m * (width + kBarGap);
        // The parts stack upward in colour order; base keeps the exact height, so rounding happens
        // per rectangle and never adds up over the stack.
        double base = bars.bottom() + 1;
        const double parts[] = {graph.solarCollected[m], graph.destrat[m], graph.insulation[m]};
        p.save();
        // A bar taller than the axis top is cut at the bar area instead of running over the title.
        p.setClipRect(QRect(bars.left(), bars.top(), bars.width(), bars.height() + 1));
        for (int i = 0; i < 3; ++i) {
            // Zero and NaN parts are skipped too, since neither compares greater than zero.
            if (!(parts[i] > 0.0)) continue;  // a negative part draws nothing
            const double h = parts[i] * scale;
            const int y0 = int(base - h + 0.5);
            p.fillRect(QRect(x, y0, width, int(base + 0.5) - y0), colours[i]);
            base -= h;
        }
        p.restore();
    }
    // The legend: a box of each colour and the series' name.
    const int legendTop = plot.bottom() - kGraphLegendHeight + 2;
    const int entry = bars.width() / 3;
    for (int i = 0; i < 3; ++i) {
        const int x = bars.left() + i * entry;
        p.fillRect(QRect(x, legendTop + 3, 10, 10), colours[i]);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 14, legendTop, entry - 16, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   Text(graph.legend[i]));
    }
    p.restore();
}

CSavingsPlot::CSavingsPlot(const CSavingsGraph& graph, QWidget* parent)
    : QWidget(parent), m_graph(graph) {
    setObjectName("id1531");
    setMinimumSize(480, 260);
}

void CSavingsPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawSavingsGraph(p, rect(), m_graph);
}

CSavingsGraphDialog::CSavingsGraphDialog(const CSavingsGraph& graph, QWidget* parent)
    : QDialog(parent), m_graph(graph) {
    setObjectName("graphics");
    setWindowTitle("Graphics");
    m_plot = new CSavingsPlot(m_graph, this);
    auto* months = new QHBoxLayout;
    // The row starts after the same axis room as the bar area, with the bars' gap between buttons.
    months->setSpacing(kBarGap);
    months->addSpacing(kAxisWidth);
    for (int m = 0; m < kMonths; ++m) {
        auto* b = new QPushButton(kMonthLetters[m], this);
        b->setObjectName(QStringLiteral("month_%1").arg(m + 1));
        b->setCheckable(true);
        // Each button starts in the state the graph was built with; toggling it switches that
        // month's bar and repaints the plot.
        b->setChecked(m_graph.drawn[m]);
        b->setMinimumWidth(24);
        // A pressed month must read as pressed at a glance, whatever the style.
        b->setStyleSheet(
            "QPushButton:checked { background-color: #8fb0d8; border: 1px solid #30507a; }");
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QPushButton::toggled, this, [this, m](bool down) {
            m_graph.drawn[m] = down;
            m_plot->update();
        });
        months->addWidget(b);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // Notice makes the line hidden, so it is shown here, and only for an out-of-date graph.
    if (m_graph.outOfDate) {
        QLabel* notice = Notice(this);
        notice->show();
        layout->addWidget(notice);
    }
    layout->addWidget(m_plot, 1);
    layout->addLayout(months);
    layout->addWidget(buttons);
}

CMonthlyResultsPage::CMonthlyResultsPage(QWidget* parent) : QWidget(parent) {
    m_selector = new QComboBox(this);
    m_selector->setObjectName("wallSelector");
    m_graphButton = new QPushButton("Graph...", this);
    m_graphButton->setObjectName("graphButton");
    m_notice = Notice(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_selector);
    top->addSpacing(12);
    top->addWidget(m_notice);
    top->addStretch(1);
    top->addWidget(m_graphButton);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Column 0 holds the month boxes and row labels; results columns start at 1 and stretch alike.
    // Row 0 is the captions, rows 1 to 12 the months and the next row the annual figures.
    for (int c = 0; c < kResultsColumnCount; ++c) {
        m_captions[c] = ColumnCaption(c, this);
        grid->addWidget(m_captions[c], 0, c + 1);
        grid->setColumnStretch(c + 1, 1);
    }
    for (int m = 0; m < kMonths; ++m) {
        m_months[m] = new QCheckBox(MonthName(m), this);
        m_months[m]->setObjectName(QStringLiteral("month_%1").arg(m + 1));
        m_months[m]->setChecked(true);
        grid->addWidget(m_months[m], m + 1, 0);
        for (int c = 0; c < kResultsColumnCount; ++c) {
            const QString name = m == 0 ? QStringLiteral("id%1").arg(kJanuaryIds[c])
                                        : QStringLiteral("cell_%1_%2").arg(m + 1).arg(c + 1);
            m_cells[m][c] = Cell(name, this);
            grid->addWidget(m_cells[m][c], m + 1, c + 1);
        }
        // clicked, unlike toggled, fires only for the user, so the setChecked in ShowEnabled never
        // toggles a month again.
        connect(m_months[m], &QCheckBox::clicked, this, [this, m] { ToggleMonth(m); });
    }
    grid->addWidget(new QLabel("Annual Total/Avg.", this), kMonths + 1, 0);
    for (int c = 0; c < kResultsColumnCount; ++c) {
        m_annual[c] = Cell(QStringLiteral("annual_%1").arg(c + 1), this);
        grid->addWidget(m_annual[c], kMonths + 1, c + 1);
    }

    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(6);
    int row = 0;
    for (int i = 0; i < kBottomLines; ++i) {
        if (i == 0 || i == 2) {
            m_firstColumnCaptions[i / 2] = Caption(QString(), this);
            bottom->addWidget(m_firstColumnCaptions[i / 2], row, 1);
            bottom->addWidget(Caption("Total", this), row, 2);
            ++row;
        }
        m_bottomCaptions[i] = new QLabel(this);
        m_bottomFirst[i] = Cell(QStringLiteral("bottom_%1_first").arg(i + 1), this);
        m_bottomTotal[i] = Cell(QStringLiteral("bottom_%1_total").arg(i + 1), this);
        bottom->addWidget(m_bottomCaptions[i], row, 0);
        bottom->addWidget(m_bottomFirst[i], row, 1);
        bottom->addWidget(m_bottomTotal[i], row, 2);
        ++row;
    }
    bottom->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    layout->addStretch(1);

    // activated fires only on a user's choice, not when Refresh clears and refills the list, so
    // the refill cannot loop; before the first Refresh only the row is stored.
    connect(m_selector, &QComboBox::activated, this, [this](int index) {
        m_selectedRow = index;
        if (m_doc) Refresh(*m_doc);
    });
    connect(m_graphButton, &QPushButton::clicked, this, &CMonthlyResultsPage::ShowSavingsGraph);
}

void CMonthlyResultsPage::Refresh(CHalvo98Doc& doc) {
    // The document is kept for the later month, row and graph actions; m_ran turns true at the
    // first nonzero resultsValid and stays so until Reset.
    m_doc = &doc;
    if (doc.resultsValid != 0) m_ran = true;
    const CMonthlyPage page = RefreshMonthlyResults(doc, m_selectedRow, m_selection, Shown(doc));
    m_selector->clear();
    for (const std::string& entry : page.selector) m_selector->addItem(Text(entry));
    m_selector->setCurrentIndex(page.row);
    for (int c = 0; c < kResultsColumnCount; ++c) m_captions[c]->setText(Stacked(page.captions[c]));
    // Empty rows before the project's first run; its figures, current or out of date, after it.
    for (int m = 0; m < kMonths; ++m)
        for (int c = 0; c < kResultsColumnCount; ++c)
            m_cells[m][c]->setText(Text(page.months[m].text[c]));
    // Set before ShowEnabled, which greys every figure while it is true.
    m_outOfDate = page.outOfDate;
    m_notice->setVisible(m_outOfDate);
    ShowEnabled();
    ShowAnnual(page.annual);
}

void CMonthlyResultsPage::Reset() {
    // Back to a page never refreshed: first row, default selection, no run seen, notice hidden and
    // month cells empty.
    m_selectedRow = 0;
    m_selection = CMonthSelection{};
    m_ran = false;
    m_outOfDate = false;
    m_notice->hide();
    for (auto& row : m_cells)
        for (QLabel* cell : row) cell->clear();
    ShowEnabled();
}

void CMonthlyResultsPage::ShowEnabled() {
    // Unselected months are greyed; out of date, every figure is.
    for (int m = 0; m < kMonths; ++m) {
        m_months[m]->setChecked(m_selection.selected[m]);
        // A month cell is enabled only when its month is selected and the figures are current; the
        // annual and bottom cells depend on currency alone.
        for (QLabel* cell : m_cells[m]) cell->setEnabled(m_selection.selected[m] && !m_outOfDate);
    }
    for (QLabel* cell : m_annual) cell->setEnabled(!m_outOfDate);
    for (auto* cells : {&m_bottomFirst, &m_bottomTotal})
        for (QLabel* cell : *cells) cell->setEnabled(!m_outOfDate);
}

void CMonthlyResultsPage::ShowAnnual(const CAnnualResults& annual) {
    for (int c = 0; c < kResultsColumnCount; ++c) m_annual[c]->setText(Text(annual.annual.text[c]));
    for (int i = 0; i < kBottomLines; ++i) {
        const CBottomLine& b = annual.bottom[i];
        m_bottomCaptions[i]->setText(Text(b.caption));
        m_bottomFirst[i]->setText(Text(b.firstText));
        m_bottomTotal[i]->setText(Text(b.totalText));
        if (i == 0 || i == 2) m_firstColumnCaptions[i / 2]->setText(Text(b.firstColumnCaption));
    }
}

void CMonthlyResultsPage::ToggleMonth(int month) {
    // Only the greying and the annual and bottom figures change; the month cells keep their texts.
    // Without a document only the greying follows.
    m_selection.Toggle(month);
    ShowEnabled();
    if (m_doc) ShowAnnual(UpdateAnnualResults(*m_doc, m_selectedRow, m_selection));
}

void CMonthlyResultsPage::ShowSavingsGraph() {
    if (!m_doc) return;
    CSavingsGraphDialog dialog(BuildSavingsGraph(*m_doc, m_selectedRow, m_selection, Shown(*m_doc)),
                               this);
    dialog.exec();
    // The months left pressed in the dialog, however it closed, become the page's selection, so
    // the table and annual figures follow the graph.
    m_selection.selected = dialog.Graph().drawn;
    ShowEnabled();
    ShowAnnual(UpdateAnnualResults(*m_doc, m_selectedRow, m_selection));
}

}  // namespace halvo_ui
