#pragma once
// An engine with the rise/culmination/set generator on a scratch catalogue, and helpers
// to set the observer and the month range.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tables/CatalogueFixture.h"
#include "tables/RCSTableGenerator.h"
#include "tables/TableEngine.h"
#include "time/DeltaTModel.h"
#include "time/MonthRange.h"

namespace qv::test {

class RCSTableFixture : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FHost, FDeltaT);
    FEngine->ConnectCatalogue(FFile);
    auto generator = std::make_unique<TRCSTableGenerator>();
    FGenerator = generator.get();
    FEngine->RegisterGenerator(ttRCS, std::move(generator));
    FEngine->SetTableType(ttRCS);
    FEngine->SetTimeScale(kTimeScaleUT);
  }

  // Observer at latitude and east longitude (degrees), height (m), time zone (hours
  // east of UT), no daylight saving.
  void SetObserver(double latDeg, double eastLonDeg, double heightM = 0, double zoneHours = 0) {
    TObserverData place;
    place.SetPlace("Test site");
    place.SetGeoLatitude(DegToRad(latDeg));
    place.SetGeoLongitude(DegToRad(-eastLonDeg));
    place.SetGeoElevation(heightM);
    place.SetStdTimeZone(static_cast<std::int32_t>(zoneHours * 3600));
    place.SetDSTs("");
    FEngine->SetLocation(place);
  }

  void SetMonths(std::int32_t year, std::int32_t month, std::int32_t months) {
    TRCSRange range;
    range.YearStart = year;
    range.MonthStart = month;
    range.NumMonths = months;
    CompleteMonthRange(range);
    FEngine->SetRCSRange(range);
  }

  void Calculate(std::uint8_t body) {
    FEngine->SetBody(body);
    FEngine->CalculateTable();
  }

  const std::string& Cell(int col, int dataRow) const {
    return FEngine->Grid().GetCell(col, dataRow + 2);
  }

  int DataRows() const { return FEngine->Grid().GetRowCount() - 2; }

  TBatchEngineHost FHost{true};
  TDeltaTModel FDeltaT;
  std::unique_ptr<TTableEngine> FEngine;
  TRCSTableGenerator* FGenerator = nullptr;
};

}  // namespace qv::test
