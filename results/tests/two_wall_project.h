#pragma once
// A project with two walls and a year of results, for the suites that print or report results
// (here and the command line's JSON documents): wall 2 heats with propane.

#include <memory>

#include "project/doc.h"

namespace resultstest {

inline std::unique_ptr<CHalvo98Doc> TwoWallProject() {
    auto doc = std::make_unique<CHalvo98Doc>();
    doc->wallPresent[1] = 1;
    doc->airSystems[1].heatingFuel = 5;
    doc->resultsValid = 1;
    doc->economics.fuelPrice[0] = 0.30;
    doc->economics.fuelPrice[2] = 0.50;
    doc->location.stationName = "Toronto";
    for (int w = 1; w <= 2; ++w)
        for (int m = 0; m < 12; ++m) {
            const float v = float(10 * w + m);
            CProjectResults& r = doc->results;
            for (auto* t : {&r.solarCollected, &r.totalSavings, &r.operatingSolar}) {
                (*t)[w][m] = v;
                (*t)[0][m] += v;
            }
            r.degreeDays[w][m] = 500;
            r.degreeDays[0][m] += 500;
        }
    return doc;
}

}  // namespace resultstest
