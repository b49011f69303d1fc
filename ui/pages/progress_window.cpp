/*
 * Reports a simulation run's progress through the CRunProgress interface. Start records the wall
 * count and shows the window. Update is called once per simulated day: it sets the wall, day and
 * percentage texts, emits progressed, and lets the event loop repaint only when the percentage has
 * changed. Close hides the window. While events are pumped, user input is held back, and reject
 * and closeEvent do nothing, so the window stays up until Close.
 */
#include "ui/pages/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace halvo_ui {

CRunProgressDialog::CRunProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("id232");
    setWindowTitle("Running Simulation");
    // Application modality keeps the other windows from taking input while the run owns the
    // thread.
    setWindowModality(Qt::ApplicationModal);
    auto* now = new QLabel("Now Calculating:", this);
    m_wall = new QLabel("Wall 1", this);
    m_wall->setObjectName("id1542");
    m_day = new QLabel("Day 1", this);
    m_day->setObjectName("id1696");
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("id1690");
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_percent = new QLabel("0 %", this);
    m_percent->setObjectName("id1693");
    m_percent->setAlignment(Qt::AlignCenter);
    auto* abort = new QPushButton("ABORT", this);
    abort->setObjectName("id2");
    abort->hide();
    auto* grid = new QGridLayout(this);
    grid->addWidget(now, 0, 0);
    grid->addWidget(m_wall, 0, 1);
    grid->addWidget(m_day, 0, 2);
    grid->addWidget(m_bar, 1, 0, 1, 3);
    grid->addWidget(m_percent, 2, 0, 1, 3);
    grid->addWidget(abort, 3, 1);
    setMinimumWidth(320);
}

void CRunProgressDialog::Start(int walls) {
    m_walls = walls;
    // -1 differs from the first percentage reported, so the first Update of every run repaints,
    // even one that reports the same value the previous run ended on.
    m_shownPercent = -1;
    m_bar->setValue(0);
    show();
    // The window is painted once before the caller starts calculating; user input stays queued so
    // clicks cannot act during the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CRunProgressDialog::Update(int wall, int day, int hoursPerDay) {
    const int percent = RunProgressPercent(m_walls, wall, day, hoursPerDay);
    m_day->setText(QStringLiteral("Day %1").arg(day));
    m_wall->setText(QStringLiteral("Wall %1").arg(wall));
    m_percent->setText(QStringLiteral("%1 %").arg(percent));
    m_bar->setValue(percent);
    // The signal fires on every day, before the repaint throttle below.
    emit progressed(wall, day, percent);
    // Painting every day would cost more than the day's hours: the window is brought up to date
    // when the percentage moves (at most 101 times a run).
    if (percent == m_shownPercent) return;
    m_shownPercent = percent;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CRunProgressDialog::Close() { hide(); }

// Ignoring the event keeps the window open on the close shortcut; only Close hides it.
void CRunProgressDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace halvo_ui
