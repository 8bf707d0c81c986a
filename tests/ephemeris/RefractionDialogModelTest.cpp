/*
 * Checks the weather dialog's model, which parses pressure, temperature and humidity texts,
 * refuses non-numbers and out-of-range values, formats what it accepts, and works on its own copy
 * of the caller's refraction table. It also offers the standard-atmosphere pressure for the site's
 * height and lays refraction values out as grid cells.
 */
#include <gtest/gtest.h>

#include "ephemeris/RefractionDialogModel.h"

namespace qv {
namespace {

TEST(RefractionDialogModel, EditsAcceptOnlyNumbersInRange) {
  const TRefractionTable source;  // 10 deg C, 1010 mbar, 50 %
  TRefractionDialogModel model(source);
  struct Case {
    // A pointer to a member edit function lets one table of cases drive all three fields through
    // the same loop.
    bool (TRefractionDialogModel::*edit)(const std::string&);
    const char* text;
    bool accepted;
  };
  // The cases fix the bounds: humidity below 100, temperature at most 80, pressure 300 to 1200
  // inclusive, with surrounding blanks ignored.
  const Case cases[] = {
      {&TRefractionDialogModel::EditHumidity, "100", false},  // 0 <= h < 100
      {&TRefractionDialogModel::EditHumidity, "99.9", true},
      {&TRefractionDialogModel::EditHumidity, "-1", false},
      {&TRefractionDialogModel::EditTemperature, "80.5", false},
      {&TRefractionDialogModel::EditTemperature, "warm", false},
      {&TRefractionDialogModel::EditTemperature, "12,5", false},  // "." is the separator
      {&TRefractionDialogModel::EditTemperature, " -5 ", true},
      {&TRefractionDialogModel::EditPressure, "299", false},
      {&TRefractionDialogModel::EditPressure, "730", true},  // Quito; refused below 850 before
      {&TRefractionDialogModel::EditPressure, "nan", false},
      {&TRefractionDialogModel::EditPressure, "1200", true},
  };
  // Refused texts leave a field as it was, so each field ends at its last accepted case: humidity
  // 99.9, temperature -5, pressure 1200.
  for (const Case& c : cases) EXPECT_EQ((model.*c.edit)(c.text), c.accepted) << c.text;
  // Formatted texts carry a trailing blank, and humidity is shown without decimals.
  EXPECT_EQ(model.HumidityText(), "100 ");  // 99.9 rounded
  EXPECT_EQ(model.TemperatureText(), "-5 ");
  EXPECT_EQ(model.PressureText(), "1200 ");
  // The caller's table is untouched until it assigns the copy.
  EXPECT_EQ(source.GetPressure(), 1010);
  // Higher pressure and colder air both raise the refraction, so the model's horizon value must
  // exceed that of the untouched source.
  EXPECT_GT(model.GetTable().RefA(0), source.RefA(0));
}

// A refused text gets a message that quotes it; the old value stays.
TEST(RefractionDialogModel, RefusedTextsGetAMessageWithTheText) {
  const TRefractionTable source;
  TRefractionDialogModel model(source);
  struct Case {
    // The enumerator picks the field that Edit parses into.
    TRefractionDialogModel::TWeatherEdit edit;
    const char* text;
    const char* message;
  };
  // The quoted text is the input with its surrounding blanks trimmed, and the two sentences are
  // joined by a CR LF.
  const Case cases[] = {
      {TRefractionDialogModel::wePressure, " 730x ", "'730x' is not a numerical value.\r\nThe value was not changed."},
      {TRefractionDialogModel::wePressure, "250", "'250' is out of range (300 .. 1200 mbar).\r\nThe value was not changed."},
      {TRefractionDialogModel::weTemperature, "-90", "'-90' is out of range (-80 .. 80 \xC2\xB0""C).\r\nThe value was not changed."},
      {TRefractionDialogModel::weHumidity, "100", "'100' is out of range (0 .. below 100 %).\r\nThe value was not changed."},
      {TRefractionDialogModel::wePressure, "", "'' is not a numerical value.\r\nThe value was not changed."},
  };
  // Edit returns the refusal message, or an empty string when the value is taken.
  for (const Case& c : cases) EXPECT_EQ(model.Edit(c.edit, c.text), c.message) << c.text;
  EXPECT_EQ(model.PressureText(), "1010 ");
  // 300 mbar is the inclusive lower bound, so it is accepted.
  EXPECT_EQ(model.Edit(TRefractionDialogModel::wePressure, "300"), "");
  EXPECT_EQ(model.PressureText(), "300 ");
  // Thin air refracts less in proportion.
  EXPECT_NEAR(static_cast<double>(model.GetTable().RefA(0) / source.RefA(0)), 300.0 / 1010, 0.03);
}

// The standard atmosphere's pressure for the place's height is offered.
TEST(RefractionDialogModel, OffersTheStandardPressureForTheHeight) {
  TRefractionTable quito;
  quito.SetHeight(2850);
  TRefractionDialogModel model(quito);
  // At 2850 m the offered pressure is 712 mbar, against 1010 at sea level.
  EXPECT_EQ(model.StandardPressureText(), "712 ");
  EXPECT_EQ(model.StandardPressureCaption(), "Standard for 2850 m: 712 mbar");
  EXPECT_EQ(TRefractionDialogModel(TRefractionTable()).StandardPressureText(), "1010 ");
}

TEST(RefractionDialogModel, GridShowsSixAltitudesInArcminutes) {
  // Brace initialisation keeps this from being parsed as a function declaration.
  const TRefractionDialogModel model{TRefractionTable()};
  const auto grid = model.GridCells();
  EXPECT_EQ(grid[0][0], "App. alt.");
  EXPECT_EQ(grid[0][1], "Refraction");
  EXPECT_EQ(grid[1][0], "0\xC2\xB0 00'");
  // Cells come in altitude and refraction column pairs, so [3][2] and [3][3] are one altitude and
  // its refraction.
  EXPECT_EQ(grid[3][2], "10\xC2\xB0 00'");
  // Hohenkerk-Sinclair at 10 deg C, 1010 mbar, 50 %: 33.7' at the horizon, 5.3' at 10 deg.
  EXPECT_EQ(grid[1][1], "33.7'");
  EXPECT_EQ(grid[3][3], "5.3'");
}

}  // namespace
}  // namespace qv
