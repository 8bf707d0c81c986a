#include "ephemeris/RefractionIntegral.h"

#include <cmath>

namespace qv {

namespace {

constexpr Extended kGasConstant = 8314.36L;      // universal gas constant, J/(kmol K)
constexpr Extended kDryAirWeight = 28.966L;      // molecular weight of dry air
constexpr Extended kWaterVapourWeight = 18.016L; // molecular weight of water vapour
constexpr Extended kDelta = 18.36L;              // exponent of the water-vapour density
constexpr Extended kEarthRadius = 6378120.0L;    // m
constexpr Extended kAccuracyDeg = 1.0L / 3600.0L;
constexpr int kTroposphereStrips = 16;
// Ordinary inputs converge with at most a few hundred strips; more than this means the
// inputs lie outside the model, and the doubling stops rather than run for ever.
constexpr int kMaxStrips = 16384;

Extended SinDeg(Extended deg) { return std::sin(DegToRad(deg)); }
Extended AsinDeg(Extended x) { return RadToDeg(std::asin(x)); }

}  // namespace

TRefractionIntegral::TRefractionIntegral(Extended latitude, Extended heightM,
                                         Extended temperatureC, Extended humidityPct,
                                         Extended pressureMbar, Extended lambdaMicron,
                                         const TAtmosphereModel& model) {
  const Extended rh = humidityPct / 100.0L;
  FTemperatureK = temperatureC + 273.15L;
  // Gravity at the centroid of the atmospheric column.
  const Extended g = 9.784L * (1.0L - 0.0026L * std::cos(2.0L * latitude) - 0.00000028L * heightM);
  // Refractivity of dry air at 0 deg C and 1013.25 mbar for the wavelength.
  const Extended l2 = lambdaMicron * lambdaMicron;
  const Extended a =
      (287.604L + 1.6288L / l2 + 0.0136L / (l2 * l2)) * (273.15L / 1013.25L) * 1e-6L;
  FAlpha = std::fabs(model.TL);
  FGammaAl = g * kDryAirWeight / kGasConstant;
  FGamma = FGammaAl / FAlpha;
  // Water vapour pressure at the observer and its contribution.
  const Extended pw0 = rh * std::pow(FTemperatureK / 247.1L, kDelta);
  const Extended w = pw0 * (1.0L - kWaterVapourWeight / kDryAirWeight) * FGamma / (kDelta - FGamma);
  FC1 = a * (pressureMbar + w) / FTemperatureK;
  FC2 = (a * w + 11.2684e-6L * pw0) / FTemperatureK;
  FC3 = (FGamma - 1.0L) * FAlpha * FC1 / FTemperatureK;
  FC4 = (kDelta - 1.0L) * FAlpha * FC2 / FTemperatureK;

  FR0 = kEarthRadius + heightM;
  FRT = kEarthRadius + model.HT;
  FRS = kEarthRadius + model.HS;
  const TLayerPoint tropopause = Troposphere(FRT, &FTT);
  FNT = tropopause.n;
}

TRefractionIntegral::TLayerPoint TRefractionIntegral::Troposphere(Extended r,
                                                                  Extended* temperatureK) const {
  const Extended t = FTemperatureK - FAlpha * (r - FR0);
  const Extended tt = t / FTemperatureK;
  const Extended pw = std::pow(tt, FGamma - 2.0L);
  const Extended pd = std::pow(tt, kDelta - 2.0L);
  if (temperatureK != nullptr) *temperatureK = t;
  return {1.0L + (FC1 * pw - FC2 * pd) * tt, -FC3 * pw + FC4 * pd};
}

TRefractionIntegral::TLayerPoint TRefractionIntegral::Stratosphere(Extended r) const {
  const Extended b = FGammaAl / FTT;
  const Extended w = (FNT - 1.0L) * std::exp(-b * (r - FRT));
  return {1.0L + w, -b * w};
}

Extended TRefractionIntegral::Integrand(Extended r, const TLayerPoint& p) {
  const Extended rdndr = r * p.dndr;
  return rdndr / (p.n + rdndr);
}

Extended TRefractionIntegral::Refraction(Extended zdDeg) const {
  // Observer, and the invariant n r sin z of the ray (Snell's law in spherical layers).
  const TLayerPoint observer = Troposphere(FR0);
  const Extended s = observer.n * FR0 * SinDeg(zdDeg);
  const Extended f0 = Integrand(FR0, observer);
  // Both sides of the tropopause, and the upper limit.
  const TLayerPoint tropo = Troposphere(FRT);
  const Extended zt = AsinDeg(s / (FRT * tropo.n));
  const Extended ft = Integrand(FRT, tropo);
  const TLayerPoint strato = Stratosphere(FRT);
  const Extended zts = AsinDeg(s / (FRT * strato.n));
  const Extended fts = Integrand(FRT, strato);
  const TLayerPoint top = Stratosphere(FRS);
  const Extended zs = AsinDeg(s / (FRS * top.n));
  const Extended fs = Integrand(FRS, top);

  Extended previous = -999.99L;  // carried from the troposphere into the stratosphere
  int strips = kTroposphereStrips;
  Extended total = 0;
  for (int layer = 0; layer < 2; ++layer) {
    const bool troposphere = layer == 0;
    if (!troposphere) strips /= 2;
    const Extended zStart = troposphere ? zdDeg : zts;
    const Extended zEnd = troposphere ? zt : zs;
    const Extended fStart = troposphere ? f0 : fts;
    const Extended fEnd = troposphere ? ft : fs;
    const Extended rStart = troposphere ? FR0 : FRT;

    Extended oddSum = 0;
    Extended evenSum = 0;
    bool firstPass = true;
    Extended estimate = 0;
    for (;;) {
      const Extended h = (zEnd - zStart) / strips;
      Extended r = rStart;
      // The first pass visits every interior point, later passes only the new midpoints.
      for (int i = 1; i < strips; i += firstPass ? 1 : 2) {
        const Extended z = zStart + h * i;
        const Extended target = s / SinDeg(z);
        for (int k = 0; k < 4; ++k) {
          const TLayerPoint p = troposphere ? Troposphere(r) : Stratosphere(r);
          r -= (r * p.n - target) / (r * p.dndr + p.n);
        }
        const Extended f = Integrand(r, troposphere ? Troposphere(r) : Stratosphere(r));
        if (firstPass && i % 2 == 0) evenSum += f;
        else oddSum += f;
      }
      estimate = h * (fStart + 4.0L * oddSum + 2.0L * evenSum + fEnd) / 3.0L;
      if (std::fabs(estimate - previous) <= kAccuracyDeg / 2.0L) break;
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
