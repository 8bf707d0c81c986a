#include "observer/PlaceEditorModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>

#include "observer/DSTRuleEditorModel.h"
#include "observer/RobinsonMap.h"

namespace qv {
namespace {

TEST(PlaceEditorModelTest, UnreadableInputIsRefusedAndKeptForCorrection) {
  TPlaceRecord place;
  place.ID = 7;
  place.City = "Berlin";
  place.Country = "Germany";
  place.Lat = 52.5;
  place.Long = 13.4;
  place.Elev = 34.4;
  place.TimeZone = 1;
  place.IGC = 2000000;
  TPlaceEditorModel m = TPlaceEditorModel::ForEdit(place);
  EXPECT_EQ(m.Caption(), "Edit location");
  EXPECT_EQ(m.ElevationText(), "34");
  EXPECT_EQ(m.LatitudeEditText(), "52 30 0 N");

  EXPECT_EQ(m.LatitudeText(), "52° 30' 00'' N");
  // A latitude with a longitude's letter: refused with a message, the text stays in the
  // field, the stored value is untouched and OK is refused until it is corrected.
  const auto error = m.LeaveLatitude("52 30 E");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("The latitude '52 30 E' does not read"), std::string::npos) << *error;
  EXPECT_EQ(m.FieldError(pefLatitude), error);
  EXPECT_EQ(m.LatitudeDegrees(), 52.5);
  EXPECT_EQ(m.LatitudeText(), "52 30 E");
  EXPECT_EQ(m.LatitudeEditText(), "52 30 E");
  ASSERT_TRUE(m.Check());
  EXPECT_EQ(m.Check()->Field, pefLatitude);
  EXPECT_EQ(m.Check()->Message, *error);
  EXPECT_FALSE(m.LeaveLatitude("10 15 S"));
  EXPECT_FALSE(m.FieldError(pefLatitude));
  EXPECT_DOUBLE_EQ(m.LatitudeDegrees(), -10.25);
  EXPECT_FALSE(m.LeaveLongitude("13 30 W"));
  EXPECT_DOUBLE_EQ(m.LongitudeDegreesEast(), -13.5);
  EXPECT_TRUE(m.LeaveLongitude("nonsense"));
  EXPECT_DOUBLE_EQ(m.LongitudeDegreesEast(), -13.5);
  EXPECT_EQ(m.LongitudeText(), "nonsense");
  EXPECT_EQ(m.Check()->Field, pefLongitude);
  EXPECT_FALSE(m.LeaveLongitude("-13.5"));
  EXPECT_FALSE(m.Check());

  m.LeaveElevation("12a");
  EXPECT_EQ(m.Elevation(), 34);
  m.LeaveElevation("");
  EXPECT_EQ(m.Elevation(), 9999);
  EXPECT_EQ(m.ElevationText(), "");

  EXPECT_FALSE(m.LeaveTimeZone("-3:30"));
  EXPECT_EQ(m.TimeZoneText(), "-3:30");
  EXPECT_TRUE(m.LeaveTimeZone("1 hour"));
  EXPECT_EQ(m.TimeZoneText(), "1 hour");
  EXPECT_EQ(m.TimeZoneMinutes(), -210);
  EXPECT_EQ(m.Check()->Field, pefTimeZone);
  EXPECT_FALSE(m.LeaveTimeZone("1"));
  EXPECT_EQ(m.TimeZoneText(), "+1:00");
}

TEST(PlaceEditorModelTest, ANewPlaceIsStoredOnlyWithThePositionTyped) {
  TPlaceEditorModel m = TPlaceEditorModel::ForNew(cfAll);
  m.Region = "Spain";
  m.Place = "Madrid";
  EXPECT_EQ(m.LatitudeText(), "");
  EXPECT_EQ(m.LongitudeEditText(), "");
  ASSERT_TRUE(m.Check());
  EXPECT_EQ(m.Check()->Field, pefLatitude);
  EXPECT_EQ(m.Check()->Message, "The field 'Latitude' must have a value.");
  TPlacesStore store = TPlacesStore::OpenOrCreate(::testing::TempDir() + "/editor-new-place.db", "/nonexistent");
  EXPECT_THROW(m.Store(store), EPlacesStoreError);
  EXPECT_EQ(store.CountPlaces(), 0);

  EXPECT_FALSE(m.LeaveLatitude("40\xC2\xB0" "25'00\"N"));
  EXPECT_EQ(m.Check()->Message, "The field 'Longitude' must have a value.");
  EXPECT_TRUE(m.LeaveLongitude("3 42 13 X"));
  EXPECT_EQ(m.Check()->Field, pefLongitude);
  EXPECT_FALSE(m.LeaveLongitude("-3.7038"));
  EXPECT_FALSE(m.LeaveTimeZone("1"));
  EXPECT_FALSE(m.Check());
  const int64_t id = m.Store(store);
  const auto stored = store.GetPlace(id);
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->Lat, 40 + 25 / 60.0, 1e-12);
  EXPECT_DOUBLE_EQ(stored->Long, -3.7038);
  EXPECT_DOUBLE_EQ(stored->TimeZone, 1.0);
  std::filesystem::remove(::testing::TempDir() + "/editor-new-place.db");
}

