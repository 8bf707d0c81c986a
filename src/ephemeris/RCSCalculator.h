#pragma once
// Rise, upper culmination and set of one body for one observer within a day.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ephemeris/AltitudeMode.h"
#include "ephemeris/ApparentPlaceTrack.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FixedStar.h"
#include "ephemeris/ObserverFrameTrack.h"
#include "ephemeris/Refraction.h"
#include "ephemeris/RiseSetSearch.h"
#include "observer/ObserverData.h"
#include "time/DatesAndTimes.h"
#include "time/Numeric.h"

namespace qv {

// A refused input of the calculator (body or starting date); the message is complete.
class ERCSError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds, for one body and one observer, the rise, upper culmination and set within the
// 24 hours after JDStart (UT), and a second occurrence of each inside the same 24 hours
// when there is one (RCount, CCount, SCount = 2 and DeltaR/C/S the interval).
//
// Rise and set are the instants at which the body's true topocentric altitude crosses
// h0: for the Sun and the Moon the centre 0.25 deg below the refracted horizon, for other
// bodies the centre on it (AltitudeMode amHorizon, with the observer's refraction table);
// the same with Bennett's refraction lowered by the dip of the sea horizon
// (amHorizonDip); the true altitude of a critical apparent altitude (amCriticalAlt); or,
// as the almanacs reckon (amAlmanac), the upper limb of the Sun or the Moon, with the
// true semidiameter of the hour and the topocentric place (so the Moon's parallax), 34'
// below a level horizon at the observer whatever the weather and the height (planets: the
// centre); the height enters the topocentric place only, a sea horizon is amHorizonDip.
// Culmination is the instant of greatest altitude, found also when the body stays below
// the horizon. Bodies: Mercury..Pluto except the barycentre (0, 1, 3..8), the Moon (9),
// the Sun (10) and the fixed star (17, FixedStar).
//
// The search samples the altitude hourly (two-hourly for the star) and fits a parabola
// to each three samples (Montenbruck & Pfleger, Astronomy on the Personal Computer,
// ch. 3.3); the culmination is bracketed by the sign of the altitude's rate and halved to
// one second. The samples reduce the body's geocentric place interpolated over each day
// (TApparentPlaceTrack, a few full evaluations a day) and frames with Delta T
// interpolated (TObserverFrameTrack): the instants differ from those of full evaluations
// at every sample by less than a millisecond.
//
// Accuracy. Against the USNO rise and set times of the Sun and the Moon (3603 events,
// 1750..2019, latitudes -61..60, 10 deg C and 1010 mbar): all within 1 minute, median
// 0.25 min, 95th percentile 0.59 min, maximum 0.81 min (USNO rounds to the minute).
// Against the Swiss Ephemeris (DE431) with the same threshold for the centre (-0.8333 deg,
// tools/compare_rise_set_swisseph.py), Sun and Moon through 2024 at 60, 70 and 80 deg N
// and S: every event found by both, all within 1 minute; largest 3 s at 60 deg, 6 s at
// 70 deg, 24 s at 80 deg (a grazing moonrise, where the altitude hardly changes).
// Against almanac times (upper limb 34' below the horizon, the true semidiameter) the
// conventions differ: the default weather (20 deg C) refracts 31.8' at the horizon and
// the semidiameter is taken as 15', which moves events by minutes where the body crosses
// the horizon at a shallow angle (see RiseSetSwissEphemerisTest); with it 93.0 % of the
// Sun's USNO times at 60 N and 96.6 % of the Moon's at 61 S lie within a minute. The
// almanac convention (amAlmanac) takes the almanacs' horizon: every one of the 3603 USNO
// events within a minute (largest 0.56 min) whatever the weather.
//
// Computes with the engine context given at construction (it must outlive the object).
class TRCSCalculator {
 public:
  using TNotifyEvent = std::function<void(TRCSCalculator& sender)>;

  // Observer defaults (TObserverData), its refraction table, the default star, mode
  // amHorizon, critical altitude 0, body 10 (Sun), JDStart 2451544.5, NeedRecalculation.
  explicit TRCSCalculator(TEphemerisContext& context);
  TRCSCalculator(const TRCSCalculator&) = delete;
  TRCSCalculator& operator=(const TRCSCalculator&) = delete;

  // Runs the search from JDStart; always computes, then clears NeedRecalculation.
  // Fires OnStartCalculation before and OnStopCalculation after. Does not throw for
  // inputs the setters accepted (but see JDR/JDC/JDS for events past the allowed range).
  void Calculate();

