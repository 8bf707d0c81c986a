#include "tables/LocalEclipseGeneratorSupport.h"

#include "tables/TableEngine.h"

namespace qv {

std::uint8_t TransitBody(std::uint8_t currentBody) {
  return currentBody == bcMercury || currentBody == bcVenus ? currentBody : std::uint8_t{bcMercury};
}

std::uint8_t SelectTransitBody(TTableEngine& engine, TTableType type) {
  engine.SetAllowedBodies(TableTypeAllowedBodies(type));
  const std::uint8_t body = TransitBody(engine.GetBody());
  if (body != engine.GetBody()) engine.SetBody(body);
  return body;
}

double ColumnValue(const TTableEngine& engine, int id, int row) {
  return static_cast<double>(
      engine.DataTable().SeriesByID(static_cast<std::uint32_t>(id))->Item(row).GetValue());
}

void MarkNotAvailable(TTableEngine& engine, int id, int row) {
  TDataItem& item = engine.DataTable().SeriesByID(static_cast<std::uint32_t>(id))->Item(row);
  item.SetState(item.GetState() | TDataItem::kStateNotAvailable);
}

void ForceUniversalTime(TTableEngine& engine) {
  engine.SetTimeScale(kTimeScaleUT);
  const TTableSettings& settings = engine.GetSettings();
  engine.D().SetTimeShift(settings.TimeShift);
  engine.D().SetUseDST(settings.UseDST);
}

double TableAltitude(TTableEngine& engine, Extended trueAltDeg) {
  if (!engine.GetSettings().Refraction) return static_cast<double>(trueAltDeg);
  return static_cast<double>(RadToDeg(engine.RefractionTable().AfT(DegToRad(trueAltDeg))));
}

}  // namespace qv
