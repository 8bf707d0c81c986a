#include "tables/DataSeries.h"

#include <algorithm>
#include <stdexcept>

#include "tables/ValueFormats.h"

namespace qv {

std::string DataSeriesBodyName(std::uint8_t body, const std::string& userBodyName) {
  switch (body) {
    case 0: return "Mercury";
    case 1: return "Venus";
    case 3: return "Mars";
    case 4: return "Jupiter";
    case 5: return "Saturn";
    case 6: return "Uranus";
    case 7: return "Neptune";
    case 8: return "Pluto";
    case 9: return "Moon (Luna)";
    case 10: return "Sun";
    case 13: return "Earth";
    case 14: case 15: case 16: return "Small body " + std::to_string(body - 14);
    case 17: case 18: case 19: return "Fixed Star " + std::to_string(body - 17);
    case TDataSeries::kUserBody: return userBodyName;
    default: return "unknown";
  }
}

TDataSeries::TDataSeries(std::uint32_t id) : TSimpleDataSeries(id) {
  FAllowedUnits[unNone] = true;
  FAllowedUnits[unNumeric] = true;
  FUnitOfMeasurementStr = UnitInfo(unNone).Text;
  UpdateCaption();
}

void TDataSeries::BindItem(TDataItem& item) const {
  item.SetOnUserFormat([this](const TDataItem& sender, Extended value, std::string& text) {
    UserFormat(sender, text, value);
  });
}

void TDataSeries::Add(Extended value) {
  TSimpleDataSeries::Add(value);
  BindItem(*Items().back());
}

void TDataSeries::Add(TDataView view, Extended minuend, Extended difference) {
  TSimpleDataSeries::Add(view, minuend, difference);
  BindItem(*Items().back());
}

void TDataSeries::UserFormat(const TDataItem& sender, std::string& text, Extended value) const {
  text = FormatColumnValue(value * FConversionFactor, FFormat, FPrecision);
  if (FOnUserFormat) FOnUserFormat(sender, value, text);
}

Extended TDataSeries::ConvertedValue(int i) const { return Item(i).GetValue() * FConversionFactor; }

std::string TDataSeries::GetBodyName() const {
  std::string name = DataSeriesBodyName(FBody, FUserBodyName);
  if (FBody != kUserBody && FOnGetBodyName) FOnGetBodyName(*this, FBody, name);
  return name;
}

void TDataSeries::UpdateCaption() {
  SetCaption(FBody == kNoBody ? FQuantityStr : GetBodyName() + ": " + FQuantityStr);
}

void TDataSeries::SetBody(std::uint8_t body) {
  FBody = body;
  UpdateCaption();
}

void TDataSeries::SetOnGetBodyName(TGetBodyNameEvent event) { FOnGetBodyName = std::move(event); }

void TDataSeries::SetUnitOfMeasurement(TUnitOfMeasurement unit) {
  if (unit < 0 || unit >= kUnitCount || !FAllowedUnits[unit])
    throw std::invalid_argument("Unit not allowed.");
  const TUnitInfo& info = UnitInfo(unit);
  FUnitOfMeasurement = unit;
  FUnitOfMeasurementStr = unit == unUser ? FUserUnitOfMeasurementStr : info.Text;
  FConversionFactor = info.Factor;
  FAllowedFormats = info.AllowedFormats;
  FFormat = fmFloat;
  FPrecision = info.Precision;
}

void TDataSeries::SetQuantity(TQuantity quantity) {
  const TQuantityInfo& info = QuantityInfo(quantity);
  FQuantity = quantity;
  FQuantityStr = quantity == qtyUser ? FUserQuantityStr : info.Text;
  FAllowedUnits = info.AllowedUnits;
  SetUnitOfMeasurement(info.DefaultUnit);
  if (info.Precision >= 0) FPrecision = info.Precision;
  if (info.FloatOnly) FAllowedFormats = TFormats{fmFloat};
  if (info.AllFormats) FAllowedFormats = TFormats::All();
  // The constellation format is set directly, although its unit does not list it.
  if (info.Format >= 0) FFormat = static_cast<TFormat>(info.Format);
  UpdateCaption();
}

void TDataSeries::SetPrecision(int precision) { FPrecision = std::clamp(precision, 0, 12); }

void TDataSeries::SetFormat(TFormat format) {
  if (format < 0 || format >= kFormatCount || !FAllowedFormats.Contains(format))
    throw std::invalid_argument("Format not allowed.");
  FFormat = format;
  switch (format) {
    case fmFloat: FPrecision = 4; break;
    case fmPercent: FPrecision = 2; break;
    case fmDegAngle: FPrecision = 1; break;
    case fmHourAngle: FPrecision = 2; break;
    case fmDHMS: FPrecision = 1; break;
    case fmCns: break;
  }
}

void TDataSeries::SetUserQuantityStr(const std::string& text) {
  FUserQuantityStr = text;
  if (FQuantity == qtyUser) FQuantityStr = text;
  UpdateCaption();
}

void TDataSeries::SetUserBodyName(const std::string& name) {
  FUserBodyName = name;
  UpdateCaption();
}

void TDataSeries::SetUserUnitOfMeasurementStr(const std::string& text) {
  FUserUnitOfMeasurementStr = text;
  if (FUnitOfMeasurement == unUser) FUnitOfMeasurementStr = text;
}

}  // namespace qv