TEST(PlaceEditorModelTest, OkNeedsARegionThenAPlace) {
  TPlaceEditorModel m = TPlaceEditorModel::ForNew(5);
  EXPECT_EQ(m.Caption(), "Add location");
  EXPECT_EQ(m.Continent, 5);
  EXPECT_EQ(m.TimeZoneText(), "GMT");
  EXPECT_EQ(m.ElevationText(), "");
  ASSERT_TRUE(m.Check());
  EXPECT_EQ(m.Check()->Field, pefRegion);
  EXPECT_EQ(m.Check()->Message, "The field 'Country / Region' must have a value.");
  m.Region = "Germany";
  EXPECT_EQ(m.Check()->Message, "The field 'Place' must have a value.");
  m.Place = "Potsdam";
  EXPECT_EQ(m.Check()->Field, pefLatitude);
  m.LeaveLatitude("52.4");
  m.LeaveLongitude("13.07");
  EXPECT_FALSE(m.Check());
  EXPECT_EQ(TPlaceEditorModel::ForNew(cfAll).Continent, 0);

  // Values no place on Earth has are refused with the field named.
  const struct {
    const char* elevation;
    const char* zone;
    std::optional<TPlaceEditorField> refused;
  } values[] = {
      {"9000", "+14:00", std::nullopt}, {"-500", "-14:00", std::nullopt}, {"", "GMT", std::nullopt},
      {"9001", "GMT", pefElevation},    {"-501", "GMT", pefElevation},    {"2147483647", "GMT", pefElevation},
      {"0", "+14:01", pefTimeZone},     {"0", "-900", pefTimeZone},
  };
  for (const auto& v : values) {
    TPlaceEditorModel e = m;
    e.LeaveElevation(v.elevation);
    e.LeaveTimeZone(v.zone);
    const auto error = e.Check();
    ASSERT_EQ(error.has_value(), v.refused.has_value()) << v.elevation << " " << v.zone;
    if (error) {
      EXPECT_EQ(error->Field, *v.refused) << error->Message;
    }
  }
}

TEST(DSTRuleEditorModelTest, RuleLinesRoundTripThroughTheControls) {
  for (const char* line : {"202-003###203-010###199600000600", "2021003###2021010###200000000600",
                           "1022503###201-610-##200020050300", "2003010###2003602+##201220170601"}) {
    const TDSTRuleEditorState s = LoadDSTRuleEditor("x", line);
    EXPECT_EQ(EncodeDSTRuleEditor(s), line);
  }
  const TDSTRuleEditorState s = LoadDSTRuleEditor("Broken", "not a rule line");
  EXPECT_EQ(EncodeDSTRuleEditor(s), NewDSTRuleLine);
  EXPECT_FALSE(s.YearLimited);
  EXPECT_EQ(s.YearTo, 2000);
  const TChangeRuleControls last = DecodeChangeRule("202-003###");
  EXPECT_EQ(last.Occurrence, 4);
  EXPECT_EQ(last.Offset, 1);
  EXPECT_EQ(DSTRuleLineDescription("short"), "");
}

