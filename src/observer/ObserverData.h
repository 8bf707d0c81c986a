#pragma once
// The observer: place, geographic position and height, the weather values of the
// refraction model, the standard time zone and the daylight-saving rules of the place.
// Longitude is positive to the WEST, angles are radians, heights metres.
#include <cstdint>
#include <functional>
#include <string>

// The plain vector record only (header-only, no link to the engine).
#include "time/Numeric.h"
#include "time/Rectangular.h"

namespace qv {

class TObserverData {
 public:
  // Change notification, called with the object after every change.
  using TChangeEvent = std::function<void(TObserverData& sender)>;

  // Berlin (Germany): 13.511 deg east, 52.5 deg north, 50 m, 1010 mbar, 20 deg C, 50 %,
  // standard time UT+1h and the European daylight-saving rule from 1996 on.
  TObserverData();

  // Copies position, height, weather, place, time zone, rules AND the change handler of
  // `ObserverData`, then fires the (new) handler.
  void Assign(const TObserverData& ObserverData);

  // Properties. No setter checks a range; every setter fires OnChanged.
  Extended GetPressure() const { return FPressure; }        // mbar
  void SetPressure(Extended value);
  Extended GetTemperature() const { return FTemperature; }  // deg C
  void SetTemperature(Extended value);
  Extended GetHumidity() const { return FHumidity; }        // relative humidity, %
  void SetHumidity(Extended value);
  Extended GetSnellenRatio() const { return FSnellenRatio; }
  void SetSnellenRatio(Extended value);
  Extended GetGeoLongitude() const { return FGeoLongitude; }  // radians, positive west
  void SetGeoLongitude(Extended value);
  Extended GetGeoLatitude() const { return FGeoLatitude; }    // radians, positive north
  void SetGeoLatitude(Extended value);
  Extended GetGeoElevation() const { return FGeoElevation; }  // metres above sea level
  void SetGeoElevation(Extended value);
  const std::string& GetPlace() const { return FPlace; }      // "City (Country)"
  void SetPlace(const std::string& value);
  int32_t GetStdTimeZone() const { return FStdTimeZone; }     // seconds east of UT
  void SetStdTimeZone(int32_t value);
  const std::string& GetDSTs() const { return FDSTs; }        // rule lines, CR LF separated
  void SetDSTs(const std::string& value);
  const TChangeEvent& GetOnChanged() const { return FOnChanged; }
  void SetOnChanged(TChangeEvent handler) { FOnChanged = std::move(handler); }

  // Mean local time minus UT in whole seconds: -round(lambda * 43200 / pi), halves to
  // even. 15 deg west gives -3600 s; the default place +3243 s.
  int32_t GetMeanLocalTimeShift() const;

  // Dip of the sea horizon for the observer's height h, radians:
  // arccos(1 / (1 + h / 6378160 m)). 0 m gives 0, 50 m gives 0.0039596 rad (13.6').
  // Defined for every h above -6378160 m.
  Extended GetHorizonDip() const;

  // Local mean sidereal time, radians, NOT reduced to one turn: GMST(UT) * pi/12 - lambda,
  // GMST by the IAU 1982 expression (time/SiderealTime.h).
  // UT: Julian day in Universal Time.
  double LMST(double UT) const;

  // Geocentric position of the observer in Earth equatorial radii, equator and equinox of
  // date, x towards the mean equinox: rho cos phi' cos LMST, rho cos phi' sin LMST,
  // rho sin phi'. The Earth's figure of EarthFigure.h (IAU 1976; Meeus ch. 11).
  // UT: Julian day in Universal Time.
  TRectangular Position(double UT) const;

 private:
  void Changed();

  Extended FPressure;
  Extended FTemperature;
  Extended FHumidity;
  Extended FSnellenRatio;
  Extended FGeoLongitude;
  Extended FGeoLatitude;
  Extended FGeoElevation;
  std::string FPlace;
  int32_t FStdTimeZone;
  std::string FDSTs;
  TChangeEvent FOnChanged;
};

}  // namespace qv
