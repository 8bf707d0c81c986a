#include "ephemeris/Refraction.h"

#include <cmath>

#include "ephemeris/RefractionIntegral.h"

namespace qv {

namespace {
constexpr Real kOneArcsecond = 4.8481368110953599e-6;  // radians
}

TRefractionTable::TRefractionTable()
    : FLatitude(0.8726646259971648),  // 50 deg
      FHumidity(50.0),
      FPressure(1010.0),
      FLambda(0.574),
      FTemperature(10.0),
      FHeight(0.0) {}

bool TRefractionTable::TParameters::operator==(const TParameters& other) const {
  return FLatitude == other.FLatitude && FHumidity == other.FHumidity &&
         FPressure == other.FPressure && FLambda == other.FLambda &&
         FTemperature == other.FTemperature && FHeight == other.FHeight &&
         FModel.HT == other.FModel.HT && FModel.HS == other.FModel.HS &&
         FModel.TL == other.FModel.TL;
}

TRefractionTable::TParameters TRefractionTable::CurrentParameters() const {
  return {FLatitude, FHumidity, FPressure, FLambda, FTemperature, FHeight, FAtmosphereModel};
}

const TRefractionTable::TValues& TRefractionTable::Values() const {
  const TParameters now = CurrentParameters();
  if (FHasValues && FValuesFor == now) return FValues;
  const TRefractionIntegral integral(FLatitude, FHeight, FTemperature, FHumidity, FPressure,
                                     FLambda, FAtmosphereModel);
  for (int i = kFirstIndex; i <= kLastIndex; ++i) {
    const Real zdDeg = 90.0 - i * 0.1;
    const Real refractionDeg = std::fabs(zdDeg) < 0.01 ? 0.0 : integral.Refraction(zdDeg);
    FValues[i - kFirstIndex] = static_cast<double>(DegToRad(refractionDeg));
  }
  FValuesFor = now;
  FHasValues = true;
  return FValues;
}

// The values follow the parameters (Values); nothing is left to do until the next read.
void TRefractionTable::Calculate() {}

void TRefractionTable::Calculate(Real latitude, Real height, Real temperature,
                                 Real humidity, Real pressure) {
  FLatitude = latitude;
  FHeight = height;
  FTemperature = temperature;
  FHumidity = humidity;
  FPressure = pressure;
  Calculate();
}

Real TRefractionTable::RefA(Real apparentAltitude) const {
  const Real x = RadToDeg(apparentAltitude) * 10.0;
  const Real i = std::floor(x);
  if (std::isnan(i)) return i;
  if (i > kLastIndex - 1) return 0.0;
  const TValues& values = Values();
  if (i < kFirstIndex) return values[0];
  const int k = static_cast<int>(i) - kFirstIndex;
  const Real v0 = values[k];
  const Real v1 = values[k + 1];
  return v0 + (v1 - v0) * (x - i);
}

Real TRefractionTable::TfA(Real apparentAltitude) const {
  return apparentAltitude - RefA(apparentAltitude);
}

Real TRefractionTable::AfT(Real trueAltitude) const {
  // The apparent altitude lies between t and t + 2 R(t); halve the step around it.
  Real step = 2.0 * RefA(trueAltitude);
  Real a = trueAltitude + step;
  do {
    const Real c = TfA(a);
    step /= 2.0;
    a += trueAltitude >= c ? step : -step;
  } while (step >= kOneArcsecond);
  return a;
}

void TRefractionTable::Assign(const TRefractionTable& other) {
  FPressure = other.FPressure;
  FHumidity = other.FHumidity;
  FTemperature = other.FTemperature;
  FHeight = other.FHeight;
  FLatitude = other.FLatitude;
  FLambda = other.FLambda;
  FAtmosphereModel = other.FAtmosphereModel;
  Calculate();
}

void TRefractionTable::SetAtmosphereModel(const TAtmosphereModel& value) {
  FAtmosphereModel = value;
  Calculate();
}

void TRefractionTable::SetHeight(Real value) {
  FHeight = value;
  Calculate();
}

void TRefractionTable::SetHumidity(Real value) {
  FHumidity = value;
  Calculate();
}

void TRefractionTable::SetLambda(Real value) {
  FLambda = value;
  Calculate();
}

void TRefractionTable::SetLatitude(Real value) {
  FLatitude = value;
  Calculate();
}

void TRefractionTable::SetPressure(Real value) {
  FPressure = value;
  Calculate();
}

void TRefractionTable::SetTemperature(Real value) {
  FTemperature = value;
  Calculate();
}

}  // namespace qv
