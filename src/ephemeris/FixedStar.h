#pragma once
// One star of a catalogue and its place for an instant.
#include <functional>
#include <string>

#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

// A fixed star: J2000 position, proper motion, magnitude, names and numbers, and the
// place computed by Calculate (proper motion, then optionally precession to the equinox
// of date, nutation and annual aberration). Angles are radians.
//
// Proper motion: pmRA is the yearly change of the right-ascension ANGLE in arcseconds
// (not multiplied by cos dec, and not seconds of time); pmDEC is arcseconds per year.
//
// Setters never compute; those that change the place set NeedRecalculation. The object
// computes with the engine context given at construction (the context must outlive it).
class TFixedStar {
 public:
  using TNotifyEvent = std::function<void(TFixedStar& sender)>;

  // Sirius (alpha CMa, 9 CMa, HR 2491, A1V, V = -1.46) with its ICRS position and
  // Hipparcos proper motion (van Leeuwen 2007); JD 2451544.5; RA/DEC equal to the J2000
  // place; precession, nutation and aberration on; NeedRecalculation true.
  explicit TFixedStar(TEphemerisContext& context);
  TFixedStar(const TFixedStar&) = delete;
  TFixedStar& operator=(const TFixedStar&) = delete;

  // Copies name, magnitude, constellation abbreviation, J2000 position, proper motion,
  // the nutation switch and HR of s, then Calculate(s.JD).
  void Assign(const TFixedStar& s);

  // Place for Julian day jd (TD): RA in [0, 2 pi), DEC in (-pi, pi], ecliptic l in
  // [0, 2 pi), b; equinox of date with Precession, else J2000 (then without nutation and
  // aberration). Clears NeedRecalculation. Good to the accuracy of the engine's
  // precession and nutation (well below 1") within a few centuries of J2000; linear proper
  // motion limits it further from J2000 for fast stars.
  void Calculate(Real jd);

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& value);
  Real GetRA2000() const { return FRA2000; }
  void SetRA2000(Real value);
  Real GetDEC2000() const { return FDEC2000; }
  void SetDEC2000(Real value);
  Real GetpmRA() const { return FpmRA; }  // arcseconds of RA angle per year
  void SetpmRA(Real value);
  Real GetpmDEC() const { return FpmDEC; }  // arcseconds per year
  void SetpmDEC(Real value);
  Real GetJD() const { return FJD; }
  bool GetPrecession() const { return FPrecession; }
  void SetPrecession(bool value);
  bool GetNutation() const { return FNutation; }
  void SetNutation(bool value);
  bool GetAbberation() const { return FAbberation; }
  void SetAbberation(bool value);
  Real GetRA() const { return FRA; }
  Real GetDEC() const { return FDEC; }
  Real Getl() const { return Fl; }
  Real Getb() const { return Fb; }
  Real GetMagnitude() const { return FMagnitude; }
  void SetMagnitude(Real value);
  const std::string& GetCns() const { return FCns; }
  // Looks text up among the 88 constellations by abbreviation, name or genitive, ignoring
  // letter case (the last match in table order wins); Cns := its abbreviation, CnsName :=
  // its name, then OnChanged. A text that names no constellation changes nothing.
  void SetCns(const std::string& text);
  const std::string& GetCnsName() const { return FCnsName; }
  int GetHR() const { return FHR; }
  void SetHR(int value);
  int GetFlamsteed() const { return FFlamsteed; }
  void SetFlamsteed(int value);
  const std::string& GetBayer() const { return FBayer; }
  void SetBayer(const std::string& value);
  const std::string& GetSpectral() const { return FSpectral; }
  void SetSpectral(const std::string& value);
  bool GetMarkAsVariable() const { return FMarkAsVariable; }
  void SetMarkAsVariable(bool value) { FMarkAsVariable = value; }
  bool GetMarkAsDouble() const { return FMarkAsDouble; }
  void SetMarkAsDouble(bool value) { FMarkAsDouble = value; }
  bool GetNeedRecalculation() const { return FNeedRecalculation; }
  // Sets the flag; when true and OnNeedRecalculation is assigned, calls it.
  void SetNeedRecalculation(bool value);

  void SetOnChanged(TNotifyEvent handler) { FOnChanged = std::move(handler); }
  void SetOnNeedRecalculation(TNotifyEvent handler) { FOnNeedRecalculation = std::move(handler); }

 private:
  void Changed();
  void ChangedPlace();

  TEphemerisContext& FContext;
  std::string FName;
  Real FRA2000;
  Real FDEC2000;
  Real FpmRA;
  Real FpmDEC;
  Real FJD;
  bool FPrecession = true;
  bool FNutation = true;
  bool FAbberation = true;
  Real FRA;
  Real FDEC;
  Real Fl = 0;
  Real Fb = 0;
  Real FMagnitude;
  std::string FCns;
  std::string FCnsName;
  int FHR;
  int FFlamsteed;
  std::string FBayer;
  std::string FSpectral;
  bool FMarkAsVariable = false;
  bool FMarkAsDouble = false;
  bool FNeedRecalculation = true;
  TNotifyEvent FOnChanged;
  TNotifyEvent FOnNeedRecalculation;
};

}  // namespace qv
