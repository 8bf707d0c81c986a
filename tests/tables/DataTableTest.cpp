#include <gtest/gtest.h>

#include <memory>

#include "tables/DataTables.h"

namespace qv {
namespace {

TDataSeries* AddTyped(TDataTable& table, std::uint32_t id, TQuantity quantity) {
  auto s = std::make_unique<TDataSeries>(id);
  s->SetQuantity(quantity);
  return static_cast<TDataSeries*>(table.AddSeries(std::move(s)));
}

TEST(DataTable, LooksUpSeriesByIDVisibilityAndLength) {
  TDataTable table;
  EXPECT_EQ(table.getLongestSeries(), nullptr);
  TDataSeries* a = AddTyped(table, 7, qtyLon);
  TDataSeries* b = AddTyped(table, 3, qtyLat);
  auto plain = std::make_unique<TSimpleDataSeries>(3);
  TSimpleDataSeries* c = table.AddSeries(std::move(plain));
  a->SetVisible(false);
  b->Add(1.0L);
  c->Add(1.0L);
  EXPECT_EQ(table.SeriesByID(3), b);  // the first with that ID
  EXPECT_EQ(table.DataSeriesByID(7), a);
  EXPECT_EQ(table.SeriesByID(99), nullptr);
  EXPECT_EQ(table.getVisibleSeries(0), b);
  EXPECT_EQ(table.getVisibleSeries(1), c);
  EXPECT_EQ(table.getVisibleSeries(2), nullptr);
  EXPECT_EQ(table.getLongestSeries(), b);  // first of equals
  EXPECT_EQ(table.GetListOfCaptions(), "longitude\r\nlatitude\r\n");  // typed columns only
}

TEST(DataTable, DeleteAndFirstIndex) {
  TDataTable table;
  TDataSeries* a = AddTyped(table, 0, qtyR);
  TDataSeries other(1);
  EXPECT_FALSE(table.DeleteSeries(nullptr));
  EXPECT_FALSE(table.DeleteSeries(&other));
  table.SetFirstIdx(3);
  EXPECT_EQ(a->GetFirstIdx(), 3);
  EXPECT_TRUE(table.DeleteSeries(a));
  EXPECT_EQ(table.Count(), 0);
  AddTyped(table, 0, qtyR);
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.GetFirstIdx(), 0);
}

TEST(DataTable, NewColumnsTakeOverTheBodyNameEvent) {
  TDataTable table;
  TDataSeries* a = AddTyped(table, 0, qtyR);
  a->SetOnGetBodyName([](const TDataSeries&, std::uint8_t, std::string& name) { name = "Vesta"; });
  TDataSeries* b = AddTyped(table, 1, qtyR);
  b->SetBody(14);
  EXPECT_EQ(b->GetBodyName(), "Vesta");
}

}  // namespace
}  // namespace qv
