#pragma once
// The progress window of the Simulate command (dialog 232, "Running Simulation"): the wall and day
// being calculated and the share of the run done. A run cannot be stopped: the ABORT button is
// hidden and Escape and the close button do nothing.

#include <QDialog>

#include "engine/sim/run_progress.h"

class QLabel;
class QProgressBar;

namespace halvo_ui {

class CRunProgressDialog final : public QDialog, public CRunProgress {
    Q_OBJECT
public:
    explicit CRunProgressDialog(QWidget* parent = nullptr);

    void Start(int walls) override;
    void Update(int wall, int day, int hoursPerDay) override;
    void Close() override;

    void reject() override {}

signals:
    // After the texts of a day were set, for whoever watches the run.
    void progressed(int wall, int day, int percent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_wall;
    QLabel* m_day;
    QLabel* m_percent;
    QProgressBar* m_bar;
    int m_walls = 1;
    int m_shownPercent = -1;
};

}  // namespace halvo_ui