  std::uint8_t GetBody() const { return FBody; }
  // Body code 0, 1, 3..10 or 17; others raise ERCSError "Body not allowed here (%s)."
  // with the body's name. Setting the current body changes nothing.
  void SetBody(std::uint8_t value);

  const TObserverData& GetObserverData() const { return FObserverData; }
  // Copies the observer's place, height and weather (not its change handler) and
  // recomputes the refraction table from it.
  void SetObserverData(const TObserverData& value);

  Real GetJDStart() const { return FJDStart; }  // UT
  // Start of the 24-hour window, Julian day UT within 625673.5..2816787.5; otherwise
  // ERCSError "Starting date out of range (%f).".
  void SetJDStart(Real value);

  // First rise, culmination and set (Julian days UT) of the last Calculate; valid when
  // the matching count is above 0. A TDate holds instants up to JD 2816787.5 only, so an
  // event after that (a start within the allowed range's last day) makes Calculate raise
  // the date's range error.
  const TDate& GetJDR() const { return FJDR; }
  const TDate& GetJDC() const { return FJDC; }
  const TDate& GetJDS() const { return FJDS; }
  // Second occurrence minus first, days (0 unless the count is 2).
  Real GetDeltaR() const { return FDeltaR; }
  Real GetDeltaC() const { return FDeltaC; }
  Real GetDeltaS() const { return FDeltaS; }
  // Occurrences found: 0, 1 or 2.
  int GetRCount() const { return FRCount; }
  int GetCCount() const { return FCCount; }
  int GetSCount() const { return FSCount; }

  const TFixedStar& GetFixedStar() const { return FStar; }
  // Copies s into the own star; with body 17 marks the calculator for recalculation
  // without firing OnNeedRecalculation.
  void SetFixedStar(const TFixedStar& s);

  bool GetNeedRecalculation() const { return FNeedRecalculation; }
  void SetNeedRecalculation(bool value);

  Real GetCriticalAlt() const { return FCriticalAlt; }  // apparent altitude, radians
  void SetCriticalAlt(Real value);
  TAltitudeMode GetAltitudeMode() const { return FAltitudeMode; }
  void SetAltitudeMode(TAltitudeMode value);

  // The own refraction table, computed from the observer.
  const TRefractionTable& GetRefractionTable() const { return RT; }

  void SetOnNeedRecalculation(TNotifyEvent handler) { FOnNeedRecalculation = std::move(handler); }
  void SetOnStartCalculation(TNotifyEvent handler) { FOnStartCalculation = std::move(handler); }
  void SetOnStopCalculation(TNotifyEvent handler) { FOnStopCalculation = std::move(handler); }

  // Threshold altitude h0 (radians, true altitude) of rise and set for the current body,
  // mode and observer, with pressure and temperature taken as given.
  Real ThresholdAltitude(Real pressureMbar, Real temperatureC) const;

 private:
  void Mark();
  void SetFrameObserver();
  // The true topocentric altitude; `distance` receives the geocentric distance (AU).
  Real BodyAltitude(int theoryIndex, Real jdUT, Real* distance = nullptr);
  // The altitude of the upper limb of the Sun or the Moon (the centre's of a planet):
  // BodyAltitude plus the semidiameter from the body's distance at that instant.
  Real LimbAltitude(int theoryIndex, Real jdUT);
  Real StarAltitude(Real jdUT);
  TRiseSetEvents RiseSet(Real jdStart, Real h0, const TSearchLimit& limit = {});
  TCulmination Culmination(Real jdStart, const TSearchLimit& limit = {});

  TEphemerisContext& FContext;
  std::uint8_t FBody = 10;
  TObserverData FObserverData;
  Real FJDStart;
  TDate FJDR, FJDC, FJDS;
  Real FDeltaR = 0, FDeltaC = 0, FDeltaS = 0;
  int FRCount = 0, FCCount = 0, FSCount = 0;
  TFixedStar FStar;
  TNotifyEvent FOnNeedRecalculation, FOnStartCalculation, FOnStopCalculation;
  bool FNeedRecalculation = true;
  Real FCriticalAlt = 0;
  TAltitudeMode FAltitudeMode = amHorizon;
  TRefractionTable RT;
  // The body's place and the observer's frames at the samples (see BodyAltitude).
  std::unique_ptr<TApparentPlaceTrack> FTrack;
  TObserverFrameTrack FFrames;
};

}  // namespace qv
