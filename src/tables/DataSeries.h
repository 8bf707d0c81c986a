#pragma once
// A typed data-table column (TDataSeries): a series that knows its body, physical
// quantity, unit of measurement and display format, and makes the text of its values.
#include <cstdint>
#include <functional>
#include <string>

#include "tables/Quantities.h"
#include "tables/SimpleDataSeries.h"

namespace qv {

class TDataSeries;

// Called with (series, body, name); may replace the body name.
using TGetBodyNameEvent = std::function<void(const TDataSeries&, std::uint8_t, std::string&)>;

// Body name as a data column shows it (body 254 is the user body; others "unknown").
std::string DataSeriesBodyName(std::uint8_t body, const std::string& userBodyName);

class TDataSeries : public TSimpleDataSeries {
 public:
  static constexpr std::uint8_t kNoBody = 255;
  static constexpr std::uint8_t kUserBody = 254;

  // Body 255, qtyNone, unNone, fmFloat, precision 2, factor 1.
  explicit TDataSeries(std::uint32_t id);

  // Both Add variants give the new item this series' UserFormat.
  void Add(Extended value) override;
  void Add(TDataView view, Extended minuend, Extended difference) override;
  // The display rule of the column's format, applied to value x ConversionFactor.
  void UserFormat(const TDataItem& sender, std::string& text, Extended value) const override;

  // Value of item i x ConversionFactor (what charts and fits use).
  Extended ConvertedValue(int i) const;

  std::uint8_t GetBody() const { return FBody; }
  void SetBody(std::uint8_t body);
  std::string GetBodyName() const;
  TQuantity GetQuantity() const { return FQuantity; }
  void SetQuantity(TQuantity quantity);
  TUnitOfMeasurement GetUnitOfMeasurement() const { return FUnitOfMeasurement; }
  // Throws std::invalid_argument "Unit not allowed." and keeps the unit.
  void SetUnitOfMeasurement(TUnitOfMeasurement unit);
  int GetPrecision() const { return FPrecision; }
  // Clamps to 0..12.
  void SetPrecision(int precision);
  TFormat GetFormat() const { return FFormat; }
  // Throws std::invalid_argument "Format not allowed." and keeps the format;
  // else sets it and the format's default precision.
  void SetFormat(TFormat format);

  const TUnitsOfMeasurement& GetAllowedUnitsOfMeasurement() const { return FAllowedUnits; }
  void SetAllowedUnitsOfMeasurement(const TUnitsOfMeasurement& units) { FAllowedUnits = units; }
  const std::string& GetUnitOfMeasurementStr() const { return FUnitOfMeasurementStr; }
  const std::string& GetQuantityStr() const { return FQuantityStr; }
  TFormats GetAllowedFormats() const { return FAllowedFormats; }
  Extended GetConversionFactor() const { return FConversionFactor; }
  void SetConversionFactor(Extended factor) { FConversionFactor = factor; }

  const std::string& GetUserQuantityStr() const { return FUserQuantityStr; }
  void SetUserQuantityStr(const std::string& text);
  const std::string& GetUserBodyName() const { return FUserBodyName; }
  void SetUserBodyName(const std::string& name);
  const std::string& GetUserUnitOfMeasurementStr() const { return FUserUnitOfMeasurementStr; }
  void SetUserUnitOfMeasurementStr(const std::string& text);

  const TGetBodyNameEvent& GetOnGetBodyName() const { return FOnGetBodyName; }
  void SetOnGetBodyName(TGetBodyNameEvent event);
  // Called last by UserFormat with (item, value, text); may replace the text.
  const TUserFormatEvent& GetOnUserFormat() const { return FOnUserFormat; }
  void SetOnUserFormat(TUserFormatEvent event) { FOnUserFormat = std::move(event); }

 private:
  void UpdateCaption();
  void BindItem(TDataItem& item) const;

  std::uint8_t FBody = kNoBody;
  TQuantity FQuantity = qtyNone;
  TUnitOfMeasurement FUnitOfMeasurement = unNone;
  int FPrecision = 2;
  TFormat FFormat = fmFloat;
  TGetBodyNameEvent FOnGetBodyName;
  TUnitsOfMeasurement FAllowedUnits{};
  std::string FUnitOfMeasurementStr;
  std::string FQuantityStr;
  TFormats FAllowedFormats{fmFloat};
  Extended FConversionFactor = 1;
  std::string FUserQuantityStr;
  std::string FUserBodyName;
  TUserFormatEvent FOnUserFormat;
  std::string FUserUnitOfMeasurementStr;
};

}  // namespace qv
