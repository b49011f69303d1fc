#pragma once
// The collector and air handler pages of a project window: "Collector Specs" (page 321) and "Air Handler
// Specs" (page 323). Read-only texts and pictures, one row per wall; every cell a QLabel named
// "id<control>".

#include <QWidget>

#include <array>
#include <vector>

class CHalvo98Doc;
class QGridLayout;
class QLabel;

namespace halvo_ui {

// One column of a page table: its caption (two-level when `sub` is set), the unit label control
// (0 without one) and the controls of walls 1..4.
struct CSpecColumn {
    const char* caption;
    const char* sub;
    int unitId;
    std::array<int, 4> ids;
};

class CSpecTable final : public QWidget {
    Q_OBJECT
public:
    CSpecTable(const char* title, const std::vector<CSpecColumn>& columns, QWidget* picture,
               QWidget* parent);
    QLabel* Cell(int wall, int column) const { return m_cells[wall][column]; }
    QLabel* Unit(int column) const { return m_units[column]; }

private:
    std::array<std::vector<QLabel*>, 4> m_cells;
    std::vector<QLabel*> m_units;
};

class CCollectorSpecsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CCollectorSpecsPage(QWidget* parent = nullptr);
    void Refresh(const CHalvo98Doc& doc);

private:
    CSpecTable* m_collector;
    CSpecTable* m_dampers;
    QLabel* m_configuration;
    QLabel* m_damper;
};

class CAirHandlerSpecsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CAirHandlerSpecsPage(QWidget* parent = nullptr);
    void Refresh(const CHalvo98Doc& doc);

private:
    CSpecTable* m_fans;
    CSpecTable* m_ducting;
};

}  // namespace halvo_ui
