// Transits of Mercury and Venus: loading and evaluating the elements.
#include "eclipses/TransitElements.h"

#include <string>

#include "eclipses/ElementPolynomials.h"
#include "time/DeltaTModel.h"

namespace qv {
// Reads each coefficient by field name from the current record. X and Y take four coefficients
// each; the declinations, hour angles and distances take three.
void TTransitElements::ReadFromDataSet(const TCatalogueFieldReader& ds,
                                       const TDeltaTModel& deltaT) {
  FBody = static_cast<std::uint8_t>(ds.FieldAsInteger("Body"));
  // Series letters start at "A" = 0. An empty text has no letter; series 0 is the only
  // value that stays inside the letters the tables show.
  const std::string series = ds.FieldAsString("Series");
  FSeries = series.empty() ? 0 : static_cast<std::uint8_t>(static_cast<unsigned char>(series[0]) - 65);
  FJD0 = ds.FieldAsFloat("JD0");
  // T0 is whole hours. JulianDayTD adds (T0 + t) / 24 to JD0, so t = 0 is the reference instant
  // the iterations start from.
  FT0 = ds.FieldAsInteger("T0");
  const char* const xNames[4] = {"X0", "X1", "X2", "X3"};
  const char* const yNames[4] = {"Y0", "Y1", "Y2", "Y3"};
  for (int i = 0; i < 4; ++i) FX[i] = ds.FieldAsFloat(xNames[i]);
  for (int i = 0; i < 4; ++i) FY[i] = ds.FieldAsFloat(yNames[i]);
  const char* const dNames[3] = {"d0", "d1", "d2"};
  const char* const mNames[3] = {"M0", "M1", "M2"};
  const char* const d1Names[3] = {"d10", "d11", "d12"};
  const char* const m1Names[3] = {"M10", "M11", "M12"};
  const char* const rNames[3] = {"R0", "R1", "R2"};
  const char* const deltaNames[3] = {"delta0", "delta1", "delta2"};
  for (int i = 0; i < 3; ++i) Fd[i] = ds.FieldAsFloat(dNames[i]);
  for (int i = 0; i < 3; ++i) FM[i] = ds.FieldAsFloat(mNames[i]);
  for (int i = 0; i < 3; ++i) Fd1[i] = ds.FieldAsFloat(d1Names[i]);
  for (int i = 0; i < 3; ++i) FM1[i] = ds.FieldAsFloat(m1Names[i]);
  for (int i = 0; i < 3; ++i) FR[i] = ds.FieldAsFloat(rNames[i]);
  for (int i = 0; i < 3; ++i) FDelta[i] = ds.FieldAsFloat(deltaNames[i]);
  // Delta T is computed once, at JD0. LocalCircumstances subtracts this single value from every
  // contact time and uses it for the Earth's rotation.
  FDeltaT = deltaT.ComputeDeltaT(FJD0);
}

Real TTransitElements::X(Real t) const { return PolynomialAscending(t, FX); }
Real TTransitElements::Y(Real t) const { return PolynomialAscending(t, FY); }
// The hourly rates the Newton corrections need come only from the X and Y cubics; the other
// elements have no rate functions.
Real TTransitElements::dX(Real t) const { return CubicRate(t, FX); }
Real TTransitElements::dY(Real t) const { return CubicRate(t, FY); }
Real TTransitElements::d(Real t) const { return PolynomialAscending(t, Fd); }
Real TTransitElements::M(Real t) const { return PolynomialAscending(t, FM); }
Real TTransitElements::d1(Real t) const { return PolynomialAscending(t, Fd1); }
Real TTransitElements::M1(Real t) const { return PolynomialAscending(t, FM1); }
Real TTransitElements::R(Real t) const { return PolynomialAscending(t, FR); }
Real TTransitElements::delta(Real t) const { return PolynomialAscending(t, FDelta); }

}  // namespace qv
