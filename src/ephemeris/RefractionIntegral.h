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
  TRefractionIntegral(Real latitude, Real heightM, Real temperatureC,
                      Real humidityPct, Real pressureMbar, Real lambdaMicron,
                      const TAtmosphereModel& model);

  // Refraction in degrees for the observed (apparent) zenith distance zdDeg in degrees,
  // valid from 0 to about 91 deg; accuracy goal 1". At the zenith the result is 0.
  Real Refraction(Real zdDeg) const;

 private:
  struct TLayerPoint {
    Real n = 1;     // refractive index
    Real dndr = 0;  // its derivative with respect to the radius, 1/m
  };

  TLayerPoint Troposphere(Real r, Real* temperatureK = nullptr) const;
  TLayerPoint Stratosphere(Real r) const;
  static Real Integrand(Real r, const TLayerPoint& p);

  Real FTemperatureK;  // observer's temperature, K
  Real FAlpha;         // lapse rate, K/m
  Real FGammaAl;       // g M / R, K/m
  Real FGamma;         // exponent of the dry-air density
  Real FC1, FC2, FC3, FC4;
  Real FR0;            // observer's distance from the Earth's centre, m
  Real FRT;            // tropopause radius, m
  Real FRS;            // upper limit radius, m
  Real FTT;            // tropopause temperature, K
  Real FNT;            // refractive index at the tropopause (troposphere side)
};

}  // namespace qv
