#pragma once
// The user's store of places and daylight-saving rules: an SQLite file ("user.db" in
// the application data folder) with the tables Places, DSTRules, PlcDST (which rules
// belong to which place) and IGCRules (dates of introduction of the Gregorian
// calendar). Every text that comes from the user is bound as a parameter; the sort
// order is one of a fixed list of column expressions.
//
// Longitudes in the store are degrees positive to the EAST (the observer record keeps
// radians positive to the west); latitudes degrees north; TIME_ZONE hours east of UT;
// ELEV metres, 9999 = unknown (anything from 9900 on counts as unknown).
//
// Changes made in a window can be held back until the window closes: TPlacesChanges
// opens a transaction that its Commit keeps and its destruction (or Rollback) undoes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace qv {

// Opening the store failed (missing, unreadable or damaged file, or not our tables).
class EPlacesStoreOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading or writing an open store failed (message of the database layer).
class EPlacesStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr double PlaceElevationUnknown = 9999;
constexpr double PlaceElevationUnknownFrom = 9900;
// The first Gregorian day (1582 October 15, 0:00) as a Julian day.
constexpr double FirstGregorianJD = 2299161.0;

struct TPlaceRecord {
  int64_t ID = -1;            // -1 until stored
  std::string City;           // CITY, at most 50 characters
  std::string Country;        // COUNTRY, shown as "Region"
  double Long = 0;            // degrees, positive east
  double Lat = 0;             // degrees, positive north
  double Elev = PlaceElevationUnknown;
  double TimeZone = 0;        // hours east of UT
  double IGC = FirstGregorianJD;
  int32_t LocalCalendar = 0;  // a TCalendarType, carried unchanged
  bool Fav = false;
  int32_t Continent = 0;      // 0 = not assigned, 1..7 (see ContinentName)
  int64_t Population = 0;     // inhabitants, 0 = unknown; orders equal search matches
  std::string Province;       // first-level division (state, province), may be empty
  int64_t GeoNamesId = 0;     // the gazetteer's id of a shipped place, 0 for the user's own
  std::string Names;          // other names of the place, comma-separated (Kiev,Kiew,...)
};

struct TDSTRuleRecord {
  int64_t ID = -1;
  std::string Description;    // at most 128 characters
  std::string Rule;           // one 32-character rule line
};

struct TIGCRuleRecord {
  int64_t ID = -1;
  std::string Description;
  std::string Introduction;   // ISO date
};

// Continent filter of the place list: all places, places without a continent, or one
// continent 1..7.
enum TContinentFilter : int32_t { cfAll = -1, cfNotAssigned = 0 };

// Sort orders of the place list (the time-zone column does not sort).
enum TPlaceOrder { poCountry, poCity, poLong, poLat, poElev };

// A search of the places: the text is matched against name and region whatever its
// case and accents (PlaceSearch.h gives the order of the matches).
struct TPlaceSearch {
  std::string Text;
  bool FavoritesOnly = false;
  int32_t Continent = cfAll;
  std::size_t Limit = 1000;
};

// Longer search texts than this cannot match any name or region.
constexpr std::size_t MaxPlaceSearchBytes = 256;

class TPlacesStore {
 public:
  // Opens an existing store; a missing file, one that is not an SQLite database or
  // one without the four tables raises EPlacesStoreOpenError("Error opening
  // database."). A store of an older version gets the columns it lacks (population,
  // province, IANA zone; empty for its places); nothing else in it changes.
  explicit TPlacesStore(const std::string& file);
  ~TPlacesStore();
  TPlacesStore(const TPlacesStore&) = delete;
  TPlacesStore& operator=(const TPlacesStore&) = delete;

  // Opens `file`; when there is no such file yet, first creates it from the seed in
  // `seedFolder` (Places.tsv, DSTRules.tsv, IGCRules.tsv; an empty store when the
  // seed is missing), written to a temporary file and renamed into place. An existing
  // file is never overwritten; a store made by an older version, whose places lack the
  // gazetteer's ids, gets them (with the other names) once, as RestoreShippedPlaces
  // matches them, without adding places.
  static TPlacesStore OpenOrCreate(const std::string& file, const std::string& seedFolder);
  TPlacesStore(TPlacesStore&& other) noexcept;

  // Every place read is checked as typed input is: position and time zone numbers within
  // their ranges (ObserverRanges.h), the height a number in range or empty. A damaged
  // place never becomes an observer: the lists leave it out (DamagedPlaces says which
  // and why), GetPlace raises EPlacesStoreError for it, FindPlace passes over it.

