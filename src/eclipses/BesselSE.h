#pragma once
// Besselian elements of one solar eclipse and its local circumstances for an observer,
// by the classical method of the fundamental plane (Explanatory Supplement to the
// Astronomical Almanac 1961, ch. 9; Meeus, "Elements of Solar Eclipses 1951-2200",
// 1989). The elements are read from one record of catalogue table Table_12.
#include <string>

#include "eclipses/CatalogueFieldReader.h"
#include "time/Numeric.h"

namespace qv {

class TDeltaTModel;

// Step limit of every Newton iteration of the local circumstances. A loop that reaches
// it has failed, even when its last correction was below the tolerance.
inline constexpr int kBesselIterationLimit = 25;

class TBesselianElements {
 public:
  // Local circumstances of one solar eclipse at one site. The caller fills Longitude and
  // Latitude; LocalCircumstances fills the rest. Julian days are UT after a complete
  // run; altitudes are geometric (no refraction, no parallax) in degrees.
  struct TLocalCircumstances {
    Real Longitude = 0;  // degrees, positive west
    Real Latitude = 0;   // geodetic, degrees, positive north
    Real JD0 = 0;        // first contact
    Real SA0 = 0;        // Sun's altitude at first contact
    Real JD1 = 0;        // second contact (annular or total only)
    Real SA1 = 0;
    Real JD2 = 0;        // maximum eclipse
    Real SA2 = 0;
    Real JD3 = 0;        // third contact (annular or total only)
    Real SA3 = 0;
    Real JD4 = 0;        // fourth contact
    Real SA4 = 0;
    // Fraction of the Sun's diameter covered at maximum, (L1' - m)/(L1' + L2'). Inside
    // the central path it exceeds the canons' magnitude there (the ratio k of the
    // diameters): on the axis it is (1 + k)/2.
    Real Magnitude = 0;
    char EclipseType = 'N';  // 'N' none, 'P' partial, 'A' annular, 'T' total
  };

  // All coefficients and numbers zero, EclipseType "N", DT empty.
  TBesselianElements() = default;

  // Loads the current record of a query over Table_12 (stored units: Earth radii,
  // degrees, hours from the reference instant JD0). Sets JDE through SetJDE, so DT and
  // DeltaT (from deltaT) follow it. Errors of the reader (a missing column) propagate
  // unchanged.
  void ReadFromDataSet(const TCatalogueFieldReader& dataSet, const TDeltaTModel& deltaT);

  // The elements at a Julian day jd (TD), t = (jd - JD0) * 24 hours, by Horner's rule.
  // X, Y, L1, L2 in Earth equatorial radii; d and M in degrees.
  Real X(Real jd) const;
  Real Y(Real jd) const;
  Real d(Real jd) const;
  Real M(Real jd) const;
  Real L1(Real jd) const;
  Real L2(Real jd) const;
  // Hourly rates X' = X1 + 2 X2 t + 3 X3 t^2 and Y' likewise (Earth radii per hour).
  Real dX(Real jd) const;
  Real dY(Real jd) const;

  // Contacts, maximum, magnitude and type of the eclipse at the site of lc (Longitude,
  // Latitude in degrees; the elevation is not used). Returns true when the maximum and
  // every contact iteration converged within kBesselIterationLimit steps. On false:
  // - maximum not converged: JD2 is the last iterate in TD, everything else cleared;
  // - no eclipse at the site: type 'N', Magnitude as computed (may be negative), JD2 TD;
  // - a contact not converged: it keeps its last iterate, later contacts are skipped,
  //   and all five instants are still converted to UT.
  // Valid for the elements' own interval (NASA: t within about +-3 h of T0).
  bool LocalCircumstances(TLocalCircumstances& lc) const;

  Real GetJDE() const { return FJDE; }
  // Stores the instant of greatest eclipse (TD); DT becomes its text in layout dtfISO
  // with seconds and no time shift ("2017-08-21  18:26:40"), DeltaT the Delta T of that
  // Julian day in days by deltaT. A Julian day outside the date routines' range raises
  // their error.
  void SetJDE(Real jde, const TDeltaTModel& deltaT);
  Real GetJD0() const { return FJD0; }
  void SetJD0(Real jd0) { FJD0 = jd0; }
  const std::string& GetDT() const { return FDT; }
  int GetT0() const { return FT0; }
  Real GetTanF1() const { return FTanF1; }
  Real GetTanF2() const { return FTanF2; }
  int GetSaros() const { return FSaros; }
  int GetLunation() const { return FLunation; }
  int GetCatNo() const { return FCatNo; }
  Real GetGamma() const { return FGamma; }
  Real GetMagnitude() const { return FMagnitude; }
  const std::string& GetEclipseType() const { return FEclipseType; }
  Real GetDeltaT() const { return FDeltaT; }

 private:
  Real Hours(Real jd) const { return (jd - FJD0) * 24.0; }

  Real FXe[4] = {0, 0, 0, 0};
  Real FYe[4] = {0, 0, 0, 0};
  Real Fde[3] = {0, 0, 0};
  Real FMe[2] = {0, 0};
  Real FL1e[3] = {0, 0, 0};
  Real FL2e[3] = {0, 0, 0};
  Real FTanF1 = 0;
  Real FTanF2 = 0;
  Real FJDE = 0;
  int FSaros = 0;
  Real FGamma = 0;
  Real FMagnitude = 0;
  int FLunation = 0;
  int FT0 = 0;
  std::string FEclipseType = "N";
  std::string FDT;
  int FCatNo = 0;
  Real FJD0 = 0;
  Real FDeltaT = 0;
};

}  // namespace qv
