#include "ephemeris/RefractionIntegral.h"

#include <cmath>

namespace qv {

namespace {

constexpr Real kGasConstant = 8314.36;      // universal gas constant, J/(kmol K)
constexpr Real kDryAirWeight = 28.966;      // molecular weight of dry air
constexpr Real kWaterVapourWeight = 18.016; // molecular weight of water vapour
constexpr Real kDelta = 18.36;              // exponent of the water-vapour density
constexpr Real kEarthRadius = 6378120.0;    // m
constexpr Real kAccuracyDeg = 1.0 / 3600.0;
constexpr int kTroposphereStrips = 16;
// Ordinary inputs converge with at most a few hundred strips; more than this means the
// inputs lie outside the model, and the doubling stops rather than run for ever.
constexpr int kMaxStrips = 16384;

Real AsinDeg(Real x) { return RadToDeg(std::asin(x)); }

}  // namespace

TRefractionIntegral::TRefractionIntegral(Real latitude, Real heightM,
                                         Real temperatureC, Real humidityPct,
                                         Real pressureMbar, Real lambdaMicron,
                                         const TAtmosphereModel& model) {
  const Real rh = humidityPct / 100.0;
  FTemperatureK = temperatureC + 273.15;
  // Gravity at the centroid of the atmospheric column.
  const Real g = 9.784 * (1.0 - 0.0026 * std::cos(2.0 * latitude) - 0.00000028 * heightM);
  // Refractivity of dry air at 0 deg C and 1013.25 mbar for the wavelength.
  const Real l2 = lambdaMicron * lambdaMicron;
  const Real a =
      (287.604 + 1.6288 / l2 + 0.0136 / (l2 * l2)) * (273.15 / 1013.25) * 1e-6;
  FAlpha = std::fabs(model.TL);
  FGammaAl = g * kDryAirWeight / kGasConstant;
  FGamma = FGammaAl / FAlpha;
  // Water vapour pressure at the observer and its contribution.
  const Real pw0 = rh * std::pow(FTemperatureK / 247.1, kDelta);
  const Real w = pw0 * (1.0 - kWaterVapourWeight / kDryAirWeight) * FGamma / (kDelta - FGamma);
  FC1 = a * (pressureMbar + w) / FTemperatureK;
  FC2 = (a * w + 11.2684e-6 * pw0) / FTemperatureK;
  FC3 = (FGamma - 1.0) * FAlpha * FC1 / FTemperatureK;
  FC4 = (kDelta - 1.0) * FAlpha * FC2 / FTemperatureK;

  FR0 = kEarthRadius + heightM;
  FRT = kEarthRadius + model.HT;
  FRS = kEarthRadius + model.HS;
  const TLayerPoint tropopause = Troposphere(FRT, &FTT);
  FNT = tropopause.n;
}

TRefractionIntegral::TLayerPoint TRefractionIntegral::Troposphere(Real r,
                                                                  Real* temperatureK) const {
  const Real t = FTemperatureK - FAlpha * (r - FR0);
  const Real tt = t / FTemperatureK;
  const Real pw = std::pow(tt, FGamma - 2.0);
  const Real pd = std::pow(tt, kDelta - 2.0);
  if (temperatureK != nullptr) *temperatureK = t;
  return {1.0 + (FC1 * pw - FC2 * pd) * tt, -FC3 * pw + FC4 * pd};
}

TRefractionIntegral::TLayerPoint TRefractionIntegral::Stratosphere(Real r) const {
  const Real b = FGammaAl / FTT;
  const Real w = (FNT - 1.0) * std::exp(-b * (r - FRT));
  return {1.0 + w, -b * w};
}

Real TRefractionIntegral::Integrand(Real r, const TLayerPoint& p) {
  const Real rdndr = r * p.dndr;
  return rdndr / (p.n + rdndr);
}

Real TRefractionIntegral::Refraction(Real zdDeg) const {
  // Observer, and the invariant n r sin z of the ray (Snell's law in spherical layers).
  const TLayerPoint observer = Troposphere(FR0);
  const Real s = observer.n * FR0 * SinDeg(zdDeg);
  const Real f0 = Integrand(FR0, observer);
  // Both sides of the tropopause, and the upper limit.
  const TLayerPoint tropo = Troposphere(FRT);
  const Real zt = AsinDeg(s / (FRT * tropo.n));
  const Real ft = Integrand(FRT, tropo);
  const TLayerPoint strato = Stratosphere(FRT);
  const Real zts = AsinDeg(s / (FRT * strato.n));
  const Real fts = Integrand(FRT, strato);
  const TLayerPoint top = Stratosphere(FRS);
  const Real zs = AsinDeg(s / (FRS * top.n));
  const Real fs = Integrand(FRS, top);

  Real previous = -999.99;  // carried from the troposphere into the stratosphere
  int strips = kTroposphereStrips;
  Real total = 0;
  for (int layer = 0; layer < 2; ++layer) {
    const bool troposphere = layer == 0;
    if (!troposphere) strips /= 2;
    const Real zStart = troposphere ? zdDeg : zts;
    const Real zEnd = troposphere ? zt : zs;
    const Real fStart = troposphere ? f0 : fts;
    const Real fEnd = troposphere ? ft : fs;
    const Real rStart = troposphere ? FR0 : FRT;

    Real oddSum = 0;
    Real evenSum = 0;
    bool firstPass = true;
    Real estimate = 0;
    for (;;) {
      const Real h = (zEnd - zStart) / strips;
      Real r = rStart;
      // The first pass visits every interior point, later passes only the new midpoints.
      for (int i = 1; i < strips; i += firstPass ? 1 : 2) {
        const Real z = zStart + h * i;
        const Real target = s / SinDeg(z);
        for (int k = 0; k < 4; ++k) {
          const TLayerPoint p = troposphere ? Troposphere(r) : Stratosphere(r);
          r -= (r * p.n - target) / (r * p.dndr + p.n);
        }
        const Real f = Integrand(r, troposphere ? Troposphere(r) : Stratosphere(r));
        if (firstPass && i % 2 == 0) evenSum += f;
        else oddSum += f;
      }
      estimate = h * (fStart + 4.0 * oddSum + 2.0 * evenSum + fEnd) / 3.0;
      if (std::fabs(estimate - previous) <= kAccuracyDeg / 2.0) break;
      if (!std::isfinite(estimate) || strips >= kMaxStrips) break;  // outside the model
      strips *= 2;
      evenSum += oddSum;
      oddSum = 0;
      previous = estimate;
      firstPass = false;
    }
    total += estimate;
  }
  return total;
}

}  // namespace qv
