// libFuzzer target: a building constraints document on arbitrary text. It is refused with a message
// naming a path, or read; a read document gives no design with a message, or a design whose every
// value is finite and which, written into a new project, is one the run accepts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/fuzz/max_len.h"
#include "cli/recommend.h"
#include "engine/sim/simulate.h"
#include "maker/messages.h"
#include "project/doc.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return AddJsonMaxLen(argc, argv); }

namespace {

void Finite(float x) {
    if (!std::isfinite(x)) std::abort();
}

void CheckDesign(const CConstraintsDocument& d, int type, bool ip, CHalvo98Doc& doc) {
    CWallRecommendation r;
    CScriptedMessenger msg;
    if (RecommendDesign(d.constraints, type, r, msg, ip) != 1) {
        if (msg.shown.empty() || msg.shown.back().text.empty()) std::abort();
        return;
    }
    for (float x : {r.specificFlow, r.ventilationRate, r.totalArea}) Finite(x);
    for (const CRecommendedWall& w : r.walls)
        for (float x : {w.area, w.width, w.plenumDepth, w.canopyDepth, w.canopyHeight, w.bypassArea, w.damperHeight,
                        w.damperWidth, w.ductAreaPerFan, w.ductDiameter, w.bypassTemp, w.minSupplyTemp,
                        w.maxUsefulSupplyTemp, w.porosity, w.slope, w.maxHeight})
            Finite(x);
    doc.ResetForNewProject();
    doc.applicationType = static_cast<std::int16_t>(type);
    ApplyUsedFlags(doc, r);
    ApplyRecommendation(doc, r);
    std::string error;
    if (!CheckProjectWalls(doc, error)) std::abort();
    for (int w = 0; w < kWallCount; ++w)
        if (doc.wallPresent[w] && !CheckWallInputs(doc, w, error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto doc = std::make_unique<CHalvo98Doc>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CConstraintsDocument d;
    std::string error;
    if (!ReadConstraints(text, d, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // The document's type, or each of the three a project may bring.
    for (int type = 1; type <= 3; ++type)
        if (d.applicationType == 0 || d.applicationType == type) CheckDesign(d, type, type == 2, *doc);
    return 0;
}
