// Besselian elements of one solar eclipse: loading from the catalogue and evaluation of
// the polynomials (t in hours from the reference instant JD0, Horner's rule).
#include "eclipses/BesselSE.h"

#include "eclipses/ElementPolynomials.h"
#include "time/DatesAndTimes.h"
#include "time/DeltaTModel.h"

namespace qv {

void TBesselianElements::ReadFromDataSet(const TCatalogueFieldReader& ds,
                                         const TDeltaTModel& deltaT) {
  SetJDE(ds.FieldAsFloat("JDE"), deltaT);
  FJD0 = ds.FieldAsFloat("JD0");
  FSaros = ds.FieldAsInteger("Saros");
  FLunation = ds.FieldAsInteger("k");
  FCatNo = ds.FieldAsInteger("CatNo");
  FEclipseType = ds.FieldAsString("Type");
  FT0 = ds.FieldAsInteger("T0");
  FGamma = ds.FieldAsFloat("Gamma");
  FMagnitude = ds.FieldAsFloat("Magnitude");
  FXe[0] = ds.FieldAsFloat("X0");
  FXe[1] = ds.FieldAsFloat("X1");
  FXe[2] = ds.FieldAsFloat("X2");
  FXe[3] = ds.FieldAsFloat("X3");
  FYe[0] = ds.FieldAsFloat("Y0");
  FYe[1] = ds.FieldAsFloat("Y1");
  FYe[2] = ds.FieldAsFloat("Y2");
  FYe[3] = ds.FieldAsFloat("Y3");
  Fde[0] = ds.FieldAsFloat("d0");
  Fde[1] = ds.FieldAsFloat("d1");
  Fde[2] = ds.FieldAsFloat("d2");
  FMe[0] = ds.FieldAsFloat("M0");
  FMe[1] = ds.FieldAsFloat("M1");
  FL1e[0] = ds.FieldAsFloat("L10");
  FL1e[1] = ds.FieldAsFloat("L11");
  FL1e[2] = ds.FieldAsFloat("L12");
  FL2e[0] = ds.FieldAsFloat("L20");
  FL2e[1] = ds.FieldAsFloat("L21");
  FL2e[2] = ds.FieldAsFloat("L22");
  FTanF1 = ds.FieldAsFloat("TanF1");
  FTanF2 = ds.FieldAsFloat("TanF2");
}

void TBesselianElements::SetJDE(Real jde, const TDeltaTModel& deltaT) {
  FJDE = jde;
  // A fresh TDate: no time shift, no daylight saving, ISO layout with seconds.
  TDate date;
  date.SetJD(jde);
  FDT = date.GetAsString();
  FDeltaT = deltaT.ComputeDeltaT(jde);
}

Real TBesselianElements::X(Real jd) const { return PolynomialAscending(Hours(jd), FXe); }
Real TBesselianElements::Y(Real jd) const { return PolynomialAscending(Hours(jd), FYe); }
Real TBesselianElements::d(Real jd) const { return PolynomialAscending(Hours(jd), Fde); }
Real TBesselianElements::M(Real jd) const { return PolynomialAscending(Hours(jd), FMe); }
Real TBesselianElements::L1(Real jd) const { return PolynomialAscending(Hours(jd), FL1e); }
Real TBesselianElements::L2(Real jd) const { return PolynomialAscending(Hours(jd), FL2e); }
Real TBesselianElements::dX(Real jd) const { return CubicRate(Hours(jd), FXe); }
Real TBesselianElements::dY(Real jd) const { return CubicRate(Hours(jd), FYe); }

}  // namespace qv
