#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "output/DataTableJson.h"

namespace qv {
namespace {

TEST(DataTableJson, ColumnsCarryQuantityUnitAndConvertedValues) {
  TDataTable table;
  auto distance = std::make_unique<TDataSeries>(4);
  distance->SetBody(9);
  distance->SetQuantity(qtyR);
  distance->SetUnitOfMeasurement(unKm);
  distance->SetDescription("New moon / Geocentric distance");
  distance->Add(0.0025695553);
  distance->Add(0.0);
  distance->Item(1).SetState(1);  // not available
  table.AddSeries(std::move(distance));
  auto lunation = std::make_unique<TDataSeries>(0);
  lunation->SetDescription("say \"hi\"\r\n");
  lunation->Add(12);
  table.AddSeries(std::move(lunation));

  std::ostringstream out;
  WriteDataTableJson(table, {"Phases of the Moon", "UT"}, out);
  EXPECT_EQ(out.str(),
            "{\n  \"title\": \"Phases of the Moon\",\n  \"time_scale\": \"UT\",\n  \"columns\": [\n"
            "    {\"id\": 4, \"caption\": \"Moon (Luna): distance\", \"description\": \"New moon / "
            "Geocentric distance\", \"body\": 9, \"quantity\": \"distance\", \"unit\": \"[km]\", "
            "\"format\": \"float\", \"precision\": 0,\n     \"values\": [384399.999727211, null]},\n"
            "    {\"id\": 0, \"caption\": \"\", \"description\": \"say \\\"hi\\\"\\r\\n\", \"body\": "
            "255, \"quantity\": \"\", \"unit\": \"\", \"format\": \"float\", \"precision\": 2,\n"
            "     \"values\": [12]}\n  ]\n}\n");
}

TEST(DataTableJson, EmptyTable) {
  TDataTable table;
  std::ostringstream out;
  WriteDataTableJson(table, {"t", "TD"}, out);
  EXPECT_EQ(out.str(), "{\n  \"title\": \"t\",\n  \"time_scale\": \"TD\",\n  \"columns\": []\n}\n");
  EXPECT_EQ(JsonString(std::string("a\x01", 2)), "\"a\\u0001\"");
}

}  // namespace
}  // namespace qv
