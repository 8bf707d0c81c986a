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
      FHeight(0.0L) {}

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
    const Extended zdDeg = 90.0L - i * 0.1L;
    const Extended refractionDeg = std::fabs(zdDeg) < 0.01L ? 0.0L : integral.Refraction(zdDeg);
    FValues[i - kFirstIndex] = static_cast<double>(DegToRad(refractionDeg));
  }
  FValuesFor = now;
  FHasValues = true;
  return FValues;
}

// The values follow the parameters (Values); nothing is left to do until the next read.
void TRefractionTable::Calculate() {}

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
  const TValues& values = Values();
  if (i < kFirstIndex) return values[0];
  const int k = static_cast<int>(i) - kFirstIndex;
  const Extended v0 = values[k];
  const Extended v1 = values[k + 1];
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
