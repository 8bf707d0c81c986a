#pragma once
// Numerical integration of the astronomical refraction through a model atmosphere.
#include "ephemeris/AtmosphereModel.h"
#include "time/Numeric.h"

namespace qv {

// The refraction integral of Hohenkerk & Sinclair (1985, NAO Technical Note 63; also the
// Explanatory Supplement to the Astronomical Almanac, 1992, section 3.281): the observer's
// atmosphere is a polytropic troposphere up to the tropopause and an isothermal
// stratosphere above it, and the refraction is the integral over the zenith distance of
// r dn/dr / (n + r dn/dr), summed by Simpson's rule in each layer until two successive
// estimates agree to 0.5".
//
// The constructor fixes the observer and the weather; Refraction then integrates for any
// observed zenith distance. No input is checked: extreme values (an observer above the
// tropopause, a ray whose invariant n r sin z exceeds r n somewhere) make the result
// meaningless (NaN), but the integration always ends.
class TRefractionIntegral {
 public:
  //   latitude: geographic latitude, radians (only the gravity depends on it);
  //   heightM: observer's height above sea level, m;
  //   temperatureC: air temperature at the observer, deg C;
  //   humidityPct: relative humidity, %;
  //   pressureMbar: air pressure at the observer, mbar;
  //   lambdaMicron: wavelength, micrometres (0.574 for visual light);
  //   model: tropopause height, upper limit and lapse rate.
  TRefractionIntegral(Extended latitude, Extended heightM, Extended temperatureC,
                      Extended humidityPct, Extended pressureMbar, Extended lambdaMicron,
                      const TAtmosphereModel& model);

  // Refraction in degrees for the observed (apparent) zenith distance zdDeg in degrees,
  // valid from 0 to about 91 deg; accuracy goal 1". At the zenith the result is 0.
  Extended Refraction(Extended zdDeg) const;

 private:
  struct TLayerPoint {
    Extended n = 1;     // refractive index
    Extended dndr = 0;  // its derivative with respect to the radius, 1/m
  };

  TLayerPoint Troposphere(Extended r, Extended* temperatureK = nullptr) const;
  TLayerPoint Stratosphere(Extended r) const;
  static Extended Integrand(Extended r, const TLayerPoint& p);

  Extended FTemperatureK;  // observer's temperature, K
  Extended FAlpha;         // lapse rate, K/m
  Extended FGammaAl;       // g M / R, K/m
  Extended FGamma;         // exponent of the dry-air density
  Extended FC1, FC2, FC3, FC4;
  Extended FR0;            // observer's distance from the Earth's centre, m
  Extended FRT;            // tropopause radius, m
  Extended FRS;            // upper limit radius, m
  Extended FTT;            // tropopause temperature, K
  Extended FNT;            // refractive index at the tropopause (troposphere side)
};

}  // namespace qv
