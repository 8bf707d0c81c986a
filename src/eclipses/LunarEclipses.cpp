// Local circumstances of a lunar eclipse from its catalogue record.
#include "eclipses/LunarEclipses.h"

#include <cmath>

#include "eclipses/ElementPolynomials.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/TopocentricPlace.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

// The Moon's mean radius in AU (1737.4 km), for its apparent diameter.
constexpr Real kMoonRadiusAU = 1.16178e-5;

}  // namespace

void TLunarEclipse::ReadFromDataSet(const TCatalogueFieldReader& ds, const TDeltaTModel& deltaT) {
  FCatNo = ds.FieldAsInteger("CatNo");
  FJD = ds.FieldAsFloat("JD0");
  FSaros = ds.FieldAsInteger("SarosNum");
  FLunation = ds.FieldAsInteger("LunaNum");
  FGamma = ds.FieldAsInteger("Gamma") / 10000.0;
  FMagPenumbra = ds.FieldAsInteger("MagPen") / 10000.0;
  FMagUmbra = ds.FieldAsInteger("MagUmbra") / 10000.0;
  FDurationPenumbra = ds.FieldAsFloat("DurationPen");
  FDurationPartial = ds.FieldAsFloat("DurationPar");
  FDurationTotal = ds.FieldAsFloat("DurationTot");
  FEclipseType = ds.FieldAsString("EclType");
  FQSE = ds.FieldAsString("QSE");
  FdeltaT = static_cast<double>(deltaT.ComputeDeltaT(FJD));
  FRAe[0] = ds.FieldAsFloat("RA0");
  FRAe[1] = ds.FieldAsFloat("RA1");
  FRAe[2] = ds.FieldAsFloat("RA2");
  FDECe[0] = ds.FieldAsFloat("DEC0");
  FDECe[1] = ds.FieldAsFloat("DEC1");
  FDECe[2] = ds.FieldAsFloat("DEC2");
  FRe[0] = ds.FieldAsFloat("R0");
  FRe[1] = ds.FieldAsFloat("R1");
  FRe[2] = ds.FieldAsFloat("R2");
}

Real TLunarEclipse::RA(Real t) const { return PolynomialAscending(t, FRAe); }
Real TLunarEclipse::DEC(Real t) const { return PolynomialAscending(t, FDECe); }
Real TLunarEclipse::R(Real t) const { return PolynomialAscending(t, FRe); }

void TLunarEclipse::LocalCirumstances(TLocalCircumstances& lc, const TEphemerisContext& ctx) const {
  for (int i = 0; i < 7; ++i) {
    lc.JD[i] = 0;
    lc.Moon[i] = TMoonPlace{};
  }

  // Phase instants (TD), symmetric about greatest eclipse; durations in hours.
  const auto placePair = [&](int start, int end, double durationHours) {
    lc.JD[start] = FJD - durationHours * 0.5 / 24.0;
    lc.JD[end] = FJD + durationHours * 0.5 / 24.0;
  };
  placePair(phPenumbralStart, phPenumbralEnd, FDurationPenumbra);
  if (FDurationPartial > 0) placePair(phPartialStart, phPartialEnd, FDurationPartial);
  if (FDurationTotal > 0) placePair(phTotalStart, phTotalEnd, FDurationTotal);
  lc.JD[phMaximum] = FJD;

  Real lastDistance = 0;
  for (int i = 0; i < 7; ++i) {
    if (!(lc.JD[i] > 1)) continue;
    const Real jdTD = lc.JD[i];
    const Real jdUT = ctx.DeltaT().ConvertTDToUT(jdTD);
    const TObserverFrame frame = SetupDefaultObserverFrame(ctx, lc.Latitude, lc.Longitude, jdUT);
    const Real t = (jdTD - FJD) * 24.0;
    const THorizontalPlace place =
        MoonTopocentricHorizontal(ctx, frame, DegToRad(RA(t)), DegToRad(DEC(t)), R(t));
    lc.Moon[i].Azimuth = RadToDeg(place.Azimuth);
    lc.Moon[i].Altitude = RadToDeg(place.Altitude);
    lc.Moon[i].Distance = place.Dist;
    lc.JD[i] = static_cast<double>(jdUT);
    lastDistance = place.Dist;
  }

  lc.Observable = false;
  for (const TMoonPlace& p : lc.Moon) {
    if (p.Altitude > 0) lc.Observable = true;
  }
  // Without any computed instant (an empty record) there is no distance to use.
  lc.AppDiaMoon = lastDistance > 0
                      ? static_cast<double>(RadToDeg(2.0 * std::asin(kMoonRadiusAU / lastDistance)) * 3600.0)
                      : 0.0;
}

}  // namespace qv
