// The engine converts UT to TD with the Delta T model of its context and reads no model
// of its own: two contexts with different models compute different frames and events
// side by side in one process, and a change of the program's model reaches neither.
#include <gtest/gtest.h>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/RCSCalculator.h"
#include "time/DeltaT.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // day
constexpr Real kJan2000 = 2451544.5;       // 2000 January 1, 0h UT

// In 2000 the built-in table gives 63.8 s; without it the long-term parabola 102.0 s.
class ContextDeltaTTest : public ::testing::Test {
 protected:
  ContextDeltaTTest() { FParabola.SetUseInternalDeltaTTable(false); }

  // Rise of the Moon at the default observer (Berlin) in the day from 2000 January 1.
  static Real MoonRise(TEphemerisContext& ctx) {
    TRCSCalculator calc(ctx);
    calc.SetBody(bcMoon);
    calc.SetJDStart(kJan2000);
    calc.Calculate();
    EXPECT_EQ(calc.GetRCount(), 1);
    return calc.GetJDR().GetJD();
  }

  TDeltaTModel FTable;
  TDeltaTModel FParabola;
  TEphemerisContext FWithTable{FTable};
  TEphemerisContext FWithParabola{FParabola};
};

TEST_F(ContextDeltaTTest, EachFrameTakesDeltaTFromItsContext) {
  const TObserverFrame a = SetupDefaultObserverFrame(FWithTable, 0.9, -0.2, kJan2000);
  const TObserverFrame b = SetupDefaultObserverFrame(FWithParabola, 0.9, -0.2, kJan2000);
  EXPECT_EQ(a.DeltaT, static_cast<Real>(FTable.ComputeDeltaT(kJan2000)));
  EXPECT_EQ(b.DeltaT, static_cast<Real>(FParabola.ComputeDeltaT(kJan2000)));
  EXPECT_NEAR((b.JDTD - a.JDTD) / kSecond, 102.0 - 63.8, 0.05);
  EXPECT_EQ(a.LST, b.LST);  // sidereal time runs on UT alone
}

// A Delta T 38 s larger takes the Moon's place 38 s further along its orbit, about
// 19" at 0.5"/s, which the Earth's rotation (15"/s) takes over a second to make up, more
// on the oblique rise at 52.5 deg N: the Moon rises 1.9 s later.
TEST_F(ContextDeltaTTest, TwoContextsFindDifferentEventsSideBySide) {
  const Real withTable = MoonRise(FWithTable);
  const Real withParabola = MoonRise(FWithParabola);
  EXPECT_NEAR((withParabola - withTable) / kSecond, 1.9, 0.5);
  // Nothing of the second computation stays behind for the first context.
  EXPECT_EQ(MoonRise(FWithTable), withTable);
}

TEST_F(ContextDeltaTTest, TheProgramModelDoesNotReachAContext) {
  const Real before = MoonRise(FWithTable);
  const Real frameBefore = SetupDefaultObserverFrame(FWithTable, 0.9, -0.2, kJan2000).JDTD;
  TDeltaTModel& program = ProgramDeltaTModel();
  const TDeltaTModel saved = program;
  program.SetUseInternalDeltaTTable(!FTable.GetUseInternalDeltaTTable());
  EXPECT_NE(program.ComputeDeltaT(kJan2000), FTable.ComputeDeltaT(kJan2000));
  EXPECT_EQ(MoonRise(FWithTable), before);
  EXPECT_EQ(SetupDefaultObserverFrame(FWithTable, 0.9, -0.2, kJan2000).JDTD, frameBefore);
  program = saved;
}

// A context given no model converts with the built-in one, never the program's.
TEST_F(ContextDeltaTTest, AContextWithoutAModelUsesTheBuiltInOne) {
  const TEphemerisContext plain;
  EXPECT_EQ(&plain.DeltaT(), &BuiltInDeltaTModel());
  EXPECT_NE(&plain.DeltaT(), &ProgramDeltaTModel());
  EXPECT_EQ(&FWithTable.DeltaT(), &FTable);
}

}  // namespace
}  // namespace qv
