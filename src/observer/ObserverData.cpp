#include "observer/ObserverData.h"

#include <cmath>

#include "time/EarthFigure.h"
#include "time/SiderealTime.h"

namespace qv {

namespace {

// The dip of the horizon keeps the Earth radius it was introduced with, 6378160 m
// (IAU 1964), 20 m more than the figure's (time/EarthFigure.h). With the figure's radius
// the dip would shrink by 1.6e-6 of itself, which moves rise and set over the sea
// horizon by up to a millisecond and now and then changes a printed second.
constexpr Extended kDipEarthRadius = 6378160.0L;

}  // namespace

TObserverData::TObserverData()
    : FPressure(1010),
      FTemperature(20),
      FHumidity(50),
      FSnellenRatio(1),
      FGeoLongitude(DegToRad(-13.511L)),
      FGeoLatitude(DegToRad(52.5L)),
      FGeoElevation(50),
      FPlace("Berlin (Germany)"),
      FStdTimeZone(3600),
      FDSTs("202-003###203-010###199600000600") {}

void TObserverData::Assign(const TObserverData& ObserverData) {
  if (this != &ObserverData) {
    FGeoLatitude = ObserverData.FGeoLatitude;
    FGeoLongitude = ObserverData.FGeoLongitude;
    FGeoElevation = ObserverData.FGeoElevation;
    FTemperature = ObserverData.FTemperature;
    FPressure = ObserverData.FPressure;
    FHumidity = ObserverData.FHumidity;
    FSnellenRatio = ObserverData.FSnellenRatio;
    FPlace = ObserverData.FPlace;
    FStdTimeZone = ObserverData.FStdTimeZone;
    FDSTs = ObserverData.FDSTs;
    FOnChanged = ObserverData.FOnChanged;
  }
  Changed();
}

void TObserverData::Changed() {
  if (FOnChanged) FOnChanged(*this);
}

void TObserverData::SetPressure(Extended value) { FPressure = value; Changed(); }
void TObserverData::SetTemperature(Extended value) { FTemperature = value; Changed(); }
void TObserverData::SetHumidity(Extended value) { FHumidity = value; Changed(); }
void TObserverData::SetSnellenRatio(Extended value) { FSnellenRatio = value; Changed(); }
void TObserverData::SetGeoLongitude(Extended value) { FGeoLongitude = value; Changed(); }
void TObserverData::SetGeoLatitude(Extended value) { FGeoLatitude = value; Changed(); }
void TObserverData::SetGeoElevation(Extended value) { FGeoElevation = value; Changed(); }
void TObserverData::SetPlace(const std::string& value) { FPlace = value; Changed(); }
void TObserverData::SetStdTimeZone(int32_t value) { FStdTimeZone = value; Changed(); }
void TObserverData::SetDSTs(const std::string& value) { FDSTs = value; Changed(); }

int32_t TObserverData::GetMeanLocalTimeShift() const {
  // 43200 s per pi radians; longitude is west-positive, local time is east-positive.
  // nearbyint rounds halves to even in the default rounding mode.
  return -static_cast<int32_t>(std::nearbyint(FGeoLongitude * 43200.0L / kPiExtended));
}

Extended TObserverData::GetHorizonDip() const {
  return std::acos(1.0L / (1.0L + FGeoElevation / kDipEarthRadius));
}

double TObserverData::LMST(double UT) const {
  // As the engine's observer frame computes it (TObserverFrame::LST).
  return GMST(UT) * kPi / 12 - static_cast<double>(FGeoLongitude);
}

TRectangular TObserverData::Position(double UT) const {
  // Meeus, Astronomical Algorithms, ch. 11: reduced latitude u = arctan(b/a tan phi), then
  // rho sin phi' and rho cos phi' including the height above the ellipsoid. u is taken
  // with atan2: the same angle, but at the poles tan phi of a rounded pi/2 may be hugely
  // negative, and arctan of it would put the north pole on the south pole.
  const double u = static_cast<double>(
      std::atan2(kEarthAxisRatio * std::sin(FGeoLatitude), std::cos(FGeoLatitude)));
  const Extended height = FGeoElevation / kEarthEquatorialRadiusMetres;
  const Extended rhoSinPhi = kEarthAxisRatio * std::sin(static_cast<Extended>(u)) +
                             height * std::sin(FGeoLatitude);
  const double rhoCosPhi = static_cast<double>(std::cos(static_cast<Extended>(u)) +
                                               height * std::cos(FGeoLatitude));
  const Extended s = LMST(UT);
  return TRectangular{static_cast<Real>(rhoCosPhi * std::cos(s)),
                      static_cast<Real>(rhoCosPhi * std::sin(s)), static_cast<Real>(rhoSinPhi)};
}

}  // namespace qv
