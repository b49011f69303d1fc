// The memo entry points give the plain calls' results bit for bit, whatever the memo held before:
// an application model's flow search within one hour, then other hours, sites, slopes and models
// through the same record.
#include <gtest/gtest.h>

#include <cstring>

#include "collperf/tests/collperf_calls.h"

namespace {

using collperf_test::CBpCall;
using collperf_test::CTpCall;

struct CHourCase {
    double tAmb, humRatio, clearness, slope, tSky;
    int16_t hour;
    uint16_t elevation;
};

// Ordered so that consecutive hours differ in one input at a time, each of which the memo must
// notice; humidities below 1e-6 and 0.0002 reach both models' floors.
constexpr CHourCase kHours[] = {
    {0.0, 0.003, 0.6, 90.0, -9999.9, 12, 200},   {5.0, 0.003, 0.6, 90.0, -9999.9, 12, 200},
    {5.0, 0.0001, 0.6, 90.0, -9999.9, 12, 200},  {5.0, 1e-7, 0.6, 90.0, -9999.9, 12, 200},
    {5.0, 1e-7, 0.3, 90.0, -9999.9, 12, 200},    {5.0, 1e-7, 0.3, 60.0, -9999.9, 12, 200},
    {5.0, 1e-7, 0.3, 60.0, -9999.9, 9, 200},     {5.0, 1e-7, 0.3, 60.0, -9999.9, 9, 1500},
    {5.0, 1e-7, 0.3, 60.0, -20.0, 9, 1500},      {-25.0, 0.0008, 0.8, 90.0, -9999.9, 14, 0},
};

constexpr double kFlows[] = {0.4, 1.8, 0.9, 1.35, 0.0, 2.5};

template <typename Call>
void ExpectSameResults(const Call& plain, const Call& memo, bool pressure, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(plain.QColl, memo.QColl);
    EXPECT_EQ(plain.TColl, memo.TColl);
    EXPECT_EQ(plain.Eff, memo.Eff);
    EXPECT_EQ(plain.QRad, memo.QRad);
    EXPECT_EQ(plain.QConv, memo.QConv);
    EXPECT_EQ(plain.TSkyViewOut, memo.TSkyViewOut);
    EXPECT_EQ(plain.TPlate, memo.TPlate);
    if (pressure) {
        EXPECT_EQ(plain.PressDrop, memo.PressDrop);
        EXPECT_EQ(plain.FanPower, memo.FanPower);
    } else {
        EXPECT_EQ(memo.PressDrop, 12345.0);  // not asked for, not written
        EXPECT_EQ(memo.FanPower, 12345.0);
    }
}

TEST(HourMemo, BothModelsThroughOneRecordMatchThePlainCalls) {
    COLLPERF_HourMemo memo;
    std::memset(&memo, 0, sizeof memo);
    int n = 0;
    for (const CHourCase& h : kHours) {
        for (double flow : kFlows) {
            for (bool pressure : {false, true}) {
                CTpCall tp, tpMemo;
                CBpCall bp, bpMemo;
                for (CTpCall* c : {&tp, &tpMemo}) {
                    c->TAmb = h.tAmb, c->HumRatio = h.humRatio, c->Clearness = h.clearness;
                    c->Slope = h.slope, c->TSky = h.tSky, c->Hour = h.hour;
                    c->Elevation = h.elevation, c->Flow = flow;
                }
                for (CBpCall* c : {&bp, &bpMemo}) {
                    c->TAmb = h.tAmb, c->HumRatio = h.humRatio, c->Clearness = h.clearness;
                    c->Slope = h.slope, c->TSky = h.tSky, c->Hour = h.hour;
                    c->Elevation = h.elevation, c->Flow = flow / 2, c->TInlet = h.tAmb + flow;
                    c->Glazed = (n % 3) == 0;
                }
                ++n;
                ASSERT_EQ(tp.Run(), tpMemo.RunMemo(&memo, pressure));
                EXPECT_EQ(tp.FlowMalCorr, tpMemo.FlowMalCorr);
                ExpectSameResults(tp, tpMemo, pressure, "transpired");
                ASSERT_EQ(bp.Run(), bpMemo.RunMemo(&memo, pressure));
                ExpectSameResults(bp, bpMemo, pressure, "back-pass");
                // And the hour again from the memo the other model just refilled.
                CTpCall again = tpMemo;
                again.QColl = again.TPlate = 12345.0;
                again.FlowMalCorr = -9.9;
                again.RunMemo(&memo, pressure);
                ExpectSameResults(tp, again, pressure, "transpired after back-pass");
            }
        }
    }
}

TEST(HourMemo, RefusalsWriteTheFailureValuesAndNullMemoIsThePlainCall) {
    COLLPERF_HourMemo memo{};
    CTpCall bad;
    bad.TAmb = 150.0;
    EXPECT_EQ(bad.RunMemo(&memo, false), COLLPERF_ERR_TEMPERATURE);
    EXPECT_EQ(bad.TColl, 150.0);
    EXPECT_EQ(bad.FlowMalCorr, -9.9);
    CBpCall badBp;
    badBp.QSol = 1500.0;
    EXPECT_EQ(badBp.RunMemo(&memo, true), COLLPERF_ERR_SOLAR);
    EXPECT_EQ(badBp.PressDrop, badBp.PressExtra);

    CTpCall plain, none;
    ASSERT_EQ(plain.Run(), 1);
    ASSERT_EQ(none.RunMemo(nullptr, true), 1);
    ExpectSameResults(plain, none, true, "null memo");
}

}  // namespace
