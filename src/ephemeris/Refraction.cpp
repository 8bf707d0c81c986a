#include "ephemeris/Refraction.h"

#include <cmath>

#include "ephemeris/RefractionIntegral.h"

namespace qv {

namespace {
constexpr Extended kOneArcsecond = 4.8481368110953599e-6L;  // radians
}

TRefractionTable::TRefractionTable()
    : FLatitude(0.8726646259971648L),  // 50 deg
      FHumidity(50.0L),
      FPressure(1010.0L),
      FLambda(0.574L),
      FTemperature(10.0L),
      FHeight(0.0L) {
  Calculate();
}

void TRefractionTable::Calculate() {
  const TRefractionIntegral integral(FLatitude, FHeight, FTemperature, FHumidity, FPressure,
                                     FLambda, FAtmosphereModel);
  for (int i = kFirstIndex; i <= kLastIndex; ++i) {
    const Extended zdDeg = 90.0L - i * 0.1L;
    const Extended refractionDeg = std::fabs(zdDeg) < 0.01L ? 0.0L : integral.Refraction(zdDeg);
    FValues[i - kFirstIndex] = static_cast<double>(DegToRad(refractionDeg));
  }
}

void TRefractionTable::Calculate(Extended latitude, Extended height, Extended temperature,
                                 Extended humidity, Extended pressure) {
  FLatitude = latitude;
  FHeight = height;
  FTemperature = temperature;
  FHumidity = humidity;
  FPressure = pressure;
  Calculate();
}

Extended TRefractionTable::RefA(Extended apparentAltitude) const {
  const Extended x = RadToDeg(apparentAltitude) * 10.0L;
  const Extended i = std::floor(x);
  if (std::isnan(i)) return i;
  if (i > kLastIndex - 1) return 0.0L;
  if (i < kFirstIndex) return GetValue(kFirstIndex);
  const int k = static_cast<int>(i);
  const Extended v0 = GetValue(k);
  const Extended v1 = GetValue(k + 1);
  return v0 + (v1 - v0) * (x - i);
}

Extended TRefractionTable::TfA(Extended apparentAltitude) const {
  return apparentAltitude - RefA(apparentAltitude);
}

Extended TRefractionTable::AfT(Extended trueAltitude) const {
  // The apparent altitude lies between t and t + 2 R(t); halve the step around it.
  Extended step = 2.0L * RefA(trueAltitude);
  Extended a = trueAltitude + step;
  do {
    const Extended c = TfA(a);
    step /= 2.0L;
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

void TRefractionTable::SetHeight(Extended value) {
  FHeight = value;
  Calculate();
}

void TRefractionTable::SetHumidity(Extended value) {
  FHumidity = value;
  Calculate();
}

void TRefractionTable::SetLambda(Extended value) {
  FLambda = value;
  Calculate();
}

void TRefractionTable::SetLatitude(Extended value) {
  FLatitude = value;
  Calculate();
}

void TRefractionTable::SetPressure(Extended value) {
  FPressure = value;
  Calculate();
}

void TRefractionTable::SetTemperature(Extended value) {
  FTemperature = value;
  Calculate();
}

}  // namespace qv
