#pragma once
// The "Annual Results" page (page 182): the financial results of the project over the months the
// window's monthly page has selected, as results/pages.h computes them.
//
// Object names: "heading", "location", per wall "wall_<n>_title" / "_size" / "_energy" / "_fuel" /
// "_fuelLabel" / "_cost", the totals "total_size" / "total_energy" / "total_cost", and
// "capitalCost", "grant", "credits", "netCost", "payback", "irr", "lifeCycleSavings", "co2",
// "co2Caption", the line shown while the figures are out of date "outOfDate".

#include <QWidget>

#include <array>
#include <map>

#include "results/monthly.h"
#include "results/pages.h"

class CHalvo98Doc;
class QLabel;

namespace halvo_ui {

class CFinancialResultsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CFinancialResultsPage(QWidget* parent = nullptr);
    // `shown`: what the window shows of the project's runs (out of date: the figures greyed under
    // one line).
    void Refresh(CHalvo98Doc& doc, const CMonthSelection& sel, EResultsShown shown);
    QLabel* Field(const QString& name) const { return m_fields.at(name); }

private:
    QLabel* Add(const QString& name, bool cell);
    std::map<QString, QLabel*> m_fields;
    std::map<QString, QLabel*> m_captions;  // captions of the summary lines
    QLabel* m_sizeCaption;
    QLabel* m_energyCaption;
    QLabel* m_costCaption;
    QLabel* m_notice;
    QWidget* m_figures;  // the tables below the location line
};

}  // namespace halvo_ui
