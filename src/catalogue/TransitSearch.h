#pragma once
// Transits of Mercury and Venus across the Sun and their elements for catalogue table
// Table_13, in the manner of the Explanatory Supplement (1961, ch. 10) and Meeus,
// "Transits" (1989):
// - X (positive west) and Y (positive north): the planet's apparent geocentric place
//   relative to the Sun's centre on the tangent plane at the Sun, arcseconds, cubics;
// - d, M and d1, M1: apparent declinations and Greenwich hour angles (apparent sidereal
//   time of the TD instant taken as UT, minus the right ascension; the local
//   computation subtracts the Earth's rotation during Delta T) of the Sun and the
//   planet, degrees; R and delta their geocentric distances, AU; quadratics;
// fitted by least squares to hourly places over +-6 h around the reference instant,
// the whole TD hour nearest the least angular distance (JD0 = 0h TD of its day, T0 the
// hour). With these conventions the position angle of a contact is atan2(-X, Y).
//
// Series: the transits of one series recur after a fixed number of synodic periods
// (Mercury 145, 46 years; Venus 152, 243 years) and drift across the Sun from one limb
// to the other. They are numbered in the order in which they began (their first
// transit), as in NASA's transit catalogues (Espenak), anchored on published members:
// Mercury 2019 November 11 is series 6, Venus 2012 June 6 series 5; letter "A" is series 1.
#include <optional>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

// The years of the transit catalogues: Mercury 1600..2300, Venus -2000..3000.
inline constexpr int kMercuryTransitFirstYear = 1600;
inline constexpr int kMercuryTransitLastYear = 2300;
inline constexpr int kVenusTransitFirstYear = -2000;
inline constexpr int kVenusTransitLastYear = 3000;

struct TTransit {
  int FBody = 0;                  // 0 Mercury, 1 Venus
  long FConjunction = 0;          // index of the inferior conjunction from the anchor transit
  Real FJDLeast = 0;          // least geocentric angular distance, TD
  Real FLeastDistance = 0;    // arcseconds
  Real FMissDistance = 0;     // signed distance of the Sun's centre from the planet's
                                  // path, arcseconds (sign constant within a series)
  Real FSunSemidiameter = 0;  // 959.63"/R and the planet's 3.3629"/delta or 8.41"/delta
  Real FBodySemidiameter = 0;
  Real FJD0 = 0;              // 0h TD of the reference day
  int FT0 = 0;                    // hour of the reference instant
  Real FX[4] = {}, FY[4] = {};  // arcseconds
  Real Fd[3] = {}, FM[3] = {}, Fd1[3] = {}, FM1[3] = {};  // degrees
  Real FR[3] = {}, FDelta[3] = {};                        // AU
  int FSeries = 0;                // 1-based series number (0 until numbered)
};

// The transit at the inferior conjunction `conjunction` (counted from the anchor
// transit), if the discs touch as seen from the Earth's centre.
std::optional<TTransit> FindTransit(TEphemerisContext& ctx, int body, long conjunction);

// Every transit of the body in the years yearFrom..yearTo clipped to the body's catalogue
// years, in date order, with series numbers. Throws std::invalid_argument for a body
// other than 0 or 1.
std::vector<TTransit> TransitCatalogue(TEphemerisContext& ctx, int body, int yearFrom,
                                       int yearTo);

// Rows of Table_13; the series letter is "A" for series 1. Throws std::invalid_argument
// for a series outside 1..26 (not numbered).
std::vector<TCatalogueRecord> TransitRecords(const std::vector<TTransit>& transits);

}  // namespace qv