TEST(DSTRuleEditorModelTest, RuleSearchFindsAnyWordOfTheDescription) {
  const std::string eu = "Germany, Spain, Italy, France, Poland, Netherlands, ... (1996 -)";
  const struct {
    const char* typed;
    bool found;
  } cases[] = {{"Spain", true},  {"spain", true},  {"SPAIN 1996", true}, {"  ", true},  {"italy germany", true},
               {"Sp", true},     {"Portugal", false}, {"Spain 2007", false}, {"Espana", false}};
  for (const auto& c : cases) EXPECT_EQ(DSTRuleMatches(eu, c.typed), c.found) << c.typed;
  EXPECT_TRUE(DSTRuleMatches("Curaçao, Réunion", "curacao reunion"));
}

TEST(RobinsonMapTest, MapPixels) {
  const struct {
    double lon, lat;
    int column, row;
  } cases[] = {{0, 0, 264, 133}, {180, 90, 401, 2}, {-180, -90, 127, 264}, {180, 0, 521, 133}, {0, 45, 264, 60}};
  for (const auto& c : cases) {
    const TMapPixel p = RobinsonPixel(c.lon, c.lat);
    EXPECT_EQ(p.Column, c.column) << c.lon << " " << c.lat;
    EXPECT_EQ(p.Row, c.row) << c.lon << " " << c.lat;
  }
  // Between table rows the values are interpolated: 2.5 deg is half of row 1.
  EXPECT_DOUBLE_EQ(RobinsonPosition(90, 2.5).y, 0.031);
  EXPECT_DOUBLE_EQ(RobinsonPosition(90, 2.5).x, 0.5 * (1.0 + 0.9986) / 2);
}

TEST(RobinsonMapTest, MapPointsGoBackToTheirPlaces) {
  for (const TLonLat& place : std::initializer_list<TLonLat>{{0, 0}, {8.55, 47.37}, {-68.15, -16.5}, {179, 89},
                                                             {-180, -90}, {120.2, 30.3}, {-0.1, -62.4}}) {
    double column = 0, row = 0;
    RobinsonPixelF(place.Lon, place.Lat, column, row);
    const auto back = RobinsonLonLat(column, row);
    ASSERT_TRUE(back.has_value()) << place.Lon << " " << place.Lat;
    EXPECT_NEAR(back->Lon, place.Lon, 1e-9);
    EXPECT_NEAR(back->Lat, place.Lat, 1e-9);
  }
  // Beyond the globe's outline: in a corner, above the pole.
  EXPECT_FALSE(RobinsonLonLat(2, 2).has_value());
  EXPECT_FALSE(RobinsonLonLat(264, 1).has_value());
  EXPECT_NEAR(AngularDistanceDeg({0, 0}, {180, 0}), 180, 1e-9);
  EXPECT_NEAR(AngularDistanceDeg({179.5, 10}, {-179.5, 10}), 0.985, 0.001);  // across the date line
}

TEST(RobinsonMapTest, ShippedLandOutlineReads) {
  const TLandRings rings = LoadLandRings(std::string(QV_DATA_DIR) + "/Places/Land.txt");
  ASSERT_GT(rings.size(), 50u);
  EXPECT_TRUE(LoadLandRings("/nonexistent/Land.txt").empty());
  // Fine enough for the smaller islands: each of these places lies inside a ring.
  const auto onLand = [&rings](double lon, double lat) {
    for (const std::vector<TLonLat>& ring : rings) {
      bool inside = false;
      for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].Lat > lat) != (ring[j].Lat > lat) &&
            lon < ring[i].Lon + (lat - ring[i].Lat) * (ring[j].Lon - ring[i].Lon) / (ring[j].Lat - ring[i].Lat))
          inside = !inside;
      if (inside) return true;
    }
    return false;
  };
  const struct {
    const char* Place;
    double Lon, Lat;
  } islands[] = {{"Palma (Mallorca)", 2.92, 39.60},    {"Ibiza", 1.40, 38.98},
                 {"Mahon (Menorca)", 4.05, 39.96},     {"Santa Cruz (Tenerife)", -16.55, 28.30},
                 {"Ponta Delgada (Azores)", -25.60, 37.78}, {"Valletta (Malta)", 14.42, 35.90}};
  for (const auto& island : islands) EXPECT_TRUE(onLand(island.Lon, island.Lat)) << island.Place;
  EXPECT_FALSE(onLand(-30.0, 40.0));  // the open Atlantic
}

}  // namespace
}  // namespace qv
