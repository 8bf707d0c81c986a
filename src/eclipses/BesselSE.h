#pragma once
// Besselian elements of one solar eclipse and its local circumstances for an observer,
// by the classical method of the fundamental plane (Explanatory Supplement to the
// Astronomical Almanac 1961, ch. 9; Meeus, "Elements of Solar Eclipses 1951-2200",
// 1989). The elements are read from one record of catalogue table Table_12.
#include <string>

#include "eclipses/CatalogueFieldReader.h"
#include "time/Numeric.h"

namespace qv {

// Step limit of every Newton iteration of the local circumstances. A loop that reaches
// it has failed, even when its last correction was below the tolerance.
inline constexpr int kBesselIterationLimit = 25;

class TBesselianElements {
 public:
  // Local circumstances of one solar eclipse at one site. The caller fills Longitude and
  // Latitude; LocalCircumstances fills the rest. Julian days are UT after a complete
  // run; altitudes are geometric (no refraction, no parallax) in degrees.
  struct TLocalCircumstances {
    Extended Longitude = 0;  // degrees, positive west
    Extended Latitude = 0;   // geodetic, degrees, positive north
    Extended JD0 = 0;        // first contact
    Extended SA0 = 0;        // Sun's altitude at first contact
    Extended JD1 = 0;        // second contact (annular or total only)
    Extended SA1 = 0;
    Extended JD2 = 0;        // maximum eclipse
    Extended SA2 = 0;
    Extended JD3 = 0;        // third contact (annular or total only)
    Extended SA3 = 0;
    Extended JD4 = 0;        // fourth contact
    Extended SA4 = 0;
    // Fraction of the Sun's diameter covered at maximum, (L1' - m)/(L1' + L2'). Inside
    // the central path it exceeds the canons' magnitude there (the ratio k of the
    // diameters): on the axis it is (1 + k)/2.
    Extended Magnitude = 0;
    char EclipseType = 'N';  // 'N' none, 'P' partial, 'A' annular, 'T' total
  };

  // All coefficients and numbers zero, EclipseType "N", DT empty.
  TBesselianElements() = default;

  // Loads the current record of a query over Table_12 (stored units: Earth radii,
  // degrees, hours from the reference instant JD0). Sets JDE through SetJDE, so DT and
  // DeltaT follow it. Errors of the reader (a missing column) propagate unchanged.
  void ReadFromDataSet(const TCatalogueFieldReader& dataSet);

  // The elements at a Julian day jd (TD), t = (jd - JD0) * 24 hours, by Horner's rule.
  // X, Y, L1, L2 in Earth equatorial radii; d and M in degrees.
  Extended X(Extended jd) const;
  Extended Y(Extended jd) const;
  Extended d(Extended jd) const;
  Extended M(Extended jd) const;
  Extended L1(Extended jd) const;
  Extended L2(Extended jd) const;
  // Hourly rates X' = X1 + 2 X2 t + 3 X3 t^2 and Y' likewise (Earth radii per hour).
  Extended dX(Extended jd) const;
  Extended dY(Extended jd) const;

  // Contacts, maximum, magnitude and type of the eclipse at the site of lc (Longitude,
  // Latitude in degrees; the elevation is not used). Returns true when the maximum and
  // every contact iteration converged within kBesselIterationLimit steps. On false:
  // - maximum not converged: JD2 is the last iterate in TD, everything else cleared;
  // - no eclipse at the site: type 'N', Magnitude as computed (may be negative), JD2 TD;
  // - a contact not converged: it keeps its last iterate, later contacts are skipped,
  //   and all five instants are still converted to UT.
  // Valid for the elements' own interval (NASA: t within about +-3 h of T0).
  bool LocalCircumstances(TLocalCircumstances& lc) const;

  Extended GetJDE() const { return FJDE; }
  // Stores the instant of greatest eclipse (TD); DT becomes its text in layout dtfISO
  // with seconds and no time shift ("2017-08-21  18:26:40"), DeltaT the Delta T of that
  // Julian day in days. A Julian day outside the date routines' range raises their error.
  void SetJDE(Extended jde);
  Extended GetJD0() const { return FJD0; }
  void SetJD0(Extended jd0) { FJD0 = jd0; }
  const std::string& GetDT() const { return FDT; }
  int GetT0() const { return FT0; }
  Extended GetTanF1() const { return FTanF1; }
  Extended GetTanF2() const { return FTanF2; }
  int GetSaros() const { return FSaros; }
  int GetLunation() const { return FLunation; }
  int GetCatNo() const { return FCatNo; }
  Extended GetGamma() const { return FGamma; }
  Extended GetMagnitude() const { return FMagnitude; }
  const std::string& GetEclipseType() const { return FEclipseType; }
  Extended GetDeltaT() const { return FDeltaT; }

 private:
  Extended Hours(Extended jd) const { return (jd - FJD0) * 24.0L; }

  Extended FXe[4] = {0, 0, 0, 0};
  Extended FYe[4] = {0, 0, 0, 0};
  Extended Fde[3] = {0, 0, 0};
  Extended FMe[2] = {0, 0};
  Extended FL1e[3] = {0, 0, 0};
  Extended FL2e[3] = {0, 0, 0};
  Extended FTanF1 = 0;
  Extended FTanF2 = 0;
  Extended FJDE = 0;
  int FSaros = 0;
  Extended FGamma = 0;
  Extended FMagnitude = 0;
  int FLunation = 0;
  int FT0 = 0;
  std::string FEclipseType = "N";
  std::string FDT;
  int FCatNo = 0;
  Extended FJD0 = 0;
  Extended FDeltaT = 0;
};

}  // namespace qv
