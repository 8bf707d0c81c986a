#include <gtest/gtest.h>

#include "ephemeris/RefractionDialogModel.h"

namespace qv {
namespace {

TEST(RefractionDialogModel, EditsAcceptOnlyNumbersInRange) {
  const TRefractionTable source;  // 10 deg C, 1010 mbar, 50 %
  TRefractionDialogModel model(source);
  struct Case {
    bool (TRefractionDialogModel::*edit)(const std::string&);
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {&TRefractionDialogModel::EditHumidity, "100", false},  // 0 <= h < 100
      {&TRefractionDialogModel::EditHumidity, "99.9", true},
      {&TRefractionDialogModel::EditHumidity, "-1", false},
      {&TRefractionDialogModel::EditTemperature, "80.5", false},
      {&TRefractionDialogModel::EditTemperature, "warm", false},
      {&TRefractionDialogModel::EditTemperature, "12,5", false},  // "." is the separator
      {&TRefractionDialogModel::EditTemperature, " -5 ", true},
      {&TRefractionDialogModel::EditPressure, "849", false},
      {&TRefractionDialogModel::EditPressure, "nan", false},
      {&TRefractionDialogModel::EditPressure, "1200", true},
  };
  for (const Case& c : cases) EXPECT_EQ((model.*c.edit)(c.text), c.accepted) << c.text;
  EXPECT_EQ(model.HumidityText(), "100 ");  // 99.9 rounded
  EXPECT_EQ(model.TemperatureText(), "-5 ");
  EXPECT_EQ(model.PressureText(), "1200 ");
  // The caller's table is untouched until it assigns the copy.
  EXPECT_EQ(source.GetPressure(), 1010);
  EXPECT_GT(model.GetTable().RefA(0), source.RefA(0));
}

TEST(RefractionDialogModel, GridShowsSixAltitudesInArcminutes) {
  const TRefractionDialogModel model{TRefractionTable()};
  const auto grid = model.GridCells();
  EXPECT_EQ(grid[0][0], "App. alt.");
  EXPECT_EQ(grid[0][1], "Refraction");
  EXPECT_EQ(grid[1][0], "0\xC2\xB0 00'");
  EXPECT_EQ(grid[3][2], "10\xC2\xB0 00'");
  // Hohenkerk-Sinclair at 10 deg C, 1010 mbar, 50 %: 33.7' at the horizon, 5.3' at 10 deg.
  EXPECT_EQ(grid[1][1], "33.7'");
  EXPECT_EQ(grid[3][3], "5.3'");
}

}  // namespace
}  // namespace qv
