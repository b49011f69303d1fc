// Collector Information on a four-wall project, on the offscreen platform: opening it (lists,
// bindings, the first wall and its picture, laid out and shown) and a change of collector type
// (the picture recoloured and redrawn). (Pictures of the dialog: halvo_shots.)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "maker/messages.h"
#include "project/collector_edit.h"
#include "ui/dialogs/collector_info.h"

namespace {

CCollectorEdit FourWalls() {
    CCollectorEdit edit;
    for (int w = 0; w < kWallCount; ++w) {
        edit.walls.present[w] = 1;
        edit.walls.collectors[w].canopyType = 3;
        edit.walls.collectors[w].bypassType = 2;
    }
    return edit;
}

void BM_OpenCollectorInfo(benchmark::State& state) {
    CScriptedMessenger msg;
    const CCollectorEdit edit = FourWalls();
    for (auto _ : state) {
        halvo_ui::CCollectorInfo dialog(edit, msg);
        dialog.show();
        QCoreApplication::processEvents();
    }
    if (!msg.shown.empty()) state.SkipWithError(msg.shown[0].text.c_str());
}
BENCHMARK(BM_OpenCollectorInfo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ChangeCollectorType(benchmark::State& state) {
    CScriptedMessenger msg;
    halvo_ui::CCollectorInfo dialog(FourWalls(), msg);
    dialog.show();
    QCoreApplication::processEvents();
    auto* type = dialog.findChild<QComboBox*>("id1206");
    int i = 0;
    for (auto _ : state) {
        type->setCurrentIndex(++i % type->count());
        QCoreApplication::processEvents();
    }
    if (!msg.shown.empty()) state.SkipWithError(msg.shown[0].text.c_str());
}
BENCHMARK(BM_ChangeCollectorType)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
