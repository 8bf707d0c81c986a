// The eclipse and transit calculators convert with the Delta T model they are handed
// (the elements when read, the lunar eclipse's observer frames through the context):
// read with two models in one process, each keeps its own Delta T, and a change of the
// program's model reaches neither.
#include <gtest/gtest.h>

#include <array>

#include "LunarEclipseFixtures.h"
#include "SolarEclipseFixtures.h"
#include "TransitFixtures.h"
#include "eclipses/BesselSE.h"
#include "eclipses/LunarEclipses.h"
#include "eclipses/TransitElements.h"
#include "ephemeris/EphemerisContext.h"
#include "time/DeltaT.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // day

// The built-in table (69 s in 2017) and the long-term parabola alone (121 s in 2017).
class ElementsDeltaTTest : public ::testing::Test {
 protected:
  ElementsDeltaTTest() { FParabola.SetUseInternalDeltaTTable(false); }

  // Seconds by which the parabola's Delta T exceeds the table's at jd.
  double ModelDifference(Real jd) const {
    return static_cast<double>(FParabola.ComputeDeltaT(jd) - FTable.ComputeDeltaT(jd)) / kSecond;
  }

  TDeltaTModel FTable;
  TDeltaTModel FParabola;
  TEphemerisContext FWithTable{FTable};
  TEphemerisContext FWithParabola{FParabola};
};

// Nashville, inside the path of totality of 2017 August 21. With the parabola's Delta T
// (51 s more) the Earth has turned 13' less at a given TD, so the site meets the eastbound
// shadow earlier in TD, and UT = TD - Delta T moves earlier by the whole difference on top.
TEST_F(ElementsDeltaTTest, SolarEclipseContactsFollowTheModelTheyAreReadWith) {
  TBesselianElements withTable, withParabola;
  withTable.ReadFromDataSet(test::Eclipse2017Aug21(), FTable);
  withParabola.ReadFromDataSet(test::Eclipse2017Aug21(), FParabola);
  EXPECT_EQ(withTable.GetDeltaT(), static_cast<Real>(FTable.ComputeDeltaT(withTable.GetJDE())));
  EXPECT_EQ(withParabola.GetDeltaT(), static_cast<Real>(FParabola.ComputeDeltaT(withTable.GetJDE())));

  TBesselianElements::TLocalCircumstances a, b;
  a.Latitude = b.Latitude = 36.1627;
  a.Longitude = b.Longitude = 86.7816;
  ASSERT_TRUE(withTable.LocalCircumstances(a));
  ASSERT_TRUE(withParabola.LocalCircumstances(b));
  const double difference = ModelDifference(withTable.GetJDE());
  EXPECT_NEAR(difference, 51.95, 0.1);  // the table holds the observed 68.59 s for 2017.0
  const double earlierTD = (a.JD2 + withTable.GetDeltaT() - b.JD2 - withParabola.GetDeltaT()) / kSecond;
  EXPECT_GT(earlierTD, 5.0);
  EXPECT_NEAR((a.JD2 - b.JD2) / kSecond, difference + earlierTD, 0.01);
}

// The transit's local least distance hardly moves in TD (the parallaxes change little
// with the 12' the Earth turns in 48 s), so its UT moves by the difference of the models.
TEST_F(ElementsDeltaTTest, TransitInstantsFollowTheModelTheyAreReadWith) {
  TTransitElements withTable, withParabola;
  withTable.ReadFromDataSet(test::Venus2012Jun6(), FTable);
  withParabola.ReadFromDataSet(test::Venus2012Jun6(), FParabola);
  EXPECT_EQ(withTable.GetdeltaT(), static_cast<Real>(FTable.ComputeDeltaT(withTable.GetJD0())));
  EXPECT_EQ(withParabola.GetdeltaT(), static_cast<Real>(FParabola.ComputeDeltaT(withTable.GetJD0())));

  TTransitElements::TLocalCircumstances a, b;
  a.Latitude = b.Latitude = 21.3069;  // Honolulu
  a.Longitude = b.Longitude = 157.8583;
  ASSERT_TRUE(withTable.LocalCircumstances(a));
  ASSERT_TRUE(withParabola.LocalCircumstances(b));
  EXPECT_NEAR((a.JDM - b.JDM) / kSecond, ModelDifference(withTable.GetJD0()), 2.0);
}

// The phase instants are TD instants converted with the context's model, each with the
// Delta T of the instant itself; the Moon is then seen at that UT.
TEST_F(ElementsDeltaTTest, LunarEclipsePhasesFollowTheContextsModel) {
  TLunarEclipse withTable, withParabola;
  withTable.ReadFromDataSet(test::Lunar2022Nov8(), FTable);
  withParabola.ReadFromDataSet(test::Lunar2022Nov8(), FParabola);
  EXPECT_EQ(withTable.GetdeltaT(), static_cast<double>(FTable.ComputeDeltaT(withTable.GetJD())));
  EXPECT_EQ(withParabola.GetdeltaT(), static_cast<double>(FParabola.ComputeDeltaT(withTable.GetJD())));

  TLunarEclipse::TLocalCircumstances a, b;
  a.Latitude = b.Latitude = DegToRad(21.3069);
  a.Longitude = b.Longitude = DegToRad(157.8583);
  withTable.LocalCirumstances(a, FWithTable);
  withParabola.LocalCirumstances(b, FWithParabola);
  for (int i = 0; i < 7; ++i) {
    ASSERT_GT(a.JD[i], 1) << "phase " << i;
    EXPECT_NEAR((a.JD[i] - b.JD[i]) / kSecond, ModelDifference(a.JD[i]), 1e-3) << "phase " << i;
    // With the parabola's 54 s more the Earth has turned 14' less at the TD instant.
    EXPECT_NE(a.Moon[i].Altitude, b.Moon[i].Altitude) << "phase " << i;
  }
}

TEST_F(ElementsDeltaTTest, TheProgramModelDoesNotReachTheCalculators) {
  const auto read = [this] {
    TBesselianElements solar;
    solar.ReadFromDataSet(test::Eclipse2017Aug21(), FTable);
    TBesselianElements::TLocalCircumstances s;
    s.Latitude = 36.1627;
    s.Longitude = 86.7816;
    solar.LocalCircumstances(s);
    TTransitElements transit;
    transit.ReadFromDataSet(test::Venus2012Jun6(), FTable);
    TTransitElements::TLocalCircumstances t;
    t.Latitude = 21.3069;
    t.Longitude = 157.8583;
    transit.LocalCircumstances(t);
    TLunarEclipse lunar;
    lunar.ReadFromDataSet(test::Lunar2022Nov8(), FTable);
    TLunarEclipse::TLocalCircumstances l;
    l.Latitude = DegToRad(21.3069);
    l.Longitude = DegToRad(157.8583);
    lunar.LocalCirumstances(l, FWithTable);
    return std::array<double, 4>{static_cast<double>(s.JD2), static_cast<double>(t.JDM), l.JD[3],
                                 l.Moon[3].Altitude};
  };
  const std::array<double, 4> before = read();
  TDeltaTModel& program = ProgramDeltaTModel();
  const TDeltaTModel saved = program;
  program.SetUseInternalDeltaTTable(!FTable.GetUseInternalDeltaTTable());
  EXPECT_EQ(read(), before);
  program = saved;
}

}  // namespace
}  // namespace qv
