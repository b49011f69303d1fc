// Air Handling System Information on a four-wall ventilation preheating project, on the offscreen
// platform: opening it (lists, bindings, the first wall, its building picture read from the program
// folder, laid out and shown) and a click of "Roof Top" (layout redone, picture reloaded). The program
// folder is the staged one unless HALVO_HOME names another, so the building files are read. (Pictures of the dialog: halvo_shots.)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include "maker/messages.h"
#include "project/air_handling_edit.h"
#include "ui/dialogs/air_handling.h"

namespace {

CAirHandlingEdit FourWalls() {
    CAirHandlingEdit edit;
    for (int w = 0; w < kWallCount; ++w) edit.walls.present[w] = 1;
    return edit;
}

void BM_OpenAirHandling(benchmark::State& state) {
    CScriptedMessenger msg;
    const CAirHandlingEdit edit = FourWalls();
    for (auto _ : state) {
        halvo_ui::CAirHandling dialog(edit, 2, msg);
        dialog.show();
        QCoreApplication::processEvents();
    }
    if (!msg.shown.empty()) state.SkipWithError(msg.shown[0].text.c_str());
}
BENCHMARK(BM_OpenAirHandling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ClickRoofTop(benchmark::State& state) {
    CScriptedMessenger msg;
    halvo_ui::CAirHandling dialog(FourWalls(), 2, msg);
    dialog.show();
    QCoreApplication::processEvents();
    auto* roofTop = dialog.findChild<QCheckBox*>("id1762");
    for (auto _ : state) {
        roofTop->click();
        QCoreApplication::processEvents();
    }
    if (!msg.shown.empty()) state.SkipWithError(msg.shown[0].text.c_str());
}
BENCHMARK(BM_ClickRoofTop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("HALVO_HOME")) qputenv("HALVO_HOME", HALVO_STAGE);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
