// The Simulate command of the desktop program on a four-wall project, from the command to the
// redrawn pages, and its printed report into a PDF, on the offscreen platform. (Pictures of the
// windows: halvo_shots.)

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

#include <memory>

#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"
#include "qtcommon/program.h"
#include "results/report.h"
#include "ui/documents/child_frame.h"
#include "ui/documents/document_manager.h"
#include "ui/report/report_painter.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/startup.h"

namespace {

struct CProgram {
    CScriptedMessenger msg;
    std::unique_ptr<halvo_ui::CMainFrame> frame;

    explicit CProgram(const QStringList& files) {
        halvo_ui::CServices s;
        s.messenger = &msg;
        s.splash = false;
        s.settingsFile = QDir::temp().absoluteFilePath("halvo-bench-settings.ini");
        halvo_ui::CStartOptions options;
        options.splash = false;
        options.files = files;
        frame = halvo_ui::StartProgram(options, s);
    }
    halvo_ui::CChildFrame* Active() { return frame->Documents().Active(); }
};

// A new project of four walls facing four ways, its monthly page shown (so its redraw is part of
// what the user waits for).
CHalvo98Doc& FourWalls(CProgram& program) {
    CHalvo98Doc& doc = program.Active()->Doc();
    for (int w = 2; w <= 4; ++w) doc.AddWall(1, program.msg);
    program.msg.shown.clear();
    const float azimuths[] = {0.0f, -90.0f, 90.0f, 45.0f};
    for (int w = 0; w < 4; ++w) doc.collectors[w].azimuth = azimuths[w];
    program.Active()->View()->setCurrentIndex(3);
    return doc;
}

void BM_SimulateFourWalls(benchmark::State& state) {
    CProgram program({});
    CHalvo98Doc& doc = FourWalls(program);
    QAction* simulate = program.frame->Command(halvo_ui::kCmdSimulate);
    for (auto _ : state) {
        simulate->trigger();
        QCoreApplication::processEvents();
    }
    if (doc.resultsValid != 1 || !program.msg.shown.empty())
        state.SkipWithError("the run did not complete");
}
BENCHMARK(BM_SimulateFourWalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The parts of the command: the engine alone, and the redraw of the pages after it.
void BM_EngineFourWalls(benchmark::State& state) {
    CProgram program({});
    CHalvo98Doc& doc = FourWalls(program);
    for (auto _ : state) {
        qtcommon::ClearUpperVectorState();  // as the command does after Qt has run
        SimulateProject(doc, program.msg, nullptr);
    }
}
BENCHMARK(BM_EngineFourWalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshPagesFourWalls(benchmark::State& state) {
    CProgram program({});
    FourWalls(program);
    program.frame->Command(halvo_ui::kCmdSimulate)->trigger();
    for (auto _ : state) {
        program.frame->RefreshViews(program.Active());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshPagesFourWalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The printed report of the simulated four-wall project: its records and its seven pages drawn
// into a PDF in memory, as `halvo --pdf` does after the run.
void BM_ReportPdfFourWalls(benchmark::State& state) {
    CProgram program({});
    CHalvo98Doc& doc = FourWalls(program);
    program.frame->Command(halvo_ui::kCmdSimulate)->trigger();
    for (auto _ : state) {
        const CReport report = BuildReport(doc, CMonthSelection{}, "Tuesday, November 14, 2023");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        if (report.pageCount != 7 || !halvo_ui::PaintReport(pdf, report)) state.SkipWithError("no report");
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_ReportPdfFourWalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
