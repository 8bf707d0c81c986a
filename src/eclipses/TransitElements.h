#pragma once
// Elements of one transit of Mercury or Venus across the Sun (catalogue table Table_13)
// and the circumstances computed from them, geocentric and for an observer, in the
// manner of the Explanatory Supplement (1961, ch. 10) and Meeus, "Transits" (1989):
// the planet's place relative to the Sun's centre, X (positive west) and Y (positive
// north) in arcseconds, is a cubic in time; the Sun's and the planet's declinations,
// Greenwich hour angles and distances are quadratics.
#include <cstdint>

#include "eclipses/CatalogueFieldReader.h"
#include "time/Numeric.h"

namespace qv {

class TDeltaTModel;

// Step limit of the transit iterations; a loop that reaches it has failed.
inline constexpr int kTransitIterationLimit = 25;

// The transit as seen from the Earth's centre. Julian days in TD.
struct TGeocentricPhase {
  bool HasContacts = false;          // the discs touch (LAD <= sSun + sBody)
  bool HasInteriorContacts = false;  // the planet passes wholly inside (LAD <= sSun - sBody)
  Real JD0 = 0, JD1 = 0, JD2 = 0, JD3 = 0;  // contacts I, II, III, IV
  Real JDM = 0;                             // least angular distance
  Real P0 = 0, P1 = 0, P2 = 0, P3 = 0;      // position angles of the contacts, degrees 0..360
  Real LAD = 0;                             // least angular distance, arcseconds
  Real sSun = 0, sBody = 0;                 // semidiameters at JDM, arcseconds
  std::uint8_t Body = 0;
  std::uint8_t Series = 0;
};

class TTransitElements {
 public:
  // The transit seen by an observer. The caller fills Longitude and Latitude (degrees,
  // longitude positive west); Julian days are UT, altitudes the Sun's geometric ones.
  struct TLocalCircumstances {
    Real Longitude = 0;
    Real Latitude = 0;
    bool HasContacts = false;
    bool HasInteriorContacts = false;
    Real deltaT = 0;  // days
    Real JD0 = 0, JD1 = 0, JD2 = 0, JD3 = 0, JDM = 0;
    Real Alt0 = 0, Alt1 = 0, Alt2 = 0, Alt3 = 0, AltM = 0;  // degrees
    Real LAD = 0, sSun = 0, sBody = 0;                      // arcseconds, topocentric
    std::uint8_t Body = 0;
    std::uint8_t Series = 0;
  };

  // All coefficients and fields zero.
  TTransitElements() = default;

  // Loads the current record of a query over Table_13. The series letter becomes its
  // code minus 65 ("A" = 0); an empty series text gives series 0. GetdeltaT becomes the
  // Delta T of JD0 by deltaT. Reader errors propagate unchanged.
  void ReadFromDataSet(const TCatalogueFieldReader& dataSet, const TDeltaTModel& deltaT);

  // The elements at t hours from the reference instant JD0 + T0/24 (TD): X, Y and the
  // rates dX, dY in arcseconds (per hour); d, M, d1, M1 in degrees; R, delta in AU.
  Real X(Real t) const;
  Real Y(Real t) const;
  Real dX(Real t) const;
  Real dY(Real t) const;
  Real d(Real t) const;
  Real M(Real t) const;
  Real d1(Real t) const;
  Real M1(Real t) const;
  Real R(Real t) const;
  Real delta(Real t) const;

  // Geocentric contacts, least distance and semidiameters. Returns HasContacts. A contact
  // whose iteration fails (|S| > 1 on the way, or kTransitIterationLimit steps) is left
  // at 0 with position angle 0, as a contact that does not occur. If the least-distance
  // iteration itself fails, the record is returned without contacts.
  bool CalcGeocentricPhase(TGeocentricPhase& phase) const;

  // The same for the observer of lc, with the parallaxes of the Sun and the planet; the
  // observer's elevation is not used. Returns true when the discs touch at the site and
  // the Sun is above the horizon at one of the five instants. Failed contact iterations
  // are handled as in CalcGeocentricPhase.
  bool LocalCircumstances(TLocalCircumstances& lc) const;

  std::uint8_t GetBody() const { return FBody; }
  void SetBody(std::uint8_t body) { FBody = body; }
  std::uint8_t GetSeries() const { return FSeries; }
  void SetSeries(std::uint8_t series) { FSeries = series; }
  Real GetJD0() const { return FJD0; }
  int GetT0() const { return FT0; }
  Real GetdeltaT() const { return FDeltaT; }

  // Semidiameter of the planet at 1 AU, arcseconds: Mercury 3.3629, any other body
  // value Venus 8.41.
  Real BodySemidiameterAt1AU() const { return FBody == 0 ? 3.3629 : 8.41; }

 private:
  // Julian day (TD) of the time t hours from the reference instant.
  Real JulianDayTD(Real t) const { return FJD0 + (FT0 + t) / 24.0; }

  Real FX[4] = {0, 0, 0, 0};
  Real FY[4] = {0, 0, 0, 0};
  Real Fd[3] = {0, 0, 0};
  Real FM[3] = {0, 0, 0};
  Real Fd1[3] = {0, 0, 0};
  Real FM1[3] = {0, 0, 0};
  Real FR[3] = {0, 0, 0};
  Real FDelta[3] = {0, 0, 0};
  int FT0 = 0;
  Real FJD0 = 0;
  Real FDeltaT = 0;
  std::uint8_t FSeries = 0;
  std::uint8_t FBody = 0;
};

}  // namespace qv
