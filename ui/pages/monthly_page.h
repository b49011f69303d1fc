#pragma once
// The "Monthly Results" page (page 183) of a project window and its savings graph ("Graphics").
// The page keeps the window's own state, the wall row shown and the month selection; every figure
// and text comes from results/pages.h.
//
// Object names: the wall selector "wallSelector", the graph button "graphButton", the month check
// boxes "month_<1..12>", the cells of January "id<control>" and of the other months
// "cell_<month 1..12>_<column 1..9>", the annual row "annual_<column 1..9>", the bottom block
// "bottom_<line 1..4>_first" / "_total", the column captions "caption_<column 1..9>", the line shown
// while the figures are out of date "outOfDate".

#include <QDialog>
#include <QWidget>

#include <array>

#include "results/monthly.h"
#include "results/pages.h"

class CHalvo98Doc;
class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QRect;

namespace halvo_ui {

// Draws the graph's plot (axis, labels, stacked bars of the drawn months) into `plot`: solar
// collected red at the bottom, destratification green, insulation blue on top (three greys when the
// bars are out of date). Negative parts draw nothing; everything stays inside the rectangle.
void DrawSavingsGraph(QPainter& p, const QRect& plot, const CSavingsGraph& graph);

// The plot control (1531).
class CSavingsPlot final : public QWidget {
    Q_OBJECT
public:
    CSavingsPlot(const CSavingsGraph& graph, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CSavingsGraph& m_graph;
};

class CSavingsGraphDialog final : public QDialog {
    Q_OBJECT
public:
    CSavingsGraphDialog(const CSavingsGraph& graph, QWidget* parent);
    // The month flags as the buttons left them.
    const CSavingsGraph& Graph() const { return m_graph; }

private:
    CSavingsGraph m_graph;
    CSavingsPlot* m_plot;
};

class CMonthlyResultsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CMonthlyResultsPage(QWidget* parent = nullptr);

    // Redraws the page from `doc` for the row and months of this window.
    void Refresh(CHalvo98Doc& doc);
    // Another project was read into the window: "All Walls", every month, and no month rows of the
    // project shown before.
    void Reset();
    void ToggleMonth(int month);
    void ShowSavingsGraph();

    int SelectedRow() const { return m_selectedRow; }
    const CMonthSelection& Selection() const { return m_selection; }
    // What the window's results pages show of `doc`'s runs.
    EResultsShown Shown(const CHalvo98Doc& doc) const { return ResultsShownOf(doc, m_ran); }

private:
    void ShowAnnual(const CAnnualResults& annual);
    void ShowEnabled();

    CHalvo98Doc* m_doc = nullptr;
    int m_selectedRow = 0;
    CMonthSelection m_selection;
    bool m_ran = false;        // a run of the project was shown since it was read into the window
    bool m_outOfDate = false;  // the figures shown are that run's, and a change made them out of date
    QLabel* m_notice;
    QComboBox* m_selector;
    QPushButton* m_graphButton;
    std::array<QLabel*, kResultsColumnCount> m_captions{};
    std::array<QCheckBox*, kMonths> m_months{};
    std::array<std::array<QLabel*, kResultsColumnCount>, kMonths> m_cells{};
    std::array<QLabel*, kResultsColumnCount> m_annual{};
    std::array<QLabel*, kBottomLines> m_bottomCaptions{};
    std::array<QLabel*, kBottomLines> m_bottomFirst{};
    std::array<QLabel*, kBottomLines> m_bottomTotal{};
    std::array<QLabel*, 2> m_firstColumnCaptions{};
};

}  // namespace halvo_ui
