#pragma once
// One lunar eclipse as catalogued in table Table_14, and what an observer sees of it:
// the seven phase instants placed symmetrically about the catalogued greatest eclipse
// with the catalogued durations, and the Moon's place in the observer's sky at each,
// from quadratic polynomials of the Moon's geocentric right ascension, declination and
// distance (there is no shadow model here).
#include <string>

#include "eclipses/CatalogueFieldReader.h"
#include "time/Numeric.h"

namespace qv {

class TDeltaTModel;
class TEphemerisContext;

class TLunarEclipse {
 public:
  // Topocentric place of the Moon at one phase instant.
  struct TMoonPlace {
    Real Azimuth = 0;    // degrees, counted from the south through the west
    Real Altitude = -1;  // degrees, topocentric, no refraction; -1 when not computed
    Real Distance = 0;   // topocentric distance, AU
  };

  // Index of the phase instants in TLocalCircumstances::JD and ::Moon.
  enum TPhase {
    phPenumbralStart = 0,
    phPartialStart = 1,
    phTotalStart = 2,
    phMaximum = 3,
    phTotalEnd = 4,
    phPartialEnd = 5,
    phPenumbralEnd = 6,
  };

  // The caller fills Longitude and Latitude (radians, longitude positive west);
  // LocalCirumstances fills the rest.
  struct TLocalCircumstances {
    Real Longitude = 0;
    Real Latitude = 0;
    bool Observable = false;    // the Moon is above the horizon at one phase instant or more
    double JD[7] = {};          // phase instants, UT; 0 when the phase does not occur
    TMoonPlace Moon[7];
    double AppDiaMoon = 0;      // apparent diameter, arcseconds, at the last instant computed
  };

  // An empty eclipse: every number zero, every text empty.
  TLunarEclipse() = default;

  // Loads the current record of a query over Table_14: magnitudes and gamma are stored
  // x 10^4, durations in hours, the Moon's polynomials in degrees and AU with t in hours
  // from JD0 (TD). GetdeltaT becomes the Delta T of JD0 by deltaT. Reader errors
  // propagate unchanged.
  void ReadFromDataSet(const TCatalogueFieldReader& dataSet, const TDeltaTModel& deltaT);

  // The Moon's geocentric right ascension and declination (degrees) and distance (AU)
  // at t hours from the catalogued greatest eclipse, by Horner's rule.
  Real RA(Real t) const;
  Real DEC(Real t) const;
  Real R(Real t) const;

  // Phase instants (UT) and the Moon's topocentric azimuth, altitude and distance at each
  // for the site of lc, by the simple lunar parallax of the ephemeris engine. The
  // catalogued instant is taken as TD throughout: each phase instant is converted to UT
  // with the Delta T of the instant itself (the context's Delta T model), and the
  // observer frame is set up for that UT instant. ctx is the engine's working state.
  // Never fails.
  void LocalCirumstances(TLocalCircumstances& lc, const TEphemerisContext& ctx) const;

  int GetCatNo() const { return FCatNo; }
  double GetJD() const { return FJD; }
  int GetSaros() const { return FSaros; }
  int GetLunation() const { return FLunation; }
  double GetGamma() const { return FGamma; }
  const std::string& GetEclipseType() const { return FEclipseType; }
  double GetMagPenumbra() const { return FMagPenumbra; }
  double GetMagUmbra() const { return FMagUmbra; }
  double GetDurationPenumbra() const { return FDurationPenumbra; }
  double GetDurationPartial() const { return FDurationPartial; }
  double GetDurationTotal() const { return FDurationTotal; }
  const std::string& GetQSE() const { return FQSE; }
  double GetdeltaT() const { return FdeltaT; }

 private:
  std::string FQSE;
  double FdeltaT = 0;             // days
  double FDurationPenumbra = 0;   // hours
  double FMagUmbra = 0;
  double FGamma = 0;
  double FJD = 0;                 // TD, t = 0 of the polynomials
  double FMagPenumbra = 0;
  std::string FEclipseType;
  int FSaros = 0;
  int FLunation = 0;
  int FCatNo = 0;
  double FDurationPartial = 0;    // hours
  double FDurationTotal = 0;      // hours
  Real FRAe[3] = {0, 0, 0};   // degrees
  Real FDECe[3] = {0, 0, 0};  // degrees
  Real FRe[3] = {0, 0, 0};    // AU
};

}  // namespace qv
