#pragma once
// Cost / Financial Information: the property sheet over the project's economic inputs, with the
// pages "Financial" (id168), "Costs" (id167) and "Credits" (id258). The pages are bindings of the
// forms layer; every amount, subtotal and total comes from results/cost_pages.h.

#include <QDialog>

#include "project/doc.h"

class CMessenger;
class QTabWidget;

namespace halvo_ui {

class CFinancial;
class CPricing;
class CCredits;

class CCostFinancialSheet final : public QDialog {
    Q_OBJECT
public:
    // Works on a copy of `doc`'s economic inputs, in `doc`'s units and currency.
    CCostFinancialSheet(const CHalvo98Doc& doc, CMessenger& msg, QWidget* parent = nullptr);
    ~CCostFinancialSheet() override;

    // The economic inputs as accepted by OK (what the pages store; the amounts are recomputed by
    // the caller from the stored record).
    const CEconomicInputs& Result() const { return m_result; }
    QTabWidget* Tabs() const { return m_tabs; }

    // Every page's texts back into the record, or, at the first text that is not a number, its
    // refusal with the focus on it and its page shown.
    void accept() override;

private:
    void PageShown(int index);

    CEconomicInputs m_result;
    QTabWidget* m_tabs = nullptr;
    CFinancial* m_financial = nullptr;
    CPricing* m_costs = nullptr;
    CCredits* m_credits = nullptr;
};

// The cost and financial command: the sheet over `doc`'s economic inputs. On OK what the pages
// store goes into the project. However the sheet closes, the quantities that follow from the walls
// and every cost and credit amount are then recomputed from the stored record. True on OK.
bool OpenCostFinancialSheet(CHalvo98Doc& doc, CMessenger& msg, QWidget* parent);

}  // namespace halvo_ui