  // Places that pass the filters, in the given order (ties by CITY, then ID).
  std::vector<TPlaceRecord> ListPlaces(bool favoritesOnly, int32_t continent, TPlaceOrder order) const;
  // Places that pass the filters and match the text, best match first (PlaceSearch.h);
  // none for a blank or over-long text. The text is only ever a bound parameter.
  std::vector<TPlaceRecord> SearchPlaces(const TPlaceSearch& search) const;
  std::vector<TPlaceRecord> SearchPlaces(const std::string& text, std::size_t limit = 1000) const;
  // The places the last ListPlaces or SearchPlaces left out: "ID 12: LAT 1e+308 is
  // outside -90..90".
  const std::vector<std::string>& DamagedPlaces() const { return FDamagedPlaces; }
  std::optional<TPlaceRecord> GetPlace(int64_t id) const;
  // The first undamaged place with exactly this CITY and COUNTRY (by ID).
  std::optional<TPlaceRecord> FindPlace(const std::string& city, const std::string& country) const;
  int64_t CountPlaces() const;
  // The undamaged place nearest along the globe to a position (degrees north, degrees
  // east), with its distance in kilometres; none in an empty store.
  struct TNearestPlace {
    TPlaceRecord Place;
    double DistanceKm = 0;
  };
  std::optional<TNearestPlace> NearestPlace(double latitudeDeg, double longitudeEastDeg) const;
  // Stores a new place and returns its ID.
  int64_t InsertPlace(const TPlaceRecord& place);
  void UpdatePlace(const TPlaceRecord& place);
  // Removes the place and its rule links (the rules themselves stay).
  void DeletePlace(int64_t id);
  void SetFavorite(int64_t id, bool favorite);

  // Rules linked to a place, in the order they were linked.
  std::vector<TDSTRuleRecord> RulesOfPlace(int64_t placeId) const;
  // The rules text of a place: every linked rule line followed by CR LF.
  std::string RulesTextOfPlace(int64_t placeId) const;
  void AttachRule(int64_t placeId, int64_t ruleId);
  // Removes only this one link.
  void DetachRule(int64_t placeId, int64_t ruleId);

  // All rules by Description.
  std::vector<TDSTRuleRecord> ListRules() const;
  std::optional<TDSTRuleRecord> GetRule(int64_t id) const;
  int64_t InsertRule(const TDSTRuleRecord& rule);
  void UpdateRule(const TDSTRuleRecord& rule);
  // Removes the rule and its links to every place.
  void DeleteRule(int64_t id);

  // Dates of introduction of the Gregorian calendar, by Introduction.
  std::vector<TIGCRuleRecord> ListIGCRules() const;

  // Adds again every place of the seed in `seedFolder` that the store does not hold,
  // with its rules (a seed rule line missing from the store is added too). A seed place
  // is held when a place carries its gazetteer id, or, for places of older stores
  // without one, when a place of the same region within a quarter degree is named by
  // the place's name or one of its other names (so "Zurich" of an older seed counts as
  // "Zürich"); such a place takes the seed's id, other names and population, and its
  // height when it had none. Names, positions and zones the user sees stay as they are,
  // and so do favourites. Returns the number of places added; all or nothing.
  int64_t RestoreShippedPlaces(const std::string& seedFolder);

 private:
  friend class TPlacesChanges;
  TPlacesStore() = default;
  void Exec(const char* sql);
  void UpgradeSchema();
  // Matches the store's places to the seed's (see RestoreShippedPlaces); with
  // `addMissing` also adds the seed places not held. Returns the number added.
  int64_t MatchSeed(const std::string& seedFolder, bool addMissing);
  // Runs `step` inside a savepoint: all of it is stored, or nothing.
  template <typename F>
  void Atomically(F&& step);
  sqlite3* FDb = nullptr;
  mutable std::vector<std::string> FDamagedPlaces;
};

// The changes made to a store while a window is open, kept or undone together:
// everything written to the store after construction is undone by Rollback or by
// destruction without Commit. Scopes nest (a dialog opened from a window has its own).
class TPlacesChanges {
 public:
  explicit TPlacesChanges(TPlacesStore& store);
  ~TPlacesChanges();
  TPlacesChanges(const TPlacesChanges&) = delete;
  TPlacesChanges& operator=(const TPlacesChanges&) = delete;
  void Commit();
  void Rollback();
  bool Open() const { return FOpen; }

 private:
  TPlacesStore& FStore;
  bool FOpen = true;
};

// The SQL expression of a sort order (a fixed text; never built from user input).
const char* PlaceOrderSql(TPlaceOrder order);

}  // namespace qv
