#pragma once
// The ephemeris engine's state: caches, working storage and fixed switches.
//
// Every engine routine takes a TEphemerisContext by reference instead of touching
// global state, so two threads with two contexts can compute at once. A context is
// not safe for concurrent use by itself. Calculation routines never throw.
//
// The context also names the Delta T model the engine converts TD and UT with (observer
// frames, the eclipse and transit circumstances): the engine reads no Delta T of its own.
//
// Other parts of the engine keep their own working storage here as member records
// of their own (add a member; keep the header free of heavy includes).
#include <memory>

#include "ephemeris/CorrectionSwitches.h"
#include "ephemeris/Spherical.h"
#include "time/Numeric.h"
#include "time/Rectangular.h"

namespace qv {

class TDeltaTModel;
struct TChebyshevSegmentStore;

// Mean obliquity of the ecliptic of the last epoch asked for (MeanObliquity).
// Every ecliptic/equator rotation of the engine uses FCosEps and FSinEps.
struct TObliquityCache {
  bool FValid = false;
  Real FJD = 0;  // TD, the exact key of the cache
  Real FEps = 0;
  Real FCosEps = 1;
  Real FSinEps = 0;
};

// IAU 1980 nutation of the last epoch asked for (Nutation).
struct TNutationCache {
  bool FValid = false;
  Real FJD = 0;    // TD, the exact key of the cache
  Real FDPsi = 0;  // nutation in longitude, radians
  Real FDEps = 0;  // nutation in obliquity, radians
  // Sines and cosines of k * argument for the arguments l, l', F, D, Omega;
  // index [argument][k - 1], k = 1..4.
  Real FSin[5][4] = {};
  Real FCos[5][4] = {};
};

// Working values of the lunar theory, overwritten by every MoonPosition call.
struct TLunarWork {
  Real FT = 0;   // Julian centuries from J2000.0 (TD)
  Real FT2 = 0;  // T^2
  Real FT4 = 0;  // T^4
  // Mean elements, arcseconds.
  Real FM = 0;      // Sun's mean anomaly
  Real FNF = 0;     // Moon's argument of latitude
  Real FMP = 0;     // Moon's mean anomaly
  Real FD = 0;      // mean elongation of the Moon from the Sun
  Real FSWELP = 0;  // Moon's mean longitude, equinox of date
  Real FVenus = 0, FEarth = 0, FMars = 0, FJupiter = 0, FSaturn = 0;  // planetary mean longitudes
  // Sines and cosines of k * argument, index [k - 1]: D up to 6, M up to 4, MP up to 5, NF up to 4.
  Real FSinD[6] = {}, FCosD[6] = {};
  Real FSinM[4] = {}, FCosM[4] = {};
  Real FSinMP[5] = {}, FCosMP[5] = {};
  Real FSinNF[4] = {}, FCosNF[4] = {};
  // cos and sin of k * D, M, MP, NF (rows 0..3) for k = -6..6 at index k + 6: a series row's
  // argument is then a product of four unit complex numbers, without a branch.
  Real FCosK[4][13] = {}, FSinK[4][13] = {};
  // Series accumulators (longitude, latitude, distance).
  Real FLon = 0, FLat = 0, FDist = 0;
  // Explicit-term accumulators: longitude l (arcseconds), coefficients l1..l4 of T^1..T^4
  // of a longitude correction, and latitude B (arcseconds).
  Real Fl = 0, Fl1 = 0, Fl2 = 0, Fl3 = 0, Fl4 = 0, FB = 0;
  // Result: geocentric Moon, mean equator and equinox of date, AU.
  TRectangular FVector;
};

// The last results of the lunar theory (LunarTheoryOfDate), keyed by the exact Julian day,
// the secular coefficients and the Moon's long-term correction switch. The Sun needs the
// Moon for the Earth's offset from the barycentre, so a table of the Sun and the Moon at
// the same instants (the Moon's phase, positions at event times) evaluates the theory
// twice per instant; two entries serve both without recomputing.
struct TLunarTheoryCache {
  struct TEntry {
    bool FValid = false;
    Real FJD = 0;                // TD
    const Real* FZ = nullptr;    // the secular coefficients used
    bool FCorrected = true;          // the Moon's long-term correction switch used
    TSpherical FPlace;               // result of the theory
    TLunarWork FWork;                // working values left by the theory
  };
  TEntry FEntries[2];
  int FNext = 0;  // entry to replace next
};

// The last Earth positions (EarthHeliocentricJ2000), keyed by the exact Julian day, the kind
// of lunar offset and the correction state they were computed under. A planet's apparent
// place takes the Earth one light time for 1 AU earlier for its velocity, the instant at
// which the Sun of the same moment is computed: an elongation then costs one Earth fewer.
struct TEarthPlaceCache {
  struct TEntry {
    bool FValid = false;
    Real FJD = 0;               // TD
    bool FFullLunarOffset = false;
    bool FBarycentreCorrected = true;  // switch of theory index 0
    bool FMoonCorrected = true;        // switch of the Moon (in either offset)
    bool FFileLoaded = false;          // correction file state
    int FFileVersion = 0;
    TRectangular FVector;       // heliocentric Earth, equatorial J2000, AU
    Real FObliquityEpoch = 0;   // epoch the computation left in the obliquity cache
  };
  TEntry FEntries[2];
  int FNext = 0;  // entry to replace next
};

// The barycentre's heliocentric segments fitted in this context (HeliocentricEclipticTrack),
// kept for later searches: the phenomena of every planet follow the barycentre, so a worker
// that runs them one after another fits its segments once. Keyed by the corrections they
// were fitted under. Not copied with the context: a copy starts without them, so two
// contexts never share (and never race on) one store.
struct TTrackCache {
  TTrackCache() = default;
  TTrackCache(const TTrackCache&) {}
  TTrackCache& operator=(const TTrackCache&) {
    FBarycentre.reset();
    return *this;
  }
  std::shared_ptr<TChebyshevSegmentStore> FBarycentre;
  bool FBarycentreCorrected = false;
  bool FFileLoaded = false;
  int FFileVersion = 0;
};

class TEphemerisContext {
 public:
  // Sets the fixed switches and computes the obliquity of JD 2451544.5 once, so the
  // cache is valid before any theory runs. Delta T comes from `deltaT`, which must
  // outlive the context; the program hands its own model, so a change of the Delta T
  // settings reaches every context that refers to it.
  explicit TEphemerisContext(const TDeltaTModel& deltaT);
  // The same with the built-in Delta T model (BuiltInDeltaTModel: the built-in table,
  // no table file), for work in TD alone such as the catalogue's searches.
  TEphemerisContext();

  const TDeltaTModel& DeltaT() const { return *FDeltaT; }

  TObliquityCache FObliquity;
  TNutationCache FNutation;
  TLunarWork FMoon;
  TLunarTheoryCache FMoonCache;
  TEarthPlaceCache FEarthCache;
  TTrackCache FTracks;

  // Fixed switches: set when the engine starts, never changed by this program.
  bool FEarthApparent = true;       // Earth from the barycentre, with apparent corrections
  bool FNutationEnabled = true;     // apply nutation where a routine offers it
  bool FAzimuthFromNorth = false;   // false: azimuths count from the south

  // Long-term corrections of the theories: body switches and "correction.dat".
  TLongTermCorrections FCorrections;
  // Active planetary magnitude model 0..3 (PlanetMagnitude); 0 when a context is made,
  // kProgramMagnitudeModel in every context of the program that shows magnitudes.
  int FMagnitudeModel = 0;

 private:
  const TDeltaTModel* FDeltaT;  // never null
};

}  // namespace qv
