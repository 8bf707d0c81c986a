#pragma once
// A table engine with the standard generators over a small catalogue in a temporary
// folder: rows are inserted with Exec, then Calculate connects and runs the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tables/CatalogueFixture.h"
#include "tables/StandardGenerators.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv::test {

class GeneratorFixture : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FHost, FDeltaT);
    RegisterStandardGenerators(*FEngine);
  }

  // Type, body and range in years; then CalculateTable on the fixture's catalogue.
  void Calculate(TTableType type, std::uint8_t body, double fromYear, double toYear) {
    if (!FConnected) {
      FWriter.Disconnect();
      FEngine->ConnectCatalogue(FFile);
      FConnected = true;
    }
    FEngine->SetTableType(type);
    FEngine->SetBody(body);
    FEngine->SetJDStart(JDOfYear(fromYear));
    FEngine->SetJDStop(JDOfYear(toYear));
    FEngine->CalculateTable();
  }

  // The same with the range as Julian days.
  void CalculateJD(TTableType type, std::uint8_t body, double jdStart, double jdStop) {
    Calculate(type, body, 2000, 2000);
    FEngine->SetJDStart(jdStart);
    FEngine->SetJDStop(jdStop);
    FEngine->CalculateTable();
  }

  static double JDOfYear(double year) { return static_cast<double>(EpochToJD(year)); }

  // One Table_05 row per year, the seasons near their dates; the tropical year of year
  // first + i is yearLengths[i] when given (a column with a shape to search).
  void InsertSeasons(int first, int last, const std::vector<double>& yearLengths = {}) {
    Exec("BEGIN");
    for (int year = first; year <= last; ++year) {
      const double jan1 = JDOfYear(year);
      const auto i = static_cast<size_t>(year - first);
      const double length = i < yearLengths.size() ? yearLengths[i] : 365.2422;
      Exec("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
           "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {std::int64_t{year}, length, jan1 + 79.25, jan1 + 172.0, jan1 + 265.5, jan1 + 355.0,
            92.75, 93.5, 89.5, 89.0});
    }
    Exec("COMMIT");
  }

  const TCellGrid& Grid() const { return FEngine->Grid(); }
  // Text of data row `row`, column `col`.
  const std::string& Cell(int col, int row) const { return FEngine->Grid().GetCell(col, row + 2); }
  int DataRows() const { return FEngine->Grid().GetRowCount() - 2; }
  double Value(int id, int index) const {
    return static_cast<double>(
        FEngine->DataTable().SeriesByID(static_cast<std::uint32_t>(id))->Item(index).GetValue());
  }
  const TDataSeries& Column(int id) const {
    return *FEngine->DataTable().DataSeriesByID(static_cast<std::uint32_t>(id));
  }

  TBatchEngineHost FHost{true};
  TDeltaTModel FDeltaT;
  std::unique_ptr<TTableEngine> FEngine;
  bool FConnected = false;
};

}  // namespace qv::test
