#pragma once
// Atmospheric refraction: a table of the refraction by apparent altitude, computed by
// numerical integration through a model atmosphere for one observer and weather, and the
// conversions between true and apparent altitudes.
#include <array>

#include "ephemeris/AtmosphereModel.h"
#include "ephemeris/BennettRefraction.h"
#include "time/Numeric.h"

namespace qv {

// Refraction at apparent altitudes -1.0, -0.9, ..., +90.0 deg (911 values), each the
// Hohenkerk-Sinclair refraction integral (TRefractionIntegral) for the observer's
// latitude, height, temperature, pressure and relative humidity and a wavelength.
// Lookups interpolate linearly. Every parameter change recomputes the whole table
// (911 integrals); between changes the table is read-only. Nothing here throws.
//
// The integrals are evaluated when the table is first read after a change (RefA, TfA,
// AfT, GetValue), and only when the parameters differ from those of the values held:
// setting the same observer and weather again costs nothing, and a table whose
// parameters are replaced before it is read (the defaults of construction) is never
// integrated. So a table shared between threads must have been read once beforehand.
//
// Measured for 10 deg C, 1010 mbar, 50 %: 0.77' below Bennett's formula at the horizon,
// 0.34' at 1 deg, within 0.13' from 2 deg up; within 1" of the Astronomical Almanac's
// 0.00452 deg P tan z / (273 + T) from 30 deg up (see RefractionTest).
class TRefractionTable {
 public:
  static constexpr int kFirstIndex = -10;  // -1.0 deg
  static constexpr int kLastIndex = 900;   // 90.0 deg

  // Latitude 50 deg, height 0 m, 10 deg C, 50 %, 1010 mbar, 0.574 um, the default
  // atmosphere model; the table is computed at once.
  TRefractionTable();

  // Recomputes the whole table from the current parameters (when it is next read).
  void Calculate();
  // Sets the five observer parameters and recomputes: latitude (radians), height (m),
  // temperature (deg C), relative humidity (%), pressure (mbar).
  void Calculate(Real latitude, Real height, Real temperature, Real humidity,
                 Real pressure);

  // Refraction (radians) at an apparent altitude (radians), interpolated in the table:
  // 0 from 90 deg up, the value at -1 deg below -1 deg.
  Real RefA(Real apparentAltitude) const;
  // True altitude of an apparent altitude (radians): apparent - RefA(apparent).
  Real TfA(Real apparentAltitude) const;
  // Apparent altitude of a true altitude (radians), by bisection on TfA to better than 1".
  Real AfT(Real trueAltitude) const;

  // Copies pressure, humidity, temperature, height, latitude, wavelength and the
  // atmosphere model of `other`, then recomputes.
  void Assign(const TRefractionTable& other);

  // Parameters; every setter recomputes the whole table.
  const TAtmosphereModel& GetAtmosphereModel() const { return FAtmosphereModel; }
  void SetAtmosphereModel(const TAtmosphereModel& value);
  Real GetHeight() const { return FHeight; }  // m above sea level
  void SetHeight(Real value);
  Real GetHumidity() const { return FHumidity; }  // relative humidity, %
  void SetHumidity(Real value);
  Real GetLambda() const { return FLambda; }  // wavelength, micrometres
  void SetLambda(Real value);
  Real GetLatitude() const { return FLatitude; }  // radians
  void SetLatitude(Real value);
  Real GetPressure() const { return FPressure; }  // mbar
  void SetPressure(Real value);
  Real GetTemperature() const { return FTemperature; }  // deg C
  void SetTemperature(Real value);

  // Tabulated refraction (radians) at apparent altitude index/10 deg, index -10..900.
  double GetValue(int index) const { return Values()[index - kFirstIndex]; }

 private:
  using TValues = std::array<double, kLastIndex - kFirstIndex + 1>;
  // The parameters a table of values was integrated for.
  struct TParameters {
    Real FLatitude, FHumidity, FPressure, FLambda, FTemperature, FHeight;
    TAtmosphereModel FModel;
    bool operator==(const TParameters& other) const;
  };
  TParameters CurrentParameters() const;
  // The values for the current parameters, integrated first when they are not held.
  const TValues& Values() const;

  mutable TValues FValues{};
  mutable bool FHasValues = false;      // FValues hold the table for FValuesFor
  mutable TParameters FValuesFor{};
  TAtmosphereModel FAtmosphereModel;
  Real FLatitude;
  Real FHumidity;
  Real FPressure;
  Real FLambda;
  Real FTemperature;
  Real FHeight;
};

}  // namespace qv
