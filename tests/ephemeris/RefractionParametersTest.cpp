#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ephemeris/Refraction.h"

namespace qv {
namespace {

Real Deg(Real d) { return DegToRad(d); }

// The table is integrated when read, for the parameters it holds then. Whatever the order
// of changes and reads, two tables with the same parameters must read alike; a change of any one parameter (the atmosphere model included) must show.
TEST(RefractionTableParameters, ReadsLikeAFreshTableAfterEveryChange) {
  struct TCase {
    std::string name;
    std::function<void(TRefractionTable&)> change;
  };
  const TCase cases[] = {
      {"latitude", [](TRefractionTable& t) { t.SetLatitude(Deg(-70)); }},
      {"height", [](TRefractionTable& t) { t.SetHeight(2400); }},
      {"temperature", [](TRefractionTable& t) { t.SetTemperature(-25); }},
      {"humidity", [](TRefractionTable& t) { t.SetHumidity(95); }},
      {"pressure", [](TRefractionTable& t) { t.SetPressure(870); }},
      {"wavelength", [](TRefractionTable& t) { t.SetLambda(0.4); }},
      {"model", [](TRefractionTable& t) { t.SetAtmosphereModel({9000.0, 80000.0, 0.0075}); }},
      {"five at once", [](TRefractionTable& t) { t.Calculate(Deg(10), 30, 35, 20, 1000); }},
  };
  const TRefractionTable standard;
  for (const TCase& c : cases) {
    TRefractionTable read;
    ASSERT_EQ(read.RefA(0), standard.RefA(0));
    c.change(read);  // after a read
    TRefractionTable unread;
    c.change(unread);  // before any read: integrated once, for the new parameters
    EXPECT_NE(read.RefA(Deg(0.25)), standard.RefA(Deg(0.25))) << c.name;
    for (int i = TRefractionTable::kFirstIndex; i <= TRefractionTable::kLastIndex; i += 7) {
      ASSERT_EQ(read.GetValue(i), unread.GetValue(i)) << c.name << " at " << i;
    }
  }
}

// Setting the values it already has, and setting others and then the first ones again,
// leaves the table as it was.
TEST(RefractionTableParameters, SameParametersAgainGiveTheSameTable) {
  TRefractionTable t;
  t.Calculate(Deg(52.5), 35, 20, 50, 1010);
  const Real before = t.AfT(Deg(-0.5));
  t.Calculate(Deg(52.5), 35, 20, 50, 1010);
  EXPECT_EQ(t.AfT(Deg(-0.5)), before);
  t.SetPressure(950);
  EXPECT_NE(t.AfT(Deg(-0.5)), before);
  t.SetPressure(1010);
  EXPECT_EQ(t.AfT(Deg(-0.5)), before);
}

}  // namespace
}  // namespace qv
